#include "TCriticaQARI.h"

#include "store/Dataset.h"

// Regional distribution totals. The rules and their catalogue entries are still to come; this file is
// their place.

void TCriticaQARI::CatalogoRegional(TArrRecErro& erros, const QString& ano)
{
    Q_UNUSED(erros)
    Q_UNUSED(ano)
}

void TCriticaQARI::CriticaRegionalTotais(Dataset& Reg, Dataset& Eco, Dataset& Cad)
{
    Q_UNUSED(Reg)
    Q_UNUSED(Eco)
    Q_UNUSED(Cad)
}
