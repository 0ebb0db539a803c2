/*
 * Turns a database query into a laid-out document and prints it on a paged device. ImprimeCopias
 * runs ImprimeRelatorio once per copy; that calls MontaRelatorio to open the query and lay out the
 * pages, then sends them to the device. A missing database, a DbError on opening and a refused
 * print job each show an error box here and come back as false.
 */
#include "ImprimeRelatorio.h"

#include "PrintStatement.h"
#include "ReportDocument.h"
#include "ReportErrorBox.h"
#include "Trpt00.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "store/DbUtils.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>

bool MontaRelatorio(Trpt00& report, const QString& statement, const QString& empresa, ReportDocument& document)
{
    Database* database = DbUtils::DatabaseDefault();
    if (!database) {
        ReportErrorBox::mostra(QStringLiteral("Banco de dados não disponível"));
        return false;
    }
    report.TipoCritica = 0;
    report.setQuery(std::make_unique<Dataset>(database, QStringLiteral("Query")));
    try {
        // Only a DbError raised while opening is caught here; the layout below runs outside this
        // try.
        PrintStatement::abre(*report.Query(), statement, empresa);
    } catch (const DbError& error) {
        ReportErrorBox::mostra(error.message());
        return false;
    }
    return report.ImprimeDataSet(report.Query(), document);
}

bool ImprimeRelatorio(std::unique_ptr<Trpt00> report, const QString& statement, const QString& empresa, QPagedPaintDevice& device)
{
    ReportDocument document;
    // A null report ends here with false and no error box.
    if (!report || !MontaRelatorio(*report, statement, empresa, document))
        return false;
    // The pages are in the document by now, so the report and its query can go before the print
    // job starts.
    report.reset();
    // The sheet stays the device's (the paper and orientation chosen for the printer); the document
    // draws its own margins.
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!document.print(device)) {
        ReportErrorBox::mostra(QStringLiteral("A impressora recusou o documento."));
        return false;
    }
    return true;
}

int ImprimeCopias(int copies, const std::function<std::unique_ptr<Trpt00>()>& make, const QString& statement,
                  const QString& empresa, const std::function<QPagedPaintDevice&(int copy)>& device)
{
    int printed = 0;
    // Zero or a negative count still prints once: copies = -2 gives qMax(1, -2) = 1.
    for (int copy = 0; copy < qMax(1, copies); ++copy) {
        // The language does not fix which of make and device runs first, so neither may rely on
        // the other.
        if (!ImprimeRelatorio(make(), statement, empresa, device(copy)))
            break;
        ++printed;
    }
    return printed;
}
