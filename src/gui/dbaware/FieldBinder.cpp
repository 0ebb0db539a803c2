#include "FieldBinder.h"

#include "store/Dataset.h"
#include "store/DbError.h"

FieldBinder::FieldBinder(QObject* parent) : QObject(parent) {}

void FieldBinder::disconnectDataset()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void FieldBinder::bind(Dataset* dataset, const QString& field)
{
    disconnectDataset();
    m_dataset = dataset;
    m_field = field;
    if (dataset) {
        m_connections << connect(dataset, &Dataset::fieldChanged, this, &FieldBinder::onFieldChanged)
                      << connect(dataset, &Dataset::currentRowChanged, this, &FieldBinder::valueChanged)
                      << connect(dataset, &Dataset::opened, this, [this] { emit stateChanged(); emit valueChanged(); })
                      << connect(dataset, &Dataset::closed, this, [this] { emit stateChanged(); emit valueChanged(); })
                      << connect(dataset, &Dataset::stateChanged, this, &FieldBinder::stateChanged);
    }
    emit stateChanged();
    emit valueChanged();
}

void FieldBinder::onFieldChanged(const QString& field)
{
    if (field.compare(m_field, Qt::CaseInsensitive) == 0)
        emit valueChanged();
}

bool FieldBinder::hasValue() const
{
    return m_dataset && m_dataset->isOpen() && m_dataset->currentRow() >= 0 && m_dataset->hasField(m_field);
}

bool FieldBinder::canWrite() const
{
    return hasValue() && m_dataset->isLive() && m_dataset->columnInfo(m_field).type != ColumnInfo::Type::Other;
}

QVariant FieldBinder::value() const
{
    return hasValue() ? m_dataset->value(m_field) : QVariant();
}

ColumnInfo FieldBinder::column() const
{
    if (!m_dataset)
        return {};
    return m_dataset->columnInfo(m_field);
}

bool FieldBinder::isNumber() const
{
    const ColumnInfo info = column();
    if (info.type == ColumnInfo::Type::Float || info.type == ColumnInfo::Type::Integer)
        return true;
    // Calculated columns (the regional sums) carry no declaration: their value tells.
    if (info.type == ColumnInfo::Type::Other) {
        const QVariant v = value();
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
    }
    return false;
}

int FieldBinder::columnSize() const
{
    const ColumnInfo info = column();
    return info.type == ColumnInfo::Type::Text ? info.size : 0;
}

bool FieldBinder::write(const QVariant& value)
{
    if (!canWrite())
        return false;
    m_writing = true;
    bool ok = true;
    try {
        m_dataset->setValue(m_field, value);
    } catch (const DbError&) {
        ok = false;
    }
    m_writing = false;
    return ok;
}
