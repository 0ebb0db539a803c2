#include "TCriticaQARI.h"

#include "store/Dataset.h"

// Cross-chapter rules and the per-state regional families. The rules and the rest of their catalogue
// entries are still to come; this file is their place.

void TCriticaQARI::CatalogoCruzado(TArrRecErro& erros, const QString& ano)
{
    erros.append({120, QStringLiteral("Capítulos C2/H - Valor das obras e/ou serviços da construção %s menor que seus custos %s. Corrija"),
        QStringLiteral("IInforme no capítulo H, o valor correspondente a proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro, sem deduções de vendas e impostos, correspondente a execução das obras e/ou serviços ")
            + QStringLiteral("da construção efetivamente executados no ano; e no capítulo C2, informe os custos efetivamente incorridos no ano.")});
    erros.append({145, QStringLiteral("Capítulos H/B1 - Informou o valor das obras e serviços da construção igual à receita líquida. Corrija"),
        QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro, ")
            + QStringLiteral("sem deduções de vendas e impostos,  correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano.")});
    erros.append({146, QStringLiteral("Capítulos H/C2 - Informou o valor das obras e/ou serviços da construção igual ao consumo de materiais de construção. Corrija"),
        QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro,")
            + QStringLiteral(" sem deduções de vendas e impostos, correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano; não somente o valor do consumo de materiais de construção.")});
    erros.append({147, QStringLiteral("Capítulos H/C2 - Informou o valor dos custos das obras/serviços da construção igual ao valor das obras/serviços. Corrija"),
        QStringLiteral("Informe no item 100 o valor correspondente à proporção dos custos e despesas incorridos no ano de ")
            + ano
            + QStringLiteral(" mais a proporção do lucro,")
            + QStringLiteral(" sem deduções de vendas e impostos,  correspondente a execução das obras e/ou serviços da construção efetivamente executados no ano; não somente os custos das obras/serviços da construção.")});
}

void TCriticaQARI::CriticaCruzada(Dataset& Cad, Dataset& Eco, Dataset& Atv, Dataset& Reg)
{
    Q_UNUSED(Cad)
    Q_UNUSED(Eco)
    Q_UNUSED(Atv)
    Q_UNUSED(Reg)
}
