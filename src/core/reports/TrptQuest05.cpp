/*
 * Composes the page in the constructor and prints it from two datasets: the G and H items read the
 * activity, the product list reads the dataset linked to the report. The totals are added up while
 * printing: reportStart clears them, the detail band adds each row, and the summary band writes
 * them out. The band callbacks use this object's members, so they depend on it staying alive.
 */
#include "TrptQuest05.h"

#include "FormBands.h"
#include "QuestionnaireItems.h"
#include "ReportValues.h"
#include "store/Dataset.h"

namespace {
// Columns of the product list.
constexpr qreal kCodeX = 0.0;
// The four columns lie side by side with gaps of 1: 0 to 20, 21 to 118, 119 to 154 and 155 to 190.
// Widening one means moving those to its right.
constexpr qreal kCodeWidth = 20.0;
constexpr qreal kNameX = 21.0;
constexpr qreal kNameWidth = 97.0;
constexpr qreal kContractorX = 119.0;
constexpr qreal kSubcontractorX = 155.0;
constexpr qreal kAmountWidth = 35.0;
// Sets the height of the empty band, the number of boxes and the place of the note under them, so
// the three change together.
constexpr int kEmptyLines = 8;

// Uses the same formatter as the totals, so a row and its sum look alike.
ValueRule amount()
{
    return [](const Dataset& data, const QString& field) { return ReportValues::numero(data.value(field)); };
}

ReportBand columnHeader()
{
    ReportBand band(ReportBand::Kind::ColumnHeader, 13.0, QStringLiteral("cabecalhoProdutos"));
    band.keepWithNext = true;
    // The titles are held as plain UTF-8 bytes, so they must go through fromUtf8 to keep their
    // accents.
    const struct {
        qreal x;
        qreal width;
        const char* text;
    } columns[] = {{kCodeX, kCodeWidth, "Código"},
                   {kNameX, kNameWidth, "Descrição"},
                   {kContractorX, kAmountWidth, "Como contratante única ou principal"},
                   {kSubcontractorX, kAmountWidth, "Como subcontratada"}};
    for (const auto& column : columns) {
        ReportItem title = ReportItem::label(QRectF(column.x, 0.5, column.width, 8.0), QString::fromUtf8(column.text), ReportFont::Number,
                                             Qt::AlignCenter);
        title.wrap = true;
        title.fill = FormBands::numberShade();
        title.frame = true;
        band.add(title);
    }
    // One caption serves both amount columns: 2 * 35 + 1 = 71, from 119 to 190.
    band.add(ReportItem::label(QRectF(kContractorX, 8.8, 2 * kAmountWidth + 1.0, 4.0), QStringLiteral("Valores em Reais"), ReportFont::Small,
                               Qt::AlignCenter));
    return band;
}
}

TrptQuest05::TrptQuest05() : Trpt00(QStringLiteral("TrptQuest05"))
{
    const auto money = [](const FormLine&) { return ReportValues::regraMoeda(textoZero()); };
    addBand(FormBands::part(QuestionnaireItems::parteIII()));
    addBand(FormBands::chapter(QuestionnaireItems::capituloG()));
    addBands(FormBands::section(QuestionnaireItems::g(), money));
    addBand(FormBands::chapter(QuestionnaireItems::capituloH()));
    addBands(FormBands::section(QuestionnaireItems::h(), money));
    addBand(FormBands::chapter(QuestionnaireItems::capituloI()));
    addBand(columnHeader());

    ReportBand detail(ReportBand::Kind::Detail, FormBands::kLineHeight, QStringLiteral("detalheProdutos"));
    detail.add(ReportItem::value(QRectF(kCodeX, 0.5, kCodeWidth, FormBands::kBoxHeight), QStringLiteral("CODPROD"), {}, Qt::AlignCenter));
    ReportItem name = ReportItem::value(QRectF(kNameX, 0.5, kNameWidth, FormBands::kBoxHeight), QStringLiteral("NPRODUTO"), {},
                                        Qt::AlignLeft | Qt::AlignVCenter);
    name.wrap = true;
    name.stretch = true;
    detail.add(name);
    detail.add(ReportItem::value(QRectF(kContractorX, 0.5, kAmountWidth, FormBands::kBoxHeight), QStringLiteral("VCONTRATANTE"), amount()));
    detail.add(ReportItem::value(QRectF(kSubcontractorX, 0.5, kAmountWidth, FormBands::kBoxHeight), QStringLiteral("VSUBCONTRATADA"), amount()));
    // A long product name can stretch its box, and the others then grow to the same height. The
    // loop must follow the last add, or a later item would be left out.
    for (ReportItem& box : detail.items)
        box.growWithBand = true;
    // The dataset is asked for at print time, since none is linked yet when the constructor runs.
    // Rows of 100 and 250 leave a total of 350.
    detail.beforePrint = [this](ReportBand&) {
        if (Dataset* data = dataSet()) {
            m_totalContratante += data->number(QStringLiteral("VCONTRATANTE"));
            m_totalSubcontratada += data->number(QStringLiteral("VSUBCONTRATADA"));
        }
        return true;
    };
    addBand(detail);

    ReportBand summary(ReportBand::Kind::Summary, 7.0, QStringLiteral("totalProdutos"));
    summary.add(ReportItem::label(QRectF(kNameX, 1.0, kNameWidth, FormBands::kBoxHeight), QStringLiteral("Total (Valores em Reais)"),
                                  ReportFont::Number, Qt::AlignRight | Qt::AlignVCenter));
    // These names are the keys by which the summary callback finds the two labels, so both places
    // must agree.
    for (const auto& [x, name] : {std::pair{kContractorX, "totalContratante"}, std::pair{kSubcontractorX, "totalSubcontratada"}}) {
        ReportItem total = ReportItem::label(QRectF(x, 1.0, kAmountWidth, FormBands::kBoxHeight), {}, ReportFont::Value,
                                             Qt::AlignRight | Qt::AlignVCenter);
        total.name = QString::fromLatin1(name);
        total.frame = true;
        total.fill = FormBands::numberShade();
        summary.add(total);
    }
    // The labels are created empty and filled here, because the sums are complete only after the
    // last product row.
    summary.beforePrint = [this](ReportBand& band) {
        band.setText(QStringLiteral("totalContratante"), ReportValues::numero(m_totalContratante));
        band.setText(QStringLiteral("totalSubcontratada"), ReportValues::numero(m_totalSubcontratada));
        return true;
    };
    addBand(summary);

    // No products: empty lines to fill in by hand, and, for a company, a word that none were declared.
    ReportBand empty(ReportBand::Kind::Empty, kEmptyLines * FormBands::kLineHeight + 6.0, QStringLiteral("semProdutos"));
    for (int line = 0; line < kEmptyLines; ++line) {
        const qreal y = 0.5 + line * FormBands::kLineHeight;
        empty.add(ReportItem::box(QRectF(kCodeX, y, kCodeWidth, FormBands::kBoxHeight)));
        empty.add(ReportItem::box(QRectF(kNameX, y, kNameWidth, FormBands::kBoxHeight)));
        empty.add(ReportItem::box(QRectF(kContractorX, y, kAmountWidth, FormBands::kBoxHeight)));
        empty.add(ReportItem::box(QRectF(kSubcontractorX, y, kAmountWidth, FormBands::kBoxHeight)));
    }
    // Sits just under the eighth line of boxes. It ends 5.3 below them, inside the 6 that the band
    // adds to its height.
    ReportItem none = ReportItem::label(QRectF(0, kEmptyLines * FormBands::kLineHeight + 0.8, 190.0, 4.5), {}, ReportFont::Small);
    none.name = QStringLiteral("lblSemProdutos");
    empty.add(none);
    // Whether there is a company is checked at print time; a blank form gets no note.
    empty.beforePrint = [this](ReportBand& band) {
        band.setText(QStringLiteral("lblSemProdutos"),
                     empresa().isEmpty() ? QString() : QStringLiteral("Nenhum tipo de obra e/ou serviço da construção foi informado."));
        return true;
    };
    addBand(empty);
}

// Picks the items by field prefix, VG or VH, and detaches them from the report's dataset. The
// product fields begin with neither prefix and keep following the report. The pointer is kept but
// not owned, so the dataset must outlive its use here.
void TrptQuest05::setAtividade(Dataset* activity)
{
    m_atividade = activity;
    for (ReportBand& band : bands()) {
        for (ReportItem& item : band.items) {
            if (item.field.startsWith(QLatin1String("VG")) || item.field.startsWith(QLatin1String("VH"))) {
                item.followsReport = false;
                item.dataset = activity;
            }
        }
    }
}

void TrptQuest05::LigaDataSet(Dataset* data)
{
    // The base links the page first and the activity is applied again afterwards. The G and H
    // items thus end on the activity, whichever of the two setters is called first.
    Trpt00::LigaDataSet(data);
    if (m_atividade)
        setAtividade(m_atividade);
}

void TrptQuest05::reportStart()
{
    // Without this, printing the same report twice would double the sums, 350 becoming 700.
    m_totalContratante = 0.0;
    m_totalSubcontratada = 0.0;
}
