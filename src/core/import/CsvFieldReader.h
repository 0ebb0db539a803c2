#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads a semicolon-separated file line by line and field by field, holding only one buffer and one
// field at a time, so that a file of any size and a line of any length cost the same memory.
//
// A line ends at a line feed, a carriage return or both. Within a line a field ends at ";" or at any
// other character below the blank (a tab, a NUL byte); there is no quoting. Once the line is used up,
// every further field is empty. Text is Windows-1252, or UTF-8 when the file begins with a UTF-8 byte
// order mark.
class CsvFieldReader {
public:
    // Longest field kept; the rest of a longer field is read past and the field marked as cut.
    static constexpr qsizetype kMaxFieldLength = 8192;

    struct Field {
        QString text;
        bool cut = false;
    };

    explicit CsvFieldReader(QIODevice& device);

    // Moves to the next line, skipping what is left of the current one; false at the end of the file
    // (or when reading failed: see failed()).
    bool nextLine();
    // The current line holds no character at all.
    bool lineIsEmpty() const { return m_lineEmpty; }
    // The next field of the current line; empty once the line is used up.
    Field nextField();

    qint64 bytesRead() const { return m_consumed + m_pos; }
    qint64 lineNumber() const { return m_lineNumber; }
    bool failed() const { return m_failed; }
    bool isUtf8() const { return m_utf8; }

private:
    bool fill();
    int peek();
    void consumeLineBreak(char c);

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_consumed = 0;   // bytes of the buffers before the current one
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_started = false;
    bool m_utf8 = false;
    bool m_lineOpen = false;   // inside a line whose break has not been read yet
    bool m_lineEmpty = false;
    qint64 m_lineNumber = 0;
    QByteArray m_field;
};
