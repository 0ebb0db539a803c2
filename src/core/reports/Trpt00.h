#pragma once

#include "PageReport.h"

#include <QString>

#include <memory>

class Dataset;
class ReportDocument;

// The base of every questionnaire report: the page report on A4 with the title band (the institute,
// `lblNomePesq` with the survey's title and year, `lblEmpresa` with the company printed), the mode byte
// of the rule set whose error titles the justification page prints, and a query of its own for reports
// printed on their own.
class Trpt00 : public PageReport {
public:
    explicit Trpt00(const QString& name);
    ~Trpt00() override;

    // The mode byte: 0, the rule set of the questionnaire for companies.
    quint8 TipoCritica = 0;

    // The report's own query (see ImprimeRelatorio); the report owns it.
    Dataset* Query() const { return m_query.get(); }
    void setQuery(std::unique_ptr<Dataset> query);

    // Binding: every data-bound text of the report is pointed at the data set, whose rows the detail
    // bands print.
    virtual void LigaDataSet(Dataset* data);
    // Printing for a data set: bind, then lay the pages out at the end of the document. Any failure is
    // shown in the report's error box and leaves the document as it was; false then.
    virtual bool ImprimeDataSet(Dataset* data, ReportDocument& document);

    // The title text of the program's context ("QARI - 2024").
    static QString tituloPadrao();

private:
    std::unique_ptr<Dataset> m_query;
};
