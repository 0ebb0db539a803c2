/*
 * Ties the shell's delivery commands to the dialogs that carry them out. registerDeliveryWindows()
 * hands ShellFeatures one DeliveryWindows object, which keeps the interaction and the launcher and
 * passes each new window what it needs. The two transmitter windows are built on the stack for one
 * command and go when their exec() returns.
 */
#include "DeliveryWindows.h"

#include "ProgramState.h"
#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "TFrmGravaCnpj.h"
#include "TfrmEnviarQuestionario.h"
#include "TfrmObterRecibo.h"
#include "store/Database.h"
#include "store/TDmquestionario.h"

namespace {
class DeliveryWindows : public ShellFeatures::Delivery {
public:
    DeliveryWindows(Interaction* ui, Transmitter::Launcher launcher) : m_ui(ui), m_launcher(std::move(launcher)) {}

    void exportQuestionnaire(ShellCommands& shell) override { TFrmGravaCnpj::Executa(&shell, m_ui); }

    void sendQuestionnaire(ShellCommands& shell) override
    {
        TfrmEnviarQuestionario window(shell.shellWidget(), m_ui, m_launcher);
        // Packages are looked for first in the database folder in use.
        if (shell.dataModule() && shell.dataModule()->DbQari())
            window.setPastaInicial(shell.dataModule()->DbQari()->folder());
        window.exec();
    }

    void obtainReceipt(ShellCommands& shell) override
    {
        TfrmObterRecibo window(shell.shellWidget(), m_ui, m_launcher);
        window.CodigoPesquisa = Transmitter::surveyCode();
        window.TipoQuestionario = Transmitter::questionnaireType();
        // An empty year leaves AnoPesquisa at the window's own default, SurveyEdition::year().
        if (!shell.state().AnoPesquisa().isEmpty())
            window.AnoPesquisa = shell.state().AnoPesquisa();
        window.exec();
    }

private:
    // May be null and is not deleted here; each window then falls back to
    // GuiInteraction::shared().
    Interaction* m_ui;
    Transmitter::Launcher m_launcher;
};
}

void registerDeliveryWindows(Interaction* ui, Transmitter::Launcher launcher)
{
    ShellFeatures::registerDelivery(std::make_unique<DeliveryWindows>(ui, std::move(launcher)));
}
