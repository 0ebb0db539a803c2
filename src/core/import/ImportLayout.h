#pragma once

#include <QString>

#include <vector>

class Database;

// One position of an import layout: a row of T_DEF_INF (questionnaire records) or T_DEF_INF_PRODUTO
// (product records), delivered with the database.
struct ImportLayoutRow {
    int posicao = 0;
    QString tipo;         // "S" text, "F" number
    int tamanho = 0;      // longest text
    QString campo;        // the name shown in the log
    bool somenteNumeros = false;
    QString validacao;    // validation key; empty for none, "IGNORAR" for a position no longer used
};

// The rows of one layout table, by position.
class ImportLayout {
public:
    static QString questionnaireTable() { return QStringLiteral("T_DEF_INF"); }
    static QString productTable() { return QStringLiteral("T_DEF_INF_PRODUTO"); }

    // Reads a layout table; throws DbError when it cannot be read.
    static ImportLayout load(Database& db, const QString& table);

    // The row of a position; nullptr when the table has none.
    const ImportLayoutRow* row(int position) const;
    // The first of positions 1..count that has no row, or a row of neither type "S" nor "F" (or with a
    // negative size); 0 when all are usable.
    int firstUnusablePosition(int count) const;
    QString table() const { return m_table; }

private:
    QString m_table;
    std::vector<ImportLayoutRow> m_rows;   // index = position; posicao 0 marks a missing row
};
