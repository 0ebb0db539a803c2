#include "CommandRegistry.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "register/CompanyDeletion.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"

namespace {
int runDelete(CliContext& ctx)
{
    QStringList args = ctx.args;
    const bool confirmed = args.removeAll(QStringLiteral("--yes")) > 0;
    if (args.size() != 1) {
        ctx.err << "Uso: qari-cli delete RAIZ --yes\n";
        return 2;
    }
    const QString root = args.first();

    ScriptedInteraction ui;
    ui.defaultAnswer = confirmed;
    ui.onMessage = [&ctx, confirmed](const ScriptedInteraction::Message& message) {
        if (message.kind == QLatin1String("Erro"))
            ctx.err << message.text << "\n";
        else if (message.kind == QLatin1String("Confirmacao") && !confirmed)
            ctx.err << message.text << " Repita o comando com --yes para confirmar.\n";
        else if (message.kind != QLatin1String("Confirmacao"))
            ctx.out << message.text << "\n";
    };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        const auto result = CompanyDeletion::ExcluiEmpresa(*db, ui, root, SurveyEdition::year());
        switch (result.outcome) {
        case CompanyDeletion::Outcome::Deleted:
            return 0;
        case CompanyDeletion::Outcome::NotRegistered:
            ctx.err << "Empresa " << root << " não cadastrada.\n";
            return 1;
        case CompanyDeletion::Outcome::Declined:
        case CompanyDeletion::Outcome::Failed:
            return 1;
        }
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    }
    return 1;
}

const bool registered = CommandRegistry::add(QStringLiteral("delete"),
                                             QStringLiteral("RAIZ --yes: exclui a empresa e todas as suas respostas"),
                                             runDelete);
}
