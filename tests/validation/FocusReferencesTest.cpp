#include "CompanyFixture.h"

#include "questionnaire/QuestionnaireDictionary.h"

#include <QRandomGenerator>
#include <QSet>

namespace {
class FocusReferences : public CompanyFixture {};
}

// The checks name the fields they report (the error list moves the cursor there). Over companies filled
// at random, every reference to an item of the questionnaire dictionary is the field the item is shown
// in: the right chapter's prefix and the item's column, as the window names it.
TEST_F(FocusReferences, RulesFocusTheFieldsThatShowTheirItems)
{
    const QuestionnaireDictionary& dictionary = QuestionnaireDictionary::current();
    TDmquestionario& dm = validation->dm();
    const std::pair<Dataset*, QString> views[] = {{dm.qryEco, QStringLiteral("InfEco")}, {dm.QryAtv, QStringLiteral("InfAtv")},
                                                  {dm.QryReg, QStringLiteral("InfReg")}};
    QRandomGenerator random(20241214);
    QSet<QString> references;
    for (int company = 0; company < 40; ++company) {
        for (const auto& [view, table] : views) {
            for (const QuestionnaireItem* item : dictionary.itemsOf(table)) {
                if (!item->isNumeric() || item->isComputed() || item->kind == QuestionnaireItem::Kind::Key)
                    continue;
                // Mostly empty or zero, sometimes small, sometimes large: most rules meet both sides.
                const int draw = random.bounded(10);
                const QVariant value = draw < 4 ? QVariant() : draw < 6 ? QVariant(0.0) : QVariant(double(random.bounded(draw < 9 ? 100 : 5000000)));
                view->setValue(item->column, value);
            }
        }
        for (const ValidationEntry& entry : run().entries) {
            for (const QString& reference : entry.campos)
                references.insert(reference);
        }
    }
    int checked = 0;
    for (const QString& reference : std::as_const(references)) {
        // "db0B2VB034": a prefix of five characters, then the column.
        const QuestionnaireItem* item = dictionary.item(reference.mid(5));
        if (!item || item->focus.isEmpty())
            continue;
        EXPECT_EQ(reference.compare(item->focus, Qt::CaseInsensitive), 0)
            << reference.toStdString() << " names " << item->column.toStdString() << ", shown as " << item->focus.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 60) << references.size() << " references";
}
