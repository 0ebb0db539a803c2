/*
 * Builds a frameless window that stays on top, sized to the splash picture, with the title,
 * version and institute texts laid over it as labels. The constructor prepares everything;
 * showAndPaint then centres the window and forces the painting before it returns, without waiting
 * for the event loop.
 */
#include "TFrmsplash.h"

#include "AppArt.h"
#include "InstituteInfo.h"
#include "context/SurveyEdition.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TFrmsplash::TFrmsplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Frmsplash"));
    const QImage picture = AppArt::splashPicture();
    // The window takes the picture's size, so the positions given to the texts below are pixels of
    // the picture.
    setFixedSize(picture.size());
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QPixmap::fromImage(picture));
    image->setGeometry(rect());

    const QString title = QStringLiteral("QARI - %1").arg(SurveyEdition::year());
    const QString version = QStringLiteral("Versão %1 - %2").arg(SurveyEdition::version(), SurveyEdition::versionDate());
    // Each text is drawn twice, a dark shadow under the light text.
    Label2 = addShadowedLabel(QStringLiteral("Label2"), title, 40, QPoint(32, 32), Qt::black, true);
    // Labels created later lie above earlier ones, so the shadow has to come first. It sits 2
    // pixels right and down for the large texts (32,32 against 30,30) and 1 pixel for the small
    // ones.
    lblSys1 = addShadowedLabel(QStringLiteral("lblSys1"), title, 40, QPoint(30, 30), Qt::white, false);
    lblVer2 = addShadowedLabel(QStringLiteral("lblVer2"), version, 14, QPoint(33, 88), Qt::black, true);
    lblVer1 = addShadowedLabel(QStringLiteral("lblVer1"), version, 14, QPoint(32, 87), QColor(0xff, 0xf2, 0xa8), false);
    addShadowedLabel(QStringLiteral("lblSigla2"), InstituteInfo::acronym(), 26, QPoint(32, 122), Qt::black, true);
    addShadowedLabel(QStringLiteral("lblSigla1"), InstituteInfo::acronym(), 26, QPoint(30, 120), Qt::white, false);
    addShadowedLabel(QStringLiteral("lblNome2"), InstituteInfo::fullName(), 13, QPoint(31, 157), Qt::black, true);
    addShadowedLabel(QStringLiteral("lblNome1"), InstituteInfo::fullName(), 13, QPoint(30, 156), Qt::white, false);
}

// With shadow set, color is ignored and black at opacity 150 of 255 is used, so the picture shows
// through.
QLabel* TFrmsplash::addShadowedLabel(const QString& name, const QString& text, int pixelSize, const QPoint& at,
                                     const QColor& color, bool shadow)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, shadow ? QColor(0, 0, 0, 150) : color);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // No layout manages these labels, so the size is taken from the text here, once the font is
    // set.
    label->adjustSize();
    label->move(at);
    return label;
}

void TFrmsplash::showAndPaint()
{
    // The available area leaves out the task bar. Taking half the window's size from its centre
    // gives the top-left corner; with no screen the window stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // repaint draws at once instead of queuing an update, and processEvents lets the pending
    // window-system events through.
    repaint();
    QCoreApplication::processEvents();
}
