#pragma once

#include <QString>

class ReportDocument;

// The workstation's print queues for `qari-cli print` and `qari-cli errors` (`--printer`, `--copies`).
class PrintQueue {
public:
    // True when the queue exists; otherwise `error` names the queues that do.
    static bool existe(const QString& queue, QString* error);
    // Sends the document to the queue as one job of `copies` copies, titled `title`, on the form's sheet.
    static bool imprime(const ReportDocument& document, const QString& queue, int copies, const QString& title, QString* error);
    // The value of `--copies`: 1 to 999, 0 when it is not such a number.
    static int copias(const QString& value);
};
