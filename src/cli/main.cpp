#include "CliCommand.h"
#include "CommandRunner.h"
#include "QariBuildInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char* argv[])
{
    // A command that draws pages (PDF files) needs the font system of a GUI application; the command
    // line never shows a window, so it runs off screen.
    const CliCommand* command = CommandRunner::commandOf(argc, argv);
    std::unique_ptr<QCoreApplication> application;
    if (command && command->needsDrawing()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("qari"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return CommandRunner::run(application->arguments().mid(1), qEnvironmentVariable("QARI_DB_DIR"), QariBuildInfo::versionText(), out,
                              err);
}
