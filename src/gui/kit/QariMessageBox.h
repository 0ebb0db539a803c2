#pragma once

#include <QString>

class QWidget;

// The six standard message boxes of the program, each with its fixed title and icon, plus the two
// plain error dialogs used by key filters and by the general error handler.
class QariMessageBox {
public:
    static void MsgAviso(const QString& message);         // "Aviso!", warning
    static void MsgInformacao(const QString& message);    // "Informação!", information
    static void MsgAtencao(const QString& message);       // "Atenção!", information
    static bool MsgConfirmacao(const QString& message);   // "Confirmação!", question, Yes/No; true for Yes
    static void MsgErro(const QString& message);          // "Erro!", error
    static bool MsgQuestao(const QString& message);       // "Questão!", question, Yes/No; true for Yes

    // An error-type dialog with a single OK button (key filters of the CNPJ fields, "CNPJ inválido").
    static void ErroSimples(const QString& message);
    // The general error handler: a refused key or an unexpected failure, titled with the application title.
    static void ErroAplicacao(const QString& message);

    // Asks the user about a control ("Aviso ao Usuário"). Mode "SN": a Yes/No question, false at once
    // without a control; Yes focuses the control. Mode "OK": an information box. Other modes: true.
    static bool PerguntaUsuario(const QString& message, const QString& mode, QWidget* control);

    // The window the boxes belong to: the active window, else the main window when there is one.
    static QWidget* owner();
    // Titles, for tests and for windows that build their own box.
    static QString titleAviso() { return QStringLiteral("Aviso!"); }
    static QString titleInformacao() { return QStringLiteral("Informação!"); }
    static QString titleAtencao() { return QStringLiteral("Atenção!"); }
    static QString titleConfirmacao() { return QStringLiteral("Confirmação!"); }
    static QString titleErro() { return QStringLiteral("Erro!"); }
    static QString titleQuestao() { return QStringLiteral("Questão!"); }
    static QString titleErroSimples() { return QStringLiteral("Erro"); }
};
