/*
 * Runs the address list: a ListFormDialog configured with a select over v_Adresy, six visible
 * columns, hidden fields that other forms read from the current row, and Tr_ sort keys. The
 * current row is kept in the data module's Current_IdAdr: saveCurrent writes it, and locateCurrent
 * finds it again after each refresh. On the first show, locateOnShow matches by PČD, then street
 * and orientation number, then house number. Menu actions open the detail, add, delete, the
 * building card, prints and the part and street lists, and each refreshes the list on the address
 * it ends on. The sort column and direction are read from the ini file on the first show and
 * written back in done.
 */
#include "TfAdresyZozn.h"

#include "DbQuery.h"
#include "DialogService.h"
#include "GridModel.h"
#include "IniFile.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TAEdit.h"
#include "RecordWrite.h"
#include "TfAdresyDetail.h"
#include "TfCastiObceGrid.h"
#include "TfDomoveZoznamy.h"
#include "TfUliceGrid.h"
#include "TfDM.h"
#include "TfKartaBudovy.h"
#include "TfTlacSupisne.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The ini section, and its keys for the sort column index and the sort direction.
const QString Section = QStringLiteral("Adresy");
const QString KeyTrieditId = QStringLiteral("Adresy_TrieditId");
const QString KeySortType = QStringLiteral("Adresy_SortType");

QList<GridColumn> columns()
{
    // Each shown column first gets sortFields(-1), which is empty; the loop below replaces it by
    // the column's index, so column 0 keeps no sort keys.
    auto shown = [](const char *field, const QString &title, int width, bool centred) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.title = title;
        c.width = width;
        if (centred)
            c.alignment = Qt::AlignCenter;
        c.sortFields = TfAdresyZozn::sortFields(-1);
        return c;
    };
    QList<GridColumn> list{shown("CObce_Obec", QObject::tr("Časť obce / obec"), 189, false),
                           shown("CisDomu", QObject::tr("Súp."), 51, true),
                           shown("Adresa", QObject::tr("Ulica a orientačné číslo"), 200, false),
                           shown("PCD", QObject::tr("PČD"), 90, true),
                           shown("IdKU", QObject::tr("čKÚ"), 50, true),
                           shown("Okrsok", QObject::tr("čOkr"), 43, false)};
    for (int i = 0; i < list.size(); ++i)
        list[i].sortFields = TfAdresyZozn::sortFields(i);
    // Footers: none under the first column, a label under the third and the row count under the
    // fourth.
    list[0].footer = GridColumn::Footer::None;
    list[2].footer = GridColumn::Footer::Text;
    list[2].footerText = QObject::tr("Počet záznamov:");
    list[3].footer = GridColumn::Footer::Count;
    // Hidden, unsortable fields: they are carried only so the detail, the building card and the
    // prints can read them from the current row.
    for (const char *field : {"IdCObce", "NazCObce", "TrPor", "IdUlice", "NazUlica", "CisOrien", "CisOrienZn", "PSC",
                              "IdAdresa", "Obec", "Posta", "IdObce", "KUNazov"}) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.visible = false;
        c.sortable = false;
        list << c;
    }
    return list;
}

// A NULL gives an empty string; any other value is converted to text and trimmed.
QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

QStringList TfAdresyZozn::sortFields(int column)
{
    // The sort keys of the select: an empty value comes before every other one ascending and
    // after them descending (5, 5A, 7 and back), which the server's order of NULL would not give.
    switch (column) {
    // House numbers sort by TrPor first, then by the number; the street column sorts by name,
    // orientation number and letter.
    case 1:
        return {QStringLiteral("Tr_TrPor"), QStringLiteral("Tr_CisDomu")};
    case 2:
        return {QStringLiteral("NazUlica"), QStringLiteral("Tr_CisOrien"), QStringLiteral("Tr_CisOrienZn")};
    case 3:
        return {QStringLiteral("Tr_PCD")};
    case 4:
        return {QStringLiteral("Tr_IdKU")};
    case 5:
        return {QStringLiteral("Tr_Okrsok")};
    default:
        return {};
    }
}

TfAdresyZozn::TfAdresyZozn(QWidget *parent) : ListFormDialog(parent)
{
    ListFormConfig config;
    config.caption = tr("Zoznam adries");
    // Each Tr_ field replaces NULL with the lowest value of its kind, or with an empty string for
    // text, which yields the order described in sortFields.
    config.select = QStringLiteral(
        "SELECT IdCObce, NazCObce, TrPor, CisDomu, IdUlice, NazUlica, CisOrien, CisOrienZn, PCD, PSC, Adresa, IdAdresa, "
        "Obec, Posta, IdObce, CObce_Obec, Okrsok, IdKU, KUNazov, "
        "coalesce(TrPor, -32768) AS Tr_TrPor, coalesce(CisDomu, -2147483648) AS Tr_CisDomu, "
        "coalesce(CisOrien, -2147483648) AS Tr_CisOrien, coalesce(btrim(CisOrienZn), '') AS Tr_CisOrienZn, "
        "coalesce(btrim(PCD), '') AS Tr_PCD, coalesce(btrim(IdKU), '') AS Tr_IdKU, coalesce(Okrsok, -32768) AS Tr_Okrsok "
        "FROM v_Adresy");
    config.columns = columns();
    config.keyFields = {QStringLiteral("IdAdresa")};
    config.templateFile = QStringLiteral("adresy.pts");
    config.printTitle = tr("Zoznam adries");
    config.subsetEqualFields = {QStringLiteral("CisDomu"), QStringLiteral("Okrsok")};
    config.exportName = QStringLiteral("Adresy");
    config.filterStateColumn = 0;
    config.filterOn = QStringLiteral(" Filter: zapnutý");
    config.filterOff = QStringLiteral(" Filter: vypnutý");
    configure(config);
    // The grid gets its connection only when the data module exists.
    if (fDM)
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
    buildMenus();

    // The list keeps its place through the shared current address.
    saveCurrent = [](GridModel &model, int row) { fDM->Current_IdAdr = model.value(row, QStringLiteral("IdAdresa")).toInt(); };
    // Only the first locate after a show uses the caller's values; every later refresh stands on
    // Current_IdAdr.
    locateCurrent = [this](GridModel &model) {
        if (m_firstLocate) {
            m_firstLocate = false;
            return locateOnShow(model);
        }
        return fDM->LocateCurrentIdAdr(model);
    };
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        // While OK is both enabled and visible, a double-click does not open the detail.
        if (!frButtons1->btnOK->isEnabled() || !frButtons1->btnOK->isVisible())
            mnuEditovatClick();
    });
    // The menu states are recomputed whenever the selection, the filter or the rows change.
    connect(frSMDBGrid1, &TfrSMDBGrid::changeSelection, this, &TfAdresyZozn::updateMenus);
    connect(frSMDBGrid1, &TfrSMDBGrid::filterChanged, this, &TfAdresyZozn::updateMenus);
    connect(frSMDBGrid1, &TfrSMDBGrid::refreshed, this, &TfAdresyZozn::updateMenus);
}

void TfAdresyZozn::buildMenus()
{
    mnuEditovat = new QAction(tr("&Editovať"), this);
    mnuPridat = new QAction(tr("&Pridať"), this);
    mnuVymazat = new QAction(tr("&Vymazať"), this);
    mnuCastiObce = new QAction(tr("Časti obce"), this);
    mnuUlice = new QAction(tr("Ulice"), this);
    mnuKartaBudovy = new QAction(tr("&Karta budovy"), this);
    // Each action is inserted before Print in the main menu; Print gets the print submenu.
    for (QAction *a : {mnuEditovat, mnuPridat, mnuVymazat, mnuCastiObce, mnuUlice, mnuKartaBudovy})
        MainMenu->insertAction(mnuTlacit, a);
    mnuTlacitMenu = new QMenu(this);
    mnuZoznamAdries = mnuTlacitMenu->addAction(tr("Zoznam adries"));
    mnuRegKarta = mnuTlacitMenu->addAction(tr("Registračná karta budovy"));
    mnuDomovyZoznam = mnuTlacitMenu->addAction(tr("Domový zoznam"));
    mnuTlacit->setMenu(mnuTlacitMenu);

    connect(mnuEditovat, &QAction::triggered, this, &TfAdresyZozn::mnuEditovatClick);
    connect(mnuPridat, &QAction::triggered, this, &TfAdresyZozn::mnuPridatClick);
    connect(mnuVymazat, &QAction::triggered, this, &TfAdresyZozn::mnuVymazatClick);
    connect(mnuKartaBudovy, &QAction::triggered, this, &TfAdresyZozn::mnuKartaBudovyClick);
    connect(mnuZoznamAdries, &QAction::triggered, this, &ListFormDialog::mnuTlacitClick);
    connect(mnuRegKarta, &QAction::triggered, this, &TfAdresyZozn::mnuRegKartaClick);
    connect(mnuDomovyZoznam, &QAction::triggered, this, &TfAdresyZozn::mnuDomovyZoznamClick);
    connect(mnuCastiObce, &QAction::triggered, this, [this] {
        // The part and street lists open in browse mode. Afterwards the list is queried again and
        // stands on the same address.
        fDM->btn_OK = false;
        TfCastiObceGrid casti(owner());
        ModalRunner::exec(&casti);
        refreshOn(currentValue("IdAdresa").toInt());
    });
    connect(mnuUlice, &QAction::triggered, this, [this] {
        fDM->btn_OK = false;
        TfUliceGrid ulice(owner());
        ModalRunner::exec(&ulice);
        refreshOn(currentValue("IdAdresa").toInt());
    });
}

void TfAdresyZozn::readSettings()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    // Example: a stored index of 7 is outside 0-5 and becomes 1, so the list sorts by house
    // number. Any direction other than 2 becomes 1.
    int column = ini.intValue(Section, KeyTrieditId, 1);
    // A sort index outside the shown columns falls back to the house numbers.
    if (column < 0 || column > 5)
        column = 1;
    ListFormConfig c = config();
    // The initial sort is given by the chosen column's field name, and the whole config is applied
    // again.
    c.initialSort = c.columns.at(column).fieldName;
    c.initialSortType = ini.intValue(Section, KeySortType, 1) == 2 ? 2 : 1;
    configure(c);
}

void TfAdresyZozn::showEvent(QShowEvent *event)
{
    // Only the first show copies btn_OK, arms the first locate and reads the sort settings, before
    // the base class's show.
    if (!m_settingsRead) {
        m_settingsRead = true;
        btn_OK = fDM->btn_OK;
        m_firstLocate = true;
        readSettings();
    }
    try {
        ListFormDialog::showEvent(event);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
    }
    updateMenus();
}

void TfAdresyZozn::done(int result)
{
    // With Ok the current row's PČD and id go to the data module for the caller.
    if (result == Ok) {
        const int row = frSMDBGrid1->currentRow();
        if (row >= 0) {
            fDM->Current_PCD = text(frSMDBGrid1->SMDBGridDataSource->value(row, QStringLiteral("PCD")));
            fDM->Current_IdAdr = frSMDBGrid1->SMDBGridDataSource->value(row, QStringLiteral("IdAdresa")).toInt();
        }
    }
    // The settings are written only if they were read, so a dialog that was never shown leaves the
    // ini file untouched.
    if (m_settingsRead) {
        IniFile ini(Installation::lindarIni());
        ini.load();
        ini.setInt(Section, KeyTrieditId, TrieditId);
        ini.setInt(Section, KeySortType, SortType == 2 ? 2 : 1);
        ini.save();
    }
    ListFormDialog::done(result);
}

void TfAdresyZozn::keyPressEvent(QKeyEvent *event)
{
    QLineEdit *find = frButtons1->EditDadozFindRecord;
    // F3 is refused with a message while the search field is hidden or disabled.
    if (event->key() == Qt::Key_F3 && (!find->isVisible() || !find->isEnabled())) {
        DialogService::instance().information(this, tr("Informácia"), tr("Vyhľadávanie (F3) je vypnuté"));
        return;
    }
    ListFormDialog::keyPressEvent(event);
}

int TfAdresyZozn::locateOnShow(GridModel &model) const
{
    const TfDMCurrentValues &current = fDM->currentValues();
    const int rows = model.rowCount();
    auto find = [&](const std::function<bool(int)> &match) {
        for (int r = 0; r < rows; ++r)
            if (match(r))
                return r;
        return -1;
    };
    auto textAt = [&model](int r, const char *field) { return text(model.value(r, QLatin1String(field))); };
    const QString pcd = current.Current_PCD.trimmed();
    if (!pcd.isEmpty()) {
        // PČD is compared case-insensitively; the first match wins.
        const int r = find([&](int r) { return textAt(r, "PCD").compare(pcd, Qt::CaseInsensitive) == 0; });
        if (r >= 0)
            return r;
    }
    // Street and numbers compare as whole values: 1 is not 12.
    if (!current.Current_CisOrien.trimmed().isEmpty()) {
        // Example: Current_CisOrien "12" matches a row on the same street with orientation number
        // 12, but not 1 or 120.
        const int orien = current.Current_CisOrien.trimmed().toInt();
        const QString ulica = current.Current_Ulica.trimmed();
        const int r = find([&](int r) {
            return textAt(r, "NazUlica").compare(ulica, Qt::CaseInsensitive) == 0
                   && model.value(r, QStringLiteral("CisOrien")).toInt() == orien;
        });
        if (r >= 0)
            return r;
    }
    // The last fallback: an empty Current_CisDomu gives 0, and a NULL house number also converts
    // to 0. So such a value stands on the first row without a house number, and -1 means no match.
    const int domu = current.Current_CisDomu.trimmed().toInt();
    return find([&](int r) { return model.value(r, QStringLiteral("CisDomu")).toInt() == domu; });
}

QVariant TfAdresyZozn::currentValue(const char *field) const
{
    const int row = frSMDBGrid1->currentRow();
    return row >= 0 ? frSMDBGrid1->SMDBGridDataSource->value(row, QLatin1String(field)) : QVariant();
}

void TfAdresyZozn::updateMenus()
{
    // Opening a record needs a current row and the User_isPublic flag. Deleting and the building
    // card need the edit right, and printing follows the open action. Adding needs only the edit
    // right.
    const bool record = frSMDBGrid1->currentRow() >= 0 && recordCount() > 0;
    const bool edit = fDM->DetailEdit;
    const bool view = MainForm && MainForm->User_isPublic;
    mnuEditovat->setText(edit ? tr("&Editovať") : tr("Prezerať"));
    mnuEditovat->setEnabled(record && view);
    mnuVymazat->setEnabled(record && edit);
    mnuKartaBudovy->setEnabled(record && edit);
    mnuTlacit->setEnabled(mnuEditovat->isEnabled());
    mnuPridat->setEnabled(edit);
}

void TfAdresyZozn::refreshOn(qint32 idAdresa)
{
    // UkazQuery queries again, and locateCurrent then stands on this id.
    fDM->Current_IdAdr = idAdresa;
    UkazQuery();
    updateMenus();
}

void TfAdresyZozn::openDetail(bool novy)
{
    TfAdresyDetail detail(this);
    const qint32 id = currentValue("IdAdresa").toInt();
    // Set before the dialog opens, so a cancelled detail returns to the same row.
    fDM->Current_IdAdr = id;
    if (novy) {
        detail.setWindowTitle(tr("Adresa - nový záznam"));
        detail.SetidAdrPrev(0);
        detail.setPSCList(fDM->PSC_StringList);
    } else {
        detail.setWindowTitle(fDM->DetailEdit ? tr("Adresa - aktualizácia záznamu") : tr("Adresa - prezeranie záznamu"));
        // When the data module has no postal code list, the municipality's own code is offered
        // alone.
        QStringList psc = fDM->PSC_StringList;
        if (psc.isEmpty())
            psc << fDM->DetailPSC;
        detail.setPSCList(psc);
        fDM->GetLocalParams();
        detail.SetidAdrPrev(id);
        // The address as it is now, with the version its save is checked against.
        bool found = false;
        try {
            found = detail.readRecord();
        } catch (const std::exception &e) {
            DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
            return;
        }
        // The address was deleted meanwhile: the user is told, and the list is refreshed instead
        // of opening the detail.
        if (!found) {
            RecordWrite::recordGone(this);
            refreshOn(id);
            return;
        }
    }
    ModalRunner::exec(&detail);
    // After a save Current_IdAdr holds the saved address; otherwise it is still the row's id.
    refreshOn(fDM->Current_IdAdr);
}

void TfAdresyZozn::mnuEditovatClick()
{
    if (mnuEditovat->isEnabled())
        openDetail(false);
}

void TfAdresyZozn::mnuPridatClick()
{
    if (mnuPridat->isEnabled())
        openDetail(true);
}

void TfAdresyZozn::mnuKartaBudovyClick()
{
    if (!mnuKartaBudovy->isEnabled())
        return;
    TfKartaBudovy karta(owner());
    karta.CObce_Obec = text(currentValue("CObce_Obec"));
    karta.IdObce = text(currentValue("IdObce"));
    karta.IdCObce = text(currentValue("IdCObce"));
    karta.NazCObce = text(currentValue("NazCObce"));
    karta.IdUlica = text(currentValue("IdUlice"));
    karta.Ulica = text(currentValue("NazUlica"));
    karta.CisDomu = currentValue("CisDomu").toInt();
    ModalRunner::exec(&karta);
}

void TfAdresyZozn::mnuRegKartaClick()
{
    if (!mnuTlacit->isEnabled())
        return;
    TfTlacSupisne tlac(owner());
    tlac.IdObce = text(currentValue("IdObce"));
    tlac.IdCObce = text(currentValue("IdCObce"));
    tlac.CisDomu = currentValue("CisDomu").toInt();
    if (MainForm)
        MainForm->SetPosition(&tlac);
    ModalRunner::exec(&tlac);
}

void TfAdresyZozn::mnuDomovyZoznamClick()
{
    if (!mnuTlacit->isEnabled())
        return;
    TfDomoveZoznamy zoznam(owner());
    const QString domu = text(currentValue("CisDomu"));
    const QString orien = text(currentValue("CisOrien"));
    // Setting the same value as both bounds limits the list to this one house and orientation
    // number.
    zoznam.EditDadozCisDomu_Od->setText(domu);
    zoznam.EditDadozCisDomu_Do->setText(domu);
    zoznam.EditDadozCisOrien_Od->setText(orien);
    zoznam.EditDadozCisOrien_Do->setText(orien);
    zoznam.Cast_obce = text(currentValue("NazCObce"));
    zoznam.IdCObce = text(currentValue("IdCObce"));
    zoznam.Ulica = text(currentValue("NazUlica"));
    zoznam.IdUlica = text(currentValue("IdUlice"));
    zoznam.EditDadozKUId->setText(text(currentValue("IdKU")));
    if (MainForm)
        MainForm->SetPosition(&zoznam);
    ModalRunner::exec(&zoznam);
}

QWidget *TfAdresyZozn::owner()
{
    // Child forms are parented to the main form when it exists, otherwise to this list.
    return MainForm ? static_cast<QWidget *>(MainForm) : this;
}

void TfAdresyZozn::mnuVymazatClick()
{
    if (!mnuVymazat->isEnabled())
        return;
    DialogService &dialogs = DialogService::instance();
    const QVariant idValue = currentValue("IdAdresa");
    // A NULL id and an id of 0 or less are refused with different messages.
    if (idValue.isNull()) {
        dialogs.error(this, tr("Chyba"), QStringLiteral("IdAdresa IS NULL"));
        return;
    }
    const qint32 id = idValue.toInt();
    if (id <= 0) {
        dialogs.information(this, tr("Informácia"),
                            tr("Neplatný identifikačný kód záznamu !") + QLatin1Char('\n') + tr("Záznam je pravdepodobne už zmazaný..."));
        return;
    }
    // The description is built like the detail's: street, else part, else municipality, then the
    // house number with "/orientation number + letter" when present.
    QString description = text(currentValue("NazUlica"));
    if (description.isEmpty())
        description = text(currentValue("NazCObce"));
    if (description.isEmpty())
        description = text(currentValue("Obec"));
    QString number = text(currentValue("CisDomu"));
    if (!text(currentValue("CisOrien")).isEmpty())
        number += QLatin1Char('/') + text(currentValue("CisOrien")) + text(currentValue("CisOrienZn"));
    // The office record points at its address: deleting it would leave the office without one.
    if (id == fDM->Ocu_IdAdresa()) {
        dialogs.error(this, tr("Chyba"), tr("Adresu obecného úradu nemožno vymazať !"));
        return;
    }
    // The confirmation defaults to No.
    if (dialogs.question(this, tr("Potvrdenie"), tr("Vymazať záznam \"%1 %2\" ?").arg(description, number),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (MainForm)
        MainForm->ListBoxLogAdd(tr("Mažem záznam (Adresy) %1 %2...").arg(description, number));
    try {
        DbQuery::exec(fDM->RAConnection(), QStringLiteral("DELETE FROM Adresy WHERE IdAdresa = :Id"), {{QStringLiteral(":Id"), id}});
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
        // The list stands on the next row, or the one before when the last went.
        const int row = frSMDBGrid1->currentRow();
        GridModel *model = frSMDBGrid1->SMDBGridDataSource;
        // The target row's id is read before the query runs again. Example: deleting index 4 of 5
        // rows stands on index 3; when no row is left it gets 0.
        const int next = row + 1 < model->rowCount() ? row + 1 : row - 1;
        refreshOn(next >= 0 ? model->value(next, QStringLiteral("IdAdresa")).toInt() : 0);
    } catch (const std::exception &e) {
        // On error the log line ends with the message instead of [OK], and the cursor is restored
        // before the message is shown.
        const QString message = ZqFunctions::GetAdsErrorText(e);
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(message);
        QApplication::restoreOverrideCursor();
        dialogs.error(this, tr("Chyba"), message);
        updateFooter();
        updateMenus();
        return;
    }
    QApplication::restoreOverrideCursor();
    updateFooter();
    updateMenus();
}
