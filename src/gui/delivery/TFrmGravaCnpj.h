#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class Interaction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class ShellCommands;

// The export window ("Gravação do Questionário para Entrega"): the registered companies in a grid; "Gravar"
// writes the chosen company's delivery package (QuestionnaireExport does the work) and, on success,
// shows the package's name and size with the links to the upload site and to the backup.
class TFrmGravaCnpj : public QDialog {
    Q_OBJECT
public:
    // `ui` answers the export's questions and folder choice; the program's message boxes by default.
    explicit TFrmGravaCnpj(ShellCommands* shell, Interaction* ui = nullptr);
    ~TFrmGravaCnpj() override;

    // The main window's export command once its guard has let it go: lists the companies and shows the
    // window modally, or warns that there is none.
    static void Executa(ShellCommands* shell, Interaction* ui = nullptr);

    // Lists the companies ("select distinct * from infcad order by empresa"); false when there is none.
    // Throws DbError.
    bool abreQryaux();

    // The institute's upload site, shown on the success page.
    static QString enderecoEnvio();

    QString empresaSelecionada() const { return m_empresa; }
    bool pacoteGerado() const { return m_gerado; }
    int tamanhoKb() const { return m_tamanhoKb; }
    // The package written (never shown as such).
    QString Sdinternet;
    // Opens a web address; the desktop's browser by default.
    std::function<void(const QUrl&)> abreEndereco;

    QLabel* LblCGC = nullptr;
    QLabel* LblMsg = nullptr;
    QTableWidget* dbgCnpj = nullptr;
    QPushButton* btnGrava = nullptr;
    QPushButton* btncancela = nullptr;
    QWidget* pnNet = nullptr;
    QStackedWidget* nbNet = nullptr;
    QLabel* lblgrava = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QToolButton* SbBackup = nullptr;

    void dbgCnpjCellClick(int row);
    void btnGravaClick();
    void btncancelaClick();
    void BitBtn1Click();
    void SbBackupClick();

    static QString textoPacoteGerado() { return QStringLiteral("Atenção!! Pacote gerado: "); }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    QWidget* criaPaginaSucesso();
    QString empresaDaLinha(int row) const;
    void limpaArquivos();

    ShellCommands* m_shell;
    Interaction* m_ui;
    QString m_empresa;
    QString m_empresaAberta;
    bool m_gerado = false;
    int m_tamanhoKb = 0;
    bool m_shown = false;
    bool m_closed = false;
};
