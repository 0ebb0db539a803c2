/*
 * Turns chapter codes into a set of bits and answers whether a chapter was chosen. One table maps
 * each code to its bits, and both the list of codes and the lookup read it, so a chapter is added
 * or changed there alone. Bit 0 is a flag of its own and does not set the others; the group
 * queries test it first, whereas test looks at a single bit.
 */
#include "ChapterFlags.h"

#include <utility>

namespace {
// Both ends are included: range(1, 4) gives 1, 2, 3, 4. A first above last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> bits;
    for (int bit = first; bit <= last; ++bit)
        bits.append(bit);
    return bits;
}

// Each check box and the bits it sets: the boxes of one group of the dialog set the whole group.
const QList<std::pair<QString, QList<int>>>& table()
{
    // Built once, on first use. The order is what codigos returns, and no entry may have an empty
    // list, since deCodigos reads that as an unknown code.
    static const QList<std::pair<QString, QList<int>>> boxes = {
        {QStringLiteral("02"), range(1, 4)},   {QStringLiteral("03"), range(1, 4)},   {QStringLiteral("03A"), range(1, 4)},
        {QStringLiteral("04"), range(1, 4)},   {QStringLiteral("A"), {5, 7, 8}},      {QStringLiteral("B"), {6}},
        {QStringLiteral("B1"), {5, 7, 8}},     {QStringLiteral("B2"), {5, 7, 8}},     {QStringLiteral("B3"), range(9, 13)},
        {QStringLiteral("C"), range(9, 13)},   {QStringLiteral("C1"), range(9, 13)},  {QStringLiteral("C2"), range(9, 13)},
        {QStringLiteral("C2A"), range(9, 13)}, {QStringLiteral("C3"), {14, 15}},      {QStringLiteral("D"), {14, 15}},
        {QStringLiteral("E"), range(16, 20)},  {QStringLiteral("E1"), range(16, 20)}, {QStringLiteral("E2"), range(16, 20)},
        {QStringLiteral("E3"), range(16, 20)}, {QStringLiteral("F"), range(16, 20)},  {QStringLiteral("G"), range(21, 23)},
        {QStringLiteral("H"), range(21, 23)},  {QStringLiteral("I"), range(21, 23)},  {QStringLiteral("IV"), {24}},
        {QStringLiteral("Obs"), {25, 26}},     {QStringLiteral("Id"), {25, 26}},      {QStringLiteral("Just"), {27}},
    };
    return boxes;
}
}

void ChapterFlags::set(int bit)
{
    // A bit outside 0 to 27 is ignored, which also keeps the shift within the 32-bit word.
    if (bit >= 0 && bit < kBits)
        m_bits |= (1u << bit);
}

void ChapterFlags::setAll(const QList<int>& bits)
{
    for (int bit : bits)
        set(bit);
}

bool ChapterFlags::test(int bit) const
{
    return bit >= 0 && bit < kBits && (m_bits & (1u << bit)) != 0;
}

bool ChapterFlags::any(std::initializer_list<int> bits) const
{
    if (test(0))
        return true;
    for (int bit : bits) {
        if (test(bit))
            return true;
    }
    return false;
}

bool ChapterFlags::anyRange(int first, int last) const
{
    if (test(0))
        return true;
    for (int bit = first; bit <= last; ++bit) {
        if (test(bit))
            return true;
    }
    return false;
}

ChapterFlags ChapterFlags::todos()
{
    ChapterFlags flags;
    flags.set(0);
    return flags;
}

QStringList ChapterFlags::codigos()
{
    QStringList codes;
    for (const auto& [code, bits] : table())
        codes.append(code);
    return codes;
}

QList<int> ChapterFlags::bitsDe(const QString& codigo)
{
    for (const auto& [code, bits] : table()) {
        // Outer blanks and case do not matter: " b1 " finds "B1" and gives 5, 7, 8.
        if (code.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return bits;
    }
    return {};
}

ChapterFlags ChapterFlags::deCodigos(const QStringList& codigos, QString* desconhecido)
{
    ChapterFlags flags;
    bool anyCode = false;
    for (const QString& code : codigos) {
        if (code.trimmed().isEmpty())
            continue;
        anyCode = true;
        const QList<int> bits = bitsDe(code);
        if (bits.isEmpty()) {
            if (desconhecido)
                *desconhecido = code.trimmed();
            return {};
        }
        flags.setAll(bits);
    }
    // A list of nothing but blank entries also means every chapter. For "B" and "IV" bits 6 and 24
    // are set, a value of 64 + 16777216 = 16777280. On success desconhecido is left untouched.
    return anyCode ? flags : todos();
}
