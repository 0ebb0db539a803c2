/*
 * Shows a dataset field as a group of radio buttons, one for each item. rebuild creates the
 * buttons with the item index as their id, and that id links a click, the checked button and
 * valueAt. Dataset changes come through the binder to refresh, which checks the matching button; a
 * click goes through onClicked to the binder, and itemChosen follows only when the value was
 * stored.
 */
#include "TDBRadioGroup.h"

#include "FieldBinder.h"
#include "store/Dataset.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TDBRadioGroup::TDBRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_binder(new FieldBinder(this)), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    connect(m_binder, &FieldBinder::valueChanged, this, &TDBRadioGroup::refresh);
    connect(m_binder, &FieldBinder::stateChanged, this, &TDBRadioGroup::updateState);
    // idClicked answers clicks only, so the setChecked calls in refresh do not write to the field.
    connect(m_group, &QButtonGroup::idClicked, this, &TDBRadioGroup::onClicked);
}

TDBRadioGroup::TDBRadioGroup(const QString& title, Dataset* dataset, const QString& field, QWidget* parent) : TDBRadioGroup(parent)
{
    setTitle(title);
    bind(dataset, field);
}

void TDBRadioGroup::bind(Dataset* dataset, const QString& field)
{
    m_binder->bind(dataset, field);
}

Dataset* TDBRadioGroup::dataset() const
{
    return m_binder->dataset();
}

QString TDBRadioGroup::field() const
{
    return m_binder->field();
}

void TDBRadioGroup::setItems(const QStringList& items, const QStringList& values)
{
    m_items = items;
    m_values = values;
    rebuild();
}

void TDBRadioGroup::setColumns(int columns)
{
    // At least one column, because rebuild divides by this number.
    m_columns = qMax(1, columns);
    rebuild();
}

int TDBRadioGroup::count() const
{
    return static_cast<int>(m_group->buttons().size());
}

QRadioButton* TDBRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

void TDBRadioGroup::rebuild()
{
    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    // Rounded up, and filled column by column: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows,
    // so item 3 lands in row 0 of column 1 and item 4 below it.
    const int rows = (static_cast<int>(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items.at(i), this);
        m_group->addButton(b, i);
        m_layout->addWidget(b, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
    }
    // The new buttons start unlocked and unchecked, so the lock and the stored choice are applied
    // again.
    updateState();
}

QString TDBRadioGroup::valueAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    // Items beyond the end of the values list store their own text.
    return index < m_values.size() ? m_values.at(index) : m_items.at(index);
}

int TDBRadioGroup::itemIndex() const
{
    // The id is the item index, or -1 when no button is checked, for which value() gives an empty
    // string.
    return m_group->checkedId();
}

QString TDBRadioGroup::value() const
{
    return valueAt(itemIndex());
}

void TDBRadioGroup::setDataReadOnly(bool readOnly)
{
    m_dataReadOnly = readOnly;
    updateState();
}

void TDBRadioGroup::updateState()
{
    const bool locked = m_dataReadOnly || !m_binder->canWrite();
    for (QAbstractButton* b : m_group->buttons()) {
        // A locked group ignores the mouse and takes no focus but stays enabled, so the buttons
        // are not greyed out.
        b->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
        b->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
    refresh();
}

void TDBRadioGroup::refresh()
{
    if (m_binder->isWriting())
        return;
    const QString stored = m_binder->value().toString().trimmed();
    int found = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        // An empty field checks no button, even if an item has an empty value. Both sides are
        // compared without outer spaces.
        if (!stored.isEmpty() && valueAt(i).trimmed() == stored) {
            found = i;
            break;
        }
    }
    // An exclusive group cannot show "none chosen" without lifting exclusivity for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(m_group->id(b) == found);
    m_group->setExclusive(true);
}

void TDBRadioGroup::onClicked(int index)
{
    if (m_dataReadOnly || !m_binder->canWrite()) {
        // The click has already moved the check mark; refresh returns it to the stored choice, as
        // it does below after a refused write.
        refresh();
        return;
    }
    if (m_binder->write(valueAt(index)))
        emit itemChosen(index);
    else
        refresh();
}
