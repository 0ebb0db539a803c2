#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Where each position of a questionnaire record goes: its column, its table and how its processed
// value is written. Position 1 (the record kind) and 2 (the company root) go nowhere by themselves.
namespace QuestionnairePositions {
constexpr int kCount = 265;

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

// The 265 positions in order (index 0 is position 1).
const std::vector<Position>& all();
const Position& at(int position);

QString tableName(Table table);
}
