/*
 * Answers questions about federation units from one constant table. A sigla or codigo is first
 * turned into an index, with 0 for not found; unidade() turns the index into a row or null, and
 * the conversions and the CEP and DDD tests go through it. A bad index therefore ends as an empty
 * text or false, and no call depends on an earlier one.
 */
#include "UnidadesFederacao.h"

namespace {
using UnidadesFederacao::Unidade;

// The row position plus one is the public index, so moving or inserting a row renumbers the units
// after it. BA's ddd "7177007375" reads as 71, 77, an empty slot and the range 73 to 75.
constexpr Unidade kUnidades[UnidadesFederacao::kCount] = {
    {"RO", "11", "6900000000", "768769000999"},
    {"AC", "12", "6800000000", "699699000999"},
    {"AM", "13", "9297000000", "690692694698"},
    {"RR", "14", "9500000000", "693693000999"},
    {"PA", "15", "9100009394", "660688000999"},
    {"AP", "16", "9600000000", "689689000999"},
    {"TO", "17", "6300000000", "770779000999"},
    {"MA", "21", "9899000000", "650659000999"},
    {"PI", "22", "8689000000", "640649000999"},
    {"CE", "23", "8588000000", "600639000999"},
    {"RN", "24", "8400000000", "590599000999"},
    {"PB", "25", "8300000000", "580589000999"},
    {"PE", "26", "8187000000", "500569000999"},
    {"AL", "27", "8200000000", "570579000999"},
    {"SE", "28", "7900000000", "490499000999"},
    {"BA", "29", "7177007375", "400489000999"},
    {"MG", "31", "3738003135", "300399000999"},
    {"ES", "32", "2728000000", "290299000999"},
    {"RJ", "33", "2122002424", "200289000999"},
    {"SP", "35", "0000001119", "010199000999"},
    {"PR", "41", "0000004146", "800879000999"},
    {"SC", "42", "4200004749", "880899000999"},
    {"RS", "43", "5100005355", "900999000999"},
    {"MS", "50", "6700000000", "790799000999"},
    {"MT", "51", "6566000000", "780788000999"},
    {"GO", "52", "6162006464", "728729737767"},
    {"DF", "53", "6100000000", "700727730736"},
};

QString slice(const char* text, int from, int count)
{
    return QString::fromLatin1(text + from, count);
}

const QString kNone = QStringLiteral("00");
}

namespace UnidadesFederacao {
const Unidade* unidade(int index)
{
    return index >= 1 && index <= kCount ? &kUnidades[index - 1] : nullptr;
}

int IndiceDaSigla(const QString& sigla)
{
    for (int index = kCount; index >= 1; --index) {
        if (!sigla.isEmpty() && sigla == QLatin1String(kUnidades[index - 1].sigla))
            return index;
    }
    return 0;
}

int IndiceDoCodigo(const QString& codigo)
{
    for (int index = kCount; index >= 1; --index) {
        if (!codigo.isEmpty() && codigo == QLatin1String(kUnidades[index - 1].codigo))
            return index;
    }
    return 0;
}

QString CodigoDaUF(const QString& sigla)
{
    // A failed look-up gives index 0, for which unidade() returns null, so an unknown sigla needs
    // no test of its own.
    const Unidade* found = unidade(IndiceDaSigla(sigla));
    return found ? QString::fromLatin1(found->codigo) : QString();
}

QString SiglaDaUF(const QString& codigo)
{
    const Unidade* found = unidade(IndiceDoCodigo(codigo));
    return found ? QString::fromLatin1(found->sigla) : QString();
}

bool CepDaUF(int index, const QString& cep)
{
    const Unidade* found = unidade(index);
    if (!found || cep.isEmpty())
        return false;
    // Text order equals numeric order only because both sides have eight digits. GO's
    // "728729737767" gives 72800000 to 72999999 here and 73700000 to 76799999 below.
    const QString first = slice(found->cep, 0, 3) + QStringLiteral("00000");
    const QString last = slice(found->cep, 3, 3) + QStringLiteral("99999");
    if (cep >= first && cep <= last)
        return true;
    // Without this exit the filler "000999" would act as the range 00000000 to 99999999 and accept
    // any CEP.
    if (slice(found->cep, 6, 3) == QLatin1String("000"))
        return false;
    return cep >= slice(found->cep, 6, 3) + QStringLiteral("00000") && cep <= slice(found->cep, 9, 3) + QStringLiteral("99999");
}

bool DddDaUF(int index, const QString& ddd)
{
    const Unidade* found = unidade(index);
    // "00" marks an empty slot of the table; it is never an area code itself.
    if (!found || ddd.isEmpty() || ddd == kNone)
        return false;
    for (int slot = 0; slot < 3; ++slot) {
        if (ddd == slice(found->ddd, slot * 2, 2))
            return true;
    }
    // The last four digits are an inclusive range: SP's "0000001119" has no single codes and
    // accepts 11 to 19, while RJ's "2424" is a range holding just 24.
    const QString from = slice(found->ddd, 6, 2);
    const QString to = slice(found->ddd, 8, 2);
    return from != kNone && ddd >= from && ddd <= to;
}

bool DddValido(const QString& ddd)
{
    for (int index = 1; index <= kCount; ++index) {
        if (DddDaUF(index, ddd))
            return true;
    }
    return false;
}
}
