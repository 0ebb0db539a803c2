#pragma once

#include "TCriticaQARIINF.h"

// The validator the justification report uses for its first mode: the respondent's, unchanged.
class TCriticaQARIAG : public TCriticaQARIINF {
protected:
    friend class TCustomCritica;
    explicit TCriticaQARIAG(quint8 tipoBanco)
        : TCriticaQARIINF(tipoBanco) {}

    void CarregaErros() override { TCriticaQARIINF::CarregaErros(); }
};
