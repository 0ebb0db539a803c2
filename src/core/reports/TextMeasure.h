#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextOption>

// Text sizes in millimetres, measured at printer resolution so that the layout agrees with the PDF
// and the printer (and, within a fraction of a millimetre, with the screen preview).
namespace TextMeasure {
qreal widthMm(const QFont& font, const QString& text);
qreal lineHeightMm(const QFont& font);
// How wrapped text breaks: at word boundaries, inside a word only when it is longer than the line.
QTextOption wrapOption(Qt::Alignment align);
// The height of the text wrapped into `widthMm` (line breaks "\n" kept).
qreal wrappedHeightMm(const QFont& font, const QString& text, qreal widthMm);
// The lines the text takes wrapped into `widthMm` as `wrappedHeightMm` counts them, each without its
// trailing blanks (line breaks "\n" kept as breaks).
QStringList wrappedLines(const QFont& font, const QString& text, qreal widthMm);
// The largest point size, not above the font's and not below `minimum`, at which the text fits on
// one line of `widthMm`; `minimum` when even that does not fit.
qreal fittingPointSize(const QFont& font, const QString& text, qreal widthMm, qreal minimum);
}
