#pragma once

#include <QObject>

class QWidget;

// The clipboard commands of the navigator's context menu. Each acts on the active control when it is
// an edit field (single- or multi-line) and does nothing otherwise. Pasting runs the field's key rule
// on every character, as if typed, so a numeric field never receives letters through the clipboard.
class TClipBoardZENA : public QObject {
    Q_OBJECT
public:
    explicit TClipBoardZENA(QObject* parent = nullptr);

    void Desfazer(QWidget* control);
    void Recortar(QWidget* control);
    void Copiar(QWidget* control);
    void Colar(QWidget* control);
    void Excluir(QWidget* control);
    void SelecionarTudo(QWidget* control);

    // Whether the operations act on this control.
    static bool isEditField(const QWidget* control);
};
