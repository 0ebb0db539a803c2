#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

class CrashWorld;

// Where one run of an operation works: its copy of the database folder and its destination folder.
struct RunFolders {
    QString db;
    QString out;
};

// One operation of qari-cli under test: how to call it and what it leaves behind. Adding an operation
// to the crash and full-disk runs is adding a row to operations().
struct CrashOperation {
    enum class Product { None, Package, Archive };

    QString name;          // as the report shows it
    QString command;       // the qari-cli command; the row is skipped while qari-cli does not know it
    std::function<QStringList(const CrashWorld&, const RunFolders&)> arguments;
    Product product = Product::None;   // what it writes into the destination folder
    QString productName;               // the file it writes there
    QList<int> firstRunExits;          // exit codes of an uninterrupted run on the seed
    QList<int> rerunExits;             // exit codes of the run after a kill (a finished operation may refuse)
    bool fullDisk = false;             // also run on a filesystem that fills up
    // The run after a kill does again what the killed run finished (a company imported again is replaced,
    // not created): each company must then be as after one uninterrupted run or as after two.
    bool rerunRepeats = false;
    // Commits record by record rather than company by company (the CSV import: each questionnaire and
    // each product line is a transaction of its own). Interrupted, it may leave a company with some of
    // its records; each record is whole: a table's rows of a company are as before or as after.
    bool wholeRecords = false;
};

const std::vector<CrashOperation>& crashOperations();

// The whole command line of a run: the database folder first, then the operation's own arguments.
QStringList commandLine(const CrashOperation& operation, const CrashWorld& world, const RunFolders& run);

// Test names print the operation's name.
void PrintTo(const CrashOperation& operation, std::ostream* os);
