#include "TrptQuest03.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "ReportValues.h"

TrptQuest03::TrptQuest03() : Trpt00(QStringLiteral("TrptQuest03"))
{
    const auto money = [](const FormLine&) { return ReportValues::regraMoeda(textoZero()); };
    addBand(FormBands::part(QuestionnaireItems::parteII()));
    addBand(FormBands::chapter(QuestionnaireItems::capituloB()));
    addBand(FormBands::group(QStringLiteral(" B3 - Receitas da Construção no Exterior")));
    addBands(FormBands::section(QuestionnaireItems::b3(), money));
    addBand(FormBands::chapter(QuestionnaireItems::capituloC()));
    addBand(FormBands::group(QStringLiteral(" C1 - Gastos de Pessoal ")));
    addBands(FormBands::section(QuestionnaireItems::c1(), money));
    addBand(FormBands::group(QStringLiteral(" C2 - Custos das Obras e/ou Serviços da Construção ")));
    addBands(FormBands::section(QuestionnaireItems::c2(), money));
    addBand(FormBands::group(QStringLiteral(" C2A - Custos de Incorporação de Imóveis Construídos por Terceiros ")));
    addBands(FormBands::section(QuestionnaireItems::c2a(), money));
}
