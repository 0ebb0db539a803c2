/*
 * Drives the backup and restore commands of the main window from the trigger to the files and rows
 * they leave behind. Each run pairs a command with a script of user steps, consumed in the order
 * the windows appear, and the script collects the message texts for checking. The fixture
 * registers the real backup windows with the shell and gives each test its own temporary folder.
 * Database changes made directly by a test are followed by refreshCompanyCommands() where the
 * state of the commands matters next.
 */
#include "CompanyChoice.h"
#include "FileBytes.h"
#include "GuiInteraction.h"
#include "ShellFeatures.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TestDatabase.h"
#include "ShellFixture.h"
#include "backup/BackupWindows.h"
#include "context/ScriptedInteraction.h"
#include "register/CompanyRegistration.h"
#include "status/BackupLog.h"
#include "store/TDmquestionario.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
class BackupCommands : public ShellFixture {
protected:
    void SetUp() override
    {
        // Checked first, since the backups need a folder that can be written to.
        ASSERT_TRUE(destination.isValid());
        ShellFixture::SetUp();
        registerBackupWindows();
    }
    void TearDown() override
    {
        // The registration belongs to the process and not to the fixture, so it would otherwise
        // stay in force for later tests.
        ShellFeatures::registerBackup(nullptr);
        ShellFixture::TearDown();
    }

    // Adds a company with order 0001 and check digits 00, then names it. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    void addCompany(const QString& root, const QString& name)
    {
        ScriptedInteraction ui;
        CompanyRegistration registration(database->db(), ui, QStringLiteral("2024"));
        ASSERT_TRUE(registration.createRows(root, QStringLiteral("0001"), QStringLiteral("00")));
        database->db().execute(QStringLiteral("update InfCad set RAZAO = :r where EMPRESA = :e"),
                               {{QStringLiteral("r"), name}, {QStringLiteral("e"), root}});
        dataModule->refreshCompanyCommands();
    }

    QString cad(const QString& root, const char* column)
    {
        const ResultSet rows = database->db().select(QStringLiteral("select * from InfCad where EMPRESA = :e"),
                                                     {{QStringLiteral("e"), root}});
        // The marker tells a missing company from one whose column is empty or null, which would
        // give an empty string.
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.value(0, QString::fromLatin1(column)).toString();
    }

    QTemporaryDir destination;
};
}

TEST_F(BackupCommands, BackupThenRestoreFromTheMainWindow)
{
    addCompany(QStringLiteral("11111111"), QStringLiteral("Alfa Obras"));
    addCompany(QStringLiteral("22222222"), QStringLiteral("Beta Construções"));
    const QString archive = destination.filePath(QStringLiteral("BkpQari24_22222222.dat"));

    {
        UserScript user;
        // The order follows the dialogs of a backup: company, folder, closing message.
        user.steps = {chooseCompany(QStringLiteral("22222222")), UserScript::choosePath(destination.path()),
                      UserScript::box(QMessageBox::Ok)};
        run(QStringLiteral("mnBackup"), user);
        EXPECT_EQ(user.boxes, QStringList{QStringLiteral("Copia de segurança concluída com sucesso.")});
        EXPECT_TRUE(QFileInfo::exists(archive));
    }
    // The companies' overview learns of the backup made from the main window.
    EXPECT_EQ(QFileInfo(BackupLog(database->db()).Ultima(QStringLiteral("2024"), QStringLiteral("22222222")).arquivo),
              QFileInfo(archive));
    // Only the chosen company gets a log entry; Alfa was never backed up.
    EXPECT_TRUE(BackupLog(database->db()).Ultima(QStringLiteral("2024"), QStringLiteral("11111111")).isNull());

    // The companies are lost; the commands that need one go dark until the restore brings one back.
    database->db().execute(QStringLiteral("delete from InfCad"));
    database->db().execute(QStringLiteral("delete from InfEco"));
    // The rows were deleted behind the data module's back, so it has to be told before the
    // commands can go dark.
    dataModule->refreshCompanyCommands();
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnAbrir")));
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnBackup")));
    {
        UserScript user;
        // Here the file comes before the company: the table is empty by now, so the choice has to
        // come from the archive.
        user.steps = {UserScript::choosePath(archive), chooseCompany(QStringLiteral("22222222")),
                      UserScript::box(QMessageBox::Ok)};
        run(QStringLiteral("mnRestore"), user);
        EXPECT_EQ(user.boxes, QStringList{QStringLiteral("Cópia de segurança foi restaurada com sucesso.")});
    }
    EXPECT_EQ(cad(QStringLiteral("22222222"), "RAZAO"), QStringLiteral("Beta Construções"));
    EXPECT_EQ(cad(QStringLiteral("22222222"), "MARCAERRO"), QStringLiteral("E"));
    // Alfa was deleted along with Beta, but restoring Beta must not bring it back.
    EXPECT_EQ(cad(QStringLiteral("11111111"), "RAZAO"), QStringLiteral("<none>"));
    // The test does not refresh the commands itself after restoring, so this shows that the
    // restore does it, for the "mn" and "sb" names alike.
    for (const char* command : {"mnAbrir", "sbAbreCnpj", "mnBackup", "SbBackup", "mnTransmitir", "sbInternet"})
        EXPECT_TRUE(window->isCommandEnabled(QString::fromLatin1(command))) << command;

    // Over the company now present: one question, and No keeps today's answers.
    database->db().execute(QStringLiteral("update InfCad set RAZAO = 'Beta Hoje'"));
    {
        UserScript user;
        user.steps = {UserScript::choosePath(archive), chooseCompany(QStringLiteral("22222222")),
                      UserScript::box(QMessageBox::No), UserScript::box(QMessageBox::Ok)};
        run(QStringLiteral("sbRestore"), user);
        // Stops here on a wrong count, because first() and last() need a list that is not empty.
        ASSERT_EQ(user.boxes.size(), 2);
        // The number is put together from root 22222222, order 0001 and check digits 00, as
        // addCompany() registered them.
        EXPECT_TRUE(user.boxes.first().startsWith(QStringLiteral("Os dados referentes ao CNPJ \n22.222.222/0001-00 já existem")))
            << user.boxes.first().toStdString();
        EXPECT_EQ(user.boxes.last(), QStringLiteral("Nenhuma cópia de segurança foi restaurada."));
    }
    // "Beta Construções" here would mean that the archive had replaced the row despite the No.
    EXPECT_EQ(cad(QStringLiteral("22222222"), "RAZAO"), QStringLiteral("Beta Hoje"));
    EXPECT_TRUE(window->isCommandEnabled(QStringLiteral("mnAbrir")));
}

TEST_F(BackupCommands, CancellingTheCompanyDialogDoesNothing)
{
    addCompany(QStringLiteral("11111111"), QStringLiteral("Alfa Obras"));
    UserScript user;
    // The parameter hides the fixture's own window member: inside this step it is the dialog on
    // screen.
    user.steps = {[](QWidget* window) {
        auto* dialog = qobject_cast<TFrmAbreCnpj*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Gravação da cópia de segurança"));
        // Queued, so the step returns before the click closes the dialog it was handed.
        QMetaObject::invokeMethod(dialog->btncancela, &QAbstractButton::click, Qt::QueuedConnection);
    }};
    run(QStringLiteral("SbBackup"), user);
    EXPECT_TRUE(user.boxes.isEmpty());
    // Cancelling at the first step must end the command: no folder question, no message and no
    // file.
    EXPECT_TRUE(filebytes::fileNames(destination.path()).isEmpty());
}
