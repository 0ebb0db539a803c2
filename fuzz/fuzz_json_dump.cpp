// Reads an untrusted JSON table dump, as the restore does when a table file of an archive cannot be
// used. Beside the sanitizers, it checks that the reader is deterministic and that whatever it accepts,
// written again the writer's way, is read back as the same table and records.

#include "FuzzSupport.h"
#include "delivery/JsonTableDump.h"
#include "text/Windows1252.h"

#include <cstdint>

namespace {

using fuzzsupport::require;

// The writer's layout, from the pieces a reader gave.
QByteArray written(const QString& table, const QList<JsonTableDump::Record>& records)
{
    QString out = QStringLiteral("{ \"") + JsonTableDump::escaped(table) + QStringLiteral("\":[");
    if (records.isEmpty())
        out += QStringLiteral("{}");
    for (qsizetype r = 0; r < records.size(); ++r) {
        if (r > 0)
            out += QStringLiteral(", ");
        out += QLatin1Char('{');
        for (qsizetype f = 0; f < records[r].size(); ++f) {
            if (f > 0)
                out += QLatin1Char(',');
            out += QLatin1Char('"') + JsonTableDump::escaped(records[r][f].first) + QStringLiteral("\":\"")
                   + JsonTableDump::escaped(records[r][f].second) + QLatin1Char('"');
        }
        out += QLatin1Char('}');
    }
    out += QStringLiteral("] }");
    return Windows1252::encode(out);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString table;
    QList<JsonTableDump::Record> records;
    if (!JsonTableDump::read(input, &table, &records))
        return 0;
    QString again;
    QList<JsonTableDump::Record> recordsAgain;
    require(JsonTableDump::read(input, &again, &recordsAgain) && again == table && recordsAgain == records,
            "the same bytes were read differently");
    // A record with no field cannot be written; every other accepted dump survives a round trip.
    for (const JsonTableDump::Record& record : records) {
        if (record.isEmpty())
            return 0;
    }
    again.clear();
    recordsAgain.clear();
    require(JsonTableDump::read(written(table, records), &again, &recordsAgain) && again == table && recordsAgain == records,
            "what the reader accepted does not survive being written again");
    return 0;
}
