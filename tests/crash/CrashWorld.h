#pragma once

#include "DatabaseState.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The populated database that every crash run starts from, with the files the operations read (backup
// archives, a CSV file), built once per test program. Each run works on a copy of it.
class CrashWorld {
public:
    static const CrashWorld& instance();

    // The companies and what the operations do with them.
    static QString exportRoot() { return QStringLiteral("11222333"); }      // clean and acknowledged: export, backup
    static QString deleteRoot() { return QStringLiteral("22333444"); }      // with justifications and products
    static QString restoredRoot() { return QStringLiteral("33444555"); }    // replaced by the archive's rows
    static QString restoredNewRoot() { return QStringLiteral("44555666"); } // only in the archive
    static QString validateRoot() { return QStringLiteral("55666777"); }    // stale acknowledgements to prune
    static QString acknowledgeRoot() { return QStringLiteral("66777888"); } // errors to confirm and justify
    static QString previousYearRoot() { return QStringLiteral("88000001"); } // only in last year's archive
    static QString registerRoot() { return QStringLiteral("12345678"); }
    static QString registerSuffix() { return QStringLiteral("0001"); }
    QString registerDigits() const { return m_registerDigits; }
    static int fillerCompanies() { return 300; }

    QString cli() const;                 // the qari-cli program
    bool knows(const QString& command) const { return m_commands.contains(command); }
    QString seedDb() const { return m_dir.path() + QStringLiteral("/seed/db"); }
    QString inputs() const { return m_dir.path() + QStringLiteral("/inputs"); }
    QString restoreArchive() const { return m_restoreArchive; }
    QString previousYearArchive() const { return m_previousArchive; }
    QString csvFile() const { return inputs() + QStringLiteral("/questionarios.csv"); }
    QString confirmCode() const { return m_confirmCode; }
    QString justifyCode() const { return m_justifyCode; }
    const DatabaseState& before() const { return m_before; }
    // Where the runs of the test program put their folders.
    QString scratch() const { return m_dir.path() + QStringLiteral("/runs"); }
    QString failure() const { return m_failure; }   // why the world could not be built

private:
    CrashWorld();
    void build();
    void writeCsv();
    void writePreviousYearArchive();

    QTemporaryDir m_dir;
    QStringList m_commands;
    QString m_registerDigits;
    QString m_restoreArchive;
    QString m_previousArchive;
    QString m_confirmCode;
    QString m_justifyCode;
    DatabaseState m_before;
    QString m_failure;
};

// Copies the files of a folder (not recursive) into another, created when missing.
bool copyFolderFiles(const QString& from, const QString& to);
