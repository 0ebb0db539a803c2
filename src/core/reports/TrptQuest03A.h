#pragma once

#include "Trpt00.h"

// Part II continued: C3 (other costs and expenses, with the three lines that describe item 65) and
// chapter D (result of the year). Bound to the economic print query.
class TrptQuest03A : public Trpt00 {
public:
    TrptQuest03A();
    static QString textoZero() { return QStringLiteral("0.00"); }
};
