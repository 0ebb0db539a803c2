#pragma once

#include <QWidget>

// Base of the chapter windows. A chapter window is never shown by itself: the chapter navigator
// creates it, places it in its host panel and closes it when another chapter is chosen. Its controls
// keep the chapter window as parent, so a control is found by name inside the window.
class ChapterWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChapterWindow(QWidget* parent = nullptr);

    // Called once the window sits in the navigator's host panel (bind look-ups, set ready marks).
    virtual void chapterShown() {}
    // Called before the navigator removes the window: save what is being edited.
    virtual void FormClose() {}
    // The justification guard: the justification page answers false while the user keeps an empty
    // justification; every other chapter lets the caller go on.
    virtual bool GravaJustificativas() { return true; }
    // An error about a product was chosen in the error list: the products chapter positions its grid
    // on the product with this code; other chapters ignore it.
    virtual void showProduct(const QString& productCode) { Q_UNUSED(productCode) }
    // Text naming the chapter when it locks the shell ("INFORMAÇÕES CADASTRAIS / 02-IDENTIFICAÇÃO DA EMPRESA").
    virtual QString lockDescription() const { return {}; }

    // The control of this window with the given name, compared without regard to case; null when none.
    QWidget* findControl(const QString& name) const;
    static QWidget* findControlIn(const QWidget* root, const QString& name);

    // The light blue of the data-entry panels.
    static QColor panelColor();
    static void AplicaCor(QWidget* panel);
};
