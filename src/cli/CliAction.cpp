/*
 * Builds one CliCommand out of several actions: the parser accepts the options of them all, and
 * the run function then picks the action named first and holds the arguments to that action's own
 * rules.
 */
#include "CliAction.h"

#include "CliContext.h"
#include "ExitStatus.h"

#include <algorithm>

CliCommand CliAction::command(const QString& name, const QString& summary, const QString& usage, QList<CliAction> actions)
{
    QList<CliOption> options;
    for (const CliAction& action : actions) {
        for (const CliOption& option : action.options) {
            // An option shared by several actions is declared once, as its first action gives it.
            if (std::none_of(options.begin(), options.end(), [&option](const CliOption& o) { return o.name == option.name; }))
                options << option;
        }
    }
    auto run = [actions](CliContext& ctx) {
        const QStringList& args = ctx.args.positional();
        // The minimum of 1 positional argument declared below makes first() valid here.
        const auto action = std::find_if(actions.begin(), actions.end(), [&args](const CliAction& a) { return a.name == args.first(); });
        if (action == actions.end())
            return ctx.usageError();
        // An option of another action passes the parser and is refused here, as in "archive list
        // --check-crc X".
        for (const QString& given : ctx.args.given()) {
            if (std::none_of(action->options.begin(), action->options.end(), [&given](const CliOption& o) { return o.name == given; }))
                return ctx.usageError();
        }
        // The action's name is not counted: "archive create X" has 1 argument, below the minimum
        // of 2.
        const qsizetype count = args.size() - 1;
        if (count < action->minArguments || (action->maxArguments >= 0 && count > action->maxArguments))
            return ctx.usageError();
        return action->run(ctx, args.mid(1));
    };
    return {name, summary, [usage] { return usage; }, options, 1, -1, CliCommand::Nothing, false, run};
}
