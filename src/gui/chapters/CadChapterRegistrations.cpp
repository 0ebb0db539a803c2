// The cadastral, collection-unit and products chapters in the navigator's chapter table, what they
// ask of the main window and the navigator, and the main window's product-list button.
// The program calls registerCadChapters() once, after ChapterRegistry::registerBuiltIns().
#include "CadShellHooks.h"
#include "ChapterRegistry.h"
#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "TfrmProdList.h"
#include "TmForm.h"
#include "TmdiAtvI.h"
#include "TmdiCad002.h"
#include "TmdiCad003.h"
#include "TmdiCad004.h"
#include "TmdiCad03B.h"

#include <QLabel>

void registerCadChapters();

namespace {
// The product list of the main window: for consultation, or for the products chapter when it is
// declaring a product at that moment.
class ProductListPart : public ShellFeatures::ProductList {
public:
    void productList(ShellCommands& shell, const QString&) override
    {
        TfrmProdList::Executa(shell.shellWidget(), TmdiAtvI::instance(), ProductSearch::Field::Name);
    }
};
}

void registerCadChapters()
{
    ChapterRegistry::registerChapter(3, QStringLiteral("TmdiCad002"), [](QWidget* parent) { return new TmdiCad002(parent); });
    ChapterRegistry::registerChapter(4, QStringLiteral("TmdiCad003"), [](QWidget* parent) { return new TmdiCad003(parent); });
    ChapterRegistry::registerChapter(5, QStringLiteral("TmdiCad03B"), [](QWidget* parent) { return new TmdiCad03B(parent); });
    ChapterRegistry::registerChapter(6, QStringLiteral("TmdiCad004"), [](QWidget* parent) { return new TmdiCad004(parent); });
    ChapterRegistry::registerChapter(27, QStringLiteral("TmdiAtvI"), [](QWidget* parent) { return new TmdiAtvI(parent); });

    CadShellHooks::lockShell = [](bool locked) {
        if (ShellCommands* shell = ShellCommands::instance())
            shell->setShellLocked(locked);
    };
    CadShellHooks::setCompanyName = [](const QString& razao) {
        ShellCommands* shell = ShellCommands::instance();
        TmForm* navigator = shell ? shell->mForm() : nullptr;
        if (navigator && navigator->LblRazao)
            navigator->LblRazao->setText(razao);
    };
    CadShellHooks::reselectTopic = [] {
        ShellCommands* shell = ShellCommands::instance();
        if (TmForm* navigator = shell ? shell->mForm() : nullptr)
            navigator->Outline1Click();
    };

    ShellFeatures::registerProductList(std::make_unique<ProductListPart>());
}
