#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class QuestionnaireDictionary;
struct QuestionnaireItem;

// Where each position of a questionnaire record goes: its column, its table and how its processed
// value is written, as the questionnaire dictionary describes them. Position 1 (the record kind) and 2
// (the company root) go nowhere by themselves.
namespace QuestionnairePositions {
enum class Table { None, InfCad, InfEco, InfAtv, InfReg };

enum class Writing {
    None,          // not written (record kind)
    Text,          // stored as it comes out of the field processing
    Capitals,      // text put in capitals
    NullableText,  // text; the processed value "null" is stored as NULL
    StreetNumber,  // trimmed; anything but a number or "S/N" becomes "S/N"
    Number,        // "null" is NULL, anything else a floating-point number
};

struct Position {
    int position;
    QString column;
    Table table;
    Writing writing;
};

// The import's view of one dictionary.
struct Layout {
    std::vector<Position> positions;            // index 0 is position 1
    QHash<Table, QStringList> columns;          // what the import writes in each table
    // The totals the import computes, operands first: those that count at least one imported item.
    QHash<Table, std::vector<const QuestionnaireItem*>> computed;
    int count() const { return static_cast<int>(positions.size()); }
};

// The layout of a dictionary, made once.
const Layout& of(const QuestionnaireDictionary& dictionary);
// The layout of the questionnaire in use.
const Layout& current();
// Its positions in order (index 0 is position 1), and one of them.
const std::vector<Position>& all();
const Position& at(int position);

QString tableName(Table table);
Table tableNamed(const QString& name);
}
