// The bulk page of the stay-ending wizards: the list of all stays with ticks, its sorting and
// finding, and the ending of the ticked persons' stays, one call each.
#include "StayEndWizard.h"

#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "RegistrationForm.h"
#include "TEditDadoz.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrButtons.h"
#include "TfrDatum.h"
#include "TfrPobytyVyrad.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Freezes the bulk page's controls while a run goes through the ticked rows.
class Frozen
{
public:
    // Disables each listed widget and stops the grid repainting. The destructor undoes both
    // however the enclosing block is left, so the page comes back usable even when the run ends
    // early.
    explicit Frozen(const QList<QWidget *> &widgets, QWidget *grid) : m_widgets(widgets), m_grid(grid)
    {
        for (QWidget *w : m_widgets)
            w->setEnabled(false);
        m_grid->setUpdatesEnabled(false);
    }
    // Repainting is turned back on before the widgets are re-enabled, which is the reverse of the
    // constructor's order.
    ~Frozen()
    {
        m_grid->setUpdatesEnabled(true);
        for (QWidget *w : m_widgets)
            w->setEnabled(true);
    }
    // A copy would run a second destructor, which would re-enable the widgets while the original
    // guard still holds them frozen.
    Q_DISABLE_COPY(Frozen)

private:
    QList<QWidget *> m_widgets;
    QWidget *m_grid;
};

} // namespace

// Builds the bulk page from top to bottom: a bar with the tick buttons, the card button, the two
// check boxes and the date frame; then the tickable grid; then the find bar. It then connects the
// controls to this class's handlers. The page and its controls are stored in members that the
// other methods of this file read.
QWidget *StayEndWizard::buildBulk()
{
    JvWzrdIntrPageHromadne = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageHromadne);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    // Creates each tool button with the page as its parent and writes it into the member passed by
    // reference, so btnSelectAll and the other buttons are set before the connects below use them.
    auto tool = [&](QToolButton *&b, const QString &text) {
        b = new QToolButton(JvWzrdIntrPageHromadne);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
    };
    tool(btnSelectAll, tr("Vybrať všetko"));
    tool(btnInvSelection, tr("Inverzné označenie"));
    tool(btnUnselectAll, tr("Zrušiť výber"));
    bar->addSpacing(6);
    tool(btnEdit, tr("Karta %1").arg(m_kind.druh));
    bar->addSpacing(10);
    chk1 = new QCheckBox(tr("Len neplatné"), JvWzrdIntrPageHromadne);
    // Starts ticked, so the first listing carries the WHERE Nepl=True filter that UkazHromadne
    // appends, and shows only invalid stays.
    chk1->setChecked(true);
    bar->addWidget(chk1);
    bar->addSpacing(10);
    frDatum2 = new TfrDatum(JvWzrdIntrPageHromadne);
    frDatum2->LabelDatum->setText(tr("Odhlásiť ku dňu"));
    frDatum2->EditDadozDatum->setButtonVisible(true);
    bar->addWidget(frDatum2);
    chk2 = new QCheckBox(tr("Použiť dátum aj pre neplatné"), JvWzrdIntrPageHromadne);
    bar->addWidget(chk2);
    bar->addStretch(1);
    layout->addLayout(bar);

    frSMDBGrid1 = new TfrSMDBGrid(JvWzrdIntrPageHromadne);
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // Ticks are kept per value of the RC key field rather than per row position. This lets
    // UkazHromadne put them back after a re-query has reordered or filtered the rows.
    model->setTickable(true);
    model->setKeyFields({QStringLiteral("RC")});
    // A row whose Nepl is true is drawn dark red. Every other row gets a default-constructed,
    // invalid QColor.
    model->setRowColor([](const GridModel &m, int row) {
        return m.value(row, QStringLiteral("Nepl")).toBool() ? QColor(0x80, 0, 0) : QColor();
    });
    frSMDBGrid1->fName = m_kind.druh;
    frSMDBGrid1->setColumns(m_kind.columns);
    layout->addWidget(frSMDBGrid1, 1);

    frButtons1 = new TfrButtons(JvWzrdIntrPageHromadne);
    frButtons1->FindBesideLabel = true;
    // Only the find part of the TfrButtons frame stays visible on this page.
    for (QWidget *w : std::initializer_list<QWidget *>{frButtons1->btnFilter, frButtons1->btnOK, frButtons1->btnKoniec})
        w->hide();
    layout->addWidget(frButtons1);

    connect(btnSelectAll, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::selectAll);
    connect(btnInvSelection, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::invertSelection);
    connect(btnUnselectAll, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::unselectAll);
    connect(btnEdit, &QToolButton::clicked, this, &StayEndWizard::btnEditClick);
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, &StayEndWizard::btnEditClick);
    // chk1 changes both which rows are listed and whether the date frame is needed, so it
    // re-evaluates the frame first and then re-queries.
    connect(chk1, &QCheckBox::clicked, this, [this] {
        NastavDatumHromadne();
        UkazHromadne();
    });
    // chk2 only decides whether the entered date applies to invalid stays, so no re-query is
    // needed.
    connect(chk2, &QCheckBox::clicked, this, &StayEndWizard::NastavDatumHromadne);
    // The footer is redrawn when ticks change and again when the model finishes counting, because
    // the row count stays blank until isCounted.
    connect(model, &GridModel::ticksChanged, this, &StayEndWizard::updateFooter);
    connect(model, &GridModel::counted, this, &StayEndWizard::updateFooter);
    connect(frSMDBGrid1, &TfrSMDBGrid::titleClicked, this, &StayEndWizard::frSMDBGrid1SMDBGridTitleClick);
    connect(frButtons1->EditDadozFindRecord, &QLineEdit::textChanged, this, &StayEndWizard::findTextChanged);
    connect(frButtons1, &TfrButtons::findLeaveRequested, this, &StayEndWizard::leaveFind);
    // With this filter, an F3 pressed while the grid view has focus reaches focusFind through
    // eventFilter.
    frSMDBGrid1->SMDBGrid->installEventFilter(this);
    return JvWzrdIntrPageHromadne;
}

// The date frame is disabled only when every listed row is an invalid stay that ends on its own
// end date. Trace: chk1 on and chk2 off gives own true, so the frame is disabled. chk1 off lists
// valid stays too, which need a date, so the frame is enabled whatever chk2 says.
void StayEndWizard::NastavDatumHromadne()
{
    const bool own = chk1->isChecked() && !chk2->isChecked();
    frDatum2->setEnabled(!own);
}

// The four tool buttons are enabled only while the grid has at least one row.
void StayEndWizard::NastavTlacidla()
{
    const bool rows = frSMDBGrid1->SMDBGridDataSource->rowCount() > 0;
    for (QToolButton *b : {btnSelectAll, btnInvSelection, btnUnselectAll, btnEdit})
        b->setEnabled(rows);
}

// Counts ticked keys. UkazHromadne trims these to the keys still listed after each re-query, so
// the count matches the visible ticks.
int StayEndWizard::markedCount() const
{
    return frSMDBGrid1->SMDBGridDataSource->tickedKeyCount();
}

// Rebuilds the footer from scratch. The labels sit right-aligned in the name and third columns,
// and the two numbers are centred under the RC and Do columns.
void StayEndWizard::updateFooter()
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    GridFooter *footer = frSMDBGrid1->Footer;
    footer->clear();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    footer->setCell(ColMeno, tr("                              Počet záznamov:"), right);
    footer->setCell(ColRC, model->isCounted() ? QString::number(model->rowCount()) : QString(), Qt::AlignCenter);
    footer->setCell(ColTreti, tr("           Počet označených záznamov:"), right);
    footer->setCell(ColDo, QString::number(markedCount()), Qt::AlignCenter);
}

// Re-runs the list query. The ticks are read before the model is reopened and put back afterwards.
// The column set, sort, filter, bold title and sort mark are all derived from TrieditId, SortType,
// AdresaTrId and chk1. Finally the current row returns to the RC saved by SaveCurrentRC.
void StayEndWizard::UkazHromadne()
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    // Ticks are read only from an open model that has some ticks. Otherwise the list stays empty
    // and nothing is restored below.
    const QStringList ticked = model->isOpen() && markedCount() > 0 ? model->tickedKeys() : QStringList();
    model->setDatabase(fDM->RAConnection());

    QList<GridColumn> columns = m_kind.columns;
    // The address column sorts by one of two key sets chosen by AdresaTrId. Values 0 and 1 sort by
    // TrPor and CisDomu; values 2 and 3 sort by street, orientation number and its suffix. Trace:
    // AdresaTrId 3 gives the street sort with the street title.
    if (m_kind.addressCycle && TrieditId == ColTreti) {
        GridColumn &adresa = columns[ColTreti];
        if (AdresaTrId < 2) {
            adresa.sortFields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu")};
            adresa.title = tr("Adresa (súpisné číslo)");
        } else {
            adresa.sortFields = {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn")};
            adresa.title = tr("Adresa (ulica, orientačé číslo)");
        }
    }
    frSMDBGrid1->setColumns(columns);
    const GridColumn &sorted = columns.at(TrieditId);
    // Triedit holds the joined sort fields, for example "NazUlica, CisOrien, CisOrienZn". When the
    // column has no sortFields, it holds the plain field name.
    Triedit = sorted.sortFields.isEmpty() ? sorted.fieldName : sorted.sortFields.join(QStringLiteral(", "));
    // The filter is appended to m_kind.select as it stands, so that select must end where a WHERE
    // clause can follow.
    query->setSelect(m_kind.select + (chk1->isChecked() ? QStringLiteral(" WHERE Nepl=True") : QString()));
    query->setOrder(sorted.fieldName, SortType);
    model->setBoldTitle(TrieditId);
    // The header mark is 1 for ascending and 2 for descending.
    frSMDBGrid1->SMDBGrid->filterHeader()->setSortMark(TrieditId, SortType == Qt::AscendingOrder ? 1 : 2);
    // A failed open is reported and not rethrown. The rest of the method still runs, and the Next
    // handler checks isOpen before writing anything.
    try {
        model->open();
    } catch (const DbException &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
    }
    NastavTlacidla();
    if (!ticked.isEmpty()) {
        // Everything is unticked first, so the model ends with exactly the saved keys ticked and
        // no others.
        model->untickAll();
        model->setTickedKeys(ticked);
        // Only the ticks of rows still listed count.
        model->setTickedKeys(model->tickedKeys());
    }
    updateFooter();
    // LocateCurrentRC returns -1 when the saved person is no longer listed, and the first row is
    // then made current.
    const int row = fDM->LocateCurrentRC(*model);
    frSMDBGrid1->SMDBGrid->setCurrentRow(row >= 0 ? row : 0);

    // The find bar is labelled with the sorted column's caption and sized to that column's width,
    // because findTextChanged searches that column.
    frButtons1->LabelFindRecordText->setText(tr("Hľadaj v stĺpci") + QStringLiteral(" \"") + sorted.caption()
                                             + QLatin1Char('"'));
    frButtons1->setFindWidth(frSMDBGrid1->SMDBGrid->columnWidth(TrieditId));
}

// A click on a column outside the visible range is ignored. The current row's RC is saved first,
// so the re-query can return to the same person.
void StayEndWizard::frSMDBGrid1SMDBGridTitleClick(int column)
{
    if (column < 0 || column >= VisibleColumns)
        return;
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    fDM->SaveCurrentRC(*model, frSMDBGrid1->currentRow());
    // Trace for the address column, starting from another column: the first click keeps
    // AdresaTrId, say 1, and sorts descending. Further clicks go 2 ascending, 3 descending, then 0
    // ascending.
    if (m_kind.addressCycle && column == ColTreti) {
        // The first click keeps the order the column had; each next one moves on.
        if (TrieditId == ColTreti)
            AdresaTrId = (AdresaTrId + 1) % 4;
        SortType = AdresaTrId % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    } else {
        // The same column flips its direction, while a new column always starts ascending. Trace:
        // column 2 ascending is clicked and becomes descending; a click on column 4 then sorts
        // column 4 ascending.
        SortType = TrieditId == column && SortType == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    TrieditId = column;
    {
        // The clearing is done with signals blocked, so it does not reach findTextChanged.
        const QSignalBlocker block(frButtons1->EditDadozFindRecord);
        frButtons1->EditDadozFindRecord->clear();
    }
    WaitCursor wait;
    UkazHromadne();
}

// Text that is empty or only whitespace leaves the current row unchanged, and so does a prefix
// that matches no row. m_kind.columns gives the right field because UkazHromadne changes only the
// address column's sort fields and title, never its fieldName.
void StayEndWizard::findTextChanged(const QString &text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return;
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const int row = model->locatePrefix(m_kind.columns.at(TrieditId).fieldName, wanted);
    if (row >= 0)
        frSMDBGrid1->SMDBGrid->setCurrentRow(row);
}

// Clears the find text silently and returns the keyboard focus to the grid.
void StayEndWizard::leaveFind()
{
    {
        const QSignalBlocker block(frButtons1->EditDadozFindRecord);
        frButtons1->EditDadozFindRecord->clear();
    }
    frSMDBGrid1->SMDBGrid->setFocus();
}

// The find text is cleared even when searching is off. In that case the information box explains
// why F3 did nothing.
void StayEndWizard::focusFind()
{
    TAEdit *find = frButtons1->EditDadozFindRecord;
    {
        const QSignalBlocker block(find);
        find->clear();
    }
    if (!find->isEnabled() || !find->isVisible()) {
        DialogService::instance().information(this, windowTitle(), tr("Vyhľadávanie (F3) pri tomto stĺpci je vypnuté"));
        return;
    }
    find->setFocus();
}

// Only F3 key presses on the grid view are consumed here; every other event goes on to the base
// wizard.
bool StayEndWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == frSMDBGrid1->SMDBGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        focusFind();
        return true;
    }
    return EventWizard::eventFilter(watched, event);
}

// F3 on the wizard itself opens the find only while the bulk page is the current page. On any
// other page the key goes to the base class.
void StayEndWizard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && pageWidget(currentIndex()) == JvWzrdIntrPageHromadne) {
        focusFind();
        return;
    }
    EventWizard::keyPressEvent(event);
}

// Makes the row's birth number the data module's current person and opens that person's card. Only
// when the card reports a change is the row's RC saved and the list re-queried, so that edited
// values and the Nepl filter take effect.
void StayEndWizard::btnEditClick()
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return;
    fDM->Current_RC1 = model->value(row, QStringLiteral("RC1")).toString().trimmed();
    fDM->Current_RC2 = model->value(row, QStringLiteral("RC2")).toString().trimmed();
    ufrPobytyVyrad1->UkazKartu(m_kind.druh);
    if (ufrPobytyVyrad1->KartaZmenena) {
        fDM->SaveCurrentRC(*model, row);
        UkazHromadne();
    }
}

// Collects one Row per ticked row, with every text trimmed. The start and end dates come from the
// kind's fields through QVariant::toDate. A null or non-date value there gives an invalid QDate,
// which the Next handler refuses or replaces.
QList<StayEndWizard::Row> StayEndWizard::tickedRows()
{
    WaitCursor wait;
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    QList<Row> rows;
    for (int row : model->tickedRows()) {
        auto text = [&](const char *field) { return model->value(row, QString::fromLatin1(field)).toString().trimmed(); };
        Row r;
        r.rc1 = text("RC1");
        r.rc2 = text("RC2");
        r.names = RegistrationForm::joined({text("TitulPred"), text("Meno"), text("Priezv"), text("TitulZa")});
        r.heading = text("Pr_Meno") + QStringLiteral(" (") + r.rc1 + QLatin1Char('/') + r.rc2 + QLatin1Char(')');
        r.start = model->value(row, m_kind.startField).toDate();
        r.end = model->value(row, m_kind.endField).toDate();
        r.nepl = model->value(row, QStringLiteral("Nepl")).toBool();
        rows << r;
    }
    return rows;
}

// Ends the ticked stays after three gates: at least one tick, a valid date when the date is in
// use, and a Yes to the question. Returns true only when every row was written. Otherwise it
// reports how many were written, re-queries and keeps the wizard on the page.
bool StayEndWizard::JvWzrdIntrPageHromadneNextButtonClick()
{
    const int marked = markedCount();
    QWidget *grid = frSMDBGrid1->SMDBGrid;
    if (marked == 0) {
        DialogService::instance().information(this, windowTitle(), tr("Nie je označený žiaden záznam"));
        grid->setFocus();
        return false;
    }
    // When the frame is disabled, every listed row is an invalid stay ending on its own end date.
    // The entered date is then never used, so it is not tested.
    const bool dateInUse = frDatum2->isEnabled();
    if (dateInUse) {
        bool stop = false;
        frDatum2->TestDatumIsOK(stop, frDatum2->EditDadozDatum);
        if (stop)
            return false;
    }
    if (DialogService::instance().question(this, windowTitle(), m_kind.question.arg(marked),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes) {
        grid->setFocus();
        return false;
    }

    // Rows are read before the controls are frozen; an open model is required before anything is
    // written.
    const QList<Row> rows = tickedRows();
    if (!frSMDBGrid1->SMDBGridDataSource->isOpen())
        return false;   // the list could not be read (already reported): nothing is written
    bool failed = false;
    // Pocet counts only successful writes. Trace: 5 ticked with 2 refused gives the message 3/5.
    Pocet = 0;
    const bool ajNepl = chk2->isChecked();
    // An empty date field gives an invalid QDate here, and each branch below handles that case.
    QDate entered = DateText::parseDate(frDatum2->EditDadozDatum->text());
    {
        const Frozen frozen({btnSelectAll, btnInvSelection, btnUnselectAll, btnEdit, chk1, chk2, frDatum2, frButtons1},
                            grid);
        for (const Row &r : rows) {
            // The data module's current person follows the row being written.
            fDM->Current_RC1 = r.rc1;
            fDM->Current_RC2 = r.rc2;
            const QString log = logLine(r.names, r.rc1, r.rc2);
            // A row that cannot be written: its own line and box, and the run goes on.
            auto refuse = [&](const QString &logText, const QString &message) {
                failed = true;
                if (MainForm) {
                    MainForm->ListBoxLogAdd(log);
                    MainForm->ListBoxLogUpdLast(log + logText);
                }
                DialogService::instance().error(this, windowTitle(), r.heading + QStringLiteral("\r\n") + message);
            };
            if (!r.start.isValid()) {
                refuse(QStringLiteral("[Chyba]:Dátum prihlásenia je prázdny..."), tr("Dátum prihlásenia je prázdny !"));
                continue;
            }
            QDate end;
            // Trace: an invalid stay with chk2 off ends on its own end date; with chk2 on it ends
            // on the entered date. A valid stay ends on the entered date, or on today when the
            // field is empty.
            if (r.nepl) {
                end = ajNepl ? entered : r.end;
                if (!end.isValid()) {
                    refuse(QStringLiteral("[Chyba]:Dátum predpokladaného skončenia je prázdny..."),
                           tr("Dátum predpokladaného skončenia je prázdny !"));
                    continue;
                }
            } else {
                end = entered.isValid() ? entered : QDate::currentDate();
            }
            // An end on the same day as the start passes; only an end before the start is refused.
            if (r.start > end) {
                refuse(QStringLiteral("[Chyba]:Dátum odhlásenia je nižší ako dátum prihlásenia..."),
                       tr("Dátum odhlásenia je nižší ako dátum prihlásenia !"));
                continue;
            }
            // The lambda captures z by value, so it holds its own copy of the row's key, end date
            // and chk2 state.
            const Zapis z{r.rc1, r.rc2, end, ajNepl};
            // A failed write marks the run as failed but does not stop it; the remaining rows are
            // still attempted.
            if (writeEvent({r.rc1, r.rc2, std::nullopt, log, false, [this, z](QSqlDatabase db) { zapis(std::move(db), z); }}))
                ++Pocet;
            else
                failed = true;
        }
    }
    // The main form's counts are refreshed after every run, whether or not it failed.
    if (MainForm)
        MainForm->VypisPocetTPP();
    if (failed) {
        DialogService::instance().information(this, windowTitle(),
                                              tr("Počet vyradených kariet: %1/%2").arg(Pocet).arg(marked));
        UkazHromadne();
        return false;
    }
    m_fromBulk = true;
    return true;
}
