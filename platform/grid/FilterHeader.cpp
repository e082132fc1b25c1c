/*
 * Provides a horizontal header that reserves a strip under its titles, as a bottom viewport
 * margin, and lays one QLineEdit per section into it. rebuildEditors() keeps one editor per
 * section, by logical index, whenever the section count changes; placeEditors() moves them after
 * resizes, scrolling and geometry updates. Each editor's text change is re-emitted as
 * filterChanged with its column. paintSection() adds the sort triangle for the marked column.
 */
#include "FilterHeader.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

FilterHeader::FilterHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    setMinimumSectionSize(8);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeEditors);
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeader::rebuildEditors);
    // Only a QTableView parent lets the editors follow horizontal scrolling.
    if (auto *view = qobject_cast<QTableView *>(parent))
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterHeader::placeEditors);
}

int FilterHeader::editorHeight() const
{
    // Example: a 16-pixel font gives 24-pixel editors.
    return fontMetrics().height() + 8;
}

QSize FilterHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The title row is at least 24 pixels tall, plus the editor strip while the bar shows.
    s.setHeight(qMax(24, s.height()) + (m_barVisible ? editorHeight() : 0));
    return s;
}

void FilterHeader::rebuildEditors()
{
    const int n = count();
    while (m_editors.size() > n)
        delete m_editors.takeLast();
    while (m_editors.size() < n) {
        const int column = int(m_editors.size());
        auto *edit = new QLineEdit(this);
        edit->setPlaceholderText(tr("Filter"));
        edit->setVisible(m_barVisible);
        // The column is fixed when the editor is made; editors are only added or removed at the
        // end, so it stays equal to the editor's index.
        connect(edit, &QLineEdit::textChanged, this, [this, column](const QString &text) {
            Q_EMIT filterChanged(column, text);
        });
        m_editors << edit;
    }
    // New columns default to filterable; flags already set by setFilterable() are kept.
    m_filterable.resize(n, true);
    for (int i = 0; i < n; ++i)
        m_editors.at(i)->setEnabled(m_filterable.at(i));
    placeEditors();
}

void FilterHeader::setFilterBarVisible(bool visible)
{
    m_barVisible = visible;
    rebuildEditors();
    for (QLineEdit *e : std::as_const(m_editors))
        e->setVisible(visible);
    updateGeometries();
}

void FilterHeader::setFilterable(int column, bool filterable)
{
    // A flag may be set before its editor exists; rebuildEditors() applies it later.
    if (column >= m_filterable.size())
        m_filterable.resize(column + 1, true);
    m_filterable[column] = filterable;
    if (QLineEdit *e = m_editors.value(column))
        e->setEnabled(filterable);
}

void FilterHeader::setFilterText(int column, const QString &text)
{
    if (QLineEdit *e = m_editors.value(column))
        e->setText(text);
}

QString FilterHeader::filterText(int column) const
{
    const QLineEdit *e = m_editors.value(column);
    return e ? e->text() : QString();
}

void FilterHeader::clearFilters()
{
    for (QLineEdit *e : std::as_const(m_editors)) {
        // Blocked so that clearing emits no filterChanged; the caller has to refilter once itself.
        const QSignalBlocker block(e);
        e->clear();
    }
}

void FilterHeader::setSortMark(int column, int mark)
{
    m_markColumn = column;
    m_mark = mark;
    viewport()->update();
}

void FilterHeader::updateGeometries()
{
    // The margin shrinks the viewport, and placeEditors() puts the editors just below it.
    setViewportMargins(0, 0, 0, m_barVisible ? editorHeight() : 0);
    QHeaderView::updateGeometries();
    placeEditors();
}

void FilterHeader::placeEditors()
{
    if (!m_barVisible)
        return;
    const int y = viewport()->geometry().bottom() + 1;
    for (int i = 0; i < m_editors.size(); ++i) {
        QLineEdit *e = m_editors.at(i);
        // A hidden section hides its editor; sectionViewportPosition() accounts for scrolling and
        // moved sections.
        if (isSectionHidden(i)) {
            e->hide();
            continue;
        }
        e->setGeometry(sectionViewportPosition(i), y, sectionSize(i), editorHeight());
        e->show();
    }
}

void FilterHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // save and restore keep the base painting's state changes from reaching the mark.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != m_markColumn || m_mark == 0)
        return;
    // A small triangle at the right of the title: up for ascending, down for descending.
    const qreal x = rect.right() - 12, y = rect.center().y();
    // An 8 by 6 pixel triangle starting 12 pixels left of the section's right edge, centred
    // vertically.
    const QPointF up[] = {{x, y + 3}, {x + 8, y + 3}, {x + 4, y - 3}};
    const QPointF down[] = {{x, y - 3}, {x + 8, y - 3}, {x + 4, y + 3}};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::ButtonText));
    // Mark 1 draws the up triangle; any other nonzero mark draws the down one.
    painter->drawPolygon(m_mark == 1 ? up : down, 3);
    painter->restore();
}
