#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Who holds a database folder: the program's window for as long as it runs, and a repair from the
// command line while it rebuilds the file. A repair replaces the database file, so it must never run
// under a window that has it open, and a window must not open a file that is being rebuilt. The lock
// is a file in the database folder naming its process; one left by a process that died is taken over.
class DatabaseInUse {
public:
    ~DatabaseInUse();

    // Null when another process holds the folder.
    static std::unique_ptr<DatabaseInUse> claim(const QString& folder);
    static QString lockFileName();

    static QString heldByWindowMessage();
    static QString heldByRepairMessage();

private:
    explicit DatabaseInUse(std::unique_ptr<QLockFile> lock);
    std::unique_ptr<QLockFile> m_lock;
};
