/*
 * Redraws one status line by returning to its start with a carriage return and writing over it.
 * The terminal test is made once, in the constructor, and m_shown carries the drawn length from
 * step to clear.
 */
#include "TerminalProgress.h"

#include <QTextStream>

#include <cstdio>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
constexpr int kMaxWidth = 78;   // fits an 80-column terminal, so the line never wraps
}

bool TerminalProgress::errorStreamIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

TerminalProgress::TerminalProgress(QTextStream& err, int total)
    : m_err(err)
    , m_total(total)
    , m_visible(errorStreamIsTerminal())
{
}

TerminalProgress::~TerminalProgress()
{
    clear();
}

void TerminalProgress::step(int position, const QString& company)
{
    if (!m_visible)
        return;
    // The company goes in last, so a "%1" within it is not taken for a placeholder; simplified()
    // turns line breaks into blanks.
    QString line = QStringLiteral("[%1/%2] %3").arg(position).arg(m_total).arg(company.simplified());
    if (line.size() > kMaxWidth)
        line = line.left(kMaxWidth);
    // Blanks over what is left of a longer previous line.
    m_err << '\r' << line.leftJustified(m_shown) << '\r' << line;
    m_err.flush();
    m_shown = static_cast<int>(line.size());
}

void TerminalProgress::clear()
{
    if (!m_visible || m_shown == 0)
        return;
    // The second return leaves the cursor at the start for whatever is written next.
    m_err << '\r' << QString(m_shown, QLatin1Char(' ')) << '\r';
    m_err.flush();
    m_shown = 0;
}
