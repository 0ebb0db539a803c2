/*
 * Builds the table, member and archive names that the backup code shares, and deletes what earlier
 * runs left on disk. The names start from one list of tables: a prefix makes the working name and
 * suffixes make the member names. The checks and deletions walk the same list, so a table added to
 * tables() is picked up by them too.
 */
#include "BackupFiles.h"

#include "delivery/StagedFiles.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>

namespace BackupFiles {
QStringList tables()
{
    return {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg"),
            QStringLiteral("InfJust"), QStringLiteral("InfProdZena"), QStringLiteral("InfProdNovo")};
}

QString workingTable(const QString& table)
{
    return QStringLiteral("BkpRst") + table;
}

QString archiveName(const QString& surveyYear, const QString& root)
{
    // Takes the third and fourth characters, so "2024" gives "24"; a year given with two digits
    // would add nothing.
    return QStringLiteral("BkpQari") + surveyYear.mid(2, 2) + QLatin1Char('_') + root + QStringLiteral(".dat");
}

QString archivePattern(const QString& surveyYear)
{
    return QStringLiteral("BkpQari") + surveyYear.mid(2, 2) + QStringLiteral("*.dat");
}

QStringList memberNames()
{
    QStringList names;
    for (const QString& table : tables())
        names << workingTable(table) + QStringLiteral(".dat") << workingTable(table) + QStringLiteral(".json");
    return names;
}

bool isKnownMember(const QString& name)
{
    for (const QString& table : tables()) {
        // Letter case is ignored, so "BKPRSTINFCAD.DAT" is known as well.
        for (const char* suffix : {".dat", ".json", ".idx"}) {
            if (name.compare(workingTable(table) + QLatin1String(suffix), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QString workFolder(const Database& db)
{
    QDir folder(db.folder());
    // A database in "qari/db" gives "qari/TMP". Only the path is worked out here; the folder is
    // not created.
    folder.cdUp();
    return folder.absoluteFilePath(QStringLiteral("TMP"));
}

void removeWorkingCopies(Database& db)
{
    const QDir folder(db.folder());
    // Listed once, before any table is dropped, and then compared with every table's names.
    const QStringList present = folder.entryList(QDir::Files);
    for (const QString& table : tables()) {
        const QString working = workingTable(table);
        db.dropExchangeTable(working);
        // Dumps and index files, in whatever letter case an archive brought them.
        for (const QString& entry : present) {
            for (const char* suffix : {".json", ".idx"}) {
                if (entry.compare(working + QLatin1String(suffix), Qt::CaseInsensitive) == 0)
                    QFile::remove(folder.filePath(entry));
            }
        }
    }
    StagedFiles::removeLeftovers(db.folder());
}

void removeInterruptedWork(const QString& workFolder)
{
    // The archive component's temporaries and the archives built under their ".part" names.
    const QDir folder(workFolder);
    for (const QString& entry : folder.entryList({QStringLiteral("ZLB*.tmp"), QStringLiteral("BkpQari*.part")}, QDir::Files))
        QFile::remove(folder.filePath(entry));
    StagedFiles::removeLeftovers(workFolder);
}
}
