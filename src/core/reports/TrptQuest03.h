#pragma once

#include "Trpt00.h"

// Part II continued: B3 (revenue abroad) and chapter C's C1 (personnel costs), C2 (costs of the works)
// and C2A (costs of developments built by others). Bound to the economic print query.
class TrptQuest03 : public Trpt00 {
public:
    TrptQuest03();
    static QString textoZero() { return QStringLiteral("0.00"); }
};
