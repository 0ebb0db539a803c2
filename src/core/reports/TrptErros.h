#pragma once

#include "Trpt00.h"

#include <QDateTime>
#include <QStringList>

// The printed error list of the open company: "RELATÓRIO DE ERROS", its CNPJ and name from the
// registration row, the date and time of printing and, under "Descrição dos Erros", the memo
// `QrrtErros` with the caption of every entry of the list, one per line, in list order. A long list
// continues on further pages.
class TrptErros : public Trpt00 {
public:
    TrptErros();

    void setErros(const QStringList& captions) { m_erros = captions; }
    QStringList erros() const { return m_erros; }
    // The moment printed; now when not set.
    void setMomento(const QDateTime& moment) { m_momento = moment; }

private:
    QStringList m_erros;
    QDateTime m_momento;
};
