/*
 * Registers the confirm command: it opens the database itself, hands the company root and the
 * error code to BatchAcknowledgement::Confirma through a headless validation, and turns the
 * outcome into one line and an exit status.
 */
#include "CommandRegistry.h"

#include "context/ScriptedInteraction.h"
#include "store/Database.h"
#include "store/DatabaseLocation.h"
#include "store/DbError.h"
#include "validation/BatchAcknowledgement.h"
#include "validation/HeadlessValidation.h"

#include <exception>

namespace {
// Confirms an error of the confirm kind that the check lists for the company, as the navigator's
// "Confirma?" button does.
int runConfirm(CliContext& ctx)
{
    if (ctx.args.size() != 2) {
        ctx.err << "Uso: qari-cli confirm RAIZ CODIGO\n";
        return 2;
    }
    // Declared before the validation that receives its address, so that it is destroyed after it;
    // its messages go to the error stream.
    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        HeadlessValidation validation(*db, &ui);
        const BatchAcknowledgement::Outcome outcome = BatchAcknowledgement::Confirma(validation, ctx.args.at(0), ctx.args.at(1));
        (outcome.stored ? ctx.out : ctx.err) << outcome.message << "\n";
        // The stored flag picks both the stream of the outcome's message and the status.
        return outcome.stored ? 0 : 1;
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    return 2;
}

const bool registered = CommandRegistry::add(QStringLiteral("confirm"), QStringLiteral("confirma um erro do tipo Confirme listado para a empresa: RAIZ CODIGO"), runConfirm);
}
