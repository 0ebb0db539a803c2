/*
 * Registers the justify command: it opens the database itself, passes the company root, the error
 * code and the text to BatchAcknowledgement::Justifica through a headless validation, and reports
 * the outcome as one line and an exit status.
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
// Justifies an error of the justify kind that the check lists for the company, with the tests of the
// justification dialog.
int runJustify(CliContext& ctx)
{
    // The text must arrive as a single argument, so a justification of several words has to be
    // quoted in the shell.
    if (ctx.args.size() != 3) {
        ctx.err << "Uso: qari-cli justify RAIZ CODIGO TEXTO\n";
        return 2;
    }
    // Must outlive the validation below, which is given its address.
    ScriptedInteraction ui;
    ui.onMessage = [&ctx](const ScriptedInteraction::Message& message) { ctx.err << message.text << "\n"; };
    try {
        const auto db = Database::open(DatabaseLocation::resolve(ctx.dbDir));
        HeadlessValidation validation(*db, &ui);
        const BatchAcknowledgement::Outcome outcome = BatchAcknowledgement::Justifica(validation, ctx.args.at(0), ctx.args.at(1), ctx.args.at(2));
        (outcome.stored ? ctx.out : ctx.err) << outcome.message << "\n";
        // The same flag chooses the stream above, so a refusal leaves standard output empty.
        return outcome.stored ? 0 : 1;
    } catch (const DbError& error) {
        ctx.err << error.message() << "\n";
    } catch (const std::exception& error) {
        ctx.err << QString::fromUtf8(error.what()) << "\n";
    }
    return 2;
}

const bool registered = CommandRegistry::add(QStringLiteral("justify"), QStringLiteral("justifica um erro do tipo justifique listado para a empresa: RAIZ CODIGO TEXTO"), runJustify);
}
