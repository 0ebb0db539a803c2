#pragma once

#include <QString>
#include <QtGlobal>

// One item of a package, as TCustomPacker::GetItem describes it.
struct TPackItem {
    QString Path;          // folder part of the stored name, with trailing backslash; empty for our packages
    QString Name;          // stored name without the folder part
    qint64 Size = 0;       // uncompressed size in bytes
    quint8 Ratio = 0;      // compression saving in percent
    bool IsHeader = false; // the "_HDRFL__" item
};
