#pragma once

#include <QString>

// The one test that keeps meaningless free text out of the acknowledgement rows, shared by the
// justification dialog and the registration's refused-text look-up.

// Folds a text for comparison: accented letters to their plain capital, letters, digits, "(", ")", ","
// and ":" kept, every other character a blank; then upper case. The length does not change.
QString SimplificaTexto(const QString& texto);

// True when the text is not acceptable: fewer than 4 characters, three equal consecutive characters
// that are not digits, or equal when folded to a line of the list file (the text trimmed, the line
// as it stands, at most 255 characters, Windows-1252). A missing or empty list file refuses nothing.
bool JustificativaTrivial(const QString& texto, const QString& arquivoLista);
