/*
 * Composes one page of money items in the constructor: part title, chapter, then each group
 * heading directly before its section's rows. The calls run in form order, so a heading and its
 * section move together.
 */
#include "TrptQuest03.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "ReportValues.h"

TrptQuest03::TrptQuest03() : Trpt00(QStringLiteral("TrptQuest03"))
{
    // Ignores the line it is given, so every item on the page shares the same zero text.
    const auto money = [](const FormLine&) { return ReportValues::regraMoeda(textoZero()); };
    addBand(FormBands::part(QuestionnaireItems::parteII()));
    addBand(FormBands::chapter(QuestionnaireItems::capituloB()));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("B3"))));
    addBands(FormBands::section(QuestionnaireItems::b3(), money));
    addBand(FormBands::chapter(QuestionnaireItems::capituloC()));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("C1"))));
    addBands(FormBands::section(QuestionnaireItems::c1(), money));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("C2"))));
    addBands(FormBands::section(QuestionnaireItems::c2(), money));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("C2A"))));
    addBands(FormBands::section(QuestionnaireItems::c2a(), money));
}
