#pragma once

#include "GridColumn.h"

#include <QColor>
#include <QDialog>
#include <QVariantList>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class GridFooter;
class GridModel;
class QAction;
class QMenuBar;
class TfrButtons;
class TfrSMDBGrid;

// What a list tells the list-form base about itself.
struct ListFormConfig
{
    QString caption;
    QString select;                 // the list's select, without ORDER BY
    QVariantMap bindings;           // its bound values (":name" -> value)
    QList<GridColumn> columns;
    QString initialSort;            // field name of the first sort column
    int initialSortType = 1;        // its direction: 1 ascending, 2 descending
    QStringList keyFields;          // identify a row across re-queries and for the ticks
    bool tickable = false;

    QString templateFile;           // "adresy.pts": printed as "REPORT\adresy.pts"; a name with
                                    // its folder ("report\zp.pts") as written
    QString printTitle;
    QStringList printParams;        // the list's own parameters, before the subset
    QStringList subsetEqualFields;  // written as field=value in the subset text
    QString exportName;             // default export file name

    int filterStateColumn = -1;     // footer cell showing " zapnutý" / " vypnutý"
    QString filterOn = QStringLiteral(" zapnutý");
    QString filterOff = QStringLiteral(" vypnutý");
    QString filterStateSuffix;      // text following the state in the same cell

    // A failed query first shows its statement (an information box), then passes the error on.
    bool showStatementOnError = false;
    // F3 while the sort column's find box is off (GridColumn::findable false): an information.
    QString findOffMessage;
    // The text colour of a row (a list marking expired rows); unset leaves the grid's own.
    std::function<QColor(const GridModel &model, int row)> rowColor;
};

// The base of every list form: the grid frame and the button bar, sorting by title clicks with
// the find box on the sort column, the filter bar, the footer, the picker mode, the print menu
// and the closing rules. A list fills a ListFormConfig and may replace the save and locate steps.
class ListFormDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result { Cancel = QDialog::Rejected, Ok = QDialog::Accepted, Close = 11 };

    explicit ListFormDialog(QWidget *parent = nullptr);

    TfrSMDBGrid *frSMDBGrid1;
    TfrButtons *frButtons1;
    QMenuBar *MainMenu;
    QAction *mnuTlacit;

    // List-form state.
    QString Triedit;
    int TrieditId = -1;
    int SortType = 1;    // 1 ascending, 2 descending
    bool btn_OK = false; // picker mode, set by the caller before the form is shown

    // Keeping the current record: by default the row's key fields; a list may hand these to the
    // shared current-record state instead.
    std::function<void(GridModel &model, int row)> saveCurrent;
    std::function<int(GridModel &model)> locateCurrent;
    // The print's parameters after the municipality's two, computed when the list prints from
    // the subset text (empty when not filtered). Unset: the config's printParams, then the subset.
    std::function<QStringList(const QString &subset)> printParameters;
    // Runs at the start of every UkazQuery: a list whose select depends on its own controls (a
    // combo of record kinds) sets the select and its bound values here (frSMDBGrid1->SMDBGridAdsQuery).
    std::function<void()> prepareQuery;
    // Further footer cells, after the config's cells and before footerUpdated; 'count' is the
    // number of rows (0 until the count arrives for a long list).
    std::function<void(GridFooter &footer, int count)> footerCells;

    // Positioning on a record named by some fields (a person by RC1 and RC2), for locateCurrent:
    // the first row whose fields equal the values (trimmed, case-insensitive; the list's key
    // fields exactly, through their index), else, when 'fallback' is given, the first row whose
    // fields begin with the fallback values; -1 when neither is there or nothing is given.
    int locateOn(const QStringList &fields, const QVariantList &values, const QVariantList &fallback = {}) const;
    // The fields' values in the row after the current one, else in the one before; empty when the
    // list has no other row (remembered before a command that may take the record off the list).
    QVariantList neighbourValues(const QStringList &fields) const;
    // Whether the find box searches the sort column (see GridColumn::findable).
    bool findEnabled() const;

    // A subset the list chooses itself (a combo of record kinds): the footer shows the filter as
    // on while it is set, as for the filter bar.
    void setOwnFilter(bool on);
    bool ownFilter() const { return m_ownFilter; }

    void configure(const ListFormConfig &config);
    const ListFormConfig &config() const { return m_config; }

    void FormShow();                  // runs once when the form is first shown
    void UkazQuery();
    void titleClick(int column);
    void findTextChanged(const QString &text);
    void btnFilterClick();
    void updateFooter();
    void btnOKClick();
    void mnuTlacitClick();
    QString subsetText() const;       // the "Podmnožina: " parameter; empty when not filtered
    int recordCount() const;

Q_SIGNALS:
    // After the footer and the OK and print states were brought up to date (a list with menus
    // of its own sets them here).
    void footerUpdated();
    // A title click chose a new sort (SortType 1 ascending, 2 descending), before the query runs.
    void sortChanged(int column, int sortType);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void saveRecord();
    void locateRecord();
    QString statementText() const;   // the list's statement as it runs (its select when that fails)
    void focusFind();

    ListFormConfig m_config;
    QString m_savedKey;
    bool m_shown = false;
    bool m_ownFilter = false;
    bool m_findOff = false;   // the box is hidden for the sort column
};
