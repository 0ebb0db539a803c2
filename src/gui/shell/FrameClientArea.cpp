/*
 * Paints the area behind the child windows from a tile image and a logo. paintEvent() has
 * renderBackground() compose the whole background, which asks logoPosition() for the logo's
 * corner.
 */
#include "FrameClientArea.h"

#include <QPainter>
#include <QPaintEvent>

FrameClientArea::FrameClientArea(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("ClientArea"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// In an area 800 wide, a logo 200 wide with a margin of 10 starts at x 590 on the right and at 300
// when centred. Centring ignores the margins.
QPoint FrameClientArea::logoPosition(const QSize& usable) const
{
    const int w = usable.width();
    const int h = usable.height();
    const int lw = m_logo.width();
    const int lh = m_logo.height();
    switch (m_posicao) {
    case 1: return {MargemLogoX, MargemLogoY};
    case 2: return {w - lw - MargemLogoX, MargemLogoY};
    case 3: return {MargemLogoX, h - lh - MargemLogoY};
    case 4: return {w - lw - MargemLogoX, h - lh - MargemLogoY};
    default: return {(w - lw) / 2, (h - lh) / 2};
    }
}

QImage FrameClientArea::renderBackground(const QSize& usable) const
{
    // At least one pixel, because a painter cannot open on an empty image.
    QImage canvas(usable.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&canvas);
    if (!m_fundo.isNull()) {
        // The extra row covers the remainder: height 600 with tiles of 256 gives 2 + 1 = 3 rows.
        const int rows = usable.height() / m_fundo.height() + 1;
        const int columns = usable.width() / m_fundo.width() + 1;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                painter.drawImage(c * m_fundo.width(), r * m_fundo.height(), m_fundo);
    } else {
        canvas.fill(palette().color(QPalette::Window));
    }
    if (!m_logo.isNull()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(logoPosition(usable), m_logo.convertToFormat(QImage::Format_RGB32));
    }
    return canvas;
}

void FrameClientArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QImage canvas = renderBackground(viewport()->size());
    painter.drawImage(event->rect().topLeft(), canvas, event->rect());
}
