#pragma once

#include "CompanyStatus.h"

#include <QList>
#include <QString>
#include <QVariant>

// The companies' overview as a table of texts: its columns, the text of each cell as the window, the
// CSV file and the printed list show it, the value it sorts by, and the totals line of a list.
class CompanyStatusTable {
public:
    enum Column {
        Cnpj,
        Razao,
        Capitulos,
        Corrija,
        Confirme,
        Justifique,
        VerificadaEm,
        MarcaErro,
        ExportadaEm,
        Pacote,
        CopiadaEm,
        Copia,
        ColumnCount
    };

    static QString header(int column);
    // The cell's text; the counts of a company never checked are empty, a check that did not finish
    // shows "?" after its counts.
    static QString text(const CompanyStatus::Row& row, int column);
    // What the column sorts by: numbers as numbers, times as times (never-set first), texts as texts.
    static QVariant sortKey(const CompanyStatus::Row& row, int column);
    static QString dataHora(const QDateTime& time);   // "dd/MM/yyyy HH:mm", empty when unset
    static QString dataHora(const QString& isoTime);  // the same from a recorded time

    struct Totals {
        int empresas = 0;
        int comRespostas = 0;     // at least one chapter holds answers
        int verificadas = 0;
        int comPendencias = 0;    // the last check left errors, or did not finish
        int corrija = 0;
        int confirme = 0;
        int justifique = 0;
        int marcadas = 0;         // error mark "E"
        int gravadas = 0;         // a package was written
        int copiadas = 0;         // a backup was written
        void add(const CompanyStatus::Row& row);
        QString texto() const;   // the status line
    };
};
