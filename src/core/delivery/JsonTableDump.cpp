/*
 * Dumps a table as one line of JSON in Windows-1252 and parses such a line back. text() fetches
 * columns and rows, turns each value into text by its column type, escapes it and encodes the
 * whole line, and write() stores that line in a file. read() goes through the decoded line with
 * one shared position that readQuoted and expect move forward. It accepts no spacing or layout
 * other than the writer's, so a change to either side must be matched in the other.
 */
#include "JsonTableDump.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "text/Windows1252.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

// The records in the order of the table's key, the same however and whenever they were stored: the
// company, then the error or product code where the table has one; rows equal in these keep the
// order they were stored in.
QString keyOrder(const QList<ColumnInfo>& columns)
{
    QStringList order;
    // The outer loop runs over the keys, so their order counts and not that of the columns: a
    // table with CODPROD before EMPRESA still gives "EMPRESA, CODPROD, rowid".
    for (const char* key : {"EMPRESA", "CODERRO", "CODPROD"}) {
        for (const ColumnInfo& column : columns) {
            if (column.name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                order << column.name;
        }
    }
    order << QStringLiteral("rowid");
    return order.join(QStringLiteral(", "));
}

bool plainIdentifier(const QString& name)
{
    // A table name cannot be bound as an SQL parameter, so text() puts it into the statement
    // itself and first requires this form: "GInfCad" passes, "G Inf" does not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QString valueText(const QVariant& value, ColumnInfo::Type type)
{
    if (value.isNull())
        return {};
    const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
    if (number && type == ColumnInfo::Type::Integer)
        return QString::number(value.toLongLong());
    // A whole number in a Float column also takes this way, so 3 and 2.5 in one column come out as
    // "3" and "2,5".
    if (number && (type == ColumnInfo::Type::Float || value.typeId() == QMetaType::Double))
        return JsonTableDump::generalNumber(value.toDouble());
    return value.toString();
}

// Reads one quoted text starting at `pos` (on the opening quote); undoes the writer's escapes.
bool readQuoted(const QString& text, qsizetype& pos, QString* out)
{
    // *out is set only on success, while pos may have moved on failure too; read() gives up at
    // once then, so the position is not used again.
    if (pos >= text.size() || text[pos] != QLatin1Char('"'))
        return false;
    ++pos;
    QString value;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c == QLatin1Char('"')) {
            *out = value;
            return true;
        }
        if (c == QLatin1Char('\\')) {
            if (pos >= text.size())
                return false;
            value += text[pos++];
        } else {
            value += c;
        }
    }
    return false;
}

bool expect(const QString& text, qsizetype& pos, QLatin1String piece)
{
    // pos stays where it was when the piece does not match, which lets read() use a failed expect
    // as a look ahead for a comma.
    if (text.mid(pos, piece.size()) != piece)
        return false;
    pos += piece.size();
    return true;
}

}

QString JsonTableDump::generalNumber(double value)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    // 15 significant digits, as mantissa digits and a decimal exponent.
    const QString scientific = QString::number(value, 'e', 14);   // "-d.dddddddddddddde+XX"
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    // For 1234.5 the digits are "123450000000000" and the exponent is 3; the loop below cuts the
    // digits to "12345", and the last branch puts the comma after four of them, giving "1234,5".
    QString digits = scientific.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString result;
    // The exponent comes from the rounded text, so 999999999999999.9 is written as "1E15".
    if (exponent >= 15 || std::fabs(value) < 0.00001) {
        result = digits.left(1);
        if (digits.size() > 1)
            result += QLatin1Char(',') + digits.mid(1);
        result += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        // 0.05 has exponent -2 and so gets one zero after the comma: "0,05".
        result = QStringLiteral("0,") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        result = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        result = digits.left(exponent + 1) + QLatin1Char(',') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + result : result;
}

QString JsonTableDump::escaped(const QString& value)
{
    QString out = value;
    // Backslashes go first; in the other order, those set before the quotes would be doubled as
    // well.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return out;
}

QByteArray JsonTableDump::text(Database& db, const QString& table)
{
    if (!plainIdentifier(table))
        throw DbError(QStringLiteral("Nome de tabela inválido: %1").arg(table));
    const QList<ColumnInfo> columns = db.columns(table);
    const ResultSet rows = db.select(QStringLiteral("select * from %1 order by %2").arg(table, keyOrder(columns)));
    QString out = QStringLiteral("{ \"") + table + QStringLiteral("\":[");
    // "{}" stands for a table without rows, and read() turns it into an empty list.
    if (rows.isEmpty())
        out += QStringLiteral("{}");
    for (int r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += QStringLiteral(", ");
        out += QLatin1Char('{');
        for (int c = 0; c < rows.columns.size(); ++c) {
            const ColumnInfo::Type type = c < columns.size() ? columns[c].type : ColumnInfo::Type::Other;
            if (c > 0)
                out += QLatin1Char(',');
            out += QLatin1Char('"') + rows.columns[c] + QStringLiteral("\":\"")
                   + escaped(valueText(rows.rows[size_t(r)][c], type)) + QLatin1Char('"');
        }
        out += QLatin1Char('}');
    }
    out += QStringLiteral("] }");
    return Windows1252::encode(out);
}

bool JsonTableDump::write(Database& db, const QString& table, const QString& folder, QString* error)
{
    const QByteArray bytes = text(db, table);
    QSaveFile file(folder + QLatin1Char('/') + table + QStringLiteral(".json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool JsonTableDump::read(const QByteArray& bytes, QString* table, QList<Record>* records)
{
    const QString text = Windows1252::decode(bytes);
    qsizetype pos = 0;
    QString name;
    if (!expect(text, pos, QLatin1String("{ ")) || !readQuoted(text, pos, &name) || !expect(text, pos, QLatin1String(":[")))
        return false;
    QList<Record> result;
    if (expect(text, pos, QLatin1String("{}"))) {
        if (!expect(text, pos, QLatin1String("] }")))
            return false;
    } else {
        for (bool more = true; more;) {
            if (!expect(text, pos, QLatin1String("{")))
                return false;
            Record record;
            for (bool field = true; field;) {
                Field f;
                if (!readQuoted(text, pos, &f.first) || !expect(text, pos, QLatin1String(":")) || !readQuoted(text, pos, &f.second))
                    return false;
                record.append(f);
                field = expect(text, pos, QLatin1String(","));
            }
            if (!expect(text, pos, QLatin1String("}")))
                return false;
            result.append(record);
            more = expect(text, pos, QLatin1String(", "));
        }
        if (!expect(text, pos, QLatin1String("] }")))
            return false;
    }
    // Bytes after the closing mark reject the whole input, and the caller's table and records are
    // written only below, once everything has been accepted.
    if (pos != text.size())
        return false;
    if (table)
        *table = name;
    if (records)
        *records = result;
    return true;
}
