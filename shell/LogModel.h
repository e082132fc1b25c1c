#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QStringList>

// The lines of the main window's log. Lines are coloured by what they contain, so a line that an
// operation completes with "[OK]" turns blue and one completed with an error turns red.
class LogModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The conversion tool's log also shows interrupted work in red and the start of the data
    // transfer in maroon.
    enum class Palette { Main, Conversion };
    static QColor lineColor(const QString &text, Palette palette = Palette::Main);
    void setPalette(Palette palette) { m_palette = palette; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int append(const QString &text);              // index of the new line
    void replace(int line, const QString &text);
    void appendTo(int line, const QString &text);
    void clear();
    const QStringList &lines() const { return m_lines; }
    QString line(int i) const { return m_lines.value(i); }

private:
    QStringList m_lines;
    Palette m_palette = Palette::Main;
};
