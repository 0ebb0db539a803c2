#pragma once

#include "store/AddressCanonicaliser.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

class Database;

// The reference look-ups of one import, each answered from the database once and then from memory:
// a file of thousands of companies asks the same few questions again and again, and the reference
// tables do not change while it is read. Every value reaches SQL as a bound parameter.
// The memory the caches take is bounded.
class ImportLookups {
public:
    explicit ImportLookups(Database& db);

    bool cnaeExists(const QString& cnae);
    // The check digit of an activity code; nullopt when the code is not in Cnae.
    std::optional<QString> dvCnae(const QString& cnae);

    // Canonical names (see AddressCanonicaliser).
    QString municipality(const QString& stateCode, const QString& name);
    QString district(const QString& stateCode, const QString& municipalityCode, const QString& name);

    // Whether a street type, exactly as given, is in LOGRAD, or for the federal district in LOGRAD_DF.
    bool streetTypeExists(const QString& name, bool federalDistrict);

    // Rows of the company in T_CADUL; whether a suffix is one of its units in INFCADUL.
    int collectionUnitCount(const QString& root);
    bool collectionUnitSuffix(const QString& root, const QString& suffix);

    // The address codes (AddressLookups), cached.
    QString municipalityCode(const QString& stateCode, const QString& name);
    QString districtCode(const QString& neighbourhood, const QString& districtName, const QString& municipalityCode,
                         const QString& stateCode);
    QString neighbourhoodCode(const QString& neighbourhood, const QString& municipalityCode, const QString& stateCode,
                              const QString& districtCode);

    // The name of a product of the institute's list for a survey year; nullopt when the list lacks it.
    std::optional<QString> productName(const QString& year, const QString& code);

private:
    static QString key(std::initializer_list<QString> parts);
    // Keeps an answer unless its key is long; a cache that grows too large starts over, so that a
    // hostile file of endless different names cannot make the import's memory grow.
    template <typename Value>
    static void remember(QHash<QString, Value>& cache, const QString& key, const Value& value);

    Database& m_db;
    AddressCanonicaliser m_canonical;
    QHash<QString, std::optional<QString>> m_dvCnae;
    std::optional<QSet<QString>> m_streetTypes;
    std::optional<QSet<QString>> m_streetTypesDf;
    QHash<QString, int> m_unitCounts;
    QHash<QString, bool> m_unitSuffixes;
    QHash<QString, QString> m_municipalityCodes;
    QHash<QString, QString> m_districtCodes;
    QHash<QString, QString> m_neighbourhoodCodes;
    QHash<QString, std::optional<QString>> m_products;
};
