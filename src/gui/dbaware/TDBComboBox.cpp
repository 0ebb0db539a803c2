/*
 * Shows a dataset field as the chosen entry of a drop-down list and stores the entry the user
 * picks. Changes in the dataset arrive through the binder and end in refresh, which searches the
 * items for the stored value; valueAt maps an item to its stored value for both directions.
 */
#include "TDBComboBox.h"

#include "FieldBinder.h"
#include "store/Dataset.h"

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent), m_binder(new FieldBinder(this))
{
    connect(m_binder, &FieldBinder::valueChanged, this, &TDBComboBox::refresh);
    connect(m_binder, &FieldBinder::stateChanged, this, &TDBComboBox::updateState);
    // activated fires only when the user picks an item, so filling the list or setting the index
    // from refresh writes nothing.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TDBComboBox::onActivated);
    updateState();
}

TDBComboBox::TDBComboBox(Dataset* dataset, const QString& field, QWidget* parent) : TDBComboBox(parent)
{
    bind(dataset, field);
}

void TDBComboBox::bind(Dataset* dataset, const QString& field)
{
    m_binder->bind(dataset, field);
}

Dataset* TDBComboBox::dataset() const
{
    return m_binder->dataset();
}

QString TDBComboBox::field() const
{
    return m_binder->field();
}

void TDBComboBox::setItems(const QStringList& items, const QStringList& values)
{
    clear();
    addItems(items);
    m_values = values;
    // Refilling the list loses the selection, so it is looked up again from the field, now with
    // the new values.
    refresh();
}

void TDBComboBox::setDataReadOnly(bool readOnly)
{
    m_dataReadOnly = readOnly;
    updateState();
}

QString TDBComboBox::valueAt(int index) const
{
    if (index < 0)
        return {};
    // A values list shorter than the items is allowed: the items past its end store their own
    // text.
    return index < m_values.size() ? m_values.at(index) : itemText(index);
}

void TDBComboBox::updateState()
{
    setEnabled(!m_dataReadOnly && m_binder->canWrite());
    refresh();
}

void TDBComboBox::refresh()
{
    if (m_binder->isWriting())
        return;
    const QString stored = m_binder->value().toString();
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        // The match is exact, including spaces and case, and the first of several equal values
        // wins.
        if (valueAt(i) == stored) {
            found = i;
            break;
        }
    }
    if (found < 0 && stored.trimmed().isEmpty()) {
        // An empty entry stands for an empty field.
        for (int i = 0; i < count(); ++i) {
            if (valueAt(i).trimmed().isEmpty()) {
                found = i;
                break;
            }
        }
    }
    setCurrentIndex(found);
}

void TDBComboBox::onActivated(int index)
{
    if (m_dataReadOnly || !m_binder->canWrite())
        return;
    const QString value = valueAt(index);
    // An entry with an empty value stores null, not an empty string; refresh finds that entry
    // again through its blank search.
    m_binder->write(value.isEmpty() ? QVariant() : QVariant(value));
}
