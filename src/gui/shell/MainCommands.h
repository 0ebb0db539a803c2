#pragma once

class ErrorPanel;
class ShellCommands;

// The handlers of the main window's menu and tool-bar commands (ShellCommandTable names each one).
// Each works on the shell through ShellCommands; the work of the later parts of the program (backup,
// delivery, printing, imports, product list) is asked of their registered ShellFeatures.
//
// Guard: a command that leaves the company's current page first asks the justification page to save
// (GravaJustificativas); when the user keeps an empty justification the command is abandoned.
class MainCommands {
public:
    explicit MainCommands(ShellCommands& shell);

    // The error-list panel that "Exibir Lista de Erros" shows and hides.
    void setErrorPanel(ErrorPanel* panel) { m_panel = panel; }

    // The justification guard: false when the user keeps an empty justification.
    bool GravaJustificativas();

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
    void mnSituacaoEmpresasClick();

private:
    // The blank or the filled questionnaire, after the printer test and the print dialog.
    void imprimeQuestionario(bool preenchido);
    bool printerTest();

    ShellCommands& m_shell;
    ErrorPanel* m_panel = nullptr;
};
