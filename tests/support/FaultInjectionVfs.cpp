/*
 * Counts the operations of the armed kinds and answers the chosen one with an SQLite error code.
 * arm() restarts the count and clears the last result, so one object can serve many runs with a
 * rising nth.
 */
#include "FaultInjectionVfs.h"

void FaultInjectionVfs::arm(std::set<Op> kinds, long long nth, int code, bool lasting)
{
    m_kinds = std::move(kinds);
    m_nth = nth;
    m_code = code;
    m_lasting = lasting;
    m_counted = 0;
    m_fired = false;
    m_where.clear();
    m_armed = true;
}

int FaultInjectionVfs::before(Op op, const std::string& path)
{
    if (!m_armed || !m_kinds.count(op))
        return SQLITE_OK;
    ++m_counted;
    // With nth 3, operations 1 and 2 pass and 3 fails; 4 passes too unless the fault is lasting.
    if (m_counted < m_nth || (m_counted > m_nth && !m_lasting))
        return SQLITE_OK;
    if (!m_fired) {
        // Indexed by the value of op, so the names must keep the order of Op.
        static const char* const names[] = {"read", "write", "truncate", "sync", "lock", "open", "delete"};
        m_where = std::string(names[int(op)]) + " of " + path.substr(path.find_last_of('/') + 1);
    }
    m_fired = true;
    if (m_code == SQLITE_FULL && (op == Op::Write || op == Op::Truncate))
        return SQLITE_FULL;
    switch (op) {
    case Op::Read:
        return SQLITE_IOERR_READ;
    case Op::Write:
        return SQLITE_IOERR_WRITE;
    case Op::Truncate:
        return SQLITE_IOERR_TRUNCATE;
    case Op::Sync:
        return SQLITE_IOERR_FSYNC;
    case Op::Lock:
        return SQLITE_IOERR_LOCK;
    case Op::Open:
        return SQLITE_CANTOPEN;
    case Op::Delete:
        return SQLITE_IOERR_DELETE;
    }
    return SQLITE_IOERR;
}
