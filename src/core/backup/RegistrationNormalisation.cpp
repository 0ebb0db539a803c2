/*
 * Brings both addresses of a company's registration rows to the spelling and codes of the address
 * lists. For each row, apply gathers the new values in a Row, which answers with a pending value
 * before the stored one, so every step builds on the steps before it. Names are settled before the
 * district and neighbourhood codes, whose lookups use the corrected names. A single update by
 * rowid then writes all that was gathered.
 */
#include "RegistrationNormalisation.h"

#include "store/AddressCanonicaliser.h"
#include "store/AddressLookups.h"
#include "store/Database.h"
#include "store/UnidadesFederacao.h"

#include <QHash>

namespace {
bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The cities whose district the user chooses from Distritos and whose neighbourhood must be a listed one.
bool districtCity(const QString& stateCode, const QString& municipalityCode)
{
    return AddressCanonicaliser::isDistrictCity(stateCode, municipalityCode);
}

// One address of the registration row: the head office's or the collection unit's columns.
struct AddressColumns {
    const char* sigla;
    const char* codUf;
    const char* municipio;
    const char* codMunicipio;
    const char* tipoLogradouro;
    const char* distrito;
    const char* codDistrito;
    const char* bairro;
    const char* codBairro;
};

// All the fields have the same type, so the compiler cannot catch a swapped pair: the order must
// follow AddressColumns exactly.
const AddressColumns kHeadOffice{"SIGLAUF", "CODUFEMP", "MUNICIP", "CODMUNEMP", "DESC_LOG",
                                 "NDISTREMP", "CODDISTREMP", "BAIRRO", "CODBAIRROEMP"};
const AddressColumns kCollectionUnit{"SGLUFUC", "CODUFUC", "NMUNUC", "CODMUNUC", "DESC_LOG_UC",
                                     "NDISTRUC", "CODDISTRUC", "BAIRROUC", "CODBAIRROUC"};

// A layer of changes over one result row, which itself stays as it was read. It holds only a
// reference to the result set, which must therefore outlive it.
class Row {
public:
    Row(const ResultSet& rows, int index) : m_rows(rows), m_index(index) {}
    QString get(const char* column) const
    {
        const QString name = QString::fromLatin1(column);
        // Tests for presence, not for content: a value cleared to empty must still hide the stored
        // one.
        if (m_values.contains(name))
            return m_values.value(name);
        // NULL reads as empty text here; wasNull is there to tell the two apart.
        return m_rows.value(m_index, name).toString();
    }
    void set(const char* column, const QString& value) { m_values.insert(QString::fromLatin1(column), value); }
    const QHash<QString, QString>& changes() const { return m_values; }
    bool wasNull(const QString& column) const { return m_rows.value(m_index, column).isNull(); }

private:
    const ResultSet& m_rows;
    int m_index;
    QHash<QString, QString> m_values;
};

// Steps for one address before the codes are looked up: state, municipality, street type, district.
void normaliseNames(Database& db, Row& row, const AddressColumns& c)
{
    row.set(c.sigla, row.get(c.sigla).toUpper());
    // Fills a missing code only; a code already stored is kept.
    if (blank(row.get(c.codUf)))
        row.set(c.codUf, UnidadesFederacao::CodigoDaUF(row.get(c.sigla)));
    // An abbreviation for which there is neither a stored code nor one found is cleared, as it
    // names no known state.
    if (!blank(row.get(c.sigla)) && blank(row.get(c.codUf)))
        row.set(c.sigla, QString());
    // Worked out again from the abbreviation, which may just have been cleared, and not taken from
    // the stored code.
    const QString stateCode = UnidadesFederacao::CodigoDaUF(row.get(c.sigla));

    // The name is corrected before the code is looked up, because the lookup uses the corrected
    // name.
    row.set(c.municipio, RegistrationNormalisation::canonicalMunicipality(db, stateCode, row.get(c.municipio)));
    if (blank(row.get(c.codMunicipio)))
        row.set(c.codMunicipio, AddressLookups::CodigoMunicipio(db, row.get(c.codUf), row.get(c.municipio)));
    // The same rule as for the state: a name left without a code is dropped.
    if (!blank(row.get(c.municipio)) && blank(row.get(c.codMunicipio)))
        row.set(c.municipio, QString());

    // Needs the abbreviation already in upper case, since canonicalStreetType compares it with
    // "DF" exactly.
    row.set(c.tipoLogradouro, RegistrationNormalisation::canonicalStreetType(db, row.get(c.sigla), row.get(c.tipoLogradouro)));
    row.set(c.distrito, RegistrationNormalisation::canonicalDistrict(db, stateCode, row.get(c.codMunicipio), row.get(c.distrito)));
}

void normaliseCodes(Database& db, Row& row, const AddressColumns& c)
{
    const QString stateCode = UnidadesFederacao::CodigoDaUF(row.get(c.sigla));
    // Both codes are looked up afresh and replace stored ones, unlike those of state and
    // municipality. The district comes first because its code goes into the neighbourhood lookup.
    row.set(c.codDistrito, AddressLookups::CodigoDistrito(db, row.get(c.bairro), row.get(c.distrito),
                                                          row.get(c.codMunicipio), stateCode));
    row.set(c.codBairro, AddressLookups::CodigoBairro(db, row.get(c.bairro), row.get(c.codMunicipio), stateCode,
                                                      row.get(c.codDistrito)));
    // In the cities divided into districts a neighbourhood must be one of the list.
    if (row.get(c.codBairro).isEmpty() && districtCity(stateCode, row.get(c.codMunicipio)))
        row.set(c.bairro, QString());
}
}

QString RegistrationNormalisation::canonicalMunicipality(Database& db, const QString& stateCode, const QString& name)
{
    return AddressCanonicaliser(db).municipality(stateCode, name);
}

QString RegistrationNormalisation::canonicalStreetType(Database& db, const QString& stateAbbreviation, const QString& name)
{
    if (blank(name))
        return {};
    const SqlParams params{{QStringLiteral("pNome"), name.trimmed()}};
    // "DF" has a list of its own, tried first; a name not found there still gets its chance in the
    // general list.
    if (stateAbbreviation == QLatin1String("DF")) {
        const ResultSet df = db.select(
            QStringLiteral("select DESC_LOGRAD from LOGRAD_DF where upper(DESC_LOGRAD) = upper(:pNome)"), params);
        if (!df.isEmpty())
            return df.value(0, QStringLiteral("DESC_LOGRAD")).toString();
    }
    const ResultSet types =
        db.select(QStringLiteral("select DESC_LOG from LOGRAD where upper(DESC_LOG) = upper(:pNome)"), params);
    // Returns the list's own spelling, so "rua" becomes "RUA" if the list has it that way. Without
    // a match the result is empty, which empties the column.
    return types.isEmpty() ? QString() : types.value(0, QStringLiteral("DESC_LOG")).toString();
}

QString RegistrationNormalisation::canonicalDistrict(Database& db, const QString& stateCode,
                                                     const QString& municipalityCode, const QString& name)
{
    return AddressCanonicaliser(db).district(stateCode, municipalityCode, name);
}

void RegistrationNormalisation::apply(Database& db, const QString& root)
{
    // A company may have several rows, so each one is updated through its own rowid; the alias
    // gives that value a fixed name to read it by.
    const ResultSet rows = db.select(QStringLiteral("select rowid as QARI_ROWID, * from InfCad where EMPRESA = :pEmpresa"),
                                     {{QStringLiteral("pEmpresa"), root}});
    for (int i = 0; i < rows.size(); ++i) {
        Row row(rows, i);
        normaliseNames(db, row, kHeadOffice);
        normaliseNames(db, row, kCollectionUnit);
        row.set("UF", row.get("UF").toUpper());
        normaliseCodes(db, row, kHeadOffice);
        normaliseCodes(db, row, kCollectionUnit);
        // Set whatever the steps above found.
        row.set("MARCAERRO", QStringLiteral("E"));

        QStringList assignments;
        SqlParams params{{QStringLiteral("pRowId"), rows.value(i, QStringLiteral("QARI_ROWID"))}};
        int n = 0;
        // The hash gives no particular order, but column and value come from the same entry under
        // one number, so they stay paired.
        for (auto it = row.changes().cbegin(); it != row.changes().cend(); ++it, ++n) {
            const QString parameter = QStringLiteral("pV%1").arg(n);
            assignments << it.key() + QStringLiteral(" = :") + parameter;
            // An empty column that was never filled stays unfilled.
            const bool keepNull = it.value().isEmpty() && row.wasNull(it.key());
            params.set(parameter, keepNull ? QVariant() : QVariant(it.value()));
        }
        db.execute(QStringLiteral("update InfCad set ") + assignments.join(QStringLiteral(", "))
                       + QStringLiteral(" where rowid = :pRowId"),
                   params);
    }
}
