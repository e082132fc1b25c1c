/*
 * Builds one voter per household of the prepared election into tables on this dialog's own
 * database connection and shows them in a tickable grid that the clerk sorts by clicking a title,
 * filters by part, street or district, and searches with F3. The tables are filled in the
 * constructor, but the grid is only opened in FormShow on the first show. Any failure before then
 * sets m_close, and the next paint rejects the dialog. Every requery goes through UkazQuery, which
 * keeps the ticks and the current household. On close, FormClose saves the sort, print and picture
 * choices once.
 */
#include "TfVOznamenia.h"

#include "DbConnection.h"
#include "DbError.h"
#include "DialogService.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "Installation.h"
#include "KartaOpener.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrSMDBGrid.h"
#include "UnsavedSettings.h"
#include "VOznameniaSql.h"
#include "VolbyTexty.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const kCaptions[] = {
    QT_TRANSLATE_NOOP("TfVOznamenia", "Oznámenia o čase a mieste konania volieb do Národnej rady SR dňa "),
    QT_TRANSLATE_NOOP("TfVOznamenia", "Oznámenia o čase a mieste konania volieb do orgánov samosprávy obcí dňa "),
    QT_TRANSLATE_NOOP("TfVOznamenia", "Oznámenia o čase a mieste konania volieb do orgánov samosprávnych krajov dňa "),
    QT_TRANSLATE_NOOP("TfVOznamenia", "Oznámenia o čase a mieste konania volieb prezidenta Slovenskej republiky dňa "),
    QT_TRANSLATE_NOOP("TfVOznamenia", "Oznámenia o čase a mieste konania volieb do Európskeho parlamentu dňa "),
    QT_TRANSLATE_NOOP("TfVOznamenia", "Oznámenia o čase a mieste konania referenda dňa "),
    QT_TRANSLATE_NOOP("TfVOznamenia", "Oznámenia o čase a mieste konania miestneho referenda dňa "),
};

enum Column { ColMeno, ColRC, ColObec, ColDomu, ColAdresa, ColByt, ColOkrsok, VisibleColumns };

QString connectionName()
{
    // Each dialog gets its own connection name, such as "VOznamenia_1" and then "VOznamenia_2", so
    // two open forms never share the same temporary tables.
    static int n = 0;
    return QStringLiteral("VOznamenia_%1").arg(++n);
}
}

TfVOznamenia::TfVOznamenia(QWidget *parent) : QDialog(parent), m_connection(connectionName())
{
    setWindowTitle(tr("Tlač volebných oznámení"));
    // Without a main form the election kind stays 0, so createTables refuses it and the form
    // closes itself.
    m_druh = MainForm ? MainForm->Druh_Volieb : 0;
    buildUi();
    createTables();
}

TfVOznamenia::~TfVOznamenia()
{
    // The grid's model is closed and detached before its tables are dropped and the connection
    // closed, so nothing reads a connection that is gone.
    frSMDBGrid1->SMDBGridDataSource->close();
    frSMDBGrid1->SMDBGridDataSource->setDatabase(QSqlDatabase());
    if (m_db.isValid()) {
        try {
            VOznameniaSql::dropTables(m_db);
        } catch (const DbException &) {
            // The connection's temporary tables end with it.
        }
        // This object's handle is released before the named connection is closed.
        m_db = QSqlDatabase();
        DbConnection::close(m_connection);
    }
}

void TfVOznamenia::showFromMenu(QAction *reopenItem)
{
    MainForm->ShowForm(new TfVOznamenia(MainForm), {}, reopenItem);
}

void TfVOznamenia::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto tool = [&](QToolButton *&b, const QString &text) {
        b = new QToolButton(this);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
    };
    tool(btnKarta, tr("Karta TP"));
    tool(btnVybratVsetko, tr("Vybrať všetko"));
    tool(btnInverzne, tr("Inverzné označenie"));
    tool(btnZrusitVyber, tr("Zrušiť výber"));
    tool(btnPrisposobenie, tr("Prispôsobenie zobrazených voličov"));
    btnPrisposobenie->setEnabled(false);
    bar->addSpacing(8);
    LabelFind = new QLabel(this);
    EditFind = new TAEdit(this);
    EditFind->installEventFilter(this);
    bar->addWidget(LabelFind);
    bar->addWidget(EditFind);
    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    bar->addSpacing(6);
    bar->addWidget(separator);
    AComboBoxFilter = new TAComboBox(this);
    AComboBoxFilter->addItems({tr("Filter: vypn."), tr("časť obce"), tr("ulica"), tr("číslo okrsku")});
    bar->addWidget(AComboBoxFilter);
    NotebookFilter = new QStackedWidget(this);
    NotebookFilter->addWidget(new QWidget(NotebookFilter));
    NotebookFilter->addWidget(AComboBoxCObce = new TAComboBox(NotebookFilter));
    NotebookFilter->addWidget(AComboBoxUlica = new TAComboBox(NotebookFilter));
    NotebookFilter->addWidget(AComboBoxOkrsok = new TAComboBox(NotebookFilter));
    NotebookFilter->setFixedWidth(170);
    bar->addWidget(NotebookFilter);
    bar->addStretch();
    layout->addLayout(bar);

    frSMDBGrid1 = new TfrSMDBGrid(this);
    layout->addWidget(frSMDBGrid1, 1);
    buildPrintUi(layout);
    resize(900, 620);

    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    model->setTickable(true);
    model->setKeyFields({QStringLiteral("RC")});
    model->setSharedConnection(true);
    frSMDBGrid1->fName = QStringLiteral("Volici");
    auto column = [](const char *field, const QString &title, int width, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width, .alignment = align};
    };
    QList<GridColumn> columns{column("Pr_Meno", tr("Priezvisko a meno"), 180),
                              column("RC", tr("RČ"), 90, Qt::AlignCenter),
                              column("CObce_Obec", tr("Časť obce / obec"), 150),
                              column("CisDomu", tr("Súp.č."), 55, Qt::AlignRight | Qt::AlignVCenter),
                              column("Adresa", tr("Ulica a orientačné číslo"), 180),
                              column("CisByt", tr("Byt"), 40, Qt::AlignRight | Qt::AlignVCenter),
                              column("Okrsok", tr("čOkr"), 50, Qt::AlignCenter)};
    for (const char *hidden : {"RC1", "RC2", "TP_Bez", "TrPor", "NazUlica", "CisOrien", "CisOrienZn", "NazCObce", "IdCObce",
                               "IdUlice", "CisBytI", "IdAdresa", "Obec", "PSC", "Priezv", "Meno", "TitulPred", "TitulZa",
                               "DatNar", "Svojpravny", "Trest", "ObcanSR", "ObcanEU", "Karta", "NevoliEP", "VPreukaz"})
        columns << GridColumn{.fieldName = QString::fromLatin1(hidden), .visible = false, .sortable = false};
    frSMDBGrid1->setColumns(columns);
    frSMDBGrid1->SMDBGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(frSMDBGrid1, &TfrSMDBGrid::titleClicked, this, &TfVOznamenia::titleClick);
    connect(frSMDBGrid1, &TfrSMDBGrid::changeSelection, this, &TfVOznamenia::updateFooter);
    connect(model, &GridModel::ticksChanged, this, &TfVOznamenia::updateFooter);
    connect(model, &GridModel::counted, this, &TfVOznamenia::updateFooter);
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, &TfVOznamenia::otvorKartu);
    connect(btnKarta, &QToolButton::clicked, this, &TfVOznamenia::otvorKartu);
    connect(btnVybratVsetko, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::selectAll);
    connect(btnInverzne, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::invertSelection);
    connect(btnZrusitVyber, &QToolButton::clicked, frSMDBGrid1, &TfrSMDBGrid::unselectAll);
    connect(EditFind, &QLineEdit::textChanged, this, &TfVOznamenia::findTextChanged);
    connect(AComboBoxFilter, &QComboBox::activated, this, &TfVOznamenia::filterChange);
    for (TAComboBox *combo : {AComboBoxCObce, AComboBoxUlica, AComboBoxOkrsok})
        connect(combo, &QComboBox::activated, this, &TfVOznamenia::applyFilter);
    frSMDBGrid1->SMDBGrid->installEventFilter(this);
}

void TfVOznamenia::createTables()
{
    // Kinds 1 to 7 index the seven captions of kCaptions. Any other value closes the form before
    // any table exists.
    if (m_druh < 1 || m_druh > 7) {
        m_close = true;
        return;
    }
    // A date that does not parse as dd.MM.yyyy gives a null QDate, which is passed on as it is.
    const QDate datum = QDate::fromString(MainForm->Datum_Volieb.trimmed(), QStringLiteral("dd.MM.yyyy"));
    try {
        m_db = DbConnection::openCopy(fDM->RAConnection(), m_connection);
        VOznameniaSql::createTables(m_db);
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e.error()));
        m_close = true;
        return;
    }
    // The wait cursor is restored on both the failure and the success path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        VOznameniaSql::fillHouseholds(m_db, m_druh, datum);
    } catch (const DbException &e) {
        // Notices would silently miss households: the form does not open.
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, tr("Chyba"),
                                        VOznameniaSql::fillStatement(m_druh) + QStringLiteral("\r\n\r\n")
                                            + ZqFunctions::GetAdsErrorText(e.error()));
        m_close = true;
        return;
    }
    QApplication::restoreOverrideCursor();
    // The grid gets the connection only once the households are in, and it is first opened by
    // FormShow.
    frSMDBGrid1->SMDBGridDataSource->setDatabase(m_db);
}

void TfVOznamenia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The form's data is set up on the first show only; later shows, after a hide, keep the grid
    // as it is.
    if (!m_shown)
        FormShow();
}

void TfVOznamenia::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The close is queued rather than made inside the paint handler. It takes effect after the
    // first paint, so the error shown earlier leaves an empty form that closes right away.
    if (m_close)
        QTimer::singleShot(0, this, [this] { reject(); });
}

QString TfVOznamenia::flatKey() const
{
    // The flat sorts by its numeric copy when flats are kept as numbers, otherwise by its text, so
    // "10" comes after "9" only in the first case.
    return fDM->BytAkoCislo ? QStringLiteral("CisBytI") : QStringLiteral("CisByt");
}

void TfVOznamenia::FormShow()
{
    m_shown = true;
    // m_shown is set even on a failed start. FormClose then still sees a form that was shown.
    if (m_close)
        return;
    m_settings = VOznameniaSettings::load();
    // A stored sort column outside the 7 visible columns, such as 9 or -1, falls back to the name
    // column 0. Any sort type other than 2 means ascending.
    TrieditId = m_settings.trieditId >= 0 && m_settings.trieditId < VisibleColumns ? m_settings.trieditId : 0;
    SortType = m_settings.sortType == 2 ? 2 : 1;
    // This holds the column's field name until UkazQuery replaces it with the full key list.
    Triedit = frSMDBGrid1->SMDBGridAdsQuery->columns().at(TrieditId).fieldName;
    // tr() resolves the caption in the "TfVOznamenia" context, which the captions were marked
    // with.
    setWindowTitle(tr(kCaptions[m_druh - 1]) + MainForm->Datum_Volieb);
    // Template editing is offered only when templates are enabled and the user is a power user.
    btnSablona->setEnabled(MainForm->Predlohy && MainForm->User_isPower);
    AComboBoxFilter->setCurrentIndex(0);
    m_filterIndex = 0;
    NotebookFilter->setCurrentIndex(0);
    try {
        QString id, name;
        // The id and name outputs of the fillers are not used here.
        fDM->AComboBoxCObce_NaplnDadoz(AComboBoxCObce, id, name);
        fDM->AComboBoxNazUlica_NaplnDadoz(AComboBoxUlica, id, name);
        // No part or street is preselected; filterChange later picks the current household's one.
        AComboBoxCObce->setCurrentIndex(-1);
        AComboBoxUlica->setCurrentIndex(-1);
        // The districts of the election's voters aged 18 on the day, read by the data module's
        // filler: for a local referendum it reads every voter of the municipality, so it may offer
        // a district of foreign voters only, which shows no household.
        fDM->AComboBoxOkrsok_Napln(AComboBoxOkrsok, m_close);
    } catch (const DbException &e) {
        m_close = true;
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e.error()));
        return;
    }
    if (m_close)
        return;
    // The print actions may run from here on.
    m_busy = false;
    // The print choices.
    rbOriginalTlacivo->setChecked(m_settings.pozadie == 1);
    rbCistyPapier->setChecked(m_settings.pozadie != 1);
    AComboBoxTlacivo->clear();
    AComboBoxTlacivo->addItems({tr("Volebné oznámenie v štátnom jazyku"), tr("Opis údajov")});
    if (fDM->Mensiny)
        AComboBoxTlacivo->addItems({tr("Oznámenie v jazyku národnostnej menšiny (#1)"),
                                    tr("Oznámenie v jazyku národnostnej menšiny (#2)")});
    // A stored form is restored only if it still exists and is not the data copy (index 1). For
    // example, a stored 3 on an installation without minority languages, where there are only 2
    // entries, falls back to 0.
    const int form = m_settings.skMen >= 0 && m_settings.skMen < AComboBoxTlacivo->count() && m_settings.skMen != 1
                         ? m_settings.skMen
                         : 0;
    AComboBoxTlacivo->setCurrentIndex(form);
    // The restored paper mode is set first, so tlacivoChange checks the matching radio. It is then
    // read back from the radio as tlacivoChange left it.
    m_originalMode = rbOriginalTlacivo->isChecked();
    tlacivoChange();
    m_originalMode = rbOriginalTlacivo->isChecked();
    chkPodpis->setChecked(m_settings.podpis);
    chkPeciatka->setChecked(m_settings.peciatka);
    // Run after the checks are restored, so a box whose picture file is missing is unticked again.
    testObrazky();
    try {
        UkazQuery();
    } catch (const DbException &) {
        return;
    }
}

void TfVOznamenia::UkazQuery()
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    // The ticks are kept across the reopen by their RC keys.
    const QStringList ticked = model->tickedKeys();
    // The filter is a WHERE with a bound :filter parameter, so the chosen text is never spliced
    // into the SQL.
    query->setSelect(QStringLiteral("SELECT * FROM tempozn") + m_filterSql);
    query->clearBindings();
    if (!m_filterSql.isEmpty())
        query->bindValue(QStringLiteral(":filter"), m_filterText);
    // The sort column's fields, each in the chosen direction.
    QList<GridColumn> columns = query->columns();
    const QString flat = flatKey();
    // The sort keys, one list per visible column in the order of the Column enum. For example, the
    // house-number column sorts by TrPor, CisDomu and then the flat.
    const QStringList keys[] = {{QStringLiteral("Pr_Meno")}, {QStringLiteral("RC")}, {QStringLiteral("CObce_Obec")},
                                {QStringLiteral("TrPor"), QStringLiteral("CisDomu"), flat},
                                {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), flat},
                                {flat}, {QStringLiteral("Okrsok")}};
    for (int c = 0; c < VisibleColumns; ++c)
        columns[c].sortFields = keys[c];
    frSMDBGrid1->setColumns(columns);
    // For example, "TrPor, CisDomu, CisBytI" when sorting by house number with numeric flats.
    Triedit = keys[TrieditId].join(QStringLiteral(", "));
    query->setOrder(columns.at(TrieditId).fieldName, SortType == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    model->setBoldTitle(TrieditId);
    frSMDBGrid1->SMDBGrid->filterHeader()->setSortMark(TrieditId, SortType);
    try {
        model->open();
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), query->select() + QStringLiteral("\r\n\r\n") + ZqFunctions::GetAdsErrorText(e.error()));
        m_close = true;
        // The error is rethrown so each caller stops. FormShow, titleClick, applyFilter and
        // otvorKartu all catch it.
        throw;
    }
    model->setTickedKeys(ticked);
    // The household saved by SaveCurrentRC becomes current again. If it is gone, for example
    // filtered out, the first row is used.
    const int row = fDM->LocateCurrentRC(*model);
    frSMDBGrid1->SMDBGrid->setCurrentRow(row >= 0 ? row : 0);

    const QString title = columns.at(TrieditId).caption();
    const int width = frSMDBGrid1->SMDBGrid->columnWidth(TrieditId);
    EditFind->setFixedWidth(width);
    EditFind->setToolTip(tr("Hľadaj v stĺpci") + QStringLiteral(" \"") + title + QLatin1Char('"'));
    // A column narrower than 150 shows the whole hint as the label, exactly 150 shows "Hľad.", and
    // a wider column shows no label.
    LabelFind->setText(width < 150 ? EditFind->toolTip() : width == 150 ? tr("Hľad.") : QString());
    updateFooter();
}

void TfVOznamenia::updateFooter()
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    GridFooter *footer = frSMDBGrid1->Footer;
    footer->clear();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    footer->setCell(ColMeno, tr("                              Počet záznamov:"), right);
    // The count appears only once the model reports it has counted its rows. The counted signal
    // refreshes the footer then.
    footer->setCell(ColRC, model->isCounted() ? QString::number(model->rowCount()) : QString(), Qt::AlignCenter);
    footer->setCell(ColObec, tr("                                      Filter:"), right);
    footer->setCell(ColDomu, m_filterSql.isEmpty() ? tr("vypnutý ") : tr("zapnutý "));
    footer->setCell(ColAdresa, tr("           Počet označených záznamov:"), right);
    footer->setCell(ColByt, QString::number(model->tickedKeys().size()), Qt::AlignRight | Qt::AlignVCenter);
    footer->setCell(ColOkrsok, QStringLiteral(" "));
    // On an empty grid the card, selection, search and preview controls are disabled.
    const bool rows = model->rowCount() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{btnKarta, btnVybratVsetko, btnInverzne, btnZrusitVyber, btnPreview,
                                                        LabelFind, EditFind})
        w->setEnabled(rows);
    EditFind->setBackgroundRole(rows ? QPalette::Base : QPalette::Window);
}

void TfVOznamenia::titleClick(int column)
{
    if (column < 0 || column >= VisibleColumns)
        return;
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // The current household is saved so the requery returns to it.
    fDM->SaveCurrentRC(*model, frSMDBGrid1->currentRow());
    // Clicking the sorted ascending column again turns it descending. Any other click sorts
    // ascending: on column 2 ascending, a click on 2 gives descending, and a click on 3 gives
    // column 3 ascending.
    SortType = TrieditId == column && SortType == 1 ? 2 : 1;
    TrieditId = column;
    {
        // Signals are blocked so the clearing does not start a search.
        const QSignalBlocker block(EditFind);
        EditFind->clear();
    }
    // The ticks are dropped before the requery, so UkazQuery saves and restores an empty set and a
    // new sort starts with no ticks.
    model->untickAll();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        UkazQuery();
    } catch (const DbException &) {
    }
    QApplication::restoreOverrideCursor();
}

void TfVOznamenia::filterChange()
{
    const int index = AComboBoxFilter->currentIndex();
    // activated also fires when the same entry is picked again; that case is ignored.
    if (index == m_filterIndex)
        return;
    m_filterIndex = index;
    // The stack's pages follow the filter entries: 0 is an empty page, then part, street and
    // district.
    NotebookFilter->setCurrentIndex(index);
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    // The combo takes the current household's part, street or district.
    auto pick = [&](TAComboBox *combo, const char *field) {
        if (row >= 0)
            combo->setCurrentIndex(combo->findText(model->value(row, QString::fromLatin1(field)).toString().trimmed()));
    };
    if (index == 1)
        pick(AComboBoxCObce, "NazCObce");
    else if (index == 2)
        pick(AComboBoxUlica, "NazUlica");
    else if (index == 3)
        pick(AComboBoxOkrsok, "Okrsok");
    // Saved here because the current row may leave the grid under the new filter.
    if (row >= 0)
        fDM->SaveCurrentRC(*model, row);
    applyFilter();
}

void TfVOznamenia::applyFilter()
{
    switch (m_filterIndex) {
    case 1:
        // Both sides are trimmed, so padded stored names match the trimmed combo text.
        m_filterSql = QStringLiteral(" WHERE btrim(NazCObce) = :filter");
        m_filterText = AComboBoxCObce->currentText().trimmed();
        break;
    case 2:
        m_filterSql = QStringLiteral(" WHERE btrim(NazUlica) = :filter");
        m_filterText = AComboBoxUlica->currentText().trimmed();
        break;
    case 3:
        // The district is compared as text because the combo holds its text.
        m_filterSql = QStringLiteral(" WHERE Okrsok::text = :filter");
        m_filterText = AComboBoxOkrsok->currentText().trimmed();
        break;
    default:
        m_filterSql.clear();
        m_filterText.clear();
    }
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // The ticks from before the filter change are put back after the requery.
    const QStringList ticked = model->tickedKeys();
    try {
        UkazQuery();
    } catch (const DbException &) {
        return;
    }
    // The ticks of the households the filter hides are dropped.
    model->setTickedKeys(ticked);
    model->setTickedKeys(model->tickedKeys());
    updateFooter();
}

void TfVOznamenia::otvorKartu()
{
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return;
    fDM->Current_RC1 = model->value(row, QStringLiteral("RC1")).toString();
    fDM->Current_RC2 = model->value(row, QStringLiteral("RC2")).toString();
    // A card can be opened only when both birth-number parts are present.
    if (fDM->Current_RC1.trimmed().isEmpty() || fDM->Current_RC2.trimmed().isEmpty())
        return;
    fDM->btn_OK = false;
    KartaOpener::Request request;
    // The card belongs to the main form when there is one, otherwise to this dialog.
    request.owner = MainForm ? static_cast<QWidget *>(MainForm) : this;
    request.rc1 = fDM->Current_RC1;
    request.rc2 = fDM->Current_RC2;
    request.readOnly = true;
    // The card type comes from the household's Karta field and is opened read-only.
    const int result = KartaOpener::openByKind(model->value(row, QStringLiteral("Karta")).toString(), request);
    // Only an accepted card leads to a requery.
    if (result == QDialog::Accepted) {
        try {
            UkazQuery();
        } catch (const DbException &) {
        }
    }
}

void TfVOznamenia::findTextChanged(const QString &text)
{
    const QString wanted = text.trimmed();
    // Clearing the field leaves the current row where it is.
    if (wanted.isEmpty())
        return;
    GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // The first row whose value in the current sort column starts with the typed text becomes
    // current; with no match the row stays.
    const int row = model->locatePrefix(frSMDBGrid1->SMDBGridAdsQuery->columns().at(TrieditId).fieldName, wanted);
    if (row >= 0)
        frSMDBGrid1->SMDBGrid->setCurrentRow(row);
}

void TfVOznamenia::focusFind()
{
    {
        const QSignalBlocker block(EditFind);
        EditFind->clear();
    }
    // The field is disabled on an empty grid by updateFooter, and in that case the user is told
    // instead.
    if (!EditFind->isEnabled() || !EditFind->isVisible()) {
        DialogService::instance().information(this, tr("Informácia"), tr("Vyhľadávanie (F3) pri aktuálnom stĺpci je vypnuté"));
        return;
    }
    EditFind->setFocus();
}

bool TfVOznamenia::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // F3 or Escape in the search field hands the focus back to the grid.
        if (watched == EditFind && (key == Qt::Key_F3 || key == Qt::Key_Escape)) {
            frSMDBGrid1->SMDBGrid->setFocus();
            return true;
        }
        if (watched == frSMDBGrid1->SMDBGrid && key == Qt::Key_F3) {
            focusFind();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == EditFind) {
        const QSignalBlocker block(EditFind);
        EditFind->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void TfVOznamenia::keyPressEvent(QKeyEvent *event)
{
    // F3 anywhere else on the dialog also goes to the search field.
    if (event->key() == Qt::Key_F3) {
        focusFind();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfVOznamenia::FormClose()
{
    // Settings are saved once, and only for a form that was shown for a valid kind.
    if (m_closed || !m_shown || m_druh < 1 || m_druh > 7)
        return;
    m_closed = true;
    m_settings.trieditId = TrieditId;
    m_settings.sortType = SortType;
    m_settings.pozadie = m_originalMode ? 1 : 0;
    // The data copy, index 1, and no choice, -1, are never stored, so the last notice form is
    // kept.
    if (AComboBoxTlacivo->currentIndex() != 1 && AComboBoxTlacivo->currentIndex() >= 0)
        m_settings.skMen = AComboBoxTlacivo->currentIndex();
    m_settings.podpis = chkPodpis->isChecked();
    m_settings.peciatka = chkPeciatka->isChecked();
    QString cause;
    // When saving fails, the form is told the ini path and the cause.
    if (!m_settings.save(&cause))
        UnsavedSettings::tellForm(this, Installation::lindarIni(), cause);
}

void TfVOznamenia::done(int result)
{
    // accept, reject and the queued self-close all pass through done, so settings are saved on
    // every way out.
    FormClose();
    QDialog::done(result);
}
