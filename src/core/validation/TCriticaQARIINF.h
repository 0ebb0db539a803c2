#pragma once

#include "TCriticaQARI.h"

// The respondent's validator: every run of the check and every title look-up of the program uses it.
// After the registration rules it checks that the state abbreviation matches the state field (code 139,
// which the catalogue does not hold, so the check never reports).
class TCriticaQARIINF : public TCriticaQARI {
public:
    void CriticaCadastro(Dataset& Cad, Dataset& Eco) override;

protected:
    friend class TCustomCritica;
    explicit TCriticaQARIINF(quint8 tipoBanco)
        : TCriticaQARI(tipoBanco) {}
};
