/*
 * Composes a three-column table of justified errors, with ruled lines for the case where there are
 * none. The data holds only the error code, so the description is looked up during printing
 * through a rule set. That rule set is created on first need, by reportStart or by descricaoErro,
 * and then kept for the life of the report.
 */
#include "TrptQuestJust.h"

#include "FormBands.h"
#include "store/Dataset.h"
#include "validation/TCriticaQARIINF.h"

namespace {
// The columns run from 0 to 14, 15 to 85 and 86 to 190. The header, the rows and the empty lines
// all use these values and so stay aligned.
constexpr qreal kCodeWidth = 14.0;
constexpr qreal kDescriptionX = 15.0;
constexpr qreal kDescriptionWidth = 70.0;
constexpr qreal kTextX = 86.0;
constexpr qreal kTextWidth = 104.0;
constexpr int kEmptyLines = 6;
constexpr qreal kEmptyLineHeight = 9.0;
}

TrptQuestJust::TrptQuestJust() : Trpt00(QStringLiteral("TrptQuestJust"))
{
    addBand(FormBands::chapter(QStringLiteral("JUSTIFICATIVAS")));

    ReportBand header(ReportBand::Kind::ColumnHeader, 7.0, QStringLiteral("cabecalhoJustificativas"));
    header.keepWithNext = true;
    const struct {
        qreal x;
        qreal width;
        const char* text;
    } columns[] = {{0, kCodeWidth, "Código"}, {kDescriptionX, kDescriptionWidth, "Descrição do Erro"}, {kTextX, kTextWidth, "Justificativa"}};
    for (const auto& column : columns) {
        ReportItem title = ReportItem::label(QRectF(column.x, 0.5, column.width, 5.5), QString::fromUtf8(column.text), ReportFont::Number,
                                             Qt::AlignCenter);
        title.fill = FormBands::numberShade();
        title.frame = true;
        header.add(title);
    }
    addBand(header);

    ReportBand detail(ReportBand::Kind::Detail, 7.0, QStringLiteral("detalheJustificativas"));
    detail.add(ReportItem::value(QRectF(0, 0.5, kCodeWidth, 6.0), QStringLiteral("CODERRO"), {}, Qt::AlignCenter | Qt::AlignTop));
    // Binds the code field a second time, but its rule turns the code into the description. The
    // separate name tells this box from the one that prints the code.
    ReportItem description = ReportItem::value(QRectF(kDescriptionX, 0.5, kDescriptionWidth, 6.0), QStringLiteral("CODERRO"),
                                               [this](const Dataset& data, const QString& field) { return descricaoErro(data.text(field)); },
                                               Qt::AlignLeft | Qt::AlignTop);
    description.name = QStringLiteral("descricaoErro");
    description.font = ReportFont::Caption;
    description.wrap = true;
    description.stretch = true;
    detail.add(description);
    ReportItem text = ReportItem::value(QRectF(kTextX, 0.5, kTextWidth, 6.0), QStringLiteral("JUSTERRO"), {}, Qt::AlignLeft | Qt::AlignTop);
    text.wrap = true;
    text.stretch = true;
    detail.add(text);
    // Description and justification can each stretch, so all three boxes grow to the height of the
    // tallest. This has to come after the last add.
    for (ReportItem& box : detail.items)
        box.growWithBand = true;
    addBand(detail);

    // Nothing justified: lines to write on.
    ReportBand empty(ReportBand::Kind::Empty, kEmptyLines * kEmptyLineHeight + 1.0, QStringLiteral("semJustificativas"));
    // Each box is 8 high in a step of 9, leaving a gap of 1. The sixth starts at 45.5 and ends at
    // 53.5, inside the band's 55.
    for (int line = 0; line < kEmptyLines; ++line) {
        const qreal y = 0.5 + line * kEmptyLineHeight;
        empty.add(ReportItem::box(QRectF(0, y, kCodeWidth, kEmptyLineHeight - 1.0)));
        empty.add(ReportItem::box(QRectF(kDescriptionX, y, kDescriptionWidth, kEmptyLineHeight - 1.0)));
        empty.add(ReportItem::box(QRectF(kTextX, y, kTextWidth, kEmptyLineHeight - 1.0)));
    }
    addBand(empty);
}

// Defined here because the header only declares TCustomCritica, and unique_ptr needs the complete
// type to delete it.
TrptQuestJust::~TrptQuestJust() = default;

void TrptQuestJust::reportStart()
{
    // Mode 0, the only one of this program: the rule set of the questionnaire for companies.
    if (!m_critica)
        m_critica = TCustomCritica::Cria<TCriticaQARIINF>(TipoCritica);
}

QString TrptQuestJust::descricaoErro(const QString& codigo)
{
    // Repeated from reportStart so that a description can also be asked for before any printing.
    if (!m_critica)
        m_critica = TCustomCritica::Cria<TCriticaQARIINF>(TipoCritica);
    bool ok = false;
    const int code = codigo.trimmed().toInt(&ok);
    // A code that is blank or not a whole number, such as "12A", gives an empty description
    // instead of the title of error 0.
    return ok ? m_critica->TituloErro(code) : QString();
}
