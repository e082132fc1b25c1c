/*
 * Lists the issued voting certificates from v_VPreukaz and lets the clerk filter, edit, add,
 * delete and print them. Three radio buttons choose all certificates, the current election or
 * another election; the kind combo and the date field, or for kind 4 a round list, feed
 * filterCondition, which prepareQuery turns into the grid's WHERE clause and bindings. The
 * certificate key travels through fDM->Current_*: saveCurrent stores it before an edit, delete or
 * insert, and locateCurrent finds the row again after the grid is requeried.
 * VPreukazRegister::remembered() is one shared store for the kind, date and round between mode
 * switches. Prints first copy the chosen keys' rows into a temporary table through naplnTemp and
 * drop it afterwards.
 */
#include "TfVPreukazGrid.h"

#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "TRadioGroup.h"
#include "RecordWrite.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TfDadozForm.h"
#include "TfPreukazWizard.h"
#include "TfVPreukazDetail.h"
#include "TfVPreukazPrint.h"
#include "VPreukazTemp.h"
#include "VolbyTexty.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrButtons.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>

// When set, mnuEditClick calls this instead of TfVPreukazDetail::otvor, and its result decides
// whether the grid is requeried.
std::function<bool(TfVPreukazGrid *, int)> TfVPreukazGrid::openEditor;
// When set, mnuInsertClick calls this with the wizard choice and date instead of running
// TfPreukazWizard.
std::function<void(TfVPreukazGrid *, int, const QString &)> TfVPreukazGrid::openWizard;

namespace {

// The four fields that identify one certificate; locateOn, neighbourValues, keysOf and naplnTemp
// all rely on this order (RC1, RC2, kind, date).
const QStringList kKey{QStringLiteral("RC1"), QStringLiteral("RC2"), QStringLiteral("DruhVolby"),
                       QStringLiteral("DatumVolby")};

// Text that cannot be parsed as dd.MM.yyyy after formatting gives an invalid QDate, which is bound
// as it is.
QDate dateOf(const QString &text)
{
    return QDate::fromString(Kontroly::FormatujDatum(text.trimmed()), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

VPreukazRegister::Remembered &VPreukazRegister::remembered()
{
    // A function-local static, so every register window shares one instance, created on the first
    // call.
    static Remembered r;
    return r;
}

// Maps an election kind to the wizard's radio index: kinds 1, 4, 5, 6 give 0 to 3 (kind 5 gives
// 2); any other kind gives -1.
int VPreukazRegister::wizardChoice(int kind)
{
    switch (kind) {
    case 1: return 0;
    case 4: return 1;
    case 5: return 2;
    case 6: return 3;
    default: return -1;
    }
}

TfVPreukazGrid::TfVPreukazGrid(QWidget *parent) : ListFormDialog(parent)
{
    setWindowTitle(tr("Evidencia o vydaných hlasovacích preukazoch"));
    // Without a data module the grid's source gets no database connection.
    if (fDM)
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
    // The grid is configured before the filter bar, which is placed by finding frSMDBGrid1 in the
    // layout.
    prepare();

    auto *bar = new QHBoxLayout;
    auto tool = [this, bar](const QString &text) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(text);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    btnSelectAll = tool(tr("Vybrať všetko"));
    btnInvSelection = tool(tr("Inverzné označenie"));
    btnUnselectAll = tool(tr("Zrušiť výber"));
    bar->addSpacing(12);
    rbAll = new QRadioButton(tr("Všetky preukazy"), this);
    rbCurrent = new QRadioButton(tr("Aktuálne voľby"), this);
    rbOther = new QRadioButton(tr("Iné voľby"), this);
    for (QRadioButton *rb : {rbAll, rbCurrent, rbOther})
        bar->addWidget(rb);
    bar->addSpacing(12);
    auto *druh = new QLabel(tr("Druh"), this);
    bar->addWidget(druh);
    AComboBoxDruhVolieb = new TAComboBox(this);
    AComboBoxDruhVolieb->setMinimumWidth(250);
    druh->setBuddy(AComboBoxDruhVolieb);
    bar->addWidget(AComboBoxDruhVolieb);
    frDatumVolby = new TfrDatum(this);
    frDatumVolby->LabelDatum->setText(tr("Dátum"));
    frDatumVolby->SkipPrazdnyTest = true;
    bar->addWidget(frDatumVolby);
    // The round list of a presidential election stands in the date frame's place.
    m_roundPanel = new QWidget(this);
    auto *round = new QHBoxLayout(m_roundPanel);
    round->setContentsMargins(0, 0, 0, 0);
    auto *roundLabel = new QLabel(tr("Dátum"), m_roundPanel);
    round->addWidget(roundLabel);
    AComboBoxDatumy = new TAComboBox(m_roundPanel);
    AComboBoxDatumy->setMinimumWidth(110);
    roundLabel->setBuddy(AComboBoxDatumy);
    round->addWidget(AComboBoxDatumy);
    m_roundPanel->hide();
    bar->addWidget(m_roundPanel);
    bar->addStretch();
    // The base dialog's layout is taken to be a QVBoxLayout; the bar goes directly above the grid.
    auto *top = static_cast<QVBoxLayout *>(layout());
    top->insertLayout(top->indexOf(frSMDBGrid1), bar);

    // The inherited print item is hidden and used only as the anchor the new actions and the print
    // submenu are inserted before.
    mnuTlacit->setVisible(false);
    auto item = [this](const QString &text) {
        auto *a = new QAction(text, this);
        MainMenu->insertAction(mnuTlacit, a);
        return a;
    };
    mnuEdit = item(tr("Editovať"));
    mnuInsert = item(tr("Pridať"));
    mnuDelete = item(tr("Vymazať"));
    mnuPrint = new QMenu(tr("Tlačiť"), this);
    MainMenu->insertMenu(mnuTlacit, mnuPrint);
    mnuTlacZoznam = mnuPrint->addAction(tr("Zoznam vydaných preukazov"));
    mnuTlacZiadost = mnuPrint->addAction(tr("Žiadosť o vydanie hlasovacieho preukazu"));
    mnuTlacPreukaz = mnuPrint->addAction(tr("Hlasovací preukaz"));
    connect(mnuEdit, &QAction::triggered, this, &TfVPreukazGrid::mnuEditClick);
    connect(mnuInsert, &QAction::triggered, this, &TfVPreukazGrid::mnuInsertClick);
    connect(mnuDelete, &QAction::triggered, this, &TfVPreukazGrid::mnuDeleteClick);
    connect(mnuTlacZoznam, &QAction::triggered, this, &TfVPreukazGrid::mnuTlacZoznamClick);
    connect(mnuTlacZiadost, &QAction::triggered, this, [this] { tlacPreukazy(false); });
    connect(mnuTlacPreukaz, &QAction::triggered, this, [this] { tlacPreukazy(true); });

    connect(btnSelectAll, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::selectAll);
    connect(btnUnselectAll, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::unselectAll);
    connect(btnInvSelection, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::invertSelection);
    connect(frSMDBGrid1, &TfrSMDBGrid::changeSelection, this, &ListFormDialog::updateFooter);
    for (QRadioButton *rb : {rbAll, rbCurrent, rbOther})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rbClick();
        });
    // The index at entry lets AComboBoxDruhVoliebChange requery only when the choice really
    // changed.
    connect(AComboBoxDruhVolieb, &TAComboBox::entered, this,
            [this] { m_enteredIndex = AComboBoxDruhVolieb->currentIndex(); });
    connect(AComboBoxDruhVolieb, &QComboBox::activated, this, &TfVPreukazGrid::AComboBoxDruhVoliebChange);
    connect(AComboBoxDatumy, &QComboBox::activated, this, &TfVPreukazGrid::AComboBoxChange);
    connect(frDatumVolby->EditDadozDatum, &TEditDadoz::editingFinished, this,
            &TfVPreukazGrid::frDatumVolbyEditDadozDatumExit);
    connect(frDatumVolby->EditDadozDatum, &TEditDadoz::textChanged, this,
            [this] { frDatumVolby->setProperty("changed", true); });
    // With btn_OK set (copied from fDM on the first show) a double click does not open the editor.
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!btn_OK)
            mnuEditClick();
    });
    // Every footer refresh also re-evaluates which menu items are enabled.
    connect(this, &ListFormDialog::footerUpdated, this, &TfVPreukazGrid::updateMenus);
    resize(1000, 560);
}

void TfVPreukazGrid::prepare()
{
    ListFormConfig c;
    c.caption = windowTitle();
    c.select = QStringLiteral("SELECT * FROM v_VPreukaz");
    // With BytAkoCislo the flat number is sorted by its numeric column TP_CisBytI, otherwise by
    // its text.
    const QString byt = fDM && fDM->BytAkoCislo ? QStringLiteral("TP_CisBytI") : QStringLiteral("TP_CisByt");
    auto col = [](const char *field, const QString &title, int width) {
        GridColumn g;
        g.fieldName = QString::fromLatin1(field);
        g.title = title;
        g.width = width;
        return g;
    };
    GridColumn meno = col("Pr_Meno", tr("Priezvisko a meno"), 200);
    meno.footer = GridColumn::Footer::Text;
    meno.footerText = tr("Počet záznamov:");
    GridColumn rc = col("RC", tr("RČ"), 90);
    rc.alignment = Qt::AlignCenter;
    rc.footer = GridColumn::Footer::Count;
    rc.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn obec = col("CObce_Obec", tr("Časť obce / obec"), 150);
    obec.footer = GridColumn::Footer::Text;
    obec.footerText = tr("Počet označených viet:");
    GridColumn sup = col("CisDomu", tr("Súp"), 50);
    sup.alignment = Qt::AlignRight | Qt::AlignVCenter;
    sup.sortFields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu"), byt};
    GridColumn adresa = col("Adresa", tr("Ulica a orientačné číslo"), 180);
    adresa.sortFields = {QStringLiteral("Ulica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), byt};
    GridColumn bytCol = col("TP_CisByt", tr("Byt"), 40);
    bytCol.sortFields = {byt};
    GridColumn druh = col("DruhVolby", tr("K"), 25);
    druh.alignment = Qt::AlignCenter;
    GridColumn datum = col("DatumVolby", tr("dVoľby"), 80);
    datum.alignment = Qt::AlignCenter;
    GridColumn cislo = col("CisloPreukazu", tr("čVolPr"), 70);
    c.columns = {meno, rc, obec, sup, adresa, bytCol, druh, datum, cislo};
    // Hidden, unsortable columns that keep key and sort fields in the model for saveCurrent,
    // keysOf and the sort lists above.
    for (const char *hidden : {"RC1", "RC2", "TrPor", "Ulica", "CisOrien", "CisOrienZn", "TP_CisBytI", "ROWID"}) {
        GridColumn h = col(hidden, {}, 0);
        h.visible = false;
        h.sortable = false;
        c.columns << h;
    }
    c.initialSort = QStringLiteral("Pr_Meno");
    c.keyFields = {QStringLiteral("RC"), QStringLiteral("DruhVolby"), QStringLiteral("DatumVolby")};
    c.tickable = true;
    c.exportName = QStringLiteral("VPreukaz");
    c.filterStateColumn = 8;
    c.findOffMessage = tr("Vyhľadávanie (F3) pri aktuálnom stĺpci je vypnuté");
    configure(c);
    frButtons1->EditDadozFindRecord->show();
    frButtons1->LabelFindRecordText->show();
    frButtons1->btnFilter->hide();

    // Runs before each requery: the SELECT is rebuilt with the current filter and the bindings
    // replaced, so values from an earlier filter never linger.
    prepareQuery = [this] {
        GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
        QVariantMap bindings;
        const QString where = filterCondition(bindings);
        query->setSelect(QStringLiteral("SELECT * FROM v_VPreukaz") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
        query->clearBindings();
        for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
            query->bindValue(it.key(), it.value());
        setOwnFilter(!where.isEmpty());
    };
    // Cell 3 holds the ticked count beside the "Počet označených viet:" text of column 2; cell 7
    // labels column 8, the configured filter-state column.
    footerCells = [this](GridFooter &f, int) {
        f.setCell(3, QString::number(frSMDBGrid1->SMDBGridDataSource->tickedCount()), Qt::AlignRight | Qt::AlignVCenter);
        f.setCell(7, tr("Filter:"));
    };
    // Copies the row's four key fields to the data module; a negative row or a missing data module
    // leaves them unchanged.
    saveCurrent = [](GridModel &model, int row) {
        if (!fDM || row < 0)
            return;
        fDM->Current_RC1 = model.value(row, QStringLiteral("RC1")).toString();
        fDM->Current_RC2 = model.value(row, QStringLiteral("RC2")).toString();
        fDM->Current_DruhVolby = model.value(row, QStringLiteral("DruhVolby")).toInt();
        fDM->Current_DatumVolby = model.value(row, QStringLiteral("DatumVolby")).toDate();
    };
    // Tries the full four-field key first; when that row is gone (for example deleted) the data
    // module's own lookup by birth number decides.
    locateCurrent = [this](GridModel &model) {
        if (!fDM)
            return -1;
        const int row = locateOn(kKey, {fDM->Current_RC1, fDM->Current_RC2, fDM->Current_DruhVolby,
                                        fDM->Current_DatumVolby});
        return row >= 0 ? row : fDM->LocateCurrentRC(model);
    };
}

void TfVPreukazGrid::showFromMenu(QAction *reopenItem)
{
    // A register opened from the menu starts with btn_OK off, so double clicks edit, and with no
    // district chosen.
    fDM->btn_OK = false;
    fDM->Current_Okrsok = 0;
    MainForm->ShowForm(new TfVPreukazGrid(MainForm), {}, reopenItem);
}

// Returns an empty condition for "all" or when no radio is checked. Otherwise the kind is the
// combo index plus one, so index 3 binds :pDruh = 4. With the round list showing, index 2 adds
// both round dates, index 0 or 1 that one date, and -1 no date. Without it, an empty or invalid
// date filters by kind only.
QString TfVPreukazGrid::filterCondition(QVariantMap &bindings) const
{
    if (rbAll->isChecked() || (!rbCurrent->isChecked() && !rbOther->isChecked()))
        return {};
    bindings.insert(QStringLiteral(":pDruh"), AComboBoxDruhVolieb->currentIndex() + 1);
    QString where = QStringLiteral("(DruhVolby = :pDruh)");
    if (!m_roundPanel->isHidden()) {
        const int i = AComboBoxDatumy->currentIndex();
        if (i == 2) {
            where += QStringLiteral(" AND ((DatumVolby = :pDatum1) OR (DatumVolby = :pDatum2))");
            bindings.insert(QStringLiteral(":pDatum1"), dateOf(AComboBoxDatumy->itemText(0)));
            bindings.insert(QStringLiteral(":pDatum2"), dateOf(AComboBoxDatumy->itemText(1)));
        } else if (i >= 0) {
            where += QStringLiteral(" AND (DatumVolby = :pDatum1)");
            bindings.insert(QStringLiteral(":pDatum1"), dateOf(AComboBoxDatumy->itemText(i)));
        }
        return where;
    }
    const QString text = frDatumVolby->EditDadozDatum->text().trimmed();
    if (!text.isEmpty() && Kontroly::KontrolaDatum(text).ok) {
        where += QStringLiteral(" AND (DatumVolby = :pDatum1)");
        bindings.insert(QStringLiteral(":pDatum1"), dateOf(text));
    }
    return where;
}

void TfVPreukazGrid::fillCurrent()
{
    // Combo indexes are election kinds minus one; kind 4 (presidential) swaps the date frame for
    // the round list below.
    AComboBoxDruhVolieb->setCurrentIndex(rbIndex_Current - 1);
    TEditDadoz *e = frDatumVolby->EditDadozDatum;
    e->setText(Datum_Current);
    if (rbIndex_Current == 4) {
        frDatumVolby->hide();
        AComboBoxDatumy->clear();
        // The items are round 1's date, round 2's date and both rounds, which is why
        // filterCondition treats index 2 as the pair.
        AComboBoxDatumy->addItems({MainForm ? MainForm->Datum1k.trimmed() : QString(),
                                   MainForm ? MainForm->Datum2k.trimmed() : QString(), tr("1 aj 2 kolo")});
        const int round = VPreukazRegister::remembered().round;
        // A round picked earlier in this window wins; otherwise round 2 when Prez2k is set, else
        // both rounds.
        AComboBoxDatumy->setCurrentIndex(round >= 0 ? round : (MainForm && MainForm->Prez2k ? 1 : 2));
        m_roundPanel->show();
    } else {
        m_roundPanel->hide();
        frDatumVolby->show();
    }
}

void TfVPreukazGrid::showEvent(QShowEvent *event)
{
    // Only the first show sets the mode; later shows keep the clerk's filter.
    if (!m_started) {
        m_started = true;
        if (fDM)
            btn_OK = fDM->btn_OK;
        // Each window starts without a remembered round, while the kind and date stay shared.
        VPreukazRegister::remembered().round = -1;
        if (MainForm) {
            rbIndex_Current = MainForm->Druh_Volieb;
            Datum_Current = MainForm->Datum_Volieb;
        }
        // Only kinds 1, 4, 5 and 6 start filtered to the current election; any other current kind
        // starts with all certificates.
        QRadioButton *start = QList<int>{1, 4, 5, 6}.contains(rbIndex_Current) ? rbCurrent : rbAll;
        {
            // Blocking toggled keeps rbClick, and so a requery, from running here; setUpMode alone
            // prepares the controls.
            const QSignalBlocker block(start);
            start->setChecked(true);
        }
        setUpMode();
    }
    ListFormDialog::showEvent(event);
}

void TfVPreukazGrid::rbClick()
{
    setUpMode();
    applyFilter();
}

// Puts the controls into the state of the checked radio and refreshes what is remembered.
void TfVPreukazGrid::setUpMode()
{
    auto &r = VPreukazRegister::remembered();
    m_inSwitch = true;
    TEditDadoz *e = frDatumVolby->EditDadozDatum;
    // The combo is enabled only in the two filtered modes, so enabled together with "all" checked
    // means a filtered mode is being left: the election shown is kept for a later "other".
    if (AComboBoxDruhVolieb->isEnabled() && AComboBoxDruhVolieb->count() > 0 && rbAll->isChecked()) {
        // Leaving a filtered mode for all certificates: the election shown is remembered.
        r.kindIndex = AComboBoxDruhVolieb->currentIndex();
        r.date = e->text();
    } else if (AComboBoxDruhVolieb->isEnabled() && AComboBoxDruhVolieb->count() > 0) {
        r.kindIndex = rbIndex_Current - 1;
        r.date = Datum_Current;
    }
    // The kind list is filled once, on the first call.
    if (AComboBoxDruhVolieb->count() == 0)
        AComboBoxDruhVolieb->addItems(VolbyTexty::druhyVolieb());
    // Clears any strike-out from an earlier invalid date; applyFilter sets it again when needed.
    QFont f = e->font();
    f.setStrikeOut(false);
    e->setFont(f);
    if (rbAll->isChecked()) {
        m_roundPanel->hide();
        frDatumVolby->show();
        AComboBoxDruhVolieb->setEnabled(false);
        AComboBoxDruhVolieb->setCurrentIndex(-1);
        e->setText({});
        e->setReadOnly(true);
        e->setButtonVisible(false);
        e->setAlignment(Qt::AlignCenter);
    } else if (rbCurrent->isChecked()) {
        AComboBoxDruhVolieb->setEnabled(true);
        fillCurrent();
        e->setReadOnly(true);
        e->setButtonVisible(false);
        e->setAlignment(Qt::AlignCenter);
    } else {
        m_roundPanel->hide();
        frDatumVolby->show();
        AComboBoxDruhVolieb->setEnabled(true);
        // A negative index means nothing was remembered yet, so "other" starts from the current
        // election.
        if (r.kindIndex < 0) {
            r.kindIndex = rbIndex_Current - 1;
            r.date = Datum_Current;
        }
        AComboBoxDruhVolieb->setCurrentIndex(r.kindIndex);
        e->setText(r.date);
        e->setReadOnly(false);
        e->setButtonVisible(true);
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The baseline frDatumVolbyEditDadozDatumExit compares against, so leaving the field without a
    // change does not requery.
    m_enteredDate = e->text();
    m_inSwitch = false;
}

void TfVPreukazGrid::applyFilter()
{
    TEditDadoz *e = frDatumVolby->EditDadozDatum;
    const QString text = e->text().trimmed();
    QFont f = e->font();
    // Strikes out a date that is non-empty but invalid in "other" mode; filterCondition ignores
    // such a date.
    f.setStrikeOut(rbOther->isChecked() && !text.isEmpty() && !Kontroly::KontrolaDatum(text).ok);
    e->setFont(f);
    UkazQuery();
}

void TfVPreukazGrid::AComboBoxDruhVoliebChange()
{
    // In "current" mode the kind is fixed: a different pick is reported and reverted without a
    // requery.
    if (rbCurrent->isChecked()) {
        if (AComboBoxDruhVolieb->currentIndex() != rbIndex_Current - 1) {
            DialogService::instance().information(this, windowTitle(),
                                                  tr("Momentálne je nastavený filter: \"Aktuálne voľby\""));
            AComboBoxDruhVolieb->setCurrentIndex(rbIndex_Current - 1);
        }
        return;
    }
    if (AComboBoxDruhVolieb->currentIndex() != m_enteredIndex) {
        m_enteredIndex = AComboBoxDruhVolieb->currentIndex();
        applyFilter();
    }
}

void TfVPreukazGrid::AComboBoxChange()
{
    // Kept in the shared store so fillCurrent restores the same round after a mode switch in this
    // window.
    VPreukazRegister::remembered().round = AComboBoxDatumy->currentIndex();
    applyFilter();
}

void TfVPreukazGrid::frDatumVolbyEditDadozDatumExit()
{
    // Ignores exits while setUpMode rewrites the field and in the modes where the date is
    // read-only.
    if (m_inSwitch || !rbOther->isChecked())
        return;
    TEditDadoz *e = frDatumVolby->EditDadozDatum;
    const QString text = e->text().trimmed();
    // A valid date is rewritten in its formatted form before the comparison, so a retyped equal
    // date does not requery.
    if (!text.isEmpty() && Kontroly::KontrolaDatum(text).ok)
        e->setText(Kontroly::FormatujDatum(text));
    if (e->text() != m_enteredDate) {
        m_enteredDate = e->text();
        applyFilter();
    }
}

void TfVPreukazGrid::updateMenus()
{
    // Edit, delete and print need a row in the grid and a current row.
    const bool hasRow = recordCount() > 0 && frSMDBGrid1->currentRow() >= 0;
    mnuEdit->setEnabled(hasRow);
    mnuDelete->setEnabled(hasRow);
    mnuPrint->setEnabled(hasRow);
}

void TfVPreukazGrid::mnuDeleteClick()
{
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return;
    const QString rc = model.value(row, QStringLiteral("RC")).toString().trimmed();
    const QString meno = model.value(row, QStringLiteral("Pr_Meno")).toString().trimmed();
    // The question defaults to No, so Enter does not delete.
    if (DialogService::instance().question(this, windowTitle(),
                                           tr("Vymazať záznam \"%1 %2\" ?").arg(rc, meno),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Read before the delete, while the row still exists, so the grid can return to a neighbour
    // afterwards.
    const QVariantList next = neighbourValues(kKey);
    const QSqlDatabase db = model.database();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM VPreukaz WHERE RC1 = :RC1 AND RC2 = :RC2 AND DruhVolby = :DrVolby "
                             "AND DatumVolby = :DatVolby"));
    q.bindValue(QStringLiteral(":RC1"), model.value(row, QStringLiteral("RC1")).toString().trimmed());
    q.bindValue(QStringLiteral(":RC2"), model.value(row, QStringLiteral("RC2")).toString().trimmed());
    q.bindValue(QStringLiteral(":DrVolby"), model.value(row, QStringLiteral("DruhVolby")).toInt());
    q.bindValue(QStringLiteral(":DatVolby"), model.value(row, QStringLiteral("DatumVolby")).toDate());
    // On failure the footer is refreshed and the current key stays on the row that was to be
    // deleted.
    if (!RecordWrite::run(this, tr("Mažem záznam (VPreukaz) %1 %2...").arg(rc, meno), q, db)) {
        updateFooter();
        return;
    }
    // Only a full four-value key moves the current certificate to the neighbour.
    if (fDM && next.size() == 4) {
        fDM->Current_RC1 = next[0].toString();
        fDM->Current_RC2 = next[1].toString();
        fDM->Current_DruhVolby = next[2].toInt();
        fDM->Current_DatumVolby = next[3].toDate();
    }
    UkazQuery();
}

void TfVPreukazGrid::mnuEditClick()
{
    const int row = frSMDBGrid1->currentRow();
    // A stale enabled state is corrected instead of editing.
    if (row < 0 || !mnuEdit->isEnabled()) {
        updateMenus();
        return;
    }
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    // The editor reads the certificate by the key stored in fDM; after a save the data module
    // holds the saved key, so the requery finds the row even when its key was changed.
    saveCurrent(model, row);
    const bool saved = openEditor ? openEditor(this, row)
                                  : TfVPreukazDetail::otvor(this, fDM->Current_RC1, fDM->Current_RC2,
                                                            fDM->Current_DruhVolby, fDM->Current_DatumVolby);
    if (saved)
        UkazQuery();
}

// For each row, the four key values in kKey order.
QList<QVariantList> TfVPreukazGrid::keysOf(const QList<int> &rows) const
{
    const GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    QList<QVariantList> keys;
    for (int row : rows) {
        QVariantList key;
        for (const QString &field : kKey)
            key << model.value(row, field);
        keys << key;
    }
    return keys;
}

// Clears and recreates the temporary table, then fills it with the certificates of the given keys;
// an empty key list leaves it empty and succeeds.
bool TfVPreukazGrid::naplnTemp(const QList<QVariantList> &keys)
{
    const QSqlDatabase db = fDM->RAConnection();
    if (!VPreukazTemp::VymazTemp_NoIndex(db, this) || !VPreukazTemp::CreateTemporaryTable_VPreukaz(db, this))
        return false;
    if (keys.isEmpty())
        return true;
    WaitCursor wait;
    // One statement reads the picked certificates, joined to their keys as a numbered table, in
    // the order picked (the prints keep it).
    auto quoted = [](QString text) {
        // Array elements are double-quoted with backslashes and quotes escaped, so a key
        // containing a comma, quote or brace stays one element.
        return QLatin1Char('"') + text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""))
               + QLatin1Char('"');
    };
    QStringList rc1, rc2, druh, datum;
    for (const QVariantList &key : keys) {
        rc1 << quoted(key.value(0).toString().trimmed());
        rc2 << quoted(key.value(1).toString().trimmed());
        druh << QString::number(key.value(2).toInt());
        const QDate date = key.value(3).toDate();
        // An invalid date becomes a NULL element, which matches no row in the join below.
        datum << (date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("NULL"));
    }
    // Two keys give, for example, {"a","b"} for the RC1 parameter; each list is cast to a typed
    // array in the query.
    auto array = [](const QStringList &items) { return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}'); };
    QList<QSqlRecord> rows;
    try {
        // The arrays are unnested in parallel with their position n; the inner join drops keys
        // whose certificate is no longer in the view, and ORDER BY n keeps the given order.
        QSqlQuery q = DbQuery::exec(
            db,
            QStringLiteral("SELECT v.* FROM unnest(CAST(:pRC1 AS bpchar[]), CAST(:pRC2 AS bpchar[]), "
                           "CAST(:pDruhVolby AS smallint[]), CAST(:pDatumVolby AS date[])) WITH ORDINALITY "
                           "AS k(rc1, rc2, druh, datum, n) JOIN v_VPreukaz v ON v.RC1 = k.rc1 AND v.RC2 = k.rc2 "
                           "AND v.DruhVolby = k.druh AND v.DatumVolby = k.datum ORDER BY k.n"),
            {{QStringLiteral(":pRC1"), array(rc1)},
             {QStringLiteral(":pRC2"), array(rc2)},
             {QStringLiteral(":pDruhVolby"), array(druh)},
             {QStringLiteral(":pDatumVolby"), array(datum)}});
        while (q.next())
            rows << q.record();
    } catch (const DbException &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e.error()));
        return false;
    }
    // Stops at the first row that cannot be inserted, leaving the table partly filled; the callers
    // drop it anyway.
    for (const QSqlRecord &row : rows)
        if (!VPreukazTemp::InsertToTemp_VPreukaz(db, row, this))
            return false;
    return true;
}

void TfVPreukazGrid::mnuTlacZoznamClick()
{
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    // Fetches every batch so the list covers all filtered rows, not only those loaded so far;
    // ticks are ignored here.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QList<int> rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << r;
    const QSqlDatabase db = fDM->RAConnection();
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry.clear();
    sestava.SetBackground({});
    sestava.ReportName = QStringLiteral("REPORT\\VPreukaz_Opis.pts");
    fDM->SetSestavaStandardParam();
    if (naplnTemp(keysOf(rows))) {
        try {
            // One group per election (kind and date), as the list is ordered.
            QString kinds = QStringLiteral("CASE DruhVolby");
            QVariantMap bound;
            // Kinds 1 to 7 are bound as parameters into a CASE, so each row's kind text comes from
            // VolbyTexty; any other kind gives an empty text.
            for (int k = 1; k <= 7; ++k) {
                kinds += QStringLiteral(" WHEN %1 THEN CAST(:k%1 AS text)").arg(k);
                bound.insert(QStringLiteral(":k%1").arg(k), VolbyTexty::volbyDna(k));
            }
            kinds += QStringLiteral(" ELSE '' END");
            sestava.SetDataSource(ReportData::fromSql(
                db,
                QStringLiteral("SELECT t.*, %1 || to_char(DatumVolby, 'DD.MM.YYYY') AS Volby, "
                               "CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3) AS Pr_Meno, RC(RC1, RC2) AS RC, "
                               "concat_ws(', ', nullif(Adresa, ''), btrim(TP_Obec)) AS Pobyt "
                               "FROM (%2) t ORDER BY DatumVolby, DruhVolby, DatumVydania, lower(CisloPreukazu), "
                               "lower(Priezv), lower(Meno), lower(TitulPred), lower(TitulZa)")
                    .arg(kinds, TfVPreukazPrint::dataSql()),
                bound));
            const PrintRights rights{MainForm && MainForm->Predlohy, MainForm && MainForm->User_isPower};
            TfDadozForm::run(sestava, rights, windowTitle(), MainForm ? static_cast<QWidget *>(MainForm) : this,
                             [](QWidget *w) {
                                 if (MainForm)
                                     MainForm->SetPosition(w);
                             });
        } catch (const std::exception &e) {
            DialogService::instance().error(this, windowTitle(), QString::fromUtf8(e.what()));
        }
    }
    // Dropped whether the fill or the print succeeded or not.
    VPreukazTemp::VymazTemp_NoIndex(db, this);
}

void TfVPreukazGrid::tlacPreukazy(bool preukaz)
{
    const GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    // Prints the ticked rows, or the current row when none is ticked; with neither the temporary
    // table stays empty.
    QList<int> rows = model.tickedRows();
    if (rows.isEmpty() && frSMDBGrid1->currentRow() >= 0)
        rows << frSMDBGrid1->currentRow();
    // Sorted into grid order, which naplnTemp keeps for the print.
    std::sort(rows.begin(), rows.end());
    if (naplnTemp(keysOf(rows)))
        TfVPreukazPrint::otvor(this, preukaz);
    // The temporary table is dropped after the print dialog returns or the fill fails.
    VPreukazTemp::VymazTemp_NoIndex(fDM->RAConnection(), this);
}

void TfVPreukazGrid::mnuInsertClick()
{
    const int row = frSMDBGrid1->currentRow();
    // Storing the current key lets the requery below return to this row.
    if (row >= 0 && recordCount() > 0)
        saveCurrent(*frSMDBGrid1->SMDBGridDataSource, row);
    int choice = -1;
    QString date;
    // In "other" mode the wizard starts from the filtered kind and date; otherwise from the
    // current election, and without a main form from no choice and an empty date.
    if (rbOther->isChecked()) {
        choice = VPreukazRegister::wizardChoice(AComboBoxDruhVolieb->currentIndex() + 1);
        date = frDatumVolby->EditDadozDatum->text();
    } else if (MainForm) {
        choice = VPreukazRegister::wizardChoice(MainForm->Druh_Volieb);
        date = MainForm->Datum_Volieb;
    }
    if (openWizard) {
        openWizard(this, choice, date);
    } else {
        TfPreukazWizard wizard(MainForm ? static_cast<QWidget *>(MainForm) : this);
        wizard.rgDruhVolieb->setItemIndex(choice);
        wizard.frDatumVolieb->EditDadozDatum->setText(date);
        if (MainForm)
            MainForm->SetPosition(&wizard);
        ModalRunner::exec(&wizard);
    }
    // Requeried whatever the wizard did, since the modal run's result is not checked.
    UkazQuery();
}
