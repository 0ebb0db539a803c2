#pragma once

#include "TCriticaQARI.h"

// The validator the justification report uses for its second mode, on the central database: after the
// registration rules it compares the state abbreviation with the collection unit's state of the
// institute's register (code 139, not in the catalogue, so it never reports).
class TCriticaQARIUE : public TCriticaQARI {
public:
    void CriticaCadastro(Dataset& Cad, Dataset& Eco) override;
    void CriticaCruzada(Dataset& Cad, Dataset& Eco, Dataset& Atv, Dataset& Reg) override
    {
        TCriticaQARI::CriticaCruzada(Cad, Eco, Atv, Reg);
    }

protected:
    friend class TCustomCritica;
    explicit TCriticaQARIUE(quint8 tipoBanco)
        : TCriticaQARI(tipoBanco) {}

    void CarregaErros() override { TCriticaQARI::CarregaErros(); }
};
