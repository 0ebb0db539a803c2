/*
 * Drives the import of last year's data through the real dialogs and checks messages, stored rows
 * and shell state afterwards. A test writes an archive into its temporary folder or does without
 * one, queues one scripted answer per modal window, then runs a shell command that opens those
 * windows. The script has to exist before run() is called, because its timer answers the windows
 * while the command is still waiting in them. Two entry points are covered: SpImportar, which
 * lists the companies of the archive, and mnCadastrar, which looks for one typed root.
 */
#include "../backup_restore/LastYearArchive.h"

#include "GuiInteraction.h"
#include "ShellFeatures.h"
#include "TFrmAbreCnpj.h"
#include "TFrmQariInf.h"
#include "TestDatabase.h"
#include "TfrmNovoCnpj.h"
#include "TmForm.h"
#include "CompanyChoice.h"
#include "ShellFixture.h"
#include "backup/BackupWindows.h"
#include "store/TDmquestionario.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
// kAlfa is the company the tests choose or type; kBeta is the one that must stay out of the
// database. A row stored under kBeta therefore means that the import took more than it was asked
// for.
const QString kAlfa = QStringLiteral("11222333");
const QString kBeta = QStringLiteral("44555666");
// The message texts are compared whole against the recorded boxes, so spelling, spaces and line
// breaks have to match the program's text character by character.
const QString kNotice = QStringLiteral("Para efetuar a importação dos dados de 2023, você deve ter a cópia de segurançada "
                                       "QARI2023 disponível para recuperação.\n\nO nome do arquivo que contem a cópia de "
                                       "segurança é \"BkpQari23_*.dat\". \nSelecione o arquivo que possui a cópia de "
                                       "segurança da empresa desejada.");
const QString kSuccess = QStringLiteral("Importação efetuada com sucesso!");
const QString kRecovered = QStringLiteral("Você acaba de recuperar os dados cadastrais da pesquisa de 2023.\nFavor conferir "
                                          "se os dados cadastrais da empresa e da unidade de coleta estão corretos, "
                                          "especialmente os campos nome do município e CEP. O bairro deverá ser preenchido.");

// Adds the backup windows and a temporary archive folder to the shell fixture. The helpers below
// build script steps or count rows; they keep no state between tests.
class PreviousYearCommand : public ShellFixture {
protected:
    void SetUp() override
    {
        // A failed assertion returns from SetUp at once, so without a usable folder neither the
        // shell nor the backup windows are set up.
        ASSERT_TRUE(folder.isValid());
        ShellFixture::SetUp();
        registerBackupWindows();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the backup registration is replaced by null while
        // the shell fixture is still standing.
        ShellFeatures::registerBackup(nullptr);
        ShellFixture::TearDown();
    }

    int rows(const QString& table, const QString& root)
    {
        // The table name is spliced into the text because SQL cannot bind an identifier, while the
        // root is bound as :e. The year is fixed at 2024, so data taken from the 2023 archive
        // counts only once it is stored under the new survey year.
        return database->db()
            .select(QStringLiteral("select * from %1 where EMPRESA = :e and ANOPESQ = '2024'").arg(table), {{QStringLiteral("e"), root}})
            .size();
    }

    // The file dialog of the import: its title and the archives it offers, then the archive chosen.
    static UserScript::Step chooseArchive(const QString& path)
    {
        return [path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Escolha um arquivo"));
            EXPECT_TRUE(dialog->nameFilters().join(' ').contains(QStringLiteral("BkpQari23*.dat")))
                << dialog->nameFilters().join(' ').toStdString();
            // The file name starts as the same pattern.
            const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Qt's own file dialog contains a line edit with this object name; a native dialog
            // would have no such child and the step would stop here. The text is read before
            // choosePath runs, since selecting a file overwrites it.
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QStringLiteral("BkpQari23*.dat"));
            UserScript::choosePath(path)(modal);
        };
    }

    // The New-questionnaire dialog filled with a CNPJ whose root is free, then OK.
    static UserScript::Step typeCnpj(const QString& root)
    {
        // Suffix 0001 and check digits 81 are fixed, so a root passed in must yield 81. Both roots
        // above do. For 11222333 0001 the first weighted sum is 102, remainder 3 by 11, giving 8;
        // the second is 120, remainder 10, giving 1.
        return [root](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmNovoCnpj*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->mskraiz->setText(root);
            dialog->msksufixo->setText(QStringLiteral("0001"));
            dialog->mskdv->setText(QStringLiteral("81"));
            // A click on a disabled button does nothing and the dialog would stay open, so the
            // state is asserted before the click is queued.
            ASSERT_TRUE(dialog->btnok->isEnabled());
            QMetaObject::invokeMethod(dialog->btnok, &QAbstractButton::click, Qt::QueuedConnection);
        };
    }

    QTemporaryDir folder;
};
}

TEST_F(PreviousYearCommand, ImportingOneCompanyOpensItInTheNavigator)
{
    // Beta is written first, so a company picked by position instead of by root would show up as
    // the wrong one.
    const QString archive = lastyear::writeArchive(folder.path(), {{kBeta, QStringLiteral("Beta")}, {kAlfa, QStringLiteral("Alfa Obras")}});
    ASSERT_FALSE(archive.isEmpty());
    // With no company stored yet, there is nothing to open. The command is also disabled at the
    // end of the test, but then because a company is already open.
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnAbrir")));

    UserScript user;
    // Five windows in order: the notice, the file dialog, the company list, the success box and
    // the advice to check the data. Only the three message boxes leave a text in user.boxes.
    user.steps = {UserScript::box(QMessageBox::Ok), chooseArchive(archive),
                  [](QWidget* modal) {
                      auto* dialog = qobject_cast<TFrmAbreCnpj*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Importação dos dados de 2023"));
                      EXPECT_EQ(dialog->LstCnpjs->topLevelItemCount(), 2);
                      // The free function returns a step, which is called at once on the same
                      // window, so this step both checks the list and closes it.
                      chooseCompany(kAlfa)(modal);
                  },
                  UserScript::box(QMessageBox::Ok), UserScript::box(QMessageBox::Ok)};
    run(QStringLiteral("SpImportar"), user);
    EXPECT_EQ(user.boxes, (QStringList{kNotice, kSuccess, kRecovered}));

    // The import has to fill all four tables for the chosen company, one row in each; a single
    // table would not show a partial import.
    for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"})
        EXPECT_EQ(rows(QString::fromLatin1(table), kAlfa), 1) << table;
    EXPECT_EQ(rows(QStringLiteral("InfCad"), kBeta), 0);
    // Fatal, because the next line reads a label through this pointer.
    ASSERT_NE(window->mForm(), nullptr);
    // The label shows root, suffix and check digits joined: 11222333, 0001 and 81 become
    // 11.222.333/0001-81.
    EXPECT_EQ(window->mForm()->LblCnpj->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(window->state().EmpresaAtual(), kAlfa);
    EXPECT_EQ(window->state().RazaoAtual, QStringLiteral("Alfa Obras"));
    for (const char* command : {"mnCadastrar", "SbNovoCnpj", "sbAbreCnpj", "mnAbrir"})
        EXPECT_FALSE(window->isCommandEnabled(QString::fromLatin1(command))) << command;
}

// A cancelled file choice ends in the same way as a missing archive: one more box, no row and no
// navigator.
TEST_F(PreviousYearCommand, CancellingTheFileChoiceChangesNothing)
{
    UserScript user;
    // The middle step rejects the file dialog without choosing anything. The last one answers the
    // box that reports the missing copy, which appears even though the user cancelled.
    user.steps = {UserScript::box(QMessageBox::Ok),
                  [](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection); },
                  UserScript::box(QMessageBox::Ok)};
    run(QStringLiteral("SpImportar"), user);
    EXPECT_EQ(user.boxes, (QStringList{kNotice, QStringLiteral("Cópia de segurança não encontrada.")}));
    EXPECT_EQ(database->db().select(QStringLiteral("select * from InfCad")).size(), 0);
    EXPECT_EQ(window->mForm(), nullptr);
}

// "Deseja recuperar dados do ano de 2023?" answered Yes: the archive is searched for the typed root only.
TEST_F(PreviousYearCommand, TheNewQuestionnaireRecoversItsCompanyFromLastYear)
{
    const QString archive = lastyear::writeArchive(folder.path(), {{kBeta, QStringLiteral("Beta")}, {kAlfa, QStringLiteral("Alfa Obras")}});
    ASSERT_FALSE(archive.isEmpty());

    UserScript user;
    // Seven steps, but four recorded texts: the CNPJ dialog, the file dialog and the company list
    // are not message boxes.
    user.steps = {typeCnpj(kAlfa), UserScript::box(QMessageBox::Yes), UserScript::box(QMessageBox::Ok), chooseArchive(archive),
                  [this](QWidget* modal) {
                      auto* dialog = qobject_cast<TFrmAbreCnpj*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      // The archive holds two companies and the list shows one, which proves that
                      // the typed root filtered it. The assertion is fatal because the next line
                      // reads item 0.
                      ASSERT_EQ(dialog->LstCnpjs->topLevelItemCount(), 1);
                      EXPECT_EQ(dialog->LstCnpjs->topLevelItem(0)->text(0), kAlfa);
                      // The company list takes the New-questionnaire dialog's place.
                      auto* novo = window->findChild<TfrmNovoCnpj*>();
                      // While the list is open the CNPJ dialog still exists but is hidden; after
                      // the command has returned, the test expects it to be gone.
                      ASSERT_NE(novo, nullptr);
                      EXPECT_FALSE(novo->isVisible());
                      chooseCompany(kAlfa)(modal);
                  },
                  UserScript::box(QMessageBox::Ok), UserScript::box(QMessageBox::Ok)};
    run(QStringLiteral("mnCadastrar"), user);
    ASSERT_GE(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes, (QStringList{QStringLiteral("Deseja recuperar dados do ano de 2023?"), kNotice, kSuccess, kRecovered}));
    EXPECT_EQ(window->findChild<TfrmNovoCnpj*>(), nullptr);

    EXPECT_EQ(rows(QStringLiteral("InfCad"), kAlfa), 1);
    EXPECT_EQ(rows(QStringLiteral("InfReg"), kAlfa), 1);
    EXPECT_EQ(rows(QStringLiteral("InfCad"), kBeta), 0);
    ASSERT_NE(window->mForm(), nullptr);
    EXPECT_EQ(window->state().EmpresaAtual(), kAlfa);
    EXPECT_EQ(window->mForm()->LblCnpj->text(), QStringLiteral("11.222.333/0001-81"));
}

// The archive holds only Beta, so the typed root cannot be found. The company list never opens:
// the script goes from the file dialog straight to the error box.
TEST_F(PreviousYearCommand, TheNewQuestionnaireRootNotInTheArchiveImportsNothing)
{
    const QString archive = lastyear::writeArchive(folder.path(), {{kBeta, QStringLiteral("Beta")}});
    ASSERT_FALSE(archive.isEmpty());

    UserScript user;
    user.steps = {typeCnpj(kAlfa), UserScript::box(QMessageBox::Yes), UserScript::box(QMessageBox::Ok), chooseArchive(archive),
                  UserScript::box(QMessageBox::Ok)};
    run(QStringLiteral("mnCadastrar"), user);
    EXPECT_EQ(user.boxes, (QStringList{QStringLiteral("Deseja recuperar dados do ano de 2023?"), kNotice,
                                       QStringLiteral("Empresa não consta da cópia de segurança!!")}));
    EXPECT_EQ(window->findChild<TfrmNovoCnpj*>(), nullptr);
    EXPECT_EQ(database->db().select(QStringLiteral("select * from InfCad")).size(), 0);
    EXPECT_EQ(window->mForm(), nullptr);
    EXPECT_FALSE(window->state().ImportacaoDoCadastro);
    // The dialog still closes with the typed root as the current company, no navigator open.
    EXPECT_EQ(window->state().EmpresaAtual(), kAlfa);
    // A failed search must also leave no BkpRst* working file in the database folder.
    EXPECT_TRUE(QDir(database->folder()).entryList({QStringLiteral("BkpRst*")}, QDir::Files).isEmpty());
}
