#pragma once

#include <QString>
#include <QStringList>

// The focus references of every error of the last run, in reporting order: entry i holds the
// references of the report with running number i, joined with ";". One list for the whole program.
class TCamposFocus {
public:
    void Limpa();
    void Adiciona(const QString& campos);
    // The same for a report's list as it stands: joined only when the entry is asked for.
    void Adiciona(const QStringList& campos);
    // The references of entry `indice`, split into a list that the next call reuses; empty when out of range.
    const QStringList& Campos(int indice);
    int Quantidade() const { return static_cast<int>(m_lista.size()); }

    static TCamposFocus* instance();

private:
    QList<QStringList> m_lista;   // an entry's references; Adiciona(QString) keeps its text as one item
    QStringList m_campos;
};
