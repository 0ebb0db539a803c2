// Importing a file whose companies are already there: a second import of the same file changes
// nothing, and the rerun of an import that stopped part way (killed, or the disk filled) ends in the
// state of one uninterrupted import.

#include "ImportFixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {
const QStringList kTables = {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg"),
                             QStringLiteral("InfJust"), QStringLiteral("InfProdZena"), QStringLiteral("InfProdNovo")};

// Three companies with their products; the third repeats one of its product lines.
QStringList companiesWithProducts()
{
    return {
        CsvLine::questionnaire(QStringLiteral("11111111")).text(),
        QStringLiteral("1;0;11111111;4120.2010;500;300"),
        QStringLiteral("1;1;11111111;9999.0001;100;;Pontes estaiadas"),
        CsvLine::questionnaire(QStringLiteral("22222222")).text(),
        QStringLiteral("1;0;22222222;4120.2010;10;20"),
        QStringLiteral("1;0;22222222;4211.2030;30;40"),
        CsvLine::questionnaire(QStringLiteral("33333333")).text(),
        QStringLiteral("1;1;33333333;9999.0001;1;2;Viadutos"),
        QStringLiteral("1;1;33333333;9999.0001;5;6;Viadutos outra vez"),
        QStringLiteral("1;0;11111111;4211.2030;7;8"),
    };
}

class ImportRerunTest : public ImportFixture {
protected:
    // Every row of the questionnaire tables, each value tagged with its type, in a fixed order.
    QStringList dump()
    {
        QStringList all;
        for (const QString& table : kTables) {
            const ResultSet rows = db().select(QStringLiteral("select * from %1").arg(table));
            QStringList lines;
            for (const QVariantList& row : rows.rows) {
                QStringList values;
                for (const QVariant& value : row)
                    values << (value.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString());
                lines << table + QLatin1Char(' ') + values.join(QLatin1Char('|'));
            }
            lines.sort();
            all << lines;
        }
        return all;
    }
    void emptyQuestionnaireTables()
    {
        for (const QString& table : kTables)
            db().execute(QStringLiteral("delete from %1").arg(table));
    }
    bool engineInTransaction() { return sqlite3_get_autocommit(db().handle()) == 0; }
};
}

TEST_F(ImportRerunTest, ASecondImportOfTheSameFileChangesNothing)
{
    const QString file = writeLines(companiesWithProducts());
    const QuestionnaireImport::Result first = import(file);
    EXPECT_TRUE(first.complete());
    EXPECT_EQ(rows(QStringLiteral("InfProdZena")), 4);
    EXPECT_EQ(rows(QStringLiteral("InfProdNovo")), 2);
    // A product line repeated within the file is declared once, with the values of its first line.
    EXPECT_TRUE(log.contains(indented(QStringLiteral("Produto(NOVO): 9999.0001 já foi declarado para a empresa: 33333333 e não será importado novamente."))));
    EXPECT_EQ(value(QStringLiteral("InfProdNovo"), QStringLiteral("33333333"), QStringLiteral("NPRODUTO")), QVariant(QStringLiteral("Viadutos")));
    const QStringList once = dump();

    const QuestionnaireImport::Result second = import(file);
    EXPECT_EQ(dump(), once);
    EXPECT_EQ(second.questionnairesRead, 3);
    EXPECT_EQ(second.questionnairesImported, 0);
    EXPECT_FALSE(second.restrictions);
    for (const char* root : {"11111111", "22222222", "33333333"}) {
        EXPECT_TRUE(log.contains(QStringLiteral("   A Empresa %1 ) já possui questionário cadastrado. Caso deseje importar os dadaso da "
                                                "empresa exclua o questionário e tente novamente.").arg(QLatin1String(root))));
    }
    int refusedProducts = 0;
    for (const QString& line : log)
        refusedProducts += line.contains(QStringLiteral(" já foi declarado para a empresa: ")) ? 1 : 0;
    EXPECT_EQ(refusedProducts, 7);
    const qsizetype at = log.indexOf(indented(QStringLiteral("Produto(ZENA): 4211.2030 já foi declarado para a empresa: 11111111 e não será importado novamente.")));
    ASSERT_GT(at, 0);
    EXPECT_EQ(log[at - 1], QString());
    EXPECT_EQ(log[at + 1], QString());
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Importação concluída. Nenhum questionário foi importado. Verifique as restrições nas mensagens acima")));

    // A product not yet declared for a company already there is still imported.
    import(writeLines({QStringLiteral("1;0;22222222;4211.2030;1;1"), QStringLiteral("1;1;22222222;9999.0001;3;4;Túneis")}));
    EXPECT_EQ(rows(QStringLiteral("InfProdZena"), QStringLiteral("22222222")), 2);
    EXPECT_EQ(rows(QStringLiteral("InfProdNovo"), QStringLiteral("22222222")), 1);
    EXPECT_FALSE(engineInTransaction());
}

// A repeated product line is read whole, as any product line, before it is refused: its failing
// fields are logged and mark the import's restrictions.
TEST_F(ImportRerunTest, ARepeatedProductLineIsReadWholeBeforeItIsRefused)
{
    const QuestionnaireImport::Result result = importLines({
        CsvLine::questionnaire(QStringLiteral("11111111")).text(),
        QStringLiteral("1;1;11111111;9999.0001;100;200;Pontes estaiadas"),
        QStringLiteral("1;1;11111111;9999.0001;5x;6;Pontes outra vez"),
        QStringLiteral("1;0;11111111;4120.2010;1;2"),
        QStringLiteral("1;0;11111111;4120.2010;3;4y"),
    });
    EXPECT_TRUE(result.restrictions);
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Todos os questionários foram importados, mas possuem restrições. Verifique nas mensagens acima.")));
    EXPECT_EQ(rows(QStringLiteral("InfProdNovo")), 1);
    EXPECT_EQ(rows(QStringLiteral("InfProdZena")), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("InfProdNovo"), QStringLiteral("11111111"), QStringLiteral("VCONTRATANTE")).toDouble(), 100.0);

    const qsizetype novo = log.indexOf(indented(QStringLiteral("Produto(NOVO): 9999.0001 já foi declarado para a empresa: 11111111 e não será importado novamente.")));
    ASSERT_GT(novo, 4);
    EXPECT_TRUE(log[novo - 4].startsWith(QStringLiteral("   Dados na posição 5 para inclusão no campo (VCONTRATANTE) deve ser numérico")))
        << log[novo - 4].toStdString();
    EXPECT_EQ(log[novo - 3], QStringLiteral("   Posição: 6 - Variável: VSUBCONTRATADA - Valor: 6"));
    EXPECT_EQ(log[novo - 2], QStringLiteral("   Posição: 7 - Variável: NPRODUTO - Valor: Pontes outra vez"));
    const qsizetype zena = log.indexOf(indented(QStringLiteral("Produto(ZENA): 4120.2010 já foi declarado para a empresa: 11111111 e não será importado novamente.")));
    ASSERT_GT(zena, 3);
    EXPECT_EQ(log[zena - 3], QStringLiteral("   Posição: 5 - Variável: VCONTRATANTE - Valor: 3"));
    EXPECT_TRUE(log[zena - 2].startsWith(QStringLiteral("   Dados na posição 6 para inclusão no campo (VSUBCONTRATADA) deve ser numérico")))
        << log[zena - 2].toStdString();
}

// An import killed after any line leaves the records before it; importing the file again then gives
// exactly what one uninterrupted import gives.
TEST_F(ImportRerunTest, TheRerunAfterAnInterruptionEndsAsOneUninterruptedImport)
{
    const QStringList lines = companiesWithProducts();
    const QString whole = writeLines(lines);
    import(whole);
    const QStringList uninterrupted = dump();
    ASSERT_FALSE(uninterrupted.isEmpty());

    for (int cut = 1; cut < lines.size(); ++cut) {
        emptyQuestionnaireTables();
        import(writeLines(lines.mid(0, cut)));
        const QuestionnaireImport::Result rerun = import(whole);
        EXPECT_EQ(rerun.outcome, QuestionnaireImport::Outcome::Finished);
        EXPECT_EQ(dump(), uninterrupted) << "interrupted after line " << cut;
    }
}

// A database that cannot grow (a full disk) stops the import at the first record it refuses: the
// records before it stay whole, that record leaves nothing, no transaction is left open, and the
// import of the same file once there is room again ends as one uninterrupted import.
TEST_F(ImportRerunTest, AFullDatabaseStopsTheImportKeepingWholeRecords)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        const QString root = QString::number(40000000 + i);
        lines << CsvLine::questionnaire(root).text() << QStringLiteral("1;0;%1;4120.2010;%2;0").arg(root).arg(i);
    }
    const QString file = writeLines(lines);
    import(file);
    const QStringList uninterrupted = dump();
    emptyQuestionnaireTables();
    db().execute(QStringLiteral("VACUUM"));   // no free pages left for the import to reuse

    const int pages = db().select(QStringLiteral("PRAGMA page_count")).rows.front().front().toInt();
    db().select(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
    const QuestionnaireImport::Result stopped = import(file);
    EXPECT_EQ(stopped.outcome, QuestionnaireImport::Outcome::Stopped);
    EXPECT_FALSE(stopped.complete());
    EXPECT_LT(stopped.questionnairesImported, 60);
    EXPECT_TRUE(stopped.stopReason.startsWith(QStringLiteral("A importação foi interrompida porque o banco de dados não pôde ser gravado (")))
        << stopped.stopReason.toStdString();
    EXPECT_EQ(log.at(log.size() - 2), indented(stopped.stopReason));
    EXPECT_EQ(lastLine(), indented(QStringLiteral("Importação interrompida. Questionários importados %1 do total de %2 lidos até a interrupção.")
                                       .arg(stopped.questionnairesImported)
                                       .arg(stopped.questionnairesRead)));
    // Nothing after the refused record was read.
    EXPECT_EQ(log.filter(QStringLiteral("Ocorreu um erro na importação")).size(), 1);
    for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")})
        EXPECT_EQ(rows(table), stopped.questionnairesImported) << table.toStdString();
    EXPECT_LE(rows(QStringLiteral("InfProdZena")), stopped.questionnairesImported);
    EXPECT_FALSE(engineInTransaction());

    db().select(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    const QuestionnaireImport::Result rerun = import(file);
    EXPECT_EQ(rerun.outcome, QuestionnaireImport::Outcome::Finished);
    EXPECT_EQ(rerun.questionnairesImported, 60 - stopped.questionnairesImported);
    EXPECT_EQ(dump(), uninterrupted);
}
