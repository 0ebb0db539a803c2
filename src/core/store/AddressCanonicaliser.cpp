/*
 * Finds the table's own spelling for a municipality or district name typed or stored in another
 * form, and gives an empty text when there is no match. Municipalities are loaded a whole state at
 * a time and matched in memory; districts are looked up one name at a time. Both keep their
 * results in the object, so later changes to the tables are not seen for entries already held.
 */
#include "AddressCanonicaliser.h"

#include "store/AddressLookups.h"
#include "store/Database.h"
#include "text/Windows1252.h"

namespace {
const QChar kAcute(0x00B4);   // "´", which older data holds in place of an apostrophe

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Makes the key for both the table's names and the one sought, so that d´Oeste and d'Oeste meet.
QString comparable(const QString& name)
{
    return Windows1252::capitals(QString(name).replace(kAcute, QLatin1Char('\''))).trimmed();
}
}

AddressCanonicaliser::AddressCanonicaliser(Database& db) : m_db(db) {}

bool AddressCanonicaliser::isDistrictCity(const QString& stateCode, const QString& municipalityCode)
{
    return AddressLookups::isUserChosenDistrictCity(stateCode + municipalityCode);
}

QString AddressCanonicaliser::municipality(const QString& stateCode, const QString& name)
{
    if (blank(name) || stateCode.isEmpty())
        return {};
    auto state = m_municipalities.find(stateCode);
    // A state without municipalities is stored too, as an empty set, and is not queried again.
    if (state == m_municipalities.end()) {
        QHash<QString, QString> names;
        const ResultSet rows =
            m_db.select(QStringLiteral("select DSCMUNIC from MUNICIPIOS where UF = :pUf"), {{QStringLiteral("pUf"), stateCode}});
        for (int i = 0; i < rows.size(); ++i) {
            const QString candidate = rows.value(i, QStringLiteral("DSCMUNIC")).toString();
            const QString key = comparable(candidate);
            // When two names share a key, the first one read is kept.
            if (!names.contains(key))
                names.insert(key, QString(candidate).replace(kAcute, QLatin1Char('\'')));
        }
        state = m_municipalities.insert(stateCode, names);
    }
    return state->value(comparable(name));
}

QString AddressCanonicaliser::district(const QString& stateCode, const QString& municipalityCode, const QString& name)
{
    // Outside the cities with a district list the name is free text and goes back untouched, not
    // even trimmed.
    if (!isDistrictCity(stateCode, municipalityCode))
        return name;
    if (blank(name))
        return {};
    const QString key = stateCode + municipalityCode + QLatin1Char('\n') + name.trimmed();
    // Tested against the end and not for emptiness, because an empty answer, no such district, is
    // remembered as well.
    const auto known = m_districts.constFind(key);
    if (known != m_districts.constEnd())
        return *known;
    const ResultSet districts = m_db.select(
        QStringLiteral("select DSCDISTRITO from Distritos where UF = :pUf and CODMUNIC = :pMunic "
                       "and upper(DSCDISTRITO) = upper(:pNome)"),
        {{QStringLiteral("pUf"), stateCode}, {QStringLiteral("pMunic"), municipalityCode},
         {QStringLiteral("pNome"), name.trimmed()}});
    const QString answer = districts.isEmpty() ? QString() : districts.value(0, QStringLiteral("DSCDISTRITO")).toString();
    // A hostile file of endless different names must not make the cache grow without bound.
    if (m_districts.size() >= 4096)
        m_districts.clear();
    // Longer keys are answered but not kept. With the limit on entries, this holds the keys to
    // 4096 x 512, about two million characters.
    if (key.size() <= 512)
        m_districts.insert(key, answer);
    return answer;
}
