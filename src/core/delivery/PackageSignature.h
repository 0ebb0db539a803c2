#pragma once

#include <QByteArray>
#include <QStringList>

class QIODevice;

// The 40-byte trailer that binds a package's zip part and its header: the marker, then the keyed
// MD5 of the zip part, then the keyed MD5 of the header text.
class PackageSignature {
public:
    static constexpr int TrailerSize = 40;
    static constexpr int DigestSize = 16;
    static QByteArray marker();                                  // "ZENA_2.0"
    static QString headerItemName();                             // "_HDRFL__"

    // Header lines in their canonical stored form: Windows-1252, CR LF after every line.
    static QByteArray headerText(const QStringList& lines);
    // Stored text back into lines; CR LF, LF and CR all end a line.
    static QStringList headerLines(const QByteArray& text);

    // Each digest byte combined with the package key.
    static QByteArray keyed(const QByteArray& digest);
    // Keyed MD5 of the first `length` bytes of the device, read from its start in blocks.
    // Returns an empty array when the device ends early or cannot be read.
    static QByteArray fileDigest(QIODevice& device, qint64 length);
    static QByteArray headerDigest(const QStringList& lines);
    static QByteArray trailer(const QByteArray& fileDigest, const QByteArray& headerDigest);
};
