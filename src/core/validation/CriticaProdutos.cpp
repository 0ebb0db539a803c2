#include "TCriticaQARI.h"

#include "store/Dataset.h"

// Works, materials and product rules (the last rule set of a run). The rules and the rest of their
// catalogue entries are still to come; this file is their place. Rule 152 reads CheckTexto152().

void TCriticaQARI::CatalogoProdutos(TArrRecErro& erros, const QString& ano)
{
    erros.append({208, QStringLiteral("Capítulos B1/H - Receita bruta de obras e/ou serviços da construção (item 022) igual ao valor das obras e/ou serviços da construção (item 100)"),
        QStringLiteral("Para a atividade específica (capítulo I), a receita bruta de obras e/ou serviços da construção (item 022) só será igual ao valor das obras e/ou serviços da construção executados (item 100) quando tudo que foi executado em ")
            + ano
            + QStringLiteral(" tiver gerado venda no mesmo ano e não houver venda em ")
            + ano
            + QStringLiteral(" proveniente de execuções em anos anteriores. Caso se confirme, justifique.")});
}

void TCriticaQARI::CriticaProdutos(Dataset& Eco, Dataset& Atv, Dataset& ProdNovo, Dataset& ProdZena, Dataset& InfProd,
                                   Dataset& Cad)
{
    Q_UNUSED(Eco)
    Q_UNUSED(Atv)
    Q_UNUSED(ProdNovo)
    Q_UNUSED(ProdZena)
    Q_UNUSED(InfProd)
    Q_UNUSED(Cad)
}
