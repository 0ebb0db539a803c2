#include "CommandRegistry.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "register/CompanyRegistration.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "text/TextRoutines.h"

namespace {
int runRegister(CliContext& ctx)
{
    if (ctx.args.size() != 3) {
        ctx.err << "Uso: qari-cli register RAIZ SUFIXO DV\n";
        return 2;
    }
    const QString root = ctx.args[0];
    const QString suffix = ctx.args[1];
    const QString checkDigits = ctx.args[2];
    const std::pair<const QString*, QString> fields[] = {
        {&root, CompanyRegistration::rootNotNumeric()},
        {&suffix, CompanyRegistration::suffixNotNumeric()},
        {&checkDigits, CompanyRegistration::digitsNotNumeric()},
    };
    for (const auto& [text, message] : fields) {
        // Digits only, as the dialog's key filter lets through.
        if (!TextRoutines::SoDigitos(*text)) {
            ctx.err << message << "\n";
            return 1;
        }
    }

    ScriptedInteraction ui;
    ui.defaultAnswer = false;  // no recovery of last year's data: a new questionnaire
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) {
        if (message.kind == QLatin1String("Erro"))
            ctx.err << message.text << "\n";
    };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        CompanyRegistration registration(*db, ui, SurveyEdition::year());
        if (registration.confirm(root, suffix, checkDigits) != CompanyRegistration::Outcome::Registered)
            return 1;
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
        return 1;
    }
    ctx.out << "CNPJ " << TextRoutines::FormataCnpj(root + suffix + checkDigits) << " cadastrado.\n";
    return 0;
}

const bool registered = CommandRegistry::add(QStringLiteral("register"),
                                             QStringLiteral("RAIZ SUFIXO DV: cadastra uma empresa (novo questionário)"),
                                             runRegister);
}
