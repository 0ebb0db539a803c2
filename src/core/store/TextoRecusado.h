#pragma once

#include <QString>

// The shared test that refuses meaningless free text (justifications): too short, three equal
// characters that are not digits, or a text listed in a refusal list file of the database folder.
// The test itself is JustificativaTrivial (text/TrivialText.h); this finds the list file.
namespace RefusedText {
// True when the text must not be accepted. `listFile` is a file name inside `databaseFolder`
// ("srcjcomum.dat"); a missing file refuses nothing more. An empty folder means the default database's.
bool TextoRecusado(const QString& text, const QString& listFile, const QString& databaseFolder = {});

// The form in which texts and list lines are compared (SimplificaTexto): accented vowels and Æ as
// plain capitals, Ç as C, Ñ as N, every character other than a letter, a digit, "(", ")", "," and ":"
// as a blank, all in capitals.
QString normalise(const QString& text);
}
