#pragma once

#include "ErrorNavigationState.h"
#include "TFormFrame.h"
#include "context/IApoioValidacao.h"
#include "context/IContextoQari.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <memory>

struct ErrorSelection;
class QAction;
class QLabel;
class QMenu;
class QMdiSubWindow;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TDmquestionario;
class TmForm;
class ValidationRunner;

// The main window: a multiple-document frame with the menu, the tool bar, the hidden error-list panel
// and the status bar. It owns the program's context (survey year, open company, error list, the
// error-navigation state) and publishes it through IContextoQari and IApoioValidacao. It has two
// states: no company open, and a company open while the chapter navigator is shown.
class TFrmQariInf : public TFormFrame, public IContextoQari, public IApoioValidacao {
    Q_OBJECT
public:
    explicit TFrmQariInf(QWidget* parent = nullptr);
    ~TFrmQariInf() override;

    // The one main window, or null.
    static TFrmQariInf* instance();

    // IContextoQari
    QString TituloAplicacao() const override { return m_tituloAplicacao; }
    void setTituloAplicacao(const QString& value) override;
    QString AnoPesquisa() const override { return m_anoPesquisa; }
    void setAnoPesquisa(const QString& value) override;
    QString EmpresaAtual() const override { return m_empresaAtual; }
    void setEmpresaAtual(const QString& value) override;
    IListaErros* ListaErros() const override { return m_listaErros; }
    void setListaErros(IListaErros* value) override;
    // IApoioValidacao
    THelpCatch* CheckTexto152() const override { return m_checkTexto152; }
    void setCheckTexto152(THelpCatch* value) override;
    THelpCatch* CheckTexto192() const override { return m_checkTexto192; }
    void setCheckTexto192(THelpCatch* value) override;
    bool MensagensAtivas() const override { return m_mensagensAtivas; }
    void setMensagensAtivas(bool value) override;

    // The data module connects the database after the window exists and tells it whether any company
    // is registered; the window follows its later answers too. The description matchers are loaded
    // from the database's folder here; false (after an error box naming the file) when one cannot be
    // read, and the program cannot go on.
    bool attachDataModule(TDmquestionario* dataModule);
    TDmquestionario* dataModule() const;

    // Commands by name: a menu item ("mnAbrir") or a tool button ("sbAbreCnpj").
    QAction* command(const QString& name) const;
    bool isCommandEnabled(const QString& name) const;
    void setCommandsEnabled(const QStringList& names, bool enabled);

    // The two states.
    void EstadoEmpresaAberta();
    void EstadoSemEmpresa();
    void setCompanyCommands(bool anyCompany);

    // The chapter navigator of the open company, or null.
    TmForm* mForm() const;
    // Creates and shows the navigator for the company whose rows the data module holds.
    TmForm* abreNavegador();
    // Fills the navigator's header with the open company's CNPJ and name.
    void preencheCabecalho();
    // Closes the navigator; false when it refused (a kept empty justification).
    bool fechaNavegador();

    // The justification guard: false when the user keeps an empty justification.
    bool GravaJustificativas();

    // A chapter that keeps the user until a field is valid locks the tool bar, the error list and the
    // tools menu; while locked the window cannot be closed.
    void setShellLocked(bool locked);
    bool isShellLocked() const;

    // Runs the check on the open company and shows its error list; sets TemPendencias. The callers
    // have passed the justification guard.
    bool executaCritica();
    // The error list and its commands.
    ValidationRunner* validacao() const { return m_validacao; }

    // Window state read and written by the dialogs and later parts of the program.
    QString TextoEstacao;
    QString EmpresaEscolhida;
    QString RazaoAtual;
    QString DiretorioDb;
    QString ArquivoAjuda;
    int CodigoPesquisa = 0;
    int ResultadoDialogo = 0;
    bool AvisoMostrado = false;
    bool ListaVisivel = false;
    bool ListaComErros = false;
    bool TemPendencias = false;
    bool ImportacaoDoCadastro = false;
    bool AbrirAposImportar = false;
    bool TransmissaoComEmpresaAberta = false;
    QString MeioEntrega;
    // The company lists of a running backup or restore job, filled by the company dialog; null otherwise.
    QStringList* BackupEmpresas = nullptr;
    QStringList* RestoreEmpresas = nullptr;
    // Where the user is in the fields of the selected error.
    ErrorNavigationState Navegacao;
    // The root typed in the New-questionnaire dialog while ImportacaoDoCadastro is set.
    QString RaizCadastro;

    // The welcome notice shown on the first activation.
    static QString textoBoasVindas();

    // Controls
    QToolBar* ToolBar = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* panListTitle = nullptr;
    QTreeWidget* lstListErros = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* statusHint = nullptr;
    QLabel* statusVersion = nullptr;
    QMenu* mnFerramentas = nullptr;

    // Handlers of the commands.
    void mnCadastrarClick();
    void mnAbrirClick();
    void mnFecharClick();
    void mnConfigImpClick();
    void mnQuestBrancoClick();
    void mnQuestPreenchidoClick();
    void mnVerPendenciaClick();
    void mnVerErrosClick();
    void mnGravarClick();
    void mnTransmitirClick();
    void TransmitirQuestionrioviaInternet1Click();
    void spLocalizaClick();
    void mnObterReciboClick();
    void mnSairClick();
    void mnCalculadoraClick();
    void mnBackupClick();
    void mnRestoreClick();
    void Importar();
    void mnRepararClick();
    void mnImportarArquivoClick();
    void mnConteudoClick();
    void mnLayoutClick();
    void mnModelodePreenchimentoClick();
    void mnAlteracoesLeiauteImportacaoClick();
    void MnPerfuntasFrequentesClick();
    void mnSobreClick();
    void btnListaProdClick();
    void panListTitleClick();
    // An error chosen in the error list: its fields become the navigation state and the navigator
    // opens the chapter of the first one.
    void selecionaErro(const ErrorSelection& selection);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void buildMenus();
    void buildToolBar();
    void buildErrorPanel();
    void buildStatusBar();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint,
                        void (TFrmQariInf::*handler)());
    QAction* addTool(const QString& name, const QString& hint, const QString& icon, void (TFrmQariInf::*handler)());
    bool printerTest();
    void deleteExchangeTables();
    void setStatusHint(const QString& hint);
    void buildErrorList();
    void leEstadoDaLista();

    QString m_tituloAplicacao;
    QString m_anoPesquisa;
    QString m_empresaAtual;
    IListaErros* m_listaErros = nullptr;
    ValidationRunner* m_validacao = nullptr;
    std::unique_ptr<THelpCatch> m_matcher152;
    std::unique_ptr<THelpCatch> m_matcher192;
    THelpCatch* m_checkTexto152 = nullptr;
    THelpCatch* m_checkTexto192 = nullptr;
    bool m_mensagensAtivas = false;
    bool m_shown = false;
    QHash<QString, QAction*> m_commands;
    QPointer<TDmquestionario> m_dataModule;
    QPointer<QMdiSubWindow> m_navigatorWindow;
    QPointer<TmForm> m_navigator;
};
