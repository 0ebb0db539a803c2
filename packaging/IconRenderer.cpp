// Build tool: draws the program's icon (two office buildings on a blue tile, as the main window's
// company icon) at the sizes of the hicolor theme and writes <folder>/<N>x<N>/apps/qari.png.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {
// Draws in fixed 48-unit coordinates and leaves scaling to the painter's transform, so one set of
// numbers serves every size main() asks for.
void drawIcon(QPainter& p)
{
    // Drawn on a 48-unit square.
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
    // Runs from y 2 to 46, the tile's top and bottom edges, so both end colours are fully reached.
    QLinearGradient sky(0, 2, 0, 46);
    sky.setColorAt(0, QColor(0x4a, 0x8c, 0xdc));
    sky.setColorAt(1, QColor(0x1f, 0x3a, 0x68));
    p.fillPath(tile, sky);

    const QColor wall(0xe8, 0xee, 0xf6);
    const QColor window(0x2d, 0x6c, 0xc0);
    p.setPen(Qt::NoPen);
    p.setBrush(wall);
    p.drawRect(QRectF(9, 18, 13, 22));
    p.drawRect(QRectF(24, 9, 15, 31));
    p.setBrush(window);
    for (int row = 0; row < 5; ++row) {
        p.drawRect(QRectF(12, 21 + row * 4, 3, 2.4));
        p.drawRect(QRectF(16.5, 21 + row * 4, 3, 2.4));
    }
    // The last row starts at 12 + 6 * 4 = 36 and ends at 38.4, above the wall's foot at 40;
    // another row would cross the ground line.
    for (int row = 0; row < 7; ++row) {
        p.drawRect(QRectF(27, 12 + row * 4, 3.5, 2.4));
        p.drawRect(QRectF(32.5, 12 + row * 4, 3.5, 2.4));
    }
    // The ground line.
    p.setBrush(QColor(0xe0, 0x8a, 0x10));
    p.drawRect(QRectF(7, 40, 34, 2.5));
}
}

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "Uso: %s PASTA TAMANHO...\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        // toInt() gives 0 for text that is no number, so the check below rejects it too; icons
        // already written for earlier sizes stay.
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0)
            return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, and the drawing leaves the margin and rounded corners
        // untouched.
        image.fill(Qt::transparent);
        {
            // The inner block destroys the painter, ending its work on the image before save()
            // reads it.
            QPainter painter(&image);
            // The divisor is floating point: size 16 gives 0.33, where integer division would give
            // 0.
            painter.scale(size / 48.0, size / 48.0);
            drawIcon(painter);
        }
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        if (!folder.mkpath(sub) || !image.save(folder.filePath(sub + QStringLiteral("/qari.png")), "PNG")) {
            std::fprintf(stderr, "Não foi possível gravar o ícone de %d pixels\n", size);
            return 1;
        }
    }
    return 0;
}
