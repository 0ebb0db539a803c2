#pragma once

#include <QString>

class Dataset;

// The search over the product list's details (DETPRODLIST) by code, name or CNAE class. The name
// search compares the unaccented names with the text stripped of its accents, so that "fundação"
// finds "fundacao". The search text is a bound parameter matched literally.
class ProductSearch {
public:
    // In the order of the window's "Campo de Pesquisa" choices.
    enum class Field { Code = 0, Name = 1, Cnae = 2 };

    // The statement for a search, with ":pTexto" when the text is not empty.
    static QString statement(Field field, bool withText);
    // The bound pattern: lower case, unaccented for the name search, wildcards escaped, within "%".
    static QString pattern(Field field, const QString& text);
    // Gives the query its statement and parameter and opens it (throws DbError).
    static void run(Dataset& query, Field field, const QString& text);

    // Replaces each of "ÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜáçéíóúàèìòùâêîôûãõëü" by its plain letter.
    static QString RetiraAcentos(const QString& text);
};
