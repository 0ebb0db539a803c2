/*
 * Carries a finished report to a PDF file, a print queue or both, and sends the report's error
 * boxes to the error stream meanwhile. Callers read the destinations first, then check the queue,
 * then deliver, because the later steps work on the members that readDestinations fills. Each
 * failing step writes its own message, so the caller has only a status to pass on.
 */
#include "PrintJob.h"

#include "CliContext.h"
#include "ExitStatus.h"
#include "PrintQueue.h"

#include "reports/PdfOutput.h"

PrintJob::PrintJob(CliContext& ctx)
    : m_ctx(ctx)
{
    // The handler captures this, so the object must stay where it is while installed. The previous
    // handler is kept for the destructor, which means jobs that overlap must end in reverse order.
    m_previous = ReportErrorBox::setHandler([this](const QString& title, const QString& text) {
        m_reportFailed = true;
        QString shown = text;
        // A bare carriage return would send a terminal back to the start of the line and let the
        // next text overwrite it.
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_ctx.err << title << "\n" << shown << "\n";
    });
}

PrintJob::~PrintJob()
{
    ReportErrorBox::setHandler(m_previous);
}

QList<CliOption> PrintJob::options()
{
    return {{QStringLiteral("--pdf"), QStringLiteral("ARQUIVO")},
            {QStringLiteral("--printer"), QStringLiteral("FILA")},
            {QStringLiteral("--copies"), QStringLiteral("N")}};
}

QString PrintJob::usageNote()
{
    return QStringLiteral("--pdf e --printer podem ser dados juntos; N: de 1 a 999 cópias (1 quando omitido)\n");
}

bool PrintJob::readDestinations()
{
    m_pdf = m_ctx.args.value(QStringLiteral("--pdf"));
    m_queue = m_ctx.args.value(QStringLiteral("--printer"));
    const QString copies = m_ctx.args.value(QStringLiteral("--copies"));
    // Copies belong to the queue, so --copies without --printer is refused even when --pdf is
    // given.
    if ((m_pdf.isEmpty() && m_queue.isEmpty()) || (!copies.isEmpty() && m_queue.isEmpty())) {
        m_ctx.usageError();
        return false;
    }
    // Zero marks a bad number here: no option gives 1, "5" gives 5, and "0" or "abc" gives 0 and
    // is refused.
    m_copies = copies.isEmpty() ? 1 : PrintQueue::copias(copies);
    if (m_copies == 0) {
        m_ctx.usageError(QStringLiteral("Número de cópias inválido: ") + copies);
        return false;
    }
    return true;
}

bool PrintJob::queueExists()
{
    QString error;
    if (m_queue.isEmpty() || PrintQueue::existe(m_queue, &error))
        return true;
    m_ctx.err << error << "\n";
    return false;
}

int PrintJob::deliver(const ReportDocument& document, const QString& title, const QString& suffix)
{
    QString error;
    // The file comes first, and its failure ends the delivery before the queue is tried. If the
    // queue fails afterwards, the file stays written and already announced.
    if (!m_pdf.isEmpty()) {
        if (!PdfOutput::grava(document, m_pdf, title, &error)) {
            m_ctx.err << error << "\n";
            return ExitStatus::CouldNotRun;
        }
        m_ctx.out << m_pdf << suffix << "\n";
    }
    if (!m_queue.isEmpty()) {
        if (!PrintQueue::imprime(document, m_queue, m_copies, title, &error)) {
            m_ctx.err << error << "\n";
            return ExitStatus::LeftUndone;
        }
        m_ctx.out << m_queue << suffix << "\n";
    }
    return ExitStatus::Done;
}
