/*
 * Runs the company selection dialog in its four modes over a database with two companies, calling
 * the dialog's click handlers directly instead of sending mouse events. A test picks a row by the
 * text of its first column, runs a handler, then reads the outcome from the main window's state,
 * from the tables or from string lists of its own. Those lists reach the dialog as plain pointers
 * in the window's state, so they have to be set before the handler runs and must not be used after
 * the lists are gone. Message boxes are answered by the fixture's timer while the handler is still
 * waiting in them.
 */
#include "GuiTestSupport.h"

#include "TFrmAbreCnpj.h"
#include "TmForm.h"
#include "store/Database.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

class CompanySelectionTest : public ShellFixture {
protected:
    // The base SetUp goes first because registerCompany needs the database and the data module it
    // creates. Beta is registered first and has the lower root, so a list that starts with Alfa
    // can only be sorted by name.
    void SetUp() override
    {
        ShellFixture::SetUp();
        registerCompany(QStringLiteral("11222333"), QStringLiteral("0001"), QStringLiteral("81"), QStringLiteral("Beta Obras"));
        registerCompany(QStringLiteral("12345678"), QStringLiteral("0001"), QStringLiteral("95"), QStringLiteral("Alfa Construções"));
    }

    // Column 0 holds the root and column 1 the company name. A root that is not in the list leaves
    // the current item as it was, without a failure here, so a wrong root shows up only in the
    // checks that follow.
    static void select(TFrmAbreCnpj& dialog, const QString& root)
    {
        for (int i = 0; i < dialog.LstCnpjs->topLevelItemCount(); ++i) {
            if (dialog.LstCnpjs->topLevelItem(i)->text(0) == root)
                dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(i));
        }
    }
};

TEST_F(CompanySelectionTest, ListsCompaniesByNameAndEnablesButtonsOnSelection)
{
    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Abrir Questionário"));
    EXPECT_EQ(dialog.LblCnpjs->text(), QStringLiteral("Selecione o CNPJ que deseja abrir:"));
    // Must be an ASSERT: topLevelItem returns null for a missing row, and the next lines
    // dereference rows 0 and 1.
    ASSERT_EQ(dialog.LstCnpjs->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.LstCnpjs->topLevelItem(0)->text(1), QStringLiteral("Alfa Construções"));
    EXPECT_EQ(dialog.LstCnpjs->topLevelItem(1)->text(0), QStringLiteral("11222333"));
    EXPECT_FALSE(dialog.btnok->isEnabled());
    EXPECT_FALSE(dialog.btnexcluir->isEnabled());
    EXPECT_TRUE(dialog.BtnAvRest->isHidden());

    select(dialog, QStringLiteral("11222333"));
    EXPECT_TRUE(dialog.btnok->isEnabled());
    EXPECT_TRUE(dialog.btnexcluir->isEnabled());
    // Opening happens inside this call: it creates the chapter form, which the ASSERT below needs
    // before LblRazao is read through it, and it puts the chosen root and its name in the window's
    // state.
    dialog.btnokClick();
    ASSERT_NE(window->mForm(), nullptr);
    EXPECT_EQ(window->state().EmpresaAtual(), QStringLiteral("11222333"));
    EXPECT_EQ(window->state().EmpresaEscolhida, QStringLiteral("11222333"));
    EXPECT_EQ(window->state().RazaoAtual, QStringLiteral("Beta Obras"));
    EXPECT_EQ(window->mForm()->LblRazao->text(), QStringLiteral("Beta Obras"));
    EXPECT_TRUE(dataModule->QryCad->isEditing());
    EXPECT_FALSE(window->isCommandEnabled(QStringLiteral("mnAbrir")));
}

TEST_F(CompanySelectionTest, DeletingAsksFirstAndRefreshesTheCommands)
{
    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
    dialog.show();
    select(dialog, QStringLiteral("11222333"));
    // The answer is queued before the call because btnexcluirClick returns only after its box has
    // been closed. With No, both the InfCad rows and the list stay at two.
    boxes->answers = {QMessageBox::No};
    dialog.btnexcluirClick();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Confirma a exclusão do questionário?"));
    EXPECT_EQ(rowCount(QStringLiteral("select * from InfCad")), 2);
    EXPECT_EQ(dialog.LstCnpjs->topLevelItemCount(), 2);

    // Each pass queues a single Yes for the question. The notice that follows finds the queue
    // empty and gets the default button, and being the last box it is the one checked. The second
    // pass removes the last company, which the checks after the loop rely on.
    for (const QString& root : {QStringLiteral("11222333"), QStringLiteral("12345678")}) {
        select(dialog, root);
        boxes->answers = {QMessageBox::Yes};
        dialog.btnexcluirClick();
        EXPECT_EQ(boxes->lastText(), QStringLiteral("CNPJ excluído"));
        EXPECT_EQ(boxes->boxes.last().title, QStringLiteral("Aviso!"));
        // The company's rows have to go from all four tables, not just from InfCad, which feeds
        // the list.
        for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")})
            EXPECT_EQ(rowCount(QStringLiteral("select * from %1 where EMPRESA = :e").arg(table), {{QStringLiteral("e"), root}}), 0);
        EXPECT_FALSE(dialog.btnok->isEnabled());
        EXPECT_FALSE(dialog.btnexcluir->isEnabled());
    }
    EXPECT_EQ(dialog.LstCnpjs->topLevelItemCount(), 0);
    for (const QString& command : {QStringLiteral("mnAbrir"), QStringLiteral("sbAbreCnpj"), QStringLiteral("mnBackup"),
                                   QStringLiteral("SbBackup"), QStringLiteral("mnTransmitir"), QStringLiteral("sbInternet")})
        EXPECT_FALSE(window->isCommandEnabled(command)) << command.toStdString();
}

TEST_F(CompanySelectionTest, SelectionModesHandTheChoiceToTheJob)
{
    struct Case {
        TFrmAbreCnpj::Modo modo;
        const char* caption;
        const char* label;
        const char* button;
    } cases[] = {
        {TFrmAbreCnpj::Modo::Backup, "Gravação da cópia de segurança", "Selecione  a empresa a ser copiada e clique no botão Avançar", "Avançar"},
        {TFrmAbreCnpj::Modo::Restaurar, "Restauração da cópia de segurança",
         "Selecione a empresa a ser restaurada e clique no botão Restaurar", "Restaurar"},
        {TFrmAbreCnpj::Modo::Importar, "Importação dos dados de 2023",
         "Selecione as empresas a serem importadas e clique no botão Importar", "Importar"},
    };
    // Gives BkpRstInfCad the same two companies as InfCad, so a mode finds two rows whichever of
    // the two tables it reads.
    database->db().copyTable(QStringLiteral("InfCad"), QStringLiteral("BkpRstInfCad"));
    for (const Case& c : cases) {
        // New lists for each case, so a root handed over by an earlier mode cannot satisfy the
        // comparison.
        QStringList backupList;
        QStringList restoreList;
        window->state().BackupEmpresas = &backupList;
        window->state().RestoreEmpresas = &restoreList;
        TFrmAbreCnpj dialog(c.modo, window.get());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.LblCnpjs->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(dialog.BtnAvRest->text(), QString::fromUtf8(c.button));
        EXPECT_TRUE(dialog.btnok->isHidden());
        EXPECT_TRUE(dialog.btnexcluir->isHidden());
        EXPECT_EQ(dialog.LstCnpjs->topLevelItemCount(), 2);
        select(dialog, QStringLiteral("12345678"));
        dialog.BtnAvRestClick();
        EXPECT_EQ(window->state().ResultadoDialogo, 1);
        // Only Backup fills the backup list; Restaurar and Importar both hand their choice over in
        // the restore list.
        const QStringList& expected = c.modo == TFrmAbreCnpj::Modo::Backup ? backupList : restoreList;
        EXPECT_EQ(expected, QStringList{QStringLiteral("12345678")});
        // Importing also leaves a request to open the company afterwards, so the root must be in
        // EmpresaEscolhida as well as in the list.
        if (c.modo == TFrmAbreCnpj::Modo::Importar) {
            EXPECT_TRUE(window->state().AbrirAposImportar);
            EXPECT_EQ(window->state().EmpresaEscolhida, QStringLiteral("12345678"));
        }
    }

    // Cancelled: nothing is handed over.
    QStringList backupList;
    window->state().BackupEmpresas = &backupList;
    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Backup, window.get());
    dialog.show();
    select(dialog, QStringLiteral("12345678"));
    dialog.btncancelaClick();
    // The dialog reports 1 for a confirmed choice and 2 for a cancelled one. The row was selected
    // before cancelling, so the empty list shows that selecting alone hands nothing over.
    EXPECT_EQ(window->state().ResultadoDialogo, 2);
    EXPECT_TRUE(backupList.isEmpty());
    // The window outlives the lists, which are locals of this test, so the pointers are cleared
    // before the lists go out of scope.
    window->state().BackupEmpresas = nullptr;
    window->state().RestoreEmpresas = nullptr;
}

TEST_F(CompanySelectionTest, RecoveryForARootMissingFromTheBackupIsCancelled)
{
    database->db().copyTable(QStringLiteral("InfCad"), QStringLiteral("BkpRstInfCad"));
    // With this flag set, the root comes from RaizCadastro and the search is done by the
    // constructor: the result is checked without showing the dialog or clicking. 99887766 is
    // neither of the two copied roots, so the outcome is 2 and the list stays empty.
    window->state().ImportacaoDoCadastro = true;
    window->state().RaizCadastro = QStringLiteral("99887766");
    TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Importar, window.get());
    EXPECT_FALSE(dialog.encontrado());
    EXPECT_EQ(window->state().ResultadoDialogo, 2);
    EXPECT_TRUE(boxes->saw(QStringLiteral("Empresa não consta da cópia de segurança!!")));
    EXPECT_EQ(dialog.LstCnpjs->topLevelItemCount(), 0);
    window->state().ImportacaoDoCadastro = false;
}
