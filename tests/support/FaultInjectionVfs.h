#pragma once

#include "WrappingVfs.h"

#include <set>

// Makes the Nth file operation of the chosen kinds fail, counted from arm(): reads, writes and syncs
// with an I/O error, or writes with a full disk; locks with an I/O error. The fault is transient (that
// one operation) unless `lasting`, when every later operation of those kinds fails too, as a disk that
// stays full.
class FaultInjectionVfs : public WrappingVfs {
public:
    void arm(std::set<Op> kinds, long long nth, int code, bool lasting = false);
    void disarm() { m_armed = false; }

    long long counted() const { return m_counted; }   // operations of the armed kinds since arm()
    bool fired() const { return m_fired; }
    const std::string& where() const { return m_where; }   // the first faulted operation and its file

protected:
    int before(Op op, const std::string& path) override;

private:
    std::set<Op> m_kinds;
    long long m_nth = 0;
    long long m_counted = 0;
    int m_code = SQLITE_IOERR;
    bool m_lasting = false;
    bool m_armed = false;
    bool m_fired = false;
    std::string m_where;
};
