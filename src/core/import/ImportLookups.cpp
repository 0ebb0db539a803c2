/*
 * Answers the import's reference questions from memory where it can: a cached look-up searches its
 * hash, otherwise queries the database, hands the answer to remember() and returns it. Negative
 * answers are kept too, so an unknown code is not queried again while its entry lasts. Street
 * types are handled differently, as a whole column loaded on first use and searched as a set.
 * Canonical names are passed on to AddressCanonicaliser. Entries are not refreshed, so the tables
 * behind them must not change while the object lives.
 */
#include "ImportLookups.h"

#include "store/AddressLookups.h"
#include "store/Database.h"

namespace {
// The first limit bounds the size of an entry, the second their number. Both are needed, since a
// field can be thousands of characters long and a few such keys would already take much memory.
constexpr qsizetype kLongestKey = 512;
constexpr qsizetype kMostEntries = 4096;

// Takes the first column by index, so the statement should select just the one wanted. Repeated
// values fall together in the set.
QSet<QString> column(Database& db, const QString& sql)
{
    QSet<QString> values;
    const ResultSet rows = db.select(sql);
    for (int i = 0; i < rows.size(); ++i)
        values.insert(rows.rows[static_cast<size_t>(i)].value(0).toString());
    return values;
}
}

ImportLookups::ImportLookups(Database& db) : m_db(db), m_canonical(db) {}

QString ImportLookups::key(std::initializer_list<QString> parts)
{
    // A line break cannot occur in a field, so it keeps the parts apart.
    QString joined;
    // Each part is closed by the line feed, the last one too: ("a", "bc") and ("ab", "c") give
    // different keys, though their letters run together alike.
    for (const QString& part : parts) {
        joined += part;
        joined += QLatin1Char('\n');
    }
    return joined;
}

template <typename Value>
void ImportLookups::remember(QHash<QString, Value>& cache, const QString& key, const Value& value)
{
    if (key.size() > kLongestKey)
        return;
    // Emptied before the insert, so the newest answer is kept and a cache holds at most 4096
    // entries.
    if (cache.size() >= kMostEntries)
        cache.clear();
    cache.insert(key, value);
}

std::optional<QString> ImportLookups::dvCnae(const QString& cnae)
{
    // Finding an entry that holds nullopt means that the code is known to be absent; finding no
    // entry means that the database must be asked.
    const auto known = m_dvCnae.constFind(cnae);
    if (known != m_dvCnae.constEnd())
        return *known;
    const ResultSet rows = m_db.select(QStringLiteral("SELECT DVCNAE FROM CNAE WHERE CNAE = :CNAE "), {{QStringLiteral("CNAE"), cnae}});
    std::optional<QString> answer;
    if (!rows.isEmpty())
        answer = rows.value(0, QStringLiteral("DVCNAE")).toString();
    remember(m_dvCnae, cnae, answer);
    return answer;
}

bool ImportLookups::cnaeExists(const QString& cnae)
{
    // Shares the cache of dvCnae(), so checking a code and then its digit usually takes one query.
    // A row with an empty digit still counts as existing.
    return dvCnae(cnae).has_value();
}

QString ImportLookups::municipality(const QString& stateCode, const QString& name)
{
    return m_canonical.municipality(stateCode, name);
}

QString ImportLookups::district(const QString& stateCode, const QString& municipalityCode, const QString& name)
{
    return m_canonical.district(stateCode, municipalityCode, name);
}

bool ImportLookups::streetTypeExists(const QString& name, bool federalDistrict)
{
    // If the query throws, the optional stays empty and the next call tries again.
    if (!m_streetTypes)
        m_streetTypes = column(m_db, QStringLiteral("select DESC_LOG from LOGRAD"));
    if (m_streetTypes->contains(name))
        return true;
    if (!federalDistrict)
        return false;
    // Read only for a federal district address whose street type is not in the general list.
    if (!m_streetTypesDf)
        m_streetTypesDf = column(m_db, QStringLiteral("select DESC_LOGRAD from LOGRAD_DF"));
    return m_streetTypesDf->contains(name);
}

int ImportLookups::collectionUnitCount(const QString& root)
{
    const auto known = m_unitCounts.constFind(root);
    if (known != m_unitCounts.constEnd())
        return *known;
    const ResultSet rows = m_db.select(QStringLiteral("SELECT count(1) as QTDE FROM T_CADUL WHERE EMPRESA = :RAIZ "),
                                       {{QStringLiteral("RAIZ"), root}});
    const int count = rows.isEmpty() ? 0 : rows.value(0, QStringLiteral("QTDE")).toInt();
    remember(m_unitCounts, root, count);
    return count;
}

bool ImportLookups::collectionUnitSuffix(const QString& root, const QString& suffix)
{
    const QString k = key({root, suffix});
    const auto known = m_unitSuffixes.constFind(k);
    if (known != m_unitSuffixes.constEnd())
        return *known;
    const bool found = m_db.exists(QStringLiteral("SELECT SUFIXOUL FROM INFCADUL WHERE EMPRESA = :EMPRESA AND SUFIXOUL = :SUFIXOUL"),
                                   {{QStringLiteral("EMPRESA"), root}, {QStringLiteral("SUFIXOUL"), suffix}});
    remember(m_unitSuffixes, k, found);
    return found;
}

QString ImportLookups::municipalityCode(const QString& stateCode, const QString& name)
{
    const QString k = key({stateCode, name});
    const auto known = m_municipalityCodes.constFind(k);
    if (known != m_municipalityCodes.constEnd())
        return *known;
    const QString code = AddressLookups::CodigoMunicipio(m_db, stateCode, name);
    remember(m_municipalityCodes, k, code);
    return code;
}

QString ImportLookups::districtCode(const QString& neighbourhood, const QString& districtName,
                                    const QString& municipalityCode, const QString& stateCode)
{
    // Everything the query depends on is in the key; without the municipality, for instance, a
    // district of the same name elsewhere would get this one's code.
    const QString k = key({neighbourhood, districtName, municipalityCode, stateCode});
    const auto known = m_districtCodes.constFind(k);
    if (known != m_districtCodes.constEnd())
        return *known;
    const QString code = AddressLookups::CodigoDistrito(m_db, neighbourhood, districtName, municipalityCode, stateCode);
    remember(m_districtCodes, k, code);
    return code;
}

QString ImportLookups::neighbourhoodCode(const QString& neighbourhood, const QString& municipalityCode,
                                         const QString& stateCode, const QString& districtCode)
{
    const QString k = key({neighbourhood, municipalityCode, stateCode, districtCode});
    const auto known = m_neighbourhoodCodes.constFind(k);
    if (known != m_neighbourhoodCodes.constEnd())
        return *known;
    const QString code = AddressLookups::CodigoBairro(m_db, neighbourhood, municipalityCode, stateCode, districtCode);
    remember(m_neighbourhoodCodes, k, code);
    return code;
}

std::optional<QString> ImportLookups::productName(const QString& year, const QString& code)
{
    const QString k = key({year, code});
    const auto known = m_products.constFind(k);
    if (known != m_products.constEnd())
        return *known;
    const ResultSet rows = m_db.select(QStringLiteral("SELECT *  FROM PRODLIST WHERE CODPROD = :CODPROD  AND ANOPESQ = :ANOPESQ"),
                                       {{QStringLiteral("CODPROD"), code}, {QStringLiteral("ANOPESQ"), year}});
    std::optional<QString> answer;
    // A listed product with an empty name gives an empty text, not nullopt; the import refuses
    // only products that give nullopt.
    if (!rows.isEmpty())
        answer = rows.value(0, QStringLiteral("NPRODUTO")).toString();
    remember(m_products, k, answer);
    return answer;
}
