#pragma once

#include "Trpt00.h"

#include <memory>

class TCustomCritica;

// The justifications and confirmations of the company, one line each: the error code, the description
// of that error in the rule set of the mode byte, and the text given. Bound to the justifications print
// query.
class TrptQuestJust : public Trpt00 {
public:
    TrptQuestJust();
    ~TrptQuestJust() override;

    // The description of an error code in the report's rule set.
    QString descricaoErro(const QString& codigo);

protected:
    void reportStart() override;

private:
    std::unique_ptr<TCustomCritica> m_critica;
};
