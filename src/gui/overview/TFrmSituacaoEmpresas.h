#pragma once

#include "status/CompanyBatch.h"

#include <QDialog>
#include <QStringList>

class CompanyStatusFilter;
class CompanyStatusModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class ShellCommands;

// "Situação das Empresas": every registered company in one table (CNPJ, name, chapters with answers,
// errors of the last check by kind and its time, error mark, last package, last backup), sortable by
// every column and filtered as the user types. Selected companies can be checked, exported or backed
// up in one run, each with the rules it has alone (CompanyBatch); a double click (or Enter) opens the
// company in the navigator, as the company dialog does. The list can be written to CSV or PDF.
class TFrmSituacaoEmpresas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSituacaoEmpresas(ShellCommands* shell, QWidget* parent = nullptr);
    ~TFrmSituacaoEmpresas() override;

    // Reads the companies again (after a batch, or when told).
    void Atualiza();
    // The roots of the selected companies, in the order shown.
    QStringList empresasSelecionadas() const;
    // Runs an operation on the selected companies; the folder is asked for when needed. Answers how
    // many companies it finished (a cancelled run keeps what finished).
    int executa(CompanyBatch::Operacao operacao);
    void abreEmpresa(const QString& empresa);
    void exportaCsv();
    void exportaPdf();

    CompanyStatusModel* modelo() const { return m_model; }
    CompanyStatusFilter* filtro() const { return m_filter; }

    QLineEdit* edtFiltro = nullptr;
    QTableView* grdEmpresas = nullptr;
    QPushButton* btnSelecionarTodas = nullptr;
    QPushButton* btnVerificar = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnCopia = nullptr;
    QPushButton* btnAbrir = nullptr;
    QPushButton* btnCsv = nullptr;
    QPushButton* btnPdf = nullptr;
    QPushButton* btnFechar = nullptr;
    QLabel* lblTotais = nullptr;
    QLabel* lblExecucao = nullptr;

public slots:
    // Not while a run is going: the run ends (or is cancelled) first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contaCapitulos();
    void atualizaTotais();
    void atualizaBotoes();
    QString escolhePasta(CompanyBatch::Operacao operacao);
    bool substituirExistentes(CompanyBatch::Operacao operacao, const QString& pasta, const QStringList& empresas);
    QString escolheArquivo(const QString& caption, const QString& filter, const QString& suffix);

    ShellCommands* m_shell;
    CompanyStatusModel* m_model;
    CompanyStatusFilter* m_filter;
    QWidget* m_controls = nullptr;
    QString m_pasta;
    bool m_running = false;
};
