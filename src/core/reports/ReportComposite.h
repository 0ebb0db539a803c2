#pragma once

#include "ReportDocument.h"

#include <QList>

class Dataset;
class Trpt00;

// Reports joined into one document in a given order, each printed for its own data set. A report
// that fails shows its error box and is left out; the others print as usual.
class ReportComposite {
public:
    void adiciona(Trpt00* report, Dataset* data);
    void limpa() { m_entries.clear(); }
    int count() const { return static_cast<int>(m_entries.size()); }
    QList<Trpt00*> relatorios() const;

    ReportDocument documento() const;

private:
    struct Entry {
        Trpt00* report;
        Dataset* data;
    };
    QList<Entry> m_entries;
};
