/*
 * Builds and runs the residents list for the residence kind held in DruhPob. On the first show it
 * picks the columns, select, print template and menus for that kind and passes them to the base
 * list form through configure. The base then calls back through the saveCurrent, locateCurrent,
 * prepareQuery and footerCells hooks set in the constructor. Each query preparation adds the
 * combo's school-age condition and binds its dates. Menu visibility follows the mode, the kind and
 * the installed commands, while enabling follows the current row and the data module's edit right;
 * one sort direction is shared by every list of this form.
 */
#include "TfTP.h"

#include "RegisterFormats.h"
#include "BirthNumberPicker.h"
#include "DialogService.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "HelpPages.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfDomoveZoznamy.h"
#include "TfKarta.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QShortcut>

namespace {

// Read into config.initialSortType when a list is configured, and written back by a title click,
// so the next list opens in the last direction clicked; setSortDirection maps anything but 2 to 1.
int g_sortType = 1;   // the residents lists' direction for the whole program run

// Names of the two birth-number parts, used as the list's key fields and to locate rows.
const QString Rc1 = QStringLiteral("RC1");
const QString Rc2 = QStringLiteral("RC2");

// The field stays in the model for keys, sorting, colours or child forms, but it is never shown
// and never offered for sorting.
GridColumn hidden(const QString &field)
{
    GridColumn c;
    c.fieldName = field;
    c.visible = false;
    c.sortable = false;
    return c;
}

// Vertical centring is always added to the given horizontal alignment.
GridColumn shown(const QString &field, const QString &title, int width, Qt::Alignment alignment = Qt::AlignLeft)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment | Qt::AlignVCenter;
    return c;
}

// A check-box column, titled by its own field name, centred and left out of the find box.
GridColumn tick(const QString &field, int width)
{
    GridColumn c = shown(field, field, width, Qt::AlignHCenter);
    c.findable = false;   // the find box cannot search a tick
    return c;
}

// "Priezvisko a meno" with the footer's caption and "RČ" with the count, first in every list.
std::pair<GridColumn, GridColumn> nameAndNumber()
{
    // The name column's footer shows a fixed caption padded with leading spaces, so it sits
    // right-aligned next to the RČ footer that carries the row count.
    GridColumn meno = shown(QStringLiteral("Pr_Meno"), QObject::tr("Priezvisko a meno"), 180);
    meno.footer = GridColumn::Footer::Text;
    meno.footerText = QStringLiteral("                              Počet záznamov:");
    meno.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn rc = shown(QStringLiteral("RC"), QObject::tr("RČ"), 95, Qt::AlignHCenter);
    rc.footer = GridColumn::Footer::Count;
    rc.footerAlignment = Qt::AlignCenter;
    return {meno, rc};
}

// The columns of the lists with an address ("TP", "PP", everybody).
QList<GridColumn> addressColumns(const QString &kind)
{
    // The flat sort key is the numeric CisBytI when the data module treats flats as numbers, and
    // the text CisByt otherwise, including when there is no data module.
    const QString flat = fDM && fDM->BytAkoCislo ? QStringLiteral("CisBytI") : QStringLiteral("CisByt");
    const auto [meno, rc] = nameAndNumber();
    GridColumn vek = shown(QStringLiteral("Vek"), QStringLiteral("Vek"), 40, Qt::AlignRight);
    GridColumn obec = shown(QStringLiteral("CObce_Obec"), QObject::tr("Časť obce / obec"), 150);
    obec.footer = GridColumn::Footer::Text;
    obec.footerText = QStringLiteral(" Filter:");
    GridColumn cisDomu = shown(QStringLiteral("CisDomu"), QObject::tr("Súp.č."), 64, Qt::AlignRight);
    // Sorting by house number goes by TrPor, then the house number, then the flat.
    cisDomu.sortFields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu"), flat};
    cisDomu.sortedTitle = QObject::tr("Súp.");
    GridColumn adresa = shown(QStringLiteral("Adresa"), QObject::tr("Ulica a orientačné číslo"), 190);
    // The address sorts by street, orientation number and its suffix, then flat, rather than by
    // the display text in Adresa.
    adresa.sortFields = {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), flat};
    GridColumn byt = shown(QStringLiteral("CisByt"), QObject::tr("Byt"), 45, Qt::AlignRight);
    byt.sortFields = {flat};
    // Nine visible columns, indices 0 to 8. CObce_Obec at 3 carries the " Filter:" caption,
    // CisDomu at 4 is filterStateColumn, and footer() blanks 2 and 5 to 8.
    QList<GridColumn> columns{meno, rc, vek, obec, cisDomu, adresa, byt, tick(QStringLiteral("TP"), 32),
                              tick(QStringLiteral("PP"), 32)};
    // Hidden columns come after the visible ones, so they never shift the visible indices; the key
    // fields RC1 and RC2 are always among them.
    QStringList rest{QStringLiteral("RC1"), QStringLiteral("RC2"), QStringLiteral("TrPor"), QStringLiteral("NazUlica"),
                     QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), QStringLiteral("ZP"), QStringLiteral("CisBytI")};
    // The everybody select and its sort union have no IdCObce, NazCObce, IdUlice, IdKU or KUNazov,
    // so these columns are added only for a named kind.
    if (!kind.isEmpty())
        rest << QStringLiteral("IdCObce") << QStringLiteral("NazCObce") << QStringLiteral("IdUlice") << QStringLiteral("IdKU")
             << QStringLiteral("KUNazov");
    // Only v_PP selects PP_Do and Nepl; Nepl drives the dark red row colour set in configureKind.
    if (kind == QLatin1String("PP"))
        rest << QStringLiteral("PP_Do") << QStringLiteral("Nepl");
    for (const QString &f : rest)
        columns << hidden(f);
    return columns;
}

// The abroad (ZP) list has no address: it shows the state and place of stay and the end of the
// stay. Stat at index 3 carries the " Filter:" caption, keeping column 4 as the filter state as in
// the address lists.
QList<GridColumn> abroadColumns()
{
    const auto [meno, rc] = nameAndNumber();
    GridColumn stat = shown(QStringLiteral("Stat"), QObject::tr("Štát pobytu"), 175);
    stat.footer = GridColumn::Footer::Text;
    stat.footerText = QStringLiteral(" Filter:");
    QList<GridColumn> columns{meno,
                              rc,
                              shown(QStringLiteral("Vek"), QObject::tr("Vek"), 40, Qt::AlignRight),
                              stat,
                              shown(QStringLiteral("Obec"), QObject::tr("Miesto pobytu"), 175),
                              shown(QStringLiteral("PobytDo"), QObject::tr("Pobyt do"), 70, Qt::AlignHCenter),
                              tick(QStringLiteral("TP"), 32),
                              tick(QStringLiteral("PP"), 32)};
    for (const char *f : {"RC1", "RC2", "ZP", "Nepl"})
        columns << hidden(QString::fromLatin1(f));
    return columns;
}

} // namespace

// Opens the everybody list (DruhPob cleared) as the birth-number picker. With a main form, the
// list is parented there and ShowForm's result is returned without deleting it here; without one,
// the list runs modally under the caller and is deleted afterwards.
int TfTP::pickBirthNumber(QWidget *caller)
{
    auto *list = new TfTP(MainForm ? static_cast<QWidget *>(MainForm) : caller);
    list->DruhPob.clear();
    if (MainForm)
        return MainForm->ShowForm(list);
    const int result = ModalRunner::exec(list);
    delete list;
    return result;
}

void TfTP::installPicker()
{
    // Hands pickBirthNumber to BirthNumberPicker as the function it calls.
    BirthNumberPicker::install(&TfTP::pickBirthNumber);
}

int TfTP::sortDirection()
{
    return g_sortType;
}

void TfTP::setSortDirection(int sortType)
{
    // For example, 0 or 3 both become 1, and only 2 stays descending.
    g_sortType = sortType == 2 ? 2 : 1;
}

// %1 is the slot where only PP inserts its two extra fields. The ", " before it keeps the field
// list valid when TP fills it with nothing.
QString TfTP::selectFor(const QString &kind)
{
    // The columns of the lists with an address; NazUlica once (the view has one street name).
    const QString address = QStringLiteral(
        "Pr_Meno, RC, CObce_Obec, CisDomu, Adresa, RC1, RC2, TrPor, NazUlica, CisOrien, CisOrienZn, TP, PP, ZP, %1"
        "IdCObce, NazCObce, IdUlice, CisByt, CisBytI, IdKU, KUNazov, Vek");
    if (kind == QLatin1String("TP"))
        return QStringLiteral("SELECT ") + address.arg(QString()) + QStringLiteral(" FROM v_TP");
    if (kind == QLatin1String("PP"))
        return QStringLiteral("SELECT ") + address.arg(QStringLiteral("PP_Do, Nepl, ")) + QStringLiteral(" FROM v_PP");
    // ZP selects its own fields with no address, matching abroadColumns, including Nepl for the
    // row colour.
    if (kind == QLatin1String("ZP"))
        return QStringLiteral("SELECT Pr_Meno, RC, Obec, Stat, PobytDo, RC1, RC2, TP, PP, ZP, Nepl, Vek FROM v_ZP");
    // Any other kind, including the empty one and any unknown value, reads the everybody view.
    return QStringLiteral("SELECT Pr_Meno, RC, CObce_Obec, CisDomu, Adresa, RC1, RC2, TrPor, NazUlica, CisOrien, CisOrienZn, "
                          "CisByt, CisBytI, Vek, TP, PP, ZP FROM v_TP_PP_cTP_Dist");
}

// Only the everybody list gets a separate statement for sorting every row; a named kind gets an
// empty string.
QString TfTP::sortSelectFor(const QString &kind)
{
    if (!kind.isEmpty())
        return {};
    // Everybody's rows as the three residences' lists one after another. The view joins every
    // person with all three residences and keeps one row per residence, which the name order
    // reads through the persons' name index, but which costs a sort of every row a third more
    // than this. The same rows and values: a temporary residence is listed only for a person
    // without the permanent-residence mark, and a foreigner's permanent residence (cTP) carries
    // no marks. The permanent residences are written out as in v_TP and v_cTP, with the office's
    // municipality (residents registered at the office) from a one-row subquery: the views' own
    // sub-select would keep the server from sorting the three parts in parallel.
    const auto residence = [](const QString &table, const QString &marks) {
        // Each part reads from table r. When TP_Bez is set, the CASEs put the office's
        // municipality in CObce_Obec and NULL in both flat fields, and the LEFT JOIN condition
        // brings no address, so the address columns come back NULL.
        return QStringLiteral(
                   "SELECT o.Pr_Meno, RC(o.RC1, o.RC2) AS RC, CASE WHEN r.TP_Bez THEN u.Obec ELSE a.CObce_Obec END AS CObce_Obec, "
                   "a.CisDomu, a.Adresa, o.RC1, o.RC2, a.TrPor, a.NazUlica, a.CisOrien, a.CisOrienZn, "
                   "CASE WHEN r.TP_Bez THEN NULL ELSE r.CisByt END AS CisByt, "
                   "CASE WHEN r.TP_Bez THEN NULL ELSE udf_StrToInt(r.CisByt) END AS CisBytI, Vek(o.DatNar, curdate()) AS Vek, %2 "
                   "FROM %1 r JOIN v_LD_Osoby o ON o.RC1 = r.RC1 AND o.RC2 = r.RC2 CROSS JOIN (SELECT OcU_Obec() AS Obec) u "
                   "LEFT JOIN v_Adresy a ON a.IdAdresa = r.IdAdresa AND r.TP_Bez IS NOT TRUE")
            .arg(table, marks);
    };
    // The middle part's field list repeats the everybody select's order, so the three parts line
    // up column by column. UNION ALL removes no duplicates, so the PP part's TP condition is what
    // keeps a person with both residences from a second PP row.
    return residence(QStringLiteral("TP"), QStringLiteral("o.TP, o.PP, o.ZP"))
           + QStringLiteral(" UNION ALL SELECT Pr_Meno, RC, CObce_Obec, CisDomu, Adresa, RC1, RC2, TrPor, NazUlica, CisOrien, "
                            "CisOrienZn, CisByt, CisBytI, Vek, TP, PP, ZP FROM v_PP WHERE TP IS NOT TRUE UNION ALL ")
           + residence(QStringLiteral("cTP"), QStringLiteral("false AS TP, false AS PP, false AS ZP"));
}

// Item 1 keeps people aged at least 6 on :pDatZac and at most 16 on :pDatKon. Item 2 keeps those
// aged 5 on :pDatZac and 6 on :pDatKon, so their sixth birthday falls between the two dates. Item
// 0 or any other item adds no condition.
QString TfTP::filterCondition(int item)
{
    switch (item) {
    case 1:
        return QStringLiteral(" WHERE Vek(DatNar, :pDatZac) >= 6 AND Vek(DatNar, :pDatKon) <= 16");
    case 2:
        return QStringLiteral(" WHERE Vek(DatNar, :pDatZac) = 5 AND Vek(DatNar, :pDatKon) = 6");
    default:
        return {};
    }
}

// frButtons1 and MainMenu belong to the base, which is constructed before these initialisers run.
TfTP::TfTP(QWidget *parent)
    : ListFormDialog(parent),
      LabelFilter(new QLabel(tr("Filter"), frButtons1)),
      AComboBoxFilter(new TAComboBox(frButtons1)),
      TPMainMenu(MainMenu)
{
    setWindowTitle(tr("Zoznam občanov prihlásených na pobyt v obci"));
    resize(1040, 600);
    // The item order matters: indices 1 and 2 are filterCondition's cases.
    AComboBoxFilter->addItems({tr("Všetky záznamy"), tr("Školopovinné deti v aktuálnom školskom roku"),
                               tr("Noví školopovinní v nasledujúcom školskom roku")});
    LabelFilter->setBuddy(AComboBoxFilter);
    LabelFilter->setGeometry(8, 2, 120, 17);
    AComboBoxFilter->setGeometry(8, 21, 320, 23);
    // The menus are built before the hooks and connections, so every action pointer exists when
    // updateMenus first runs.
    buildMenus();

    // Called before a re-read, as in AComboBoxFilterChange, to remember the current row's person
    // in the data module; without a data module nothing is saved.
    saveCurrent = [](GridModel &model, int row) {
        if (fDM)
            fDM->SaveCurrentRC(model, row);
    };
    // The base's locate, query-preparation and footer steps are routed to this form's
    // kind-specific methods.
    locateCurrent = [this](GridModel &model) { return locateRow(model); };
    prepareQuery = [this] { prepareKindQuery(); };
    footerCells = [this](GridFooter &f, int count) { footer(f, count); };
    // Enabling is recomputed both when the footer is recounted and when the current row moves.
    connect(this, &ListFormDialog::footerUpdated, this, &TfTP::updateMenus);
    connect(this, &ListFormDialog::sortChanged, this, &TfTP::frSMDBGrid1TitleClick);
    // A double-click edits only in browse mode; in a picker it does nothing here.
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!btn_OK)
            mnuEditClick();
    });
    connect(frSMDBGrid1->SMDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfTP::updateMenus);
    // entered records the index the combo held on entry, so AComboBoxFilterChange can skip a
    // change that comes back to it.
    connect(AComboBoxFilter, &TAComboBox::entered, this, &TfTP::AComboBoxEnter);
    connect(AComboBoxFilter, &QComboBox::currentIndexChanged, this, &TfTP::AComboBoxFilterChange);
    // F1 opens the page named by the helpKeyword property, which setHelpContexts sets per kind.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::openKeyword(property("helpKeyword").toString(), this); });
}

void TfTP::buildMenus()
{
    // The base's own print item gives way to the list's print menu.
    mnuTlacit->setVisible(false);
    // item wires an action to a plain slot. command names the action after its ListCommands
    // command, records the pair in m_commands for the visibility checks, and routes the trigger to
    // runCommand. Both insert top-level actions before the hidden base print item.
    auto item = [this](const QString &text, void (TfTP::*slot)()) {
        QAction *a = new QAction(text, this);
        MainMenu->insertAction(mnuTlacit, a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto command = [this](const QString &text, ListCommands::Command c, QMenu *menu = nullptr) {
        QAction *a = new QAction(text, this);
        if (menu)
            menu->addAction(a);
        else
            MainMenu->insertAction(mnuTlacit, a);
        a->setObjectName(ListCommands::name(c));
        m_commands.insert(a, c);
        connect(a, &QAction::triggered, this, [this, c] { runCommand(c); });
        return a;
    };
    using C = ListCommands::Command;
    mnuEdit = item(tr("&Editovať"), &TfTP::mnuEditClick);
    mnuNarod = command(tr("&Narodenie"), C::Narod);
    mnuPrihl = command(tr("&Prihlásenie"), C::Prihl);
    mnuPredlzPP = command(tr("P&redĺženie PP"), C::PredlzPP);
    mnuStahObci = command(tr("Sť&ahovanie v obci"), C::StahObci);
    mnuSobas = command(tr("&Sobáš"), C::Sobas);
    mnuRozvod = command(tr("Ro&zvod"), C::Rozvod);
    mnuOdhl = command(tr("&Odhlásenie"), C::Odhl);
    mnuZrusTP = command(tr("&Zrušenie TP"), C::ZrusTP);
    mnuVycestovanie = command(tr("U&končenieTP"), C::Vycestovanie);
    mnuUmr = command(tr("Ú&mrtie"), C::Umr);
    mnuStrataObc = command(tr("Prep&ustenie"), C::StrataObc);
    mnuAdopcia = command(tr("Adopcia"), C::Adopcia);

    // The print and certificate submenus are placed in the main menu through their menu actions;
    // their command items are also recorded in m_commands.
    mnuTlacMenu = new QMenu(tr("&Tlačiť"), this);
    mnuTlac = mnuTlacMenu->menuAction();
    MainMenu->insertAction(mnuTlacit, mnuTlac);
    mnuTlacZoznam = mnuTlacMenu->addAction(tr("Zoznam občanov"), this, &TfTP::mnuTlacZoznamClick);
    mnuTlacOhl = command(tr("Ohlasovacie lístky"), C::TlacOhl, mnuTlacMenu);
    mnuTlacDomoveZoznamy = mnuTlacMenu->addAction(tr("Domový zoznam"), this, &TfTP::mnuTlacDomoveZoznamyClick);
    mnuUPSVaR = command(tr("Potvrdenie pre ÚPSVaR"), C::UPSVaR, mnuTlacMenu);

    mnuMatrikaMenu = new QMenu(tr("Matričné doklady"), this);
    mnuMatrika = mnuMatrikaMenu->menuAction();
    MainMenu->insertAction(mnuTlacit, mnuMatrika);
    mnuRodList = command(tr("Rodný list"), C::RodList, mnuMatrikaMenu);
    mnuSobList = command(tr("Sobášny list"), C::SobList, mnuMatrikaMenu);
    mnuUmrList = command(tr("Úmrtný list"), C::UmrList, mnuMatrikaMenu);
}

void TfTP::showEvent(QShowEvent *event)
{
    // Configuration waits for the first show because the caller sets DruhPob after construction.
    // Later shows keep that first setup, so changing DruhPob afterwards has no effect.
    if (!m_prepared) {
        m_prepared = true;
        configureKind();
    }
    ListFormDialog::showEvent(event);
}

void TfTP::configureKind()
{
    // btn_OK is read first because it decides, further down, whether the combo is shown and which
    // menus are visible.
    btn_OK = fDM && fDM->btn_OK;
    const bool zp = DruhPob == QLatin1String("ZP");
    ListFormConfig config;
    config.caption = windowTitle();
    config.select = selectFor(DruhPob);
    config.columns = zp ? abroadColumns() : addressColumns(DruhPob);
    // The display formats are applied to the columns before configure receives them.
    RegisterFormats::apply(config.columns);
    config.initialSort = QStringLiteral("Pr_Meno");
    config.initialSortType = g_sortType;
    config.keyFields = {Rc1, Rc2};
    // The everybody and ZP lists print with one template, and TP and PP with the other.
    config.templateFile = zp || DruhPob.isEmpty() ? QStringLiteral("report\\zp.pts") : QStringLiteral("REPORT\\tpp.pts");
    config.printTitle = tr("Zoznam obyvateľov");
    // Only TP and PP pass a print subtitle.
    if (DruhPob == QLatin1String("TP"))
        config.printParams = {tr("Zoznam občanov s trvalým pobytom v obci")};
    else if (DruhPob == QLatin1String("PP"))
        config.printParams = {tr("Zoznam občanov s prechodným pobytom v obci")};
    config.subsetEqualFields = {QStringLiteral("CisDomu"), QStringLiteral("TrPor"), QStringLiteral("CisOrien"),
                                QStringLiteral("TP"), QStringLiteral("PP"), QStringLiteral("PP_Do"),
                                QStringLiteral("Nepl"), QStringLiteral("PobytDo")};
    config.exportName = DruhPob;
    // Column 4 sits right of the " Filter:" footer caption at column 3 in both column sets.
    config.filterStateColumn = 4;
    config.showStatementOnError = true;
    config.findOffMessage = tr("Vyhľadávanie (F3) pri stĺpcoch TP a PP je vypnuté");
    // Only PP and ZP colour rows, since only their selects include Nepl.
    if (DruhPob == QLatin1String("PP") || zp)
        config.rowColor = [](const GridModel &model, int row) {
            return model.value(row, QStringLiteral("Nepl")).toBool() ? QColor(0x80, 0, 0) : QColor();
        };
    configure(config);
    // Falls back to the data module's connection only when the model has no valid database yet.
    if (fDM && !frSMDBGrid1->SMDBGridDataSource->database().isValid())
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
    // The abroad list never shows a horizontal scroll bar.
    frSMDBGrid1->SMDBGrid->setHorizontalScrollBarPolicy(zp ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);

    frButtons1->btnOK->setVisible(true);
    TrUdaje = QStringLiteral("Pr_Meno");
    {
        // The reset to "Všetky záznamy" is blocked from reaching AComboBoxFilterChange, so it
        // triggers no re-read; It_Idx is set to 0 right after to match.
        const QSignalBlocker block(AComboBoxFilter);
        AComboBoxFilter->setCurrentIndex(0);
    }
    It_Idx = 0;
    // The same test decides in prepareKindQuery whether the combo's item counts.
    const bool combo = !btn_OK && DruhPob == QLatin1String("TP");
    AComboBoxFilter->setVisible(combo);
    LabelFilter->setVisible(combo);
    // The list starts without its own filter; prepareKindQuery turns it on for items above 0.
    setOwnFilter(false);
    updateMenuVisibility();
    setHelpContexts();
}

void TfTP::setHelpContexts()
{
    const bool tp = DruhPob == QLatin1String("TP"), pp = DruhPob == QLatin1String("PP"), zp = DruhPob == QLatin1String("ZP");
    // The everybody list gets an empty keyword.
    setProperty("helpKeyword", tp ? QStringLiteral("Trvalý pobyt v obci")
                               : pp ? QStringLiteral("Prechodný pobyt v obci")
                                    : zp ? QStringLiteral("Pobyt v zahraničí") : QString());
    auto set = [](QAction *a, int context) { a->setProperty("helpContext", context); };
    set(mnuNarod, 12100);
    set(mnuStahObci, 12200);
    set(mnuPredlzPP, 12300);
    for (QAction *a : {mnuSobas, mnuRozvod})
        set(a, 12500);
    for (QAction *a : {mnuUmr, mnuZrusTP, mnuVycestovanie, mnuAdopcia, mnuStrataObc})
        set(a, 12600);
    set(mnuTlacDomoveZoznamy, 15300);
    // For a named kind this picks t, p or z; for the everybody list the action's helpContext
    // property is left untouched.
    auto byKind = [&](QAction *a, int t, int p, int z) {
        if (tp || pp || zp)
            set(a, tp ? t : pp ? p : z);
    };
    byKind(mnuEdit, 12910, 12951, 12970);
    byKind(mnuPrihl, 12200, 12300, 12400);
    byKind(mnuOdhl, 12600, 12700, 12800);
    byKind(mnuTlac, 12900, 12950, 12970);
    byKind(mnuTlacZoznam, 12900, 12950, 12970);
    byKind(mnuTlacOhl, 12920, 12952, 12970);
}

void TfTP::updateMenuVisibility()
{
    const bool browse = !btn_OK;
    const bool tp = DruhPob == QLatin1String("TP"), pp = DruhPob == QLatin1String("PP"), zp = DruhPob == QLatin1String("ZP");
    // An action is offered only when ListCommands has a launcher for its command and the list's
    // kind.
    auto offered = [this](QAction *a) { return ListCommands::installed(m_commands.value(a), DruhPob); };
    mnuEdit->setVisible(browse);
    mnuTlac->setVisible(browse);
    // These need browse mode and an installed launcher; the next group also needs the TP list.
    for (QAction *a : {mnuPrihl, mnuOdhl, mnuUmr, mnuStrataObc, mnuAdopcia})
        a->setVisible(browse && offered(a));
    for (QAction *a : {mnuNarod, mnuStahObci, mnuZrusTP, mnuSobas, mnuRozvod})
        a->setVisible(browse && tp && offered(a));
    mnuPredlzPP->setVisible(browse && pp && offered(mnuPredlzPP));
    mnuVycestovanie->setVisible(browse && zp && offered(mnuVycestovanie));
    // Ohlasovacie lístky depends only on an installed launcher, so it stays visible in a picker
    // too.
    mnuTlacOhl->setVisible(offered(mnuTlacOhl));
    mnuTlacDomoveZoznamy->setVisible(tp || pp);
    // This relies on the house-list item's visibility being set just above. For example, a TP list
    // with a UPSVaR launcher shows both items.
    mnuUPSVaR->setVisible(mnuTlacDomoveZoznamy->isVisible() && offered(mnuUPSVaR));
    // The certificate submenu shows only in browse mode, with MatrikaAN set, and with at least one
    // certificate installed.
    bool certificates = false;
    for (QAction *a : {mnuRodList, mnuSobList, mnuUmrList}) {
        a->setVisible(offered(a));
        certificates = certificates || a->isVisible();
    }
    mnuMatrika->setVisible(browse && fDM && fDM->MatrikaAN && certificates);
}

bool TfTP::hasRow() const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // True only with an open model holding rows and a current row; every row-dependent action
    // checks this first.
    return model->isOpen() && model->rowCount() > 0 && frSMDBGrid1->currentRow() >= 0;
}

void TfTP::updateMenus()
{
    const bool row = hasRow();
    const bool edit = fDM && fDM->DetailEdit;
    const bool view = !MainForm || MainForm->User_isPublic || edit;
    // First, every main-menu action except the base's print item needs both a row and the edit
    // right. The lines below then relax this for registration and for edit/view.
    for (QAction *a : MainMenu->actions())
        if (a != mnuTlacit)
            a->setEnabled(row && edit);
    mnuPrihl->setEnabled(edit);
    // View rights come from a public user, from having no main form, or from edit. For example, a
    // public user without DetailEdit gets "Prezerať" enabled on a row, while the commands stay
    // disabled.
    mnuEdit->setEnabled(row && view);
    mnuEdit->setText(edit ? tr("&Editovať") : tr("Prezerať"));
    // The print submenu follows the edit item, so viewers can print as well.
    mnuTlac->setEnabled(mnuEdit->isEnabled());
}

void TfTP::footer(GridFooter &footer, int)
{
    // The blank cells of the third and sixth to ninth columns (the ninth not in "ZP").
    const bool zp = DruhPob == QLatin1String("ZP");
    // These indices match the column lists. ZP has only eight visible columns, so index 8 is
    // blanked only for the address lists.
    for (int c : {2, 5, 6, 7})
        footer.setCell(c, QStringLiteral(" "));
    if (!zp)
        footer.setCell(8, QStringLiteral(" "));
}

void TfTP::prepareKindQuery()
{
    // Run by the base through prepareQuery. The select is rebuilt each time, so the combo's item
    // and today's date are current.
    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    // The combo counts only where it is shown: browse mode of the "TP" list.
    const int item = !btn_OK && DruhPob == QLatin1String("TP") ? AComboBoxFilter->currentIndex() : 0;
    query->setSelect(selectFor(DruhPob) + filterCondition(item));
    query->setSortSelect(sortSelectFor(DruhPob));
    // Old bindings are cleared so that an "all records" query carries no leftover :pDatZac or
    // :pDatKon.
    query->clearBindings();
    if (item > 0) {
        const QDate today = QDate::currentDate();
        // The ages on the day before the school year opens and on its last day.
        query->bindValue(QStringLiteral(":pDatZac"), Kontroly::ZaciatokSkolskehoRoka(today).addDays(-1));
        query->bindValue(QStringLiteral(":pDatKon"), Kontroly::KoniecSkolskehoRoka(today));
    }
    // The own filter is on exactly when a school-age condition is applied.
    setOwnFilter(item > 0);
}

int TfTP::locateRow(GridModel &model) const
{
    // Finds the row to make current after a read, or -1 without a data module.
    if (!fDM)
        return -1;
    // A picker given only the first part looks for it alone (as the data module's locate does).
    if (btn_OK && fDM->Current_RC2.trimmed().isEmpty())
        return fDM->Current_RC1.trimmed().isEmpty() ? -1 : fDM->LocateCurrentRC(model);
    // NextRC1/NextRC2 are passed as the next key only when NextRC1 is not blank.
    QVariantList next;
    if (!NextRC1.trimmed().isEmpty())
        next = {NextRC1, NextRC2};
    return locateOn({Rc1, Rc2}, {fDM->Current_RC1, fDM->Current_RC2}, next);
}

void TfTP::frSMDBGrid1TitleClick(int column, int sortType)
{
    // The grid's value is stored as it comes; column indexes the query's column list.
    g_sortType = sortType;
    const QList<GridColumn> &columns = frSMDBGrid1->SMDBGridAdsQuery->columns();
    const GridColumn &c = columns.at(column);
    // For a multi-field sort the fields are joined. For example, the address column gives
    // "NazUlica, CisOrien, CisOrienZn, CisByt" when flats are text.
    TrUdaje = c.sortFields.isEmpty() ? c.fieldName : c.sortFields.join(QStringLiteral(", "));
}

QString TfTP::rowText(const QString &field) const
{
    // Gives an empty string with no current row or a NULL value; otherwise the value as text
    // without surrounding blanks.
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return {};
    const QVariant v = frSMDBGrid1->SMDBGridDataSource->value(row, field);
    return v.isNull() ? QString() : v.toString().trimmed();
}

void TfTP::AComboBoxEnter()
{
    It_Idx = AComboBoxFilter->currentIndex();
}

void TfTP::AComboBoxFilterChange()
{
    // A change back to the index held on entry, or one equal to It_Idx, is ignored.
    if (AComboBoxFilter->currentIndex() == It_Idx)
        return;
    It_Idx = AComboBoxFilter->currentIndex();
    // The current person is saved before UkazQuery so the re-read list can return to them.
    if (hasRow() && saveCurrent)
        saveCurrent(*frSMDBGrid1->SMDBGridDataSource, frSMDBGrid1->currentRow());
    UkazQuery();
}

void TfTP::mnuEditClick()
{
    // Picker mode, no row, or a disabled edit item all do nothing.
    if (btn_OK || !hasRow() || !mnuEdit->isEnabled())
        return;
    const QString rc1 = rowText(Rc1), rc2 = rowText(Rc2);
    // The data module's btn_OK is cleared before the card opens and is not restored here.
    if (fDM)
        fDM->btn_OK = false;
    int result = QDialog::Rejected;
    {
        TfKarta karta(MainForm ? static_cast<QWidget *>(MainForm) : this);
        karta.RC1 = rc1;
        karta.RC2 = rc2;
        karta.From = DruhPob;
        // Go2School is set only while the school filter combo is shown, enabled and on a filter
        // item.
        karta.Go2School = AComboBoxFilter->isEnabled() && AComboBoxFilter->isVisible() && AComboBoxFilter->currentIndex() > 0;
        if (MainForm)
            MainForm->SetPosition(&karta);
        result = ModalRunner::exec(&karta);
    }
    // The edited person is put back as the data module's current one after the card closes, so a
    // re-read can locate them through locateRow.
    if (fDM) {
        fDM->Current_RC1 = rc1;
        fDM->Current_RC2 = rc2;
    }
    // The list is re-read only when the card was accepted.
    if (result == QDialog::Accepted)
        UkazQuery();
}

void TfTP::mnuTlacZoznamClick()
{
    mnuTlacitClick();
}

void TfTP::mnuTlacDomoveZoznamyClick()
{
    if (!hasRow())
        return;
    const int row = frSMDBGrid1->currentRow();
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    TfDomoveZoznamy form(MainForm ? static_cast<QWidget *>(MainForm) : this);
    const QString cisDomu = rowText(QStringLiteral("CisDomu")), cisOrien = rowText(QStringLiteral("CisOrien"));
    // Both ends of each range get the row's own house and orientation numbers, so the house-list
    // form starts on this one house.
    form.EditDadozCisDomu_Od->setText(cisDomu);
    form.EditDadozCisDomu_Do->setText(cisDomu);
    form.EditDadozCisOrien_Od->setText(cisOrien);
    form.EditDadozCisOrien_Do->setText(cisOrien);
    form.EditDadozCisByt->setText(rowText(QStringLiteral("CisByt")));
    form.EditDadozKUId->setText(rowText(QStringLiteral("IdKU")));
    // The NULL checks keep the form's own values when the row has no part, street or their ids,
    // since rowText would return an empty string.
    if (!model->value(row, QStringLiteral("NazCObce")).isNull())
        form.Cast_obce = rowText(QStringLiteral("NazCObce"));
    if (!model->value(row, QStringLiteral("IdCObce")).isNull())
        form.IdCObce = rowText(QStringLiteral("IdCObce"));
    if (!model->value(row, QStringLiteral("NazUlica")).isNull())
        form.Ulica = rowText(QStringLiteral("NazUlica"));
    if (!model->value(row, QStringLiteral("IdUlice")).isNull())
        form.IdUlica = rowText(QStringLiteral("IdUlice"));
    if (MainForm)
        MainForm->SetPosition(&form);
    ModalRunner::exec(&form);
}
