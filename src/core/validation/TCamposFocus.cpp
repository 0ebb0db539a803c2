/*
 * Keeps one list of references per report and joins and resplits it on request, so an item that
 * itself holds several references comes out as single ones.
 */
#include "TCamposFocus.h"

void TCamposFocus::Limpa()
{
    m_lista.clear();
}

void TCamposFocus::Adiciona(const QString& campos)
{
    m_lista.append(QStringList{campos});
}

void TCamposFocus::Adiciona(const QStringList& campos)
{
    m_lista.append(campos);
}

const QStringList& TCamposFocus::Campos(int indice)
{
    m_campos.clear();
    // The entry {"a;b", "c"} yields a, b, c; empty pieces are dropped.
    if (indice >= 0 && indice < m_lista.size())
        m_campos = m_lista.at(indice).join(QLatin1Char(';')).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return m_campos;
}

TCamposFocus* TCamposFocus::instance()
{
    static TCamposFocus focus;
    return &focus;
}
