#pragma once

#include <QComboBox>
#include <QStringList>

class Dataset;
class FieldBinder;

// A drop-down list bound to a text field. Each item may store a value of its own (setValues); without
// values the item's text is stored. A stored value that no item has shows no item.
class TDBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    TDBComboBox(Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const;
    QString field() const;
    FieldBinder* binder() const { return m_binder; }

    void setItems(const QStringList& items, const QStringList& values = {});
    QStringList values() const { return m_values; }
    void setDataReadOnly(bool readOnly);

private:
    void refresh();
    void updateState();
    void onActivated(int index);
    QString valueAt(int index) const;

    FieldBinder* m_binder;
    QStringList m_values;
    bool m_dataReadOnly = false;
};
