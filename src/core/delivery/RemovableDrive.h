#pragma once

#include <QString>

// Whether a folder lies on a removable medium (a USB stick, a memory card, a floppy disk), and what
// its root holds: a package written to such a medium is usually carried to another computer, so the
// user is asked before it joins other files there.
class RemovableDrive {
public:
    static bool isRemovable(const QString& folder);
    // The root of the volume that holds the folder.
    static QString rootOf(const QString& folder);
    // Whether the volume's root holds any file or folder.
    static bool rootHasEntries(const QString& folder);
};
