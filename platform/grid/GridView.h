#pragma once

#include <QHeaderView>
#include <QTableView>

class FilterHeader;
class GridModel;

// Row numbers in the row header, with a tick box in front of them when the model ticks rows.
class RowHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit RowHeader(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    GridModel *gridModel() const;
};

// The read-only grid of a list: whole-row selection, filter-bar titles, row numbers, ticks
// (click the box or press Space), Enter moving on like Tab.
class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    FilterHeader *filterHeader() const { return m_header; }
    GridModel *gridModel() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // The column width that holds a value of the form `widest` whole in this grid's font ('0'
    // stands for any digit and is measured as the widest one); 0 for an empty text.
    int contentWidth(const QString &widest) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    FilterHeader *m_header;
};
