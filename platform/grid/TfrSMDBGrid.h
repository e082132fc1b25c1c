#pragma once

#include "GridModel.h"
#include "GridView.h"

#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class GridFooter;
class QAction;

// The grid frame of the lists: the grid with its model and query, the filter bar, the footer,
// the popup "Načítať znova (Refresh)" / "Export údajov..." and the tick commands.
class TfrSMDBGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TfrSMDBGrid(QWidget *parent = nullptr);

    GridView *SMDBGrid;
    GridModel *SMDBGridDataSource;
    GridQuery *SMDBGridAdsQuery;
    GridFooter *Footer;
    QMenu *PopupMenu;
    QAction *mnuRefresh;
    QAction *mnuExport;
    QString fName;

    // The list's columns: titles, widths, hidden columns.
    void setColumns(const QList<GridColumn> &columns);
    // Re-runs the query and keeps the current row when it is still there (throws DbException).
    void reopen();
    // The footer cells the columns define (their text, the row count once counted, the sums);
    // written whenever the rows are opened, counted or filtered. A grid whose columns define none
    // leaves the footer to its form.
    void writeFooters();

    void frButtons1btnFilterClick();
    void mnuRefreshClick();
    void mnuExportClick();
    void SetFieldsForFilter();
    QStringList filterFields() const { return m_filterFields; }
    bool isFilterBarShown() const;
    // Applies what the filter bar holds now, without waiting for typing to pause.
    void applyFilters();

    // Ticks ("Vybrať všetko", "Zrušiť výber", "Inverzné označenie"); the current row stays.
    void selectAll();
    void unselectAll();
    void invertSelection();

    int currentRow() const { return SMDBGrid->currentRow(); }
    QString currentKey() const;
    bool locateKey(const QString &key);

Q_SIGNALS:
    void filterChanged();       // after the filtered rows are shown
    void changeSelection();     // ticks changed
    void refreshed();
    void titleClicked(int column);

private:
    void onFilterTyped(int column, const QString &text);
    void applyWidths();
    int contentWidth(const QString &widest) const;   // the column width that holds the value whole

    QStringList m_filterFields;
    QTimer m_filterTimer;
};
