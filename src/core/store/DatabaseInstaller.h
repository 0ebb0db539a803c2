#pragma once

#include <QString>

// Builds a database folder from the installation data (data/schema.sql, data/tables/*.tsv and the
// text lists beside them). Never touches a folder that already has a database.
class DatabaseInstaller {
public:
    enum class Outcome { Created, AlreadyPresent };

    // The installation data beside the executables (or QARI_DATA_DIR).
    static QString defaultDataFolder();

    // Throws DbError on failure; a failed build leaves no database file behind.
    static Outcome install(const QString& dataFolder, const QString& databaseFolder);
    static bool hasDatabase(const QString& databaseFolder);
};
