#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

// "Impressão": the generic chapter-selection dialog. `cboxTodos` ("Imprimir todos os capítulos",
// ticked at start) stands for every chapter; the chapter check boxes of a derived dialog live in
// `GroupBox1`. Ticking `cboxTodos` clears them; clicking one ticks `cboxTodos` exactly when none is
// ticked any more. "OK" runs the overridable accept operation, "Cancelar" closes.
class TFrmPrintCapPai : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrintCapPai(QWidget* parent = nullptr);
    ~TFrmPrintCapPai() override;

    enum class Modo { Limpa, Testa };
    // Walks a control: visible group boxes and panels with children (not radio groups) are entered;
    // check boxes are cleared (Limpa) or tested (Testa: true as soon as one is ticked).
    static bool PercorreControles(QWidget* control, Modo modo);

    QCheckBox* cboxTodos;
    QGroupBox* GroupBox1;
    QPushButton* Button1;
    QPushButton* Button2;

    void Button1Click();
    void Button2Click();
    void cboxTodosClick();
    // A chapter check box was clicked.
    void capituloClick();

protected:
    // The accept operation of "OK".
    virtual void Aceita();
    // The layout of GroupBox1, where a derived dialog puts its groups.
    QVBoxLayout* corpo() const { return m_corpo; }
    // Makes a chapter check box follow the coupling with `cboxTodos`.
    void registraCapitulo(QCheckBox* box);

private:
    QVBoxLayout* m_corpo;
};
