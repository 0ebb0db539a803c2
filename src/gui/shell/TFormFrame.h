#pragma once

#include <QMainWindow>

class FrameClientArea;
class QMdiArea;

// The multiple-document frame window: a main window whose client area holds the child windows over
// a painted background. The frame builds its own client area, so it is always a proper frame.
class TFormFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormFrame(QWidget* parent = nullptr);

    FrameClientArea* clientArea() const { return m_client; }
    QMdiArea* mdiArea() const;

    void setImagemFundo(const QImage& image);
    void setImagemLogo(const QImage& image);
    void setPosicaoLogo(int position);

private:
    FrameClientArea* m_client;
};
