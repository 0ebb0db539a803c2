/*
 * Paints small round icons, a white sign on a coloured disc, and keeps them in a static table by
 * image number so that a number is drawn once. It uses QPixmap, so the application object must
 * exist before the first call.
 */
#include "ErrorIcons.h"

#include "validation/ErrorKind.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {
// The disc is 14 pixels wide in a 16 pixel image; the free pixel on each side leaves room for the
// smoothed outline.
QIcon draw(const QColor& fill, const QString& letter)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(fill.darker(140));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}
}

QIcon ErrorIcons::icon(int imageIndex)
{
    static QHash<int, QIcon> cache;
    if (!cache.contains(imageIndex)) {
        switch (imageIndex) {
        case ErrorImages::Confirme:
            cache.insert(imageIndex, draw(QColor(0xe0, 0x90, 0x00), QStringLiteral("?")));
            break;
        case ErrorImages::Justifique:
            cache.insert(imageIndex, draw(QColor(0x20, 0x60, 0xc0), QStringLiteral("J")));
            break;
        case ErrorImages::NoErrorsAfterCheck:
        case ErrorImages::NoErrorsOnShow:
            cache.insert(imageIndex, draw(QColor(0x20, 0x90, 0x40), QStringLiteral("✓")));
            break;
        // A number without a case of its own gets the red sign, not an empty icon, and is cached
        // under that number.
        default:
            cache.insert(imageIndex, draw(QColor(0xc0, 0x20, 0x20), QStringLiteral("!")));
            break;
        }
    }
    return cache.value(imageIndex);
}
