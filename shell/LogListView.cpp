/*
 * Configures the log's list view: a delegate paints each line as single-line text from the item's
 * top-left corner in the model's foreground colour, and gives every item the view's itemHeight and
 * horizontalExtent as its size. Changing either value relays out the items, and resized lets the
 * owner recompute the extent.
 */
#include "LogListView.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {
class LineDelegate : public QStyledItemDelegate
{
public:
    explicit LineDelegate(LogListView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        // Text beyond the item's rectangle, which is the extent wide, is cut off rather than drawn
        // over neighbouring rows.
        p->setClipRect(option.rect);
        p->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        p->setFont(option.font);
        p->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {std::max(m_view->horizontalExtent(), 1), m_view->itemHeight()};
    }

private:
    LogListView *m_view;
};
} // namespace

LogListView::LogListView(QWidget *parent) : QListView(parent)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new LineDelegate(this));
}

void LogListView::setItemHeight(int height)
{
    // Heights below 1 are raised to 1.
    m_itemHeight = std::max(height, 1);
    doItemsLayout();
}

void LogListView::setHorizontalExtent(int width)
{
    if (width == m_extent)
        return;
    m_extent = width;
    doItemsLayout();
}

void LogListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    Q_EMIT resized();
}
