#pragma once

#include <QList>
#include <QPair>
#include <QString>

// One row of the questionnaire dictionary: an item (a column of a questionnaire table) or a line of the
// form's layout (a heading, sub-heading, note, "Valores em Reais" caption or grid column heading).
struct QuestionnaireItem {
    enum class Kind {
        // Items
        Key,          // ANOPESQ, EMPRESA: the row's identity, not an answer
        Money,        // value in reais, 12 digits
        Count,        // head count, 5 digits
        CountShowingZero,  // head count whose zero is shown
        Percent,      // regional percentage, 3 digits
        Number,       // any number, no display format
        Integer,      // a whole-number flag kept by the program
        Text,         // any text, the column's size
        Description,  // text without digits, the column's size
        Phone,        // digits, the column's size
        Choice,       // one of the listed options
        // Layout lines
        Heading,      // the framed group's title (the window's; the printed one may differ)
        SubHeading,
        Note,
        ValuesCaption,
        ColumnHeading,  // a column of a grid section (the asset table)
    };
    // How the CSV import writes the processed value of the item's position.
    enum class ImportRule { None, Text, Capitals, NullableText, StreetNumber, Number };

    struct Operand {
        QString column;
        int sign = 1;  // +1 added, -1 subtracted
    };

    int line = 0;            // line of the dictionary file, for messages
    QString table;           // empty for layout lines
    QString column;
    QString number;          // as printed: "22A"
    QString section;         // the form's section the item is shown in; empty: not laid out by sections
    Kind kind = Kind::Text;
    QString caption;         // the window's
    QString printCaption;    // the printed form's; the window's when empty
    int size = 0;            // most characters or digits typed
    QList<Operand> formula;  // a computed item: the signed sum of these items
    int csvPosition = 0;     // position in a questionnaire record of the CSV import; 0: none
    ImportRule importRule = ImportRule::None;
    QString focus;           // the window control that shows it, as the checks name it
    int cell = 0;            // column of a grid section (1, 2, 3); 0: an ordinary line
    QList<QPair<QString, QString>> options;  // Choice: stored value and caption

    bool isItem() const { return !table.isEmpty(); }
    bool isComputed() const { return !formula.isEmpty(); }
    bool isNumeric() const
    {
        return kind == Kind::Money || kind == Kind::Count || kind == Kind::CountShowingZero || kind == Kind::Percent
            || kind == Kind::Number || kind == Kind::Integer;
    }
    QString printedCaption() const { return printCaption.isEmpty() ? caption : printCaption; }
};
