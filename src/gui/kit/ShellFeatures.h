#pragma once

#include <QString>

#include <memory>

class ShellCommands;

// The work behind the shell's commands that other parts of the program do. Each part registers its
// own piece at start-up, under the part's name: registerBackupWindows (backup), registerDeliveryWindows
// (delivery), registerPrintWindows (printing), registerImportWindows (CSV import) and
// registerCadChapters (product list). The main window calls the piece with itself. A command whose
// part is not registered tells the user plainly that the function is not available.
class ShellFeatures {
public:
    // "Cópia de Segurança", "Restaurar Dados", "Importar Dados de …" (src/gui/backup).
    class Backup {
    public:
        virtual ~Backup() = default;
        virtual void backup(ShellCommands& shell) = 0;
        virtual void restore(ShellCommands& shell) = 0;
        virtual void importPreviousYear(ShellCommands& shell) = 0;
    };
    // The export dialog after the shell's own steps, the transmitter and the receipt (src/gui/delivery).
    class Delivery {
    public:
        virtual ~Delivery() = default;
        virtual void exportQuestionnaire(ShellCommands& shell) = 0;
        virtual void sendQuestionnaire(ShellCommands& shell) = 0;
        virtual void obtainReceipt(ShellCommands& shell) = 0;
    };
    // The blank and the filled questionnaire (copies 0: no printer, to a PDF file) and "Imprimir Erros"
    // of the error list (src/gui/reports).
    class Printing {
    public:
        virtual ~Printing() = default;
        virtual void printBlank(ShellCommands& shell, int copies) = 0;
        virtual void printFilled(ShellCommands& shell, int copies) = 0;
        virtual void printErrors(ShellCommands& shell) = 0;
    };
    // "Importar Questionários" once the shell has asked for the file (src/gui/import).
    class CsvImport {
    public:
        virtual ~CsvImport() = default;
        virtual void importCsv(ShellCommands& shell, const QString& file) = 0;
    };
    // "Consultar Lista de Produtos" (src/gui/chapters).
    class ProductList {
    public:
        virtual ~ProductList() = default;
        virtual void productList(ShellCommands& shell, const QString& searchText) = 0;
    };

    // Registering replaces the part's earlier piece; null takes it away.
    static void registerBackup(std::unique_ptr<Backup> part);
    static void registerDelivery(std::unique_ptr<Delivery> part);
    static void registerPrinting(std::unique_ptr<Printing> part);
    static void registerCsvImport(std::unique_ptr<CsvImport> part);
    static void registerProductList(std::unique_ptr<ProductList> part);
    // Every part taken away (a shell of its own, as the tests build).
    static void clear();

    // The registered pieces, null when the part is not registered.
    static Backup* backup();
    static Delivery* delivery();
    static Printing* printing();
    static CsvImport* csvImport();
    static ProductList* productList();

    // The message of a function that is not part of this build.
    static QString notAvailableText(const QString& function);
    static void notAvailable(const QString& function);
};
