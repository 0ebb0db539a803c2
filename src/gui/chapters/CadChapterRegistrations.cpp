// The cadastral, collection-unit and products chapters in the navigator's chapter table (each is
// handed the data module and the shell when built), and the main window's product-list button.
// The program calls registerCadChapters() once, after ChapterRegistry::registerBuiltIns().
#include "ChapterNavigator.h"
#include "ChapterRegistry.h"
#include "ShellCommands.h"
#include "ShellFeatures.h"
#include "TfrmProdList.h"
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
        // The products chapter when it is the one shown.
        ChapterNavigator* navigator = shell.navigator();
        auto* products = qobject_cast<TmdiAtvI*>(navigator ? navigator->currentChapter() : nullptr);
        TfrmProdList::Executa(shell.shellWidget(), shell.dataModule(), products, ProductSearch::Field::Name);
    }
};
}

void registerCadChapters()
{
    const auto reg = [](int item, const char* className, auto make) {
        ChapterRegistry::registerChapter(item, QString::fromLatin1(className),
                                         [make](const ChapterServices& services, QWidget* parent) -> ChapterWindow* {
                                             return make(services, parent);
                                         });
    };
    reg(3, "TmdiCad002", [](const ChapterServices& s, QWidget* p) { return new TmdiCad002(s, p); });
    reg(4, "TmdiCad003", [](const ChapterServices& s, QWidget* p) { return new TmdiCad003(s, p); });
    reg(5, "TmdiCad03B", [](const ChapterServices& s, QWidget* p) { return new TmdiCad03B(s, p); });
    reg(6, "TmdiCad004", [](const ChapterServices& s, QWidget* p) { return new TmdiCad004(s, p); });
    reg(27, "TmdiAtvI", [](const ChapterServices& s, QWidget* p) { return new TmdiAtvI(s, p); });

    ShellFeatures::registerProductList(std::make_unique<ProductListPart>());
}
