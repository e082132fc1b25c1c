/*
 * Shows one archive table (ended permanent or temporary stays, the deceased, or stays abroad) in a
 * grid. Which table it is comes from m_kind and, for ended stays, from druhPob(). The constructor
 * builds the menus and gives ListFormDialog three callbacks: saving the current row, finding it
 * again, and filling footer cells. The first show then sets up the columns, the SELECT over the
 * ArchiveKind view, the key fields and the print settings, and hides every command that has no
 * ListCommands launcher. NastavMenu enables items from the current row and the edit right. Editing
 * opens TfKartaOdkl and requeries, deleting asks first and moves the stored key to a neighbouring
 * row, and the print commands hand a Context to their launcher.
 */
#include "ArchiveListDialog.h"

#include "RegisterFormats.h"
#include "ArchiveKind.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "HelpPages.h"
#include "ModalRunner.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfKartaOdkl.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSqlQuery>

namespace {

// The two birth-number parts and the registration date make up the row key. The deceased list uses
// only the two parts, both in keyFields and in locateRow.
const QString Rc1 = QStringLiteral("RC1");
const QString Rc2 = QStringLiteral("RC2");
const QString DatPrihlField = QStringLiteral("DatPrihl");

// Callers give only the horizontal alignment, because vertical centring is OR'd in here; for
// example, Qt::AlignRight becomes AlignRight|AlignVCenter.
GridColumn column(const QString &field, const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment | Qt::AlignVCenter;
    return c;
}

// A field that is selected into the query but not shown or sortable. Key parts and sort-only
// fields come along this way, so rowText, locateRow and sortFields can read them.
GridColumn hidden(const QString &field)
{
    GridColumn c;
    c.fieldName = field;
    c.visible = false;
    c.sortable = false;
    return c;
}

// Takes the column by value and returns the changed copy, so a column(...) call can be wrapped
// inline.
GridColumn footerText(GridColumn c, const QString &text)
{
    c.footer = GridColumn::Footer::Text;
    c.footerText = text;
    return c;
}

} // namespace

ArchiveListDialog::ArchiveListDialog(Kind kind, QWidget *parent) : ListFormDialog(parent), m_kind(kind)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    resize(kind == Kind::Abroad ? 828 : 874, 460);
    buildMenus();
    // The base calls this to store the current row before a requery. The registration date is
    // stored only for kinds whose key includes DatPrihl, which matches keyFields in configureList.
    saveCurrent = [this](GridModel &model, int row) {
        if (!fDM)
            return;
        fDM->SaveCurrentRC(model, row);
        if (m_kind != Kind::Deceased)
            fDM->SaveCurrentDPr(model, row);
    };
    // Gives the base the row to return to after a requery (see locateRow).
    locateCurrent = [this](GridModel &model) { return locateRow(model); };
    footerCells = [this](GridFooter &f, int count) { footer(f, count); };
    connect(this, &ListFormDialog::footerUpdated, this, &ArchiveListDialog::NastavMenu);
    connect(frSMDBGrid1->SMDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ArchiveListDialog::NastavMenu);
    // While btn_OK is set, a double-click does not open the card. btn_OK is copied from fDM in
    // configureList, which runs at the first show, before any click can arrive.
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!btn_OK)
            mnuEditClick();
    });
    // F1 opens help for the keyword that setHelp stores as a property.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::openKeyword(property("helpKeyword").toString(), this); });
}

// Deceased gives VyradUM and Abroad gives VyradZP. For ended stays, druhPob() "PP" gives
// "VyradPP". Any value other than TP or PP gives an empty name, and showEvent checks that name
// through ArchiveKind::find.
QString ArchiveListDialog::table() const
{
    switch (m_kind) {
    case Kind::Deceased:
        return QStringLiteral("VyradUM");
    case Kind::Abroad:
        return QStringLiteral("VyradZP");
    case Kind::StaysTPP:
        break;
    }
    const QString druh = druhPob();
    return druh == QLatin1String("TP") || druh == QLatin1String("PP") ? QStringLiteral("Vyrad") + druh : QString();
}

// New items are inserted before the base's mnuTlacit, so they come ahead of it in MainMenu. Only
// the ended-stays list gets accelerators. mnuPrihl exists only for ended stays and mnuUmrList only
// for the deceased; otherwise they stay nullptr, and later code checks for that.
void ArchiveListDialog::buildMenus()
{
    // The base's own print item gives way to the list's print menu.
    mnuTlacit->setVisible(false);
    const bool tpp = m_kind == Kind::StaysTPP;
    auto item = [this](const QString &text, void (ArchiveListDialog::*slot)()) {
        auto *a = new QAction(text, this);
        MainMenu->insertAction(mnuTlacit, a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuEdit = item(tpp ? tr("&Editovať") : tr("Editovať"), &ArchiveListDialog::mnuEditClick);
    mnuDelete = item(tpp ? tr("&Vymazať") : tr("Vymazať"), &ArchiveListDialog::mnuDeleteClick);
    if (tpp)
        mnuPrihl = item(tr("&Prihlásenie"), &ArchiveListDialog::mnuPrihlClick);
    mnuTlacMenu = new QMenu(tpp ? tr("&Tlačiť") : tr("Tlačiť"), this);
    mnuTlac = mnuTlacMenu->menuAction();
    MainMenu->insertAction(mnuTlacit, mnuTlac);
    mnuTlacZoznam = mnuTlacMenu->addAction(m_kind == Kind::Deceased ? tr("Zoznam zomrelých") : tr("Zoznam občanov"),
                                           this, &ArchiveListDialog::mnuTlacZoznamClick);
    mnuTlacOhl = mnuTlacMenu->addAction(tr("Ohlasovacie lístky"), this, &ArchiveListDialog::mnuTlacOhlClick);
    if (m_kind == Kind::Deceased)
        mnuUmrList = mnuTlacMenu->addAction(tr("Úmrtný list"), this, &ArchiveListDialog::mnuUmrListClick);
    // The commands the other libraries install go by their registry names.
    for (auto [action, command] : {std::pair{mnuPrihl, ListCommands::Command::Prihl},
                                   std::pair{mnuTlacOhl, ListCommands::Command::TlacOhl},
                                   std::pair{mnuUmrList, ListCommands::Command::UmrList}})
        if (action)
            action->setObjectName(ListCommands::name(command));
}

// Setup waits for the first show, guarded by m_prepared, because it calls the virtual druhPob().
// From the base constructor that call would reach the base version, which returns an empty string.
void ArchiveListDialog::showEvent(QShowEvent *event)
{
    if (!m_prepared) {
        m_prepared = true;
        configureList();
        // A kind without an archive table has no statement: the list says so and closes.
        if (!ArchiveKind::find(table())) {
            // ListFormDialog::showEvent is skipped here, so no query opens. The queued done(Close)
            // runs only after this event and the error box have returned.
            QDialog::showEvent(event);
            DialogService::instance().error(this, windowTitle(), tr("Nedefinovaný druh pobytu!"));
            QMetaObject::invokeMethod(this, [this] { done(Close); }, Qt::QueuedConnection);
            return;
        }
    }
    ListFormDialog::showEvent(event);
}

// The order of this list matters. The blank-cell indices in footer() and filterStateColumn in
// configureList both count positions in it, hidden columns included.
QList<GridColumn> ArchiveListDialog::columns() const
{
    GridColumn meno = footerText(column(QStringLiteral("Pr_Meno"), tr("Priezvisko a meno"), 165),
                                 QStringLiteral("                              Počet záznamov:"));
    // The caption's leading blanks put it at the right of its cell: it shows whole there.
    meno.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn rc = column(QStringLiteral("RC"), tr("RČ"), 96, Qt::AlignHCenter);
    rc.footer = GridColumn::Footer::Count;
    rc.footerAlignment = Qt::AlignCenter;
    const GridColumn vek = column(QStringLiteral("Vek"), QStringLiteral("Vek"), 38, Qt::AlignRight);
    if (m_kind == Kind::Abroad)
        return {meno,
                rc,
                vek,
                column(QStringLiteral("Stat"), tr("Štát pobytu"), 185),
                column(QStringLiteral("Obec"), tr("Miesto pobytu"), 175),
                footerText(column(DatPrihlField, tr("Pobyt od"), 76, Qt::AlignHCenter), QStringLiteral(" Filter:")),
                column(QStringLiteral("DatSkonc"), tr("Pobyt do"), 76, Qt::AlignHCenter),
                hidden(Rc1),
                hidden(Rc2)};

    // With fDM->BytAkoCislo set, flats sort by the CisBytI field instead of CisByt. Every address
    // sort key ends with that field.
    const QString flat = fDM && fDM->BytAkoCislo ? QStringLiteral("CisBytI") : QStringLiteral("CisByt");
    GridColumn cisDomu = column(QStringLiteral("CisDomu"), tr("Súp."), 40, Qt::AlignRight);
    cisDomu.sortFields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu"), flat};
    GridColumn adresa = column(QStringLiteral("Adresa"), tr("Ulica a orientačné číslo"), 150);
    adresa.sortFields = {QStringLiteral("Ulica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), flat};
    GridColumn byt = column(QStringLiteral("CisByt"), tr("Byt"), 38, Qt::AlignRight);
    byt.sortFields = {flat};
    GridColumn prihl = column(DatPrihlField, tr("dátPrihl."), 76, Qt::AlignHCenter);
    // In the deceased list, DatSkonc holds the date of death.
    GridColumn skonc = column(QStringLiteral("DatSkonc"), m_kind == Kind::Deceased ? tr("dÚmrtia") : tr("dátOdhl."), 76,
                              Qt::AlignHCenter);
    QList<GridColumn> list{meno, rc, vek, column(QStringLiteral("CObce_Obec"), tr("Časť obce / obec"), 120), cisDomu,
                           adresa};
    QStringList rest{Rc1, Rc2, QStringLiteral("TrPor"), QStringLiteral("Ulica"), QStringLiteral("CisOrien"),
                     QStringLiteral("CisOrienZn")};
    // For the deceased, the hidden fields go between the flat and the dates. DatPrihl lands at
    // index 13, carrying the " Filter:" caption, and DatSkonc at 14.
    if (m_kind == Kind::Deceased) {
        list << byt;
        for (const QString &f : rest)
            list << hidden(f);
        list << footerText(prihl, QStringLiteral(" Filter:")) << skonc << hidden(QStringLiteral("CisBytI"));
        return list;
    }
    // For ended stays, the flat carries the caption at index 6, followed by DatPrihl at 7 and
    // DatSkonc at 8. The hidden fields follow after them.
    list << footerText(byt, QStringLiteral(" Filter:")) << prihl << skonc;
    rest << QStringLiteral("CisBytI");
    // Only the permanent-stay archive also selects the NvTP_ fields.
    if (druhPob() == QLatin1String("TP"))
        rest << QStringLiteral("NvTP_Obec") << QStringLiteral("NvTP_Cast") << QStringLiteral("NvTP_CisDomu")
             << QStringLiteral("NvTP_Ulica") << QStringLiteral("NvTP_CisOrien");
    for (const QString &f : rest)
        list << hidden(f);
    return list;
}

// Runs once, from the first show. When ArchiveKind has no entry, config.select stays unset, and
// showEvent closes the dialog right after this.
void ArchiveListDialog::configureList()
{
    btn_OK = fDM && fDM->btn_OK;
    const ArchiveKind *kind = ArchiveKind::find(table());
    ListFormConfig config;
    config.caption = windowTitle();
    config.columns = columns();
    RegisterFormats::apply(config.columns);
    QStringList fields;
    for (const GridColumn &c : config.columns)
        fields << c.fieldName;
    if (kind)
        config.select = QStringLiteral("SELECT %1 FROM %2").arg(fields.join(QStringLiteral(", ")), kind->view);
    config.initialSort = QStringLiteral("Pr_Meno");
    // Deceased rows are keyed by the birth number alone. The other kinds add DatPrihl, because one
    // person can have several stays.
    config.keyFields = m_kind == Kind::Deceased ? QStringList{Rc1, Rc2} : QStringList{Rc1, Rc2, DatPrihlField};
    config.exportName = table();
    switch (m_kind) {
    case Kind::StaysTPP:
        config.templateFile = QStringLiteral("vyradtpp.pts");
        config.printParams = {druhPob() == QLatin1String("TP")
                                  ? tr("Odkladacia evidencia občanov s trvalým pobytom v obci")
                                  : tr("Odkladacia evidencia občanov s prechodným pobytom v obci")};
        config.subsetEqualFields = {QStringLiteral("CisDomu"), DatPrihlField, QStringLiteral("DatSkonc")};
        config.printTitle = tr("Odkladacia evidencia ") + druhPob();
        // In each kind, filterStateColumn is the column right after the one whose footer reads "
        // Filter:". That gives 7 for ended stays, 14 for the deceased and 6 for Abroad.
        config.filterStateColumn = 7;
        break;
    case Kind::Deceased:
        config.templateFile = QStringLiteral("vyradum.pts");
        config.subsetEqualFields = {QStringLiteral("CisDomu"), QStringLiteral("TrPor"), QStringLiteral("CisOrien"),
                                    DatPrihlField, QStringLiteral("DatSkonc")};
        config.printTitle = tr("Odkladacia evidencia zomrelých");
        config.filterStateColumn = 14;
        break;
    case Kind::Abroad:
        config.templateFile = QStringLiteral("vyradzp.pts");
        config.subsetEqualFields = {DatPrihlField, QStringLiteral("DatSkonc")};
        config.printTitle = tr("Odkladacia evidencia");
        config.filterStateColumn = 6;
        break;
    }
    configure(config);
    // The fDM connection is set only when the model has no valid database yet.
    if (fDM && !frSMDBGrid1->SMDBGridDataSource->database().isValid())
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
    frSMDBGrid1->SMDBGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frSMDBGrid1->SMDBGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A command whose launcher is not installed for this table stays hidden. Prihl is also hidden
    // while btn_OK is set, and UmrList also needs fDM->MatrikaAN.
    const auto offered = [this](ListCommands::Command c) { return ListCommands::installed(c, table()); };
    if (mnuPrihl)
        mnuPrihl->setVisible(!btn_OK && offered(ListCommands::Command::Prihl));
    mnuTlacOhl->setVisible(offered(ListCommands::Command::TlacOhl));
    if (mnuUmrList)
        mnuUmrList->setVisible(fDM && fDM->MatrikaAN && offered(ListCommands::Command::UmrList));
    setHelp();
}

// The deceased list and its items use 13200, Abroad 13400, and ended stays 13100 (TP) or 13300
// (PP). The Prihl item gets its own topic, 12200 or 12300, chosen by druhPob.
void ArchiveListDialog::setHelp()
{
    int topic = 13200;
    QString keyword = QStringLiteral("Zomrelé osoby");
    if (m_kind == Kind::Abroad) {
        topic = 13400;
        keyword = QStringLiteral("Ukončené pobyty v zahraničí");
    } else if (m_kind == Kind::StaysTPP) {
        const bool tp = druhPob() == QLatin1String("TP");
        topic = tp ? 13100 : 13300;
        keyword = tp ? QStringLiteral("Odhlásené osoby z TP") : QStringLiteral("Ukončené prechodné pobyty");
    }
    setProperty("helpKeyword", keyword);
    setProperty("helpContext", topic);
    for (QAction *a : {mnuEdit, mnuDelete, mnuTlac, mnuTlacZoznam, mnuTlacOhl, mnuUmrList})
        if (a)
            a->setProperty("helpContext", topic);
    if (mnuPrihl)
        mnuPrihl->setProperty("helpContext", druhPob() == QLatin1String("TP") ? 12200 : 12300);
}

// Blanks the visible cells that have neither a caption, the count nor the filter. Abroad gets
// {2,3,4}, because 5 holds " Filter:". The deceased list gets {2,3,4,5,6}, and ended stays
// {2,3,4,5,8}, since 6 and 7 hold the filter.
void ArchiveListDialog::footer(GridFooter &footer, int)
{
    QList<int> blanks{2, 3, 4, 5};
    if (m_kind == Kind::Deceased)
        blanks << 6;
    else if (m_kind == Kind::StaysTPP)
        blanks << 8;
    else
        blanks.removeLast();
    for (int c : blanks)
        footer.setCell(c, QStringLiteral(" "));
}

// For dated kinds with a valid Current_DatPrihl, this first tries the full three-part key. If that
// finds nothing, or the kind is deceased, or no date is stored, it falls back to
// fDM->LocateCurrentRC. Without fDM it returns -1.
int ArchiveListDialog::locateRow(GridModel &model) const
{
    if (!fDM)
        return -1;
    int row = -1;
    if (m_kind != Kind::Deceased && fDM->Current_DatPrihl.isValid())
        row = locateOn({Rc1, Rc2, DatPrihlField}, {fDM->Current_RC1, fDM->Current_RC2, fDM->Current_DatPrihl});
    return row >= 0 ? row : fDM->LocateCurrentRC(model);
}

// True only when the query is open, has rows, and the grid has a current row.
bool ArchiveListDialog::hasRow() const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    return model->isOpen() && model->rowCount() > 0 && frSMDBGrid1->currentRow() >= 0;
}

// Returns an empty string when there is no current row or the value is null; otherwise the text is
// trimmed.
QString ArchiveListDialog::rowText(const QString &field) const
{
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return {};
    const QVariant v = frSMDBGrid1->SMDBGridDataSource->value(row, field);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Returns an invalid QDate when no row is current.
QDate ArchiveListDialog::rowDate() const
{
    const int row = frSMDBGrid1->currentRow();
    return row < 0 ? QDate() : frSMDBGrid1->SMDBGridDataSource->value(row, DatPrihlField).toDate();
}

// Runs on every footer update and every change of current row. Viewing is allowed with no main
// form, for a public user, or with the edit right. Without DetailEdit, the edit item stays enabled
// but reads "Prezerať". Delete and Prihl need the edit right.
void ArchiveListDialog::NastavMenu()
{
    const bool row = hasRow();
    const bool edit = fDM && fDM->DetailEdit;
    const bool view = !MainForm || MainForm->User_isPublic || edit;
    mnuEdit->setEnabled(row && view);
    mnuDelete->setEnabled(row && edit);
    if (mnuPrihl)
        mnuPrihl->setEnabled(row && edit);
    mnuTlac->setEnabled(row && view);
    const bool tpp = m_kind == Kind::StaysTPP;
    mnuEdit->setText(edit ? (tpp ? tr("&Editovať") : tr("Editovať")) : (tpp ? tr("&Prezerať") : tr("Prezerať")));
}

// If the action is not allowed right now, the menu is re-synced and nothing opens. This covers a
// double-click or stale menu state.
void ArchiveListDialog::mnuEditClick()
{
    if (!frSMDBGrid1->SMDBGridDataSource->isOpen())
        return;
    if (!hasRow() || btn_OK || !mnuEdit->isEnabled()) {
        NastavMenu();
        return;
    }
    if (fDM)
        fDM->btn_OK = false;
    int result = QDialog::Rejected;
    QDate start;
    {
        // The card lives only in this block, so it is destroyed before the list requeries. Its
        // start date is copied out while it still exists.
        TfKartaOdkl karta(MainForm ? static_cast<QWidget *>(MainForm) : this);
        karta.RC1 = rowText(Rc1);
        karta.RC2 = rowText(Rc2);
        if (m_kind != Kind::Deceased)
            karta.DatPrihl = rowDate();
        karta.From = table();
        if (MainForm)
            MainForm->SetPosition(&karta);
        result = ModalRunner::exec(&karta);
        start = karta.startDate();
    }
    if (result != QDialog::Accepted)
        return;
    // The list stands on the record again, found by its corrected key.
    if (fDM && m_kind != Kind::Deceased)
        fDM->Current_DatPrihl = start;
    UkazQuery();
}

void ArchiveListDialog::mnuDeleteClick()
{
    if (!hasRow() || !mnuDelete->isEnabled()) {
        NastavMenu();
        return;
    }
    VymazKartu();
}

// A database error counts as 0 rows, so the delete question then leaves out the stay dates.
int ArchiveListDialog::personRows(const ArchiveKind &kind, const QString &rc1, const QString &rc2) const
{
    try {
        QSqlQuery q = DbQuery::exec(fDM->RAConnection(), kind.countRows(),
                                    {{QStringLiteral(":RC1"), rc1}, {QStringLiteral(":RC2"), rc2}});
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const DbException &) {
        return 0;   // the delete that follows reports the failure
    }
}

// Uses the model's display text for both dates. With no end date, it gives "Pobyt od 01.02.2010";
// with one, it gives "Pobyt od 01.02.2010 do 05.06.2015".
QString ArchiveListDialog::stayText() const
{
    const int row = frSMDBGrid1->currentRow();
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const QString od = model->text(row, model->query().columnIndex(DatPrihlField));
    const QString po = model->text(row, model->query().columnIndex(QStringLiteral("DatSkonc")));
    return po.isEmpty() ? tr("Pobyt od %1").arg(od) : tr("Pobyt od %1 do %2").arg(od, po);
}

void ArchiveListDialog::VymazKartu()
{
    const ArchiveKind *kind = ArchiveKind::find(table());
    if (!kind)
        return;
    const QString rc1 = rowText(Rc1), rc2 = rowText(Rc2), meno = rowText(QStringLiteral("Pr_Meno"));
    const QDate start = rowDate();
    QString question = tr("Vymazať záznam \"%1 (%2)\" ?").arg(meno, rc1 + QLatin1Char('/') + rc2);
    // The stay's dates are added only when the table is dated and the person has more than one row
    // there. That tells the clerk which stay will go.
    if (kind->hasDate() && personRows(*kind, rc1, rc2) > 1)
        question += QStringLiteral("\n") + stayText();
    if (DialogService::instance().question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::No)
        != QMessageBox::Yes)
        return;
    WaitCursor wait;
    QString log = QStringLiteral("Mažem kartu (%1) %2 (%3/%4)...").arg(table(), meno, rc1, rc2);
    if (MainForm)
        MainForm->ListBoxLogAdd(log);
    // The neighbour's key is read before the delete, while the current row still exists. It is
    // stored in the Current_ fields only if the delete succeeds and all three values came back, so
    // UkazQuery lands on that neighbour.
    const QVariantList next = neighbourValues({Rc1, Rc2, DatPrihlField});
    frSMDBGrid1->setEnabled(false);
    try {
        DbQuery::exec(fDM->RAConnection(), kind->deleteRow(),
                      kind->keyBinds(rc1, rc2, start, QStringLiteral(":PobytOd")));
        log += QStringLiteral("[OK]");
        if (fDM && next.size() == 3) {
            fDM->Current_RC1 = next.at(0).toString();
            fDM->Current_RC2 = next.at(1).toString();
            fDM->Current_DatPrihl = next.at(2).toDate();
        }
        UkazQuery();
    } catch (const DbException &e) {
        const QString message = ZqFunctions::GetAdsErrorText(e);
        // The wait cursor is lifted while the error box is open, then put back. This keeps the
        // override stack the same for the WaitCursor of this scope.
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, windowTitle(), message);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        log += message;
    }
    // Runs on both paths. The log line ends with [OK] or with the error text, and the footer and
    // grid are restored either way.
    if (MainForm)
        MainForm->ListBoxLogUpdLast(log);
    updateFooter();
    frSMDBGrid1->setEnabled(true);
}

// Besides filling the Context, this writes the row's birth-number parts into
// fDM->Current_RC1/Current_RC2. DatPrihl is passed only for dated kinds.
ListCommands::Context ArchiveListDialog::context(ListCommands::Command command) const
{
    ListCommands::Context c;
    c.command = command;
    c.kind = table();
    c.list = const_cast<ArchiveListDialog *>(this);
    c.RC1 = rowText(Rc1);
    c.RC2 = rowText(Rc2);
    if (m_kind != Kind::Deceased)
        c.DatPrihl = rowDate();
    if (fDM) {
        fDM->Current_RC1 = c.RC1;
        fDM->Current_RC2 = c.RC2;
    }
    return c;
}

// Does nothing when no launcher is registered for this command and table.
void ArchiveListDialog::run(const ListCommands::Context &context)
{
    if (const ListCommands::Launcher launcher = ListCommands::find(context.command, table()))
        launcher(context);
}

// The prefill is read from the archived row. A read error shows a message and launches nothing,
// and so does an empty prefill.
void ArchiveListDialog::mnuPrihlClick()
{
    if (!hasRow() || !mnuPrihl || !mnuPrihl->isEnabled())
        return;
    ListCommands::Context c = context(ListCommands::Command::Prihl);
    try {
        c.prefill = RegistrationPrefill::read(fDM->RAConnection(), druhPob(), c.RC1, c.RC2, c.DatPrihl);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    if (c.prefill)
        run(c);
}

// Prints through the base's print handler, whose own menu item buildMenus hid.
void ArchiveListDialog::mnuTlacZoznamClick()
{
    mnuTlacitClick();
}

void ArchiveListDialog::mnuTlacOhlClick()
{
    if (hasRow())
        run(context(ListCommands::Command::TlacOhl));
}

void ArchiveListDialog::mnuUmrListClick()
{
    if (hasRow())
        run(context(ListCommands::Command::UmrList));
}
