#include "Windows1252.h"

namespace {
// Unicode code points of the bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The five bytes the code page leaves undefined are read as the control characters of the same
    // number (see decode) and must be written back as they came.
    if (u >= 0x80 && u < 0xA0 && kHighControls[u - 0x80] == 0)
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == u)
            return 0x80 + i;
    }
    return -1;
}

// Characters from `i` on that make one character of the text: two for a surrogate pair.
qsizetype characterLength(const QString& text, qsizetype i)
{
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}
}

namespace Windows1252 {
bool representable(QChar c)
{
    return byteOf(c) >= 0;
}

QString sanitize(const QString& text)
{
    // A character outside the code page is one "?", also when it takes two UTF-16 units. A NUL
    // becomes "?" too: the database's text functions (length, LIKE, the column-size cut) end at it.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i);
        result += (length == 1 && byteOf(text[i]) > 0) ? text[i] : QChar(u'?');
        i += length;
    }
    return result;
}

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i);
        const int b = length == 1 ? byteOf(text[i]) : -1;
        bytes.append(static_cast<char>(b < 0 ? '?' : b));
        i += length;
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            text.append(kHighControls[b - 0x80] ? QChar(kHighControls[b - 0x80]) : QChar(b));
        else
            text.append(QChar(b));
    }
    return text;
}

QString capitals(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar upper = result[i].toUpper();
        if (representable(upper))
            result[i] = upper;
    }
    return result;
}
}
