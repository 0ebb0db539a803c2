/*
 * Holds the rows of one SQL statement in memory, with a cursor, field look-up by name and editing.
 * open() reads all rows at once, and navigation then only moves m_current. On a live set the row
 * id is put in front as column 0, which post() and remove() use to address the row in the table.
 * setValue() enters the edit state and collects changed column numbers in m_modified; post()
 * writes just those and reads the row back, cancel() restores the saved row. Names are resolved by
 * columnIndex(): first an address memo, then a hash table, then an upper-case map for names beyond
 * ASCII.
 */
#include "Dataset.h"

#include "Database.h"
#include "DbError.h"
#include "text/Windows1252.h"

#include <QRegularExpression>

#include <type_traits>

namespace {
// Alias of the row id in live statements. It can be looked up like any column, but fieldNames()
// and hasField() keep it hidden.
const QString kRowId = QStringLiteral("__ROWID__");

QRegularExpression liveStatementPattern()
{
    // Anchored only at the start, so a filter or an order may follow the table name. A statement
    // that lists its columns, such as select EMPRESA from InfCad, does not match and so cannot be
    // edited.
    static const QRegularExpression pattern(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+\"?([A-Za-z_][A-Za-z0-9_]*)\"?"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Field names are compared as QString::toUpper compares them; for plain ASCII that is this folding.
constexpr char16_t fold(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

constexpr quint32 kHashStart = 2166136261u;
constexpr quint32 kHashStep = 16777619u;

// Hashes the folded name; false when it holds anything but ASCII (left to the general look-up).
bool hashName(QAnyStringView name, quint32& hash, qsizetype& length)
{
    hash = kHashStart;
    length = 0;
    // visit() passes the characters in the encoding they came in, so no QString is built for a
    // look-up. In UTF-8 every byte of a non-ASCII character is 0x80 or more, so the test below
    // holds for each encoding.
    return name.visit([&](auto view) {
        for (auto c : view) {
            char16_t unit;
            if constexpr (std::is_same_v<decltype(c), QChar>)
                unit = c.unicode();
            else
                unit = static_cast<uchar>(c);
            if (unit >= 0x80)
                return false;
            // Folding before mixing gives "empresa" and "EMPRESA" the same hash, so both lead to
            // the same slot.
            hash = (hash ^ fold(unit)) * kHashStep;
            ++length;
        }
        return true;
    });
}

bool sameName(QAnyStringView name, const QString& column)
{
    const QChar* other = column.constData();
    return name.visit([&](auto view) {
        if (view.size() != column.size())
            return false;
        for (qsizetype i = 0; i < view.size(); ++i) {
            char16_t unit;
            const auto c = view[i];
            if constexpr (std::is_same_v<decltype(c), const QChar> || std::is_same_v<decltype(c), const QLatin1Char>)
                unit = c.unicode();
            else
                unit = static_cast<uchar>(c);
            // Names are mostly written as the columns are: folding only where the units differ.
            const char16_t theirs = other[i].unicode();
            if (unit != theirs && fold(unit) != fold(theirs))
                return false;
        }
        return true;
    });
}
}

Dataset::Dataset(Database* database, const QString& name, QObject* parent)
    : QObject(parent), m_database(database), m_name(name)
{
    if (m_database)
        connect(m_database, &Database::closeAllRequested, this, &Dataset::close);
}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString& sql)
{
    // The rows in memory belong to the old statement; the new one is not run until open().
    if (isOpen())
        close();
    m_sql = sql;
}

void Dataset::open()
{
    // Opening an open set reads it again. close() drops an edit in progress without writing it, so
    // a caller who wants to keep it must post first.
    if (isOpen())
        close();
    if (!m_database)
        throw DbError(QStringLiteral("Consulta %1 sem banco de dados").arg(m_name));
    if (m_parsedSql.isNull() || m_parsedSql != m_sql) {
        // The statement's table and its live form are worked out once per statement text.
        m_parsedTable.clear();
        m_liveStatement.clear();
        const auto match = liveStatementPattern().match(m_sql);
        if (match.hasMatch()) {
            m_parsedTable = match.captured(1);
            // The row id lets post and delete find the row whatever the statement's filter.
            m_liveStatement = QStringLiteral("SELECT rowid AS ") + kRowId + QStringLiteral(", ")
                              + m_sql.mid(m_sql.indexOf(QLatin1Char('*'), match.capturedStart()));
        }
        // A null m_parsedSql means that nothing was parsed yet, so a null statement is stored as
        // an empty one to count as done.
        m_parsedSql = m_sql.isNull() ? QStringLiteral("") : m_sql;
    }
    QString statement = m_sql;
    m_table = m_parsedTable;
    m_tableColumns.clear();
    if (!m_table.isEmpty()) {
        if (m_live)
            statement = m_liveStatement;
        m_tableColumns = m_database->columns(m_table);
    } else if (m_live) {
        throw DbError(QStringLiteral("A consulta %1 não pode ser editada").arg(m_name), m_sql);
    }
    // Taken before the read: a commit by another connection in between makes the rows look stale, never current.
    const Database::ContentStamp stamp = m_database->contentStamp();
    ResultSet result = m_database->select(statement, m_params);
    m_readAt = stamp;
    // While the database hands back the very same column list, the name index and the memo are
    // still right and are not built again.
    if (!result.columns.isSharedWith(m_columns) || m_buckets.empty()) {
        m_columns = result.columns;
        indexColumns();
    }
    m_rows = std::move(result.rows);
    m_modified.clear();
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
    setState(State::Browse);
    emit opened();
    emit currentRowChanged();
}

bool Dataset::holdsCurrentRows() const
{
    // True only if the rows still equal what the table holds: nothing pending here, and the same
    // content stamp as when they were read. A negative dataVersion means there is no stamp to
    // compare.
    if (!isOpen() || isEditing() || !m_modified.isEmpty() || !m_database || m_readAt.dataVersion < 0)
        return false;
    return m_readAt == m_database->contentStamp();
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // The columns and their index stay, so that opening the same statement again can reuse them.
    m_rows.clear();
    m_current = -1;
    m_eof = true;
    m_modified.clear();
    setState(State::Inactive);
    emit closed();
}

void Dataset::refresh()
{
    // The place is remembered by position, not by row id: if rows were added or removed before it,
    // the cursor lands on another row. If the position no longer exists, the first row stays
    // current.
    const int row = m_current;
    open();
    if (row >= 0 && row < rowCount())
        setCurrentRow(row);
}

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

bool Dataset::first()
{
    if (m_rows.empty()) {
        m_eof = true;
        return false;
    }
    setCurrentRow(0);
    return true;
}

bool Dataset::last()
{
    if (m_rows.empty()) {
        m_eof = true;
        return false;
    }
    setCurrentRow(rowCount() - 1);
    return true;
}

bool Dataset::next()
{
    // At the end the cursor stays on the last row and only m_eof changes, so a forward loop must
    // test the result or m_eof, not the position.
    if (m_current + 1 >= rowCount()) {
        m_eof = true;
        return false;
    }
    setCurrentRow(m_current + 1);
    return true;
}

bool Dataset::prior()
{
    if (m_current <= 0)
        return false;
    setCurrentRow(m_current - 1);
    return true;
}

void Dataset::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Leaving a row under edit writes it. This happens before m_current changes, so if post()
    // throws, the cursor is still on the unsaved row.
    if (isEditing() && row != m_current)
        post();
    m_current = row;
    m_eof = false;
    emit currentRowChanged();
}

bool Dataset::locate(const QString& field, const QVariant& value, Qt::CaseSensitivity cs)
{
    const int c = columnIndex(field);
    if (c < 0)
        return false;
    // Text on either side makes it a text comparison, so "7" finds a cell with the number 7;
    // otherwise the variants are compared directly. Calculated fields are not searched. Without a
    // match the cursor does not move.
    const bool textValue = value.typeId() == QMetaType::QString;
    const QString text = value.toString();   // converted once, not once per row
    for (int row = 0; row < rowCount(); ++row) {
        const QVariant& v = m_rows[static_cast<size_t>(row)][c];
        bool equal;
        if (v.typeId() == QMetaType::QString)
            equal = static_cast<const QString*>(v.constData())->compare(text, cs) == 0;
        else
            equal = textValue ? v.toString().compare(text, cs) == 0 : v == value;
        if (equal) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void Dataset::indexColumns()
{
    // Read through a const reference: a write access would detach m_columns from the statement's list,
    // and the next open would then index the same columns again.
    const QStringList& columns = m_columns;
    m_memo.clear();
    m_columnIndex.clear();
    m_asciiColumns = true;
    // One name beyond ASCII sends the whole set to the upper-case map, so this must be known
    // before the hash table is filled.
    for (int i = 0; i < columns.size(); ++i) {
        quint32 hash;
        qsizetype length;
        m_asciiColumns = m_asciiColumns && hashName(columns[i], hash, length);
    }
    // A power of two, so that a mask can replace the modulo, and at least twice the column count:
    // 20 columns give 64 slots. At most half are taken, so each search through the slots meets an
    // empty one and ends.
    size_t size = 16;
    while (size < static_cast<size_t>(columns.size()) * 2)
        size *= 2;
    // A slot holds the column number plus one, 0 meaning empty. The table is sized even when the
    // map is used, because an empty m_buckets stands for "not indexed yet".
    m_buckets.assign(size, 0);
    if (!m_asciiColumns)
        return;
    for (int i = 0; i < columns.size(); ++i) {
        quint32 hash;
        qsizetype length;
        hashName(columns[i], hash, length);
        size_t slot = hash & (size - 1);
        bool present = false;
        while (m_buckets[slot] != 0 && !present) {
            present = sameName(columns[i], columns[m_buckets[slot] - 1]);
            slot = (slot + 1) & (size - 1);
        }
        if (!present)
            m_buckets[slot] = i + 1;   // the first of equal names wins
    }
}

int Dataset::columnIndex(QAnyStringView name) const
{
    // Rules read the same few hundred names, mostly literals, on every check: the answer for a name's
    // characters at a given address is remembered, and taken only when the name there still matches.
    if (m_memo.empty()) {
        if (m_buckets.empty())
            return lookUp(name);
        m_memo.assign(kMemoSize, Memo{});   // on first use: a look-up query that reads nothing needs none
    }
    const auto address = reinterpret_cast<quintptr>(name.data());
    // Names that share a slot overwrite each other, which costs a new look-up and nothing more.
    // The memo is written even from const methods, so one dataset must not be read from two
    // threads at once.
    Memo& memo = m_memo[((address >> 3) ^ (address >> 11) ^ static_cast<quintptr>(name.size())) & (kMemoSize - 1)];
    // The address alone proves nothing: a temporary string may be gone and another name stored in
    // its place. Hence the comparison with the column's name.
    if (memo.data == name.data() && memo.size == name.size() && memo.column >= 0
        && sameName(name, m_columns.at(memo.column)))
        return memo.column;
    const int column = lookUp(name);
    if (column >= 0)
        memo = Memo{name.data(), name.size(), column};
    return column;
}

int Dataset::lookUp(QAnyStringView name) const
{
    quint32 hash;
    qsizetype length;
    if (!m_asciiColumns || m_buckets.empty() || !hashName(name, hash, length)) {
        // Names beyond plain ASCII: compared as upper-case text.
        if (m_columnIndex.isEmpty()) {
            for (int i = 0; i < m_columns.size(); ++i) {
                const QString key = m_columns[i].toUpper();
                if (!m_columnIndex.contains(key))
                    m_columnIndex.insert(key, i);
            }
        }
        return m_columnIndex.value(name.toString().toUpper(), -1);
    }
    const size_t mask = m_buckets.size() - 1;
    // Names that collide were stored in the following slots, so the search goes on until the name
    // or an empty slot turns up; an empty slot proves the name absent.
    for (size_t slot = hash & mask; m_buckets[slot] != 0; slot = (slot + 1) & mask) {
        const int column = m_buckets[slot] - 1;
        if (sameName(name, m_columns[column]))
            return column;
    }
    return -1;
}

const Dataset::Calculation* Dataset::calculated(QAnyStringView name) const
{
    // The result points into m_calculated and must not be kept across addCalculatedField().
    for (const auto& [field, calculation] : m_calculated) {
        if (QAnyStringView::compare(field, name, Qt::CaseInsensitive) == 0)
            return &calculation;
    }
    return nullptr;
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const QString& column : m_columns) {
        if (column != kRowId)
            names.append(column);
    }
    for (const auto& [name, calculation] : m_calculated)
        names.append(name);
    return names;
}

bool Dataset::hasField(QAnyStringView name) const
{
    // A name that is a column is decided here: the row id exists but is not offered as a field.
    if (columnIndex(name) >= 0)
        return QAnyStringView::compare(name, kRowId, Qt::CaseInsensitive) != 0;
    return calculated(name) != nullptr;
}

ColumnInfo Dataset::columnInfo(const QString& name) const
{
    for (const ColumnInfo& column : m_tableColumns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    // A field that is not a table column gets only its name; the other members keep their
    // defaults.
    ColumnInfo info;
    info.name = name;
    return info;
}

QVariant Dataset::value(int row, QAnyStringView field) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // Calculated fields give nothing here, even for a valid row: a calculation receives the
    // dataset, not a row number.
    const int c = columnIndex(field);
    if (c >= 0)
        return m_rows[static_cast<size_t>(row)][c];
    return {};
}

QVariant Dataset::value(QAnyStringView field) const
{
    // A real column hides a calculated field of the same name, even when there is no current row.
    const int c = columnIndex(field);
    if (c >= 0)
        return (m_current >= 0 && m_current < rowCount()) ? m_rows[static_cast<size_t>(m_current)][c] : QVariant();
    if (const Calculation* calculation = calculated(field))
        return (*calculation)(*this);
    return {};
}

QString Dataset::text(QAnyStringView field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    // Whole numbers are written without decimals or exponent: 1500000.0 gives "1500000", where the
    // general format could give "1.5e+06". Others get 15 significant digits, which hides binary
    // noise: 0.1 + 0.2 gives "0.3".
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

double Dataset::number(QAnyStringView field) const
{
    // Reads the stored double in place, without copying the variant. A null counts as 0, so a
    // caller who must tell the two apart needs isNull().
    const int c = columnIndex(field);
    if (c >= 0 && m_current >= 0 && m_current < rowCount()) {
        const QVariant& v = m_rows[static_cast<size_t>(m_current)][c];
        if (v.typeId() == QMetaType::Double)
            return *static_cast<const double*>(v.constData());
        return v.isNull() ? 0.0 : v.toDouble();
    }
    const QVariant v = value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Dataset::isNull(QAnyStringView field) const
{
    return value(field).isNull();
}

QVariant Dataset::convert(const ColumnInfo& info, const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (info.type) {
    case ColumnInfo::Type::Float: {
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return {};
            // The conversion expects a decimal point whatever the system's locale: "12.5" gives
            // 12.5, while "1,5" fails and is stored as null.
            bool ok = false;
            const double d = t.toDouble(&ok);
            return ok ? QVariant(d) : QVariant();
        }
        return QVariant(value.toDouble());
    }
    case ColumnInfo::Type::Integer: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        return QVariant(value.toLongLong());
    }
    case ColumnInfo::Type::Text: {
        // Characters are replaced before the text is cut, so the limit applies to what is stored.
        // A size of 0 means no limit.
        QString t = Windows1252::sanitize(value.toString());
        if (info.size > 0 && t.size() > info.size)
            t.truncate(info.size);
        return QVariant(t);
    }
    case ColumnInfo::Type::Other:
        break;
    }
    return value;
}

void Dataset::setValue(const QString& field, const QVariant& value)
{
    const int c = columnIndex(field);
    if (c < 0 || !m_live || m_current < 0)
        throw DbError(QStringLiteral("Campo %1 não pode ser alterado em %2").arg(field, m_name));
    if (!isEditing())
        edit();
    const QVariant converted = convert(columnInfo(field), value);
    QVariant& slot = m_rows[static_cast<size_t>(m_current)][c];
    // Two values that compare equal still differ if only one is null. An unchanged value is not
    // added to m_modified, so post() has nothing to write for it.
    if (slot == converted && slot.isNull() == converted.isNull())
        return;
    slot = converted;
    m_modified.insert(c);
    emit fieldChanged(m_columns[c]);
    // Which columns a calculation reads is not known, so each calculated field is announced as
    // possibly changed.
    for (const auto& [name, calculation] : m_calculated)
        emit fieldChanged(name);
}

void Dataset::edit()
{
    if (!m_live)
        throw DbError(QStringLiteral("A consulta %1 não pode ser editada").arg(m_name));
    if (isEditing())
        return;
    if (m_current < 0)
        throw DbError(QStringLiteral("A consulta %1 não tem registro para editar").arg(m_name));
    m_savedRow = m_rows[static_cast<size_t>(m_current)];
    m_modified.clear();
    setState(State::Edit);
}

void Dataset::insert()
{
    if (!m_live)
        throw DbError(QStringLiteral("A consulta %1 não pode ser editada").arg(m_name));
    // The row being edited is written first, since only one row can be pending. The new one goes
    // to the end, whatever the statement's order, and exists only in memory until post().
    if (isEditing())
        post();
    QVariantList row;
    for (int i = 0; i < m_columns.size(); ++i)
        row.append(QVariant());
    m_rows.push_back(row);
    m_current = rowCount() - 1;
    m_eof = false;
    m_modified.clear();
    setState(State::Insert);
    emit currentRowChanged();
}

void Dataset::post()
{
    if (!isEditing())
        return;
    if (m_state == State::Edit && m_modified.isEmpty()) {
        // Nothing was changed: the row on screen is the row in the table, so nothing is written or read.
        m_savedRow.clear();
        setState(State::Browse);
        emit posted();
        return;
    }
    // If the database call below throws, the state and m_modified are still as they were, so the
    // user can correct the value and post again, or cancel.
    QVariantList& row = m_rows[static_cast<size_t>(m_current)];
    SqlParams params;
    QStringList names;
    for (int c : m_modified) {
        // Parameters are named after the column number: column 3, EMPRESA, gives "EMPRESA" = :v3.
        // Column names thus need not be valid parameter names and cannot clash with :rid.
        const QString key = QStringLiteral("v%1").arg(c);
        names.append(QStringLiteral("\"%1\" = :%2").arg(m_columns[c], key));
        params.set(key, row[c]);
    }
    if (m_state == State::Edit) {
        params.set(QStringLiteral("rid"), row[0]);
        m_database->execute(QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = :rid").arg(m_table, names.join(QLatin1String(", "))), params);
        reloadRow(m_current, row[0].toLongLong());
    } else {
        QStringList columns;
        QStringList values;
        for (int c : m_modified) {
            columns.append(QLatin1Char('"') + m_columns[c] + QLatin1Char('"'));
            values.append(QStringLiteral(":v%1").arg(c));
        }
        // An insert without any value set has no column list to write, so the table's defaults
        // fill the row.
        const QString sql = columns.isEmpty()
                                ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(m_table)
                                : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(m_table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
        m_database->execute(sql, params);
        // The id must be taken before any other insert on this connection. Reading the row back
        // also fills column 0, without which a later post() or remove() could not find it.
        reloadRow(m_current, m_database->lastInsertRowId());
    }
    m_modified.clear();
    m_savedRow.clear();
    setState(State::Browse);
    emit posted();
}

void Dataset::reloadRow(int row, qint64 rowId)
{
    // Read back what the table holds (cut text, converted numbers).
    const ResultSet fresh = m_database->select(QStringLiteral("SELECT rowid AS %1, * FROM \"%2\" WHERE rowid = :rid").arg(kRowId, m_table),
                                               {{QStringLiteral("rid"), rowId}});
    // The row is sought by its id alone, so it stays in the set even if it no longer meets the
    // statement's filter. If it is not found, the values in memory are kept.
    if (fresh.isEmpty())
        return;
    QVariantList& target = m_rows[static_cast<size_t>(row)];
    const QVariantList& stored = fresh.rows.front();
    // Both statements read "rowid, *" of the same table, so the columns usually match one for one.
    if (fresh.columns == m_columns) {
        target = stored;
        return;
    }
    for (int c = 0; c < m_columns.size(); ++c) {
        const int source = fresh.column(m_columns[c]);
        if (source >= 0)
            target[c] = stored[source];
    }
}

void Dataset::cancel()
{
    if (m_state == State::Edit) {
        // Copied because m_modified is cleared before the signals go out; listeners then find the
        // old values and the Browse state.
        const QSet<int> changed = m_modified;
        m_rows[static_cast<size_t>(m_current)] = m_savedRow;
        m_modified.clear();
        setState(State::Browse);
        for (int c : changed)
            emit fieldChanged(m_columns[c]);
    } else if (m_state == State::Insert) {
        m_rows.erase(m_rows.begin() + m_current);
        m_modified.clear();
        // With five rows the new one sits at index 5; once it is erased, the cursor goes to index
        // 4, the last row left.
        m_current = m_rows.empty() ? -1 : qMin(m_current, rowCount() - 1);
        setState(State::Browse);
        emit currentRowChanged();
    }
}

void Dataset::remove()
{
    if (!m_live || m_current < 0)
        throw DbError(QStringLiteral("Nada a excluir em %1").arg(m_name));
    // An inserted row is not in the table yet, so dropping it from memory is enough.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // The table comes first: if this throws, the row is still in memory and both sides agree.
    m_database->execute(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = :rid").arg(m_table),
                        {{QStringLiteral("rid"), m_rows[static_cast<size_t>(m_current)][0]}});
    m_rows.erase(m_rows.begin() + m_current);
    m_modified.clear();
    setState(State::Browse);
    // The cursor moves to the row that followed the deleted one, or to the new last row: deleting
    // index 3 of four rows gives 2.
    m_current = m_rows.empty() ? -1 : qMin(m_current, rowCount() - 1);
    m_eof = m_rows.empty();
    emit currentRowChanged();
}

void Dataset::addCalculatedField(const QString& name, Calculation calculation)
{
    // Names are not checked for duplicates; calculated() returns the first match, so the earlier
    // of two equal names wins.
    m_calculated.emplace_back(name, std::move(calculation));
}

void Dataset::clearFormats()
{
    m_displayFormats.clear();
    m_editFormats.clear();
}
