#pragma once

#include <QString>

class Interaction;

// The tests that keep trivial texts out of the acknowledgement rows.

// Folds a text for comparison: accented letters to their plain capital, letters, digits, "(", ")", ","
// and ":" kept, every other character a blank; then upper case. The length does not change.
QString SimplificaTexto(const QString& texto);

// The justification dialog's test: true when the text is not acceptable (fewer than 4 characters,
// three equal consecutive characters that are not digits, or equal when folded to a line of the list
// file). A missing or empty list file refuses nothing.
bool JustificativaTrivial(const QString& texto, const QString& arquivoLista);

// The justification page's test: true when the text is not acceptable (at most 3 characters, or its
// first three characters equal). An empty code or text is accepted. When refused and `reporta` is set,
// "A justificativa informada para o Erro %s é inválida." is shown.
bool JustificativaInvalida(const QString& codigo, const QString& texto, bool reporta, Interaction* ui);

// Both of the dialog's list files, in the database folder: "srcjcomum.dat", then "srcjust.dat".
bool JustificativaRecusadaPeloDialogo(const QString& texto, const QString& pastaBanco);

// Longest text an acknowledgement row holds.
constexpr int TamanhoMaximoJustificativa = 200;
