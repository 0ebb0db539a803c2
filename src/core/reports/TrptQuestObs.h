#pragma once

#include "Trpt00.h"

// Part V: the remarks and the person who filled in the questionnaire, with their telephone, extension,
// fax and e-mail. Bound to the registration print query.
class TrptQuestObs : public Trpt00 {
public:
    TrptQuestObs();
};
