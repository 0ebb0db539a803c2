#pragma once

#include <QByteArray>
#include <QString>

// Everything the program stores or writes to files is Windows-1252 text.
namespace Windows1252 {
// True when the character has a Windows-1252 code.
bool representable(QChar c);
// The text with every character that Windows-1252 cannot hold replaced by "?".
QString sanitize(const QString& text);
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
// Capitals as the store's UPPER makes them: accented letters too, but none outside Windows-1252.
QString capitals(const QString& text);
}
