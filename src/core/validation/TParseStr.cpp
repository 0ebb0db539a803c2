/*
 * Cuts a line into trimmed fields in a single pass that tracks whether it is inside quotes; the
 * pass is repeated only when the text changes.
 */
#include "TParseStr.h"

TParseStr::TParseStr(QChar separador)
    : m_separador(separador)
{
}

void TParseStr::setTexto(const QString& texto)
{
    if (texto == m_texto)
        return;
    m_texto = texto;
    divide();
}

QString TParseStr::Campo(int i) const
{
    return (i >= 0 && i < m_campos.size()) ? m_campos.at(i) : QString();
}

void TParseStr::divide()
{
    m_campos.clear();
    const QChar aspas = QLatin1Char('"');
    bool entreAspas = false;
    QString campo;
    const qsizetype ultimo = m_texto.size() - 1;
    for (qsizetype i = 0; i <= ultimo; ++i) {
        const QChar c = m_texto.at(i);
        if (c == aspas)
            entreAspas = !entreAspas;
        if (entreAspas || c != m_separador)
            campo.append(c);
        // The last character closes a field too, so `a;` gives one field, not two; Campo(1) still
        // answers with an empty text.
        if ((c == m_separador && !entreAspas) || i == ultimo) {
            campo = campo.trimmed();
            // The quotes were collected with the field: `"a;""b"""` becomes `a;""b""` here and
            // `a;"b"` below.
            if (campo.size() > 1 && campo.startsWith(aspas) && campo.endsWith(aspas))
                campo = campo.mid(1, campo.size() - 2);
            campo.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            m_campos.append(campo);
            campo.clear();
        }
    }
}
