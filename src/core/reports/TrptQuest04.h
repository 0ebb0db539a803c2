#pragma once

#include "Trpt00.h"

// Part II, last page: chapter E (acquisitions, own production and improvements, disposals, assets)
// and chapter F (outsourced labour at 31 December). Bound to the economic print query.
class TrptQuest04 : public Trpt00 {
public:
    TrptQuest04();
    static QString textoZero() { return QStringLiteral("0,00"); }
};
