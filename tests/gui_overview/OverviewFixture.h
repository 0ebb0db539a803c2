/*
 * Builds a database of five companies in different states and opens the main window and the
 * companies' overview on it. A test calls populate first, then openShell, then openOverview, since
 * the lookup helpers read the live overview. Rows are found through the filter model, so they
 * follow the current filter and sort order, while value reads the database directly. TearDown
 * takes the windows down again before the data module and the database they work on.
 */
#pragma once

#include "../export/AcknowledgeAll.h"

#include "CliProcess.h"
#include "GuiApp.h"
#include "GuiInteraction.h"
#include "TFrmQariInf.h"
#include "TestDatabase.h"
#include "UserScript.h"
#include "overview/CompanyStatusFilter.h"
#include "overview/CompanyStatusModel.h"
#include "overview/TFrmSituacaoEmpresas.h"
#include "register/Cnpj.h"
#include "status/CompanyBatch.h"
#include "store/DbUtils.h"
#include "store/TDmquestionario.h"

#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// An accountant's workstation with a company in every state the overview tells apart: one just
// registered, one filled with errors of every kind, one checked clean, one exported and one backed up.
// The states are reached through the same batch operations the window runs; the window opens on the
// main window of the program with its data module.
class OverviewFixture : public ::testing::Test {
protected:
    static QString novo() { return QStringLiteral("11222333"); }
    static QString comErros() { return QStringLiteral("22333444"); }
    static QString limpo() { return QStringLiteral("33444555"); }
    static QString exportado() { return QStringLiteral("44555666"); }
    static QString copiado() { return QStringLiteral("55666777"); }
    // The order matters: the cancelled run expects novo, the lowest root, to be the first company
    // finished.
    static QStringList todas() { return {novo(), comErros(), limpo(), exportado(), copiado()}; }
    static QString cnpjOf(const QString& root)
    {
        // Eight digits of root, the branch 0001 and two check digits, so 11222333 gives
        // 11222333000181.
        return root + QStringLiteral("0001") + Cnpj::DigitosVerificadores(root + QStringLiteral("0001"));
    }
    static QString nameOf(const QString& root)
    {
        // The accented name lets tests check accent-blind filtering and the CSV encoding. The
        // others are built from the first two digits, as in "CONSTRUTORA 33 LTDA".
        if (root == comErros())
            return QStringLiteral("CONSTRUÇÃO COM PENDÊNCIAS LTDA");
        return QStringLiteral("CONSTRUTORA %1 LTDA").arg(root.left(2));
    }

    // Registers and fills the companies; with `states`, also checks, exports and backs them up as
    // their names say. Runs before any window exists (the check needs the database to itself).
    void populate(TestDatabase& test, bool states)
    {
        DbUtils::ClearDatabaseDefault();
        for (const QString& root : todas()) {
            FieldValues cad = completeRegistration();
            // The field values below are set from pointers into these two arrays, so both must
            // stay alive until addCompany has used cad.
            const QByteArray digits = Cnpj::DigitosVerificadores(root + QStringLiteral("0001")).toLatin1();
            const QByteArray name = nameOf(root).toUtf8();
            for (auto& [field, value] : cad) {
                // Both fields receive the check digits computed for this root, since the shared
                // registration data would otherwise carry the same digits for every company.
                if (QLatin1String(field) == QLatin1String("DVCNPJ") || QLatin1String(field) == QLatin1String("DVUCALT"))
                    value = digits.constData();
                if (QLatin1String(field) == QLatin1String("RAZAO"))
                    value = name.constData();
            }
            addCompany(test.db(), root, cad);
            // novo keeps its registration alone, which is why its chapter count is 0.
            if (root != novo())
                fillQuestionnaire(test.db(), root);
        }
        ScriptedInteraction ui;
        HeadlessValidation validation(test.db(), &ui);
        // Only these three get their confirmations and justifications answered. Anything left in
        // mustCorrect is an error that an acknowledgement cannot settle, and then the company
        // could not serve as a clean one.
        for (const QString& root : {limpo(), exportado(), copiado()}) {
            const QStringList mustCorrect = acknowledgeEverything(validation, root);
            ASSERT_TRUE(mustCorrect.isEmpty()) << root.toStdString() << ": " << mustCorrect.join(QLatin1Char('\n')).toStdString();
        }
        // A blank registration item besides the unanswered confirmations and justifications.
        test.db().execute(QStringLiteral("update InfCad set SITCAD = '' where EMPRESA = :e"), {{QStringLiteral("e"), comErros()}});
        // Without states the data is in place but nothing is checked, exported or backed up
        // through the batch, so a test can run those operations itself.
        if (!states)
            return;
        CompanyBatch batch(validation.dm(), QStringLiteral("2024"));
        // novo is left out so that one company has no recorded check. The check of comErros must
        // also report feito: finding errors is not a failed run.
        for (const QString& root : {comErros(), limpo(), exportado(), copiado()})
            ASSERT_TRUE(batch.Executa(CompanyBatch::Operacao::Verificar, root).feito) << root.toStdString();
        // The folder is made before the batch writes to it, and lies in scratch so that it lasts
        // as long as the fixture.
        batch.setPasta(scratch.filePath(QStringLiteral("pacotes")));
        QDir().mkpath(batch.pasta());
        ASSERT_TRUE(batch.Executa(CompanyBatch::Operacao::Exportar, exportado()).feito);
        batch.setPasta(scratch.filePath(QStringLiteral("copias")));
        QDir().mkpath(batch.pasta());
        ASSERT_TRUE(batch.Executa(CompanyBatch::Operacao::Copiar, copiado()).feito);
    }

    void openShell()
    {
        ensureGuiApp();
        // Tests close and reopen windows within one process, and closing the last one must not end
        // the application.
        QApplication::setQuitOnLastWindowClosed(false);
        DbUtils::ClearDatabaseDefault();
        window = std::make_unique<TFrmQariInf>();
        window->AvisoMostrado = true;
        // The data module works on the fixture's database, and the window receives it as a plain
        // pointer while the fixture keeps ownership.
        dataModule = std::make_unique<TDmquestionario>(&database.db(), &GuiInteraction::shared());
        window->attachDataModule(dataModule.get());
    }

    void TearDown() override
    {
        // The overview was built on the main window, so it goes first. The window goes before the
        // data module because it was given a plain pointer to it, and an open navigator is closed
        // while both still exist.
        overview.reset();
        if (window && window->mForm())
            window->fechaNavegador();
        window.reset();
        dataModule.reset();
    }

    void openOverview()
    {
        overview = std::make_unique<TFrmSituacaoEmpresas>(window.get());
        overview->show();
        // Delivers the pending show and layout events, so that geometry and focus can be used at
        // once.
        QApplication::processEvents();
    }

    // The row the view shows for a company, or -1.
    int rowOf(const QString& root) const
    {
        const CompanyStatusFilter* filter = overview->filtro();
        // The number returned is a row of the filter model. Typing in the filter or sorting
        // changes it, so look it up again after either.
        for (int row = 0; row < filter->rowCount(); ++row) {
            if (filter->index(row, 0).data(CompanyStatusModel::RootRole).toString() == root)
                return row;
        }
        return -1;
    }
    QString cell(const QString& root, int column) const
    {
        const int row = rowOf(root);
        // The marker text keeps a filtered-out company distinct from an empty cell.
        return row < 0 ? QStringLiteral("<no row>") : overview->filtro()->index(row, column).data().toString();
    }
    void selectAll()
    {
        overview->btnSelecionarTodas->click();
        QApplication::processEvents();
    }

    QString value(TestDatabase& test, const QString& root, const QString& column)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the root is
        // bound. The database is an argument so that a second one can be read the same way.
        const ResultSet rows = test.db().select(QStringLiteral("select %1 from InfCad where EMPRESA = :e").arg(column),
                                                {{QStringLiteral("e"), root}});
        return rows.size() > 0 ? rows.value(0, column).toString() : QStringLiteral("<no row>");
    }

    QTemporaryDir scratch;
    // Declared before the windows and the data module, so it is destroyed after them.
    TestDatabase database;
    std::unique_ptr<TFrmQariInf> window;
    std::unique_ptr<TDmquestionario> dataModule;
    std::unique_ptr<TFrmSituacaoEmpresas> overview;
};
