#include "GridModel.h"

#include "PgRows.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {
enum Oid { Bool = 16, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid_ = 26, Float4 = 700, Float8 = 701,
           Money = 790, BpChar = 1042, VarChar = 1043, Date = 1082, Time = 1083, Timestamp = 1114,
           TimestampTz = 1184, Numeric = 1700, Bytea = 17, Name = 19 };

// The planner's guess of how much of a list is read: the first screens, rarely the whole.
constexpr double CursorTupleFraction = 0.01;
// Rows of one sort value looked through on the client after the server found the first of them.
constexpr int TieWalk = 100000;
// Lists of at least so many rows place a row in their second half by counting from the end. The
// rows before a row are counted along the sort order's index, which may be a larger table's (the
// 15,000 temporary residents' names among 100,000 persons: 160 ms to count them all): from a few
// thousand rows on that costs more than the planner's estimate that decides it (2-5 ms). A turn
// of the order puts a row near the top near the end.
constexpr int CountFromEnd = 5000;
// The planner's cost of a list's first row above which its order is a sort of every row (about
// the cost of reading ten thousand rows), not a walk along an index.
constexpr double SortStartupCost = 1000;
// The planner's cost of reading one row by its keys below which an index finds it.
constexpr double KeyLookupCost = 200;

// The SQL type of a key column's values in an array parameter; empty for a type the pages
// are not read by key for.
QString arrayElementType(int oid)
{
    switch (oid) {
    case Int2: return QStringLiteral("smallint");
    case Int4: return QStringLiteral("integer");
    case Int8: return QStringLiteral("bigint");
    case Text: return QStringLiteral("text");
    case BpChar: return QStringLiteral("bpchar");
    case VarChar: return QStringLiteral("varchar");
    case Date: return QStringLiteral("date");
    default: return {};
    }
}

// The rows whose keys (SQL) come before or after the given values (placeholders) in the keys'
// order: (k1, k2) op (:v1, :v2), with the first key's own bound beside it. A row comparison that
// fails does not end the server's index scan of the keys where it is "greater than" (a
// descending order's rows before a row, an ascending order's rows after it): joined to the rows
// of another table, each look-up of a key below the bound walked the keys' index up to the
// bound (4 s for the empty flats of 15,000 temporary residents). The first key's bound the
// server checks against the joined key before it scans, and it reaches the join's other tables
// through the keys' equality (the residence's index of flat and birth number).
QString keysCompare(const QStringList &keys, const QString &op, const QStringList &values)
{
    if (keys.size() == 1)
        return QStringLiteral("%1 %2 %3").arg(keys.first(), op, values.first());
    const QString bound = op.startsWith(QLatin1Char('<')) ? QStringLiteral("<=") : QStringLiteral(">=");
    return QStringLiteral("(%1 %2 %3 AND (%4) %5 (%6))")
        .arg(keys.first(), bound, values.first(), keys.join(QStringLiteral(", ")), op, values.join(QStringLiteral(", ")));
}

// A value as an element of an array literal ("{...}"): quoted, backslashes and quotes escaped.
QString arrayElement(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""))
           + QLatin1Char('"');
}

QString connectionName()
{
    static int n = 0;
    return QStringLiteral("lindar_grid_%1").arg(++n);
}

const QLocale &slovak()
{
    static const QLocale sk = [] {
        QLocale l(QLocale::Slovak, QLocale::Slovakia);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return sk;
}
}

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent), m_cursor(connectionName()) {}

GridModel::~GridModel() = default;

void GridModel::reset()
{
    m_cursor.close();
    m_open = false;
    m_rows = 0;
    m_counted = false;
    m_sums.clear();
    m_pages.clear();
    m_held = {};
    m_lastPage = -1;
    m_stream.clear();
    m_streamFirst = 0;
    m_streamRows = 0;
    ++m_generation;
}

QList<int> GridModel::resultColumns(const QSqlRecord &rec) const
{
    QList<int> map;
    for (const GridColumn &c : m_query.columns()) {
        int found = -1;
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i).compare(c.fieldName, Qt::CaseInsensitive) == 0)
                found = i;
        map << found;
    }
    return map;
}

void GridModel::describe(const QSqlRecord &rec)
{
    m_resultColumn = resultColumns(rec);
    m_oids.clear();
    for (int found : std::as_const(m_resultColumn))
        m_oids << (found >= 0 ? rec.field(found).typeID() : 0);
}

QString GridModel::rowSet()
{
    // The rows without their order: a re-sort or a refresh of unchanged data keeps the count.
    QString set = m_cursor.snapshot();
    if (set.isEmpty())
        return {};
    set += QLatin1Char('\n') + m_query.filteredFrom(m_db);
    const QVariantMap values = m_query.boundValues();
    // A null value binds NULL, unlike an empty one of the same type.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        set += QLatin1Char('\n') + it.key() + QLatin1Char('=') + QLatin1String(it.value().typeName())
               + (it.value().isNull() ? QStringLiteral(" null") : QLatin1Char(':') + it.value().toString());
    return set;
}

void GridModel::open()
{
    const Counted before = m_open && m_counted ? Counted{m_rowSet, m_rows, m_sums} : Counted{};
    HeldOrder held = m_open ? std::move(m_held) : HeldOrder{};
    beginResetModel();
    reset();
    m_failing = false;
    m_failReport = false;
    m_resultColumn.clear();
    try {
        // The list's select is described on the list's own connection, inside the snapshot: a
        // new server process then reads the catalog once, for both.
        m_cursor.begin(m_db, CursorTupleFraction);
        m_query.setShapeShared(!m_cursor.isShared());
        const QString statement = m_query.statement(m_cursor.database());
        m_cursor.declare(statement, m_query.boundValues());
        m_rowSet = rowSet();
        if ((turnHeld(held) || holdOrder()) && readHeld(0, 1)) {
            // An order the server can only give by sorting every row: the identities of every
            // row read once, in that order (or, turned over the same rows, the identities read
            // before in the other direction); the pages are read by their keys, a row is placed
            // by its identity, and the count is the number of identities.
        } else if (hasTotalOrder()) {
            // The first page by a query of its own: the server may sort in parallel and keep
            // only the first rows (a cursor may do neither). The cursor, in the same snapshot and
            // the same complete order, reads the pages after it.
            QList<QVariant> cells;
            storePages(0, cells, readRows(QString(), m_query.orderClause(m_db), PageRows, 0, {}, cells));
        } else {
            readPages(0, 1);
        }
        if (m_resultColumn.isEmpty())
            describe(m_cursor.record());
        m_rows = m_held.rows() > 0 ? m_held.rows() : m_pages.value(0).rows;
        m_open = true;
        bool sums = false;
        for (const GridColumn &c : m_query.columns())
            sums = sums || c.footer == GridColumn::Footer::Sum;
        if (!m_rowSet.isEmpty() && m_rowSet == before.rowSet && m_rows <= before.rows) {
            m_rows = before.rows;
            m_sums = before.sums;
            m_counted = true;
        } else if (m_rows < PageRows) {   // the whole result is here
            if (sums)
                aggregate();
            m_counted = true;
        } else if (m_held.rows() > 0 && !sums) {
            m_counted = true;
        }
    } catch (...) {
        reset();
        endResetModel();
        throw;
    }
    if (m_keyFields.isEmpty())
        m_ticks.clear();
    endResetModel();
    if (!m_counted)
        countWhenIdle();
    Q_EMIT opened();
    Q_EMIT ticksChanged();
    if (m_counted)
        Q_EMIT counted();
}

void GridModel::close()
{
    beginResetModel();
    reset();
    endResetModel();
}

void GridModel::ensureCounted()
{
    if (m_open && !m_counted)
        aggregate();
}

qint64 GridModel::aggregate(const QString &number, const QVariantMap &at)
{
    QStringList columns{QStringLiteral("count(*)")};
    if (!number.isEmpty())
        columns << number;
    const int sumsFrom = int(columns.size());
    QList<int> summed;
    for (int i = 0; i < m_query.columns().size(); ++i) {
        if (m_query.columns().at(i).footer != GridColumn::Footer::Sum)
            continue;
        const QString column = m_query.columnSql(m_db, m_query.columns().at(i).fieldName);
        if (column.isEmpty())
            continue;
        columns << QStringLiteral("sum(%1)").arg(column);
        summed << i;
    }
    const QString from = m_query.filteredFrom(m_db);
    QVariantMap values = m_query.boundValues();
    values.insert(at);
    QSqlQuery q = m_cursor.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QLatin1Char(' ') + from,
                                 values);
    q.next();
    const qint64 total = q.value(0).toLongLong();
    const qint64 meeting = number.isEmpty() ? 0 : q.value(1).toLongLong();
    m_sums.clear();
    for (int i = 0; i < summed.size(); ++i) {
        const QVariant v = q.value(sumsFrom + i);
        m_sums.insert(summed.at(i), v.isNull() ? QStringLiteral("0") : format(v, summed.at(i)));
    }
    const bool wasCounted = m_counted;
    m_counted = true;
    const int rows = int(qMin<qint64>(total, std::numeric_limits<int>::max()));
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    if (!wasCounted && m_open)
        Q_EMIT counted();
    return meeting;
}

void GridModel::countWhenIdle()
{
    if (m_countScheduled == m_generation)
        return;
    m_countScheduled = m_generation;
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation)
            return;
        m_countScheduled = -1;
        try {
            ensureCounted();
        } catch (const DbException &e) {
            failNow(e.error(), true);
        }
    });
}

int GridModel::recordCount() const
{
    if (!m_counted) {
        try {
            const_cast<GridModel *>(this)->ensureCounted();
        } catch (const DbException &e) {
            failLater(e.error(), true);
        }
    }
    return m_rows;
}

QString GridModel::footerSum(int column) const
{
    return m_sums.value(column);
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_open && !m_counted;
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    // Views ask from inside their own updates: the rows follow when the count arrives.
    if (canFetchMore(parent))
        countWhenIdle();
}

void GridModel::failLater(const DbError &error, bool report) const
{
    m_failReport = m_failReport || report;
    if (m_failing)
        return;
    m_failing = true;
    m_failError = error;
    auto *self = const_cast<GridModel *>(this);
    const int generation = m_generation;
    QMetaObject::invokeMethod(self, [self, generation] {
        if (generation == self->m_generation)
            self->failNow(self->m_failError, self->m_failReport);
    }, Qt::QueuedConnection);
}

void GridModel::failNow(const DbError &error, bool report)
{
    m_failing = false;
    m_failReport = false;
    close();
    m_cursor.disconnect();
    if (report)
        Q_EMIT failed(error);
}

void GridModel::readPages(int first, int count) const
{
    QList<QVariant> cells;
    const int columns = int(m_query.columns().size());
    bool described = !m_resultColumn.isEmpty();
    const int read = m_cursor.fetch(qint64(first) * PageRows, count * PageRows, [&](const QSqlQuery &q) {
        if (!described) {
            const_cast<GridModel *>(this)->describe(q.record());
            described = true;
        }
        for (int c = 0; c < columns; ++c) {
            const int r = m_resultColumn.at(c);
            cells << (r >= 0 ? q.value(r) : QVariant());
        }
    });
    storePages(first, cells, read);
}

const GridModel::Page &GridModel::page(int index) const
{
    const bool sequential = index == m_lastPage + 1;
    m_lastPage = index;
    auto it = m_pages.find(index);
    if (it == m_pages.end()) {
        // Reading straight on (an export, a print, scrolling down) reads ahead; a jump into the
        // second half of a list whose order is complete (ties broken by keys) reads from the end.
        if (m_held.rows() > 0)
            readHeld(index, sequential ? ReadAhead : 1);
        if (!m_pages.contains(index) && !sequential && m_counted && qint64(index) * PageRows > m_rows / 2 && hasTotalOrder())
            readFromEnd(index);
        // Far beyond the rows the cursor has gone through (after a jump, a find or a
        // relocation): next to a page in memory by the index, else by skipping keys only.
        if (!m_pages.contains(index) && cursorFar(index) && !readBeside(index) && !sequential)
            readFromStart(index);
        if (!m_pages.contains(index))
            readPages(index, sequential ? ReadAhead : 1);
        it = m_pages.find(index);
        if (it == m_pages.end()) {
            static const Page empty;
            return empty;
        }
    }
    it->used = ++m_clock;
    return *it;
}

QVariant GridModel::cell(int row, int column) const
{
    if (!m_open || row < 0 || row >= m_rows || column < 0 || column >= m_resultColumn.size()
        || m_resultColumn.at(column) < 0)
        return {};
    try {
        const Page &p = page(row / PageRows);
        const int r = row % PageRows;
        if (r >= p.rows)
            return {};
        return p.cells.at(qsizetype(r) * m_query.columns().size() + column);
    } catch (const DbException &e) {
        failLater(e.error(), false);
        throw;
    }
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_query.columns().size());
}

int GridModel::oid(int column) const
{
    return column >= 0 && column < m_oids.size() ? m_oids.at(column) : 0;
}

QVariant GridModel::value(int row, int column) const
{
    try {
        return cell(row, column);
    } catch (const DbException &e) {
        failLater(e.error(), true);
        return {};
    }
}

QVariant GridModel::value(int row, const QString &fieldName) const
{
    return value(row, m_query.columnIndex(fieldName));
}

bool GridModel::isBoolean(int column) const { return oid(column) == Bool; }

bool GridModel::isNumeric(int column) const
{
    const int o = oid(column);
    return o == Int2 || o == Int4 || o == Int8 || o == Float4 || o == Float8 || o == Numeric || o == Money;
}

QString GridModel::format(const QVariant &v, int column) const
{
    return textOf(v, oid(column));
}

QString GridModel::textOf(const QVariant &v, int type)
{
    if (v.isNull())
        return {};
    switch (type) {
    case Date:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case Timestamp:
    case TimestampTz:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case Time:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Float4:
    case Float8:
    case Numeric:
        return slovak().toString(v.toDouble(), 'g', 15);
    case BpChar: {
        QString s = v.toString();
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        s.truncate(n);
        return s;
    }
    default:
        return v.toString();
    }
}

QString GridModel::text(int row, int column) const
{
    return format(value(row, column), column);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return isBoolean(col) ? QVariant() : QVariant(text(index.row(), col));
    case Qt::EditRole:   // the raw value (prints read the rows this way)
        return value(index.row(), col);
    case Qt::CheckStateRole:
        if (isBoolean(col))
            return value(index.row(), col).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_query.columns().at(col).alignment);
    case Qt::ForegroundRole:
        if (m_rowColor) {
            const QColor color = m_rowColor(*this, index.row());
            if (color.isValid())
                return color;
        }
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        if (role == Qt::CheckStateRole && m_tickable)
            return isTicked(section) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (section < 0 || section >= m_query.columns().size())
        return {};
    const GridColumn &c = m_query.columns().at(section);
    switch (role) {
    case Qt::DisplayRole:
        return section == m_boldTitle && !c.sortedTitle.isEmpty() ? c.sortedTitle : c.caption();
    case Qt::TextAlignmentRole:
        return int(c.titleAlignment) | int(Qt::TextWordWrap);
    case Qt::FontRole: {
        QFont f;
        f.setBold(section == m_boldTitle);
        return f;
    }
    default:
        return {};
    }
}

QString GridModel::rowKey(int row) const
{
    if (m_keyFields.isEmpty())
        return QString::number(row);
    QStringList parts;
    for (const QString &f : m_keyFields)
        parts << text(row, m_query.columnIndex(f));
    return parts.join(QChar(0x1F));
}

int GridModel::firstMatch(const QStringList &conditions, const QVariantMap &values,
                          const std::function<bool(int)> &matches, bool fromMatch) const
{
    if (!m_open)
        return -1;
    auto *self = const_cast<GridModel *>(this);
    GridQuery &query = self->m_query;
    const QString order = query.columnSql(m_db, query.orderField());
    if (allInMemory() || order.isEmpty()) {
        self->ensureCounted();
        for (int r = 0; r < m_rows; ++r)
            if (matches(r))
                return r;
        return -1;
    }
    if (m_held.rows() > 0) {
        // The identity of the first match in the list's order; its place is where it stands.
        const QString from = query.filteredFrom(m_db, conditions);
        QVariantMap bound = query.boundValues();
        bound.insert(values);
        QSqlQuery first = m_cursor.query(QStringLiteral("SELECT %1 FROM (SELECT * %2 OFFSET 0) AS lst%3 LIMIT 1")
                                             .arg(m_held.identity, from, query.orderClause(m_db)),
                                         bound);
        if (!first.next())
            return -1;
        const int row = m_held.find(first.value(0).toString().toUtf8());
        return row >= 0 && matches(row) ? row : -1;
    }
    if (query.isCompoundOrder(m_db)) {
        // An order of several fields: the first match's values of every order column, then the
        // rows before it counted with a comparison field by field (empty values last ascending,
        // first descending, as the server orders them). No sort runs for either.
        const QStringList columns = query.orderColumns(m_db);
        const QString from = query.filteredFrom(m_db, conditions);
        QVariantMap bound = query.boundValues();
        bound.insert(values);
        QSqlQuery first = m_cursor.query(QStringLiteral("SELECT %1 FROM (SELECT * %2 OFFSET 0) AS lst%3 LIMIT 1")
                                             .arg(columns.join(QStringLiteral(", ")), from, query.orderClause(m_db)),
                                         bound);
        if (!first.next())
            return -1;
        const bool asc = query.order() == Qt::AscendingOrder;
        QVariantMap at = query.boundValues();
        QStringList before, equal;
        for (int i = 0; i < columns.size(); ++i) {
            const QString c = columns.at(i);
            const QVariant v = first.value(i);
            QString earlier, same;
            if (v.isNull()) {
                earlier = asc ? QStringLiteral("%1 IS NOT NULL").arg(c) : QStringLiteral("false");
                same = QStringLiteral("%1 IS NULL").arg(c);
            } else {
                const QString p = QStringLiteral(":lindar_at_c%1").arg(i);
                at.insert(p, v);
                earlier = asc ? QStringLiteral("%1 < %2").arg(c, p) : QStringLiteral("(%1 IS NULL OR %1 > %2)").arg(c, p);
                same = QStringLiteral("%1 = %2").arg(c, p);
            }
            before << QStringLiteral("(%1)").arg(QStringList(equal + QStringList{earlier}).join(QStringLiteral(" AND ")));
            equal << same;
        }
        QSqlQuery count = m_cursor.query(
            QStringLiteral("SELECT count(*) ") + query.filteredFrom(m_db, {QStringLiteral("(%1)").arg(before.join(QStringLiteral(" OR ")))}),
            at);
        count.next();
        const int row = count.value(0).toInt();
        if (row >= m_rows)
            self->ensureCounted();
        return row < m_rows && matches(row) ? row : -1;
    }
    // The first match's sort value and keys, then the number of rows before it in the list's
    // order; rows of the same sort value (and keys) are looked through from there.
    QStringList keys;
    for (const QString &f : m_keyFields) {
        const QString k = query.columnSql(m_db, f);
        if (!k.isEmpty() && k != order)
            keys << k;
    }
    const QString from = query.filteredFrom(m_db, conditions);
    QVariantMap bound = query.boundValues();
    bound.insert(values);
    // The matches first (OFFSET 0 keeps the planner from walking the sort order's index past
    // every row that does not match), then the first of them. Where the conditions start the
    // sort order at the matches, the index is walked from there instead.
    const QString selected = order + (keys.isEmpty() ? QString() : QStringLiteral(", ") + keys.join(QStringLiteral(", ")));
    QSqlQuery first = m_cursor.query(
        fromMatch ? QStringLiteral("SELECT %1 %2%3 LIMIT 1").arg(selected, from, query.orderClause(m_db))
                  : QStringLiteral("SELECT %1 FROM (SELECT * %2 OFFSET 0) AS lst%3 LIMIT 1").arg(selected, from, query.orderClause(m_db)),
        bound);
    if (!first.next())
        return -1;
    const QVariant v = first.value(0);
    QVariantMap at = query.boundValues();
    QStringList before;
    const bool asc = query.order() == Qt::AscendingOrder;
    QString tie;
    QStringList placeholders;
    if (!keys.isEmpty()) {
        bool nullKey = false;
        for (int i = 0; i < keys.size(); ++i) {
            placeholders << QStringLiteral(":lindar_at_k%1").arg(i);
            at.insert(placeholders.last(), first.value(i + 1));
            nullKey = nullKey || first.value(i + 1).isNull();
        }
        if (!nullKey)
            tie = keysCompare(keys, asc ? QStringLiteral("<") : QStringLiteral(">"), placeholders);
    }
    int start = 0;
    const bool exact = !v.isNull() && !tie.isEmpty();
    if (exact) {
        // Sort value and keys known: one row comparison, which the sort order's index answers.
        at.insert(QStringLiteral(":lindar_at_v"), v);
        const Position row{order, keys, placeholders};
        // The rows before it: those with a smaller sort value (a range of the sort order's index)
        // and those of the same value with smaller keys, each counted on its own.
        QStringList before{QStringLiteral("%1 %2 :lindar_at_v").arg(order, asc ? QStringLiteral("<") : QStringLiteral(">"))};
        QStringList after{QStringLiteral("%1 %2 :lindar_at_v").arg(order, asc ? QStringLiteral(">") : QStringLiteral("<"))};
        (asc ? after : before) << QStringLiteral("%1 IS NULL").arg(order);   // empty values come last ascending
        before << QStringLiteral("%1 = :lindar_at_v AND %2").arg(order, tie);
        after << QStringLiteral("%1 = :lindar_at_v AND %2")
                     .arg(order, keysCompare(keys, asc ? QStringLiteral(">") : QStringLiteral("<"), placeholders));
        start = rowsBefore(before, at, after);
        readAround(start, row, at);
    } else {
        QStringList before;
        if (v.isNull()) {
            if (asc)
                before << QStringLiteral("%1 IS NOT NULL").arg(order);
            if (!tie.isEmpty())
                before << QStringLiteral("%1 IS NULL AND %2").arg(order, tie);
        } else {
            at.insert(QStringLiteral(":lindar_at_v"), v);
            before << QStringLiteral("%1 %2 :lindar_at_v").arg(order, asc ? QStringLiteral("<") : QStringLiteral(">"));
            if (!asc)
                before << QStringLiteral("%1 IS NULL").arg(order);
            if (!tie.isEmpty())
                before << QStringLiteral("%1 = :lindar_at_v AND %2").arg(order, tie);
        }
        start = rowsBefore(before, at);
    }
    const int orderColumn = query.columnIndex(query.orderField());
    for (int r = start; r < m_rows && r < start + TieWalk; ++r) {
        if (matches(r))
            return r;
        const QVariant here = cell(r, orderColumn);
        if (here.isNull() != v.isNull() || (!v.isNull() && here != v))
            break;
    }
    return -1;
}

int GridModel::rowsBefore(const QStringList &conditions, const QVariantMap &at, const QStringList &after) const
{
    if (conditions.isEmpty())
        return 0;
    auto *query = &const_cast<GridModel *>(this)->m_query;
    const auto sum = [&](const QStringList &parts) {
        QStringList counts;
        for (const QString &c : parts)
            counts << QStringLiteral("(SELECT count(*) %1)").arg(query->filteredFrom(m_db, {c}));
        return counts.join(QStringLiteral(" + "));
    };
    // Not counted yet: all rows in the same statement.
    if (!m_counted)
        return int(const_cast<GridModel *>(this)->aggregate(sum(conditions), at));
    QVariantMap values = query->boundValues();
    values.insert(at);
    // In a long list a row in its second half is placed by counting the rows after it, the
    // smaller number (the planner's estimate of the rows before it decides).
    bool fromEnd = false;
    if (!after.isEmpty() && m_rows >= CountFromEnd) {
        static const QRegularExpression estimate(QStringLiteral("\\brows=(\\d+)"));
        const QString plan = m_cursor.value(QStringLiteral("EXPLAIN SELECT 1 ") + query->filteredFrom(m_db, {conditions.first()}), values);
        const auto m = estimate.match(plan);
        fromEnd = m.hasMatch() && m.captured(1).toLongLong() > m_rows / 2;
    }
    QSqlQuery count = m_cursor.query(QStringLiteral("SELECT ") + sum(fromEnd ? after : conditions), values);
    count.next();
    return fromEnd ? m_rows - 1 - count.value(0).toInt() : count.value(0).toInt();
}

int GridModel::readResult(QSqlQuery &q, const QSet<QString> &only, QList<QVariant> &cells) const
{
    if (m_resultColumn.isEmpty())
        const_cast<GridModel *>(this)->describe(q.record());
    const QList<int> map = resultColumns(q.record());
    QList<int> keyAt;
    for (const QString &f : m_keyFields)
        keyAt << q.record().indexOf(f);
    const int columns = int(map.size());
    int rows = 0;
    QStringList key;
    while (q.next()) {
        if (!only.isEmpty()) {
            key.clear();
            for (int k : std::as_const(keyAt))
                key << q.value(k).toString();
            if (!only.contains(key.join(QChar(0x1F))))
                continue;
        }
        for (int c = 0; c < columns; ++c)
            cells << (map.at(c) >= 0 ? q.value(map.at(c)) : QVariant());
        ++rows;
    }
    return rows;
}

QString GridModel::keyedSql(const QStringList &keys, const QStringList &types, const QList<QStringList> &arrays,
                            const QString &extra, QVariantMap &values) const
{
    // The picked keys drive the read as a numbered table of key tuples joined to the list:
    // each row is found through the keys' index and comes in the picked order; no sort.
    // Each key is also bounded by its list of values: a list over a union of joins
    // takes such a condition into every part (a join it cannot).
    auto *query = &const_cast<GridModel *>(this)->m_query;
    QStringList arraysSql, columns, joins, bounds;
    values = query->boundValues();
    for (int i = 0; i < keys.size(); ++i) {
        const QString placeholder = QStringLiteral(":lindar_pick%1").arg(i);
        const QString array = QStringLiteral("CAST(%1 AS %2[])").arg(placeholder, types.at(i));
        arraysSql << array;
        columns << QStringLiteral("k%1").arg(i);
        joins << QStringLiteral("%1 = lindar_pick.k%2").arg(keys.at(i)).arg(i);
        bounds << QStringLiteral("%1 = ANY(%2)").arg(keys.at(i), array);
        values.insert(placeholder, QLatin1Char('{') + arrays.at(i).join(QLatin1Char(',')) + QLatin1Char('}'));
    }
    return QStringLiteral("SELECT lst.*%1 FROM unnest(%2) WITH ORDINALITY AS lindar_pick(%3, n) "
                          "JOIN (%4) AS lst ON %5 WHERE %6 ORDER BY lindar_pick.n")
        .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra, arraysSql.join(QStringLiteral(", ")),
             columns.join(QStringLiteral(", ")), query->select(), joins.join(QStringLiteral(" AND ")),
             bounds.join(QStringLiteral(" AND ")));
}

int GridModel::readKeyed(const QStringList &keys, const QStringList &types, const QList<QStringList> &arrays,
                         const QSet<QString> &picked, QList<QVariant> &cells) const
{
    QVariantMap values;
    QSqlQuery q = m_cursor.query(keyedSql(keys, types, arrays, {}, values), values, true);
    const qsizetype before = cells.size();
    const int rows = readResult(q, picked, cells);
    if (rows != int(picked.size()))
        cells.resize(before);
    return rows;
}

bool GridModel::keyColumns(QStringList &keys, QStringList &types) const
{
    keys.clear();
    types.clear();
    auto *query = &const_cast<GridModel *>(this)->m_query;
    for (const QString &f : m_keyFields) {
        const QString type = arrayElementType(query->fieldType(m_db, f));
        if (type.isEmpty()) {
            keys.clear();
            types.clear();
            return false;
        }
        keys << query->columnSql(m_db, f);
        types << type;
    }
    if (!keys.isEmpty() && keysFindRows(keys, types))
        return true;
    keys.clear();
    types.clear();
    return false;
}

int GridModel::HeldOrder::find(const QByteArray &id) const
{
    for (int r = 0; r < rows(); ++r)
        if (start[r + 1] - start[r] == id.size() && std::memcmp(text.constData() + start[r], id.constData(), id.size()) == 0)
            return r;
    return -1;
}

QString GridModel::HeldOrder::at(int row) const
{
    return QString::fromUtf8(text.constData() + start[row], start[row + 1] - start[row]);
}

void GridModel::HeldOrder::reverse()
{
    QByteArray turned;
    turned.reserve(text.size());
    std::vector<int> starts;
    starts.reserve(start.size());
    starts.push_back(0);
    for (int r = rows() - 1; r >= 0; --r) {
        turned.append(text.constData() + start[r], start[r + 1] - start[r]);
        starts.push_back(int(turned.size()));
    }
    text = std::move(turned);
    start = std::move(starts);
    order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

bool GridModel::turnHeld(HeldOrder &previous) const
{
    // Every field of the order goes the chosen way, the keys among them, empty values last
    // ascending and first descending: the other direction is the reverse of the rows, up to rows
    // tied in every field, which stand next to each other either way. No sort runs again.
    m_held = {};
    if (previous.rows() == 0 || m_rowSet.isEmpty() || previous.rowSet != m_rowSet || !hasTotalOrder())
        return false;
    auto *query = &const_cast<GridModel *>(this)->m_query;
    QStringList keys, types;
    if (query->order() == previous.order || query->orderColumns(m_db) != previous.fields || !keyColumns(keys, types)
        || keys != previous.keys)
        return false;
    previous.reverse();
    m_held = std::move(previous);
    return true;
}

bool GridModel::holdOrder() const
{
    m_held = {};
    if (!hasTotalOrder())
        return false;
    HeldOrder held;
    if (!keyColumns(held.keys, held.types))
        return false;
    auto *query = &const_cast<GridModel *>(this)->m_query;
    const QString orderBy = query->orderClause(m_db);
    if (!sortsEveryRow(orderBy))
        return false;
    // A row's identity: the values of the order's fields (the keys among them) as the server
    // writes them, each marked as a value ('v') or empty ('n'). Rows of the same keys (a person
    // listed twice) differ in it unless they tie in the whole order, where either may come first.
    const QStringList fields = query->orderColumns(m_db);
    QStringList parts, nulls;
    for (const QString &k : std::as_const(held.keys)) {
        held.keyAt << int(fields.indexOf(k));
        if (held.keyAt.last() < 0)
            return false;
        nulls << QStringLiteral("%1 IS NULL").arg(k);
    }
    held.fields = fields;
    held.order = query->order();
    held.rowSet = m_rowSet;
    for (const QString &f : fields)
        parts << QStringLiteral("CASE WHEN %1 IS NULL THEN 'n' ELSE concat('v', %1) END").arg(f);
    held.identity = QStringLiteral("CASE WHEN %1 THEN NULL ELSE concat(%2) END")
                        .arg(nulls.join(QStringLiteral(" OR ")), parts.join(QStringLiteral(", chr(31), ")));
    // Every row goes to the client: the planner is told that rows pass from parallel workers
    // cheaply (they are narrow) and that a register's tables are worth them from 1 MB on, and
    // the statement may take four workers instead of two (the server's own limit of workers
    // still holds), so that the server sorts in as many processes as it can give (the sort of
    // every row is most of the time of such an order; four took a fifth to a third less time
    // than two at 100,000 inhabitants).
    m_cursor.value(QStringLiteral("SELECT set_config('parallel_tuple_cost', '0.01', true), "
                                  "set_config('min_parallel_table_scan_size', '1MB', true), "
                                  "set_config('max_parallel_workers_per_gather', '4', true)"),
                   {});
    bool empty = false;
    {
        // The order's values come each as the server writes it and the identities are put
        // together here as the identity's SQL puts them (concat writes each value as its type's
        // output does): made on the server, they cost it more than its sort of every row. One
        // result read whole: the driver's row-by-row reading took longer than the sort.
        const std::shared_ptr<PgRows> rows = PgRows::query(
            m_cursor.database(),
            QStringLiteral("SELECT %1 %2%3").arg(fields.join(QStringLiteral(", ")), query->sortedFrom(m_db), orderBy),
            query->boundValues());
        const int count = rows->rowCount();
        const int columns = int(fields.size());
        std::vector<bool> isKey(size_t(columns), false);
        for (int k : std::as_const(held.keyAt))
            isKey[size_t(k)] = true;
        held.start.reserve(size_t(count) + 1);
        held.start.push_back(0);
        for (int r = 0; r < count && !empty; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (c > 0)
                    held.text += char(0x1F);
                if (rows->isNull(r, c)) {
                    empty = empty || isKey[size_t(c)];   // an empty key: the rows are read as they come
                    held.text += 'n';
                } else {
                    held.text += 'v';
                    held.text += rows->raw(r, c);
                }
            }
            held.start.push_back(int(held.text.size()));
        }
    }
    m_cursor.value(QStringLiteral("SET LOCAL parallel_tuple_cost = DEFAULT"), {});
    m_cursor.value(QStringLiteral("SET LOCAL min_parallel_table_scan_size = DEFAULT"), {});
    m_cursor.value(QStringLiteral("SET LOCAL max_parallel_workers_per_gather = DEFAULT"), {});
    if (empty)
        return false;
    m_held = std::move(held);
    return true;
}

bool GridModel::readHeld(int first, int count) const
{
    const int from = first * PageRows;
    const int to = qMin(m_held.rows(), (first + count) * PageRows);
    if (from >= to)
        return false;
    // The rows of the pages' keys (each key once), placed where their identities stand. Rows
    // of one identity (tied in the whole order) stand next to each other; they are placed in
    // the order of their cells, so that every page places them alike.
    QList<QStringList> arrays(m_held.keys.size());
    QSet<QString> picked;
    QHash<QString, QList<QList<QVariant>>> found;
    for (int r = from; r < to; ++r) {
        const QString id = m_held.at(r);
        found.insert(id, {});
        const QStringList parts = id.split(QChar(0x1F));
        QStringList key;
        for (int i : std::as_const(m_held.keyAt))
            key << parts.value(i).mid(1);
        if (picked.contains(key.join(QChar(0x1F))))
            continue;
        picked.insert(key.join(QChar(0x1F)));
        for (int i = 0; i < key.size(); ++i)
            arrays[i] << arrayElement(key.at(i));
    }
    QVariantMap values;
    QSqlQuery q = m_cursor.query(keyedSql(m_held.keys, m_held.types, arrays, m_held.identity + QStringLiteral(" AS lindar_id"), values),
                                 values, true);
    if (m_resultColumn.isEmpty())
        const_cast<GridModel *>(this)->describe(q.record());
    const QList<int> map = resultColumns(q.record());
    const int idAt = q.record().indexOf(QStringLiteral("lindar_id"));
    const qsizetype columns = map.size();
    while (q.next()) {
        auto it = found.find(q.value(idAt).toString());
        if (it == found.end())
            continue;   // a row of the same keys elsewhere in the list
        QList<QVariant> row;
        for (qsizetype c = 0; c < columns; ++c)
            row << (map.at(c) >= 0 ? q.value(map.at(c)) : QVariant());
        it->append(row);
    }
    const auto text = [](const QList<QVariant> &row) {
        QStringList t;
        for (const QVariant &v : row)
            t << (v.isNull() ? QStringLiteral("\\N") : v.toString());
        return t.join(QChar(0x1F));
    };
    for (auto it = found.begin(); it != found.end(); ++it)
        if (it->size() > 1)
            std::sort(it->begin(), it->end(), [&](const QList<QVariant> &a, const QList<QVariant> &b) { return text(a) < text(b); });
    QList<QVariant> cells;
    cells.reserve(qsizetype(to - from) * columns);
    for (int r = from; r < to; ++r) {
        const QString id = m_held.at(r);
        int tie = 0;   // rows of the same identity before it
        while (r - tie > 0 && m_held.at(r - tie - 1) == id)
            ++tie;
        const QList<QList<QVariant>> &rows = found.value(id);
        if (tie >= rows.size()) {
            m_held = {};   // the keys do not find their rows: the other ways read them
            return false;
        }
        cells << rows.at(tie);
    }
    storePages(first, cells, to - from);
    return true;
}

int GridModel::readRows(const QString &condition, const QString &orderBy, int limit, int offset,
                        const QVariantMap &at, QList<QVariant> &cells) const
{
    auto *query = &const_cast<GridModel *>(this)->m_query;
    const QString from = query->filteredFrom(m_db, condition.isEmpty() ? QStringList() : QStringList{condition});
    QVariantMap bound = query->boundValues();
    bound.insert(at);
    // Where the keys identify the rows: the keys of the rows first, by a statement that computes
    // only the sort values and the keys (where the server has to sort the whole list, it sorts
    // those few columns rather than computing every column of every row first), then the rows
    // of those keys through the keys' index. Keys that are empty or repeat: the rows as they come.
    QStringList keys, types;
    if (hasTotalOrder() && (offset > FarRows || sortsEveryRow(orderBy)))
        keyColumns(keys, types);
    if (!keys.isEmpty()) {
        QSqlQuery pick = m_cursor.query(QStringLiteral("SELECT %1 %2%3 LIMIT %4 OFFSET %5")
                                            .arg(keys.join(QStringLiteral(", ")), from, orderBy)
                                            .arg(limit)
                                            .arg(offset),
                                        bound, true);
        QList<QStringList> arrays(keys.size());
        QSet<QString> picked;
        int count = 0;
        bool empty = false;
        QStringList key;
        while (pick.next()) {
            key.clear();
            for (int i = 0; i < keys.size(); ++i) {
                const QVariant v = pick.value(i);
                empty = empty || v.isNull();
                const QString text = v.toString();
                key << text;
                arrays[i] << arrayElement(text);
            }
            picked.insert(key.join(QChar(0x1F)));
            ++count;
        }
        if (count == 0)
            return 0;
        if (!empty && picked.size() == count) {
            const int rows = readKeyed(keys, types, arrays, picked, cells);
            if (rows == count)
                return rows;
        }
    }
    QSqlQuery q = m_cursor.query(QStringLiteral("SELECT * %1%2 LIMIT %3 OFFSET %4").arg(from, orderBy).arg(limit).arg(offset),
                                 bound, true);
    return readResult(q, {}, cells);
}

void GridModel::storePages(int first, const QList<QVariant> &cells, int rows) const
{
    const qsizetype columns = m_query.columns().size();
    for (int p = 0; p * PageRows < rows; ++p) {
        Page page;
        page.rows = qMin(PageRows, rows - p * PageRows);
        page.cells = cells.mid(qsizetype(p) * PageRows * columns, qsizetype(page.rows) * columns);
        page.used = ++m_clock;
        m_pages.insert(first + p, page);
    }
    // Keep the window: the pages used longest ago go first.
    while (m_pages.size() > WindowPages) {
        auto oldest = m_pages.begin();
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_pages.erase(oldest);
    }
}

QString GridModel::reversedOrder() const
{
    auto *query = &const_cast<GridModel *>(this)->m_query;
    const bool asc = query->order() == Qt::AscendingOrder;
    QString reversed = query->orderClause(m_db);
    reversed.replace(asc ? QStringLiteral(" ASC") : QStringLiteral(" DESC"), asc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return reversed;
}

QString GridModel::Position::compare(const QString &op) const
{
    // (sort value, keys) op (:v, keys' values), written so that the sort value alone bounds the
    // range: an index on the sort column serves it even where the keys come from another table.
    const QString strict = op.left(1);
    return QStringLiteral("(%1 %2= :lindar_at_v AND (%1 %3 :lindar_at_v OR (%1 = :lindar_at_v AND %4)))")
        .arg(order, strict, strict, keysCompare(keys, op, values));
}

void GridModel::readAround(int start, const Position &row, const QVariantMap &at) const
{
    // The view shows the row with rows above it: the page before it is read too.
    const int index = qMax(0, start / PageRows - 1);
    if ((m_pages.contains(index) && m_pages.contains(start / PageRows)) || start >= m_rows)
        return;
    // The rows of these pages and the next one, read by the sort order's index from the row on
    // (and back to the first page's start) instead of moving the cursor through every row before.
    const bool asc = m_query.order() == Qt::AscendingOrder;
    const int offset = start - index * PageRows;
    const int wanted = qMin(3 * PageRows - offset, m_rows - start);
    const int columns = int(m_query.columns().size());
    QList<QVariant> after, before;
    const QString orderBy = const_cast<GridModel *>(this)->m_query.orderClause(m_db);
    if (readRows(row.compare(asc ? QStringLiteral(">=") : QStringLiteral("<=")), orderBy,
                 wanted, 0, at, after) != wanted)
        return;   // empty sort values lie beyond: the cursor reads them
    if (offset > 0
        && readRows(row.compare(asc ? QStringLiteral("<") : QStringLiteral(">")),
                    reversedOrder(), offset, 0, at, before) != offset)
        return;
    QList<QVariant> cells;
    for (int r = offset - 1; r >= 0; --r)
        cells << before.mid(qsizetype(r) * columns, columns);
    cells << after;
    storePages(index, cells, offset + wanted);
}

bool GridModel::sortsEveryRow(const QString &orderBy) const
{
    // The planner's cost of the first row of the list's sort values and keys in that order: an
    // index that gives the order finds it at once, a sort has read every row first. Asked once
    // per select and order in a program run.
    static QHash<QString, bool> known;
    auto *query = &const_cast<GridModel *>(this)->m_query;
    QStringList keys;
    for (const QString &f : m_keyFields)
        keys << query->columnSql(m_db, f);
    const QString sql = QStringLiteral("SELECT %1 %2%3 LIMIT %4")
                            .arg(keys.join(QStringLiteral(", ")), query->filteredFrom(m_db), orderBy)
                            .arg(PageRows);
    const QSqlDatabase db = m_cursor.database();
    const QString key = QStringList{db.hostName(), db.databaseName(), db.userName(), db.connectOptions(), sql}.join(QChar(0x1F));
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    static const QRegularExpression startup(QStringLiteral("\\(cost=([0-9.]+)\\.\\."));
    const auto m = startup.match(m_cursor.value(QStringLiteral("EXPLAIN ") + sql, query->boundValues()));
    const bool sorts = m.hasMatch() && m.captured(1).toDouble() > SortStartupCost;
    known.insert(key, sorts);
    return sorts;
}

bool GridModel::keysFindRows(const QStringList &keys, const QStringList &types) const
{
    // The planner's cost of reading the row of one list row's keys: an index finds it for a
    // few units, a key computed for every row (a birth number joined from its parts) costs a
    // scan of the list. Asked once per select and keys in a program run.
    static QHash<QString, bool> known;
    auto *query = &const_cast<GridModel *>(this)->m_query;
    const QSqlDatabase db = m_cursor.database();
    const QString cacheKey = QStringList{db.hostName(), db.databaseName(), db.userName(), db.connectOptions(),
                                         query->select(), keys.join(QLatin1Char(','))}.join(QChar(0x1F));
    if (const auto it = known.constFind(cacheKey); it != known.cend())
        return *it;
    QSqlQuery one = m_cursor.query(QStringLiteral("SELECT %1 FROM (%2) AS lst LIMIT 1").arg(keys.join(QStringLiteral(", ")), query->select()),
                                   query->boundValues(), true);
    if (!one.next())
        return false;   // an empty list: nothing to read either way
    QVariantMap values = query->boundValues();
    QStringList conditions;
    for (int i = 0; i < keys.size(); ++i) {
        if (one.value(i).isNull())
            return false;
        const QString placeholder = QStringLiteral(":lindar_probe%1").arg(i);
        conditions << QStringLiteral("%1 = CAST(%2 AS %3)").arg(keys.at(i), placeholder, types.at(i));
        values.insert(placeholder, one.value(i));
    }
    static const QRegularExpression total(QStringLiteral("\\(cost=[0-9.]+\\.\\.([0-9.]+)"));
    const auto m = total.match(m_cursor.value(QStringLiteral("EXPLAIN SELECT * FROM (%1) AS lst WHERE %2")
                                                   .arg(query->select(), conditions.join(QStringLiteral(" AND "))),
                                               values));
    const bool found = m.hasMatch() && m.captured(1).toDouble() < KeyLookupCost;
    known.insert(cacheKey, found);
    return found;
}

bool GridModel::hasTotalOrder() const
{
    auto *query = &const_cast<GridModel *>(this)->m_query;
    if (m_keyFields.isEmpty() || query->columnSql(m_db, query->orderField()).isEmpty())
        return false;
    for (const QString &f : m_keyFields)
        if (query->columnSql(m_db, f).isEmpty())
            return false;
    return true;
}

void GridModel::readFromEnd(int index) const
{
    // The last pages, in the reverse order from the end: the sort order's index reads them
    // without the cursor moving through the whole list first.
    const int first = qMax(0, index - 1);
    const int rows = qMin(m_rows, (index + 1) * PageRows) - first * PageRows;
    const int skip = m_rows - qMin(m_rows, (index + 1) * PageRows);
    QList<QVariant> backwards;
    if (rows <= 0 || readRows(QString(), reversedOrder(), rows, skip, {}, backwards) != rows)
        return;
    const qsizetype columns = m_query.columns().size();
    QList<QVariant> cells;
    for (int r = rows - 1; r >= 0; --r)
        cells << backwards.mid(qsizetype(r) * columns, columns);
    storePages(first, cells, rows);
}

bool GridModel::cursorFar(int index) const
{
    return m_counted && hasTotalOrder() && qint64(index) * PageRows - m_cursor.reached() > FarRows;
}

bool GridModel::readBeside(int index) const
{
    auto *query = &const_cast<GridModel *>(this)->m_query;
    const bool forward = m_pages.contains(index - 1);
    if ((!forward && !m_pages.contains(index + 1)) || query->isCompoundOrder(m_db))
        return false;
    // The boundary row: the last of the page before, or the first of the page after.
    const int columns = int(m_query.columns().size());
    const Page &near = m_pages[forward ? index - 1 : index + 1];
    const int at = forward ? near.rows - 1 : 0;
    if (near.rows <= 0 || (forward && near.rows < PageRows))
        return false;
    const auto value = [&](const QString &field) {
        const int c = m_query.columnIndex(field);
        return c < 0 ? QVariant() : near.cells.value(qsizetype(at) * columns + c);
    };
    const QString order = query->columnSql(m_db, query->orderField());
    QVariantMap bound = query->boundValues();
    const QVariant v = value(query->orderField());
    if (order.isEmpty())
        return false;
    const bool empty = v.isNull();
    if (!empty)
        bound.insert(QStringLiteral(":lindar_at_v"), v);
    QStringList keys, placeholders;
    for (const QString &f : m_keyFields) {
        const QString k = query->columnSql(m_db, f);
        if (k == order)
            continue;
        const QVariant kv = value(f);
        if (k.isEmpty() || kv.isNull())
            return false;
        keys << k;
        placeholders << QStringLiteral(":lindar_at_k%1").arg(keys.size() - 1);
        bound.insert(placeholders.last(), kv);
    }
    if (keys.isEmpty())
        return false;
    const bool asc = m_query.order() == Qt::AscendingOrder;
    // The rows after (or before) the boundary row in the list's order, field by field: a larger
    // sort value, or the same one with larger keys. An empty value (sort value or key) lies after
    // every other where the order is ascending and before them where it is descending, as the
    // server sorts it, so it is counted in explicitly (a row comparison would drop it). A boundary
    // row without a sort value (the empty flats, last ascending and first descending) has beyond
    // it on the larger side only empty ones with larger keys, on the smaller side every row with a
    // value as well.
    const auto beyond = [&](bool after) {
        const bool larger = after == asc;
        const QString op = larger ? QStringLiteral(">") : QStringLiteral("<");
        QStringList alternatives, equal;
        if (empty) {
            equal << QStringLiteral("%1 IS NULL").arg(order);
        } else {
            alternatives << QStringLiteral("%1 %2 :lindar_at_v").arg(order, op);
            equal << QStringLiteral("%1 = :lindar_at_v").arg(order);
        }
        for (int i = 0; i < keys.size(); ++i) {
            QString step = QStringLiteral("%1 %2 %3").arg(keys.at(i), op, placeholders.at(i));
            if (larger)
                step = QStringLiteral("(%1 OR %2 IS NULL)").arg(step, keys.at(i));
            alternatives << QStringList(equal + QStringList{step}).join(QStringLiteral(" AND "));
            equal << QStringLiteral("%1 = %2").arg(keys.at(i), placeholders.at(i));
        }
        const QString within = QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(") OR (")));
        if (empty)
            return larger ? QStringLiteral("(%1)").arg(within) : QStringLiteral("(%1 IS NOT NULL OR %2)").arg(order, within);
        // The sort value alone bounds the range, so that the sort order's index serves it.
        return QStringLiteral("(%1 %2= :lindar_at_v AND (%3))").arg(order, op, within);
    };
    const int first = index * PageRows;
    const int rows = forward ? qMin(ReadAhead * PageRows, m_rows - first) : PageRows;
    if (rows <= 0)
        return false;
    QList<QVariant> cells;
    if (forward) {
        if (readRows(beyond(true), query->orderClause(m_db), rows, 0, bound, cells) != rows)
            return false;   // empty sort values lie beyond: the cursor reads them
    } else {
        QList<QVariant> backwards;
        if (readRows(beyond(false), reversedOrder(), rows, 0, bound, backwards) != rows)
            return false;
        for (int r = rows - 1; r >= 0; --r)
            cells << backwards.mid(qsizetype(r) * columns, columns);
    }
    storePages(index, cells, rows);
    return true;
}

bool GridModel::readFromStart(int index) const
{
    // The page and its neighbours by the list's order with the rows before them skipped: only
    // the keys of the skipped rows are computed (readRows), not every column.
    const int first = qMax(0, index - 1);
    const int rows = qMin(m_rows, (index + 2) * PageRows) - first * PageRows;
    QList<QVariant> cells;
    if (rows <= 0 || readRows(QString(), const_cast<GridModel *>(this)->m_query.orderClause(m_db), rows, first * PageRows, {}, cells) != rows)
        return false;
    storePages(first, cells, rows);
    return true;
}

int GridModel::foundAgain(const std::function<bool(int)> &matches) const
{
    const int row = m_foundIn == m_generation ? m_found.second : -1;
    return row >= 0 && row < m_rows && matches(row) ? row : -1;
}

int GridModel::safely(const std::function<int()> &search) const
{
    try {
        return search();
    } catch (const DbException &e) {
        failLater(e.error(), true);
        return -1;
    }
}

int GridModel::findKey(const QString &key) const
{
    if (key.isNull() || !m_open)
        return -1;
    if (m_keyFields.isEmpty()) {
        bool ok = false;
        const int row = key.toInt(&ok);
        return ok && row >= 0 && row < recordCount() ? row : -1;
    }
    // The frame and the form both relocate after a re-query: the second asks again for the same key.
    if (m_found.first == key && m_foundIn == m_generation)
        return m_found.second;
    if (const int again = foundAgain([&](int r) { return rowKey(r) == key; }); again >= 0)
        return again;
    const int row = safely([&] {
        const QStringList parts = key.split(QChar(0x1F));
        QStringList conditions;
        QVariantMap values;
        auto *query = &const_cast<GridModel *>(this)->m_query;
        for (int i = 0; i < m_keyFields.size(); ++i) {
            // The column itself where the shown text reads back as its value (so that the key's
            // index serves), else its shown text.
            const int type = query->fieldType(m_db, m_keyFields.at(i));
            const bool decimal = type == Float4 || type == Float8 || type == Numeric || type == Money;
            const QString column = decimal ? query->textSql(m_db, m_keyFields.at(i)) : query->columnSql(m_db, m_keyFields.at(i));
            if (column.isEmpty())
                return -1;
            const QString placeholder = QStringLiteral(":lindar_key%1").arg(i);
            const QString part = parts.value(i);
            conditions << (part.isEmpty() ? QStringLiteral("(%1 IS NULL OR %1::text = '')").arg(column)
                                          : QStringLiteral("%1 = %2").arg(column, placeholder));
            if (!part.isEmpty())
                values.insert(placeholder, part);
        }
        return firstMatch(conditions, values, [&](int r) { return rowKey(r) == key; });
    });
    m_found = {key, row};
    m_foundIn = m_generation;
    return row;
}

namespace {

bool emptyValue(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool sameKeyValue(const QVariant &have, const QVariant &want)
{
    if (emptyValue(want))
        return emptyValue(have);
    if (want.typeId() == QMetaType::QDate || have.typeId() == QMetaType::QDate)
        return !have.isNull() && have.toDate() == want.toDate();
    return have.toString().trimmed() == want.toString().trimmed();
}

} // namespace

int GridModel::findKeyValues(const QVariantList &values) const
{
    if (!m_open || m_keyFields.isEmpty() || values.size() != m_keyFields.size())
        return -1;
    QStringList parts;
    for (const QVariant &v : values)
        parts << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
    const QString cacheKey = QChar(0x1E) + parts.join(QChar(0x1F));
    if (m_found.first == cacheKey && m_foundIn == m_generation)
        return m_found.second;
    const auto hasValues = [&](int r) {
        for (int i = 0; i < m_keyFields.size(); ++i)
            if (!sameKeyValue(value(r, m_keyFields.at(i)), values.at(i)))
                return false;
        return true;
    };
    if (const int again = foundAgain(hasValues); again >= 0)
        return again;
    const int row = safely([&] {
        auto *query = &const_cast<GridModel *>(this)->m_query;
        QStringList conditions;
        QVariantMap bound;
        for (int i = 0; i < m_keyFields.size(); ++i) {
            const QString column = query->columnSql(m_db, m_keyFields.at(i));
            if (column.isEmpty())
                return -1;
            const QVariant &want = values.at(i);
            if (emptyValue(want)) {
                conditions << QStringLiteral("(%1 IS NULL OR %1::text = '')").arg(column);
                continue;
            }
            const QString placeholder = QStringLiteral(":lindar_key%1").arg(i);
            conditions << QStringLiteral("%1 = %2").arg(column, placeholder);
            bound.insert(placeholder, want.typeId() == QMetaType::QDate ? want : QVariant(want.toString().trimmed()));
        }
        return firstMatch(conditions, bound, hasValues);
    });
    m_found = {cacheKey, row};
    m_foundIn = m_generation;
    return row;
}

int GridModel::locatePrefix(const QString &fieldName, const QString &text) const
{
    const int col = m_query.columnIndex(fieldName);
    if (col < 0 || !m_open)
        return -1;
    return safely([&] {
        GridQuery &query = const_cast<GridModel *>(this)->m_query;
        const QString column = query.textSql(m_db, fieldName);
        if (column.isEmpty())
            return -1;
        QStringList conditions{QStringLiteral("starts_with(lower(%1), lower(:lindar_find))").arg(column)};
        // In the ascending order of a text column every value that begins with the text lies at or
        // after the text in lower case (the smallest of its case forms): the index starts there.
        const int type = query.fieldType(m_db, fieldName);
        const bool fromMatch = query.orderField().compare(fieldName, Qt::CaseInsensitive) == 0
                               && query.order() == Qt::AscendingOrder && (type == Text || type == VarChar || type == BpChar);
        if (fromMatch)
            conditions << QStringLiteral("%1 >= lower(:lindar_find)").arg(query.columnSql(m_db, fieldName));
        return firstMatch(conditions, {{QStringLiteral(":lindar_find"), text}},
                          [&](int r) { return this->text(r, col).startsWith(text, Qt::CaseInsensitive); }, fromMatch);
    });
}

int GridModel::locate(const QStringList &fields, const QVariantList &values, bool partial) const
{
    QList<int> columns;
    for (const QString &f : fields) {
        const int c = m_query.columnIndex(f);
        if (c < 0)
            return -1;
        columns << c;
    }
    if (!m_open)
        return -1;
    const auto matches = [&](int r) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant cell = value(r, columns.at(i));
            const QVariant &wanted = values.value(i);
            if (wanted.typeId() == QMetaType::QDate) {
                if (cell.toDate() != wanted.toDate())
                    return false;
                continue;
            }
            const QString have = cell.isNull() ? QString() : cell.toString().trimmed();
            const QString want = wanted.toString().trimmed();
            if (partial ? !have.startsWith(want, Qt::CaseInsensitive) : have.compare(want, Qt::CaseInsensitive) != 0)
                return false;
        }
        return true;
    };
    return safely([&] {
        auto *query = &const_cast<GridModel *>(this)->m_query;
        QStringList conditions;
        QVariantMap bound;
        for (int i = 0; i < fields.size(); ++i) {
            const QString column = query->columnSql(m_db, fields.at(i));
            if (column.isEmpty())
                return -1;
            const QString placeholder = QStringLiteral(":lindar_loc%1").arg(i);
            const QVariant &wanted = values.value(i);
            if (wanted.typeId() == QMetaType::QDate) {
                conditions << QStringLiteral("%1 = %2").arg(column, placeholder);
                bound.insert(placeholder, wanted);
                continue;
            }
            const QString have = QStringLiteral("lower(btrim(coalesce(%1::text, '')))").arg(column);
            conditions << (partial ? QStringLiteral("starts_with(%1, lower(%2))") : QStringLiteral("%1 = lower(%2)"))
                              .arg(have, placeholder);
            bound.insert(placeholder, wanted.toString().trimmed());
        }
        return firstMatch(conditions, bound, matches);
    });
}

void GridModel::forEachKey(const std::function<void(int, const QString &)> &visit) const
{
    if (!m_open)
        return;
    if (m_keyFields.isEmpty() || allInMemory()) {
        const int rows = recordCount();
        for (int r = 0; r < rows; ++r)
            visit(r, rowKey(r));
        return;
    }
    try {
        auto *query = &const_cast<GridModel *>(this)->m_query;
        QStringList texts;
        for (const QString &f : m_keyFields) {
            const QString t = query->textSql(m_db, f);
            texts << (t.isEmpty() ? QStringLiteral("''") : t);
        }
        const QString from = query->filteredFrom(m_db);
        QSqlQuery q = m_cursor.query(QStringLiteral("SELECT %1 %2%3").arg(texts.join(QStringLiteral(", ")), from,
                                                                          query->orderClause(m_db)),
                                     query->boundValues(), true);
        int row = 0;
        QStringList parts;
        while (q.next()) {
            parts.clear();
            for (int i = 0; i < texts.size(); ++i)
                parts << q.value(i).toString();
            visit(row++, parts.join(QChar(0x1F)));
        }
    } catch (const DbException &e) {
        failLater(e.error(), true);
    }
}

bool GridModel::isTicked(int row) const
{
    return row >= 0 && row < m_rows && !m_ticks.isEmpty() && m_ticks.contains(rowKey(row));
}

void GridModel::setTicked(int row, bool ticked)
{
    if (row < 0 || row >= m_rows || isTicked(row) == ticked)
        return;
    if (ticked)
        m_ticks.insert(rowKey(row));
    else
        m_ticks.remove(rowKey(row));
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    Q_EMIT ticksChanged();
}

void GridModel::tickAll()
{
    forEachKey([this](int, const QString &key) { m_ticks.insert(key); });
    if (m_rows)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    Q_EMIT ticksChanged();
}

void GridModel::untickAll()
{
    m_ticks.clear();
    if (m_rows)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    Q_EMIT ticksChanged();
}

void GridModel::setTickedKeys(const QStringList &keys)
{
    m_ticks = QSet<QString>(keys.cbegin(), keys.cend());
    if (m_rows)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    Q_EMIT ticksChanged();
}

void GridModel::invertTicks()
{
    QSet<QString> inverted;
    forEachKey([&](int, const QString &key) {
        if (!m_ticks.contains(key))
            inverted.insert(key);
    });
    m_ticks = inverted;
    if (m_rows)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    Q_EMIT ticksChanged();
}

QList<int> GridModel::tickedRows() const
{
    QList<int> rows;
    if (m_ticks.isEmpty())
        return rows;
    forEachKey([&](int row, const QString &key) {
        if (m_ticks.contains(key))
            rows << row;
    });
    return rows;
}

int GridModel::tickedCount() const
{
    return int(tickedRows().size());
}

QStringList GridModel::tickedKeys() const
{
    QStringList keys;
    if (m_ticks.isEmpty())
        return keys;
    forEachKey([&](int, const QString &key) {
        if (m_ticks.contains(key))
            keys << key;
    });
    return keys;
}

qint64 GridModel::exportRowCount() const
{
    if (!m_counted)
        const_cast<GridModel *>(this)->ensureCounted();
    return m_rows;
}

QVariant GridModel::streamCell(qint64 row, int column) const
{
    // An export reads every row once from the first: a cursor of its own planned for the whole
    // result, read in chunks; anything else reads the list's pages.
    const qint64 columns = m_query.columns().size();
    if (row >= m_streamFirst && row < m_streamFirst + m_streamRows && column >= 0 && column < columns)
        return m_stream.at((row - m_streamFirst) * columns + column);
    if ((row == 0 || (m_streamRows > 0 && row == m_streamFirst + m_streamRows)) && m_open && !m_resultColumn.isEmpty()) {
        try {
            auto *query = &const_cast<GridModel *>(this)->m_query;
            if (row == 0)
                m_cursor.openStream(query->statement(m_db), query->boundValues());
            m_stream.clear();
            m_streamFirst = row;
            m_streamRows = m_cursor.fetchStream(StreamRows, [&](const QSqlQuery &q) {
                for (int c = 0; c < columns; ++c) {
                    const int r = m_resultColumn.at(c);
                    m_stream << (r >= 0 ? q.value(r) : QVariant());
                }
            });
        } catch (const DbException &e) {
            m_streamRows = 0;
            failLater(e.error(), false);
            throw;
        }
        if (row < m_streamFirst + m_streamRows && column >= 0 && column < columns)
            return m_stream.at((row - m_streamFirst) * columns + column);
    }
    return cell(int(row), column);
}

QVariant GridModel::exportValue(qint64 row, int column) const
{
    return streamCell(row, column);
}

QString GridModel::exportText(qint64 row, int column) const
{
    return format(streamCell(row, column), column);
}

QList<ExportSource::Column> GridModel::exportColumns() const
{
    QList<Column> out;
    for (int i = 0; i < m_query.columns().size(); ++i) {
        const GridColumn &c = m_query.columns().at(i);
        Column e;
        e.fieldName = m_resultColumn.value(i, -1) >= 0 ? c.fieldName : QString();
        e.visible = c.visible;
        e.kind = kindOf(oid(i));
        out << e;
    }
    return out;
}

ExportSource::FieldKind GridModel::kindOf(int type)
{
    switch (type) {
    case Int2: case Int4:
        return FieldKind::Integer;
    case Int8: case Float4: case Float8: case Numeric:
        return FieldKind::Float;
    case Money: case Bytea:
        return FieldKind::Other;
    default:
        return FieldKind::Text;
    }
}
