/*
 * Declares a check box that reads and writes a dataset field as text, leaving the dataset access
 * to a binder it creates as its own child.
 */
#pragma once

#include <QCheckBox>

class Dataset;
class FieldBinder;

// A check box bound to a field: checked stores one value, unchecked another ("1" and "0" unless set).
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);
    TDBCheckBox(const QString& text, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const;
    QString field() const;
    FieldBinder* binder() const { return m_binder; }

    void setValues(const QString& checkedValue, const QString& uncheckedValue);
    void setDataReadOnly(bool readOnly);

private:
    void refresh();
    void updateState();
    void onClicked(bool checked);

    FieldBinder* m_binder;
    // Compared as text with the trimmed field value; any other content, the unchecked value or
    // not, shows as unchecked.
    QString m_checkedValue = QStringLiteral("1");
    QString m_uncheckedValue = QStringLiteral("0");
    bool m_dataReadOnly = false;
};
