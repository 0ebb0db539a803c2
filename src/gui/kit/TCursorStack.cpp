/*
 * Mirrors a stack of cursors onto a single Qt override cursor: the first push sets it, deeper
 * pushes and pops only change it, and the last pop restores the normal one.
 */
#include "TCursorStack.h"

#include <QGuiApplication>

namespace {
// Counts the bottom arrow too, leaving room for 20 pushed cursors.
constexpr int kMaxDepth = 21;
}

TCursorStack::TCursorStack()
{
    m_entries.append(QCursor(Qt::ArrowCursor));
}

TCursorStack& TCursorStack::instance()
{
    static TCursorStack stack;
    return stack;
}

void TCursorStack::Push(const QCursor& cursor)
{
    if (m_entries.size() >= kMaxDepth)
        return;
    m_entries.append(cursor);
    if (m_entries.size() == 2)
        QGuiApplication::setOverrideCursor(cursor);
    else
        QGuiApplication::changeOverrideCursor(cursor);
}

void TCursorStack::Pop()
{
    if (m_entries.size() <= 1)
        return;
    m_entries.removeLast();
    if (m_entries.size() == 1)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::changeOverrideCursor(m_entries.last());
}
