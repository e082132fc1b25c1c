/*
 * Lists the foreigners from v_cTP in a ListFormDialog grid and wires its menu to the foreigner's
 * card, a delete statement, the citizenship hand-over and two prints. The constructor only builds
 * the menu and connects grid signals; configureList runs once, on the first showEvent, and fills
 * the list configuration. btn_OK, copied from fDM at that point, hides the edit, insert, delete,
 * print and citizenship items and turns off double-click. fDM's Current_RC1/Current_RC2 hold the
 * row to return to after a reload, and NextRC1/NextRC2 are the fallback when that row has left the
 * list.
 */
#include "TfcTP.h"

#include "RegisterFormats.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "GridFooter.h"
#include "HelpPages.h"
#include "GridModel.h"
#include "ModalRunner.h"
#include "Procs.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfKartaCudzWithSkola.h"
#include "TfZiadostEP.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QShortcut>
#include <QMenuBar>

namespace {

// Key field names used for the grid lookups, locateOn and the SQL binds.
const QString Rc1 = QStringLiteral("RC1");
const QString Rc2 = QStringLiteral("RC2");

// Every column gets vertical centring added to the horizontal alignment it is given.
GridColumn column(const QString &field, const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment | Qt::AlignVCenter;
    return c;
}

QList<GridColumn> columns()
{
    // When fDM->BytAkoCislo is set, the house and flat sort keys end with CisBytI instead of
    // CisByt. A null fDM gives CisByt.
    const QString flat = fDM && fDM->BytAkoCislo ? QStringLiteral("CisBytI") : QStringLiteral("CisByt");
    GridColumn meno = column(QStringLiteral("Pr_Meno"), QObject::tr("Priezvisko a meno"), 180);
    meno.footer = GridColumn::Footer::Text;
    meno.footerText = QStringLiteral("                              Počet záznamov:");
    meno.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn rc = column(QStringLiteral("RC"), QObject::tr("RČ"), 90, Qt::AlignHCenter);
    // The RČ footer shows the row count, next to the label placed in the name column's footer.
    rc.footer = GridColumn::Footer::Count;
    rc.footerAlignment = Qt::AlignCenter;
    GridColumn cisDomu = column(QStringLiteral("CisDomu"), QObject::tr("Súp.č."), 50, Qt::AlignRight);
    cisDomu.sortFields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu"), flat};
    cisDomu.sortedTitle = QObject::tr("Súp.");
    cisDomu.footer = GridColumn::Footer::Text;
    // The house-number footer holds the Filter label. config.filterStateColumn 5 is the next
    // visible column, Adresa (visible order: Pr_Meno 0, RC 1, Vek 2, CObce_Obec 3, CisDomu 4,
    // Adresa 5, CisByt 6).
    cisDomu.footerText = QStringLiteral(" Filter:");
    GridColumn adresa = column(QStringLiteral("Adresa"), QObject::tr("Ulica a orientačné číslo"), 180);
    adresa.sortFields = {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), flat};
    GridColumn byt = column(QStringLiteral("CisByt"), QObject::tr("Byt"), 40, Qt::AlignRight);
    byt.sortFields = {flat};
    QList<GridColumn> list{meno,   rc,     column(QStringLiteral("Vek"), QObject::tr("Vek"), 40, Qt::AlignRight),
                           column(QStringLiteral("CObce_Obec"), QObject::tr("Časť obce / obec"), 150),
                           cisDomu, adresa, byt};
    // Hidden, unsortable columns keep the keys, the sort fields and VolbyEP in the model for
    // rowText, the sort lists and mnuPrintPopup. They follow the seven visible columns, so visible
    // indices 0 to 6 are unchanged.
    for (const char *f : {"RC1", "RC2", "TrPor", "NazUlica", "CisOrien", "CisOrienZn", "CisBytI", "VolbyEP"}) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(f);
        c.visible = false;
        c.sortable = false;
        list << c;
    }
    return list;
}

QWidget *owner(QWidget *fallback)
{
    // Dialogs are parented to MainForm when it exists, otherwise to the given widget.
    return MainForm ? static_cast<QWidget *>(MainForm) : fallback;
}

} // namespace

TfcTP::TfcTP(QWidget *parent) : ListFormDialog(parent)
{
    setWindowTitle(tr("Cudzinci na trvalom pobyte"));
    resize(820, 560);
    setProperty("helpKeyword", QStringLiteral("Cudzinci na trvalom pobyte"));
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::openKeyword(property("helpKeyword").toString(), this); });
    // The inherited print item is hidden. It still anchors the new items, which are inserted
    // before it in the order they are created.
    mnuTlacit->setVisible(false);
    auto item = [this](const QString &text, void (TfcTP::*slot)()) {
        QAction *a = new QAction(text, this);
        MainMenu->insertAction(mnuTlacit, a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuEdit = item(tr("Editovať"), &TfcTP::mnuEditClick);
    mnuInsert = item(tr("Pridať"), &TfcTP::mnuInsertClick);
    mnuDelete = item(tr("Vymazať"), &TfcTP::mnuDeleteClick);
    mnuObcianstvo = item(tr("Občianstvo"), &TfcTP::mnuObcianstvoClick);
    mnuPrintMenu = new QMenu(tr("Tlačiť"), this);
    mnuPrint = mnuPrintMenu->menuAction();
    MainMenu->insertAction(mnuTlacit, mnuPrint);
    mnuTlacZoznam = mnuPrintMenu->addAction(tr("Zoznam cudzincov"), this, &TfcTP::mnuTlacZoznamClick);
    mnuTlacZiadost = mnuPrintMenu->addAction(tr("Voľby do EP - žiadosť"), this, &TfcTP::mnuTlacZiadostClick);
    // The application item is enabled only as the print submenu opens, from the current row's
    // VolbyEP.
    connect(mnuPrintMenu, &QMenu::aboutToShow, this, &TfcTP::mnuPrintPopup);

    // Callbacks handed to ListFormDialog: saveCurrent stores a row's keys through
    // fDM->SaveCurrentRC, and locateCurrent returns the row index found by locateRow.
    saveCurrent = [](GridModel &model, int row) {
        if (fDM)
            fDM->SaveCurrentRC(model, row);
    };
    locateCurrent = [this](GridModel &model) { return locateRow(model); };
    connect(this, &ListFormDialog::footerUpdated, this, &TfcTP::updateMenus);
    connect(this, &ListFormDialog::sortChanged, this, [this](int c) {
        const GridColumn &col = frSMDBGrid1->SMDBGridAdsQuery->columns().at(c);
        // TrUdaje keeps the sort as text. A column with sortFields gives them joined by commas
        // (Súp.č. gives "TrPor, CisDomu, CisByt" when BytAkoCislo is off); any other column gives
        // its field name.
        TrUdaje = col.sortFields.isEmpty() ? col.fieldName : col.sortFields.join(QStringLiteral(", "));
    });
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        // Double-click edits only when btn_OK is off.
        if (!btn_OK)
            mnuEditClick();
    });
    connect(frSMDBGrid1->SMDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfcTP::updateMenus);
}

int TfcTP::otvor(QWidget *parent)
{
    // fDM->btn_OK is cleared before the list is built, so configureList sets it up with btn_OK
    // off.
    if (fDM)
        fDM->btn_OK = false;
    auto *list = new TfcTP(owner(parent));
    if (MainForm) {
        MainForm->SetPosition(list);
        // With MainForm, the list goes to ShowForm and its result is returned. Without MainForm,
        // it runs modally here and is deleted afterwards.
        return MainForm->ShowForm(list);
    }
    const int result = ModalRunner::exec(list);
    delete list;
    return result;
}

void TfcTP::showEvent(QShowEvent *event)
{
    // m_prepared makes configureList run only on the first show, and before the base class's
    // showEvent.
    if (!m_prepared) {
        m_prepared = true;
        configureList();
    }
    ListFormDialog::showEvent(event);
}

void TfcTP::configureList()
{
    // btn_OK is read from fDM at first show, not in the constructor, so a value set between
    // construction and showing takes effect.
    btn_OK = fDM && fDM->btn_OK;
    ListFormConfig config;
    config.caption = windowTitle();
    config.select = QStringLiteral("SELECT * FROM v_cTP");
    config.columns = columns();
    RegisterFormats::apply(config.columns);
    config.initialSort = QStringLiteral("Pr_Meno");
    config.keyFields = {Rc1, Rc2};
    config.templateFile = QStringLiteral("zozn-cudz.pts");
    config.printTitle = tr("Zoznam cudzincov");
    config.subsetEqualFields = {QStringLiteral("Pr_Meno"), QStringLiteral("RC"), QStringLiteral("Vek"),
                                QStringLiteral("CObce_Obec"), QStringLiteral("Adresa"), QStringLiteral("CisByt")};
    config.exportName = kind();
    config.filterStateColumn = 5;
    config.findOffMessage = tr("Vyhľadávanie (F3) je vypnuté");
    configure(config);
    // The grid's model gets fDM's connection only when it has no valid database yet.
    if (fDM && !frSMDBGrid1->SMDBGridDataSource->database().isValid())
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
    TrUdaje = QStringLiteral("Pr_Meno");
    // The citizenship item needs a ListCommands launcher installed for command Prihl and kind
    // "cTP".
    mnuObcianstvo->setVisible(!btn_OK && ListCommands::installed(ListCommands::Command::Prihl, kind()));
    for (QAction *a : {mnuEdit, mnuInsert, mnuDelete, mnuPrint})
        a->setVisible(!btn_OK);
    // Blanks footer cells 2, 3 and 6, which in the visible column order are Vek, Časť obce / obec
    // and Byt.
    footerCells = [](GridFooter &f, int) {
        for (int c : {2, 3, 6})
            f.setCell(c, QStringLiteral(" "));
    };
}

bool TfcTP::hasRow() const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // A row counts only when the model is open and not empty and the grid has a current row.
    return model->isOpen() && model->rowCount() > 0 && frSMDBGrid1->currentRow() >= 0;
}

QString TfcTP::rowText(const QString &field) const
{
    // Trimmed text of a field in the current row. No current row, or a NULL value, gives an empty
    // string.
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return {};
    const QVariant v = frSMDBGrid1->SMDBGridDataSource->value(row, field);
    return v.isNull() ? QString() : v.toString().trimmed();
}

int TfcTP::locateRow(GridModel &) const
{
    // With fDM null, returns -1. Otherwise locates fDM's Current_RC1/Current_RC2, with
    // NextRC1/NextRC2 as a second choice only when NextRC1 holds non-blank text.
    if (!fDM)
        return -1;
    QVariantList next;
    if (!NextRC1.trimmed().isEmpty())
        next = {NextRC1, NextRC2};
    return locateOn({Rc1, Rc2}, {fDM->Current_RC1, fDM->Current_RC2}, next);
}

void TfcTP::updateMenus()
{
    const bool row = hasRow();
    const bool edit = fDM && fDM->DetailEdit;
    const bool view = !MainForm || MainForm->User_isPublic || edit;
    // Every MainMenu action except mnuTlacit is first enabled only for a current row with
    // DetailEdit set. The lines below then relax Insert, Edit and Print. Example: a public user
    // without DetailEdit, on a row, can view (Prezerať) and print, but cannot delete or change
    // citizenship.
    for (QAction *a : MainMenu->actions())
        if (a != mnuTlacit)
            a->setEnabled(row && edit);
    mnuInsert->setEnabled(edit);
    mnuEdit->setEnabled(row && view);
    mnuEdit->setText(edit ? tr("Editovať") : tr("Prezerať"));
    mnuPrint->setEnabled(mnuEdit->isEnabled());
}

void TfcTP::mnuPrintPopup()
{
    // Reads the hidden VolbyEP column of the current row. A null or false value keeps the
    // application disabled.
    mnuTlacZiadost->setEnabled(hasRow() && frSMDBGrid1->SMDBGridDataSource
                                                ->value(frSMDBGrid1->currentRow(), QStringLiteral("VolbyEP"))
                                                .toBool());
}

void TfcTP::mnuEditClick()
{
    // The guards repeat the menu state because double-click also reaches this slot.
    if (btn_OK || !hasRow() || !mnuEdit->isEnabled())
        return;
    const QString rc1 = rowText(Rc1), rc2 = rowText(Rc2);
    if (fDM) {
        fDM->btn_OK = false;
        // The keys are stored in fDM before the card opens, so the reload afterwards returns to
        // this row.
        fDM->Current_RC1 = rc1;
        fDM->Current_RC2 = rc2;
    }
    // After an accepted card the query is reloaded; otherwise only the footer is refreshed.
    if (TfKartaCudzWithSkola::otvor(owner(this), rc1, rc2) == QDialog::Accepted)
        UkazQuery();
    else
        updateFooter();
}

void TfcTP::mnuInsertClick()
{
    if (btn_OK || !mnuInsert->isEnabled())
        return;
    if (fDM)
        fDM->btn_OK = false;
    // Empty keys open a blank card. MainForm->VypisPocetTPP runs only when the card is accepted,
    // but the list is reloaded either way.
    if (TfKartaCudzWithSkola::otvor(owner(this), QString(), QString()) == QDialog::Accepted && MainForm)
        MainForm->VypisPocetTPP();
    UkazQuery();
}

void TfcTP::mnuDeleteClick()
{
    if (!hasRow() || !mnuDelete->isEnabled())
        return;
    const QString rc = rowText(QStringLiteral("RC")), meno = rowText(QStringLiteral("Pr_Meno"));
    auto &dialogs = DialogService::instance();
    // No is the default button, so Enter alone does not delete.
    if (dialogs.question(this, windowTitle(), tr("Vymazať záznam \"%1 %2\" ?").arg(rc, meno),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The wait cursor is restored on both paths: in the catch before the error box, and after the
    // try otherwise.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (MainForm)
        MainForm->ListBoxLogAdd(QStringLiteral("Mažem záznam (cTP) ") + rc + QLatin1Char(' ') + meno
                                + QStringLiteral("..."));
    try {
        DbQuery::exec(fDM->RAConnection(), QStringLiteral("DELETE FROM cTP WHERE RC1 = :RC1 AND RC2 = :RC2"),
                      {{QStringLiteral(":RC1"), rowText(Rc1)}, {QStringLiteral(":RC2"), rowText(Rc2)}});
        if (MainForm) {
            MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
            MainForm->VypisPocetTPP();
        }
        GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
        const int row = frSMDBGrid1->currentRow();
        // The model is not reloaded yet, so the neighbour below the deleted row is saved as the
        // row to return to, or the one above it for the last row. Examples: row 2 of 5 gives 3,
        // row 4 of 5 gives 3, and the only row gives -1, which clears the keys.
        const int next = row + 1 < model.rowCount() ? row + 1 : row - 1;
        if (next >= 0) {
            fDM->SaveCurrentRC(model, next);
        } else {
            fDM->Current_RC1.clear();
            fDM->Current_RC2.clear();
        }
        UkazQuery();
    } catch (const std::exception &e) {
        // The error text goes both to the log line and to the message box.
        const QString message = ZqFunctions::GetAdsErrorText(e);
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(message);
        QApplication::restoreOverrideCursor();
        dialogs.error(this, windowTitle(), message);
        updateFooter();
        return;
    }
    QApplication::restoreOverrideCursor();
    updateFooter();
}

RegistrationPrefill TfcTP::citizenshipPrefill(const QString &rc1, const QString &rc2)
{
    const QSqlDatabase db = fDM->RAConnection();
    Procs::GetObcan::In in;
    in.RC1 = rc1;
    in.RC2 = rc2;
    in.Silent = false;
    const auto o = Procs::GetObcan::call(db, in);
    // A missing person throws with both keys in the message. commandContext passes the exception
    // on to mnuObcianstvoClick's catch.
    if (!o)
        throw std::runtime_error(tr("Osoba %1/%2 sa nenašla").arg(rc1, rc2).toStdString());
    RegistrationPrefill p;
    p.kind = QStringLiteral("TP");
    PersonBlock &b = p.person;
    b.RC1 = rc1;
    b.RC2 = rc2;
    b.DatNar = o->DatNar;
    // Only "M" or "Z" after trimming is kept as Pohlavie; any other value leaves it empty.
    b.Pohlavie = o->Pohlavie.trimmed() == QLatin1String("M") || o->Pohlavie.trimmed() == QLatin1String("Z")
                     ? o->Pohlavie.trimmed()
                     : QString();
    b.name = {o->Priezv.trimmed(), o->Meno.trimmed(), o->Rodeny.trimmed(), o->TitulPred.trimmed(),
              o->TitulZa.trimmed()};
    // value_or supplies defaults for missing values: not born abroad, Svojpravny true, Trest 0.
    b.birth = {o->ZahrNar.value_or(false), o->MiestoNar, o->OkresNar, o->StatNar};
    b.ObcanSR = true;
    b.Svojpravny = o->Svojpravny.value_or(true);
    b.Trest = o->Trest.value_or(0);

    Procs::GetObcanCTP::In ci;
    ci.RC1 = rc1;
    ci.RC2 = rc2;
    ci.Silent = false;
    // GetObcanCTP may return nothing, and then the address fields keep the RegistrationPrefill
    // defaults.
    if (const auto t = Procs::GetObcanCTP::call(db, ci)) {
        p.Ulica = t->TP_NazUlica.trimmed();
        p.Cast = t->TP_NazCObce.trimmed();
        p.TPvObci = t->TP_Bez.value_or(false);
        // With TP_Bez set, only Ulica and Cast are taken; the numbers, postal data, Obec and Okres
        // are left unset.
        if (!p.TPvObci) {
            // A missing number becomes an empty string, not "0".
            p.CisDomu = t->TP_CisDomu ? QString::number(*t->TP_CisDomu) : QString();
            p.CisOrien = t->TP_CisOrien ? QString::number(*t->TP_CisOrien) : QString();
            p.CisOrienZn = t->TP_CisOrienZn.trimmed();
            p.CisByt = t->TP_CisByt.trimmed();
            p.PCD = t->TP_PCD.trimmed();
            p.PSC = t->TP_PSC.trimmed();
            p.Obec = t->TP_Obec.trimmed();
            p.Okres = t->TP_Okres.trimmed();
        }
    }
    p.PrvePrihlasenie = true;
    p.Obcianstvo = true;
    return p;
}

ListCommands::Context TfcTP::commandContext() const
{
    ListCommands::Context c;
    c.command = ListCommands::Command::Prihl;
    c.kind = kind();
    c.RC1 = rowText(Rc1);
    c.RC2 = rowText(Rc2);
    // Context takes a non-const list pointer while this method is const.
    c.list = const_cast<TfcTP *>(this);
    // citizenshipPrefill may throw, so building the context can fail before any launcher runs.
    c.prefill = citizenshipPrefill(c.RC1, c.RC2);
    return c;
}

void TfcTP::mnuObcianstvoClick()
{
    const auto launcher = ListCommands::find(ListCommands::Command::Prihl, kind());
    if (!launcher || !hasRow() || !mnuObcianstvo->isEnabled())
        return;
    try {
        const ListCommands::Context context = commandContext();
        // The foreigner's keys go to fDM and the neighbour's keys to NextRC1/NextRC2 before
        // launching. After the reload, locateRow can then fall back to the neighbour when this
        // foreigner no longer appears.
        fDM->Current_RC1 = context.RC1;
        fDM->Current_RC2 = context.RC2;
        const QVariantList next = neighbourValues({Rc1, Rc2});
        NextRC1 = next.value(0).toString().trimmed();
        NextRC2 = next.value(1).toString().trimmed();
        launcher(context);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
    }
    // The list is reloaded whether the launcher ran or the context failed.
    UkazQuery();
}

void TfcTP::mnuTlacZoznamClick()
{
    // Delegates to the inherited list print.
    mnuTlacitClick();
}

void TfcTP::mnuTlacZiadostClick()
{
    // mnuPrintPopup runs again, so a call that does not come through the opening submenu still
    // checks the current row's VolbyEP.
    mnuPrintPopup();
    if (!mnuTlacZiadost->isEnabled())
        return;
    TfZiadostEP::otvor(owner(this), rowText(Rc1), rowText(Rc2), rowText(QStringLiteral("Pr_Meno")));
}
