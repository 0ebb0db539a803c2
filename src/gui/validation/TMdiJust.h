#pragma once

#include "ChapterWindow.h"

#include <memory>

class Interaction;
class LimitedTextEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCriticaQARIINF;
class TDmquestionario;

// The justification page of the chapter navigator ("Justificativas dos erros da Pesquisa", outline
// item 32): every acknowledgement of the open company with its error title and help, to edit or delete.
// Its guard GravaJustificativas stores the text being edited and resolves blank justifications before
// the check, a chapter change, the navigator's closing or a guarded command goes on.
class TMdiJust : public ChapterWindow {
    Q_OBJECT
public:
    TMdiJust(TDmquestionario& dm, Interaction* ui, QWidget* parent = nullptr);
    ~TMdiJust() override;

    // True when the caller may go on; false when the user kept a blank justification (its text has
    // the focus).
    bool GravaJustificativas() override;
    // Leaving the page: nothing is stored here (the guard has run).
    void FormClose() override {}

    void LvJustSelectItem(QTreeWidgetItem* item);
    void BtnDelJustClick();

    QString codigoMostrado() const { return m_codigo; }
    bool editado() const { return m_editado; }
    bool mantemEmBranco() const { return m_mantemBranco; }

    QLabel* img = nullptr;
    QLabel* Label1 = nullptr;
    QTreeWidget* LvJust = nullptr;
    QLabel* lblJust = nullptr;
    QPushButton* BtnDelJust = nullptr;
    LimitedTextEdit* memjus = nullptr;
    QLabel* LbdTitDet = nullptr;
    LimitedTextEdit* MemDet = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    bool FormKeyDown(QKeyEvent* event);
    bool reabreJustificativas();
    bool gravaTexto(const QString& codigo, const QString& texto);
    bool apaga(const QString& codigo);
    QTreeWidgetItem* itemDoCodigo(const QString& codigo) const;
    QString empresa() const;

    TDmquestionario& m_dm;
    Interaction* m_ui;
    std::unique_ptr<TCriticaQARIINF> m_critica;
    QString m_codigo;                 // the code whose justification is shown
    bool m_editado = false;
    QTreeWidgetItem* m_linha = nullptr;
    bool m_mantemBranco = false;
    bool m_mostrando = false;
};
