/*
 * Polls the running program from a timer, dismissing one modal box per tick and ending the event
 * loop with code 0 once the main window is really on screen, or with code 1 after too many idle
 * ticks. Polling starts in the constructor, so boxes that appear before watch is called are
 * answered too.
 */
#include "StartupProbe.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {
constexpr int kIntervalMs = 50;
// 120000 ms divided by 50 ms gives 2400 ticks. Ticks that find a modal widget return early and are
// not counted.
constexpr int kGiveUpTicks = 120 * 1000 / kIntervalMs;

void report(const QString& text)
{
    std::fprintf(stderr, "qari: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}
}

bool StartupProbe::requestedByEnvironment()
{
    const QString value = qEnvironmentVariable("QARI_EXIT_AFTER_SHOW");
    // Any value other than an empty one or "0" switches the probe on, even "no".
    return !value.isEmpty() && value != QLatin1String("0");
}

StartupProbe::StartupProbe(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    // A timer keeps running inside the nested event loops of modal boxes, so it can answer them.
    connect(m_timer, &QTimer::timeout, this, &StartupProbe::poll);
    m_timer->start(kIntervalMs);
}

void StartupProbe::watch(QWidget* mainWindow)
{
    m_window = mainWindow;
}

void StartupProbe::poll()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // QMessageBox is itself a QDialog, so it must be tested first or its text would not be
        // reported.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            report(box->windowTitle() + QLatin1String(" ") + box->text());
            box->close(); // the escape button: OK, or No for a question
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            report(dialog->windowTitle());
            dialog->reject();
        }
        return;
    }
    // A widget counts as visible before the window system has shown it, so exposure of the native
    // window is required as well.
    if (m_window && m_window->isVisible() && m_window->windowHandle() && m_window->windowHandle()->isExposed()) {
        m_shown = true;
        m_timer->stop();
        report(QStringLiteral("janela principal aberta: %1").arg(m_window->windowTitle()));
        QCoreApplication::exit(0);
        return;
    }
    if (++m_ticks >= kGiveUpTicks) {
        m_timer->stop();
        report(QStringLiteral("a janela principal não apareceu"));
        QCoreApplication::exit(1);
    }
}
