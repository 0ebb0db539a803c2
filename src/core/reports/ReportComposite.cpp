/*
 * Keeps reports paired with their data sets and passes one document through them in the order
 * added; the pointers are borrowed, so the reports must outlive their entries.
 */
#include "ReportComposite.h"

#include "Trpt00.h"

void ReportComposite::adiciona(Trpt00* report, Dataset* data)
{
    m_entries.append({report, data});
}

QList<Trpt00*> ReportComposite::relatorios() const
{
    QList<Trpt00*> reports;
    for (const Entry& entry : m_entries)
        reports.append(entry.report);
    return reports;
}

ReportDocument ReportComposite::documento() const
{
    ReportDocument document;
    for (const Entry& entry : m_entries)
        entry.report->ImprimeDataSet(entry.data, document);
    return document;
}
