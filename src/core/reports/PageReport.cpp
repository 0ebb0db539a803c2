#include "PageReport.h"

#include "ReportDocument.h"
#include "ReportGeometry.h"
#include "ReportValues.h"
#include "TextMeasure.h"
#include "store/Dataset.h"

using namespace ReportGeometry;

namespace {
constexpr qreal kFramePad = 0.8;   // text inside a framed box
constexpr qreal kPlainPad = 0.3;
constexpr qreal kVerticalPad = 0.35;
constexpr qreal kMinimumPointSize = 6.0;
// Text is measured at printer resolution; a device that rounds glyph widths (a low-resolution image)
// draws it a little wider, so a line is given room to spare.
constexpr qreal kWidthSlack = 0.95;

bool hasRow(const Dataset* data)
{
    return data && data->isOpen() && data->currentRow() >= 0 && data->currentRow() < data->rowCount();
}

int rowsOf(const Dataset* data)
{
    return (data && data->isOpen()) ? data->rowCount() : 0;
}

ReportPrimitive primitive(ReportPrimitive::Kind kind, const QRectF& rect)
{
    ReportPrimitive p;
    p.kind = kind;
    p.rect = rect;
    return p;
}

// A text item's primitives (shading, text, frame); the rectangle grows when a stretching text needs it,
// or when a value is too wide for its box even in the smallest type.
void addText(const ReportItem& item, const QString& value, QList<ReportPrimitive>& out, QRectF& rect)
{
    const qreal padX = item.frame ? kFramePad : kPlainPad;
    const qreal width = (rect.width() - 2 * padX) * kWidthSlack;
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QFont font = ReportFonts::font(item.font);
    bool wrap = item.wrap;
    bool grown = false;
    if (!wrap) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!text.isEmpty() && TextMeasure::widthMm(font, text) > width) {
            font.setPointSizeF(TextMeasure::fittingPointSize(font, text, width, kMinimumPointSize));
            wrap = TextMeasure::widthMm(font, text) > width;
        }
    }
    if (wrap && !text.isEmpty()) {
        const qreal needed = TextMeasure::wrappedHeightMm(font, text, width) + 2 * kVerticalPad;
        if ((item.stretch || !item.wrap) && needed > rect.height()) {
            rect.setHeight(needed);
            grown = true;
        } else if (needed > rect.height()) {
            // A box of fixed height: smaller type rather than lines running out of it.
            while (font.pointSizeF() > kMinimumPointSize && TextMeasure::wrappedHeightMm(font, text, width) + 2 * kVerticalPad > rect.height())
                font.setPointSizeF(font.pointSizeF() - 0.25);
        }
    }
    if (item.fill.isValid()) {
        ReportPrimitive shade = primitive(ReportPrimitive::Kind::Fill, rect);
        shade.colour = item.fill;
        out.append(shade);
    }
    if (!text.isEmpty()) {
        ReportPrimitive p = primitive(ReportPrimitive::Kind::Text, rect.adjusted(padX, kVerticalPad, -padX, -kVerticalPad));
        p.name = item.name;
        p.text = text;
        p.font = font;
        p.wrap = wrap;
        // Text that needed more lines than its box had starts at the top of the grown box.
        p.align = grown ? ((item.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop) : item.align;
        out.append(p);
    }
    if (item.frame) {
        ReportPrimitive frame = primitive(ReportPrimitive::Kind::Box, rect);
        frame.lineWidth = item.lineWidth;
        out.append(frame);
    }
}

// A box, a line or a shaded area.
void addShape(const ReportItem& item, QList<ReportPrimitive>& out)
{
    switch (item.kind) {
    case ReportItem::Kind::Fill: {
        ReportPrimitive shade = primitive(ReportPrimitive::Kind::Fill, item.rect);
        shade.colour = item.fill;
        out.append(shade);
        break;
    }
    case ReportItem::Kind::Box:
    case ReportItem::Kind::Line: {
        ReportPrimitive p = primitive(item.kind == ReportItem::Kind::Box ? ReportPrimitive::Kind::Box : ReportPrimitive::Kind::Line, item.rect);
        p.lineWidth = item.lineWidth;
        out.append(p);
        break;
    }
    case ReportItem::Kind::Text:
        break;
    }
}
}

PageReport::PageReport(const QString& name) : m_name(name) {}

PageReport::~PageReport() = default;

ReportBand& PageReport::addBand(const ReportBand& band)
{
    m_bands.append(band);
    return m_bands.last();
}

void PageReport::addBands(const QList<ReportBand>& bands)
{
    m_bands.append(bands);
}

ReportBand* PageReport::band(const QString& name)
{
    for (ReportBand& band : m_bands) {
        if (band.name == name)
            return &band;
    }
    return nullptr;
}

ReportItem* PageReport::item(const QString& name)
{
    for (ReportBand& band : m_bands) {
        if (ReportItem* found = band.item(name))
            return found;
    }
    return nullptr;
}

QString PageReport::resolveText(const ReportItem& item)
{
    if (!item.isBound())
        return item.text;
    // A blank questionnaire has no row: its boxes stay empty.
    if (!hasRow(item.dataset))
        return {};
    return item.rule ? item.rule(*item.dataset, item.field) : ReportValues::texto(*item.dataset, item.field);
}

void PageReport::resolve(ReportBand band, QList<Placed>& out, int header) const
{
    if (band.beforePrint && !band.beforePrint(band))
        return;
    if (band.flowLines) {
        // Whatever stands above the memo, then each of its lines on its own.
        const ReportItem* memo = nullptr;
        Placed above;
        above.keepWithNext = true;
        for (const ReportItem& item : band.items) {
            if (item.kind == ReportItem::Kind::Text && item.stretch && !memo) {
                memo = &item;
                continue;
            }
            QRectF rect = item.rect;
            if (item.kind == ReportItem::Kind::Text)
                addText(item, resolveText(item), above.items, rect);
            else
                addShape(item, above.items);
        }
        above.height = memo ? memo->rect.y() : band.height;
        above.newPage = band.newPage;
        out.append(above);
        if (!memo)
            return;
        // Each entry is broken into lines here, at the width it was measured for, and every line is
        // drawn on its own: a device that lays the text out a little differently can then neither
        // leave an empty line under an entry nor run one into the next.
        ReportItem piece = *memo;
        piece.wrap = false;
        piece.stretch = false;
        piece.rect.moveTop(0);
        const QFont font = ReportFonts::font(piece.font);
        piece.rect.setHeight(TextMeasure::lineHeightMm(font) + 2 * kVerticalPad);
        const qreal width = (piece.rect.width() - 2 * (piece.frame ? kFramePad : kPlainPad)) * kWidthSlack;
        QString text = resolveText(*memo);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& entry : text.split(QLatin1Char('\n'))) {
            if (entry.trimmed().isEmpty())
                continue;
            for (const QString& line : TextMeasure::wrappedLines(font, entry, width)) {
                Placed row;
                QRectF rect = piece.rect;
                addText(piece, line, row.items, rect);
                row.height = rect.height() + 0.4;
                out.append(row);
            }
        }
        return;
    }

    Placed placed;
    placed.height = band.height;
    placed.keepWithNext = band.keepWithNext;
    placed.newPage = band.newPage;
    placed.header = header;
    struct Growing {
        const ReportItem* item;
        qsizetype first;   // its primitives
        qsizetype end;
    };
    QList<Growing> growing;   // items whose frames follow the band
    for (const ReportItem& item : band.items) {
        if (item.kind != ReportItem::Kind::Text) {
            addShape(item, placed.items);
            continue;
        }
        QRectF rect = item.rect;
        const qreal gapBelow = band.height - item.rect.bottom();
        const qsizetype first = placed.items.size();
        addText(item, resolveText(item), placed.items, rect);
        if (item.growWithBand)
            growing.append({&item, first, placed.items.size()});
        if (rect.height() > item.rect.height())
            placed.height = qMax(placed.height, rect.bottom() + qMax<qreal>(0.0, gapBelow));
    }
    // Boxes of a row stand as tall as the row when one of its texts needed more lines.
    const qreal grown = placed.height - band.height;
    if (grown > 0) {
        for (const Growing& g : growing) {
            const qreal bottom = g.item->rect.bottom() + grown;
            for (qsizetype i = g.first; i < g.end; ++i) {
                ReportPrimitive& p = placed.items[i];
                if ((p.kind == ReportPrimitive::Kind::Box || p.kind == ReportPrimitive::Kind::Fill) && p.rect.bottom() < bottom)
                    p.rect.setBottom(bottom);
            }
        }
    }
    out.append(placed);
}

void PageReport::layout(ReportDocument& document)
{
    reportStart();
    if (m_data && m_data->isOpen())
        m_data->first();

    // First every band is resolved against the data (before-print steps, texts, heights) ...
    QList<Placed> placed;
    const int rows = rowsOf(m_data);
    int header = -1;
    for (const ReportBand& band : std::as_const(m_bands)) {
        switch (band.kind) {
        case ReportBand::Kind::Static:
            if (m_data && rows > 0)
                m_data->first();
            resolve(band, placed, -1);
            header = -1;
            break;
        case ReportBand::Kind::ColumnHeader:
            resolve(band, placed, -1);
            header = static_cast<int>(placed.size()) - 1;
            break;
        case ReportBand::Kind::Detail:
            for (int row = 0; row < rows; ++row) {
                m_data->setCurrentRow(row);
                resolve(band, placed, header);
            }
            break;
        case ReportBand::Kind::Summary:
            if (rows > 0)
                resolve(band, placed, header);
            break;
        case ReportBand::Kind::Empty:
            if (rows == 0)
                resolve(band, placed, header);
            break;
        }
    }

    // ... then placed on pages.
    ReportDocument laid;
    qreal y = kBodyTop;
    auto newPage = [&] {
        ReportPage page;
        page.report = m_name;
        page.nomePesq = m_nomePesq;
        page.empresa = m_empresa;
        laid.pages.append(page);
        y = kBodyTop;
    };
    auto put = [&](const Placed& band) {
        ReportPage& page = laid.pages.last();
        for (ReportPrimitive item : band.items) {
            item.rect.translate(kMargin, y);
            page.items.append(item);
        }
        y += band.height;
    };
    newPage();
    for (int i = 0; i < placed.size(); ++i) {
        const Placed& band = placed[i];
        qreal needed = band.height;
        if (band.keepWithNext && i + 1 < placed.size())
            needed += placed[i + 1].height;
        const bool atTop = y <= kBodyTop + 0.01;
        if (!atTop && (band.newPage || y + needed > kBodyBottom)) {
            newPage();
            if (band.header >= 0)
                put(placed[band.header]);
        }
        put(band);
    }
    document.append(laid);
}
