/*
 * Paints the program's pictures with QPainter instead of loading them from image files. The icon
 * functions hand a drawing routine to paintIcon, which runs it once per size on a transparent
 * pixmap, scaled so that the routine can work in a grid of 24 by 24 units, and derives a disabled
 * copy from each result. drawCommand picks the drawing by name and composes it from small shared
 * shapes; whatever is painted later covers what came before. The larger pictures are painted
 * directly in pixels on opaque images.
 */
#include "AppArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
const QColor kNavy(0x1f, 0x3a, 0x68);
const QColor kBlue(0x2d, 0x6c, 0xc0);
const QColor kGreen(0x2e, 0x8b, 0x3e);
const QColor kRed(0xc0, 0x28, 0x28);
const QColor kOrange(0xe0, 0x8a, 0x10);
const QColor kPaper(0xfb, 0xfb, 0xf6);

// A sheet whose top right corner is cut off by 6 units, so the rectangle must be wider and taller
// than that. For (4, 2, 14, 19) the cut runs from (12, 2) to (18, 8).
void page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Qt::darkGray, 1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
}

// Strokes 4 units apart, the first at y itself: y = 8 and count = 3 give 8, 12 and 16. The caller
// must choose a count that keeps the last one inside its page.
void lines(QPainter& p, qreal x, qreal y, qreal w, int count, const QColor& color)
{
    p.setPen(QPen(color, 1.5));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + i * 4), QPointF(x + w, y + i * 4));
}

void folder(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color.darker(150), 1.2));
    p.setBrush(color);
    QPainterPath path;
    path.moveTo(2, 7);
    path.lineTo(9, 7);
    path.lineTo(11, 9);
    path.lineTo(22, 9);
    path.lineTo(22, 20);
    path.lineTo(2, 20);
    path.closeSubpath();
    p.drawPath(path);
}

// A filled disc with centred text whose size follows the disc: a height of 11 gives a font of 8
// units, a height of 20 gives 15. The painter keeps the bold font and the white pen afterwards, so
// later shapes must set their own.
void badge(QPainter& p, const QColor& color, const QString& text, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(r);
    // The disc was drawn without an outline; text is drawn with the pen, so one has to be set
    // again here.
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.75));
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

// The order makes the picture: the body covers the lower edge of the sheet going in, and the sheet
// coming out is drawn over the body.
void printer(QPainter& p)
{
    p.setPen(QPen(Qt::darkGray, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(0x70, 0x78, 0x88));
    p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 14, 10, 7));
}

// The two points must differ, because the direction is divided by its length. The head is two
// strokes from the tip, 5 units back and 4 to either side: from (12, 17) to (12, 3) the unit
// vector is (0, -1), the normal (1, 0), and the strokes end at (16, 8) and (8, 8).
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color)
{
    p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    p.drawLine(to, to - u * 5 + n * 4);
    p.drawLine(to, to - u * 5 - n * 4);
}

// The names are compared exactly, case included. Coordinates are units of the 24 by 24 grid, and
// each branch sets the pen and brush it needs, since the helpers leave theirs changed.
void drawCommand(QPainter& p, const QString& name)
{
    if (name == QLatin1String("novo")) {
        page(p, QRectF(4, 2, 14, 19));
        lines(p, 7, 8, 8, 3, Qt::gray);
        badge(p, kGreen, QStringLiteral("+"), QRectF(12, 12, 11, 11));
    } else if (name == QLatin1String("abrir")) {
        folder(p, QColor(0xf0, 0xc8, 0x50));
    } else if (name == QLatin1String("fechar")) {
        folder(p, QColor(0xd8, 0xc0, 0x80));
        badge(p, kRed, QStringLiteral("×"), QRectF(12, 11, 11, 11));
    } else if (name == QLatin1String("impressora")) {
        printer(p);
    } else if (name == QLatin1String("branco")) {
        // Same sheet as "preenchido"; the text lines alone tell the two icons apart.
        page(p, QRectF(5, 2, 14, 20));
    } else if (name == QLatin1String("preenchido")) {
        page(p, QRectF(5, 2, 14, 20));
        lines(p, 8, 7, 8, 4, kBlue);
    } else if (name == QLatin1String("critica")) {
        page(p, QRectF(3, 2, 14, 19));
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 13), QPointF(12, 18), QPointF(21, 6)}));
    } else if (name == QLatin1String("erros")) {
        page(p, QRectF(3, 2, 16, 20));
        lines(p, 9, 7, 7, 4, Qt::gray);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // Each dot is 3 high and starts at 5.5, so its centre lies at 7, 11, 15 and 19, level with
        // the text lines drawn above.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QRectF(5, 5.5 + i * 4, 3, 3));
    } else if (name == QLatin1String("gravar")) {
        p.setPen(QPen(kNavy.darker(130), 1.2));
        p.setBrush(kNavy);
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 3, 10, 6));
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawRect(QRectF(6, 13, 12, 8));
    } else if (name == QLatin1String("internet") || name == QLatin1String("localizar")) {
        // Both names share the globe; only the lens or the arrow added afterwards differs.
        p.setPen(QPen(kBlue, 1.4));
        p.setBrush(QColor(0xcf, 0xe4, 0xfa));
        p.drawEllipse(QRectF(3, 3, 16, 16));
        p.drawEllipse(QRectF(7, 3, 8, 16));
        p.drawLine(QPointF(3, 11), QPointF(19, 11));
        if (name == QLatin1String("localizar")) {
            p.setPen(QPen(Qt::black, 1.4));
            // Partly transparent white, so that the globe stays visible through the lens.
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawEllipse(QRectF(11, 11, 8, 8));
            p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(18, 18), QPointF(22, 22));
        } else {
            arrow(p, QPointF(15, 21), QPointF(22, 14), kGreen);
        }
    } else if (name == QLatin1String("transmitir")) {
        p.setPen(QPen(Qt::darkGray, 1.2));
        p.setBrush(QColor(0xcf, 0xe4, 0xfa));
        p.drawRoundedRect(QRectF(2, 12, 20, 9), 2, 2);
        arrow(p, QPointF(12, 17), QPointF(12, 3), kGreen);
    } else if (name == QLatin1String("recibo")) {
        page(p, QRectF(5, 2, 14, 20));
        lines(p, 8, 6, 8, 2, Qt::gray);
        p.setPen(QPen(kGreen, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 15), QPointF(11, 18), QPointF(16, 12)}));
    } else if (name == QLatin1String("sair")) {
        p.setPen(QPen(QColor(0x6b, 0x4a, 0x2a), 1.2));
        p.setBrush(QColor(0xa8, 0x74, 0x40));
        p.drawRect(QRectF(4, 2, 11, 20));
        p.setBrush(Qt::yellow);
        p.drawEllipse(QRectF(11, 11, 2, 2));
        arrow(p, QPointF(13, 12), QPointF(22, 12), kRed);
    } else if (name == QLatin1String("calculadora")) {
        p.setPen(QPen(Qt::darkGray, 1.2));
        p.setBrush(QColor(0x55, 0x5d, 0x6b));
        p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
        p.setBrush(QColor(0xc8, 0xe6, 0xc0));
        p.drawRect(QRectF(6, 4, 12, 5));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // A 3 by 3 block of keys: the last one starts at (14.6, 18.2) and ends at (17.6, 20.6),
        // still inside the body, which ends at (20, 22).
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(6 + c * 4.3, 11 + r * 3.6, 3, 2.4));
    } else if (name == QLatin1String("backup")) {
        p.setPen(QPen(Qt::darkGray, 1.2));
        p.setBrush(QColor(0xd0, 0xd4, 0xdc));
        p.drawRoundedRect(QRectF(2, 13, 20, 8), 2, 2);
        // The arrow points down to the box here and up from it in "restaurar"; direction and
        // colour are the only differences between the two.
        arrow(p, QPointF(12, 2), QPointF(12, 12), kBlue);
    } else if (name == QLatin1String("restaurar")) {
        p.setPen(QPen(Qt::darkGray, 1.2));
        p.setBrush(QColor(0xd0, 0xd4, 0xdc));
        p.drawRoundedRect(QRectF(2, 13, 20, 8), 2, 2);
        arrow(p, QPointF(12, 12), QPointF(12, 2), kOrange);
    } else if (name == QLatin1String("importar")) {
        page(p, QRectF(9, 2, 13, 20));
        lines(p, 12, 8, 7, 3, Qt::gray);
        arrow(p, QPointF(1, 12), QPointF(11, 12), kBlue);
    } else if (name == QLatin1String("reparar")) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x68), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 19), QPointF(14, 10));
        p.setPen(QPen(QColor(0x60, 0x60, 0x68), 1.2));
        p.setBrush(QColor(0x90, 0x90, 0x98));
        // Drawn after the handle so that the ring covers its upper end; the lighter circle then
        // sits off centre to suggest the opening.
        p.drawEllipse(QRectF(11, 3, 10, 10));
        p.setBrush(QColor(0xf0, 0xf0, 0xf0));
        p.drawEllipse(QRectF(15, 4, 5, 5));
    } else if (name == QLatin1String("ajuda")) {
        badge(p, kBlue, QStringLiteral("?"), QRectF(2, 2, 20, 20));
    } else if (name == QLatin1String("produtos")) {
        page(p, QRectF(3, 2, 16, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        // The squares are centred at 7.25, 11.25 and so on, which puts them beside the text lines
        // that start at 7.2.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(6, 6 + i * 4, 3, 2.5));
        lines(p, 11, 7.2, 6, 4, Qt::gray);
    } else if (name == QLatin1String("empresa")) {
        p.setPen(QPen(kNavy, 1));
        p.setBrush(QColor(0x9a, 0xb4, 0xd8));
        p.drawRect(QRectF(3, 6, 9, 15));
        p.drawRect(QRectF(12, 2, 9, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The left building is lower, so its windows are 3 units apart instead of 4; the last rows
        // end at 19.6 and 19, above the common base at 21.
        for (int r = 0; r < 4; ++r) {
            p.drawRect(QRectF(5, 9 + r * 3, 2, 1.6));
            p.drawRect(QRectF(14, 5 + r * 4, 2, 2));
            p.drawRect(QRectF(17, 5 + r * 4, 2, 2));
        }
    } else {
        // An unknown name still gets a recognisable icon: a grey disc with its first letter in
        // upper case. An empty name gives the disc without a letter.
        badge(p, Qt::gray, name.left(1).toUpper(), QRectF(2, 2, 20, 20));
    }
}

// The routine is called before this returns and is not kept, so it may capture by reference. It
// runs three times and should draw the same thing each time. Pixmaps need a running
// QGuiApplication.
QIcon paintIcon(const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Pen widths and font sizes scale along with the coordinates: at size 16 everything is
        // drawn at two thirds, at 24 one unit is one pixel.
        p.scale(size / 24.0, size / 24.0);
        paint(p);
        // Painting must be finished before the pixmap is copied into the icon and converted to an
        // image.
        p.end();
        icon.addPixmap(pixmap);
        // Disabled commands show a faint grey copy, clearly apart from the enabled ones.
        QImage grey = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // The conversion above gives 32-bit pixels with colour not multiplied by alpha, so grey
        // level and opacity can be changed independently and a scan line can be read as QRgb
        // values.
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // Lifts and flattens the tones: black becomes 110 and white 237, so neither
                // extreme remains.
                const int g = 110 + qGray(line[x]) / 2;
                // Opacity drops to 45 percent, 255 becoming 114; transparent pixels stay
                // transparent.
                line[x] = qRgba(g, g, g, qAlpha(line[x]) * 45 / 100);
            }
        }
        icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    }
    return icon;
}
}

// Meant to be repeated side by side: the diagonals are 12 pixels apart and 96 is a multiple of 12,
// so they continue across the edges. A new size or spacing must keep that ratio whole.
QImage AppArt::backgroundTile()
{
    QImage tile(96, 96, QImage::Format_RGB32);
    tile.fill(QColor(0xe6, 0xec, 0xf3));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd9, 0xe1, 0xeb), 1));
    // Starting at -96 brings in the lines that enter from the left edge; without them the upper
    // left half would be empty.
    for (int i = -96; i < 96; i += 12)
        p.drawLine(i, 96, i + 96, 0);
    p.setPen(QPen(QColor(0xcf, 0xd8, 0xe4), 1));
    p.drawRect(0, 0, 95, 95);
    return tile;
}

QImage AppArt::logo()
{
    // White is neutral under the AND with the background: only the drawing shows.
    QImage image(420, 230, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(0x9c, 0xae, 0xc6);
    // A small skyline of buildings under construction.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(40, 70, 34, 80);
    p.drawRect(80, 40, 40, 110);
    p.drawRect(126, 90, 30, 60);
    p.setBrush(Qt::white);
    // The windows fit the middle building, which spans 80 to 120 across and 40 to 150 down:
    // columns start at 86, 97 and 108, rows run from 50 to 130.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (50 + r * 16 < 140)
                p.drawRect(86 + c * 11, 50 + r * 16, 6, 8);
        }
    }
    // A crane: mast, jib and hanging cable, then a thin brace and foot. The mast stands at 150,
    // where the buildings also end.
    p.setPen(QPen(ink, 4));
    p.drawLine(170, 150, 170, 20);
    p.drawLine(150, 24, 250, 24);
    p.drawLine(230, 24, 230, 60);
    p.setPen(QPen(ink, 2));
    p.drawLine(170, 36, 190, 24);
    p.drawLine(170, 150, 180, 150);
    QFont big(QStringLiteral("Sans Serif"));
    big.setPixelSize(72);
    big.setBold(true);
    p.setFont(big);
    p.setPen(ink);
    p.drawText(QRect(190, 60, 230, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QARI"));
    QFont small(QStringLiteral("Sans Serif"));
    small.setPixelSize(17);
    p.setFont(small);
    p.drawText(QRect(20, 162, 400, 26), Qt::AlignCenter, QStringLiteral("Pesquisa Anual da Indústria da Construção"));
    p.drawText(QRect(20, 190, 400, 26), Qt::AlignCenter, QStringLiteral("ZENA"));
    p.setPen(QPen(ink, 2));
    p.drawLine(30, 155, 390, 155);
    return image;
}

QImage AppArt::splashPicture()
{
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, 300);
    gradient.setColorAt(0, QColor(0x9a, 0x9a, 0x9a));
    gradient.setColorAt(1, QColor(0x6e, 0x6e, 0x6e));
    // The gradient covers the whole image, which matters because a new QImage holds undefined
    // pixels.
    p.fillRect(image.rect(), gradient);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x5a, 0x5a));
    // Each building's top and height add up to 300, so all stand on the lower edge; a change to
    // one needs the other adjusted.
    p.drawRect(30, 200, 40, 100);
    p.drawRect(76, 170, 50, 130);
    p.drawRect(132, 220, 36, 80);
    p.drawRect(380, 190, 60, 110);
    p.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), 5));
    p.drawLine(200, 300, 200, 150);
    p.drawLine(180, 155, 330, 155);
    p.drawLine(310, 155, 310, 200);
    return image;
}

QIcon AppArt::commandIcon(const QString& name)
{
    return paintIcon([&](QPainter& p) { drawCommand(p, name); });
}

QIcon AppArt::errorIcon(int imageIndex)
{
    return paintIcon([imageIndex](QPainter& p) {
        switch (imageIndex) {
        case 19: badge(p, kRed, QStringLiteral("×"), QRectF(2, 2, 20, 20)); break;
        case 21: badge(p, kOrange, QStringLiteral("!"), QRectF(2, 2, 20, 20)); break;
        case 18: badge(p, kBlue, QStringLiteral("J"), QRectF(2, 2, 20, 20)); break;
        case 23: badge(p, kGreen, QStringLiteral("✓"), QRectF(2, 2, 20, 20)); break;
        // Every other index, including the 3 of an empty list, gets the neutral information badge.
        default: badge(p, QColor(0x60, 0x80, 0xa0), QStringLiteral("i"), QRectF(2, 2, 20, 20)); break;
        }
    });
}
