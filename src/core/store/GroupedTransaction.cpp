#include "GroupedTransaction.h"

#include "Database.h"
#include "DbError.h"

#include <sqlite3.h>

GroupedTransaction::GroupedTransaction(Database& database, int intervalMs)
    : m_database(database)
    , m_intervalMs(intervalMs)
{
}

GroupedTransaction::~GroupedTransaction()
{
    try {
        commit();
    } catch (const DbError&) {
        // Nothing more can be done here; the engine rolls the open transaction back.
    }
}

void GroupedTransaction::begin()
{
    if (m_open)
        return;
    try {
        m_database.beginTransaction();
        m_open = true;
        m_since.start();
    } catch (const DbError&) {
        // Busy or failing: the units run on their own transactions.
    }
}

void GroupedTransaction::unitDone()
{
    if (m_open && m_since.elapsed() >= m_intervalMs)
        commit();
}

void GroupedTransaction::commit()
{
    if (!m_open)
        return;
    m_open = false;
    if (sqlite3_get_autocommit(m_database.handle())) {
        try {
            m_database.rollback();   // the store's count of open transactions back in step with the engine
        } catch (const DbError&) {
        }
        throw DbError(QStringLiteral("A transação foi desfeita pelo banco de dados."));
    }
    m_database.commit();
}
