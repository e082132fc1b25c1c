#pragma once

#include <QMap>
#include <QWidget>

class QTableView;

// The footer line under a grid: one cell under each column, kept aligned with the titles while
// columns are resized or the grid scrolls.
class GridFooter : public QWidget
{
    Q_OBJECT
public:
    explicit GridFooter(QTableView *grid, QWidget *parent = nullptr);

    void setCell(int column, const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QString cell(int column) const { return m_cells.value(column).text; }
    void clear();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Cell { QString text; Qt::Alignment alignment; };
    QTableView *m_grid;
    QMap<int, Cell> m_cells;
};
