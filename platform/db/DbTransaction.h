#pragma once

#include <QSqlDatabase>

// One write a user starts: begun on construction, rolled back unless commit() is called.
// Throws DbException when the server refuses to begin or to commit.
class DbTransaction
{
public:
    explicit DbTransaction(QSqlDatabase db);
    ~DbTransaction();
    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Q_DISABLE_COPY(DbTransaction)
    QSqlDatabase m_db;
    bool m_active = false;
};
