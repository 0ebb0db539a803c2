/*
 * Composes a table with one row per federative unit, grouped by region, and four blocks across.
 * Item numbers and field names are not listed anywhere: they are computed from the block's first
 * number and a counter that runs through all regions. The order of the regions and their units
 * therefore decides which value lands in which row.
 */
#include "TrptQuest07.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "context/IContextoQari.h"

namespace {
// Block b starts at 46 + 36b, so the blocks begin at 46, 82, 118 and 154. Within one, the number
// takes the first 9 and the value box starts at 10.
constexpr qreal kLabelWidth = 44.0;
constexpr qreal kBlockX = 46.0;
constexpr qreal kBlockWidth = 36.0;
constexpr qreal kRowHeight = 4.7;
constexpr qreal kBoxHeight = 4.1;
// The starts are 27 apart, one number per unit, so the first block covers 211 to 237. More than 27
// units in the region lists would run into the next block's numbers.
const int kFirstItem[4] = {211, 238, 265, 292};
// Same order as the starts above; the digits in each name are the first and last item of its
// block.
const char* const kSums[4] = {"VRSUM211237", "VRSUM238264", "VRSUM265291", "VRSUM292318"};

ReportBand columnHeadings(const QString& year)
{
    // Each heading with its unit under it, in one box that grows with the longest heading.
    ReportBand band(ReportBand::Kind::Static, 14.0, QStringLiteral("colunas"));
    band.keepWithNext = true;
    // Only the first heading carries the year and is made here. The other three come from the
    // list, which must supply at least three.
    QStringList headings{QStringLiteral("PESSOAL OCUPADO EM 31/12/ ") + year};
    headings += QuestionnaireItems::colunasRegionais();
    for (int b = 0; b < 4; ++b) {
        ReportItem title = ReportItem::label(QRectF(kBlockX + b * kBlockWidth, 0.5, kBlockWidth - 1.0, 12.5), headings[b], ReportFont::Number,
                                             Qt::AlignCenter);
        title.name = QStringLiteral("lblColuna%1").arg(b + 1);
        title.wrap = true;
        title.stretch = true;
        title.growWithBand = true;
        title.fill = FormBands::numberShade();
        title.frame = true;
        band.add(title);
    }
    return band;
}

ReportBand units()
{
    ReportBand band(ReportBand::Kind::Static, 4.5);
    band.keepWithNext = true;
    // The first block counts people; the other three are percentages.
    for (int b = 0; b < 4; ++b)
        band.add(ReportItem::label(QRectF(kBlockX + b * kBlockWidth, 0.3, kBlockWidth - 1.0, 3.8),
                                   b == 0 ? QuestionnaireItems::unidadePessoas() : QuestionnaireItems::unidadePercentual(), ReportFont::Small,
                                   Qt::AlignCenter));
    return band;
}
}

TrptQuest07::TrptQuest07() : Trpt00(QStringLiteral("TrptQuest07"))
{
    const QString year = IContextoQari::anoAtual();
    addBand(FormBands::part(QStringLiteral("IV - REGIONALIZAÇÃO DAS INFORMAÇÕES DO ANO DE ") + year));
    addBand(columnHeadings(year));
    addBand(units());

    // Not reset between regions. After seven units it is 7, and the next row binds VR218, VR245,
    // VR272 and VR299.
    int unit = 0;
    for (const QuestionnaireItems::Region& region : QuestionnaireItems::regioes()) {
        ReportBand name(ReportBand::Kind::Static, kRowHeight);
        // Keeps a region's name from being left at the foot of a page without its first unit.
        name.keepWithNext = true;
        name.add(ReportItem::label(QRectF(0, 0.3, kLabelWidth, kBoxHeight), region.name, ReportFont::Group));
        addBand(name);
        for (const QString& state : region.units) {
            ReportBand row(ReportBand::Kind::Static, kRowHeight);
            row.add(ReportItem::label(QRectF(3.0, 0.3, kLabelWidth - 3.0, kBoxHeight), state));
            for (int b = 0; b < 4; ++b) {
                const int item = kFirstItem[b] + unit;
                const qreal x = kBlockX + b * kBlockWidth;
                ReportItem number = FormBands::number(QString::number(item), x, 0.3, 9.0);
                // Rows here are lower than on the other pages, so the number is cut to this file's
                // own box height.
                number.rect.setHeight(kBoxHeight);
                row.add(number);
                row.add(ReportItem::value(QRectF(x + 10.0, 0.3, kBlockWidth - 11.0, kBoxHeight), QStringLiteral("VR%1").arg(item)));
            }
            addBand(row);
            ++unit;
        }
    }

    // The four sums, each with the comparison it must meet.
    ReportBand sums(ReportBand::Kind::Static, 11.0);
    sums.add(ReportItem::label(QRectF(0, 0.8, kLabelWidth, kBoxHeight + 0.5), QStringLiteral("Soma"), ReportFont::Group));
    const QStringList captions = QuestionnaireItems::somasRegionais();
    for (int b = 0; b < 4; ++b) {
        const qreal x = kBlockX + b * kBlockWidth;
        // The sum is a field of the query, not added up by the page.
        ReportItem total = ReportItem::value(QRectF(x + 10.0, 0.8, kBlockWidth - 11.0, kBoxHeight + 0.5), QString::fromLatin1(kSums[b]));
        total.fill = FormBands::numberShade();
        sums.add(total);
        ReportItem caption = ReportItem::label(QRectF(x, 5.8, kBlockWidth - 1.0, 5.0), captions[b], ReportFont::Small, Qt::AlignCenter);
        caption.name = QStringLiteral("lblSoma%1").arg(b + 1);
        caption.wrap = true;
        caption.stretch = true;
        sums.add(caption);
    }
    addBand(sums);
}
