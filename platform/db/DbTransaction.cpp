/*
 * Ties a server transaction to a scope: construction begins it, and the destructor rolls it back
 * unless commit() or rollback() has ended it first.
 */
#include "DbTransaction.h"

#include "DbConnection.h"
#include "DbError.h"

DbTransaction::DbTransaction(QSqlDatabase db) : m_db(std::move(db))
{
    DbConnection::ensureLive(m_db);
    if (!m_db.transaction())
        throw DbException(DbError::fromSqlError(m_db.lastError(), m_db));
    m_active = true;
}

DbTransaction::~DbTransaction()
{
    if (m_active)
        m_db.rollback();
}

void DbTransaction::commit()
{
    if (!m_active)
        return;
    // Cleared before committing, so a failed commit is rolled back here once and not again by the
    // destructor.
    m_active = false;
    if (!m_db.commit()) {
        // Taken before rollback(), so the exception carries the commit's own error.
        const DbError e = DbError::fromSqlError(m_db.lastError(), m_db);
        m_db.rollback();
        throw DbException(e);
    }
}

void DbTransaction::rollback()
{
    if (m_active) {
        m_active = false;
        m_db.rollback();
    }
}
