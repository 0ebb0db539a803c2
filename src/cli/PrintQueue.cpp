/*
 * Looks up installed printers, sends a report to one of them through QPrinter and reads the number
 * of copies. The functions keep no state between calls, so a queue found by existe is tested again
 * when imprime opens it. Failures come back as a return value, with the text in an optional error
 * string.
 */
#include "PrintQueue.h"

#include "reports/ReportDocument.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

bool PrintQueue::existe(const QString& queue, QString* error)
{
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    // The comparison is exact, including upper and lower case.
    if (queues.contains(queue))
        return true;
    if (error) {
        *error = queues.isEmpty() ? QStringLiteral("Impressora desconhecida: %1. Não existe nenhuma impressora instalada no sistema.").arg(queue)
                                  : QStringLiteral("Impressora desconhecida: %1. Impressoras instaladas: %2").arg(queue, queues.join(QStringLiteral(", ")));
    }
    return false;
}

bool PrintQueue::imprime(const ReportDocument& document, const QString& queue, int copies, const QString& title, QString* error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("A impressora %1 não está disponível.").arg(queue);
        return false;
    }
    printer.setDocName(title);
    // Keeps at least one copy even if a caller passes on the 0 that copias returns for a bad
    // value.
    printer.setCopyCount(qMax(1, copies));
    ReportDocument::prepare(printer);
    // Puts the origin at the corner of the sheet instead of the corner of the printable area.
    printer.setFullPage(true);
    if (!document.print(printer) || printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("A impressora %1 recusou o documento.").arg(queue);
        return false;
    }
    return true;
}

int PrintQueue::copias(const QString& value)
{
    bool ok = false;
    const int copies = value.toInt(&ok);
    // "999" gives 999; "1000", "-1" and "2x" give 0.
    return ok && copies >= 1 && copies <= 999 ? copies : 0;
}
