/*
 * Displays a list's rows as a read-only grid, with row numbers and optional tick boxes in the row
 * header. RowHeader finds its GridModel by casting its model. While the model is tickable,
 * RowHeader widens itself, draws a box in each section and toggles the row's tick when the left
 * strip is pressed. GridView installs a FilterHeader and a RowHeader and selects whole rows one at
 * a time. It moves the current row while keeping the current column, measures column widths, and
 * handles Enter and Space itself.
 */
#include "GridView.h"

#include "FilterHeader.h"
#include "GridModel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {
// Width of the tick strip at the left of each row-header section. Presses where x < TickBox + 4 =
// 20 px toggle the tick, and sizeHint reserves the same 20 px. The box itself is drawn 11 px wide
// starting 4 px in.
constexpr int TickBox = 16;
}

RowHeader::RowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSectionResizeMode(QHeaderView::Fixed);
}

GridModel *RowHeader::gridModel() const
{
    return qobject_cast<GridModel *>(model());
}

QSize RowHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Sized for the row count's digits, e.g. 250 rows measure "999". An empty model still counts
    // as one digit.
    const int digits = QString::number(qMax(1, count())).size();
    int w = fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('9'))) + 12;
    if (gridModel() && gridModel()->isTickable())
        w += TickBox + 4;
    s.setWidth(qMax(w, 24));
    return s;
}

void RowHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base section is painted between save and restore, so its pen and brush do not carry into
    // the box drawing.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    GridModel *m = gridModel();
    if (!m || !m->isTickable())
        return;
    // An 11x11 box 4 px from the left edge, its top 5 px above the section's vertical centre.
    const QRect box(rect.left() + 4, rect.center().y() - 5, 11, 11);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(palette().color(QPalette::Dark));
    painter->setBrush(palette().color(QPalette::Base));
    painter->drawRect(box);
    if (m->isTicked(logicalIndex)) {
        painter->setPen(QPen(palette().color(QPalette::Text), 2));
        const QPointF tick[] = {{box.left() + 2.5, box.center().y() + 0.5},
                                {box.left() + 4.5, box.bottom() - 2.0},
                                {box.right() - 2.0, box.top() + 2.5}};
        painter->drawPolyline(tick, 3);
    }
    painter->restore();
}

void RowHeader::mousePressEvent(QMouseEvent *event)
{
    GridModel *m = gridModel();
    const int row = logicalIndexAt(event->position().toPoint());
    // A press on the tick strip only toggles the tick and returns before the base handler, so it
    // neither selects nor clicks the row. logicalIndexAt gives -1 below the last row, which falls
    // through to the base.
    if (m && m->isTickable() && row >= 0 && event->position().x() < TickBox + 4) {
        m->setTicked(row, !m->isTicked(row));
        return;
    }
    QHeaderView::mousePressEvent(event);
}

GridView::GridView(QWidget *parent) : QTableView(parent), m_header(new FilterHeader(this))
{
    setHorizontalHeader(m_header);
    setVerticalHeader(new RowHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setSortingEnabled(false);
    // Rows are the font height plus 4 px, but never less than 17 px.
    verticalHeader()->setDefaultSectionSize(qMax(17, fontMetrics().height() + 4));
    verticalHeader()->setMinimumSectionSize(qMax(17, fontMetrics().height() + 4));
    m_header->setMinimumHeight(24);
}

GridModel *GridView::gridModel() const
{
    return qobject_cast<GridModel *>(model());
}

int GridView::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void GridView::setCurrentRow(int row)
{
    // An out-of-range row, or no model, clears both the selection and the current index.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelection();
        setCurrentIndex({});
        return;
    }
    // Keeps the current column, moving right past hidden columns, e.g. hidden 0 and visible 1
    // gives column 1. The loop stops at the last column even if it is hidden.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < model()->columnCount() - 1 && isColumnHidden(column))
        ++column;
    const QModelIndex index = model()->index(row, column);
    setCurrentIndex(index);
    selectRow(row);
    scrollTo(index);
}

int GridView::contentWidth(const QString &widest) const
{
    if (widest.isEmpty())
        return 0;
    const QFontMetrics metrics(font());
    // Picks the digit with the widest glyph. Every '0' in the pattern is then measured as that
    // digit, so "00.00.0000" fits any date.
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    QString text = widest;
    text.replace(QLatin1Char('0'), digit);
    // The cell's text margins on both sides, the grid line and a little air.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 5;
    return metrics.horizontalAdvance(text) + margins;
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Enter with no modifier moves focus to the next widget instead of reaching the table. With a
    // modifier it goes to QTableView.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    // Space toggles the tick of the current row, and only while the model is tickable and a row is
    // current.
    if (event->key() == Qt::Key_Space && gridModel() && gridModel()->isTickable() && currentRow() >= 0) {
        gridModel()->setTicked(currentRow(), !gridModel()->isTicked(currentRow()));
        return;
    }
    QTableView::keyPressEvent(event);
}
