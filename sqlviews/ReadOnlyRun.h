#pragma once

#include "DbError.h"
#include "ExportSource.h"
#include "VerbatimCursor.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QTimer;

// The result of one statement of the query tool, shown in its grid and exported. The statement
// is sent to the server exactly as it stands (VerbatimCursor: no placeholder processing, one
// statement), on a connection opened for this result, in a read-only transaction under the tool's
// time limit and as the dictionary's view group, so that it reads no more than the dictionary's
// users may and runs no routine that writes or takes a lock. The first page of rows is shown at
// once and the rest is read while the window waits for the user; with the last row the
// transaction and the connection end, so a result shown for long holds nothing another session
// waits for. The count and the export are those rows: the statement runs once.
class ReadOnlyRun : public QAbstractTableModel, public ExportSource
{
    Q_OBJECT
public:
    static constexpr int FirstRows = 200;     // rows read before the result is shown
    static constexpr int ChunkRows = 2000;    // rows read at a time afterwards

    explicit ReadOnlyRun(QObject *parent = nullptr);
    ~ReadOnlyRun() override;

    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    void setTimeoutSeconds(int seconds) { m_timeout = seconds; }
    // The group every statement runs as (SET LOCAL ROLE).
    void setViewGroup(const QString &role) { m_viewGroup = role; }
    const QString &viewGroup() const { return m_viewGroup; }

    // Runs the statement and reads its first rows (throws DbException; the result is then
    // closed and errorPosition() tells which character of the statement the server's error points
    // at, 1-based, 0 for none).
    void open(const QString &statement);
    void close();
    bool isOpen() const { return m_open; }
    // Whether rows are still being read (the connection is open).
    bool isReading() const { return m_open && !m_cursor.atEnd(); }
    int errorPosition() const { return m_errorPosition; }
    // Reads the rows still to come (throws DbException; the result is then closed).
    void readAll();

    // The column names of a result as the register spells them, made unique ("RC1", "RC1_2").
    static QStringList columnNames(const QStringList &serverNames);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QVariant value(int row, int column) const;
    QString text(int row, int column) const;   // as shown and exported; empty for NULL
    bool isBoolean(int column) const;
    bool isNumeric(int column) const;
    // The widest value of the column as the grid shows it ('0' for any digit): the fixed form of
    // a date or a time, for numbers the longest of the rows read so far; empty for other columns.
    QString widest(int column) const;
    int columnIndex(const QString &name) const;   // -1 when the result has no such column

    // ExportSource: every row (waits for the rows still to come; a failure throws DbException).
    QList<Column> exportColumns() const override;
    qint64 exportRowCount() const override;
    QVariant exportValue(qint64 row, int column) const override;
    QString exportText(qint64 row, int column) const override;

Q_SIGNALS:
    // Rows read after the first page could not be read (the time limit, a lost connection): the
    // result is closed.
    void failed(const DbError &error);

private:
    void readChunk();
    void appendRows(int before);
    void failNow(const DbException &e);

    QSqlDatabase m_db;
    int m_timeout = 300;
    QString m_viewGroup;
    mutable VerbatimCursor m_cursor;
    QTimer *m_reader;
    QStringList m_names;
    int m_shownRows = 0;
    bool m_open = false;
    int m_errorPosition = 0;
};
