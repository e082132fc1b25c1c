#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class GridModel;

// Runs one checked statement of the query tool into a grid model. The model reads it by pages
// through a cursor in a read-only transaction of its own, opened with the tool's statement timeout
// and, for a superuser session, under the dictionary's view group, so that the statement reads no
// more than the dictionary's users may. The statement runs only on a connection opened for that
// result, and closing the result ends that connection: nothing the statement did to its session
// (a lock, a prepared statement, a cursor, a listened channel, a setting) outlives the result.
// The tool's own connection only has the statement described, never run.
class ReadOnlyRun
{
public:
    explicit ReadOnlyRun(GridModel *model);
    ~ReadOnlyRun() { close(); }

    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    void setTimeoutSeconds(int seconds) { m_timeout = seconds; }
    // The group a superuser session reads as; empty: the session's own rights.
    void setViewGroup(const QString &role) { m_viewGroup = role; }

    // Opens the statement (throws DbException; the result is then closed and rolled back).
    void open(const QString &statement);
    void close();
    bool isOpen() const;

    // True when the connection's login is a superuser.
    static bool isSuperuser(const QSqlDatabase &db);
    // The column names of a result as the register spells them, made unique ("RC1", "RC1_2").
    static QStringList columnNames(const QStringList &serverNames);

private:
    Q_DISABLE_COPY(ReadOnlyRun)
    void exec(const QString &sql);
    void rollback();
    // The SET LOCAL statements of the limits above.
    QStringList sessionSettings() const;

    GridModel *m_model;
    QSqlDatabase m_db;
    int m_timeout = 300;
    QString m_viewGroup;
    bool m_inTransaction = false;
};
