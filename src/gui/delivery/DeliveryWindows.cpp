#include "DeliveryWindows.h"

#include "ShellHooks.h"
#include "TFrmQariInf.h"
#include "TFrmGravaCnpj.h"
#include "TfrmEnviarQuestionario.h"
#include "TfrmObterRecibo.h"
#include "store/Database.h"
#include "store/TDmquestionario.h"

void registerDeliveryWindows(Interaction* ui, Transmitter::Launcher launcher)
{
    ShellHooks::exportQuestionnaire() = [ui] { TFrmGravaCnpj::Executa(TFrmQariInf::instance(), ui); };

    ShellHooks::sendQuestionnaire() = [ui, launcher] {
        TFrmQariInf* main = TFrmQariInf::instance();
        TfrmEnviarQuestionario window(main, ui, launcher);
        // Packages are looked for first in the database folder in use.
        if (main && main->dataModule() && main->dataModule()->DbQari())
            window.setPastaInicial(main->dataModule()->DbQari()->folder());
        window.exec();
    };

    ShellHooks::obtainReceipt() = [ui, launcher] {
        TFrmQariInf* main = TFrmQariInf::instance();
        TfrmObterRecibo window(main, ui, launcher);
        window.CodigoPesquisa = Transmitter::surveyCode();
        window.TipoQuestionario = Transmitter::questionnaireType();
        if (main && !main->AnoPesquisa().isEmpty())
            window.AnoPesquisa = main->AnoPesquisa();
        window.exec();
    };
}
