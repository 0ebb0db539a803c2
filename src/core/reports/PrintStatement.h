#pragma once

#include <QString>

class Dataset;

// The statements of the print queries. They are written with "'%s'" where the company root goes; the
// root is bound as a parameter, never written into the statement.
namespace PrintStatement {
QString cadastro();        // "select * from infcad  where empresa = '%s'"
QString economico();       // "select * from infeco  where empresa = '%s'"
QString atividade();       // "select * from infatv  where empresa = '%s'"
QString regional();        // "select * from infreg  where empresa = '%s'"
QString justificativas();  // "select * from infjust where empresa = '%s' order by coderro"
// The company's products of the survey year: new products and products of the list with their names.
QString produtos();

// Closes the query, gives it the statement with the root bound for "'%s'", and opens it (DbError on
// failure).
void abre(Dataset& query, const QString& statement, const QString& root);
// The products statement, with the survey year and the root bound.
void abreProdutos(Dataset& query, const QString& year, const QString& root);
}
