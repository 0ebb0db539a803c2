#pragma once

#include <QElapsedTimer>

class Database;

// One transaction over many small units of work (the companies of a batch check), committed every
// `intervalMs`: each commit flushes the disk, and one flush per company would cost more than the work.
// A unit's own transactions nest inside, so a unit is still written whole or not at all; a kill loses at
// most the units of the last interval, which the next run does again. Other writers wait at most an
// interval for the lock.
class GroupedTransaction {
public:
    explicit GroupedTransaction(Database& database, int intervalMs = 250);
    // Commits the units done (they are whole); a failure here is lost.
    ~GroupedTransaction();
    GroupedTransaction(const GroupedTransaction&) = delete;
    GroupedTransaction& operator=(const GroupedTransaction&) = delete;

    // Before a unit: opens the transaction when none is open (without one, each unit stands alone).
    void begin();
    // After a unit: commits when the interval has passed. Throws DbError when the commit fails.
    void unitDone();
    // Commits the units done so far. Throws DbError when the commit fails, or when the engine had already
    // rolled the group back (some disk and memory failures end the whole transaction): its units are lost.
    void commit();
    bool isOpen() const { return m_open; }

private:
    Database& m_database;
    int m_intervalMs;
    bool m_open = false;
    QElapsedTimer m_since;
};
