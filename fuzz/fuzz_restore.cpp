// Restores an untrusted backup archive into a scratch database: the archive is unpacked into working
// copies, each copy is checked and upgraded (or rebuilt from its JSON dump), and every company it holds
// is transferred, over an existing one when the archive has it. Beside the sanitizers, it checks that the
// working copies are gone afterwards, that nothing else appeared in the database folder, that the
// database stays sound, and that an archive refused before the transfer leaves the company there as it was.
//
// Speed: the database is built once per process in a RAM-backed folder, with the schema but without the
// reference rows; the archive is a file in memory; each input ends by putting the questionnaire tables
// back as they were, in one transaction; SQLite's own memory comes from plain pools (SqliteArena.h).

#include "FuzzSupport.h"
#include "SqliteArena.h"
#include "backup/TRestore.h"
#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/DatabaseInstaller.h"
#include "store/DbError.h"

#include <QtEndian>

#include <sqlite3.h>
#include <zlib.h>

#include <cstdint>
#include <memory>

namespace {

using fuzzsupport::entries;
using fuzzsupport::require;

const QStringList kTables = {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg"),
                             QStringLiteral("InfJust"), QStringLiteral("InfProdZena"), QStringLiteral("InfProdNovo")};
const QString kExisting = QStringLiteral("11222333");

struct Scratch {
    Scratch()
    {
        // The real schema without the reference rows: the restore reads none of them, and a small file
        // keeps the check after each input cheap.
        const QString data = fuzzsupport::ramFolder() + QStringLiteral("/data");
        QDir().mkpath(data);
        QFile::copy(QStringLiteral(QARI_SOURCE_DATA_DIR "/schema.sql"), data + QStringLiteral("/schema.sql"));
        folder = fuzzsupport::ramFolder() + QStringLiteral("/db");
        DatabaseInstaller::install(data, folder);
        db = Database::open(folder);
        // Nothing here must survive a power cut.
        db->execute(QStringLiteral("PRAGMA synchronous=OFF"));
        for (const QString& table : {QStringLiteral("InfCad"), QStringLiteral("InfEco"), QStringLiteral("InfAtv"), QStringLiteral("InfReg")})
            db->execute(QStringLiteral("insert into %1 (ANOPESQ, EMPRESA) values ('2024', :e)").arg(table), {{QStringLiteral("e"), kExisting}});
        db->execute(QStringLiteral("update InfCad set SUFXCNPJ = '0001', DVCNPJ = '81', RAZAO = 'EXISTENTE'"));
        db->execute(QStringLiteral("insert into InfJust values ('2024', :e, '016', 'Confirmada.')"), {{QStringLiteral("e"), kExisting}});
        // The rows as they stand, to put back after each input.
        for (const QString& table : kTables)
            db->execute(QStringLiteral("create temp table keep_%1 as select * from %1").arg(table));
        listing = entries(folder);
        existing = snapshot();
    }

    QString snapshot()
    {
        QString text;
        for (const QString& table : kTables) {
            const ResultSet rows = db->select(QStringLiteral("select * from %1 where EMPRESA = :e order by rowid").arg(table),
                                              {{QStringLiteral("e"), kExisting}});
            for (const QVariantList& row : rows.rows) {
                for (const QVariant& value : row)
                    text += value.toString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
        }
        return text;
    }

    // One batch straight to SQLite: fixed statements need none of the store's dialect work.
    void reset()
    {
        db->closeAll();
        QString batch = QStringLiteral("BEGIN;");
        for (const QString& table : kTables)
            batch += QStringLiteral("DELETE FROM main.%1; INSERT INTO main.%1 SELECT * FROM temp.keep_%1;").arg(table);
        batch += QStringLiteral("COMMIT;");
        require(sqlite3_exec(db->handle(), batch.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK,
                "the questionnaire tables could not be put back");
    }

    bool sound()
    {
        for (const QString& table : kTables) {
            const ResultSet check = db->select(QStringLiteral("PRAGMA main.integrity_check(%1)").arg(table));
            if (check.size() != 1 || check.rows.front().value(0).toString() != QLatin1String("ok"))
                return false;
        }
        return true;
    }

    QString folder;
    std::unique_ptr<Database> db;
    QStringList listing;
    QString existing;
};

Scratch& scratch()
{
    static Scratch instance;
    return instance;
}

// The archive's trailer CRC made to match, so that the fuzzer reaches the members.
QByteArray withMatchingCrc(QByteArray bytes)
{
    if (bytes.size() < 36)
        return bytes;
    const qsizetype length = bytes.size() - 36;
    const quint32 crc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(length)));
    qToLittleEndian<quint32>(crc, bytes.data() + length);
    return bytes;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::useSqliteArena();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scratch& s = scratch();
    static fuzzsupport::MemoryFile archive;
    archive.set(withMatchingCrc(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));

    ScriptedInteraction ui;
    ui.defaultAnswer = true;   // overwrite the company that exists
    const int changesBefore = sqlite3_total_changes(s.db->handle());
    bool unpacked = false;
    {
        TRestore restore(*s.db, ui, QStringLiteral("2024"));
        if (restore.SetArquivo(archive.path()) && restore.Descompacta()) {
            unpacked = true;
            QStringList roots;
            try {
                roots = restore.companiesInBackup();
            } catch (const DbError&) {
            }
            restore.Restaura(roots);
        }
    }
    require(entries(s.folder) == s.listing, "the restore left files in the database folder");
    // Most inputs are refused before anything is written: then there is nothing to check or undo.
    if (sqlite3_total_changes(s.db->handle()) != changesBefore) {
        require(s.sound(), "a questionnaire table is damaged");
        if (!unpacked)
            require(s.snapshot() == s.existing, "an archive refused before the transfer changed the company that was there");
        s.reset();
    }
    return 0;
}
