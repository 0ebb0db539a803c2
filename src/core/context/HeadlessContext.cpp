/*
 * Starts with this edition's year and title, and on destruction withdraws each of its two roles
 * only if it still holds it.
 */
#include "HeadlessContext.h"

#include "SurveyEdition.h"

HeadlessContext::HeadlessContext()
    : m_titulo(QStringLiteral("QARI - %1").arg(SurveyEdition::year())), m_ano(SurveyEdition::year())
{
}

HeadlessContext::~HeadlessContext()
{
    if (IContextoQari::instance() == this)
        IContextoQari::publish(nullptr);
    if (IApoioValidacao::instance() == this)
        IApoioValidacao::publish(nullptr);
}

void HeadlessContext::publish()
{
    IContextoQari::publish(this);
    IApoioValidacao::publish(this);
}
