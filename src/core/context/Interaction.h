#pragma once

#include <QString>
#include <QStringList>

// The one seam through which core operations tell and ask the user. The program shows the six standard
// boxes ("Aviso!", "Informação!", "Atenção!", "Confirmação!", "Erro!", "Questão!"); tests and the command
// line answer from a script. Texts are passed exactly as they must be shown.
class Interaction {
public:
    virtual ~Interaction() = default;

    virtual void MsgAviso(const QString& message) = 0;
    virtual void MsgInformacao(const QString& message) = 0;
    virtual void MsgAtencao(const QString& message) = 0;
    virtual bool MsgConfirmacao(const QString& message) = 0;  // true for Yes
    virtual void MsgErro(const QString& message) = 0;
    virtual bool MsgQuestao(const QString& message) = 0;      // true for Yes

    // Folder and file choices; an empty result means the user cancelled.
    virtual QString chooseFolder(const QString& caption, const QString& startFolder) = 0;
    virtual QString chooseOpenFile(const QString& caption, const QString& startFolder, const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& caption, const QString& startFolder, const QString& filter) = 0;

    // Progress of a long operation: begin, step, and whether the user asked to cancel.
    virtual void progressBegin(const QString& title, int minimum, int maximum) { Q_UNUSED(title) Q_UNUSED(minimum) Q_UNUSED(maximum) }
    virtual void progressStep(int position, const QString& detail) { Q_UNUSED(position) Q_UNUSED(detail) }
    virtual bool progressCancelled() { return false; }
    virtual void progressEnd() {}
};
