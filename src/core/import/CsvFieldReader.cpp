/*
 * Reads semicolon-separated text from a device in blocks, so memory use does not grow with file
 * size. nextLine() must open a line before nextField() can deliver its fields, and it skips
 * whatever fields the caller left unread. Both draw on one buffer and position, which fill()
 * renews; a leading UTF-8 mark selects the decoding, otherwise Windows-1252 applies.
 */
#include "CsvFieldReader.h"

#include "text/Windows1252.h"

#include <QIODevice>

namespace {
constexpr qint64 kChunk = 64 * 1024;

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}
}

CsvFieldReader::CsvFieldReader(QIODevice& device) : m_device(device)
{
    m_field.reserve(256);
}

bool CsvFieldReader::fill()
{
    if (m_pos < m_buffer.size())
        return true;
    if (m_atEnd)
        return false;
    // Counts only the blocks already used up, so m_consumed plus m_pos remains the device offset
    // even after the buffer is cleared at the end.
    m_consumed += m_buffer.size();
    m_buffer.resize(kChunk);
    const qint64 got = m_device.read(m_buffer.data(), kChunk);
    if (got <= 0) {
        m_failed = got < 0;
        m_atEnd = true;
        m_buffer.clear();
        m_pos = 0;
        return false;
    }
    m_buffer.resize(got);
    m_pos = 0;
    if (!m_started) {
        m_started = true;
        if (m_buffer.startsWith("\xEF\xBB\xBF")) {
            m_utf8 = true;
            m_pos = 3;
            // Runs again because the block may hold nothing but the mark; true must guarantee a
            // readable byte at m_pos.
            return fill();
        }
    }
    return true;
}

int CsvFieldReader::peek()
{
    if (!fill())
        return -1;
    return static_cast<unsigned char>(m_buffer.at(m_pos));
}

void CsvFieldReader::consumeLineBreak(char c)
{
    m_lineOpen = false;
    // CR and LF may fall in different blocks, so peek() can refill the buffer here; pointers into
    // it are then stale, which is why c is passed by value.
    if (c == '\r' && peek() == '\n')
        ++m_pos;
}

bool CsvFieldReader::nextLine()
{
    // Skip what is left of the current line.
    while (m_lineOpen) {
        if (!fill()) {
            m_lineOpen = false;
            break;
        }
        const char* begin = m_buffer.constData() + m_pos;
        const char* end = m_buffer.constData() + m_buffer.size();
        const char* p = begin;
        while (p < end && !isLineBreak(*p))
            ++p;
        m_pos += p - begin;
        if (p < end) {
            ++m_pos;
            consumeLineBreak(*p);
        }
    }
    // Peeking leaves the break of an empty line for nextField(), and a final line break does not
    // produce an extra line.
    const int next = peek();
    if (next < 0)
        return false;
    ++m_lineNumber;
    m_lineOpen = true;
    m_lineEmpty = isLineBreak(static_cast<char>(next));
    return true;
}

CsvFieldReader::Field CsvFieldReader::nextField()
{
    Field field;
    if (!m_lineOpen)
        return field;
    m_field.clear();
    for (;;) {
        if (!fill()) {
            m_lineOpen = false;
            break;
        }
        const char* begin = m_buffer.constData() + m_pos;
        const char* end = m_buffer.constData() + m_buffer.size();
        const char* p = begin;
        // Any byte below 0x20, tab included, ends a field just as ';' does, but only CR or LF also
        // closes the line.
        while (p < end && static_cast<unsigned char>(*p) >= 0x20 && *p != ';')
            ++p;
        // The limit counts UTF-16 units, while UTF-8 needs up to four bytes per character, so the
        // exact cut follows after decoding. Excess bytes are still consumed, keeping the next
        // field aligned.
        const qsizetype room = kMaxFieldLength * (m_utf8 ? 4 : 1) - m_field.size();
        const qsizetype length = p - begin;
        if (length > room) {
            m_field.append(begin, room);
            field.cut = true;
        } else {
            m_field.append(begin, length);
        }
        m_pos += length;
        if (p < end) {
            ++m_pos;
            if (isLineBreak(*p))
                consumeLineBreak(*p);
            break;
        }
    }
    field.text = m_utf8 ? QString::fromUtf8(m_field) : Windows1252::decode(m_field);
    if (field.text.size() > kMaxFieldLength) {
        field.text.truncate(kMaxFieldLength);
        field.cut = true;
    }
    return field;
}
