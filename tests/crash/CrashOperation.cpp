/*
 * Holds the table of operations the crash tests go through and turns an entry into a full command
 * line. Each entry joins a command with a function that builds its arguments, the product it
 * leaves, and the exit codes allowed for a first run and for a rerun. The functions receive the
 * world and the run's folders only when commandLine() calls them, so building the table needs
 * neither.
 */
#include "CrashOperation.h"

#include "CrashWorld.h"

namespace {
QString s(const char* text)
{
    return QString::fromLatin1(text);
}
}

const std::vector<CrashOperation>& crashOperations()
{
    using P = CrashOperation::Product;
    // Entries are filled by position, so a new member in the middle of CrashOperation would shift
    // the values after it. Flags left out at the end keep their defaults. Operations whose rerun
    // may find the work already done, such as register and delete, allow 0 and 1 the second time
    // but only 0 the first.
    static const std::vector<CrashOperation> operations = {
        {s("register"), s("register"),
         [](const CrashWorld& w, const RunFolders&) {
             return QStringList{s("register"), w.registerRoot(), w.registerSuffix(), w.registerDigits()};
         },
         P::None, {}, {0}, {0, 1}},
        {s("delete"), s("delete"),
         [](const CrashWorld& w, const RunFolders&) { return QStringList{s("delete"), w.deleteRoot(), s("--yes")}; },
         P::None, {}, {0}, {0, 1}},
        {s("restore"), s("restore"),
         [](const CrashWorld& w, const RunFolders&) { return QStringList{s("restore"), w.restoreArchive(), s("--yes")}; },
         P::None, {}, {0}, {0}, true},
        {s("backup"), s("backup"),
         [](const CrashWorld& w, const RunFolders& f) {
             // The destination is the run's own out folder, where the harness looks for the
             // product under the file name given in this entry.
             return QStringList{s("backup"), w.exportRoot(), s("--to"), f.out, s("--yes")};
         },
         P::Archive, s("BkpQari24_11222333.dat"), {0}, {0}, true},
        {s("export"), s("export"),
         [](const CrashWorld& w, const RunFolders& f) {
             // Every second kill run is prepared with the package of an earlier run, so the export
             // must be able to replace an existing file.
             return QStringList{s("export"), w.exportRoot(), s("--out"), f.out, s("--overwrite")};
         },
         P::Package, s("SPQARIX2400-11222333000181.pck"), {0}, {0}, true},
        {s("confirm"), s("confirm"),
         [](const CrashWorld& w, const RunFolders&) { return QStringList{s("confirm"), w.acknowledgeRoot(), w.confirmCode()}; },
         P::None, {}, {0}, {0, 1}},
        {s("justify"), s("justify"),
         [](const CrashWorld& w, const RunFolders&) {
             return QStringList{s("justify"), w.acknowledgeRoot(), w.justifyCode(),
                                s("Empresa paralisada no ano, sem folha de pagamento, conforme o balanço.")};
         },
         P::None, {}, {0}, {0, 1}},
        {s("validate"), s("validate"),
         [](const CrashWorld& w, const RunFolders&) { return QStringList{s("validate"), w.validateRoot()}; },
         P::None, {}, {0, 1}, {0, 1}},
        // The rerun imports nothing twice: its questionnaires are refused as already there, and so are the
        // product lines already declared, so that it only adds what the killed run had not yet written.
        {s("import"), s("import"),
         [](const CrashWorld& w, const RunFolders&) { return QStringList{s("import"), w.csvFile()}; },
         P::None, {}, {0, 1}, {0, 1}, true, false, true},
        // A company imported again is replaced by its company part: see rerunRepeats.
        {s("import-previous"), s("import-previous"),
         [](const CrashWorld& w, const RunFolders&) {
             return QStringList{s("import-previous"), w.previousYearArchive(), s("--yes")};
         },
         P::None, {}, {0}, {0, 1}, false, true},
    };
    // The table is static, so the reference stays valid for the rest of the program.
    return operations;
}

QStringList commandLine(const CrashOperation& operation, const CrashWorld& world, const RunFolders& run)
{
    // The database folder goes ahead of the command, which keeps each run on its own copy:
    // --db-dir, the folder, then for example delete, the root and --yes.
    return QStringList{QStringLiteral("--db-dir"), run.db} + operation.arguments(world, run);
}

// GoogleTest finds this overload by argument type and prints the name in its messages instead of
// the raw bytes of the object.
void PrintTo(const CrashOperation& operation, std::ostream* os)
{
    *os << operation.name.toStdString();
}
