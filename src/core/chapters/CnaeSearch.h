#pragma once

#include <QString>

class Dataset;

// The search of the CNAE table by code or description. The text is bound as a parameter; its
// wildcards and apostrophes are matched as they are.
class CnaeSearch {
public:
    static QString allStatement() { return QStringLiteral("SELECT * FROM CNAE ORDER BY CNAE"); }
    // The column searched: the description when the text starts with a character that is not a digit.
    static QString column(const QString& text);
    // "SELECT * FROM CNAE WHERE UPPER(<column>) LIKE :pTexto …", or every row for an empty text.
    static QString statement(const QString& text);
    // Trims and upper-cases the text, gives the query its statement and opens it (throws DbError).
    static void run(Dataset& query, const QString& text);
    // The current row's code followed by its check digit (6 characters when both are filled).
    static QString result(const Dataset& query);
};
