// Imports an untrusted CSV file into a real database installed from the program's data. Beside the
// sanitizers, it checks that every import ends its log with its summary, never counts more
// questionnaires imported than read, writes only whole questionnaires (each imported company has its
// four rows) and closes the transaction of every record. Each input runs inside a transaction of its
// own that is rolled back afterwards, so that every input meets the same database: one company that
// product lines can refer to.
//
//   build-fuzz/bin/fuzz_import -runs=1000000 -dict=fuzz/import.dict NEW_CORPUS fuzz/corpus/import
//
// Speed: the database lives in the RAM-backed work folder with nothing synced, the input is a file in
// memory, and SQLite's own memory comes from plain pools (SqliteArena.h).

#include "FuzzSupport.h"
#include "SqliteArena.h"
#include "import/QuestionnaireImport.h"
#include "store/Database.h"
#include "store/DatabaseInstaller.h"

#include <cstdint>
#include <memory>

namespace {

using fuzzsupport::require;

const QString kKnownCompany = QStringLiteral("11222333");

Database& database(const QString& folder)
{
    static std::unique_ptr<Database> db = [&folder] {
        DatabaseInstaller::install(QStringLiteral(QARI_SOURCE_DATA_DIR), folder);
        auto opened = Database::open(folder);
        // Nothing here must survive a power cut.
        opened->execute(QStringLiteral("PRAGMA synchronous=OFF"));
        for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg"}) {
            opened->execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(QLatin1String(table)),
                            {{QStringLiteral("e"), kKnownCompany}});
        }
        return opened;
    }();
    return *db;
}

int count(Database& db, const char* table)
{
    return db.select(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).rows.front().front().toInt();
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::useSqliteArena();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Database& db = database(fuzzsupport::ramFolder() + QStringLiteral("/db"));
    // One import object for every input, as the program may import several files.
    static QuestionnaireImport job(db, QStringLiteral("2024"), QStringLiteral("fuzz"));
    static fuzzsupport::MemoryFile input;
    input.set(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString& file = input.path();

    QString last;
    int lines = 0;
    job.setLog([&](const QString& line) {
        last = line;
        ++lines;
    });
    db.beginTransaction();
    const QuestionnaireImport::Result result = job.run(file);

    require(result.outcome == QuestionnaireImport::Outcome::Finished, "a readable file was not read to its end");
    require(lines >= 2 && last == QString(29, QLatin1Char(' ')) + result.summary, "the log does not end with its summary");
    require(result.questionnairesImported <= result.questionnairesRead, "more questionnaires imported than read");
    const int companies = count(db, "InfCad") - 1;
    require(companies == result.questionnairesImported, "the registration rows do not match the questionnaires imported");
    for (const char* table : {"InfEco", "InfAtv", "InfReg"})
        require(count(db, table) == companies + 1, "a questionnaire was written in part");
    // Only the input's own transaction is still open: the import closed each of its records.
    db.rollback();
    require(!db.inTransaction(), "a transaction was left open");
    return 0;
}
