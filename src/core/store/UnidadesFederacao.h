#pragma once

#include <QString>

// The 27 federation units in their fixed order (index 1 to 27) with their abbreviation, numeric code,
// accepted telephone area codes (DDD) and postal-code (CEP) ranges.
namespace UnidadesFederacao {
constexpr int kCount = 27;

struct Unidade {
    const char* sigla;  // "RO"
    const char* codigo; // "11"
    // Ten digits: three single area codes and one inclusive range ("00" where there is none).
    const char* ddd;
    // Twelve digits: CEP prefixes p1 p2 p3 p4; ranges p1 00000 .. p2 99999 and, unless p3 is "000",
    // p3 00000 .. p4 99999.
    const char* cep;
};

// The unit of an index 1 to 27; nullptr otherwise.
const Unidade* unidade(int index);

// Index 1 to 27 of an abbreviation or a code, compared exactly; 0 when absent or empty.
int IndiceDaSigla(const QString& sigla);
int IndiceDoCodigo(const QString& codigo);
// The code of an abbreviation ("SP" -> "35") and back; empty when absent.
QString CodigoDaUF(const QString& sigla);
QString SiglaDaUF(const QString& codigo);

// Whether an 8-digit CEP, compared as text, lies in the unit's ranges; false for index 0 or an empty CEP.
bool CepDaUF(int index, const QString& cep);
// Whether a 2-digit DDD is one of the unit's codes or lies in its range; false for index 0 or an empty DDD.
bool DddDaUF(int index, const QString& ddd);
// Whether any unit accepts the DDD.
bool DddValido(const QString& ddd);
}
