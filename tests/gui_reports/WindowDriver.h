#pragma once

#include <QApplication>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// Plays the user's part in the modal windows a command opens: each visible top-level window whose
// object name (or, for Qt's own dialogs, class name such as "QPrintDialog") has an action gets that
// action once, run from the event loop of the window's exec.
class WindowDriver : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    WindowDriver()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &WindowDriver::poll);
        m_timer.start();
    }

    void on(const QString& objectName, Action action) { m_actions.insert(objectName, std::move(action)); }
    int seen(const QString& objectName) const { return m_seen.value(objectName); }

private:
    void poll()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->property("driven").toBool())
                continue;
            QString key = top->objectName();
            if (!m_actions.contains(key))
                key = QString::fromLatin1(top->metaObject()->className());
            if (!m_actions.contains(key))
                continue;
            top->setProperty("driven", true);
            ++m_seen[key];
            // Run from a timer of its own: this one must stay free to drive the windows the action opens.
            QTimer::singleShot(0, top, [action = m_actions.value(key), top] { action(top); });
        }
    }

    QTimer m_timer;
    QHash<QString, Action> m_actions;
    QHash<QString, int> m_seen;
};
