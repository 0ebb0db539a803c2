/*
 * Paints laid-out pages, whose positions are millimetres from the sheet's corner, on whatever
 * device the painter has. print and renderPage both go through paintPage, which reads the device's
 * resolution, draws the frame and then the page's own items. The same layout therefore serves
 * paper, preview and images, and the resolution must be set before painting starts.
 */
#include "ReportDocument.h"

#include "ReportFonts.h"
#include "ReportGeometry.h"
#include "ReportLogo.h"
#include "TextMeasure.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QSet>

using namespace ReportGeometry;

namespace {
// Converts sheet millimetres to device dots, with a separate resolution for each axis.
struct Mapper {
    qreal dpiX;
    qreal dpiY;
    QRectF rect(const QRectF& mm) const { return toDots(mm, dpiX, dpiY); }
    QPointF point(const QPointF& mm) const { return QPointF(toDots(mm.x(), dpiX), toDots(mm.y(), dpiY)); }
    // Never thinner than one dot: 0.2 mm at 96 dpi would be about 0.76 dots and is raised to 1.
    qreal pen(qreal mm) const { return qMax<qreal>(1.0, toDots(mm, dpiX)); }
};

void drawText(QPainter& painter, const Mapper& map, const QRectF& mm, const QFont& font, Qt::Alignment align,
              const QString& text, bool wrap = false, const QColor& colour = Qt::black)
{
    painter.setFont(font);
    painter.setPen(colour);
    if (wrap)
        painter.drawText(map.rect(mm), text, TextMeasure::wrapOption(align));
    else
        painter.drawText(map.rect(mm), static_cast<int>(align), text);
}

void drawPrimitive(QPainter& painter, const Mapper& map, const ReportPrimitive& item)
{
    switch (item.kind) {
    case ReportPrimitive::Kind::Text:
        drawText(painter, map, item.rect, item.font, item.align, item.text, item.wrap,
                 item.colour.isValid() ? item.colour : QColor(Qt::black));
        break;
    case ReportPrimitive::Kind::Box:
        painter.setPen(QPen(Qt::black, map.pen(item.lineWidth)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(map.rect(item.rect));
        break;
    case ReportPrimitive::Kind::Line:
        painter.setPen(QPen(Qt::black, map.pen(item.lineWidth)));
        // The rectangle's corners serve as the two endpoints, so a negative width or height is
        // meaningful here and must not be normalised.
        painter.drawLine(map.point(item.rect.topLeft()), map.point(item.rect.bottomRight()));
        break;
    case ReportPrimitive::Kind::Fill:
        painter.fillRect(map.rect(item.rect), item.colour);
        break;
    }
}

// The title band (logo, institute, survey title, company) and the footer with the page number.
void drawFrame(QPainter& painter, const Mapper& map, const ReportPage& page, int number, int count)
{
    const qreal top = kMargin;
    ReportLogo::paint(painter, map.rect(QRectF(kMargin, top + 1.0, 24.0, 15.0)));
    drawText(painter, map, QRectF(kMargin + 27.0, top, 95.0, 5.5), ReportFonts::font(ReportFont::Title), Qt::AlignLeft | Qt::AlignVCenter,
             ReportDocument::nomeInstituto());
    drawText(painter, map, QRectF(kMargin + 27.0, top + 5.5, 95.0, 4.5), ReportFonts::font(ReportFont::Caption),
             Qt::AlignLeft | Qt::AlignVCenter, ReportDocument::nomePesquisa());
    drawText(painter, map, QRectF(kMargin + 27.0, top + 11.0, 95.0, 6.0), ReportFonts::font(ReportFont::Part),
             Qt::AlignLeft | Qt::AlignVCenter, page.nomePesq);

    // The company: as large as fits in the right part of the band, on up to three lines.
    const QRectF companyBox(kMargin + 112.0, top, kContentWidth - 112.0, kHeaderHeight - 1.0);
    if (!page.empresa.isEmpty()) {
        QFont font = ReportFonts::font(ReportFont::Group);
        // Shrinks in quarter points from the Group size of 8.5 down to 6 at the least, so at most
        // ten steps. Text that is still too tall at 6 points is drawn at that size. Measuring 0.5
        // mm narrower than the box leaves some slack for the wrapping.
        while (font.pointSizeF() > 6.0 && TextMeasure::wrappedHeightMm(font, page.empresa, companyBox.width() - 0.5) > companyBox.height())
            font.setPointSizeF(font.pointSizeF() - 0.25);
        drawText(painter, map, companyBox, font, Qt::AlignRight | Qt::AlignVCenter, page.empresa, true);
    }
    painter.setPen(QPen(Qt::black, map.pen(0.4)));
    const qreal rule = top + kHeaderHeight;
    painter.drawLine(map.point(QPointF(kMargin, rule)), map.point(QPointF(kPageWidth - kMargin, rule)));

    // Comes to 281 mm, with the rule at 282, while the body ends at kBodyBottom, 280. A change to
    // these offsets has to keep that gap.
    const qreal footer = kPageHeight - kMargin - kFooterHeight;
    painter.setPen(QPen(Qt::black, map.pen(0.2)));
    painter.drawLine(map.point(QPointF(kMargin, footer + 1.0)), map.point(QPointF(kPageWidth - kMargin, footer + 1.0)));
    const QFont small = ReportFonts::font(ReportFont::Caption);
    drawText(painter, map, QRectF(kMargin, footer + 1.5, 120.0, kFooterHeight - 1.5), small, Qt::AlignLeft | Qt::AlignVCenter,
             page.nomePesq + QStringLiteral(" - ") + ReportDocument::nomePesquisa());
    drawText(painter, map, QRectF(kPageWidth - kMargin - 60.0, footer + 1.5, 60.0, kFooterHeight - 1.5), small,
             Qt::AlignRight | Qt::AlignVCenter, ReportDocument::textoPagina(number, count));
}
}

QString ReportDocument::nomeInstituto()
{
    return QStringLiteral("Instituto Nacional de Estatística ZENA");
}

QString ReportDocument::nomePesquisa()
{
    return QStringLiteral("Pesquisa Anual da Indústria da Construção");
}

QString ReportDocument::textoPagina(int page, int count)
{
    return QStringLiteral("Página %1 de %2").arg(page).arg(count);
}

void ReportDocument::append(const ReportDocument& other)
{
    pages.append(other.pages);
}

QStringList ReportDocument::reports() const
{
    QStringList names;
    for (const ReportPage& page : pages) {
        // Compares with the last name only, which relies on the pages of one report being
        // adjacent: A, A, B gives A, B.
        if (names.isEmpty() || names.last() != page.report)
            names.append(page.report);
    }
    return names;
}

QStringList ReportDocument::textsOf(const QString& name) const
{
    QStringList result;
    for (const ReportPage& page : pages)
        result += page.textsOf(name);
    return result;
}

QList<int> ReportDocument::pagesOf(const QString& report) const
{
    QList<int> indexes;
    for (int i = 0; i < pageCount(); ++i) {
        if (pages[i].report == report)
            indexes.append(i);
    }
    return indexes;
}

void ReportDocument::prepare(QPagedPaintDevice& device)
{
    // Zero margins put the painter's origin at the sheet's corner, from which paintPage measures;
    // kMargin then supplies the visible margin. Call this before print.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void ReportDocument::paintPage(QPainter& painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    // Read from the painter's current device on each call, so nothing about the resolution is kept
    // in the document.
    const Mapper map{static_cast<qreal>(painter.device()->logicalDpiX()), static_cast<qreal>(painter.device()->logicalDpiY())};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const ReportPage& page = pages[index];
    // The total is that of the whole document, so printing only page 3 of 10 still says "Página 3
    // de 10".
    drawFrame(painter, map, page, index + 1, pageCount());
    // Items are painted in list order, so shading has to come before the text it lies behind.
    for (const ReportPrimitive& item : page.items)
        drawPrimitive(painter, map, item);
    painter.restore();
}

bool ReportDocument::print(QPagedPaintDevice& device, int from, int to) const
{
    if (pages.isEmpty())
        return false;
    // Out-of-range bounds are clamped: with 6 pages, 5 to 2 prints page 5 alone and 0 to 9 prints
    // all six. The empty case has already returned, as qBound needs a maximum of at least 1.
    const int first = qBound(1, from, pageCount());
    const int last = (to <= 0) ? pageCount() : qBound(first, to, pageCount());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // A sheet other than the form's own (the paper or orientation chosen for a printer): the form is
    // drawn whole, as large as the sheet allows, centred.
    const QSizeF sheet = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The half-millimetre tolerance keeps rounding in the device's page size from triggering a
    // rescale.
    if (sheet.isValid() && (qAbs(sheet.width() - kPageWidth) > 0.5 || qAbs(sheet.height() - kPageHeight) > 0.5)) {
        const qreal scale = qMin(sheet.width() / kPageWidth, sheet.height() / kPageHeight);
        const qreal dotsPerMm = device.logicalDpiX() / 25.4;
        // On a 215.9 x 279.4 mm sheet the scale is min(1.028, 0.941) = 0.941, the form becomes
        // 197.6 mm wide and moves right by 9.2 mm. Translating before scaling keeps that offset in
        // unscaled dots. paintPage saves and restores the painter, so the transform holds for
        // every page.
        painter.translate((sheet.width() - kPageWidth * scale) / 2 * dotsPerMm, (sheet.height() - kPageHeight * scale) / 2 * dotsPerMm);
        painter.scale(scale, scale);
    }
    for (int page = first; page <= last; ++page) {
        // begin already supplies the first sheet; asking for another before it would leave a blank
        // page in front.
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, page - 1);
    }
    return painter.end();
}

QImage ReportDocument::renderPage(int index, qreal dpi) const
{
    QImage image(qRound(toDots(kPageWidth, dpi)), qRound(toDots(kPageHeight, dpi)), QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dpi gives 3780 dots per metre. This must be set before painting,
    // because paintPage takes its scale from the image's resolution, not from `dpi`.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage is uninitialised; with an index out of range this white sheet is also the whole
    // result.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, index);
    painter.end();
    return image;
}
