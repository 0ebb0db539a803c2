#include "ShellCommands.h"

#include "reports/ReportDocument.h"

#include <QPrinter>

namespace {
ShellCommands* g_shell = nullptr;
}

ShellCommands::ShellCommands() = default;

ShellCommands::~ShellCommands()
{
    if (g_shell == this)
        g_shell = nullptr;
}

QPrinter& ShellCommands::impressora()
{
    if (!m_impressora) {
        m_impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The form's own sheet until the user chooses another; the document keeps its own margins.
        ReportDocument::prepare(*m_impressora);
        m_impressora->setFullPage(true);
    }
    return *m_impressora;
}

ShellCommands* ShellCommands::instance()
{
    return g_shell;
}

void ShellCommands::publish(ShellCommands* shell)
{
    g_shell = shell;
}
