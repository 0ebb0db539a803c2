/*
 * Carries out the delete command: a ScriptedInteraction answers the confirmation in place of a
 * user, CompanyDeletion::ExcluiEmpresa does the work, and its outcome is mapped to an exit status.
 */
#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "register/CompanyDeletion.h"

namespace {
int runDelete(CliContext& ctx)
{
    const bool confirmed = ctx.args.has(QStringLiteral("--yes"));
    const QString root = ctx.args.at(0);

    ScriptedInteraction ui;
    // The presence of --yes is the answer to the confirmation, so a call without it answers no.
    ui.defaultAnswer = confirmed;
    // Errors go to the error stream and other notices to standard output; the confirmation is
    // printed just when it was not given in advance, with the hint to repeat the command.
    ui.onMessage = [&ctx, confirmed](const ScriptedInteraction::Message& message) {
        if (message.kind == QLatin1String("Erro"))
            ctx.err << message.text << "\n";
        else if (message.kind == QLatin1String("Confirmacao") && !confirmed)
            ctx.err << message.text << " Repita o comando com --yes para confirmar.\n";
        else if (message.kind != QLatin1String("Confirmacao"))
            ctx.out << message.text << "\n";
    };
    const auto result = CompanyDeletion::ExcluiEmpresa(ctx.db(), ui, root, SurveyEdition::year());
    switch (result.outcome) {
    case CompanyDeletion::Outcome::Deleted:
        return ExitStatus::Done;
    case CompanyDeletion::Outcome::NotRegistered:
        ctx.err << "Empresa " << root << " não cadastrada.\n";
        return ExitStatus::LeftUndone;
    case CompanyDeletion::Outcome::Declined:
    case CompanyDeletion::Outcome::Failed:
        break;
    }
    return ExitStatus::LeftUndone;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("delete"),
    QStringLiteral("RAIZ --yes: exclui a empresa e todas as suas respostas"),
    [] { return QStringLiteral("Uso: qari-cli delete RAIZ --yes\n"); },
    {{QStringLiteral("--yes"), {}}},
    1, 1, CliCommand::Database,
    false,
    runDelete,
});
}
