#include "TextoRecusado.h"

#include "Database.h"
#include "DbUtils.h"
#include "text/Windows1252.h"

#include <QDir>
#include <QFile>

namespace {
QChar plainCapital(QChar c)
{
    static const QString kA = QStringLiteral("ÀÁÂÃÄÅàáâãäå");
    static const QString kE = QStringLiteral("ÈÉÊËèéêë");
    static const QString kI = QStringLiteral("ÌÍÎÏìíîï");
    static const QString kO = QStringLiteral("ÒÓÔÕÖòóôõö");
    static const QString kU = QStringLiteral("ÙÚÛÜùúûü");
    if (kA.contains(c))
        return QLatin1Char('A');
    if (kE.contains(c))
        return QLatin1Char('E');
    if (kI.contains(c))
        return QLatin1Char('I');
    if (kO.contains(c))
        return QLatin1Char('O');
    if (kU.contains(c))
        return QLatin1Char('U');
    if (c == QChar(0x00C7) || c == QChar(0x00E7))
        return QLatin1Char('C');
    if (c == QChar(0x00D1) || c == QChar(0x00F1))
        return QLatin1Char('N');
    return c;
}

bool kept(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral(" (),:").contains(c);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Three equal characters in a row, unless they read as a number (digits).
bool hasMeaninglessRepeat(const QString& text)
{
    for (qsizetype i = 2; i < text.size(); ++i) {
        if (text[i] == text[i - 1] && text[i] == text[i - 2] && !isDigit(text[i]))
            return true;
    }
    return false;
}
}

namespace RefusedText {
QString normalise(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = plainCapital(result[i]);
        result[i] = kept(c) ? c.toUpper() : QLatin1Char(' ');
    }
    return result;
}

bool TextoRecusado(const QString& text, const QString& listFile, const QString& databaseFolder)
{
    if (text.size() < 4)
        return true;
    if (hasMeaninglessRepeat(text))
        return true;

    QString folder = databaseFolder;
    if (folder.isEmpty() && DbUtils::DatabaseDefault())
        folder = DbUtils::DatabaseDefault()->folder();
    QFile file(QDir(folder).filePath(listFile));
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;

    const QString wanted = normalise(text.trimmed());
    const QStringList lines = Windows1252::decode(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (normalise(line) == wanted)
            return true;
    }
    return false;
}
}
