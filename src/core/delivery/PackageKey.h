#pragma once

#include <QByteArray>

// The key that every writer and reader of delivery packages combines with the two digests of the
// trailer. The program ships its value; QARI_PACKAGE_KEY may override it (for a test installation),
// and then the same override must be in force wherever packages are written and read.
// The key is never printed or logged.
class PackageKey {
public:
    static QByteArray value();    // Windows-1252 bytes, never empty
};
