#pragma once

#include <QString>

#include <memory>

class Database;
class Interaction;

// The database the program starts on: built from the installation data on the first start (and the
// user told so), opened otherwise. A missing or damaged database is reported with the store's own
// message and never replaced by a new empty one; a damaged SQLite file is offered for repair, and the
// program then starts on the repaired file.
class StartupDatabase {
public:
    // Null when the program cannot go on; the user has been told why.
    static std::unique_ptr<Database> openOrInstall(const QString& folder, const QString& dataFolder, Interaction& ui);
    static QString createdMessage(const QString& folder);
    static QString repairQuestion();
};
