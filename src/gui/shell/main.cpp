/*
 * Starts the program in stages, and a stage that fails ends it with an exit code before the main
 * loop is entered. The command line is read first, then the single instance is secured, the
 * chapters and feature windows are registered, the main window is built, the database folder is
 * claimed and opened, and the data module is attached to the window. The long-lived objects are
 * locals of main, so they are destroyed in reverse order of declaration: the data module goes
 * before the database it points to, and the claim on the folder is released after both.
 */
#include "ChapterRegistry.h"
#include "GuiInteraction.h"
#include "KeyboardPanes.h"
#include "QariBuildInfo.h"
#include "QariMessageBox.h"
#include "QtTranslations.h"
#include "SingleInstance.h"
#include "StartupProbe.h"
#include "StartupDatabase.h"
#include "TFrmQariInf.h"
#include "TFrmsplash.h"
#include "TmdiMsg.h"
#include "backup/BackupWindows.h"
#include "chapters/EcoChapterRegistrations.h"
#include "delivery/DeliveryWindows.h"
#include "reports/PrintWindows.h"
#include "import/ImportWindows.h"
#include "context/SurveyEdition.h"
#include "store/Database.h"
#include "store/DatabaseInUse.h"
#include "store/DatabaseInstaller.h"
#include "store/DatabaseLocation.h"
#include "store/TDmquestionario.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QTimer>

#include <memory>

// The cadastral, collection-unit and products chapters register themselves with the shell here.
void registerCadChapters();

namespace {
// Waits in a nested event loop instead of sleeping, so that painting and other events go on
// meanwhile.
void waitMilliseconds(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Qt's own dialogs and buttons speak Portuguese, as the program's do.
    QtTranslations::install(app);
    // --version prints "qari" and the version text; the title is set once the command line is read.
    QApplication::setApplicationName(QStringLiteral("qari"));
    QApplication::setApplicationVersion(QariBuildInfo::versionText());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QARI - questionário da pesquisa anual da construção"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dbDir(QStringLiteral("db-dir"), QStringLiteral("Pasta do banco de dados."), QStringLiteral("pasta"));
    const QCommandLineOption noSplash(QStringLiteral("no-splash"), QStringLiteral("Não mostra a janela de abertura."));
    const QCommandLineOption exitAfterShow(StartupProbe::optionName(),
                                           QStringLiteral("Termina assim que a janela principal aparece (verificação da instalação)."));
    parser.addOption(dbDir);
    parser.addOption(noSplash);
    parser.addOption(exitAfterShow);
    // process() ends the program itself for --help, --version or an unknown option, so in those
    // cases no instance check, splash or database work takes place.
    parser.process(app);
    QApplication::setApplicationName(SurveyEdition::instanceName());

    std::unique_ptr<StartupProbe> probe;
    if (parser.isSet(exitAfterShow) || StartupProbe::requestedByEnvironment())
        probe = std::make_unique<StartupProbe>();

    // One program per workstation: a second start brings the first to the front and ends.
    SingleInstance instance(SurveyEdition::instanceName());
    if (!instance.start()) {
        QariMessageBox::MsgAviso(QStringLiteral("O Aplicativo já se encontra aberto"));
        // For a user a second start is a normal end, 0. Under the probe it is 1, because this run
        // never showed its main window.
        return probe ? 1 : 0;
    }

    std::unique_ptr<TFrmsplash> splash;
    if (!parser.isSet(noSplash)) {
        splash = std::make_unique<TFrmsplash>();
        splash->showAndPaint();
        // Two seconds is the least time the splash stays up; it normally remains during the
        // database work below as well.
        waitMilliseconds(2000);
    }

    // All registrations are complete before the window is constructed, and therefore before a
    // chapter or feature can be asked for.
    ChapterRegistry::registerBuiltIns();
    registerEcoChapters();
    registerCadChapters();
    registerBackupWindows();
    registerImportWindows();
    registerDeliveryWindows();
    registerPrintWindows();
    TFrmQariInf window;
    new KeyboardPanes(&window);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        // Clears the minimized bit alone and keeps the rest: a window that was maximized and then
        // minimized comes back maximized and active.
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
    });

    // Messages about the database must not hide under the splash.
    const QString folder = DatabaseLocation::resolve(parser.value(dbDir));
    if (splash && !DatabaseInstaller::hasDatabase(folder))
        splash.reset();
    GuiInteraction& ui = GuiInteraction::shared();
    // Held while the window runs, so that a repair from the command line does not replace the file.
    const std::unique_ptr<DatabaseInUse> holder = DatabaseInUse::claim(folder);
    // The claim comes before the database is opened, so a folder held by a repair is left
    // untouched. Resetting the splash is harmless when it was never created or is already gone.
    if (!holder) {
        splash.reset();
        ui.MsgErro(DatabaseInUse::heldByRepairMessage());
        return 1;
    }
    std::unique_ptr<Database> database = StartupDatabase::openOrInstall(folder, DatabaseInstaller::defaultDataFolder(), ui);
    if (!database) {
        splash.reset();
        return 1;
    }
    // Holds a plain pointer to the database, so it has to be declared after it in order to be
    // destroyed first.
    TDmquestionario dataModule(database.get(), &ui);
    if (!window.attachDataModule(&dataModule)) {
        splash.reset();
        return 1;
    }
    // The main window owns the note as its Qt parent.
    auto* mdiMsg = new TmdiMsg(&window);
    mdiMsg->hide();

    splash.reset();
    window.showMaximized();
    if (probe)
        probe->watch(&window);
    int result = app.exec();
    // A clean end of the loop is not enough for the probe: if the main window never appeared, a
    // result of 0 becomes 1.
    if (probe && !probe->mainWindowShown())
        result = 1;
    // Closed explicitly while the data module and the window still exist, ahead of the
    // destructors.
    database->closeAll();
    return result;
}
