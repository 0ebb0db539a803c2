/*
 * Carries out the shell's CSV import command by running the chosen file through a TfrmImportaQuest
 * dialog on the stack; without a data module or an open database the command returns silently.
 */
#include "ImportWindows.h"

#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "import/TfrmImportaQuest.h"
#include "store/TDmquestionario.h"

namespace {
class ImportWindowsPart : public ShellFeatures::CsvImport {
public:
    void importCsv(ShellCommands& shell, const QString& file) override
    {
        TDmquestionario* dm = shell.dataModule();
        if (!dm || !dm->DbQari())
            return;
        TfrmImportaQuest dialog(shell.shellWidget());
        dialog.Executa(file, *dm);
    }
};
}

void registerImportWindows()
{
    ShellFeatures::registerCsvImport(std::make_unique<ImportWindowsPart>());
}
