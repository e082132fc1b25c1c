/*
 * Draws a strip under a QTableView with one text cell per visible column, placed by the horizontal
 * header's section geometry so cells follow resizing and horizontal scrolling. setCell and clear
 * change a map of text keyed by column and repaint; columns with no entry show only their divider.
 */
#include "GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

GridFooter::GridFooter(QTableView *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    auto repaint = [this] { update(); };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize GridFooter::sizeHint() const
{
    return {100, 21};
}

void GridFooter::setCell(int column, const QString &text, Qt::Alignment alignment)
{
    m_cells.insert(column, {text, alignment});
    update();
}

void GridFooter::clear()
{
    m_cells.clear();
    update();
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QHeaderView *h = m_grid->horizontalHeader();
    // Column x-positions start after the frame and any visible row header, matching the viewport.
    const int left = m_grid->frameWidth() + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        // Positions are viewport-relative and negative when scrolled: left 30, position -50, size
        // 40 gives right edge 19, below 30, so it is skipped.
        const QRect r(left + h->sectionViewportPosition(c), 1, h->sectionSize(c), height() - 1);
        if (r.right() < left)
            continue;
        // The clip stops partly scrolled columns from drawing over the row-header area.
        p.setClipRect(QRect(left, 0, width() - left, height()));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        const auto it = m_cells.constFind(c);
        if (it == m_cells.cend())
            continue;
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(2, 0, -3, 0), int(it->alignment), it->text);
    }
}
