#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QPrinter;
class QRadioButton;
class QSpinBox;

// "Configurar Impressora": the printer set-up of the run. It shows the set-up of `printer` (queue,
// paper, orientation, copies) and, on "OK", writes the choice back into it, so that every later print
// starts from it. The papers offered are those of the chosen queue.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QPrinter& printer, QWidget* parent = nullptr);
    ~PrinterSetupDialog() override;

    QComboBox* cbImpressora;
    QComboBox* cbPapel;
    QRadioButton* rbRetrato;
    QRadioButton* rbPaisagem;
    QSpinBox* spCopias;
    QDialogButtonBox* botoes;

    // Writes the choice into the printer (what "OK" does before closing).
    void aplica();

private:
    void preenchePapeis();

    QPrinter& m_printer;
};
