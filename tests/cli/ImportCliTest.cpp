/*
 * Runs the import command on files written by the tests and checks its exit status, its report and
 * the rows it stores. The fixture turns a complete questionnaire from the database into CSV lines
 * and empties the tables again, so that the import has to rebuild the company from the file alone.
 * The tests then follow the imported company through validation and export, repeat the import, and
 * try refused, empty, unreadable and badly called input. Some checks use the program's output and
 * others read the same database directly.
 */
#include "../export/AcknowledgeAll.h"
#include "CliProcess.h"

#include "import/QuestionnairePositions.h"
#include "validation/ValidationRun.h"
#include "text/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The first eight digits of the company's CNPJ; the exported package carries the full number,
// 11222333000181.
const QString kRoot = QStringLiteral("11222333");

class ImportCli : public ::testing::Test {
protected:
    using Run = CliRun;
    Run cli(const QStringList& args) { return runCliOn(test.folder(), args); }

    // Lines are encoded as Windows-1252 and ended with CR LF, and an empty list gives an empty
    // file. The file is closed when the function returns, so its contents are on disk before the
    // caller starts the program.
    QString write(const QString& name, const QStringList& lines)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            file.write(Windows1252::encode(line) + "\r\n");
        return path;
    }

    // The export tests' clean questionnaire, written as the lines a company's own system would send: the
    // questionnaire record (names as the reference tables spell them, the parts of every total) and its
    // product. The company itself is removed again, so that the import brings it back.
    QStringList cleanCompanyAsCsv()
    {
        Database& db = test.db();
        addCompany(db, kRoot, completeRegistration());
        fillQuestionnaire(db, kRoot);
        // Gathers the columns of four tables into one map with upper-case names, the form in which
        // they are looked up below. A name found in several tables, such as EMPRESA, keeps the
        // value read last. Each table must have a row for the company, since the first row is
        // taken without a check.
        QHash<QString, QVariant> values;
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"}) {
            const ResultSet row = db.select(QStringLiteral("select * from %1 where EMPRESA = :e").arg(QLatin1String(table)),
                                            {{QStringLiteral("e"), kRoot}});
            for (int c = 0; c < row.columns.size(); ++c)
                values.insert(row.columns[c].toUpper(), row.rows.front()[c]);
        }
        values.insert(QStringLiteral("MUNICIP"), QStringLiteral("São Paulo"));
        values.insert(QStringLiteral("NMUNUC"), QStringLiteral("São Paulo"));
        values.insert(QStringLiteral("NDISTREMP"), QStringLiteral("Sé"));
        values.insert(QStringLiteral("NDISTRUC"), QStringLiteral("Sé"));
        // The part receives the same value as its total, so that the two agree when the imported
        // questionnaire is checked.
        values.insert(QStringLiteral("VH098"), values.value(QStringLiteral("VH100")));
        // The record type and the root fill positions 1 and 2, which is why the loop skips them.
        // The other fields are simply appended, so a value lands in its right place only if all()
        // lists the positions in ascending order without gaps.
        QStringList fields{QStringLiteral("0"), kRoot};
        for (const QuestionnairePositions::Position& p : QuestionnairePositions::all()) {
            if (p.position <= 2)
                continue;
            const QVariant value = values.value(p.column);
            // A null still adds an empty field, otherwise all later values would move one position
            // to the left. Numbers are written without decimals or exponent: 1500000 gives
            // "1500000", where the default format of QString::number would give "1.5e+06".
            if (value.isNull())
                fields << QString();
            else if (p.writing == QuestionnairePositions::Writing::Number)
                fields << QString::number(value.toDouble(), 'f', 0);
            else
                fields << value.toString();
        }
        const ResultSet product = db.select(QStringLiteral("select * from InfProdZena where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}});
        // The first arg() call fills %1 and %2 together, and the next two fill %3 and %4 with
        // whole numbers. The line therefore reads 1;0;11222333, then the product code and its two
        // values.
        const QString productLine = QStringLiteral("1;0;%1;%2;%3;%4")
                                        .arg(kRoot, product.value(0, QStringLiteral("CODPROD")).toString())
                                        .arg(product.value(0, QStringLiteral("VCONTRATANTE")).toDouble(), 0, 'f', 0)
                                        .arg(product.value(0, QStringLiteral("VSUBCONTRATADA")).toDouble(), 0, 'f', 0);
        // The deletes have no condition and clear the tables for every company. The justifications
        // and products go too, because a product left behind would be reported as already
        // declared.
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust", "InfProdZena", "InfProdNovo"})
            db.execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        // The questionnaire comes before the product, because a product is refused when its
        // company has no questionnaire yet.
        return {fields.join(QLatin1Char(';')), productLine};
    }

    TestDatabase test;
    QTemporaryDir files;
};
}

// What a company's system delivers can be checked and, once clean, exported like a typed questionnaire.
TEST_F(ImportCli, AnImportedQuestionnaireIsCheckedAndExported)
{
    const QString csv = write(QStringLiteral("empresa.csv"), cleanCompanyAsCsv());
    const Run imported = cli({QStringLiteral("import"), csv});
    ASSERT_EQ(imported.status, 0) << imported.out.toStdString() << imported.err.toStdString();
    EXPECT_TRUE(imported.out.endsWith(QString(29, QLatin1Char(' ')) + QStringLiteral("Importação concluída com sucesso!\n")));
    EXPECT_TRUE(imported.out.contains(QStringLiteral("Produto(ZENA): 4120.2010 gravado para a empresa: 11222333")));
    EXPECT_TRUE(imported.err.isEmpty()) << imported.err.toStdString();
    // Imported questionnaires carry the mark "E" until a check finds them clean.
    const ResultSet mark = test.db().select(QStringLiteral("select MARCAERRO from InfCad where EMPRESA = :e"), {{QStringLiteral("e"), kRoot}});
    EXPECT_EQ(mark.value(0, QStringLiteral("MARCAERRO")).toString(), QStringLiteral("E"));

    // The check runs on it; what it lists can be answered as for any company.
    const Run checked = cli({QStringLiteral("validate"), kRoot});
    // Only the status for bad arguments is ruled out, since the check may still list findings that
    // are answered in the next step.
    EXPECT_NE(checked.status, 2) << checked.err.toStdString();
    {
        DbUtils::ClearDatabaseDefault();
        ScriptedInteraction ui;
        HeadlessValidation validation(test.db(), &ui);
        const QStringList mustCorrect = acknowledgeEverything(validation, kRoot);
        EXPECT_TRUE(mustCorrect.isEmpty()) << mustCorrect.join(QLatin1Char('\n')).toStdString();
        // Validates once more after the answers. An empty result counts only together with
        // completed, because a run that stopped early could also have listed nothing.
        const ValidationResult last = validation.Valida(kRoot);
        ASSERT_TRUE(last.isEmpty() && last.completed);
        // The blank replaces the mark "E". No company is passed, only dm(), so this call belongs
        // after Valida() on the same object and before FechaEmpresa().
        ASSERT_TRUE(ValidationRun::GravaMarcaErro(validation.dm(), false, QStringLiteral(" "), &ui));
        validation.dm().FechaEmpresa();
    }
    const Run clean = cli({QStringLiteral("validate"), kRoot});
    EXPECT_EQ(clean.status, 0) << clean.out.toStdString();
    QTemporaryDir out;
    const Run exported = cli({QStringLiteral("export"), kRoot, QStringLiteral("--out"), out.path()});
    EXPECT_EQ(exported.status, 0) << exported.out.toStdString() << exported.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(out.path()).filePath(QStringLiteral("SPQARIX2400-11222333000181.pck"))));
}

// Importing the same file again (or again after an import that was stopped) adds nothing twice.
TEST_F(ImportCli, ImportingTheSameFileAgainChangesNothing)
{
    const QString csv = write(QStringLiteral("empresa.csv"), cleanCompanyAsCsv());
    ASSERT_EQ(cli({QStringLiteral("import"), csv}).status, 0);
    const auto count = [this](const char* table) {
        return test.db().select(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).rows.front().front().toInt();
    };
    // The two product tables are added up, so the comparison does not depend on which of them
    // received the product.
    const int products = count("InfProdZena") + count("InfProdNovo");
    // Without at least one product, the comparison at the end would hold as 0 equal to 0 and prove
    // nothing.
    ASSERT_GT(products, 0);

    const Run again = cli({QStringLiteral("import"), csv});
    EXPECT_EQ(again.status, 1);
    // Refused lines belong to the import's report on standard output; they set the status to 1 but
    // write nothing to standard error.
    EXPECT_TRUE(again.err.isEmpty()) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("   A Empresa 11222333 ) já possui questionário cadastrado.")));
    EXPECT_TRUE(again.out.contains(QStringLiteral("Produto(ZENA): 4120.2010 já foi declarado para a empresa: 11222333 e não será importado novamente.")))
        << again.out.toStdString();
    EXPECT_EQ(count("InfCad"), 1);
    EXPECT_EQ(count("InfProdZena") + count("InfProdNovo"), products);
}

// Separates the statuses: 1 when the file was read but lines were refused or there were none, 2
// for wrong arguments, and 3 when the file could not be opened.
TEST_F(ImportCli, ExitStatusTellsWhatHappened)
{
    // The root 1234567 has seven digits, one fewer than the eight required.
    const QString refused = write(QStringLiteral("recusado.csv"), {QStringLiteral("0;1234567")});
    const Run partly = cli({QStringLiteral("import"), refused});
    EXPECT_EQ(partly.status, 1);
    EXPECT_TRUE(partly.out.contains(QStringLiteral("   A Raiz do CNPJ da Empresa deve ter 8 posições. A empresa(1234567) não foi importada!")));

    const QString empty = write(QStringLiteral("vazio.csv"), {});
    EXPECT_EQ(cli({QStringLiteral("import"), empty}).status, 1);

    const Run missing = cli({QStringLiteral("import"), files.filePath(QStringLiteral("nada.csv"))});
    EXPECT_EQ(missing.status, 3);
    EXPECT_TRUE(missing.out.contains(QStringLiteral("Não foi possível abrir o arquivo"))) << missing.out.toStdString();
    EXPECT_FALSE(missing.err.isEmpty());
    // A directory exists but cannot be read as a file, so it ends like a missing one.
    EXPECT_EQ(cli({QStringLiteral("import"), files.path()}).status, 3);

    const Run usage = cli({QStringLiteral("import")});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.startsWith(QStringLiteral("Uso: qari-cli import"))) << usage.err.toStdString();
    // The option --log without a file name is a mistake in the arguments, so the result is 2 and
    // not the 1 that this file gives otherwise.
    EXPECT_EQ(cli({QStringLiteral("import"), refused, QStringLiteral("--log")}).status, 2);
}

TEST_F(ImportCli, TheLogCanGoToAFile)
{
    // Both lines are refused, for different reasons: the first has a root that is too short, and
    // the second is a product of 11222333, for which this test stores no questionnaire.
    const QString csv = write(QStringLiteral("recusado.csv"), {QStringLiteral("0;1234567"), QStringLiteral("1;1;11222333;1;1;1;X")});
    const QString logPath = files.filePath(QStringLiteral("registro.txt"));
    const Run run = cli({QStringLiteral("import"), csv, QStringLiteral("--log"), logPath});
    EXPECT_EQ(run.status, 1);
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.startsWith(QString(73, QLatin1Char('-')) + QLatin1Char('\n')));
    EXPECT_TRUE(written.contains(QStringLiteral("   Não existe questionário recepcionado para a Empresa 11222333. O produto não será importado.\n")));
    EXPECT_TRUE(written.endsWith(QStringLiteral("Verifique as restrições nas mensagens acima\n")));
    // The same log is printed on the screen as well.
    EXPECT_EQ(run.out, written);

    // The folder falta does not exist, so the log cannot be created. The same CSV gave 1 above,
    // which shows that the 3 comes from the log and not from the refused lines.
    const Run nowhere = cli({QStringLiteral("import"), csv, QStringLiteral("--log"), files.filePath(QStringLiteral("falta/registro.txt"))});
    EXPECT_EQ(nowhere.status, 3);
    EXPECT_TRUE(nowhere.err.startsWith(QStringLiteral("Não foi possível criar o arquivo de registro"))) << nowhere.err.toStdString();
}
