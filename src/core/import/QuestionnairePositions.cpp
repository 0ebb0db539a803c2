/*
 * Turns a questionnaire dictionary into the layout an import works from: what stands at each file
 * position, which columns each table receives and which totals are computed. The layout is built
 * on the first request for a dictionary and then kept in a cache shared by all threads, so callers
 * hold references to one common object. Table names and enum values are converted through a single
 * list of names, used in both directions.
 */
#include "QuestionnairePositions.h"

#include "questionnaire/QuestionnaireDictionary.h"

#include <QMutex>

#include <algorithm>
#include <QSet>

#include <memory>

namespace {
using QuestionnairePositions::Layout;
using QuestionnairePositions::Position;
using QuestionnairePositions::Table;
using QuestionnairePositions::Writing;

Writing writingOf(QuestionnaireItem::ImportRule rule)
{
    switch (rule) {
    case QuestionnaireItem::ImportRule::None:
        return Writing::None;
    case QuestionnaireItem::ImportRule::Text:
        return Writing::Text;
    case QuestionnaireItem::ImportRule::Capitals:
        return Writing::Capitals;
    case QuestionnaireItem::ImportRule::NullableText:
        return Writing::NullableText;
    case QuestionnaireItem::ImportRule::StreetNumber:
        return Writing::StreetNumber;
    case QuestionnaireItem::ImportRule::Number:
        return Writing::Number;
    }
    return Writing::None;
}

// Registration columns the import fills from its look-ups and flags rather than from a position.
const QStringList& registrationExtras()
{
    static const QStringList columns = {
        QStringLiteral("RAZAOALT"),    QStringLiteral("RAIZALT"),     QStringLiteral("SUFXALT"),     QStringLiteral("DVALT"),
        QStringLiteral("MARCAERRO"),   QStringLiteral("IND_IMPORTADO"), QStringLiteral("NOMEMAQ"),   QStringLiteral("CODUFEMP"),
        QStringLiteral("CODMUNEMP"),   QStringLiteral("CODDISTREMP"), QStringLiteral("CODBAIRROEMP"), QStringLiteral("CODUFUC"),
        QStringLiteral("CODMUNUC"),    QStringLiteral("CODDISTRUC"),  QStringLiteral("CODBAIRROUC")};
    return columns;
}

std::unique_ptr<Layout> build(const QuestionnaireDictionary& dictionary)
{
    auto layout = std::make_unique<Layout>();
    layout->positions.push_back({1, QStringLiteral("TIPOREG"), Table::None, Writing::None});
    layout->positions.push_back({2, QStringLiteral("EMPRESA"), Table::None, Writing::None});
    // Holds bare column names from all tables together, so a formula operand matches whichever
    // table its column was imported into.
    QSet<QString> imported;
    for (const QuestionnaireItem* item : dictionary.importPositions()) {
        const Table table = QuestionnairePositions::tableNamed(item->table);
        layout->positions.push_back({item->csvPosition, item->column, table, writingOf(item->importRule)});
        layout->columns[table] << item->column;
        imported.insert(item->column);
    }
    // These columns have no position and are not added to the imported set, so a total made only
    // of them is not counted.
    layout->columns[Table::InfCad] << registrationExtras();
    // A total none of whose parts can come from a record stays as it was (empty), as before any import.
    for (const QString& name : QuestionnaireDictionary::tables()) {
        const Table table = QuestionnairePositions::tableNamed(name);
        for (const QuestionnaireItem* item : dictionary.computedItems(name)) {
            // One imported operand is enough: with A imported and B not, a total of A and B is
            // still computed.
            const bool counted = std::any_of(item->formula.cbegin(), item->formula.cend(),
                                             [&](const QuestionnaireItem::Operand& operand) { return imported.contains(operand.column); });
            if (!counted)
                continue;
            // A total becomes a possible operand for the totals visited after it, so one that
            // depends solely on other totals must come later in the dictionary's order.
            imported.insert(item->column);
            layout->columns[table] << item->column;
            layout->computed[table].push_back(item);
        }
    }
    return layout;
}
}

namespace QuestionnairePositions {
const Layout& of(const QuestionnaireDictionary& dictionary)
{
    static QMutex mutex;
    static QHash<const QuestionnaireDictionary*, std::shared_ptr<Layout>> layouts;
    // The lock also covers the build, so two threads asking for the same new dictionary cannot
    // both build it.
    QMutexLocker lock(&mutex);
    // The key is the dictionary's address, so changes made to it after the first request do not
    // reach the cached layout.
    std::shared_ptr<Layout>& layout = layouts[&dictionary];
    if (!layout)
        layout = build(dictionary);
    return *layout;
}

const Layout& current()
{
    return of(QuestionnaireDictionary::current());
}

const std::vector<Position>& all()
{
    return current().positions;
}

const Position& at(int position)
{
    // Looks up by index, not by the stored number: position 1 is index 0, so the entries must be
    // in order without gaps. Position 0 or one past the end throws std::out_of_range.
    return all().at(static_cast<size_t>(position - 1));
}

QString tableName(Table table)
{
    switch (table) {
    case Table::InfCad:
        return QStringLiteral("InfCad");
    case Table::InfEco:
        return QStringLiteral("InfEco");
    case Table::InfAtv:
        return QStringLiteral("InfAtv");
    case Table::InfReg:
        return QStringLiteral("InfReg");
    case Table::None:
        break;
    }
    return {};
}

Table tableNamed(const QString& name)
{
    // Case is ignored, so "INFCAD" gives InfCad; an unknown or empty name falls through to None.
    for (const Table table : {Table::InfCad, Table::InfEco, Table::InfAtv, Table::InfReg}) {
        if (tableName(table).compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return Table::None;
}
}
