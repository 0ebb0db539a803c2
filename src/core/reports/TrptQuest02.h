#pragma once

#include "Trpt00.h"

// Part II, first pages: chapter A (staff and pay) and chapter B (the Simples Nacional question, B1
// net revenue, B2 other revenue). Bound to the data module's economic print query.
class TrptQuest02 : public Trpt00 {
public:
    TrptQuest02();
    // What a money item stored as zero prints on this page.
    static QString textoZero() { return QStringLiteral("0.00"); }
};
