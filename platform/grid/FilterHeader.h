#pragma once

#include <QHeaderView>
#include <QList>

class QLineEdit;

// The grid's column titles: word-wrapped, the sort mark drawn by the title, and an optional
// filter bar of one edit per column under the titles. The header only reports what was typed
// (filterChanged); the grid decides what it means.
class FilterHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit FilterHeader(QWidget *parent = nullptr);

    void setFilterBarVisible(bool visible);
    bool isFilterBarVisible() const { return m_barVisible; }
    void setFilterable(int column, bool filterable);   // columns not allowed get a disabled edit
    void setFilterText(int column, const QString &text);
    QString filterText(int column) const;
    void clearFilters();
    QLineEdit *filterEditor(int column) const { return m_editors.value(column); }

    // 0 none, 1 ascending, 2 descending
    void setSortMark(int column, int mark);
    int sortMarkColumn() const { return m_markColumn; }
    int sortMark() const { return m_mark; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void filterChanged(int column, const QString &text);

protected:
    void updateGeometries() override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void rebuildEditors();
    void placeEditors();
    int editorHeight() const;

    QList<QLineEdit *> m_editors;
    QList<bool> m_filterable;
    bool m_barVisible = false;
    int m_markColumn = -1;
    int m_mark = 0;
};
