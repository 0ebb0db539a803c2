/*
 * Composes a page of cost items and the year's result in the constructor. Ready-made sections
 * surround three rows built by hand, because each of those pairs a free description with an
 * amount.
 */
#include "TrptQuest03A.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "ReportValues.h"

TrptQuest03A::TrptQuest03A() : Trpt00(QStringLiteral("TrptQuest03A"))
{
    const auto money = [](const FormLine&) { return ReportValues::regraMoeda(textoZero()); };
    addBand(FormBands::part(QuestionnaireItems::parteII()));
    addBand(FormBands::chapter(QuestionnaireItems::capituloC()));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("C3A"))));
    addBands(FormBands::section(QuestionnaireItems::c3a(), money));

    // Item 65 described: three lines of a description (as stored) and its value (money).
    addBand(FormBands::note(QuestionnaireItems::notaDescricoes65()));
    for (int line = 1; line <= 3; ++line) {
        ReportBand band(ReportBand::Kind::Static, FormBands::kLineHeight);
        band.add(ReportItem::value(QRectF(FormBands::kCaptionX, 0.5, FormBands::kCaptionWidth, FormBands::kBoxHeight),
                                   QStringLiteral("VC065A%1").arg(line), {}, Qt::AlignLeft | Qt::AlignVCenter));
        // The amount uses the same money rule as the sections, so its zeros print like theirs.
        band.add(ReportItem::value(QRectF(FormBands::kValueX, 0.5, FormBands::kValueWidth, FormBands::kBoxHeight),
                                   QStringLiteral("VC065B%1").arg(line), ReportValues::regraMoeda(textoZero())));
        addBand(band);
    }
    addBands(FormBands::section(QuestionnaireItems::c3b(), money));

    addBand(FormBands::chapter(QuestionnaireItems::capituloD()));
    addBands(FormBands::section(QuestionnaireItems::d(), money));
}
