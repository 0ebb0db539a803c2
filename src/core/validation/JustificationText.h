#pragma once

#include "text/TrivialText.h"

#include <QString>

class Interaction;

// The tests that keep trivial texts out of the acknowledgement rows. The dialog's test, JustificativaTrivial,
// and its folding SimplificaTexto live with the text routines (text/TrivialText.h).

// The justification page's test: true when the text is not acceptable (at most 3 characters, or its
// first three characters equal). An empty code or text is accepted. When refused and `reporta` is set,
// "A justificativa informada para o Erro %s é inválida." is shown.
bool JustificativaInvalida(const QString& codigo, const QString& texto, bool reporta, Interaction* ui);

// Both of the dialog's list files, in the database folder: "srcjcomum.dat", then "srcjust.dat".
bool JustificativaRecusadaPeloDialogo(const QString& texto, const QString& pastaBanco);

// Longest text an acknowledgement row holds.
constexpr int TamanhoMaximoJustificativa = 200;
