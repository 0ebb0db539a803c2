#pragma once

#include <QCursor>
#include <QList>

// The program-wide busy-cursor stack: windows push the hourglass while they build themselves or work,
// and pop it afterwards; the bottom entry (the normal cursor) is never popped.
class TCursorStack {
public:
    static TCursorStack& instance();

    void Push(const QCursor& cursor);
    void Pop();
    int depth() const { return static_cast<int>(m_entries.size()); }

    // Pushes the hourglass for the lifetime of the guard, whatever happens in between.
    class Busy {
    public:
        Busy() { TCursorStack::instance().Push(QCursor(Qt::WaitCursor)); }
        ~Busy() { TCursorStack::instance().Pop(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };

private:
    TCursorStack();
    QList<QCursor> m_entries;
};
