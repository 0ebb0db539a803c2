#pragma once

#include "Trpt00.h"

// Part IV: the regional distribution by federative unit, four columns (staff at 31 December and the
// shares of salaries, costs and value of the works), each with its sum. Bound to the regional print
// query; the values print as stored.
class TrptQuest07 : public Trpt00 {
public:
    TrptQuest07();
};
