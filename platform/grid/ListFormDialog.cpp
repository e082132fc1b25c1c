/*
 * Runs a list form: a grid frame over a GridQuery and GridModel, a button bar with the find box, a
 * footer and a print menu. configure copies a ListFormConfig into the query and model, and the
 * first showEvent runs FormShow, which sets the initial sort and calls UkazQuery. UkazQuery calls
 * the prepareQuery hook, sets the order, reopens the grid, returns to the saved record and
 * refreshes the footer and find box. Title clicks and the filter button call saveRecord before
 * re-querying, so locateRecord can find the same row afterwards. Every close goes through done,
 * which clears the query's filters.
 */
#include "ListFormDialog.h"

#include "DialogService.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "ListPrinter.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

ListFormDialog::ListFormDialog(QWidget *parent)
    : QDialog(parent),
      frSMDBGrid1(new TfrSMDBGrid(this)),
      frButtons1(new TfrButtons(this)),
      MainMenu(new QMenuBar(this)),
      mnuTlacit(MainMenu->addAction(tr("&Tlačiť")))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setMenuBar(MainMenu);
    layout->addWidget(frSMDBGrid1, 1);
    layout->addWidget(frButtons1);
    resize(760, 520);

    GridView *grid = frSMDBGrid1->SMDBGrid;
    connect(frSMDBGrid1, &TfrSMDBGrid::titleClicked, this, &ListFormDialog::titleClick);
    connect(frSMDBGrid1, &TfrSMDBGrid::filterChanged, this, &ListFormDialog::updateFooter);
    connect(frSMDBGrid1, &TfrSMDBGrid::changeSelection, this, &ListFormDialog::updateFooter);
    connect(frSMDBGrid1->SMDBGridDataSource, &GridModel::counted, this, &ListFormDialog::updateFooter);
    // A double click acts as OK only while OK is enabled and visible, which updateFooter allows in
    // picker mode with at least one row.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (frButtons1->btnOK->isEnabled() && frButtons1->btnOK->isVisible())
            frButtons1->btnOK->click();
    });
    connect(frButtons1->EditDadozFindRecord, &QLineEdit::textChanged, this, &ListFormDialog::findTextChanged);
    // The find text is cleared with its signals blocked, so the clearing never reaches
    // findTextChanged.
    connect(frButtons1, &TfrButtons::findLeaveRequested, this, [this] {
        frSMDBGrid1->SMDBGrid->setFocus();
        const QSignalBlocker block(frButtons1->EditDadozFindRecord);
        frButtons1->EditDadozFindRecord->clear();
    });
    connect(frButtons1->btnFilter, &QToolButton::clicked, this, &ListFormDialog::btnFilterClick);
    connect(frButtons1->btnOK, &QPushButton::clicked, this, &ListFormDialog::btnOKClick);
    // Close (11) is a result of its own, distinct from Ok and Cancel.
    connect(frButtons1->btnKoniec, &QPushButton::clicked, this, [this] { done(Close); });
    connect(mnuTlacit, &QAction::triggered, this, &ListFormDialog::mnuTlacitClick);
}

void ListFormDialog::configure(const ListFormConfig &config)
{
    m_config = config;
    setWindowTitle(config.caption);
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    query->setSelect(config.select);
    // Bindings from an earlier configure are dropped before the config's values are bound.
    query->clearBindings();
    for (auto it = config.bindings.cbegin(); it != config.bindings.cend(); ++it)
        query->bindValue(it.key(), it.value());
    frSMDBGrid1->setColumns(config.columns);
    model->setKeyFields(config.keyFields);
    model->setTickable(config.tickable);
    frSMDBGrid1->fName = config.exportName;
    // The model's row colour is replaced only when the config sets one.
    if (config.rowColor)
        model->setRowColor(config.rowColor);
}

void ListFormDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown limits FormShow to the first show, so showing the form again keeps its sort and
    // filters.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void ListFormDialog::FormShow()
{
    m_shown = true;
    const GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    // An initialSort that names no column falls back to column 0. With no columns at all, Triedit
    // stays empty.
    const int c = query->columnIndex(m_config.initialSort);
    TrieditId = c >= 0 ? c : 0;
    Triedit = query->columns().isEmpty() ? QString() : query->columns().at(TrieditId).fieldName;
    // Only 2 means descending; any other initialSortType becomes ascending.
    SortType = m_config.initialSortType == 2 ? 2 : 1;
    frSMDBGrid1->SMDBGrid->filterHeader()->setSortMark(TrieditId, SortType);
    frSMDBGrid1->SMDBGridAdsQuery->clearFilters();
    frSMDBGrid1->SMDBGrid->filterHeader()->clearFilters();
    frSMDBGrid1->SetFieldsForFilter();
    UkazQuery();
    frSMDBGrid1->SMDBGrid->setFocus();
}

void ListFormDialog::UkazQuery()
{
    // The hook runs first, so the select and bound values it sets are the ones reopen executes.
    if (prepareQuery)
        prepareQuery();
    // setOrder leaves the order unchanged when Triedit is not a column, e.g. an empty Triedit for
    // a list without columns.
    frSMDBGrid1->SMDBGridAdsQuery->setOrder(Triedit, SortType == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    frSMDBGrid1->SMDBGridDataSource->setBoldTitle(TrieditId);
    try {
        frSMDBGrid1->reopen();
    } catch (const DbException &) {
        if (m_config.showStatementOnError)
            DialogService::instance().information(this, windowTitle(), statementText());
        throw;
    }
    locateRecord();
    updateFooter();

    const QList<GridColumn> &columns = frSMDBGrid1->SMDBGridAdsQuery->columns();
    if (TrieditId >= 0 && TrieditId < columns.size()) {
        // The title as the grid shows it while the column is the sort column.
        const QString title = frSMDBGrid1->SMDBGridDataSource->headerData(TrieditId, Qt::Horizontal).toString();
        frButtons1->LabelFindRecordText->setText(tr("Hľadaj v stĺpci ") + QLatin1Char('"') + title + QLatin1Char('"'));
        // The find box is made as wide as the sort column.
        frButtons1->setFindWidth(frSMDBGrid1->SMDBGrid->columnWidth(TrieditId));
    }
    // A column without find hides the box; the next column brings it back. A list that hides
    // the box for good keeps it hidden.
    const bool off = !findEnabled();
    // The box's visibility is touched only when hiding it, or when this code hid it before. For
    // example, a non-findable column hides the box and sets m_findOff; a findable column then
    // shows it again and clears m_findOff.
    if (off || m_findOff) {
        for (QWidget *w : {static_cast<QWidget *>(frButtons1->EditDadozFindRecord),
                           static_cast<QWidget *>(frButtons1->LabelFindRecordText)}) {
            w->setVisible(!off);
            w->setEnabled(!off);
        }
        m_findOff = off;
    }
}

bool ListFormDialog::findEnabled() const
{
    const QList<GridColumn> &columns = frSMDBGrid1->SMDBGridAdsQuery->columns();
    // A sort column index outside the columns counts as findable.
    return TrieditId < 0 || TrieditId >= columns.size() || columns.at(TrieditId).findable;
}

int ListFormDialog::locateOn(const QStringList &fields, const QVariantList &values, const QVariantList &fallback) const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // True when at least one value is non-null with non-blank text.
    auto given = [](const QVariantList &list) {
        for (const QVariant &v : list)
            if (!v.isNull() && !v.toString().trimmed().isEmpty())
                return true;
        return false;
    };
    int row = -1;
    if (given(values)) {
        // The list's own key is found through the key columns (their index serves it), by the
        // values themselves: a date key matches the date, not the text the grid shows for it.
        const bool complete = std::none_of(values.cbegin(), values.cend(),
                                           [](const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); });
        // The key lookup is used only when every value is filled and the fields equal the model's
        // key fields in order, ignoring case. For example, {RC1, RC2} against keys {rc1, rc2} with
        // both values filled uses findKeyValues; with one value blank it uses an exact locate
        // instead.
        const bool key = complete && fields.size() == model->keyFields().size()
                         && std::equal(fields.cbegin(), fields.cend(), model->keyFields().cbegin(), [](const QString &a, const QString &b) {
                                return a.compare(b, Qt::CaseInsensitive) == 0;
                            });
        row = key ? model->findKeyValues(values) : model->locate(fields, values, false);
    }
    // The fallback's prefix search runs only when the exact search found nothing and the fallback
    // holds a value.
    if (row >= 0 || !given(fallback))
        return row;
    return model->locate(fields, fallback, true);
}

QVariantList ListFormDialog::neighbourValues(const QStringList &fields) const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return {};
    int other = -1;
    // Prefers the next row and falls back to the previous one. With 5 rows and the current row at
    // 4, row 3 is used; a single row gives an empty list.
    if (row + 1 < model->recordCount())
        other = row + 1;
    else if (row > 0)
        other = row - 1;
    if (other < 0)
        return {};
    QVariantList values;
    for (const QString &f : fields)
        values << model->value(other, f);
    return values;
}

void ListFormDialog::saveRecord()
{
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    // A saveCurrent hook replaces key saving completely and is called only when a row is current.
    // m_savedKey is then left as it was.
    if (saveCurrent) {
        if (row >= 0)
            saveCurrent(model, row);
        return;
    }
    m_savedKey = row >= 0 ? model.rowKey(row) : QString();
}

void ListFormDialog::locateRecord()
{
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    // locateCurrent replaces the key lookup. A result of -1 leaves the current row where reopen
    // put it.
    const int row = locateCurrent ? locateCurrent(model) : model.findKey(m_savedKey);
    if (row >= 0)
        frSMDBGrid1->SMDBGrid->setCurrentRow(row);
}

void ListFormDialog::titleClick(int column)
{
    const QList<GridColumn> &columns = frSMDBGrid1->SMDBGridAdsQuery->columns();
    // Clicks on non-sortable titles or indexes outside the columns are ignored.
    if (column < 0 || column >= columns.size() || !columns.at(column).sortable)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The row is saved before the sort changes, so UkazQuery's locateRecord can return to it.
    saveRecord();
    FilterHeader *header = frSMDBGrid1->SMDBGrid->filterHeader();
    // Clicking the ascending sort column again switches it to descending; any other click sorts
    // ascending. For example, column 2 marked 1 becomes 2, and a further click (mark 2, not 1)
    // makes it 1 again.
    SortType = (header->sortMarkColumn() == column && header->sortMark() == 1) ? 2 : 1;
    header->setSortMark(column, SortType);
    Triedit = columns.at(column).fieldName;
    TrieditId = column;
    Q_EMIT sortChanged(column, SortType);
    {
        // The old find text is dropped without a search, because it belonged to the previous sort
        // column.
        const QSignalBlocker block(frButtons1->EditDadozFindRecord);
        frButtons1->EditDadozFindRecord->clear();
    }
    // The wait cursor is restored on both paths, including when UkazQuery throws.
    try {
        UkazQuery();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void ListFormDialog::findTextChanged(const QString &text)
{
    const QString wanted = text.trimmed();
    // A blank search leaves the current row where it is.
    if (wanted.isEmpty())
        return;
    // Finds the first row whose sort-column value begins with the typed text.
    const int row = frSMDBGrid1->SMDBGridDataSource->locatePrefix(Triedit, wanted);
    if (row >= 0)
        frSMDBGrid1->SMDBGrid->setCurrentRow(row);
}

void ListFormDialog::btnFilterClick()
{
    saveRecord();
    frSMDBGrid1->frButtons1btnFilterClick();
    // The button's checked state follows whether the frame now shows the filter bar.
    frButtons1->btnFilter->setChecked(frSMDBGrid1->isFilterBarShown());
    updateFooter();
    locateRecord();
    const QSignalBlocker block(frButtons1->EditDadozFindRecord);
    frButtons1->EditDadozFindRecord->clear();
}

void ListFormDialog::setOwnFilter(bool on)
{
    m_ownFilter = on;
    updateFooter();
}

int ListFormDialog::recordCount() const
{
    return frSMDBGrid1->SMDBGridDataSource->recordCount();
}

void ListFormDialog::updateFooter()
{
    GridFooter *footer = frSMDBGrid1->Footer;
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // footerCells receives this row count only once the model has counted; until then it receives
    // 0.
    const int count = model->rowCount();
    footer->clear();
    frSMDBGrid1->writeFooters();
    if (m_config.filterStateColumn >= 0) {
        // The filter counts as on while the filter bar has values or the list's own subset is set.
        const bool filtered = frSMDBGrid1->SMDBGridAdsQuery->isFiltered() || m_ownFilter;
        footer->setCell(m_config.filterStateColumn,
                        (filtered ? m_config.filterOn : m_config.filterOff) + m_config.filterStateSuffix);
    }
    if (footerCells)
        footerCells(*footer, model->isCounted() ? count : 0);
    // OK needs picker mode and at least one row; printing needs at least one row.
    frButtons1->btnOK->setEnabled(btn_OK && count > 0);
    mnuTlacit->setEnabled(count > 0);
    Q_EMIT footerUpdated();
}

void ListFormDialog::btnOKClick()
{
    // Guards calls made while OK is disabled, such as a double click or a direct call.
    if (!frButtons1->btnOK->isEnabled())
        return;
    saveRecord();
    done(Ok);
}

void ListFormDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        // With the sort column's find off and a message configured, F3 shows the message instead
        // of focusing the box.
        if (!findEnabled() && !m_config.findOffMessage.isEmpty()) {
            const QSignalBlocker block(frButtons1->EditDadozFindRecord);
            frButtons1->EditDadozFindRecord->clear();
            DialogService::instance().information(this, windowTitle(), m_config.findOffMessage);
            return;
        }
        focusFind();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape closes with Cancel, through done, which clears the filters.
        done(Cancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ListFormDialog::focusFind()
{
    TAEdit *edit = frButtons1->EditDadozFindRecord;
    {
        const QSignalBlocker block(edit);
        edit->clear();
    }
    // A hidden or disabled box keeps the focus where it is.
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
}

QString ListFormDialog::subsetText() const
{
    const GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    if (!query->isFiltered())
        return {};
    QStringList parts;
    // Filtered columns are walked left to right, and hidden columns are left out. For example,
    // name="ab" and id="7", with id in subsetEqualFields, give "Podmnožina: name LIKE '%ab%' AND
    // id=7".
    for (const auto &[field, value] : query->filters()) {
        if (!query->columns().at(query->columnIndex(field)).visible)
            continue;
        if (m_config.subsetEqualFields.contains(field, Qt::CaseInsensitive))
            parts << field + QLatin1Char('=') + value;
        else
            parts << field + QStringLiteral(" LIKE '%") + value + QStringLiteral("%'");
    }
    // When every filtered column is hidden, there is no subset text.
    if (parts.isEmpty())
        return {};
    return QStringLiteral("Podmnožina: ") + parts.join(QStringLiteral(" AND "));
}

QString ListFormDialog::statementText() const
{
    try {
        // statement throws when the select cannot be described; the bare select is returned
        // instead.
        return frSMDBGrid1->SMDBGridAdsQuery->statement(frSMDBGrid1->SMDBGridDataSource->database());
    } catch (...) {
        return frSMDBGrid1->SMDBGridAdsQuery->select();
    }
}

void ListFormDialog::mnuTlacitClick()
{
    if (recordCount() == 0)
        return;
    ListPrintRequest request;
    request.owner = this;
    // Only a backslash marks a name that already has its folder; any other name gets the "REPORT\"
    // prefix.
    request.templateFile = m_config.templateFile.contains(QLatin1Char('\\'))
                               ? m_config.templateFile
                               : QStringLiteral("REPORT\\") + m_config.templateFile;
    request.title = m_config.printTitle;
    request.data = frSMDBGrid1->SMDBGridDataSource;
    try {
        const QString subset = subsetText();
        // A printParameters hook replaces both the config's printParams and the appended subset.
        if (printParameters) {
            request.params = printParameters(subset);
        } else {
            request.params = m_config.printParams;
            if (!subset.isEmpty())
                request.params << subset;
        }
        ListPrinter::print(request);
    } catch (const std::exception &) {
        DialogService::instance().error(this, tr("Chyba"), tr("Chybný príkaz:") + QStringLiteral("\r\n") + statementText());
    }
}

void ListFormDialog::done(int result)
{
    // The filter values are cleared whatever the result, so they do not outlast this closing.
    frSMDBGrid1->SMDBGridAdsQuery->clearFilters();
    QDialog::done(result);
}
