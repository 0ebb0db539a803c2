#pragma once

#include "context/Interaction.h"

#include <QPointer>

#include "TfrmPrgrs.h"


// The program's way of telling and asking: the six message boxes, the standard file and folder
// dialogs, and the progress window of long operations.
class GuiInteraction : public Interaction {
public:
    ~GuiInteraction() override;
    // The program's one instance, for the windows and the data module.
    static GuiInteraction& shared();

    void MsgAviso(const QString& message) override;
    void MsgInformacao(const QString& message) override;
    void MsgAtencao(const QString& message) override;
    bool MsgConfirmacao(const QString& message) override;
    void MsgErro(const QString& message) override;
    bool MsgQuestao(const QString& message) override;

    QString chooseFolder(const QString& caption, const QString& startFolder) override;
    QString chooseOpenFile(const QString& caption, const QString& startFolder, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& startFolder, const QString& filter) override;

    void progressBegin(const QString& title, int minimum, int maximum) override;
    void progressStep(int position, const QString& detail) override;
    bool progressCancelled() override;
    void progressEnd() override;

    TfrmPrgrs* progressWindow() const { return m_progress; }

private:
    QPointer<TfrmPrgrs> m_progress;
};
