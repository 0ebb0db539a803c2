#pragma once

#include <QString>

// The three kinds of a reported error. The kind decides the suffix of the message, whether the error
// can be acknowledged (confirmed or justified) and the image of its list entry.
enum class ErrorKind { Corrija, Confirme, Justifique };

// Image indices of the main window's image list that the error list shows.
namespace ErrorImages {
constexpr int Corrija = 19;
constexpr int Confirme = 21;
constexpr int Justifique = 18;
constexpr int NoErrorsAfterCheck = 23;   // "Nenhum Erro Encontrado!" after a run
constexpr int NoErrorsOnShow = 3;        // "Nenhum Erro Encontrado!" when the list is shown empty
}

int imageIndexOf(ErrorKind kind);
// The kind of an image index; any index other than those of confirm and justify is Corrija.
ErrorKind kindOfImage(int imageIndex);
// "corrija", "confirme" or "justifique": the kind as the command line's JSON names it.
QString kindName(ErrorKind kind);
