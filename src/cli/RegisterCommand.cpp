/*
 * Registers a company from the three parts of its CNPJ given on the command line, with no dialog.
 * The parts are checked for digits first, then CompanyRegistration does the work and puts its
 * questions and messages to a scripted interaction that answers no. The exit status is Done only
 * for the outcome Registered.
 */
#include "CliContext.h"
#include "CommandRegistry.h"
#include "ExitStatus.h"

#include "context/ScriptedInteraction.h"
#include "context/SurveyEdition.h"
#include "register/CompanyRegistration.h"
#include "text/TextRoutines.h"

namespace {
int runRegister(CliContext& ctx)
{
    const QString root = ctx.args.at(0);
    const QString suffix = ctx.args.at(1);
    const QString checkDigits = ctx.args.at(2);
    // Pairs each part with its own message. The pointers refer to the locals above, and the order
    // decides which message appears when several parts are wrong, as the loop stops at the first.
    const std::pair<const QString*, QString> fields[] = {
        {&root, CompanyRegistration::rootNotNumeric()},
        {&suffix, CompanyRegistration::suffixNotNumeric()},
        {&checkDigits, CompanyRegistration::digitsNotNumeric()},
    };
    for (const auto& [text, message] : fields) {
        // Digits only, as the dialog's key filter lets through; refused as the dialog refuses it.
        if (!TextRoutines::SoDigitos(*text)) {
            ctx.err << message << "\n";
            return ExitStatus::LeftUndone;
        }
    }

    ScriptedInteraction ui;
    ui.defaultAnswer = false;  // no recovery of last year's data: a new questionnaire
    // Messages of other kinds are dropped; success is told by the single line at the end.
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) {
        if (message.kind == QLatin1String("Erro"))
            ctx.err << message.text << "\n";
    };
    CompanyRegistration registration(ctx.db(), ui, SurveyEdition::year());
    if (registration.confirm(root, suffix, checkDigits) != CompanyRegistration::Outcome::Registered)
        return ExitStatus::LeftUndone;
    // The parts are joined without separators before formatting: 11222333, 0001 and 81 become
    // 11222333000181.
    ctx.out << "CNPJ " << TextRoutines::FormataCnpj(root + suffix + checkDigits) << " cadastrado.\n";
    return ExitStatus::Done;
}

const bool registered = CommandRegistry::add({
    QStringLiteral("register"),
    QStringLiteral("RAIZ SUFIXO DV: cadastra uma empresa (novo questionário)"),
    [] { return QStringLiteral("Uso: qari-cli register RAIZ SUFIXO DV\n"); },
    {},
    3, 3, CliCommand::Database,
    false,
    runRegister,
});
}
