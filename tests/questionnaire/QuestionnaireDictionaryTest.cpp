#include "TestDatabase.h"

#include "questionnaire/QuestionnaireDictionary.h"
#include "store/ColumnInfo.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {
const QuestionnaireDictionary& edition()
{
    return QuestionnaireDictionary::current();
}

// A dictionary of a few lines under the usual header.
std::shared_ptr<const QuestionnaireDictionary> read(const QString& rows)
{
    return QuestionnaireDictionary::fromText(
        QStringLiteral("table\tcolumn\tnumber\tsection\tkind\tcaption\tprint_caption\tsize\tformula\tcsv\timport\tfocus\tcell\toptions\n") + rows,
        QStringLiteral("teste.tsv"));
}

// The list must keep the fourteen fields in the order of the header in read(). Fields without a
// parameter, such as number, caption and size, stay empty, so a test can vary only table, column,
// kind, formula, csv and import.
QString row(const QString& table, const QString& column, const QString& kind, const QString& formula = {}, const QString& csv = {},
            const QString& import = {})
{
    return QStringList{table, column, {}, {}, kind, {}, {}, {}, formula, csv, import, {}, {}, {}}.join(QLatin1Char('\t')) + QLatin1Char('\n');
}
}

// The questionnaire tables installed from the data folder hold exactly the dictionary's items, with the
// types and sizes the dictionary gives them, and the import layout's positions are the dictionary's.
TEST(QuestionnaireDictionary, DescribesTheInstalledTablesAndImportLayout)
{
    TestDatabase test;
    Database& db = test.db();
    // Column names as the database really has them, by table. The comparison must give an empty
    // list, so a difference shows up by its text in the failure output.
    QHash<QString, QStringList> columns;
    for (const QString& table : QuestionnaireDictionary::tables())
        columns.insert(table, db.columnNames(table));
    EXPECT_EQ(edition().differencesFrom(columns), QStringList());

    for (const QString& table : QuestionnaireDictionary::tables()) {
        for (const ColumnInfo& column : db.columns(table)) {
            // The lookup gives a pointer that is null for a column the dictionary lacks, and the
            // next lines read through it, so this has to be an ASSERT that stops the test.
            const QuestionnaireItem* item = edition().item(table, column.name);
            ASSERT_NE(item, nullptr) << column.name.toStdString();
            // For numeric items it is enough that the column is not text; the size is compared for
            // the other items alone.
            if (item->isNumeric())
                EXPECT_NE(column.type, ColumnInfo::Type::Text) << column.name.toStdString();
            else
                EXPECT_EQ(column.size, item->size) << column.name.toStdString();
        }
    }

    // The order matters: together with the equal count it lets a position be found by its index
    // below.
    const ResultSet layout = db.select(QStringLiteral("select POSICAO, CAMPO from T_DEF_INF order by POSICAO"));
    ASSERT_EQ(layout.size(), edition().importPositionCount());
    for (const QuestionnaireItem* item : edition().importPositions()) {
        // Positions count from 1 and rows from 0, so position 3 is looked for in row 2. A gap or a
        // duplicate in POSICAO would shift the rows and fail the comparison of the position
        // itself.
        const QVariantList& position = layout.rows.at(static_cast<size_t>(item->csvPosition - 1));
        EXPECT_EQ(position.at(0).toInt(), item->csvPosition);
        EXPECT_EQ(position.at(1).toString(), item->column) << "position " << item->csvPosition;
    }
}

// A total's printed caption says what it adds up ("(22+22A+…-29A)", "(soma dos itens 53 a 66)"): its
// formula adds and subtracts the same items.
TEST(QuestionnaireDictionary, TotalsCountWhatTheirCaptionsSay)
{
    // Counts the totals really compared. Without the minimum at the end, captions that stopped
    // matching both patterns would all be skipped and the test would pass having checked nothing.
    int checked = 0;
    for (const QString& table : QuestionnaireDictionary::tables()) {
        for (const QuestionnaireItem* total : edition().computedItems(table)) {
            const QString caption = total->printedCaption();
            QSet<QString> said;
            // Two wordings are understood, and the range has precedence over the list of terms.
            // Both results end up as signed item numbers such as "+22A", the same form built from
            // the formula further down.
            const QRegularExpressionMatch range = QRegularExpression(QStringLiteral("soma dos itens (\\d+) a (\\d+)")).match(caption);
            const QRegularExpressionMatch list = QRegularExpression(QStringLiteral("\\(([0-9A-Z +-]+)\\)")).match(caption);
            if (range.hasMatch()) {
                // Every item of the table numbered in the range, suffixed items included.
                for (const QuestionnaireItem* item : edition().itemsOf(table)) {
                    // Letters at the end are cut before comparing, so "22A" counts as 22 and lies
                    // in a range from 22 to 29. An item without a number would convert to 0, and
                    // the next line leaves it out.
                    const int n = QString(item->number).remove(QRegularExpression(QStringLiteral("[A-Z]+$"))).toInt();
                    if (!item->number.isEmpty() && n >= range.captured(1).toInt() && n <= range.captured(2).toInt())
                        said.insert(QStringLiteral("+") + item->number);
                }
            } else if (list.hasMatch()) {
                // With the spaces gone, "22 + 22A - 29A" splits into "22", "+22A" and "-29A". The
                // first term usually has no sign and is taken as added, giving the set +22, +22A,
                // -29A.
                const QString terms = list.captured(1).remove(QLatin1Char(' '));
                for (const QRegularExpressionMatch& term : QRegularExpression(QStringLiteral("([+-]?)([0-9]+[A-Z]?)")).globalMatch(terms))
                    said.insert((term.captured(1).isEmpty() ? QStringLiteral("+") : term.captured(1)) + term.captured(2));
            } else {
                continue;   // "Total", "valor igual ao Capítulo A, item 8": nothing to compare
            }
            // The formula names columns while the caption names item numbers, so each operand is
            // translated through the dictionary. Being sets, the two sides may list their terms in
            // different orders.
            QSet<QString> counted;
            for (const QuestionnaireItem::Operand& operand : total->formula)
                counted.insert((operand.sign < 0 ? QStringLiteral("-") : QStringLiteral("+")) + edition().item(table, operand.column)->number);
            EXPECT_EQ(counted, said) << total->column.toStdString() << ": " << caption.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 9);
}

// A dictionary that cannot be used is refused whole, with a message that names its line.
TEST(QuestionnaireDictionary, RefusesAFaultyDictionaryNamingTheLine)
{
    const QString money = QStringLiteral("money");
    // Each message is a fragment to be found in the full text. The rows where VA004 and VA020 use
    // each other expect just the wording, without a line number. Positions 3 and 5 must be refused
    // for the missing 4, without a complaint about 1 and 2.
    const struct {
        QString rows;
        QString message;
    } cases[] = {
        {row(QStringLiteral("InfEco"), QStringLiteral("VB022"), QStringLiteral("dinheiro")), QStringLiteral("linha 2: tipo desconhecido \"dinheiro\"")},
        {row(QStringLiteral("InfXyz"), QStringLiteral("VB022"), money), QStringLiteral("linha 2: tabela desconhecida \"InfXyz\"")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VB022"), money) + row(QStringLiteral("InfAtv"), QStringLiteral("VB022"), money),
         QStringLiteral("linha 3: o item VB022 já foi descrito na linha 2")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VB030"), money, QStringLiteral("VB022+VB099")) + row(QStringLiteral("InfEco"), QStringLiteral("VB022"), money),
         QStringLiteral("linha 2: a fórmula de VB030 usa VB099, que não é item da tabela InfEco")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VB030"), money, QStringLiteral("VG092")) + row(QStringLiteral("InfAtv"), QStringLiteral("VG092"), money),
         QStringLiteral("linha 2: a fórmula de VB030 usa VG092, que não é item da tabela InfEco")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VB030"), money, QStringLiteral("VB022++VB023")),
         QStringLiteral("linha 2: fórmula malformada")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VA004"), money, QStringLiteral("VA020")) + row(QStringLiteral("InfEco"), QStringLiteral("VA020"), money, QStringLiteral("VA001+VA004"))
             + row(QStringLiteral("InfEco"), QStringLiteral("VA001"), money),
         QStringLiteral("depende de si mesma")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VB022"), money, {}, QStringLiteral("3"), QStringLiteral("number"))
             + row(QStringLiteral("InfEco"), QStringLiteral("VB023"), money, {}, QStringLiteral("5"), QStringLiteral("number")),
         QStringLiteral("linha 3: falta a posição de importação 4")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VB022"), money, {}, QStringLiteral("3"), QStringLiteral("number"))
             + row(QStringLiteral("InfEco"), QStringLiteral("VB023"), money, {}, QStringLiteral("3"), QStringLiteral("number")),
         QStringLiteral("linha 3: a posição 3 já é do item VB022")},
        {row(QStringLiteral("InfEco"), QStringLiteral("VB030"), money, QStringLiteral("VB022"), QStringLiteral("3"), QStringLiteral("number"))
             + row(QStringLiteral("InfEco"), QStringLiteral("VB022"), money),
         QStringLiteral("linha 2: o item calculado VB030 não pode ter posição de importação")},
        {QStringLiteral("\t\t\t\tsub\tReceita bruta:\n"), QStringLiteral("linha 2: uma linha de leiaute pertence a uma seção")},
    };
    for (const auto& c : cases) {
        try {
            // Reaching the line after this call means the rows were accepted, which is a failure.
            // The loop goes on with the next case either way, so one run reports every case that
            // misbehaves.
            read(c.rows);
            ADD_FAILURE() << "accepted: " << c.rows.toStdString();
        } catch (const DictionaryError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("teste.tsv, ")) && error.message().contains(c.message))
                << error.message().toStdString() << "\n  expected: " << c.message.toStdString();
        }
    }
}

// Totals are evaluated operands first, and a total of totals follows every part below it.
TEST(QuestionnaireDictionary, EvaluatesTotalsOperandsFirst)
{
    // The totals stand before their parts on purpose, so that the order of the lines would be the
    // wrong order of evaluation. VC046 needs VC040, which needs VA008, which needs VA005 and
    // VA006.
    const auto dictionary = read(row(QStringLiteral("InfEco"), QStringLiteral("VC046"), QStringLiteral("money"), QStringLiteral("VC040+VC041"))
                                 + row(QStringLiteral("InfEco"), QStringLiteral("VC040"), QStringLiteral("money"), QStringLiteral("VA008"))
                                 + row(QStringLiteral("InfEco"), QStringLiteral("VA008"), QStringLiteral("money"), QStringLiteral("VA005-VA006"))
                                 + row(QStringLiteral("InfEco"), QStringLiteral("VA005"), QStringLiteral("money"))
                                 + row(QStringLiteral("InfEco"), QStringLiteral("VA006"), QStringLiteral("money"))
                                 + row(QStringLiteral("InfEco"), QStringLiteral("VC041"), QStringLiteral("money")));
    // Just the entered values are here. A missing key reads as 0, so evaluating VC046 too early
    // would give 0 + 7 = 7 instead of failing.
    QHash<QString, double> values{{QStringLiteral("VA005"), 100}, {QStringLiteral("VA006"), 30}, {QStringLiteral("VC041"), 7}};
    QStringList order;
    for (const QuestionnaireItem* total : dictionary->computedItems(QStringLiteral("InfEco"))) {
        order << total->column;
        // Each result is stored for the totals after it: VA008 = 100 - 30 = 70, VC040 = 70, VC046
        // = 70 + 7 = 77.
        values.insert(total->column, QuestionnaireDictionary::evaluate(*total, [&](const QString& c) { return values.value(c); }));
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("VA008"), QStringLiteral("VC040"), QStringLiteral("VC046")}));
    EXPECT_EQ(values.value(QStringLiteral("VC046")), 77.0);
    // The lower-case name must find the same item. One dependent is expected because VC046 uses
    // VA008 through VC040 and not directly.
    ASSERT_EQ(dictionary->dependents(QStringLiteral("va008")).size(), 1);
    EXPECT_EQ(dictionary->dependents(QStringLiteral("VA008")).front()->column, QStringLiteral("VC040"));
}
