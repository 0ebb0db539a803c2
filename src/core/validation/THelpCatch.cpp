/*
 * Keeps the matches of successful searches in one list shared by the tags and reads them back by
 * tag. An entry takes the tag current when it is recorded, so LimpaMarca(tag) has to come before a
 * rule's searches, and the accessors then see that rule's entries.
 */
#include "THelpCatch.h"

#include <stdexcept>

THelpCatch::THelpCatch() = default;

std::unique_ptr<THelpCatch> THelpCatch::DoArquivo(const QString& caminho)
{
    auto matcher = std::make_unique<THelpCatch>();
    matcher->CarregaArquivo(caminho);
    matcher->setAceitaQualquer(true);
    return matcher;
}

void THelpCatch::LimpaMarca(int tag)
{
    m_tag = tag;
    m_achados.removeIf([tag](const Achado& a) { return a.tag == tag; });
}

int THelpCatch::Quantidade() const
{
    int n = 0;
    for (const Achado& a : m_achados) {
        if (a.tag == m_tag)
            ++n;
    }
    return n;
}

const THelpCatch::Achado& THelpCatch::achado(int i) const
{
    // With five entries, two of them under the current tag, index 2 passes this bound and ends in
    // the runtime_error below, while index 5 stops here.
    if (i < 0 || i >= m_achados.size())
        throw std::out_of_range("parametro fora de faixa");
    int n = 0;
    for (const Achado& a : m_achados) {
        if (a.tag != m_tag)
            continue;
        if (n == i)
            return a;
        ++n;
    }
    throw std::runtime_error("Valor inexistente");
}

QString THelpCatch::Produto(int i) const
{
    return achado(i).produto;
}

QString THelpCatch::CodigoProduto(int i) const
{
    return achado(i).codigo;
}

void THelpCatch::Registra(const QString& campo1, const QString& campo2)
{
    m_achados.append(Achado{campo1, campo2, m_tag});
}
