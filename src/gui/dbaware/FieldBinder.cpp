#include "FieldBinder.h"

#include "GuiInteraction.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "validation/GravaPendente.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {
// The bound controls, so that one watcher of the application's focus finds the binder of the control
// the cursor leaves, however deep inside it the focus was (the buttons of a radio group).
QHash<const QWidget*, FieldBinder*>& boundControls()
{
    static QHash<const QWidget*, FieldBinder*> controls;
    return controls;
}

void onFocusChanged(QWidget* old, QWidget* now)
{
    for (QWidget* widget = old; widget; widget = widget->parentWidget()) {
        FieldBinder* binder = boundControls().value(widget);
        if (!binder)
            continue;
        if (now != widget && !widget->isAncestorOf(now))
            binder->fieldLeft();
        return;
    }
}

void watchFocus()
{
    static QPointer<QCoreApplication> watched;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || watched == application)
        return;
    watched = application;
    QObject::connect(application, &QApplication::focusChanged, application, &onFocusChanged);
}
}

FieldBinder::FieldBinder(QObject* parent) : QObject(parent), m_control(qobject_cast<QWidget*>(parent))
{
    if (m_control) {
        boundControls().insert(m_control, this);
        watchFocus();
    }
}

FieldBinder::~FieldBinder()
{
    if (m_control)
        boundControls().remove(m_control);
}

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
                      << connect(dataset, &Dataset::stateChanged, this, &FieldBinder::stateChanged)
                      // Whoever posted the row (a chapter change, another field) posted this field too.
                      << connect(dataset, &Dataset::posted, this, [this] { m_unposted = false; })
                      << connect(dataset, &Dataset::closed, this, [this] { m_unposted = false; });
    }
    m_unposted = false;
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
        m_unposted = true;
    } catch (const DbError&) {
        ok = false;
    }
    m_writing = false;
    return ok;
}

void FieldBinder::fieldLeft()
{
    // A failed post shows its message box, which takes the focus: no second post from inside it.
    static bool posting = false;
    if (!m_unposted || posting)
        return;
    if (!m_dataset || !m_dataset->isEditing()) {
        m_unposted = false;
        return;
    }
    posting = true;
    m_unposted = false;
    // The same posting as at a chapter change: one UPDATE of the columns changed, back to edit mode.
    if (!GravaPendente(*m_dataset, &GuiInteraction::shared()))
        m_unposted = m_dataset && m_dataset->isEditing();
    posting = false;
}
