#pragma once

#include <QString>

#include <functional>

class QWidget;

// The places where the windows of later parts of the program plug into the shell: the delivery,
// backup, import and print jobs, and the product list. A command whose hook is not set tells the user
// plainly that the function is not available yet.
struct ShellHooks {
    static std::function<void()>& exportQuestionnaire();   // export dialog, after the shell's own steps
    static std::function<void()>& sendQuestionnaire();     // transmitter hand-over
    static std::function<void()>& obtainReceipt();         // delivery receipt
    static std::function<void()>& backup();
    static std::function<void()>& restore();
    static std::function<void()>& importPreviousYear();    // previous-year import ("Importar")
    static std::function<void(const QString& file)>& importCsv();
    static std::function<void(int copies)>& printBlank();
    static std::function<void(int copies)>& printFilled();
    // "Imprimir Erros" of the error list: the report of the list's captions for the open company.
    static std::function<void()>& printErrors();
    static std::function<void(const QString& searchText)>& productList();

    // The message of a function that is not part of this build.
    static QString notAvailableText(const QString& function);
    static void notAvailable(const QString& function);
};
