#pragma once

#include "Trpt00.h"

class Dataset;

// Part III: chapters G (materials) and H (works by client), read from the activity print query, and
// chapter I, one line per type of works of the company's products with the totals under them, or an
// empty list to fill in when there are none. Bound to the products print query.
class TrptQuest05 : public Trpt00 {
public:
    TrptQuest05();
    static QString textoZero() { return QStringLiteral("0,00"); }

    // The activity row whose G and H items the page prints.
    void setAtividade(Dataset* activity);
    void LigaDataSet(Dataset* data) override;

    double totalContratante() const { return m_totalContratante; }
    double totalSubcontratada() const { return m_totalSubcontratada; }

protected:
    void reportStart() override;

private:
    Dataset* m_atividade = nullptr;
    double m_totalContratante = 0.0;
    double m_totalSubcontratada = 0.0;
};
