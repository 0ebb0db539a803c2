/*
 * Begins a transaction on construction and rolls it back on destruction unless commit() went
 * through.
 */
#include "Transaction.h"

#include "Database.h"
#include "DbError.h"

Transaction::Transaction(Database& database) : m_database(database)
{
    m_database.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_database.rollback();
        } catch (const DbError&) {
            // Nothing more can be done while unwinding.
        }
    }
}

void Transaction::commit()
{
    m_database.commit();
    // Set only after the commit returns, so one that throws is still rolled back.
    m_done = true;
}
