#include "TCriticaQARI.h"

#include "store/Dataset.h"

// Economic rules: staff, revenue and outsourcing; costs, result and assets. The rules and the rest of
// their catalogue entries are still to come; this file is their place.

void TCriticaQARI::CatalogoEconomico(TArrRecErro& erros, const QString& ano)
{
    Q_UNUSED(ano)
    erros.append({28, QStringLiteral("Capítulo A - Verificar salário médio (%S)"),
                  QStringLiteral("Salário do pessoal ligado e não ligado à construção dividido pelo somatório da variação "
                                 "de pessoal ocupado excluindo-se desta variação o pessoal não assalariado; não se "
                                 "encontra na faixa de ")
                      + QString::number(SalarioMedioMinimo) + QStringLiteral(" a ") + QString::number(SalarioMedioMaximo)
                      + QStringLiteral(" Reais. Caso esteja certo, confirme.")});
}

void TCriticaQARI::CriticaEconomica(Dataset& Eco, Dataset& Atv, Dataset& ProdZena, Dataset& Cad)
{
    Q_UNUSED(Eco)
    Q_UNUSED(Atv)
    Q_UNUSED(ProdZena)
    Q_UNUSED(Cad)
}
