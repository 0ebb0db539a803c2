#pragma once

#include <QString>
#include <QStringList>

class Database;

// Names shared by the backup, the restore and the previous-year import: the seven questionnaire tables,
// their working copies ("BkpRst" + table) in the database folder and the archive that carries them.
namespace BackupFiles {
// InfCad, InfEco, InfAtv, InfReg, InfJust, InfProdZena, InfProdNovo, in this order everywhere.
QStringList tables();
QString workingTable(const QString& table);   // "BkpRstInfCad"
// "BkpQari" + short year + "_" + root + ".dat" ("BkpQari24_12345678.dat").
QString archiveName(const QString& surveyYear, const QString& root);
// The file pattern a user chooses restores from ("BkpQari24*.dat").
QString archivePattern(const QString& surveyYear);
// The members this program writes: for each table its working copy's file and its JSON dump.
QStringList memberNames();
// Every member name a backup archive may carry: the above plus the index files of older programs.
bool isKnownMember(const QString& name);
// The folder where archives are built: "TMP" beside the database folder, that is beside the program
// when the database is the "db" folder beside the program.
QString workFolder(const Database& db);
// Deletes every working copy, its dump and an older program's index file from the database folder, and
// what an interrupted extraction left there.
void removeWorkingCopies(Database& db);
// Deletes what an interrupted backup left in the work folder: archives being built and their temporaries.
void removeInterruptedWork(const QString& workFolder);
}
