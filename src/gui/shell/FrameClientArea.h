#pragma once

#include <QImage>
#include <QMdiArea>

// The client area of the frame window: the child windows live here, over a tiled background with a
// logo drawn on it. The logo is combined with the background by a bitwise AND, so its white parts let
// the tiles show through.
class FrameClientArea : public QMdiArea {
    Q_OBJECT
public:
    explicit FrameClientArea(QWidget* parent = nullptr);

    void setImagemFundo(const QImage& image) { m_fundo = image; viewport()->update(); }
    void setImagemLogo(const QImage& image) { m_logo = image; viewport()->update(); }
    void setPosicaoLogo(int position) { m_posicao = position; viewport()->update(); }
    QImage ImagemFundo() const { return m_fundo; }
    QImage ImagemLogo() const { return m_logo; }
    int PosicaoLogo() const { return m_posicao; }
    int MargemLogoX = 10;
    int MargemLogoY = 10;

    // Where the logo goes in an area of the given size (coordinates may be negative for a large logo).
    QPoint logoPosition(const QSize& usable) const;
    // The background as painted for an area of the given size.
    QImage renderBackground(const QSize& usable) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_fundo;
    QImage m_logo;
    int m_posicao = 0;
};
