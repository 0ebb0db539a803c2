/*
 * Keeps the commands in one map ordered by name, which is also the order --help lists them in.
 */
#include "CommandRegistry.h"

namespace {
// Commands register while static objects are being initialised, in no fixed order across files, so
// the map is created on first use.
std::map<QString, CliCommand>& registry()
{
    static std::map<QString, CliCommand> commands;
    return commands;
}
}

bool CommandRegistry::add(CliCommand command)
{
    const QString name = command.name;
    // A second command of the same name replaces the first.
    registry()[name] = std::move(command);
    return true;
}

const std::map<QString, CliCommand>& CommandRegistry::commands()
{
    return registry();
}

const CliCommand* CommandRegistry::find(const QString& name)
{
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}
