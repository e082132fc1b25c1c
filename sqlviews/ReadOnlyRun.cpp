/*
 * Runs one read-only statement through a server cursor and shows the result as a table model, and
 * as an export source too. open() fetches a first batch, then a zero-interval timer reads further
 * chunks while the event loop is idle, and each chunk is announced to views as inserted rows. A
 * read error in the background closes the model and emits failed; readAll and open throw
 * DbException instead. Column kinds come from the type identifiers the cursor reports and drive
 * check boxes, alignment and width samples.
 */
#include "ReadOnlyRun.h"

#include "DictionaryNames.h"
#include "GridColumn.h"
#include "GridModel.h"
#include "SqlQuote.h"

#include <QTimer>

namespace {

// PostgreSQL's type identifiers of the built-in types this model tells apart.
enum Oid {
    Bool = 16, Int8 = 20, Int2 = 21, Int4 = 23, Float4 = 700, Float8 = 701, Money = 790, Date = 1082, Time = 1083,
    Timestamp = 1114, TimestampTz = 1184, Numeric = 1700,
};

// A result too large to hold is refused with this text rather than shown in part.
DbException tooLarge(const DbException &e)
{
    // Only the server text is replaced; the rest of the error is kept.
    DbError error = e.error();
    error.serverText = QObject::tr("Výsledok dotazu je príliš veľký na zobrazenie. Zúžte ho podmienkou alebo výberom "
                                   "stĺpcov.");
    return DbException(error);
}

} // namespace

ReadOnlyRun::ReadOnlyRun(QObject *parent)
    : QAbstractTableModel(parent), m_cursor(QStringLiteral("tarvo_result")), m_reader(new QTimer(this))
{
    // Interval 0 fires whenever the event loop is idle, so chunks are read between user events
    // instead of blocking.
    m_reader->setInterval(0);
    connect(m_reader, &QTimer::timeout, this, &ReadOnlyRun::readChunk);
}

ReadOnlyRun::~ReadOnlyRun()
{
    m_cursor.close();
}

QStringList ReadOnlyRun::columnNames(const QStringList &serverNames)
{
    QStringList out;
    for (const QString &name : serverNames) {
        const QString spelled = DictionaryNames::fieldName(name);
        QString unique = spelled;
        // Case-insensitive suffixes: three columns spelled "Meno" become "Meno", "Meno_2" and
        // "Meno_3".
        for (int n = 2; out.contains(unique, Qt::CaseInsensitive); ++n)
            unique = spelled + QLatin1Char('_') + QString::number(n);
        out << unique;
    }
    return out;
}

void ReadOnlyRun::open(const QString &statement)
{
    close();
    m_errorPosition = 0;
    QStringList settings;
    if (!m_viewGroup.isEmpty())
        settings << QStringLiteral("SET LOCAL ROLE ") + SqlQuote::identifier(m_viewGroup);
    m_cursor.setSessionSettings(settings);
    // The limit is set in seconds and passed on in milliseconds; a negative timeout is clamped to
    // 0.
    m_cursor.setTimeLimit(qint64(qMax(0, m_timeout)) * 1000);
    try {
        m_cursor.open(m_db, statement, FirstRows);
    } catch (const DbException &e) {
        // The error position is taken before clear, which resets the cursor's state.
        m_errorPosition = m_cursor.errorPosition();
        m_cursor.clear();
        if (m_cursor.tooLarge())
            throw tooLarge(e);
        throw;
    }
    beginResetModel();
    QStringList server;
    for (int c = 0; c < m_cursor.columnCount(); ++c)
        server << m_cursor.columnName(c);
    m_names = columnNames(server);
    m_shownRows = m_cursor.rowCount();
    m_open = true;
    endResetModel();
    // The timer starts only when the first batch did not already reach the end.
    if (!m_cursor.atEnd())
        m_reader->start();
}

void ReadOnlyRun::close()
{
    m_reader->stop();
    m_cursor.close();
    // With no result shown the model is not reset, so views are not told of an empty change.
    if (!m_open && m_names.isEmpty())
        return;
    beginResetModel();
    m_cursor.clear();
    m_names.clear();
    m_shownRows = 0;
    m_open = false;
    endResetModel();
}

void ReadOnlyRun::appendRows(int before)
{
    const int now = m_cursor.rowCount();
    if (now > before) {
        // Only the new rows are announced: 100 shown and 150 read gives rows 100 to 149.
        beginInsertRows({}, before, now - 1);
        m_shownRows = now;
        endInsertRows();
    }
}

void ReadOnlyRun::failNow(const DbException &e)
{
    // The error is built before close, because close clears the cursor that tooLarge asks; it is
    // emitted, since a timer call has no caller to catch it.
    const DbError error = m_cursor.tooLarge() ? tooLarge(e).error() : e.error();
    close();
    Q_EMIT failed(error);
}

void ReadOnlyRun::readChunk()
{
    if (!isReading()) {
        m_reader->stop();
        return;
    }
    const int before = m_shownRows;
    try {
        m_cursor.readMore(ChunkRows);
    } catch (const DbException &e) {
        failNow(e);
        return;
    }
    appendRows(before);
    if (m_cursor.atEnd())
        m_reader->stop();
}

void ReadOnlyRun::readAll()
{
    if (!isReading())
        return;
    // The timer is stopped first so it cannot read while all the rows are fetched here; errors are
    // thrown instead of emitted.
    m_reader->stop();
    const int before = m_shownRows;
    try {
        m_cursor.readAll();
    } catch (const DbException &e) {
        const DbError error = m_cursor.tooLarge() ? tooLarge(e).error() : e.error();
        close();
        throw DbException(error);
    }
    appendRows(before);
}

int ReadOnlyRun::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int ReadOnlyRun::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant ReadOnlyRun::value(int row, int column) const
{
    // Out-of-range indexes return an invalid QVariant instead of reaching the cursor.
    if (row < 0 || row >= m_shownRows || column < 0 || column >= m_names.size())
        return {};
    return m_cursor.value(row, column);
}

bool ReadOnlyRun::isBoolean(int column) const
{
    return column >= 0 && column < m_names.size() && m_cursor.columnOid(column) == Bool;
}

bool ReadOnlyRun::isNumeric(int column) const
{
    if (column < 0 || column >= m_names.size())
        return false;
    const int o = m_cursor.columnOid(column);
    return o == Int2 || o == Int4 || o == Int8 || o == Float4 || o == Float8 || o == Numeric || o == Money;
}

QString ReadOnlyRun::widest(int column) const
{
    if (column < 0 || column >= m_names.size())
        return {};
    const QString date = GridColumn::dateFormat();
    const QString time = QStringLiteral("00:00:00");
    switch (m_cursor.columnOid(column)) {
    case Date: return date;
    case Time: return time;
    case Timestamp:
    case TimestampTz: return date + QLatin1Char(' ') + time;
    default: break;
    }
    // Non-numeric, non-time columns have no sample; numbers use the longest text among the rows
    // read so far.
    if (!isNumeric(column))
        return {};
    QString longest;
    for (int r = 0; r < m_shownRows; ++r) {
        const QString t = text(r, column);
        if (t.size() > longest.size())
            longest = t;
    }
    // Digits become zeros so the sample measures like the widest digit: "123.45" gives "000.00".
    for (QChar &c : longest)
        if (c.isDigit())
            c = QLatin1Char('0');
    return longest;
}

int ReadOnlyRun::columnIndex(const QString &name) const
{
    for (int c = 0; c < m_names.size(); ++c)
        if (m_names.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString ReadOnlyRun::text(int row, int column) const
{
    return GridModel::textOf(value(row, column), m_cursor.columnOid(column));
}

QVariant ReadOnlyRun::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Boolean columns show a check box only, with no text.
        return isBoolean(col) ? QVariant() : QVariant(text(index.row(), col));
    case Qt::EditRole:
        return value(index.row(), col);
    case Qt::CheckStateRole:
        if (isBoolean(col))
            return value(index.row(), col).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((isNumeric(col) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant ReadOnlyRun::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_names.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_names.at(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter) | int(Qt::TextWordWrap);
    return {};
}

QList<ExportSource::Column> ReadOnlyRun::exportColumns() const
{
    QList<Column> out;
    for (int c = 0; c < m_names.size(); ++c) {
        Column e;
        e.fieldName = m_names.at(c);
        e.kind = GridModel::kindOf(m_cursor.columnOid(c));
        out << e;
    }
    return out;
}

qint64 ReadOnlyRun::exportRowCount() const
{
    // The count loads every remaining row first, so it may throw DbException and stop background
    // reading.
    const_cast<ReadOnlyRun *>(this)->readAll();
    return m_shownRows;
}

QVariant ReadOnlyRun::exportValue(qint64 row, int column) const
{
    return value(int(row), column);
}

QString ReadOnlyRun::exportText(qint64 row, int column) const
{
    return text(int(row), column);
}
