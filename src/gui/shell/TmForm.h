#pragma once

#include "ChapterNavigator.h"

#include <QPointer>
#include <QWidget>

class ChapterWindow;
class ErrorBar;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TClipBoardZENA;
class ShellCommands;

// The chapter navigator of the open company: an outline of the questionnaire's chapters on the left,
// the current chapter on the right. It shows one chapter window at a time, leads the user through the
// fields of the selected error, and records the check's outcome on the company when it closes.
class TmForm : public QWidget, public ChapterNavigator {
    Q_OBJECT
public:
    explicit TmForm(ShellCommands* shell, QWidget* parent = nullptr);
    ~TmForm() override;

    void setCabecalho(const QString& cnpj, const QString& razao);

    // The outline item selected (1..32), 0 when none.
    int selectedItem() const override;
    // Selects an item; when the selection changes the chapter is shown (Outline1Click).
    void selectItem(int item) override;
    QTreeWidgetItem* outlineItem(int item) const;

    void Outline1Click() override;
    ChapterWindow* currentChapter() const override;
    void setCompanyName(const QString& razao) override;
    void setOutlineEnabled(bool enabled) override;
    void FocaErro(ChapterWindow* chapter);
    void CriaComponente(ChapterWindow* chapter);
    void spProxClick();
    void spAntClick();
    void spJustClick();
    void spConfClick();

    // The justification guard of the current chapter.
    bool GravaJustificativas();
    // Closing: check, error mark and workstation on the company's row, leave the chapter, back to the
    // no-company state. False when refused (a kept empty justification).
    bool Fechar();

    // The chapter window shown and its error bar.
    QPointer<ChapterWindow> FormularioAtual;
    QPointer<ErrorBar> BarraErro;
    TClipBoardZENA* ClipboardApoio = nullptr;

    QWidget* Panel4 = nullptr;
    QLabel* LblCnpj = nullptr;
    QLabel* LblRazao = nullptr;
    QTreeWidget* Outline1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel1 = nullptr;
    QScrollArea* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QMenu* PpMnContexto = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void buildOutline();
    void buildContextMenu();
    void fechaFormularioAtual();
    void mostraCapitulo(int item);
    // The justification page (item 32) on the open company's acknowledgements.
    ChapterWindow* justificationPage();
    void stepField(int delta);
    QWidget* activeEditControl() const;
    bool isInside(const QWidget* widget) const;

    ShellCommands* m_shell;
    QVBoxLayout* m_hostLayout = nullptr;
    QVBoxLayout* m_panel1Layout = nullptr;
    bool m_shown = false;
    bool m_inOutlineClick = false;
    QTreeWidgetItem* m_itemJustSelected = nullptr;
    int m_itemMostrado = 0;   // the outline item whose chapter is shown
};
