#include "ImportWindows.h"

#include "ShellHooks.h"
#include "TFrmQariInf.h"
#include "import/TfrmImportaQuest.h"
#include "store/TDmquestionario.h"

void registerImportWindows()
{
    ShellHooks::importCsv() = [](const QString& file) {
        TFrmQariInf* window = TFrmQariInf::instance();
        TDmquestionario* dm = window ? window->dataModule() : TDmquestionario::instance();
        if (!dm || !dm->DbQari())
            return;
        TfrmImportaQuest dialog(window);
        dialog.Executa(file, *dm);
    };
}
