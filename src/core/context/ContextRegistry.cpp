/*
 * Holds the two process-wide pointers behind instance() and publish(). They are plain references
 * without ownership or locking, so an owner must withdraw its object before destroying it.
 */
#include "ContextPublication.h"
#include "IApoioValidacao.h"
#include "IContextoQari.h"
#include "SurveyEdition.h"

namespace {
IContextoQari* g_context = nullptr;
IApoioValidacao* g_support = nullptr;
}

IContextoQari* IContextoQari::instance()
{
    return g_context;
}

void IContextoQari::publish(IContextoQari* context)
{
    g_context = context;
}

void withdrawContext(IContextoQari* context)
{
    // The comparison keeps an owner that leaves late from removing a context published after its
    // own.
    if (g_context == context)
        g_context = nullptr;
}

QString IContextoQari::anoAtual()
{
    const QString year = g_context ? g_context->AnoPesquisa() : QString();
    return year.isEmpty() ? SurveyEdition::year() : year;
}

IApoioValidacao* IApoioValidacao::instance()
{
    return g_support;
}

void IApoioValidacao::publish(IApoioValidacao* support)
{
    g_support = support;
}

void withdrawSupport(IApoioValidacao* support)
{
    if (g_support == support)
        g_support = nullptr;
}
