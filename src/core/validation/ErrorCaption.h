#pragma once

#include <QString>
#include <QStringList>

// Texts shared by every report: the three-digit code, the list entry's caption and the message
// suffixes of the kinds.
QString FormataCodigo(int codigo);                                   // "%.3d": 7 -> "007"
QString LegendaErro(int codigo, const QString& textoEntrada);        // " %.3d: %s."
// The code of a caption (characters 2-4), as the list hands it to the navigator.
QString CodigoDaLegenda(const QString& legenda);

QString TextoConfirme(const QString& texto);     // "%s. Confirme ou Retifique"
QString TextoJustifique(const QString& texto);   // "%s. Favor retificar ou justificar"
QString TextoSeZero(const QString& texto);       // "%s. Campo deve ser diferente de ZERO"
QString TextoTamanho(const QString& texto, const QString& comparacao, int limite);  // "%s. Campo %s que %s caracteres"

// A title with its "%s" / "%S" placeholders filled in order; "%%" becomes "%" and a lone "%" at the
// very end is dropped, as the program's format routine does.
QString PreencheTitulo(const QString& titulo, const QStringList& valores = {});

// The caption of the single line of an empty list.
QString NenhumErroEncontrado();
