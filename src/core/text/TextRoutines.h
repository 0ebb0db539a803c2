#pragma once

#include <QString>

// The small text routines every window shares: survey codes, CNPJ display, digit tests, money,
// workstation identification and name capitalisation.
namespace TextRoutines {
// The code of a survey acronym ("QARI" -> 7), compared in capitals; 0 for an unknown acronym.
int CodigoDaPesquisa(const QString& acronym);

// 14 CNPJ characters shown as 99.999.999/9999-99.
QString FormataCnpj(const QString& cnpj);
// True when every character is a digit "0" to "9" (true for the empty text).
bool SoDigitos(const QString& text);
// The text without any character outside "0" to "9", order kept.
QString ApenasDigitos(const QString& text);

// "R$ 1.234,50": two decimals, "." for thousands and "," for decimals.
QString FormataMoeda(double value);

// Workstation identification, stored with a questionnaire when it is closed.
QString NomeComputador();     // network name, empty when unavailable
QString NomeUsuario();        // logged-on user, "Desconhecido" when unavailable
QString EnderecoIP();         // first IPv4 address of the host name, "Desconhecido" when there is none
QString IdentificaEstacao();  // "<ip> (<computer>) - <user>"

// Every apostrophe "'" replaced by the acute accent "´".
QString TrocaApostrofo(const QString& text);
// "JOÃO D'ÁVILA-SOUZA" -> "João D´Ávila-Souza": lower case, with a capital at the start and after a
// blank, an apostrophe, "(", "-", "." or "´". Empty when the text is blank.
QString NomeProprio(const QString& text);
}
