#pragma once

#include <QByteArray>
#include <QString>

// Text in packages and archives is stored in the Windows-1252 code page. Qt has no converter for it
// on every platform, so the few lines of the mapping live here.
namespace AnsiText {
QByteArray encode(const QString& text);    // characters outside the code page become '?'
QString decode(const QByteArray& bytes);
}
