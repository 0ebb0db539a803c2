#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Splits a line into fields at a separator. A double quote toggles a quoted stretch in which the
// separator is part of the field; a field written in quotes loses them, and a doubled quote inside it
// stands for one.
class TParseStr {
public:
    explicit TParseStr(QChar separador = QLatin1Char(';'));

    QChar Separador() const { return m_separador; }
    QString Texto() const { return m_texto; }
    // Splits the text again when it differs from the current one.
    void setTexto(const QString& texto);

    int Quantidade() const { return static_cast<int>(m_campos.size()); }
    // Field i, or an empty text when i is outside the fields.
    QString Campo(int i) const;
    const QStringList& Campos() const { return m_campos; }

private:
    void divide();

    QChar m_separador;
    QString m_texto;
    QStringList m_campos;
};
