#pragma once

#include <QGroupBox>
#include <QStringList>

class Dataset;
class FieldBinder;
class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A framed group of choices bound to a field: choosing an item stores its value (its text when no
// values are given); a stored value that no item has leaves every item unchosen.
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);
    TDBRadioGroup(const QString& title, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const;
    QString field() const;
    FieldBinder* binder() const { return m_binder; }

    void setItems(const QStringList& items, const QStringList& values = {});
    void setColumns(int columns);
    int count() const;
    QRadioButton* button(int index) const;
    // The chosen item, -1 for none.
    int itemIndex() const;
    QString value() const;

    // Read-only: the choice shows but the user cannot change it.
    void setDataReadOnly(bool readOnly);
    bool isDataReadOnly() const { return m_dataReadOnly; }

signals:
    // The user chose an item and its value was stored.
    void itemChosen(int index);

private:
    void rebuild();
    void refresh();
    void updateState();
    void onClicked(int index);
    QString valueAt(int index) const;

    FieldBinder* m_binder;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    QStringList m_items;
    QStringList m_values;
    int m_columns = 1;
    bool m_dataReadOnly = false;
};
