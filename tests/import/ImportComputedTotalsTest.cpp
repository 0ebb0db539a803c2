// Every total the import computes, checked with every part filled: each part a distinct value other
// than zero, so that a total that leaves out a part, counts one twice or takes one for another comes
// out wrong. The formulas are written out here from the questionnaire's definition of its totals.

#include "ImportFixture.h"

#include "import/QuestionnairePositions.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

QStringList items(const char* prefix, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 3, 10, QLatin1Char('0'));
    return names;
}

struct Total {
    const char* total;
    const char* table;
    QStringList added;
    QStringList subtracted;
};

std::vector<Total> totals()
{
    return {
        {"VA004", "InfEco", items("VA", 1, 3), {}},
        {"VA020", "InfEco", items("VA", 1, 3), {}},
        {"VA008", "InfEco", items("VA", 5, 7), {}},
        {"VC040", "InfEco", items("VA", 5, 7), {}},
        {"VB030", "InfEco", items("VB", 22, 27) << QStringLiteral("VB022A"), items("VB", 28, 29) << QStringLiteral("VB029A")},
        {"VB037", "InfEco", items("VB", 31, 36), {}},
        {"VC046", "InfEco", items("VC", 40, 45), {}},
        {"VC052", "InfEco", items("VC", 47, 51), {}},
        {"VC052E", "InfEco", {QStringLiteral("VC052A"), QStringLiteral("VC052B"), QStringLiteral("VC052C"), QStringLiteral("VC052D")}, {}},
        {"VC067", "InfEco", items("VC", 53, 66) << QStringLiteral("VC055A") << QStringLiteral("VC062A") << QStringLiteral("VC063A"), {}},
        {"VE074", "InfEco", items("VE", 70, 73) << QStringLiteral("VE070A"), {}},
        {"VE078", "InfEco", items("VE", 75, 77), {}},
        {"VE083", "InfEco", items("VE", 79, 82) << QStringLiteral("VE079A"), {}},
        {"VE088", "InfEco", items("VE", 84, 87) << QStringLiteral("VE084A"), {}},
        {"VG097", "InfAtv", items("VG", 92, 96), {}},
        {"VH100", "InfAtv", items("VH", 98, 99), {}},
    };
}

class ImportComputedTotals : public ImportFixture {};
}

TEST_F(ImportComputedTotals, EveryTotalIsTheSumOfItsPartsWhenEveryPartIsFilled)
{
    const QString root = QStringLiteral("11222333");
    // The parts of every total, each at its position with a value of its own; a computed column sent
    // in the file is not trusted either, so those positions carry a wrong value.
    QSet<QString> parts;
    QSet<QString> computed;
    for (const Total& t : totals()) {
        for (const QString& part : t.added + t.subtracted)
            parts.insert(part);
        computed.insert(QString::fromLatin1(t.total));
    }
    CsvLine line = CsvLine::questionnaire(root);
    QHash<QString, double> sent;
    int next = 0;
    for (const QuestionnairePositions::Position& p : QuestionnairePositions::all()) {
        if (parts.contains(p.column)) {
            const double value = 3 + 2 * next++;
            sent.insert(p.column, value);
            line.set(p.position, QString::number(value));
        } else if (computed.contains(p.column)) {
            line.set(p.position, QStringLiteral("999999"));
        }
    }
    const QuestionnaireImport::Result result = importLines({line.text()});
    ASSERT_EQ(result.questionnairesImported, 1) << log.join(QLatin1Char('\n')).toStdString();

    for (const Total& t : totals()) {
        SCOPED_TRACE(t.total);
        const QString table = QString::fromLatin1(t.table);
        double expected = 0;
        for (const QString& part : t.added + t.subtracted) {
            const double stored = value(table, root, part).toDouble();
            // Every part reached the table as sent: none of them is a zero that could hide it. A part
            // that is itself a total (VC040) is checked as such.
            if (!computed.contains(part)) {
                EXPECT_TRUE(sent.contains(part)) << qPrintable(part) << " has no position in the file";
                EXPECT_EQ(stored, sent.value(part)) << qPrintable(part);
            } else {
                EXPECT_NE(stored, 0.0) << qPrintable(part);
            }
            expected += t.subtracted.contains(part) ? -stored : stored;
        }
        EXPECT_DOUBLE_EQ(value(table, root, QString::fromLatin1(t.total)).toDouble(), expected);
    }
}
