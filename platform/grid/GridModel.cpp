#include "GridModel.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

namespace {
enum Oid { Bool = 16, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid_ = 26, Float4 = 700, Float8 = 701,
           Money = 790, BpChar = 1042, VarChar = 1043, Date = 1082, Time = 1083, Timestamp = 1114,
           TimestampTz = 1184, Numeric = 1700, Bytea = 17, Name = 19 };
}

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::open()
{
    beginResetModel();
    m_open = false;
    m_rows = 0;
    m_result = QSqlQuery();
    try {
        m_result = m_query.run(m_db);
    } catch (...) {
        endResetModel();
        throw;
    }
    const QSqlRecord rec = m_result.record();
    m_resultColumn.clear();
    m_oids.clear();
    for (const GridColumn &c : m_query.columns()) {
        int found = -1;
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i).compare(c.fieldName, Qt::CaseInsensitive) == 0)
                found = i;
        m_resultColumn << found;
        m_oids << (found >= 0 ? rec.field(found).typeID() : 0);
    }
    m_rows = m_result.size();
    if (m_rows < 0) {   // a driver that does not know the size: count by walking
        m_rows = 0;
        while (m_result.seek(m_rows))
            ++m_rows;
    }
    m_open = true;
    if (m_keyFields.isEmpty())
        m_ticks.clear();
    endResetModel();
    Q_EMIT opened();
    Q_EMIT ticksChanged();
}

void GridModel::close()
{
    beginResetModel();
    m_result = QSqlQuery();
    m_open = false;
    m_rows = 0;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_query.columns().size());
}

bool GridModel::seek(int row) const
{
    if (!m_open || row < 0 || row >= m_rows)
        return false;
    return m_result.at() == row || m_result.seek(row);
}

int GridModel::oid(int column) const
{
    return column >= 0 && column < m_oids.size() ? m_oids.at(column) : 0;
}

QVariant GridModel::value(int row, int column) const
{
    if (column < 0 || column >= m_resultColumn.size() || m_resultColumn.at(column) < 0 || !seek(row))
        return {};
    return m_result.value(m_resultColumn.at(column));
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

QString GridModel::text(int row, int column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return {};
    switch (oid(column)) {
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
    case Numeric: {
        static const QLocale sk = [] {
            QLocale l(QLocale::Slovak, QLocale::Slovakia);
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l;
        }();
        return sk.toString(v.toDouble(), 'g', 15);
    }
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

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return isBoolean(col) ? QVariant() : QVariant(text(index.row(), col));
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
        return c.caption();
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

int GridModel::findKey(const QString &key) const
{
    if (key.isNull())
        return -1;
    for (int r = 0; r < m_rows; ++r)
        if (rowKey(r) == key)
            return r;
    return -1;
}

int GridModel::locatePrefix(const QString &fieldName, const QString &text) const
{
    const int col = m_query.columnIndex(fieldName);
    if (col < 0)
        return -1;
    for (int r = 0; r < m_rows; ++r)
        if (this->text(r, col).startsWith(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

bool GridModel::isTicked(int row) const
{
    return row >= 0 && row < m_rows && m_ticks.contains(rowKey(row));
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
    for (int r = 0; r < m_rows; ++r)
        m_ticks.insert(rowKey(r));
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

void GridModel::invertTicks()
{
    QSet<QString> inverted;
    for (int r = 0; r < m_rows; ++r) {
        const QString key = rowKey(r);
        if (!m_ticks.contains(key))
            inverted.insert(key);
    }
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
    for (int r = 0; r < m_rows; ++r)
        if (m_ticks.contains(rowKey(r)))
            rows << r;
    return rows;
}

int GridModel::tickedCount() const
{
    return int(tickedRows().size());
}

QStringList GridModel::tickedKeys() const
{
    QStringList keys;
    for (int r : tickedRows())
        keys << rowKey(r);
    return keys;
}

QList<ExportSource::Column> GridModel::exportColumns() const
{
    QList<Column> out;
    for (int i = 0; i < m_query.columns().size(); ++i) {
        const GridColumn &c = m_query.columns().at(i);
        Column e;
        e.fieldName = m_resultColumn.value(i, -1) >= 0 ? c.fieldName : QString();
        e.visible = c.visible;
        switch (oid(i)) {
        case Int2: case Int4:
            e.kind = FieldKind::Integer;
            break;
        case Int8: case Float4: case Float8: case Numeric:
            e.kind = FieldKind::Float;
            break;
        case Money: case Bytea:
            e.kind = FieldKind::Other;
            break;
        default:
            e.kind = FieldKind::Text;
        }
        out << e;
    }
    return out;
}
