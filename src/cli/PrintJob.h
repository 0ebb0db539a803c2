#pragma once

#include "CliArguments.h"

#include "reports/ReportErrorBox.h"

#include <QList>
#include <QString>

class CliContext;
class ReportDocument;

// What the commands that print (print, errors) share: the destinations of their document, a PDF file
// (--pdf), a print queue (--printer, --copies) or both, and the report's error box told on the error
// stream while the job lasts.
class PrintJob {
public:
    explicit PrintJob(CliContext& ctx);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    static QList<CliOption> options();
    static QString usageNote();   // the line on --pdf, --printer and --copies for the usage text

    // Reads the destinations; false after a usage error was told (its status: ExitStatus::UsageError).
    bool readDestinations();
    // False, after telling which queues there are, when the queue asked for does not exist.
    bool queueExists();

    // Writes the document to the file and then sends it to the queue; one line on the standard output
    // per destination reached, its name followed by `suffix`. Returns the exit status.
    int deliver(const ReportDocument& document, const QString& title, const QString& suffix = QString());

    bool reportFailed() const { return m_reportFailed; }

private:
    CliContext& m_ctx;
    QString m_pdf;
    QString m_queue;
    int m_copies = 1;
    bool m_reportFailed = false;
    ReportErrorBox::Handler m_previous;
};
