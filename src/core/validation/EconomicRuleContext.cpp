/*
 * Reads the rows that the economic rules work on and derives the figures and texts they share. The
 * constructor works out the monthly figures once, so a later change to the row does not reach
 * them, while receitaBruta and resultadoEstimado read the row again at each call. focos and faixa
 * get their lists through lembrada, which keeps them per thread under the addresses of the
 * literals.
 */
#include "EconomicRuleContext.h"

#include "ErrorCaption.h"

#include "TCriticaQARI.h"
#include "store/Dataset.h"
#include "text/TextRoutines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

EconomicRuleContext::EconomicRuleContext(TCriticaQARI& critica, Dataset& eco, Dataset& atv, Dataset& cad)
    : critica(critica)
    , Eco(eco)
    , Atv(atv)
    , Cad(cad)
{
    static const char* const meses[] = {"VA009", "VA010", "VA011", "VA012", "VA013", "VA014",
                                        "VA015", "VA016", "VA017", "VA018", "VA019", "VA020"};
    for (const char* mes : meses) {
        const double valor = Eco.number(QLatin1StringView(mes));
        m_somaMensal += valor;
        // An empty or zero month does not count towards the average: 10, 20 and ten empty months
        // give 30 / 2 = 15, not 30 / 12.
        if (valor != 0)
            ++m_meses;
    }
    m_media = m_meses > 0 ? m_somaMensal / m_meses : 0;
}

double EconomicRuleContext::eco(const char* campo) const
{
    return Eco.number(QLatin1String(campo));
}

QString EconomicRuleContext::ecoTexto(const char* campo) const
{
    return Eco.text(QLatin1String(campo));
}

double EconomicRuleContext::atv(const char* campo) const
{
    return Atv.number(QLatin1String(campo));
}

double EconomicRuleContext::soma(std::initializer_list<const char*> campos) const
{
    double total = 0;
    for (const char* campo : campos)
        total += eco(campo);
    return total;
}

double EconomicRuleContext::receitaBruta() const
{
    return soma({"VB022", "VB022A", "VB023", "VB024", "VB025", "VB026", "VB027"});
}

double EconomicRuleContext::resultadoEstimado() const
{
    // Negative when the four cost totals exceed the two revenues.
    return (eco("VB030") + eco("VB037")) - (eco("VC046") + eco("VC052") + eco("VC052E") + eco("VC067"));
}

bool EconomicRuleContext::emOperacao() const
{
    // The text is compared as it stands, so "1" or a blank does not count as in operation.
    return Cad.text(QStringLiteral("SITCAD")) == QStringLiteral("01");
}

QString EconomicRuleContext::titulo(int codigo) const
{
    return critica.TituloErro(codigo);
}

QString EconomicRuleContext::dinheiro(double valor)
{
    return TextRoutines::FormataMoeda(valor);
}

QString EconomicRuleContext::formata(const QString& titulo, const QStringList& valores)
{
    return PreencheTitulo(titulo, valores);
}

namespace {
// The focus references of a rule depend only on the literals it names, so each list is built once per
// thread and handed out shared: a rule whose condition is false costs no allocation for them. The keys
// are the literals' addresses (string literals live as long as the program).
struct ListaFixa {
    std::array<const void*, 16> chave{};
    size_t tamanho = 0;
    QStringList referencias;
};

// Calls `monta` only when the key is new. The reference returned stays valid while the thread
// lives, because nothing is erased and a rehash does not move the elements of an
// unordered_multimap. Each caller passes its own lambda type and so gets its own cache: a
// four-part key from focos cannot meet one from faixa.
template <typename Monta>
const QStringList& lembrada(const std::array<const void*, 16>& chave, size_t tamanho, Monta&& monta)
{
    thread_local std::unordered_multimap<size_t, ListaFixa> cache;
    size_t hash = tamanho;
    // Multiplying before each xor makes the order of the parts count, so the same fields in
    // another order normally get another hash.
    for (size_t i = 0; i < tamanho; ++i)
        hash = hash * 1099511628211u ^ reinterpret_cast<size_t>(chave[i]);
    const auto [inicio, fim] = cache.equal_range(hash);
    for (auto it = inicio; it != fim; ++it) {
        // Different keys may share a hash, so size and addresses decide. Equal text at another
        // address only adds a second entry, but a reused buffer with new content would get the old
        // list: pass literals only.
        if (it->second.tamanho == tamanho && std::equal(chave.begin(), chave.begin() + tamanho, it->second.chave.begin()))
            return it->second.referencias;
    }
    return cache.emplace(hash, ListaFixa{chave, tamanho, monta()})->second.referencias;
}
}

QStringList EconomicRuleContext::focos(const char* capitulo, std::initializer_list<const char*> campos)
{
    const auto monta = [&] {
        QStringList referencias;
        for (const char* campo : campos)
            referencias.append(QString::fromLatin1(capitulo) + QString::fromLatin1(campo));
        return referencias;
    };
    std::array<const void*, 16> chave{};
    // The chapter takes one of the 16 slots, so up to 15 fields are cached; longer lists are built
    // at each call.
    if (campos.size() + 1 > chave.size())
        return monta();
    chave[0] = capitulo;
    std::copy(campos.begin(), campos.end(), chave.begin() + 1);
    return lembrada(chave, campos.size() + 1, monta);
}

QStringList EconomicRuleContext::faixa(const char* capitulo, const char* prefixo, int primeiro, int ultimo)
{
    // The two numbers are stored as pointer values just to be compared; they are never
    // dereferenced.
    const std::array<const void*, 16> chave{capitulo, prefixo, reinterpret_cast<const void*>(static_cast<intptr_t>(primeiro)),
                                            reinterpret_cast<const void*>(static_cast<intptr_t>(ultimo))};
    return lembrada(chave, 4, [&] {
        QStringList referencias;
        // Both ends are included: "db0C1", "VC", 40, 45 gives six references, "db0C1VC040" to
        // "db0C1VC045". With `ultimo` below `primeiro` the list is empty.
        for (int item = primeiro; item <= ultimo; ++item) {
            referencias.append(QString::fromLatin1(capitulo) + QString::fromLatin1(prefixo)
                               + QStringLiteral("%1").arg(item, 3, 10, QLatin1Char('0')));
        }
        return referencias;
    });
}
