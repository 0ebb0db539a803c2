#include "CommandRegistry.h"

namespace {
std::map<QString, CliCommand>& registry()
{
    static std::map<QString, CliCommand> commands;
    return commands;
}
}

bool CommandRegistry::add(const QString& name, const QString& summary, CliCommandFunction run)
{
    registry()[name] = CliCommand{summary, std::move(run)};
    return true;
}

const std::map<QString, CliCommand>& CommandRegistry::commands()
{
    return registry();
}
