/*
 * Seeds a database in the test process, then runs the command-line program on the same folder, so
 * a test can compare what the program prints and writes with what the library finds here. SetUp
 * fills in the companies and sets the starting marks; cli() prepends the folder to the arguments,
 * and value() reads a column of InfCad back once a command has ended.
 */
#pragma once

#include "../export/AcknowledgeAll.h"

#include "CliProcess.h"
#include "TestDatabase.h"

#include "register/Cnpj.h"
#include "store/DbUtils.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A workstation database of an accountant: two companies whose questionnaires pass the check (every
// confirmation and justification given), the first still marked "E" as a CSV import leaves it, and one
// company whose questionnaire is incomplete. The batch commands run as a separate program on it.
class BatchFixture : public ::testing::Test {
protected:
    static QString marked() { return QStringLiteral("11222333"); }
    static QString clean() { return QStringLiteral("22333444"); }
    static QString incomplete() { return QStringLiteral("99888777"); }
    // Kept in ascending order of root, because tests compare this list by index with the program's
    // output.
    static QStringList all() { return {marked(), clean(), incomplete()}; }

    void SetUp() override
    {
        for (const QString& root : {marked(), clean()}) {
            FieldValues cad = completeRegistration();
            // The check digits depend on the root: 11222333 with suffix 0001 gives 81. Keep digits
            // alive until addCompany has read cad, since constData() points into it.
            const QByteArray digits = Cnpj::DigitosVerificadores(root + QStringLiteral("0001")).toLatin1();
            for (auto& [field, value] : cad) {
                if (QLatin1String(field) == QLatin1String("DVCNPJ") || QLatin1String(field) == QLatin1String("DVUCALT"))
                    value = digits.constData();
            }
            addCompany(test.db(), root, cad);
            fillQuestionnaire(test.db(), root);
            DbUtils::ClearDatabaseDefault();
            ScriptedInteraction ui;
            HeadlessValidation validation(test.db(), &ui);
            const QStringList mustCorrect = acknowledgeEverything(validation, root);
            // A fatal failure returns from this function only, so a derived SetUp has to test
            // HasFatalFailure() before it goes on.
            ASSERT_TRUE(mustCorrect.isEmpty()) << root.toStdString() << ": " << mustCorrect.join(QLatin1Char('\n')).toStdString();
        }
        FieldValues cad = completeRegistration();
        for (auto& [field, value] : cad) {
            if (QLatin1String(field) == QLatin1String("SITCAD"))
                value = "";
        }
        addCompany(test.db(), incomplete(), cad);
        // Set last, so the starting marks do not depend on what the steps above wrote.
        setMark(marked(), QStringLiteral("E"));
        setMark(clean(), QString());
    }

    using Run = CliRun;

    static QString cliPath() { return cliProgram(); }
    QStringList withDb(const QStringList& args) const { return QStringList{QStringLiteral("--db-dir"), test.folder()} + args; }

    Run cli(const QStringList& args) { return runCli(withDb(args)); }

    QString value(const QString& root, const QString& column)
    {
        const ResultSet rows = test.db().select(QStringLiteral("select %1 from InfCad where EMPRESA = :e").arg(column),
                                                {{QStringLiteral("e"), root}});
        // The text for an absent row keeps a deleted company apart from an empty column.
        return rows.size() > 0 ? rows.value(0, column).toString() : QStringLiteral("<no row>");
    }
    void setMark(const QString& root, const QString& mark)
    {
        test.db().execute(QStringLiteral("update InfCad set MARCAERRO = :m where EMPRESA = :e"),
                          {{QStringLiteral("m"), mark}, {QStringLiteral("e"), root}});
    }

    // The check of a company in this process, for comparison.
    ValidationResult inProcess(const QString& root)
    {
        DbUtils::ClearDatabaseDefault();
        ScriptedInteraction ui;
        HeadlessValidation validation(test.db(), &ui);
        return validation.Valida(root);
    }

    TestDatabase test;
    QTemporaryDir scratch;
};
