#pragma once

#include <QHash>
#include <QString>

class Database;

// The spelling the reference tables give to a municipality or district name, shared by the restore's
// registration-row normalisation and the CSV import. One object answers many questions from the same
// tables: it keeps what it has read, so a file of thousands of companies reads each state's
// municipalities once. The reference tables never change while it lives.
class AddressCanonicaliser {
public:
    explicit AddressCanonicaliser(Database& db);

    // The municipality's name as MUNICIPIOS spells it (state given by its numeric code), compared
    // without regard to case and with "´" taken as an apostrophe; empty when the state has no such
    // municipality. An apostrophe comes back as "'".
    QString municipality(const QString& stateCode, const QString& name);
    // The district name as Distritos spells it in São Paulo, Brasília and Goiânia (empty when unknown
    // there); in every other municipality the name as given.
    QString district(const QString& stateCode, const QString& municipalityCode, const QString& name);

    // Whether the city (state code + municipality code) is one whose district the user chooses.
    static bool isDistrictCity(const QString& stateCode, const QString& municipalityCode);

private:
    Database& m_db;
    // State code -> comparable name -> canonical name (the first row of each name wins).
    QHash<QString, QHash<QString, QString>> m_municipalities;
    QHash<QString, QString> m_districts;   // state + municipality + trimmed name -> answer
};
