/*
 * Holds the log as a string list exposed as a flat list model, colouring each line from its text
 * whenever the view asks. append returns the row number that replace and appendTo later use to
 * complete a line; rows out of range are ignored.
 */
#include "LogModel.h"

// The checks run in order, so a line holding both "[OK]" and "[Chyba" is blue; in the Main palette
// "prerušená" and "PREVOD ÚDAJOV:" leave a line black unless another marker matches.
QColor LogModel::lineColor(const QString &text, Palette palette)
{
    const bool conversion = palette == Palette::Conversion;
    if (text.contains(QLatin1String("[OK]")))
        return QColor(0x00, 0x00, 0xFF);
    if (text.contains(QStringLiteral("[Kód:")) || text.contains(QLatin1String("[Chyba"))
        || (conversion && text.contains(QStringLiteral("prerušená"))))
        return QColor(0xFF, 0x00, 0x00);
    if (text.contains(QLatin1String("Testujem")))
        return QColor(0x00, 0x80, 0x00);
    if (text.contains(QStringLiteral("Databáza")) || (conversion && text.contains(QStringLiteral("PREVOD ÚDAJOV:"))))
        return QColor(0x80, 0x00, 0x00);
    return QColor(0x00, 0x00, 0x00);
}

int LogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_lines.at(index.row());
    if (role == Qt::ForegroundRole)
        return lineColor(m_lines.at(index.row()), m_palette);
    return {};
}

int LogModel::append(const QString &text)
{
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append(text);
    endInsertRows();
    return row;
}

void LogModel::replace(int line, const QString &text)
{
    if (line < 0 || line >= m_lines.size())
        return;
    m_lines[line] = text;
    // Only the changed row is signalled, so the view repaints that line with its recomputed
    // colour.
    Q_EMIT dataChanged(index(line), index(line));
}

void LogModel::appendTo(int line, const QString &text)
{
    if (line < 0 || line >= m_lines.size())
        return;
    replace(line, m_lines.at(line) + text);
}

void LogModel::clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}
