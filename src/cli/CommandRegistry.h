#pragma once

#include "CliCommand.h"

#include <map>

// Commands of qari-cli register their declarations by name, so that each lives in its own file.
class CommandRegistry {
public:
    static bool add(CliCommand command);
    static const std::map<QString, CliCommand>& commands();
    static const CliCommand* find(const QString& name);
};
