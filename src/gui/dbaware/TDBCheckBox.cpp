/*
 * Keeps a check box and a dataset field in step through a FieldBinder. The binder's signals lead
 * to refresh, which reads the field into the box; a user's click goes the other way, through
 * onClicked to the binder's write.
 */
#include "TDBCheckBox.h"

#include "FieldBinder.h"
#include "store/Dataset.h"

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent), m_binder(new FieldBinder(this))
{
    connect(m_binder, &FieldBinder::valueChanged, this, &TDBCheckBox::refresh);
    connect(m_binder, &FieldBinder::stateChanged, this, &TDBCheckBox::updateState);
    // clicked fires for the user's action but not for setChecked, so refresh cannot write back to
    // the field.
    connect(this, &QCheckBox::clicked, this, &TDBCheckBox::onClicked);
    updateState();
}

TDBCheckBox::TDBCheckBox(const QString& text, Dataset* dataset, const QString& field, QWidget* parent) : TDBCheckBox(parent)
{
    setText(text);
    bind(dataset, field);
}

void TDBCheckBox::bind(Dataset* dataset, const QString& field)
{
    m_binder->bind(dataset, field);
}

Dataset* TDBCheckBox::dataset() const
{
    return m_binder->dataset();
}

QString TDBCheckBox::field() const
{
    return m_binder->field();
}

void TDBCheckBox::setValues(const QString& checkedValue, const QString& uncheckedValue)
{
    m_checkedValue = checkedValue;
    m_uncheckedValue = uncheckedValue;
    refresh();
}

void TDBCheckBox::setDataReadOnly(bool readOnly)
{
    m_dataReadOnly = readOnly;
    updateState();
}

void TDBCheckBox::updateState()
{
    setEnabled(!m_dataReadOnly && m_binder->canWrite());
    refresh();
}

void TDBCheckBox::refresh()
{
    if (m_binder->isWriting())
        return;
    // Only the stored side is trimmed: "1 " in the field matches "1", but a checked value with
    // outer spaces would never match.
    setChecked(m_binder->value().toString().trimmed() == m_checkedValue);
}

void TDBCheckBox::onClicked(bool checked)
{
    if (m_dataReadOnly || !m_binder->canWrite()) {
        // Qt has already toggled the box by now; rereading the field undoes that.
        refresh();
        return;
    }
    m_binder->write(checked ? m_checkedValue : m_uncheckedValue);
}
