#pragma once

#include "ColumnInfo.h"
#include "Database.h"
#include "SqlParams.h"

#include <QAnyStringView>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>


// A dataset: the rows of one SELECT with a current row. A live dataset (a single-table "select * from T
// …") also edits its rows in place: setValue enters edit mode, post writes the row, cancel drops the
// changes. Windows bind their fields to it and follow fieldChanged; the data module hangs its derived
// totals on the same signal.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Calculation = std::function<QVariant(const Dataset&)>;

    explicit Dataset(Database* database, const QString& name = {}, QObject* parent = nullptr);
    ~Dataset() override;

    QString name() const { return m_name; }
    Database* database() const { return m_database; }

    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    void setParam(const QString& name, const QVariant& value) { m_params.set(name, value); }
    QVariant param(const QString& name) const { return m_params.value(name); }
    SqlParams& params() { return m_params; }

    // Live datasets write their edits to the table (the statement must be "select * from <table> …").
    void setLive(bool live) { m_live = live; }
    bool isLive() const { return m_live; }
    QString tableName() const { return m_table; }

    void open();     // throws DbError
    void close();
    void refresh();  // runs the statement again and keeps the current row where possible
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    // Open, unchanged, and nothing written to the database since its rows were read: reading them
    // again would give the same rows.
    bool holdsCurrentRows() const;

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int currentRow() const { return m_current; }
    bool first();
    bool last();
    bool next();   // false (and eof) past the last row
    bool prior();
    bool eof() const { return m_eof; }
    void setCurrentRow(int row);
    // Moves to the first row whose field equals the value; false when there is none.
    bool locate(const QString& field, const QVariant& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    QStringList fieldNames() const;
    bool hasField(QAnyStringView name) const;
    ColumnInfo columnInfo(const QString& name) const;

    // Fields are read by name without regard to case; the names are found through an index built when
    // the result's columns change, without building any text ("VA001", QStringLiteral or QString alike).
    QVariant value(QAnyStringView field) const;
    QVariant value(int row, QAnyStringView field) const;
    QString text(QAnyStringView field) const;       // null reads as ""
    double number(QAnyStringView field) const;      // null reads as 0
    bool isNull(QAnyStringView field) const;
    // The position of a field among the result's columns; -1 when absent or calculated.
    int columnIndex(QAnyStringView name) const;

    // Assigns a field of the current row (entering edit mode when browsing). Text is cut to the
    // column's size and mapped to Windows-1252; an empty text in a number field is null.
    void setValue(const QString& field, const QVariant& value);

    void edit();
    void insert();   // a new empty row, written by post
    void post();     // throws DbError; the dataset stays in its editing state on failure
    void cancel();
    void remove();   // deletes the current row from the table

    void addCalculatedField(const QString& name, Calculation calculation);

    // Number patterns ("###,###,###,##0") that windows and reports apply to a field.
    void setDisplayFormat(const QString& field, const QString& pattern) { m_displayFormats.insert(field.toUpper(), pattern); }
    void setEditFormat(const QString& field, const QString& pattern) { m_editFormats.insert(field.toUpper(), pattern); }
    QString displayFormat(const QString& field) const { return m_displayFormats.value(field.toUpper()); }
    QString editFormat(const QString& field) const { return m_editFormats.value(field.toUpper()); }
    void clearFormats();

signals:
    void fieldChanged(const QString& field);
    void currentRowChanged();
    void stateChanged();
    void opened();
    void closed();
    void posted();

private:
    void setState(State state);
    void indexColumns();
    const Calculation* calculated(QAnyStringView name) const;
    int lookUp(QAnyStringView name) const;
    void reloadRow(int row, qint64 rowId);
    QVariant convert(const ColumnInfo& info, const QVariant& value) const;

    Database* m_database;
    QString m_name;
    QString m_sql;
    SqlParams m_params;
    bool m_live = false;
    QString m_table;
    State m_state = State::Inactive;
    QStringList m_columns;                 // result columns; a live dataset's first one is its row id
    mutable QHash<QString, int> m_columnIndex;   // upper-case name -> index, built when first needed
    std::vector<int> m_buckets;            // open-addressed index of m_columns by folded name: position + 1
    struct Memo {
        const void* data = nullptr;
        qsizetype size = 0;
        int column = -1;
    };
    static constexpr size_t kMemoSize = 512;
    mutable std::vector<Memo> m_memo;      // last answers by the name's address, see columnIndex
    bool m_asciiColumns = true;            // the index serves only names that fold as plain ASCII
    QString m_parsedSql;                   // the statement whose table and live form are below
    QString m_parsedTable;
    QString m_liveStatement;
    QList<ColumnInfo> m_tableColumns;
    std::vector<QVariantList> m_rows;
    QVariantList m_savedRow;               // the row before an edit, for cancel
    QSet<int> m_modified;
    int m_current = -1;
    Database::ContentStamp m_readAt;       // the database's stamp just before the rows were read
    bool m_eof = true;
    std::vector<std::pair<QString, Calculation>> m_calculated;
    QHash<QString, QString> m_displayFormats;
    QHash<QString, QString> m_editFormats;
};
