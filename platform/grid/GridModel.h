#pragma once

#include "DbError.h"
#include "ExportSource.h"
#include "GridQuery.h"
#include "SnapshotCursor.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>

#include <functional>
#include <vector>

// The rows of a list: runs its GridQuery and serves the result by pages. The statement runs as
// a server-side cursor in a snapshot of its own (SnapshotCursor); the first page is shown at
// once, the row count (and the footer's sums) follow from one aggregate query over the same
// filtered rows once the first page is on the screen, and further pages are read as the view
// asks for them. Memory holds a bounded window of pages. Searches, relocation and ticking all
// run as SQL over the same rows. Optional ticks mark rows; with key fields they are kept by key
// across re-queries.
class GridModel : public QAbstractTableModel, public ExportSource
{
    Q_OBJECT
public:
    static constexpr int PageRows = 200;      // one page: a screen of rows and a margin
    static constexpr int WindowPages = 24;    // pages kept in memory at most
    static constexpr int ReadAhead = 8;       // pages read at once while reading straight on
    static constexpr int FarRows = 2000;      // rows beyond the cursor worth reading another way
    static constexpr int StreamRows = 2000;   // rows of an export held at once

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    QSqlDatabase database() const { return m_db; }
    GridQuery &query() { return m_query; }
    const GridQuery &query() const { return m_query; }

    void setKeyFields(const QStringList &fields) { m_keyFields = fields; m_query.setTieBreak(fields); }
    const QStringList &keyFields() const { return m_keyFields; }

    // Statements run at the start of every snapshot the model opens (see SnapshotCursor).
    void setSessionSettings(const QStringList &statements) { m_cursor.setSessionSettings(statements); }
    // The list reads on its own connection (setDatabase) instead of a copy of it: a list over
    // that connection's temporary tables (see SnapshotCursor::setShared).
    void setSharedConnection(bool on) { m_cursor.setShared(on); }
    // Each opening reads on a new connection that ends when the model closes (see
    // SnapshotCursor::setDisposable).
    void setDisposableConnection(bool on) { m_cursor.setDisposable(on); }

    // Runs the query again (throws DbException; the model is then closed).
    void open();
    void close();
    bool isOpen() const { return m_open; }

    // rowCount() is what the view knows: the first page until the count arrives, then all rows.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Whether the count has arrived; recordCount() waits for it (runs it now when pending).
    bool isCounted() const { return m_counted; }
    // Whether the list holds the identities of every row in its order (an order the server can
    // only give by sorting every row; see docs/lists.md).
    bool holdsKeys() const { return m_held.rows() > 0; }
    int recordCount() const;
    // The footer's sum of a column whose footer is Footer::Sum, as shown; empty until counted.
    QString footerSum(int column) const;

    // Values of a row; a row whose page cannot be read gives empty values and closes the list
    // (failed() reports the error).
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &fieldName) const;
    QString text(int row, int column) const;        // as shown and exported; empty for NULL
    // A value of a column of the server's type (oid) as the lists show and export it.
    static QString textOf(const QVariant &v, int type);
    // How an export writes a column of the server's type (oid).
    static FieldKind kindOf(int type);
    bool isBoolean(int column) const;
    bool isNumeric(int column) const;

    // The row's key (the key fields' values); a row number when the list has no key fields.
    QString rowKey(int row) const;
    int findKey(const QString &key) const;          // -1 when the key is not in the result
    // The row whose key fields hold these values, compared as values (a date as a date, whatever
    // text the grid shows for it; any other value as trimmed text); -1 when none.
    int findKeyValues(const QVariantList &values) const;
    // First row whose field begins with the text, case-insensitive; -1 when none.
    int locatePrefix(const QString &fieldName, const QString &text) const;
    // First row whose fields match the values: a date value equals the field's date, any other
    // value equals (or, partial, begins) the field's text, trimmed and case-insensitive.
    int locate(const QStringList &fields, const QVariantList &values, bool partial) const;

    void setBoldTitle(int column) { m_boldTitle = column; Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }
    int boldTitle() const { return m_boldTitle; }

    // Ticks.
    void setTickable(bool on) { m_tickable = on; }
    bool isTickable() const { return m_tickable; }
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void tickAll();
    void untickAll();
    void invertTicks();
    int tickedCount() const;
    // The number of ticked keys, read without going through the rows: the ticked rows' count as
    // long as no ticked key has left the result (setTickedKeys(tickedKeys()) drops those).
    int tickedKeyCount() const { return int(m_ticks.size()); }
    QList<int> tickedRows() const;
    QStringList tickedKeys() const;
    // Ticks exactly the rows with these keys (also rows a filter hides now).
    void setTickedKeys(const QStringList &keys);

    // The text colour of a row (lists that mark rows, such as disabled accounts); an invalid
    // colour, or no function, leaves the view's own.
    using RowColor = std::function<QColor(const GridModel &model, int row)>;
    void setRowColor(RowColor color) { m_rowColor = std::move(color); }

    // ExportSource: reads the whole result page by page; a failure throws DbException.
    QList<Column> exportColumns() const override;
    qint64 exportRowCount() const override;
    QVariant exportValue(qint64 row, int column) const override;
    QString exportText(qint64 row, int column) const override;

Q_SIGNALS:
    void ticksChanged();
    void opened();
    void counted();
    // A page or the count could not be read (a lost connection): the list is closed.
    void failed(const DbError &error);

private:
    struct Page
    {
        QList<QVariant> cells;   // rows x list columns
        int rows = 0;
        quint64 used = 0;
    };

    void reset();
    QString rowSet();   // the snapshot, filtered rows and bound values of the opening
    struct Counted
    {
        QString rowSet;
        int rows = 0;
        QHash<int, QString> sums;
    };
    QList<int> resultColumns(const QSqlRecord &record) const;   // list column -> result column
    void describe(const QSqlRecord &record);
    void ensureCounted();
    // The count and the sums: one query (throws DbException). With a further number (an SQL
    // expression over the bound values and `at`) it returns that number as well.
    qint64 aggregate(const QString &number = {}, const QVariantMap &at = {});
    // The number of rows meeting any of the conditions, which exclude each other; with `after`
    // (the rows after a row, also exclusive) a long list may count those instead (throws DbException).
    int rowsBefore(const QStringList &conditions, const QVariantMap &at, const QStringList &after = {}) const;
    void countWhenIdle();           // the count once the event loop is idle
    const Page &page(int index) const;              // throws DbException
    void readPages(int first, int count) const;     // throws DbException
    QVariant cell(int row, int column) const;       // throws DbException
    QVariant streamCell(qint64 row, int column) const;   // throws DbException
    QString format(const QVariant &v, int column) const;
    void failLater(const DbError &error, bool report) const;
    void failNow(const DbError &error, bool report);
    bool allInMemory() const { return m_counted && m_rows <= PageRows; }
    // The first row (in the list's order) meeting the SQL conditions and the same test on the
    // client; -1 when none. Throws DbException.
    // fromMatch: the conditions start the sort order at the first match (an index walk from there
    // finds it at once).
    int firstMatch(const QStringList &conditions, const QVariantMap &values,
                   const std::function<bool(int row)> &matches, bool fromMatch = false) const;
    int safely(const std::function<int()> &search) const;
    // The row found last in this opening where it meets the test, else -1: a list relocates
    // after a re-query through the frame (by the row's key) and then through the form (by the
    // key's values), both asking for the same row.
    int foundAgain(const std::function<bool(int row)> &matches) const;
    // A row of the list by its sort value (bound as :lindar_at_v) and its keys.
    struct Position
    {
        QString order;        // the sort column
        QStringList keys;     // the key columns
        QStringList values;   // their placeholders
        QString compare(const QString &op) const;   // the rows before (<) or after (>=) it
    };
    // Reads the pages around a row whose position is known by the sort order's index.
    void readAround(int start, const Position &row, const QVariantMap &at) const;
    void readFromEnd(int index) const;
    // A page far beyond the rows the cursor has gone through: read next to a page in memory by
    // the sort order's index from that page's boundary row, else with the rows before it
    // skipped by their keys alone. False where neither applies.
    bool readBeside(int index) const;
    bool readFromStart(int index) const;
    bool cursorFar(int index) const;
    bool hasTotalOrder() const;
    // Whether an index finds a row of the list by its keys (the key columns' SQL and types).
    bool keysFindRows(const QStringList &keys, const QStringList &types) const;
    // The key columns' SQL and array types where the keys find a row through an index; false
    // (both empty) otherwise.
    bool keyColumns(QStringList &keys, QStringList &types) const;
    // The identities of every row in the list's order (the values of the order's fields, the
    // keys among them), where the server sorts every row for that order (no index gives it):
    // read once per opening by one sort of those values alone, so that the pages are read by
    // their keys, a row is placed by its identity and the count is known at once.
    struct HeldOrder
    {
        QStringList keys, types;     // the key columns' SQL and array types
        QList<int> keyAt;            // the keys' places among the order's fields
        QString identity;            // the SQL of a row's identity
        QStringList fields;          // the order's fields (SQL), in which direction
        Qt::SortOrder order = Qt::AscendingOrder;
        QString rowSet;              // the rows it holds (rowSet() of its opening)
        QByteArray text;             // every row's identity, in the list's order
        std::vector<int> start;      // where row r's identity begins in text; one more at the end
        int rows() const { return start.empty() ? 0 : int(start.size()) - 1; }
        QString at(int row) const;
        int find(const QByteArray &id) const;   // the first row of an identity; -1 when none
        void reverse();                         // the identities in the other direction
    };
    // Reads the held order when the list's order sorts every row and its keys find a row through
    // an index (none of them empty); false otherwise. Throws DbException.
    bool holdOrder() const;
    // The held order of the opening before turned to the other direction, where this opening
    // has the same rows (the same data seen, select, filters and values) and orders them by the
    // same fields the other way; false otherwise.
    bool turnHeld(HeldOrder &previous) const;
    // Reads count pages from the first by their held keys; false (and the order no longer held)
    // where the keys do not find their rows. Throws DbException.
    bool readHeld(int first, int count) const;
    // The statement reading the rows of the picked keys in their order (arrays: per key column,
    // the elements of an array literal), with an extra column when given; its values in values.
    QString keyedSql(const QStringList &keys, const QStringList &types, const QList<QStringList> &arrays,
                     const QString &extra, QVariantMap &values) const;
    // The rows of the picked keys, in their order; the number of rows read, the cells added
    // only when it is the number picked. Throws DbException.
    int readKeyed(const QStringList &keys, const QStringList &types, const QList<QStringList> &arrays,
                  const QSet<QString> &picked, QList<QVariant> &cells) const;
    // Appends a result's rows as list cells (only the rows of those keys where given).
    int readResult(QSqlQuery &q, const QSet<QString> &only, QList<QVariant> &cells) const;
    // Whether the server sorts every row of the list for its first rows in that order.
    bool sortsEveryRow(const QString &orderBy) const;
    QString reversedOrder() const;
    int readRows(const QString &condition, const QString &orderBy, int limit, int offset, const QVariantMap &at,
                 QList<QVariant> &cells) const;
    void storePages(int first, const QList<QVariant> &cells, int rows) const;
    // Every row's key in the list's order, from the server or from memory.
    void forEachKey(const std::function<void(int row, const QString &key)> &visit) const;
    int oid(int column) const;

    QSqlDatabase m_db;
    GridQuery m_query;
    mutable SnapshotCursor m_cursor;
    bool m_open = false;
    mutable int m_rows = 0;
    mutable bool m_counted = false;
    QString m_rowSet;
    mutable QHash<int, QString> m_sums;
    mutable QHash<int, Page> m_pages;
    mutable HeldOrder m_held;
    mutable quint64 m_clock = 0;
    mutable QList<QVariant> m_stream;   // an export's current chunk of rows
    mutable qint64 m_streamFirst = 0;
    mutable int m_streamRows = 0;
    mutable int m_lastPage = -1;     // the page asked for last (reading straight on reads ahead)
    int m_countScheduled = -1;      // the opening whose count waits for the event loop
    mutable QPair<QString, int> m_found;   // the last key looked up and its row
    mutable int m_foundIn = -1;
    mutable bool m_failing = false;
    mutable bool m_failReport = false;
    mutable DbError m_failError;
    int m_generation = 0;
    QList<int> m_resultColumn;    // list column -> result column (-1: not in the result)
    QList<int> m_oids;
    QStringList m_keyFields;
    int m_boldTitle = -1;
    bool m_tickable = false;
    QSet<QString> m_ticks;
    RowColor m_rowColor;
};
