#pragma once

#include "store/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;


// Ties one control to one field of a dataset: reads the field, writes it back, and tells the control
// when the value it shows may have changed (the field itself, the current row, opening and closing).
// Writing while the control's own change is being stored is flagged, so that the control does not
// redraw the text under the user's cursor.
//
// When the cursor leaves a control (the binder's parent) whose value the user changed, the binder posts
// the field's dataset and puts it back into edit mode, as a chapter change does: a crash or a power cut
// then loses at most the field being typed. Leaving a control that was not changed writes nothing.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(QObject* parent = nullptr);
    ~FieldBinder() override;

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const { return m_dataset.data(); }
    QString field() const { return m_field; }

    // The dataset is open, on a row, and has the field.
    bool hasValue() const;
    // The field can be written: a live dataset on a row, and a stored column (not a calculated one).
    bool canWrite() const;
    QVariant value() const;
    ColumnInfo column() const;
    bool isNumber() const;
    // The declared size of a text column, 0 for numbers and unknown fields.
    int columnSize() const;

    // Stores the value; false (and nothing stored) when the dataset refuses it.
    bool write(const QVariant& value);
    // True while write() runs: the change signal that follows is the control's own.
    bool isWriting() const { return m_writing; }
    // A value written here that the dataset has not posted yet.
    bool hasUnpostedChange() const { return m_unposted; }
    // The cursor left the control: posts the dataset when this field changed since its last post.
    void fieldLeft();

signals:
    // The value to show may be different now.
    void valueChanged();
    // The dataset opened, closed or changed state: editability may be different now.
    void stateChanged();

private:
    void onFieldChanged(const QString& field);
    void disconnectDataset();

    const QWidget* m_control;   // the control the binder belongs to, whose leaving posts
    QPointer<Dataset> m_dataset;
    QString m_field;
    bool m_writing = false;
    bool m_unposted = false;
    QList<QMetaObject::Connection> m_connections;
};
