#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QTimer;
class QWidget;

// Start-up check for scripts and CI (`qari --exit-after-show` or QARI_EXIT_AFTER_SHOW=1): every box that
// start-up shows is answered with its escape button and its text written to the error stream, and the
// program ends as soon as its main window is on screen. Gives up with a failure after two minutes.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    static QString optionName() { return QStringLiteral("exit-after-show"); }
    static bool requestedByEnvironment();

    explicit StartupProbe(QObject* parent = nullptr);

    // The window whose appearance ends the program.
    void watch(QWidget* mainWindow);
    bool mainWindowShown() const { return m_shown; }

private:
    void poll();

    QTimer* m_timer = nullptr;
    QPointer<QWidget> m_window;
    bool m_shown = false;
    int m_ticks = 0;
};
