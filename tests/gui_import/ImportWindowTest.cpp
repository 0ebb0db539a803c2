/*
 * Runs the questionnaire import through its windows and checks the log text, the companies stored
 * and the state of the menu and tool commands. Each test writes a CSV of generated records into a
 * temporary folder, prepares a script of steps that act on the modal windows, and then starts the
 * import, from the menu command or by calling the log window directly. The script has to be
 * complete before the start, since the import runs its modal windows inside that call. Results are
 * compared after the call returns.
 */
#include "GuiInteraction.h"
#include "ShellFixture.h"
#include "ShellFeatures.h"
#include "TFrmQariInf.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "import/ImportWindows.h"
#include "import/TfrmImportaQuest.h"
#include "register/Cnpj.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"
#include "text/Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Builds one semicolon-separated record of 265 fields, "0" wherever nothing else is set. An
// eight-digit root gets check digits computed for branch 0001, written both at index 3 and at
// index 20. A root of another length, such as 1234567, gets "00", and the tests count on the
// import refusing that record.
QString line(const QString& root)
{
    QStringList fields(265, QStringLiteral("0"));
    const QString dv = root.size() == 8 ? Cnpj::DigitosVerificadores(root + QStringLiteral("0001")) : QStringLiteral("00");
    const QStringList head = {"0", root, "0001", dv, "Obras Teste", "SP", "São Paulo", "Sé", "Rua", "A", "1", "", "LIBERDADE",
                              "01310100", "11", "33334444", "4120", "4", "", "0001", dv, "SP", "São Paulo", "Sé", "Rua", "A",
                              "1", "", "LIBERDADE", "01310100", "11", "33334444", "1", "1", "01", "", "", "00", "", "", "",
                              "02", "35"};
    for (int i = 0; i < head.size(); ++i)
        fields[i] = head[i];
    fields[263] = QStringLiteral("00");
    return fields.join(QLatin1Char(';'));
}

class ImportWindow : public ShellFixture {
protected:
    void SetUp() override
    {
        DbUtils::ClearDatabaseDefault();
        ShellFixture::SetUp();
        registerImportWindows();
    }
    void TearDown() override
    {
        // The registration is reached through a static call and so outlives this fixture; a null
        // import is put in its place before the base class tears down.
        ShellFeatures::registerCsvImport(nullptr);
        ShellFixture::TearDown();
    }

    // Writes the records in Windows-1252 with CRLF line ends, so "São Paulo" takes one byte per
    // letter. The file is closed when the function returns, before an import reads it. The counter
    // gives every call its own name, and a test that imports twice does not overwrite its first
    // file.
    QString write(const QStringList& lines)
    {
        const QString path = files.filePath(QStringLiteral("questionarios%1.csv").arg(++count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& text : lines)
            file.write(Windows1252::encode(text) + "\r\n");
        return path;
    }

    // One row of InfCad stands for one imported company, so this is compared directly with the
    // number of accepted records.
    int companies() { return database->db().select(QStringLiteral("select count(*) from InfCad")).rows.front().front().toInt(); }

    QTemporaryDir files;
    int count = 0;
};
}

TEST_F(ImportWindow, ImportsFromTheMainWindowAndShowsTheLog)
{
    // The database starts without companies, so there is nothing to open yet; the same command is
    // checked again after the import.
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnAbrir")));
    // One record to accept and one to refuse: the log must therefore report 2 read and 1 imported,
    // and end with the "parcialmente" outcome.
    const QString csv = write({line(QStringLiteral("11222333")), line(QStringLiteral("1234567"))});
    QString shownLog;
    UserScript user;
    user.steps = {[csv](QWidget* modal) {
                      auto* dialog = qobject_cast<QFileDialog*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Escolha o arquivo que deseja importar"));
                      EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("CSV (*.csv)")});
                      EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("CSV"));
                      UserScript::choosePath(csv)(modal);
                  },
                  [&shownLog](QWidget* modal) {
                      auto* log = qobject_cast<TfrmImportaQuest*>(modal);
                      EXPECT_NE(log, nullptr);
                      // Returning true ends the step, so an unexpected window fails the test
                      // without leaving the script waiting on it.
                      if (!log)
                          return true;
                      // The close button becomes enabled when the import is over. Until then the
                      // step returns false and is tried again, so the checks below see the final
                      // text.
                      if (!log->btnFechar->isEnabled())
                          return false;   // still importing
                      EXPECT_EQ(log->windowTitle(), QStringLiteral("Importação de questionário"));
                      EXPECT_EQ(log->memoLog->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
                      EXPECT_EQ(log->memoLog->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
                      EXPECT_EQ(log->lblProgresso->text(), QStringLiteral("Questionários lidos: 2 - importados: 1"));
                      EXPECT_FALSE(log->btnCancelar->isEnabled());
                      // The text is copied out while the window still exists; the checks on it
                      // come after the run.
                      shownLog = log->memoLog->toPlainText();
                      EXPECT_TRUE(log->grab().save(testsupport::outputDir() + QStringLiteral("/import_log_window.png")));
                      // The keyboard closes it: the focus rests on "Fechar".
                      EXPECT_TRUE(log->btnFechar->hasFocus());
                      QTest::keyClick(log->btnFechar, Qt::Key_Space);
                      return true;
                  }};
    run(QStringLiteral("mnImportarArquivo"), user);

    EXPECT_TRUE(shownLog.startsWith(QString(73, QLatin1Char('-')) + QStringLiteral("\n-----------Inicializando a importação da empresa: 1\n")));
    EXPECT_TRUE(shownLog.contains(QStringLiteral("Dados gravados para a empresa: 11222333")));
    EXPECT_TRUE(shownLog.endsWith(QStringLiteral("Importação concluída parcialmente. Questionários importados 1 do total de 2")));
    EXPECT_EQ(companies(), 1);
    // Opening follows what InfCad now holds; the backup, menu item and tool button alike, waits for a
    // company to be closed; the export commands keep their state.
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("mnAbrir")));
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("sbAbreCnpj")));
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnBackup")));
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("SbBackup")));
    for (const char* command : {"mnTransmitir", "sbInternet", "mnGravar", "sbSalvaQuestionario"})
        EXPECT_FALSE(window->isCommandEnabled(QString::fromLatin1(command))) << command;
}

// With companies already there: the import leaves the export commands as they were and disables the
// backup's menu item and tool button together; a file that brings nobody keeps "Abrir CNPJ" as it is.
TEST_F(ImportWindow, AfterTheImportTheBackupCommandsAgree)
{
    const auto importFile = [this](const QString& csv) {
        UserScript user;
        user.steps = {UserScript::choosePath(csv), [](QWidget* modal) {
                          auto* log = qobject_cast<TfrmImportaQuest*>(modal);
                          // Two cases in one return: a window of another type gives true and ends
                          // the step, while a running import gives false and keeps the step
                          // waiting.
                          if (!log || log->importing())
                              return !log;
                          // Queued, so the step returns to the script before the window starts
                          // closing.
                          QMetaObject::invokeMethod(log->btnFechar, &QAbstractButton::click, Qt::QueuedConnection);
                          return true;
                      }};
        run(QStringLiteral("mnImportarArquivo"), user);
    };
    importFile(write({line(QStringLiteral("11222333"))}));
    dataModule->refreshCompanyCommands();   // as after a restore: every company command enabled
    for (const char* command : {"mnBackup", "SbBackup", "mnTransmitir", "sbInternet", "mnAbrir", "sbAbreCnpj"})
        ASSERT_TRUE(window->isCommandEnabled(QString::fromLatin1(command))) << command;

    // The seven-digit root is refused, so the count stays at 1, yet the backup commands that were
    // enabled just above must now be disabled: it is the import having run that matters, not its
    // yield.
    importFile(write({line(QStringLiteral("1234567"))}));
    EXPECT_EQ(companies(), 1);
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnBackup")));
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("SbBackup")));
    for (const char* command : {"mnTransmitir", "sbInternet", "mnAbrir", "sbAbreCnpj"})
        EXPECT_TRUE(window->isCommandEnabled(QString::fromLatin1(command))) << command;

    // Closing the file dialog imports nothing and changes no command.
    dataModule->refreshCompanyCommands();
    // The refresh has just enabled the backup commands again, so finding them enabled afterwards
    // shows that a cancelled dialog leaves them alone.
    UserScript user;
    user.steps = {UserScript::cancelDialog()};
    run(QStringLiteral("mnImportarArquivo"), user);
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("mnBackup")));
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("SbBackup")));
}

// A long file: the window shows how far it got, and its cancel button stops the import between records.
TEST_F(ImportWindow, CancellingKeepsTheQuestionnairesAlreadyWritten)
{
    QStringList lines;
    // Pads the index to seven digits after a leading 5: 42 becomes 50000042. Every root is
    // distinct and eight digits long, so each record carries computed check digits.
    for (int i = 0; i < 2000; ++i)
        lines << line(QStringLiteral("5%1").arg(i, 7, 10, QLatin1Char('0')));
    const QString csv = write(lines);
    QString lastLine;
    bool sawProgress = false;
    UserScript user;
    user.steps = {UserScript::choosePath(csv), [&](QWidget* modal) {
                      auto* log = qobject_cast<TfrmImportaQuest*>(modal);
                      EXPECT_NE(log, nullptr);
                      if (!log)
                          return true;
                      if (log->importing()) {
                          EXPECT_FALSE(log->btnFechar->isEnabled());
                          // Waits until the bar has moved and the label no longer says 0 read.
                          // Cancelling earlier could leave no company written, and the test needs
                          // some to be kept.
                          if (log->pbProgresso->value() > 0 && !log->lblProgresso->text().contains(QStringLiteral("lidos: 0 "))) {
                              sawProgress = true;
                              // Escape asks the running import to stop, as the cancel button does.
                              QTest::keyClick(log, Qt::Key_Escape);
                              EXPECT_TRUE(log->isVisible());
                          }
                          // The step keeps being called until the import has really stopped, so
                          // Escape may be sent more than once.
                          return false;
                      }
                      // Section -1 is the text after the last line break, which is where the
                      // outcome of the import stands.
                      lastLine = log->memoLog->toPlainText().section(QLatin1Char('\n'), -1);
                      QTest::mouseClick(log->btnFechar, Qt::LeftButton);
                      return true;
                  }};
    run(QStringLiteral("mnImportarArquivo"), user);
    EXPECT_TRUE(sawProgress);
    const int written = companies();
    EXPECT_GT(written, 0);
    // Fewer than 2000 proves that the import stopped early and did not simply finish before the
    // key arrived.
    EXPECT_LT(written, 2000);
    // A single arg() fills both %1 markers, so the message must give the same number for kept and
    // read, and that number must equal the rows in InfCad.
    EXPECT_EQ(lastLine.trimmed(), QStringLiteral("Importação cancelada pelo usuário. Os questionários gravados antes do cancelamento "
                                                 "foram mantidos: %1 de %1 lidos.")
                                      .arg(written));
}

// A long log keeps the window's memory bounded: past its limits the window stops showing accepted
// positions, then starts over, and says so each time; the outcome of every record still shows.
TEST_F(ImportWindow, ALongLogIsShortenedAndSaysSo)
{
    QStringList lines;
    // Roots run from 60000000 to 60000039; the last one is looked for in the shortened log below.
    for (int i = 0; i < 40; ++i)
        lines << line(QStringLiteral("6%1").arg(i, 7, 10, QLatin1Char('0')));
    const QString csv = write(lines);
    // The window is created here and not through the menu command, because the small limits have
    // to be set before the import begins.
    TfrmImportaQuest dialog(window.get());
    dialog.setLogLimits(60, 200);
    QString shown;
    UserScript user;
    user.steps = {[&shown](QWidget* modal) {
        auto* log = qobject_cast<TfrmImportaQuest*>(modal);
        EXPECT_NE(log, nullptr);
        if (!log || log->importing())
            return !log;
        // Read before the close is queued, when the import has ended and the text is complete.
        shown = log->memoLog->toPlainText();
        QMetaObject::invokeMethod(log->btnFechar, &QAbstractButton::click, Qt::QueuedConnection);
        return true;
    }};
    const QuestionnaireImport::Result result = dialog.Executa(csv, *dataModule);
    EXPECT_EQ(result.questionnairesImported, 40);
    const QStringList view = shown.split(QLatin1Char('\n'));
    EXPECT_LE(view.size(), 200);
    // After starting over, the view must open with the notice of how many earlier lines were taken
    // out. The number is left unchecked, only the words around it.
    EXPECT_TRUE(view.first().startsWith(QStringLiteral("   (As "))) << shown.toStdString();
    EXPECT_TRUE(view.first().endsWith(QStringLiteral(" linhas anteriores do registro foram retiradas da janela para poupar memória.)")));
    // No position line may remain: those from before the first limit went when the view started
    // over, and later ones were no longer shown.
    EXPECT_FALSE(shown.contains(QStringLiteral("   Posição: ")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Dados gravados para a empresa: 60000039"))) << shown.toStdString();
    EXPECT_TRUE(view.last().endsWith(QStringLiteral("Importação concluída com sucesso!")));
}

TEST_F(ImportWindow, ClosingTheFileDialogImportsNothing)
{
    // Here the database is empty, so the open command must stay disabled, whereas the earlier
    // cancel check starts with a company present.
    UserScript user;
    user.steps = {UserScript::cancelDialog()};
    run(QStringLiteral("mnImportarArquivo"), user);
    EXPECT_EQ(companies(), 0);
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnAbrir")));
}
