/*
 * Composes the page in the constructor, taking E2, E3 and F from ready-made sections and E1 from
 * assetGrid. That function returns its bands in order, headings first, and the constructor inserts
 * them right after the E1 group heading. Items of chapter E get the money rule and those of F the
 * count rule.
 */
#include "TrptQuest04.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "ReportValues.h"
#include "context/IContextoQari.h"

namespace {
// Column c starts at 64 + 42c, so the three columns begin at 64, 106 and 148. The label ends at
// 62, which leaves a gap of 2 before the first.
constexpr qreal kLabelWidth = 62.0;
constexpr qreal kCellX = 64.0;
constexpr qreal kCellWidth = 42.0;

// E1: the kinds of asset down, acquisitions / own production / improvements across.
QList<ReportBand> assetGrid()
{
    QList<ReportBand> bands;
    ReportBand heading(ReportBand::Kind::Static, 9.0);
    // This band and the currency line below both keep with the next one, so the headings stay with
    // the first row of assets.
    heading.keepWithNext = true;
    const QStringList columns = QuestionnaireItems::colunasE1();
    for (int c = 0; c < 3; ++c) {
        ReportItem title = ReportItem::label(QRectF(kCellX + c * kCellWidth, 0.5, kCellWidth - 2.0, 8.0), columns[c].trimmed(),
                                             ReportFont::Number, Qt::AlignCenter);
        title.wrap = true;
        title.stretch = true;
        heading.add(title);
    }
    bands.append(heading);
    ReportBand values(ReportBand::Kind::Static, 4.5);
    values.keepWithNext = true;
    values.add(ReportItem::label(QRectF(kCellX, 0.3, 3 * kCellWidth - 2.0, 4.0), QStringLiteral("Valores em Reais"), ReportFont::Small,
                                 Qt::AlignCenter));
    bands.append(values);
    for (const QuestionnaireItems::AssetRow& row : QuestionnaireItems::e1()) {
        // The total row is known only by its exact caption. A changed caption would still print,
        // but without the number font and the shading.
        const bool total = row.caption == QLatin1String("Total");
        ReportBand band(ReportBand::Kind::Static, FormBands::kLineHeight);
        ReportItem caption = ReportItem::label(QRectF(0, 0.5, kLabelWidth, FormBands::kBoxHeight), row.caption,
                                               total ? ReportFont::Number : ReportFont::Caption);
        caption.wrap = true;
        caption.stretch = true;
        band.add(caption);
        for (int c = 0; c < 3; ++c) {
            const QuestionnaireItems::AssetCell& cell = row.cells[c];
            // An empty column name means this kind of asset has no such item, so neither number
            // nor box is drawn. As x comes from c and not from the cells drawn so far, later cells
            // stay under their headings.
            if (cell.column.isEmpty())
                continue;
            const qreal x = kCellX + c * kCellWidth;
            band.add(FormBands::number(cell.number, x, 0.5));
            // The item number takes the first 10 of the column. For c = 1 the box runs from 116 to
            // 146, ending 2 before the next column.
            ReportItem value = ReportItem::value(QRectF(x + 10.0, 0.5, kCellWidth - 12.0, FormBands::kBoxHeight), cell.column,
                                                 ReportValues::regraMoeda(TrptQuest04::textoZero()));
            if (total)
                value.fill = FormBands::numberShade();
            band.add(value);
        }
        bands.append(band);
    }
    return bands;
}
}

TrptQuest04::TrptQuest04() : Trpt00(QStringLiteral("TrptQuest04"))
{
    const auto money = [](const FormLine&) { return ReportValues::regraMoeda(textoZero()); };
    addBand(FormBands::part(QuestionnaireItems::parteII()));
    addBand(FormBands::chapter(QuestionnaireItems::capituloE()));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("E1"))));
    addBands(assetGrid());
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("E2"))));
    addBands(FormBands::section(QuestionnaireItems::e2(), money));
    addBand(FormBands::group(QuestionnaireItems::heading(QStringLiteral("E3"))));
    addBands(FormBands::section(QuestionnaireItems::e3(), money));

    // The heading of F carries the survey year.
    addBand(FormBands::chapter(QStringLiteral("F - TERCEIRIZAÇÃO DE MÃO DE OBRA - em 31/12/") + IContextoQari::anoAtual()));
    addBands(FormBands::section(QuestionnaireItems::f(), [](const FormLine&) { return ReportValues::regraContagem(); }));
}
