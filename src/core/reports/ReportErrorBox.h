#pragma once

#include <QString>

#include <functional>

// The box that tells the user a report could not be printed or previewed. The program shows it as an
// error dialog with its own title; the command line writes it to the error output; tests record it.
class ReportErrorBox {
public:
    using Handler = std::function<void(const QString& title, const QString& text)>;

    static QString titulo();                             // "Não foi possível imprimir/visualizar."
    static QString texto(const QString& exceptionText);  // the message with the failure's own text

    // Shows the box through the installed handler (a warning on the console when there is none).
    static void mostra(const QString& exceptionText);
    // Installs a handler; returns the previous one.
    static Handler setHandler(Handler handler);
};
