#pragma once

#include <QPlainTextEdit>

class Dataset;
class FieldBinder;

// A multi-line text bound to a dataset field, written as the user types. Line breaks are stored as
// CR LF, as the questionnaire files have always held them, and count two characters towards the
// maximum length (the text column's size unless set).
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    TDBMemo(Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const;
    QString field() const;
    FieldBinder* binder() const { return m_binder; }

    // 0 takes the column's size.
    void setMaxLength(int length);
    int maxLength() const;

    // The text as stored (CR LF line breaks).
    QString storedText() const;

private:
    void refresh();
    void updateState();
    void onTextChanged();

    FieldBinder* m_binder;
    int m_maxLength = 0;
    bool m_refreshing = false;
};
