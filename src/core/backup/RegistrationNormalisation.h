#pragma once

#include <QString>

class Database;

// Brings a company's registration row (InfCad) written from another source — a backup being restored,
// last year's data — in line with this edition's reference tables: state and municipality codes filled
// from the names, names replaced by their canonical spelling (municipality, street type, district),
// district and neighbourhood codes looked up again, and the error mark set to "E" so that the
// questionnaire is checked again before it can be delivered.
//
// Every row of the company is normalised; nothing happens when it has none. Throws DbError when a
// table cannot be read or the row cannot be written (callers run it inside their transaction).
class RegistrationNormalisation {
public:
    static void apply(Database& db, const QString& root);

    // The municipality's name as MUNICIPIOS spells it (state given by its numeric code), compared
    // without regard to case and with "´" taken as an apostrophe; empty when the state has no such
    // municipality.
    static QString canonicalMunicipality(Database& db, const QString& stateCode, const QString& name);
    // The street type as LOGRAD spells it (in the federal district LOGRAD_DF first); empty when unknown.
    static QString canonicalStreetType(Database& db, const QString& stateAbbreviation, const QString& name);
    // The district name as Distritos spells it in São Paulo, Brasília and Goiânia (empty when unknown
    // there); in every other municipality the name as given.
    static QString canonicalDistrict(Database& db, const QString& stateCode, const QString& municipalityCode,
                                     const QString& name);
};
