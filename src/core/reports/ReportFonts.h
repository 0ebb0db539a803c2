#pragma once

#include <QFont>

// The few type styles of the printed form. Sizes are in points; the layout measures text with the
// same fonts it prints with.
enum class ReportFont {
    Caption,   // item captions and labels
    Value,     // the respondent's values in their boxes
    Small,     // notes, legends of the options
    Number,    // item numbers
    Group,     // a group of items ("B1 - Receita Líquida")
    Chapter,   // a chapter ("A - PESSOAL OCUPADO …")
    Part,      // a part of the questionnaire ("II - INFORMAÇÕES ECONÔMICAS DA EMPRESA")
    Title,     // the institute's name in the title band
    Heading,   // a report's own heading ("RELATÓRIO DE ERROS")
};

namespace ReportFonts {
QFont font(ReportFont role);
// The same family at another size (shrinking a value to fit its box).
QFont resized(const QFont& font, qreal pointSize);
}
