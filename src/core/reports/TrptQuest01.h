#pragma once

#include "Trpt00.h"

class Dataset;

// Part I: 01 registration situation, 02 identification, 03 head office, 03A collection unit and 04
// complementary data (structural changes, other forms of linkage, linked CNPJs, consortium). Bound to
// the registration print query; the selected activity comes from the data module's selected-activity
// query.
class TrptQuest01 : public Trpt00 {
public:
    explicit TrptQuest01(Dataset* cnaeSel = nullptr);

    // "CNAESEL-DVCNAESEL DSCCNAESEL" of the company's selected activity; empty when it has none.
    QString atividadeSelecionada();

private:
    Dataset* m_cnaeSel;
};
