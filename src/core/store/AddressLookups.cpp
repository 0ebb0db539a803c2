/*
 * Finds municipality, district and neighbourhood codes by querying MUNICIPIOS, Distritos and
 * V_BAIRRO, and builds the list of neighbourhoods to choose from. A city is the state code
 * followed by the municipality code, and fixed lists of codes decide which rule a look-up follows.
 * Nothing is kept between calls: each look-up reads the tables again through Database::select,
 * with its values bound as parameters. The overloads without a Database pass the default one to
 * the full version, so the rules stand in one place.
 */
#include "AddressLookups.h"

#include "Database.h"
#include "DbError.h"
#include "DbUtils.h"
#include "text/Windows1252.h"

namespace {
// Compared as whole seven-digit texts, unlike the two joined texts below, which are searched for a
// code inside them. The cities of kUserChosenDistrictCities are here too, so code that treats them
// apart asks isUserChosenDistrictCity first.
const QStringList kDistrictLookupCities = {
    QStringLiteral("2611606"), QStringLiteral("3106200"), QStringLiteral("3304557"), QStringLiteral("4106902"),
    QStringLiteral("4314902"), QStringLiteral("2304400"), QStringLiteral("3550308"), QStringLiteral("5300108"),
    QStringLiteral("5208707"), QStringLiteral("1501402"), QStringLiteral("2927408"),
};
const QStringList kUserChosenDistrictCities = {
    QStringLiteral("3550308"), QStringLiteral("5300108"), QStringLiteral("5208707"),
};
// The cities with a neighbourhood list, known by these two texts.
const QString kListedStates = QStringLiteral("15_23_25_26_29_31_33_35_41_43_52_53");
// State and municipality codes are tested separately against these texts, so a new city needs its
// state code above and its municipality code here. The underscores keep the digits of neighbouring
// codes from running together into a false match.
const QString kListedMunicipalities =
    QStringLiteral("01402_04400_07507_11606_27408_06200_04557_50308_06902_14902_08707_00108");

Database& defaultDatabase()
{
    Database* database = DbUtils::DatabaseDefault();
    if (!database)
        throw DbError(QStringLiteral("Nenhum banco de dados foi aberto."));
    return *database;
}

bool occursIn(const QString& code, const QString& list)
{
    // QString::contains finds an empty text in any list, so an empty code is turned away first;
    // otherwise a missing state would count as listed.
    return !code.isEmpty() && list.contains(code);
}
}

namespace AddressLookups {
bool isDistrictLookupCity(const QString& city)
{
    return kDistrictLookupCities.contains(city);
}

bool isUserChosenDistrictCity(const QString& city)
{
    return kUserChosenDistrictCities.contains(city);
}

QString outroBairro()
{
    return QStringLiteral("OUTRO BAIRRO");
}

QString CodigoMunicipio(Database& db, const QString& stateCode, const QString& name)
{
    // UPPER here is the function Database::connect registers, which folds accented letters as
    // well, so the column can equal the capitals made from the name. When several rows match, the
    // first one gives the code.
    const ResultSet result = db.select(QStringLiteral("SELECT CODMUNIC FROM MUNICIPIOS WHERE UF = :UF AND UPPER(DSCMUNIC) = :DSCMUNIC "),
                                       {{QStringLiteral("UF"), stateCode}, {QStringLiteral("DSCMUNIC"), Windows1252::capitals(name)}});
    return result.isEmpty() ? QString() : result.value(0, QStringLiteral("CODMUNIC")).toString();
}

QString CodigoMunicipio(const QString& stateCode, const QString& name)
{
    return CodigoMunicipio(defaultDatabase(), stateCode, name);
}

QString CodigoBairro(Database& db, const QString& name, const QString& municipalityCode, const QString& stateCode,
                     const QString& districtCode)
{
    const bool userChosen = isUserChosenDistrictCity(stateCode + municipalityCode);
    SqlParams params{{QStringLiteral("pBairro"), name},
                     {QStringLiteral("pCodUf"), stateCode},
                     {QStringLiteral("pCodMunic"), municipalityCode}};
    QString sql = QStringLiteral("SELECT CODUF, CODMUNIC, DIST, SETOR, BAIRRO FROM V_BAIRRO Where BAIRRO = :pBairro "
                                 "AND coduf = :pCodUf and codmunic = :pCodMunic ");
    // The district narrows the search in the user-chosen-district cities alone; elsewhere
    // districtCode has no effect on the answer.
    if (userChosen) {
        sql += QStringLiteral("and dist = :pDist ");
        params.set(QStringLiteral("pDist"), districtCode);
    }
    sql += QStringLiteral("order by bairro");
    const ResultSet result = db.select(sql, params);
    if (result.isEmpty())
        return {};
    // The row proves that the neighbourhood exists in that district, but its own sector is
    // replaced by zeros: "35", "50308" and "01" give "35503080100000".
    if (userChosen)
        return stateCode + municipalityCode + districtCode + QStringLiteral("00000");
    return result.value(0, QStringLiteral("CODUF")).toString() + result.value(0, QStringLiteral("CODMUNIC")).toString()
        + result.value(0, QStringLiteral("DIST")).toString().left(2) + result.value(0, QStringLiteral("SETOR")).toString();
}

QString CodigoBairro(const QString& name, const QString& municipalityCode, const QString& stateCode,
                     const QString& districtCode)
{
    return CodigoBairro(defaultDatabase(), name, municipalityCode, stateCode, districtCode);
}

// Runs three searches, then chooses: A wins wherever it found a row; failing that, the city
// decides whether B or C counts. Without a state or municipality code nothing is searched.
QString CodigoDistrito(Database& db, const QString& name, const QString& districtName, const QString& municipalityCode,
                       const QString& stateCode)
{
    const QString city = stateCode + municipalityCode;
    QString withDistrict;   // A: the neighbourhood found in the named district
    QString districtAlone;  // B: the district found by its name
    QString neighbourhood;  // C: the neighbourhood found in the municipality
    // The flags stand apart from the texts so that a row with an empty code is not taken for a
    // missing row.
    bool foundWithDistrict = false;
    bool foundDistrict = false;
    bool foundNeighbourhood = false;
    if (!stateCode.isEmpty() && !municipalityCode.isEmpty()) {
        // One set serves all three statements. The third has no :pDistrito, which does no harm
        // because binding asks for the names a statement contains.
        const SqlParams params{{QStringLiteral("pBairro"), name},
                               {QStringLiteral("pCodUf"), stateCode},
                               {QStringLiteral("pCodMunic"), municipalityCode},
                               {QStringLiteral("pDistrito"), districtName}};
        ResultSet a = db.select(QStringLiteral(
                                    "SELECT b.CODUF, b.CODMUNIC, b.DIST, b.SETOR, b.bairro, d.dscdistrito "
                                    "FROM V_BAIRRO b, Distritos d WHERE b.CODUF = d.uf AND b.CODMUNIC = d.CODMUNIC "
                                    "and b.dist = d.coddistrito and b.BAIRRO = :pBairro AND b.CODUF = :pCodUf "
                                    "AND b.CODMUNIC = :pCodMunic and upper(d.dscdistrito) = upper(:pDistrito)"),
                                params);
        if ((foundWithDistrict = !a.isEmpty()))
            withDistrict = a.value(0, QStringLiteral("DIST")).toString();
        ResultSet b = db.select(QStringLiteral("SELECT * from Distritos WHERE UF = :pCodUf AND CODMUNIC = :pCodMunic "
                                               "and upper(dscdistrito) = upper(:pDistrito)"),
                                params);
        if ((foundDistrict = !b.isEmpty()))
            districtAlone = b.value(0, QStringLiteral("CODDISTRITO")).toString();
        ResultSet c = db.select(QStringLiteral("SELECT CODUF, CODMUNIC, DIST, SETOR FROM V_BAIRRO WHERE BAIRRO = :pBairro "
                                               "AND CODUF = :pCodUf AND CODMUNIC = :pCodMunic "),
                                params);
        if ((foundNeighbourhood = !c.isEmpty()))
            neighbourhood = c.value(0, QStringLiteral("DIST")).toString();
    }

    if (foundWithDistrict)
        return withDistrict;
    QString result;
    if (foundDistrict)
        result = districtAlone;
    else if (foundNeighbourhood)
        result = neighbourhood;
    // This overwrites what B or C found alone: outside the listed cities, a district known by its
    // name still gives "05" when the neighbourhood is not in it.
    if (!isDistrictLookupCity(city))
        result = QStringLiteral("05");
    // Here the named district outweighs the neighbourhood's own. When the district name is
    // unknown, C's code, set above, stays as the answer.
    if (isUserChosenDistrictCity(city)) {
        if (foundDistrict)
            result = districtAlone;
    } else if (isDistrictLookupCity(city)) {
        // In the other listed cities the order turns round: with "02" from B and "07" from C the
        // result is "07", and B's code remains when C found nothing.
        if (foundNeighbourhood)
            result = neighbourhood;
    }
    return result;
}

QString CodigoDistrito(const QString& name, const QString& districtName, const QString& municipalityCode,
                       const QString& stateCode)
{
    return CodigoDistrito(defaultDatabase(), name, districtName, municipalityCode, stateCode);
}

bool EhNumero(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Testing against '0' to '9' refuses signs, separators, inner spaces and digits of other
    // scripts: " 123 " passes, "12 3" and "-5" do not.
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

NeighbourhoodList CarregaBairros(Database& db, const QString& stateCode, const QString& districtCode,
                                 const QString& currentNeighbourhood, const QString& municipalityCode)
{
    NeighbourhoodList list;
    // dist is compared with two characters, so a longer code is cut: "0512" becomes "05".
    const QString district = districtCode.left(2);
    if (!occursIn(stateCode, kListedStates) || !occursIn(municipalityCode, kListedMunicipalities)) {
        // A city without a list keeps the typed text unless one of the three codes is missing;
        // selectedIndex stays -1.
        list.clearText = stateCode.isEmpty() || municipalityCode.trimmed().isEmpty() || district.trimmed().isEmpty();
        return list;
    }

    // Goes in before the rows, so that index 0 stands for a neighbourhood outside the list; the
    // selection below relies on it.
    list.entries.append(outroBairro());
    SqlParams params{{QStringLiteral("pcoduf"), stateCode}, {QStringLiteral("pcodmunic"), municipalityCode}};
    QString sql = QStringLiteral("Select * From v_bairro Where coduf = :pcoduf and codmunic = :pcodmunic ");
    if (isUserChosenDistrictCity(stateCode + municipalityCode)) {
        sql += QStringLiteral("and dist = :pdist ");
        params.set(QStringLiteral("pdist"), district);
    }
    sql += QStringLiteral("order by bairro");
    const ResultSet result = db.select(sql, params);
    for (int row = 0; row < result.size(); ++row)
        list.entries.append(result.value(row, QStringLiteral("BAIRRO")).toString());

    if (currentNeighbourhood.isEmpty()) {
        list.clearText = true;
    } else {
        // Starts on the first entry, so a current neighbourhood that is absent from the rows
        // selects OUTRO BAIRRO.
        list.selectedIndex = 0;
        for (int i = 0; i < list.entries.size(); ++i) {
            if (list.entries[i].compare(currentNeighbourhood, Qt::CaseInsensitive) == 0) {
                list.selectedIndex = i;
                break;
            }
        }
    }
    return list;
}

NeighbourhoodList CarregaBairros(const QString& stateCode, const QString& districtCode,
                                 const QString& currentNeighbourhood, const QString& municipalityCode)
{
    return CarregaBairros(defaultDatabase(), stateCode, districtCode, currentNeighbourhood, municipalityCode);
}
}
