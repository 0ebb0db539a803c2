/*
 * Keeps one owned object for each group of shell commands in a single set of smart pointers, which
 * the register functions fill and the getters read. The getters lend plain pointers: registering
 * the same piece again or calling clear() destroys the object behind them, so a caller must not
 * keep one across either. Where a getter gives null, notAvailable() is the message to show
 * instead.
 */
#include "ShellFeatures.h"

#include "QariMessageBox.h"

namespace {
struct Parts {
    std::unique_ptr<ShellFeatures::Backup> backup;
    std::unique_ptr<ShellFeatures::Delivery> delivery;
    std::unique_ptr<ShellFeatures::Printing> printing;
    std::unique_ptr<ShellFeatures::CsvImport> csvImport;
    std::unique_ptr<ShellFeatures::ProductList> productList;
};

// Built on the first call, so a piece can be registered even while other global objects are still
// being constructed.
Parts& parts()
{
    static Parts registered;
    return registered;
}
}

void ShellFeatures::registerBackup(std::unique_ptr<Backup> part)
{
    parts().backup = std::move(part);
}

void ShellFeatures::registerDelivery(std::unique_ptr<Delivery> part)
{
    parts().delivery = std::move(part);
}

void ShellFeatures::registerPrinting(std::unique_ptr<Printing> part)
{
    parts().printing = std::move(part);
}

void ShellFeatures::registerCsvImport(std::unique_ptr<CsvImport> part)
{
    parts().csvImport = std::move(part);
}

void ShellFeatures::registerProductList(std::unique_ptr<ProductList> part)
{
    parts().productList = std::move(part);
}

void ShellFeatures::clear()
{
    // The empty set replaces all five pointers, which destroys the pieces they held.
    parts() = Parts();
}

ShellFeatures::Backup* ShellFeatures::backup()
{
    return parts().backup.get();
}

ShellFeatures::Delivery* ShellFeatures::delivery()
{
    return parts().delivery.get();
}

ShellFeatures::Printing* ShellFeatures::printing()
{
    return parts().printing.get();
}

ShellFeatures::CsvImport* ShellFeatures::csvImport()
{
    return parts().csvImport.get();
}

ShellFeatures::ProductList* ShellFeatures::productList()
{
    return parts().productList.get();
}

QString ShellFeatures::notAvailableText(const QString& function)
{
    return QStringLiteral("A função \"%1\" ainda não está disponível nesta versão do programa.").arg(function);
}

void ShellFeatures::notAvailable(const QString& function)
{
    QariMessageBox::MsgInformacao(notAvailableText(function));
}
