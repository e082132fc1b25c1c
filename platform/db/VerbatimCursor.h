#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct pg_conn;
struct pg_result;

// Reads every row of a statement a person typed, sent to the server exactly as it stands: no
// placeholder processing (":name", "?" and "$1" stay what they are), over the extended protocol
// (so the text holds one statement and nothing is bound to it), through a cursor in a read-only
// transaction on a connection opened for it alone. The first rows arrive with open(); the rest
// follow by readMore(), and once the last row is read the transaction and the connection end, so
// nothing the statement took (a lock, a snapshot, a setting) outlives the reading of its rows.
// The whole reading runs under one time limit. Methods throw DbException; the cursor is then
// closed.
class VerbatimCursor
{
public:
    explicit VerbatimCursor(QString connectionName);
    ~VerbatimCursor();
    Q_DISABLE_COPY(VerbatimCursor)

    // SET LOCAL statements run right after BEGIN (limits, the role the statement runs as).
    void setSessionSettings(const QStringList &statements) { m_settings = statements; }
    // Milliseconds the whole reading may take (0: no limit); past it the reading fails as a
    // statement that ran out of time does.
    void setTimeLimit(qint64 ms) { m_timeLimit = ms; }
    // Rows' text the cursor keeps at most (bytes); a larger result fails with tooLarge().
    void setByteLimit(qint64 bytes) { m_byteLimit = bytes; }

    // Opens a connection copying `source`, starts the transaction and reads the first rows. On a
    // failure errorPosition() tells where the server's error points in the statement.
    void open(const QSqlDatabase &source, const QString &statement, int firstRows);
    // Reads up to `count` further rows; false once every row is read (the connection has ended).
    bool readMore(int count);
    // Reads the rest.
    void readAll();
    bool atEnd() const { return m_atEnd; }
    // Ends the reading and the connection; the rows read stay until the next open().
    void close();
    void clear();

    // The 1-based character of the statement a failure points at; 0 when none.
    int errorPosition() const { return m_errorPosition; }
    // Whether the last failure was a result above the byte limit.
    bool tooLarge() const { return m_tooLarge; }

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_names.size()); }
    QString columnName(int column) const { return m_names.value(column); }
    int columnOid(int column) const { return m_oids[size_t(column)]; }
    bool isNull(int row, int column) const;
    // A value as the Qt driver would give it (NULL as a null value of the column's type).
    QVariant value(int row, int column) const;

private:
    void fail(const QString &driverText, struct pg_result *result);
    void store(struct pg_result *result);
    void finish();
    struct pg_conn *conn() const;

    QString m_ownName;
    QString m_name;
    int m_copies = 0;
    QStringList m_settings;
    qint64 m_timeLimit = 0;
    qint64 m_byteLimit = qint64(1) << 30;
    qint64 m_started = 0;   // ms since the epoch when the reading began
    bool m_open = false;
    bool m_atEnd = true;
    int m_errorPosition = 0;
    bool m_tooLarge = false;

    int m_rows = 0;
    QStringList m_names;
    std::vector<int> m_oids;
    std::vector<int> m_types;
    QByteArray m_text;              // every cell's text followed by a NUL, row by row
    std::vector<quint32> m_ends;    // where each cell's text ends (its NUL included)
    std::vector<bool> m_nulls;
};
