#pragma once

#include <QWidget>

class QLabel;

// The borderless grey window shown while the program starts.
class TFrmsplash : public QWidget {
    Q_OBJECT
public:
    explicit TFrmsplash(QWidget* parent = nullptr);

    // Shows the window centred on the screen and paints it at once, so it is visible during the wait.
    void showAndPaint();

    QLabel* lblSys1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblVer1 = nullptr;
    QLabel* lblVer2 = nullptr;

private:
    QLabel* addShadowedLabel(const QString& name, const QString& text, int pixelSize, const QPoint& at,
                             const QColor& color, bool shadow);
};
