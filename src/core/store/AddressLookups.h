#pragma once

#include <QString>
#include <QStringList>

class Database;

// Municipality, district and neighbourhood codes looked up by name, and the neighbourhood list of the
// cities the institute divides into districts and sectors. Every name goes into the statements as a
// bound parameter, so a name with an apostrophe ("PINGO D'ÁGUA") is looked up as it is: callers pass
// names unchanged, without escaping quotes.
//
// Each look-up runs on the given database; the overloads without one use the default database and
// throw DbError when none is registered. Missing rows give empty answers; database errors propagate.
namespace AddressLookups {
// "SP" + "50308": the seven-digit city text of state code and municipality code.
bool isDistrictLookupCity(const QString& city);       // the eleven cities whose district codes are looked up
bool isUserChosenDistrictCity(const QString& city);   // São Paulo, Brasília, Goiânia: the user picks the district

// The municipality code of a name in a state (numeric state code), compared in capitals; empty when absent.
QString CodigoMunicipio(Database& db, const QString& stateCode, const QString& name);
QString CodigoMunicipio(const QString& stateCode, const QString& name);

// The neighbourhood code: state + municipality + district (2) + sector of the neighbourhood's row, or,
// in the user-chosen-district cities, state + municipality + district + "00000". Empty when the
// neighbourhood is not listed. The columns that keep it hold its first 13 characters.
QString CodigoBairro(Database& db, const QString& name, const QString& municipalityCode, const QString& stateCode,
                     const QString& districtCode);
QString CodigoBairro(const QString& name, const QString& municipalityCode, const QString& stateCode,
                     const QString& districtCode);

// The district code (2 characters) of a neighbourhood and district name; "05", the seat district,
// for cities outside the eleven whenever the pair is not found together.
QString CodigoDistrito(Database& db, const QString& name, const QString& districtName, const QString& municipalityCode,
                       const QString& stateCode);
QString CodigoDistrito(const QString& name, const QString& districtName, const QString& municipalityCode,
                       const QString& stateCode);

// The text, trimmed, is not empty and holds only digits.
bool EhNumero(const QString& text);

// What the neighbourhood chooser shows: its entries ("OUTRO BAIRRO" first when the city has a list),
// the entry to select (-1: none) and whether the typed text is to be cleared.
struct NeighbourhoodList {
    QStringList entries;
    int selectedIndex = -1;
    bool clearText = false;
};
NeighbourhoodList CarregaBairros(Database& db, const QString& stateCode, const QString& districtCode,
                                 const QString& currentNeighbourhood, const QString& municipalityCode);
NeighbourhoodList CarregaBairros(const QString& stateCode, const QString& districtCode,
                                 const QString& currentNeighbourhood, const QString& municipalityCode);

// The first entry of a neighbourhood list, for a neighbourhood the list does not hold.
QString outroBairro();
}
