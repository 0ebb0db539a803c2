#pragma once

#include <QLineEdit>

class Dataset;
class FieldBinder;

// A one-line edit bound to a dataset field. It shows the field with the dataset's display pattern
// ("1.234.567") and, while it has the focus, with its edit pattern ("1234567"). Each change the user
// makes is written to the dataset at once, so derived totals elsewhere follow as the user types.
// Number fields take only digits (with an optional sign and decimal comma) whatever way the text
// arrives; the key rules attached by the chapter windows give the user the reason.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper, Lower };

    explicit TDBEdit(QWidget* parent = nullptr);
    TDBEdit(Dataset* dataset, const QString& field, QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    Dataset* dataset() const;
    QString field() const;
    FieldBinder* binder() const { return m_binder; }

    // Maximum number of characters; 0 takes the text column's size (15 for numbers).
    void setFieldLength(int length);
    void setCharCase(CharCase charCase);
    CharCase charCase() const { return m_charCase; }
    // A field the program fills (totals) or shows only: never written from here.
    void setDataReadOnly(bool readOnly);

    bool isNumberField() const;
    // The most characters the field takes.
    int fieldLength() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void updateState();
    void applyLength();
    void onTextEdited(const QString& text);
    QString cleaned(const QString& text) const;

    FieldBinder* m_binder;
    int m_fieldLength = 0;
    CharCase m_charCase = CharCase::Normal;
    bool m_dataReadOnly = false;
    bool m_editing = false;  // showing the edit pattern
};
