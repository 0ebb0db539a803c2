#pragma once

#include <QDialog>

class Interaction;
class TDmquestionario;
class Dataset;
class DatasetGrid;
class QLineEdit;
class QPushButton;

// "Consulta a Classificação CNAE": a modal search of the CNAE table by code or description that
// answers the chosen code followed by its check digit.
class TfrmCnae : public QDialog {
    Q_OBJECT
public:
    // `dm` answers the messages (through its interaction); null for none.
    explicit TfrmCnae(TDmquestionario* dm, QWidget* parent = nullptr);
    ~TfrmCnae() override;

    // Opens the table; false (after "Erro na Abertura da tabela CNAE") when it cannot be read.
    bool FormCreate();
    // Shows the search modally; true with the code and check digit on OK.
    static bool Executa(QWidget* parent, TDmquestionario* dm, QString& cnaeComDv);

    // CNAE + DVCNAE of the current row (empty when there is none).
    QString Resultado() const;

    QLineEdit* edtCnae;
    DatasetGrid* dbgCnae;
    QPushButton* btnOK;
    QPushButton* btnCancelar;
    QPushButton* btnConsultar;

    void edtCnaeChange(const QString& text);
    void btnConsultarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Interaction* ui() const;

    TDmquestionario* m_dm;
    Dataset* m_query;
};
