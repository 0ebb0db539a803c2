#include "ImportFixture.h"

#include "context/HeadlessContext.h"
#include "context/ScriptedInteraction.h"
#include "import/QuestionnairePositions.h"
#include "questionnaire/QuestionnaireDictionary.h"
#include "store/Dataset.h"
#include "store/TDmquestionario.h"

namespace {
class DictionaryTotals : public ImportFixture {};
}

// A questionnaire whose every number differs from its neighbours: the totals the import stores, the
// totals the data module computes while the respondent types the same values, and the sums written out
// here by hand all agree.
TEST_F(DictionaryTotals, ImportAndTypingComputeTheSameTotals)
{
    const QuestionnaireDictionary& dictionary = QuestionnaireDictionary::current();
    CsvLine line = CsvLine::questionnaire();
    for (const QuestionnairePositions::Position& p : QuestionnairePositions::all()) {
        if (p.writing == QuestionnairePositions::Writing::Number && p.column != QLatin1String("VB320"))
            line.set(p.position, QString::number(p.position % 89 + 1));
    }
    ASSERT_EQ(importLines({line.text()}).questionnairesImported, 1) << log.join('\n').toStdString();

    const auto stored = [this](const QString& table, const QString& column) { return value(table, QStringLiteral("11222333"), column).toDouble(); };
    const auto at = [&](const char* column) {
        const QuestionnaireItem* item = dictionary.item(QString::fromLatin1(column));
        return static_cast<double>(item->csvPosition % 89 + 1);
    };
    // Written out: net revenue subtracts its deductions; acquisitions of improvements count 79 to 82 and 79A.
    EXPECT_EQ(stored(QStringLiteral("InfEco"), QStringLiteral("VB030")),
              at("VB022") + at("VB022A") + at("VB023") + at("VB024") + at("VB025") + at("VB026") + at("VB027") - at("VB028") - at("VB029")
                  - at("VB029A"));
    EXPECT_EQ(stored(QStringLiteral("InfEco"), QStringLiteral("VE083")),
              at("VE079") + at("VE079A") + at("VE080") + at("VE081") + at("VE082"));
    EXPECT_EQ(stored(QStringLiteral("InfEco"), QStringLiteral("VC046")),
              at("VA005") + at("VA006") + at("VA007") + at("VC041") + at("VC042") + at("VC043") + at("VC044") + at("VC045"));

    HeadlessContext context;
    context.setAnoPesquisa(QStringLiteral("2024"));
    context.publish();
    ScriptedInteraction ui;
    TDmquestionario dm(&db(), &ui);
    dm.AbreEmpresa(QStringLiteral("11222333"));
    const std::pair<Dataset*, QString> views[] = {{dm.qryEco, QStringLiteral("InfEco")}, {dm.QryAtv, QStringLiteral("InfAtv")}};
    int compared = 0;
    for (const auto& [view, table] : views) {
        QList<const QuestionnaireItem*> totals;
        for (const QuestionnaireItem* total : dictionary.computedItems(table)) {
            if (std::any_of(total->formula.cbegin(), total->formula.cend(), [&](const QuestionnaireItem::Operand& o) {
                    const QuestionnaireItem* part = dictionary.item(table, o.column);
                    return part->csvPosition > 0 || part->isComputed();
                }))
                totals << total;   // some part of it comes from a record
        }
        // Every total spoiled, then every part typed again: the totals follow from the typing alone.
        for (const QuestionnaireItem* total : totals)
            view->setValue(total->column, -1.0);
        for (const QuestionnaireItem* total : totals) {
            for (const QuestionnaireItem::Operand& operand : total->formula) {
                if (dictionary.item(table, operand.column)->isComputed())
                    continue;
                const double typed = view->number(operand.column);
                view->setValue(operand.column, typed + 1);
                view->setValue(operand.column, typed);
            }
        }
        for (const QuestionnaireItem* total : totals) {
            EXPECT_EQ(view->number(total->column), stored(table, total->column)) << total->column.toStdString();
            EXPECT_NE(stored(table, total->column), 0.0) << total->column.toStdString();
            ++compared;
        }
    }
    EXPECT_GE(compared, 16);
}
