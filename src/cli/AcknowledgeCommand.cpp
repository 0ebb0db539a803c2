// qari-cli confirm and justify: the answers to the errors the check lists for a company that the
// navigator's "Confirma?" button and the justification dialog give, with the same tests.

#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "context/ScriptedInteraction.h"
#include "validation/BatchAcknowledgement.h"
#include "validation/HeadlessValidation.h"

#include <functional>

namespace {
// Stores the answer to the error CODIGO of the company RAIZ; the remaining arguments are the answer's own.
using Answer = std::function<BatchAcknowledgement::Outcome(HeadlessValidation&, const QStringList&)>;

int acknowledge(CliContext& ctx, const Answer& answer)
{
    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    HeadlessValidation validation(ctx.db(), &ui);
    const BatchAcknowledgement::Outcome outcome = answer(validation, ctx.args.positional());
    (outcome.stored ? ctx.out : ctx.err) << outcome.message << "\n";
    return outcome.stored ? ExitStatus::Done : ExitStatus::LeftUndone;
}

CliCommand acknowledgement(const QString& name, const QString& summary, const QString& arguments, const Answer& answer)
{
    const int count = int(arguments.count(QLatin1Char(' '))) + 1;
    return {
        name,
        summary,
        [name, arguments] { return QStringLiteral("Uso: qari-cli %1 %2\n").arg(name, arguments); },
        {},
        count, count, CliCommand::Database,
        false,
        [answer](CliContext& ctx) { return acknowledge(ctx, answer); },
    };
}

const bool confirmRegistered = CommandRegistry::add(acknowledgement(
    QStringLiteral("confirm"), QStringLiteral("confirma um erro do tipo Confirme listado para a empresa: RAIZ CODIGO"),
    QStringLiteral("RAIZ CODIGO"), [](HeadlessValidation& validation, const QStringList& args) {
        return BatchAcknowledgement::Confirma(validation, args.at(0), args.at(1));
    }));

const bool justifyRegistered = CommandRegistry::add(acknowledgement(
    QStringLiteral("justify"), QStringLiteral("justifica um erro do tipo justifique listado para a empresa: RAIZ CODIGO TEXTO"),
    QStringLiteral("RAIZ CODIGO TEXTO"), [](HeadlessValidation& validation, const QStringList& args) {
        return BatchAcknowledgement::Justifica(validation, args.at(0), args.at(1), args.at(2));
    }));
}
