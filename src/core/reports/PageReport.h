#pragma once

#include "ReportBand.h"
#include "ReportPage.h"

#include <QList>
#include <QString>

class Dataset;
class ReportDocument;

// A page report: bands laid out one under the other on A4 pages, a new page whenever the next band
// does not fit. Static bands print once (the report prints even when its data set is empty); detail
// bands print once per row of the report's data set, under their column header, followed by the
// summary when there were rows or by the empty band when there were none.
class PageReport {
public:
    explicit PageReport(const QString& name);
    virtual ~PageReport();
    PageReport(const PageReport&) = delete;
    PageReport& operator=(const PageReport&) = delete;

    QString name() const { return m_name; }

    ReportBand& addBand(const ReportBand& band);
    void addBands(const QList<ReportBand>& bands);
    QList<ReportBand>& bands() { return m_bands; }
    const QList<ReportBand>& bands() const { return m_bands; }
    ReportBand* band(const QString& name);
    // The first item of that name in any band.
    ReportItem* item(const QString& name);

    // The data set whose rows the detail bands print.
    Dataset* dataSet() const { return m_data; }
    void setDataSet(Dataset* data) { m_data = data; }

    // The title band's texts, repeated at the top of every page of the report.
    QString nomePesq() const { return m_nomePesq; }
    void setNomePesq(const QString& text) { m_nomePesq = text; }
    QString empresa() const { return m_empresa; }
    void setEmpresa(const QString& text) { m_empresa = text; }

    // Appends the report's pages to the document, starting on a new page. Throws whatever reading the
    // data or a band's before-print step throws; the document is then left as it was.
    void layout(ReportDocument& document);

protected:
    // Runs once before the first band (running totals start at zero here).
    virtual void reportStart() {}

private:
    struct Placed {
        QList<ReportPrimitive> items;
        qreal height = 0.0;
        bool keepWithNext = false;
        bool newPage = false;
        int header = -1;   // the column header to repeat on a new page (detail rows)
    };
    void resolve(ReportBand band, QList<Placed>& out, int header) const;
    static QString resolveText(const ReportItem& item);

    QString m_name;
    QList<ReportBand> m_bands;
    Dataset* m_data = nullptr;
    QString m_nomePesq;
    QString m_empresa;
};
