/*
 * Keeps the one published shell for instance() and forgets it when that shell is destroyed.
 */
#include "ShellCommands.h"

namespace {
ShellCommands* g_shell = nullptr;
}

ShellCommands::~ShellCommands()
{
    if (g_shell == this)
        g_shell = nullptr;
}

ShellCommands* ShellCommands::instance()
{
    return g_shell;
}

void ShellCommands::publish(ShellCommands* shell)
{
    g_shell = shell;
}
