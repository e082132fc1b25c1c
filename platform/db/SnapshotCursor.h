#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

// Reads a result by pages: a scrollable server-side cursor inside a read-only REPEATABLE READ
// transaction on a connection of its own (a copy of the caller's connection: a spare one of
// ListConnections when there is one, else opened now; kept while the cursor lives and handed
// back to the spares after). Every page, count and search of one opening sees the same snapshot, so row numbers
// stay stable while the list is open, and the caller's connection stays free for its writes.
// Methods throw DbException with the translated error.
class SnapshotCursor
{
public:
    explicit SnapshotCursor(QString connectionName);
    ~SnapshotCursor();

    // Ends an earlier snapshot, connects when needed, starts a snapshot and declares the cursor
    // over the statement, whose ":name" placeholders take the bound values.
    void open(const QSqlDatabase &source, const QString &statement, const QVariantMap &values,
              double cursorTupleFraction);
    // The planner settings every snapshot starts with (SET LOCAL statements), before a form's own.
    static QStringList plannerSettings();
    // Statements run right after each BEGIN, before the cursors are declared (SET LOCAL limits
    // that every page, count and export of the snapshot then runs under).
    void setSessionSettings(const QStringList &statements) { m_settings = statements; }
    // open() in two steps: the snapshot first (statements may then run in it through database(),
    // such as describing the statement), then the cursor. Each closes the snapshot on failure.
    void begin(const QSqlDatabase &source, double cursorTupleFraction);
    // The cursor is declared (and its statement planned) when the first fetch needs it: a list
    // that reads its first page by a query of its own may never need it.
    void declare(const QString &statement, const QVariantMap &values);
    // Runs the snapshot on the caller's connection itself rather than on a copy: for a list over
    // the caller's temporary tables. That connection then belongs to the list: the caller runs
    // no transaction of its own on it while the list is open, and its writes to temporary
    // tables made inside the snapshot end with the snapshot.
    void setShared(bool on) { m_shared = on; }
    bool isShared() const { return m_shared; }
    // Opens a connection for each snapshot and ends it with the snapshot (no spare taken or given
    // back): whatever a statement left in its session (locks, prepared statements, cursors,
    // listened channels, settings) ends with it. For statements the program did not write.
    void setDisposable(bool on) { m_disposable = on; }
    // Ends the snapshot; the connection stays for the next opening.
    void close();
    // Lets the connection go as well (back to the spares while it is sound; closed after a lost
    // connection, so that the next opening reconnects).
    void disconnect();
    bool isOpen() const { return m_open; }
    // What the current snapshot sees (the transactions it counts as committed, and the date): two
    // openings with the same text see the same data, so a count taken in one holds in the other.
    const QString &snapshot() const { return m_snapshot; }
    QSqlDatabase database() const;

    // Reads up to `count` rows starting at the 0-based row `first`; `row` is called for each
    // with the query positioned on it. Returns the number of rows read.
    int fetch(qint64 first, int count, const std::function<void(const QSqlQuery &)> &row);
    // The furthest row the cursor has gone through (0 before its first fetch): reaching a row
    // beyond it makes the server compute every row in between.
    qint64 reached() const { return m_declared ? m_reached : 0; }

    // Reads the whole result once (an export) in the same snapshot, planned for all rows rather
    // than the first ones, on a second connection. Opening it again restarts it.
    void openStream(const QString &statement, const QVariantMap &values);
    int fetchStream(int count, const std::function<void(const QSqlQuery &)> &row);
    // The columns of the result (valid once a fetch has run).
    const QSqlRecord &record() const { return m_record; }

    // The first value of a statement's result in the same snapshot, for statements that cannot
    // be prepared (EXPLAIN); the values are bound.
    QString value(const QString &sql, const QVariantMap &values) { return execBound(sql, values); }
    // Runs a statement in the same snapshot, prepared with the values bound.
    QSqlQuery query(const QString &sql, const QVariantMap &values, bool forwardOnly = false);

    // The columns of a statement's result (names, types, the server's type as typeID()) as the
    // server describes it after parsing it, without planning or running it. Throws DbException.
    static QSqlRecord describe(const QSqlDatabase &db, const QString &sql, const QVariantMap &values);

    // The statement with ":name" placeholders as "$n" (string literals, quoted names, comments
    // and "::" casts left alone); `names` receives the placeholder of each $n.
    static QString positional(const QString &sql, const QVariantMap &values, QStringList *names);

private:
    void exec(const QString &sql);
    // Runs a statement (several, without values); returns the first value of the last result.
    QString execBound(const QString &sql, const QVariantMap &values);
    [[noreturn]] void fail(const QSqlError &error);
    QString streamName() const;
    void closeStream();
    // Ends the connection and the export's without handing them to the spares.
    void dropConnections();

    QString m_ownName;    // the names of the copies the cursor opens itself start so
    int m_copies = 0;
    QString m_name;       // the connection in use (its own copy or a spare taken over); empty: none
    QString m_sourceName;
    QStringList m_settings;
    bool m_open = false;
    bool m_shared = false;
    bool m_disposable = false;
    bool m_streaming = false;
    bool m_declared = false;
    QString m_statement;        // the cursor's statement and values until it is declared
    QVariantMap m_values;
    qint64 m_position = 0;    // the row the next FETCH FORWARD returns
    qint64 m_reached = 0;
    QSqlRecord m_record;
    QString m_snapshot;
    std::unique_ptr<QSqlQuery> m_stream;
};
