#pragma once

#include <QString>
#include <QStringList>

class Dataset;

// The copies between the columns of the registration row (InfCad) that the cadastral chapters make:
// the company's identity into the alternative columns, the head office's address into the collection
// unit's, and the emptying of the unit's address. They write through the live view, which must stand
// on the company's row.
class CadastralCopies {
public:
    // RAZAO -> RAZAOALT, EMPRESA -> RAIZALT, SUFXCNPJ -> SUFXALT, DVCNPJ -> DVALT.
    static void copyIdentity(Dataset& cad);
    // RAIZALT, SUFXALT and DVALT from characters 1-8, 9-12 and 13-14 of the digits of a CNPJ.
    static void setAlternativeCnpj(Dataset& cad, const QString& cnpj);
    // RAIZALT + SUFXALT + DVALT.
    static QString alternativeCnpj(const Dataset& cad);

    // The head office's address, suffix and check digits into the unit's columns (street name and
    // complement in capitals).
    static void copyHeadOfficeToUnit(Dataset& cad);
    // The unit's address columns (street, number, complement, neighbourhood and its code, CEP, DDD,
    // telephone, fax, UF, municipality and district with their codes); the street type too when asked.
    static QStringList unitAddressColumns();
    static void clearUnitAddress(Dataset& cad, bool streetTypeToo);
    // MUDLOGUC emptied unless it is "3" (a company new in the survey keeps that answer).
    static void clearUnitChangeAnswer(Dataset& cad);
    // Columns set to null, each only when it is not null already (no needless change signals).
    static void clear(Dataset& cad, const QStringList& columns);
};
