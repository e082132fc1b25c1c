/*
 * Assembles a list's grid frame: a GridView on a GridModel whose query holds the columns and
 * filters, a footer below it, and a context menu for refresh and export. Typing in the filter
 * header restarts a 300 ms single-shot timer, and only its timeout rebuilds the query's filters
 * and reopens, so a burst of keystrokes costs one query. reopen keeps the current row by its key
 * and falls back to the old row number. The footers are rewritten when the model opens or counts
 * and when the filter changes.
 */
#include "TfrSMDBGrid.h"

#include "DbError.h"
#include "DialogService.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "TfExport.h"

#include <QAction>
#include <QVBoxLayout>

#include <algorithm>

TfrSMDBGrid::TfrSMDBGrid(QWidget *parent)
    : QWidget(parent),
      SMDBGrid(new GridView(this)),
      SMDBGridDataSource(new GridModel(this)),
      SMDBGridAdsQuery(&SMDBGridDataSource->query()),
      Footer(nullptr),
      PopupMenu(new QMenu(this)),
      mnuRefresh(PopupMenu->addAction(tr("Načítať znova (Refresh)"))),
      mnuExport(PopupMenu->addAction(tr("Export údajov...")))
{
    SMDBGrid->setModel(SMDBGridDataSource);
    Footer = new GridFooter(SMDBGrid, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SMDBGrid);
    layout->addWidget(Footer);

    SMDBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SMDBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu->popup(SMDBGrid->viewport()->mapToGlobal(pos)); });
    connect(mnuRefresh, &QAction::triggered, this, &TfrSMDBGrid::mnuRefreshClick);
    connect(mnuExport, &QAction::triggered, this, &TfrSMDBGrid::mnuExportClick);
    connect(SMDBGrid->filterHeader(), &FilterHeader::filterChanged, this, &TfrSMDBGrid::onFilterTyped);
    connect(SMDBGrid->filterHeader(), &QHeaderView::sectionClicked, this, &TfrSMDBGrid::titleClicked);
    connect(SMDBGridDataSource, &GridModel::ticksChanged, this, &TfrSMDBGrid::changeSelection);
    connect(SMDBGridDataSource, &GridModel::opened, this, &TfrSMDBGrid::writeFooters);
    connect(SMDBGridDataSource, &GridModel::counted, this, &TfrSMDBGrid::writeFooters);
    connect(this, &TfrSMDBGrid::filterChanged, this, &TfrSMDBGrid::writeFooters);
    // Errors the model reports through its failed signal are shown to the user here.
    connect(SMDBGridDataSource, &GridModel::failed, this, [this](const DbError &e) {
        DialogService::instance().error(this, tr("Chyba"), e.serverText);
    });

    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(300);
    connect(&m_filterTimer, &QTimer::timeout, this, &TfrSMDBGrid::applyFilters);
}

void TfrSMDBGrid::setColumns(const QList<GridColumn> &columns)
{
    SMDBGridDataSource->close();
    SMDBGridAdsQuery->setColumns(columns);
    SMDBGridDataSource->close();   // resets the column count of the view
    // The visibility flags and widths of the new columns are applied again.
    applyWidths();
}

int TfrSMDBGrid::contentWidth(const QString &widest) const
{
    return SMDBGrid->contentWidth(widest);
}

void TfrSMDBGrid::applyWidths()
{
    const QList<GridColumn> &columns = SMDBGridAdsQuery->columns();
    for (int i = 0; i < columns.size(); ++i) {
        SMDBGrid->setColumnHidden(i, !columns.at(i).visible);
        // A column is never narrower than its widest sample value: a set width of 60 with a
        // content width of 90 gives 90.
        SMDBGrid->setColumnWidth(i, qMax(columns.at(i).width, contentWidth(columns.at(i).widest)));
    }
}

void TfrSMDBGrid::writeFooters()
{
    const QList<GridColumn> &columns = SMDBGridAdsQuery->columns();
    // If no column defines a footer, the footer is left untouched for the form to fill.
    if (std::none_of(columns.cbegin(), columns.cend(), [](const GridColumn &c) { return c.footer != GridColumn::Footer::None; }))
        return;
    // A long list shows its first rows before its count arrives (the footer follows then).
    const bool counted = SMDBGridDataSource->isOpen() && SMDBGridDataSource->isCounted();
    Footer->clear();
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns.at(i);
        if (c.footer == GridColumn::Footer::Count)
            Footer->setCell(i, counted ? QString::number(SMDBGridDataSource->rowCount()) : QString(), c.footerAlignment);
        else if (c.footer == GridColumn::Footer::Sum)
            Footer->setCell(i, SMDBGridDataSource->footerSum(i), c.footerAlignment);
        else if (c.footer == GridColumn::Footer::Text)
            Footer->setCell(i, c.footerText, c.footerAlignment);
    }
}

QString TfrSMDBGrid::currentKey() const
{
    const int row = currentRow();
    return row >= 0 ? SMDBGridDataSource->rowKey(row) : QString();
}

bool TfrSMDBGrid::locateKey(const QString &key)
{
    const int row = SMDBGridDataSource->findKey(key);
    if (row >= 0)
        SMDBGrid->setCurrentRow(row);
    return row >= 0;
}

void TfrSMDBGrid::reopen()
{
    // The key and the row number are both taken before open, which replaces the rows.
    const QString key = currentKey();
    const int oldRow = currentRow();
    SMDBGridDataSource->open();
    applyWidths();
    if (!locateKey(key))
        SMDBGrid->setCurrentRow(SMDBGridDataSource->rowCount() > 0 ? qBound(0, oldRow, SMDBGridDataSource->rowCount() - 1) : -1);
    Q_EMIT refreshed();
}

bool TfrSMDBGrid::isFilterBarShown() const
{
    return SMDBGrid->filterHeader()->isFilterBarVisible();
}

void TfrSMDBGrid::frButtons1btnFilterClick()
{
    FilterHeader *header = SMDBGrid->filterHeader();
    if (header->isFilterBarVisible()) {
        header->setFilterBarVisible(false);
        header->clearFilters();
        // The pending timer is stopped so that text typed before hiding does not apply after the
        // bar is gone.
        m_filterTimer.stop();
        const bool wasFiltered = SMDBGridAdsQuery->isFiltered();
        SMDBGridAdsQuery->clearFilters();
        // Reopens only if a filter was in effect, sparing a query when the rows would not change.
        if (wasFiltered && SMDBGridDataSource->isOpen())
            reopen();
    } else {
        header->setFilterBarVisible(true);
        const QList<GridColumn> &columns = SMDBGridAdsQuery->columns();
        for (int i = 0; i < columns.size(); ++i)
            header->setFilterable(i, m_filterFields.contains(columns.at(i).fieldName, Qt::CaseInsensitive));
    }
    // Emitted both when showing and when hiding the bar, even when no rows change.
    Q_EMIT filterChanged();
}

void TfrSMDBGrid::onFilterTyped(int, const QString &)
{
    m_filterTimer.start();
}

void TfrSMDBGrid::applyFilters()
{
    // Stops a pending timeout, so a direct call does not apply the filters a second time.
    m_filterTimer.stop();
    FilterHeader *header = SMDBGrid->filterHeader();
    const QList<GridColumn> &columns = SMDBGridAdsQuery->columns();
    // Every filter is rebuilt from the header each time, so a cleared cell removes its filter;
    // with the bar hidden the query ends up unfiltered.
    SMDBGridAdsQuery->clearFilters();
    if (header->isFilterBarVisible())
        for (int i = 0; i < columns.size(); ++i)
            if (m_filterFields.contains(columns.at(i).fieldName, Qt::CaseInsensitive))
                SMDBGridAdsQuery->setFilter(columns.at(i).fieldName, header->filterText(i).trimmed());
    try {
        // A failed query is reported here instead of escaping the timer slot.
        reopen();
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), e.error().serverText);
    }
    // Emitted even when reopening failed.
    Q_EMIT filterChanged();
}

void TfrSMDBGrid::mnuRefreshClick()
{
    try {
        reopen();
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), e.error().serverText);
    }
}

void TfrSMDBGrid::mnuExportClick()
{
    // fName is the default file name the export dialog offers.
    ExportSMDBGrid(SMDBGrid, SMDBGridDataSource, fName);
}

void TfrSMDBGrid::SetFieldsForFilter()
{
    m_filterFields.clear();
    for (const GridColumn &c : SMDBGridAdsQuery->columns())
        if (c.visible)
            m_filterFields << c.fieldName;
}

void TfrSMDBGrid::selectAll()
{
    SMDBGridDataSource->tickAll();
}

void TfrSMDBGrid::unselectAll()
{
    SMDBGridDataSource->untickAll();
}

void TfrSMDBGrid::invertSelection()
{
    const int row = currentRow();
    SMDBGridDataSource->invertTicks();
    // The row taken before inverting is set again afterwards.
    SMDBGrid->setCurrentRow(row);
}
