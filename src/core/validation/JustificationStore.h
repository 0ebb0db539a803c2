#pragma once

#include <QString>

class Database;

// The statements that write acknowledgement rows (InfJust): one row per company and error code, the
// code as three digits, the text of a justification or "Confirmada." for a confirmation. Every value
// is a bound parameter; failures throw DbError for the caller to show.
namespace JustificationStore {
QString textoConfirmacao();   // "Confirmada."

// Whether the company has a row for the code.
bool Existe(Database& db, const QString& empresa, const QString& codigo);
// The navigator's confirmation.
void InsereConfirmacao(Database& db, const QString& ano, const QString& empresa, const QString& codigo);
// The justification dialog's row, with the text as typed.
void InsereJustificativa(Database& db, const QString& ano, const QString& empresa, const QString& codigo,
                         const QString& texto);
// The justification page's edit and deletion.
void AtualizaJustificativa(Database& db, const QString& empresa, const QString& codigo, const QString& texto);
void ApagaJustificativa(Database& db, const QString& empresa, const QString& codigo);
}
