/*
 * Builds a six-page wizard on WizardBase that writes a new query into the main query window's
 * editor. The welcome page chooses the source: a table enables the table, fields and sort pages,
 * and a view enables only the views page. nextRequested runs a check for the page being left, and
 * onPageChanged runs an enter handler for the page shown. The pages share Fields, ComboIdx and the
 * two dual lists, which the enter handlers fill only when empty. At finish the chosen SQL replaces
 * the editor text and FCurFile is set. If the table list fails to load in the constructor, m_close
 * makes the dialog reject itself once it is shown.
 */
#include "TfSQLWizard.h"

#include "DbError.h"
#include "DialogService.h"
#include "DictionaryNames.h"
#include "GridModel.h"
#include "HelpPages.h"
#include "SqlCatalog.h"
#include "TfSynEditSQL.h"
#include "TfrDualListBox.h"
#include "TfrSMDBGrid.h"
#include "WizardPictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

namespace {
// Passed to addPage for five of the six pages; the views page has its own texts.
const QString kTitle = QStringLiteral("Nový databázový dotaz");

// The picture of the interior pages: a page of a query with a magnifying glass.
QPixmap wizardPicture()
{
    // 60 by 60 to match the fixed size given to ImageWizard in buildUi.
    QPixmap pm(60, 60);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 34, 46));
    p.setPen(QPen(QColor(40, 90, 170), 2));
    // Draws the text lines at y 12, 18, 24, 30 and 36: those divisible by 12 (12, 24, 36) reach x
    // 36, the others (18, 30) stop at x 30, so the lines alternate long and short.
    for (int y = 12; y <= 36; y += 6)
        p.drawLine(QPointF(13, y), QPointF(y % 12 ? 30 : 36, y));
    p.setPen(QPen(QColor(70, 70, 70), 3));
    p.setBrush(QColor(190, 220, 250, 180));
    // The lens is drawn after the text lines so its translucent fill lies over them, and the
    // handle runs from its lower right edge.
    p.drawEllipse(QRectF(28, 28, 18, 18));
    p.drawLine(QPointF(44, 44), QPointF(54, 54));
    return pm;
}

// Returns a word-wrapped label owned by parent; bold works on a copy of the label's font, which is
// then set back.
QLabel *wrapped(const QString &text, QWidget *parent, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QVBoxLayout *interiorLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // The picture is 60 px wide and is placed 8 px from the page's right edge by PlaceWizardImage,
    // so it fills 68 of these 80 px.
    layout->setContentsMargins(16, 12, 80, 12);   // room for the picture at the top right
    return layout;
}
}

// Order matters: buildUi must create the widgets before the button texts are set and before
// loadTables fills them. loadTables can only set m_close, because the dialog cannot close itself
// from its constructor.
TfSQLWizard::TfSQLWizard(TfSynEditSQL *main) : WizardBase(main), m_main(main)
{
    setObjectName(QStringLiteral("fSQLWizard"));
    setWindowTitle(tr("Nový dotaz SQL"));
    buildUi();
    button(StartButton)->setText(tr("Na &začiatok"));
    button(CancelButton)->setText(tr("&Prerušiť"));
    button(HelpButton)->setText(tr("&Pomoc"));
    connect(this, &WizardBase::pageChanged, this, &TfSQLWizard::onPageChanged);
    loadTables();
    resize(640, 460);
}

void TfSQLWizard::buildUi()
{
    // Used by the four middle pages; the welcome page has only Next and Cancel, and the end page
    // Back, Finish and Cancel.
    const Buttons interior = StartButton | EndButton | BackButton | NextButton | CancelButton | HelpButton;
    // addPage returns the page index, which is kept in these fields and compared in onPageChanged,
    // nextRequested and PlaceWizardImage.
    JvWizardUvod = addPage(buildWelcomePage(), {kTitle, tr("Vita Vás sprievodca vytvorením databázového dotazu"), true,
                                                Buttons(NextButton | CancelButton)});
    JvWzrdIntrPageTableName = addPage(buildTablesPage(), {tr("Zoznam tabuliek"), kTitle, false, interior});
    JvWzrdIntrPageViews = addPage(buildViewsPage(), {tr("Preddefinované pohľady"), tr("Vyberte pohľad zo zoznamu"),
                                                     false, interior});
    // buildFieldsPage sets frDualListBoxFields, and below frDualListBoxSort, through its reference
    // parameter.
    JvWzrdIntrPageFields = addPage(buildFieldsPage(frDualListBoxFields, tr("Vyberte údaje pre zobrazenie:"),
                                                   tr("Nezobraziť:"), tr("Zobraziť:")),
                                   {tr("Dátové položky tabuľky"), kTitle, false, interior});
    JvWzrdIntrPageSortField = addPage(buildFieldsPage(frDualListBoxSort, tr("Vyberte údaje pre triedenie:"),
                                                      tr("Ostatné položky:"), tr("Triediace údaje:")),
                                      {tr("Triediace údaje"), kTitle, false, interior});
    JvWzrdIntrPageKoniec = addPage(buildEndPage(), {kTitle, tr("Záver"), false,
                                                    Buttons(BackButton | FinishButton | CancelButton)});
    // Created hidden with the wizard as parent; PlaceWizardImage moves it onto whichever interior
    // page is current.
    ImageWizard = new QLabel(this);
    ImageWizard->setPixmap(wizardPicture());
    ImageWizard->setFixedSize(60, 60);
    ImageWizard->hide();
}

QWidget *TfSQLWizard::buildWelcomePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(wrapped(tr("Sprievodca vytvorením nového databázového dotazu:"), page, true));
    layout->addWidget(wrapped(tr("Sprievodca vytvorením nového databázového dotazu Vás povedie krok za krokom "
                                 "pri generovaní vlastného pohľadu."), page));
    // Neither radio button is checked here; loadTables checks rbTabulka only once the table list
    // has loaded.
    rgZdroj = new QGroupBox(tr("Pri vytvorení vlastného pohľadu použiť prvok databázy:"), page);
    auto *choice = new QVBoxLayout(rgZdroj);
    rbTabulka = new QRadioButton(tr("tabuľku databázy"), rgZdroj);
    rbPohlad = new QRadioButton(tr("preddefinovaný pohľad (dotaz) uložený v databáze"), rgZdroj);
    choice->addWidget(rbTabulka);
    choice->addWidget(rbPohlad);
    layout->addWidget(rgZdroj);
    layout->addWidget(wrapped(tr("Pre pokračovanie kliknite na tlačidlo \"Ďalej>\""), page));
    layout->addWidget(wrapped(tr("Ak nechcete pokračovať, kliknite na \"Prerušiť\""), page));
    layout->addStretch();
    layout->addWidget(new TfrWizardDedina(page));
    return page;
}

QWidget *TfSQLWizard::buildTablesPage()
{
    auto *page = new QWidget(this);
    auto *layout = interiorLayout(page);
    auto *label = new QLabel(tr("1) Vyberte tabuľku zo zoznamu:"), page);
    // Filled by loadTables, which leaves nothing selected so the user must pick a table.
    cbbTabulky = new QComboBox(page);
    cbbTabulky->setToolTip(tr("Vyberte tabuľku zoz zoznamu..."));
    cbbTabulky->setMinimumWidth(260);
    label->setBuddy(cbbTabulky);
    layout->addWidget(label);
    layout->addWidget(cbbTabulky, 0, Qt::AlignLeft);
    layout->addSpacing(16);
    layout->addWidget(wrapped(tr("V jednotlivých krokoch budete môcť vizuálne určiť nasledovné súčasti dotazu:"), page));
    layout->addWidget(new QLabel(tr("1)  Názov tabuľky"), page));
    layout->addWidget(new QLabel(tr("2)  Zoznam a poradie zobrazených databázových položiek"), page));
    layout->addWidget(new QLabel(tr("3)  Zoznam a poradie triediacich údajov"), page));
    layout->addStretch();
    return page;
}

QWidget *TfSQLWizard::buildViewsPage()
{
    auto *page = new QWidget(this);
    auto *layout = interiorLayout(page);
    auto *split = new QSplitter(Qt::Vertical, page);
    // The column order matters: currentViewChanged reads the statement from column 1 and the
    // description from column 2, and the finish step reads the view name from column 0.
    frSMDBGridViews = new TfrSMDBGrid(split);
    GridColumn name;
    name.fieldName = QStringLiteral("Name");
    name.title = tr("Názov pohľadu");
    name.width = 300;
    name.sortable = false;
    GridColumn stmt;
    stmt.fieldName = QStringLiteral("View_Stmt");
    stmt.visible = false;
    GridColumn comment;
    comment.fieldName = QStringLiteral("Comment");
    comment.visible = false;
    frSMDBGridViews->setColumns({name, stmt, comment});
    // Only the query text is set here; the grid is opened by reopen each time the views page is
    // entered.
    frSMDBGridViews->SMDBGridAdsQuery->setSelect(SqlCatalog::viewsSelect());
    // Adds a captioned, read-only text box as the next child of the splitter and stores it in edit
    // through the reference, so the splitter's children are the grid (0), the SQL box (1) and the
    // description box (2).
    const auto memo = [split](const QString &caption, QPlainTextEdit *&edit) {
        auto *box = new QWidget(split);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 4, 0, 0);
        l->setSpacing(2);
        auto *title = new QLabel(caption, box);
        title->setAutoFillBackground(true);
        title->setBackgroundRole(QPalette::Mid);
        l->addWidget(title);
        edit = new QPlainTextEdit(box);
        edit->setReadOnly(true);
        l->addWidget(edit);
    };
    memo(tr("  SQL Dotaz"), DBMemoSQL);
    memo(tr("  Popis"), DBMemoPopis);
    // With stretch factors 3, 2 and 1, extra height goes half to the grid, a third to the SQL and
    // a sixth to the description.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setStretchFactor(2, 1);
    layout->addWidget(split);
    // The boxes refresh both when the model is reset by reopen and when the user moves to another
    // row.
    connect(frSMDBGridViews->SMDBGridDataSource, &GridModel::modelReset, this, &TfSQLWizard::currentViewChanged);
    connect(frSMDBGridViews->SMDBGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfSQLWizard::currentViewChanged);
    return page;
}

QWidget *TfSQLWizard::buildFieldsPage(TfrDualListBox *&list, const QString &caption, const QString &src,
                                      const QString &dst)
{
    auto *page = new QWidget(this);
    auto *layout = interiorLayout(page);
    layout->addWidget(new QLabel(caption, page));
    list = new TfrDualListBox(page);
    list->LabelSrcLabel->setText(src);
    list->LabelDstLabel->setText(dst);
    // The dual list's own OK, Cancel and Help buttons are hidden so that only the wizard's buttons
    // remain on the page.
    list->btnOKBtn->hide();
    list->btnCancelBtn->hide();
    list->btnHelpBtn->hide();
    layout->addWidget(list, 1);
    return page;
}

QWidget *TfSQLWizard::buildEndPage()
{
    auto *page = new QWidget(this);
    auto *layout = interiorLayout(page);
    layout->addWidget(wrapped(tr("Nový databázový dotaz úspešne vytvorený"), page, true));
    layout->addSpacing(8);
    layout->addWidget(wrapped(tr("Kliknutím na \"Dokončiť\" zatvoríte okno sprievodcu a uložíte databázový dotaz"), page));
    layout->addWidget(wrapped(tr("Ak chcete zmeniť databázový dotaz, kliknite na tlačidlo \"Späť\""), page));
    layout->addWidget(wrapped(tr("V prípade, že  chcete opustiť sprievodcu bez uloženia databázového dotazu, kliknite "
                                 "na tlačidlo \"Prerušiť\""), page));
    layout->addStretch();
    return page;
}

// On a failed read or an empty list, it sets m_close and returns before the combo is filled, the
// table option is checked or the views grid gets its database.
void TfSQLWizard::loadTables()
{
    Tables.clear();
    try {
        Tables = SqlCatalog::tables(m_main->conSynEdit());
    } catch (const DbException &) {
        DialogService::instance().error(this, tr("Chyba"), tr("Nepodarilo sa načítať zoznam tabuliek pre aktuálne spojenie"));
        m_close = true;
        return;
    }
    if (Tables.isEmpty()) {
        DialogService::instance().information(this, tr("Informácia"), tr("Aktuálna databáza neobsahuje žiadne tabuľky"));
        m_close = true;
        return;
    }
    cbbTabulky->addItems(Tables);
    // Makes the popup tall enough to list every table, e.g. 25 tables give 25 visible rows.
    cbbTabulky->setMaxVisibleItems(int(Tables.size()));
    cbbTabulky->setCurrentIndex(-1);
    rbTabulka->setChecked(true);
    frSMDBGridViews->SMDBGridDataSource->setDatabase(m_main->conSynEdit());
}

// The reject is queued, so it runs from the event loop after the show has finished rather than
// inside this handler.
void TfSQLWizard::showEvent(QShowEvent *event)
{
    WizardBase::showEvent(event);
    if (m_close)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    PlaceWizardImage();
}

void TfSQLWizard::resizeEvent(QResizeEvent *event)
{
    WizardBase::resizeEvent(event);
    PlaceWizardImage();
}

// Hidden on the welcome page and when there is no page. Otherwise the label is reparented onto the
// current page and placed 8 px from its top right corner, e.g. on a 560 px wide page it lands at x
// 560 - 60 - 8 = 492. raise keeps it above the page's own widgets.
void TfSQLWizard::PlaceWizardImage()
{
    const int index = currentIndex();
    QWidget *page = pageWidget(index);
    if (!page || index == JvWizardUvod) {
        ImageWizard->hide();
        return;
    }
    if (ImageWizard->parentWidget() != page)
        ImageWizard->setParent(page);
    ImageWizard->move(page->width() - ImageWizard->width() - 8, 8);
    ImageWizard->show();
    ImageWizard->raise();
}

void TfSQLWizard::onPageChanged(int index)
{
    // The views page hides Next when its list is empty; leaving that page shows Next again for the
    // other pages.
    if (m_lastPage == JvWzrdIntrPageViews && index != JvWzrdIntrPageViews)
        setButtonVisible(NextButton, true);
    m_lastPage = index;
    if (index == JvWzrdIntrPageTableName)
        JvWzrdIntrPageTableNameEnterPage();
    else if (index == JvWzrdIntrPageViews)
        JvWzrdIntrPageViewsEnterPage();
    else if (index == JvWzrdIntrPageFields)
        JvWzrdIntrPageFieldsEnterPage();
    else if (index == JvWzrdIntrPageSortField)
        JvWzrdIntrPageSortFieldEnterPage();
    PlaceWizardImage();
}

// A false return comes only from a check that has just shown a warning; the sort and end pages
// have no check, so an empty sort list is allowed and gives a query with no ORDER BY.
bool TfSQLWizard::nextRequested(int page)
{
    if (page == JvWizardUvod)
        return JvWizardUvodNextButtonClick();
    if (page == JvWzrdIntrPageTableName)
        return JvWzrdIntrPageTableNameNextButtonClick();
    if (page == JvWzrdIntrPageViews)
        return JvWzrdIntrPageViewsNextButtonClick();
    if (page == JvWzrdIntrPageFields)
        return JvWzrdIntrPageFieldsNextButtonClick();
    return true;
}

bool TfSQLWizard::JvWizardUvodNextButtonClick()
{
    if (!rbTabulka->isChecked() && !rbPohlad->isChecked()) {
        DialogService::instance().warning(this, tr("Upozornenie"),
                                          tr("Vyberte typ zdroja (prvok databázy) pre vytvorenie pohľadu"));
        return false;
    }
    // Exactly one path is left enabled: the three table pages when a table is chosen, otherwise
    // only the views page.
    const bool table = rbTabulka->isChecked();
    for (int p : {JvWzrdIntrPageTableName, JvWzrdIntrPageFields, JvWzrdIntrPageSortField})
        setPageEnabled(p, table);
    setPageEnabled(JvWzrdIntrPageViews, !table);
    return true;
}

void TfSQLWizard::JvWzrdIntrPageTableNameEnterPage()
{
    // Remembers the selection on entry, so that Next can tell whether the user picked another
    // table.
    ComboIdx = cbbTabulky->currentIndex();
}

bool TfSQLWizard::JvWzrdIntrPageTableNameNextButtonClick()
{
    if (cbbTabulky->currentIndex() < 0) {
        DialogService::instance().warning(this, tr("Upozornenie"), tr("Vyberte tabuľku databázy zo zoznamu"));
        return false;
    }
    // Fields are reloaded when the table changed or none are loaded yet, e.g. after going back
    // from the fields page and choosing another table. Clearing both dual lists makes the enter
    // handlers refill them from the new Fields. ComboIdx is updated even on failure, but the empty
    // Fields still forces a retry on the next Next.
    if (cbbTabulky->currentIndex() != ComboIdx || Fields.isEmpty()) {
        for (TfrDualListBox *d : {frDualListBoxFields, frDualListBoxSort}) {
            d->ListBoxSrcList->clear();
            d->ListBoxDstList->clear();
        }
        Fields.clear();
        try {
            Fields = SqlCatalog::fields(m_main->conSynEdit(), cbbTabulky->currentText());
        } catch (const DbException &) {
            Fields.clear();
        }
        ComboIdx = cbbTabulky->currentIndex();
        if (Fields.isEmpty()) {
            DialogService::instance().error(this, tr("Chyba"), tr("Nepodarilo sa načítať zoznam položiek pre tabuľku %1")
                                                                   .arg(cbbTabulky->currentText()));
            return false;
        }
    }
    return true;
}

// A reopen error is shown but does not stop the page: the row count is still checked, and an empty
// grid hides Next until the page is left.
void TfSQLWizard::JvWzrdIntrPageViewsEnterPage()
{
    try {
        frSMDBGridViews->reopen();
    } catch (const DbException &e) {
        DialogService::instance().error(this, tr("Chyba"), e.error().serverText);
    }
    if (frSMDBGridViews->SMDBGridDataSource->rowCount() == 0) {
        setButtonVisible(NextButton, false);
        DialogService::instance().information(this, tr("Informácia"), tr("Zoznam preddefinovaných pohľadov je prázdny"));
    } else if (frSMDBGridViews->currentRow() < 0) {
        frSMDBGridViews->SMDBGrid->setCurrentRow(0);
    }
    currentViewChanged();
}

// With no current row both boxes are cleared, which later makes the views page's Next check fail.
void TfSQLWizard::currentViewChanged()
{
    const GridModel *m = frSMDBGridViews->SMDBGridDataSource;
    const int row = frSMDBGridViews->currentRow();
    DBMemoSQL->setPlainText(row >= 0 ? m->text(row, 1) : QString());
    DBMemoPopis->setPlainText(row >= 0 ? m->text(row, 2) : QString());
}

bool TfSQLWizard::JvWzrdIntrPageViewsNextButtonClick()
{
    // The check goes by the statement box, so a view whose statement is blank also blocks Next.
    if (DBMemoSQL->toPlainText().trimmed().isEmpty()) {
        DialogService::instance().warning(this, tr("Upozornenie"), tr("Vyberte pohľad zo zoznamu"));
        return false;
    }
    return true;
}

// Returns the texts of the destination list when right is true, otherwise of the source list, in
// the order shown.
QStringList TfSQLWizard::items(const TfrDualListBox *list, bool right)
{
    const QListWidget *w = right ? list->ListBoxDstList : list->ListBoxSrcList;
    QStringList out;
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}

void TfSQLWizard::JvWzrdIntrPageFieldsEnterPage()
{
    TfrDualListBox *d = frDualListBoxFields;
    // The source list is filled only when both lists are empty, so a selection made earlier
    // survives going back and forward.
    if (d->ListBoxSrcList->count() == 0 && d->ListBoxDstList->count() == 0)
        d->ListBoxSrcList->addItems(Fields);
    d->SetButtons();
    // The sort lists are cleared on every entry to the fields page, so the sort candidates are
    // rebuilt from the display fields chosen this time.
    frDualListBoxSort->ListBoxSrcList->clear();
    frDualListBoxSort->ListBoxDstList->clear();
}

bool TfSQLWizard::JvWzrdIntrPageFieldsNextButtonClick()
{
    if (frDualListBoxFields->ListBoxDstList->count() == 0) {
        DialogService::instance().warning(this, tr("Upozornenie"), tr("Nie je vybratá žiadna položka pre zobrazenie"));
        return false;
    }
    return true;
}

void TfSQLWizard::JvWzrdIntrPageSortFieldEnterPage()
{
    TfrDualListBox *d = frDualListBoxSort;
    // Only the fields chosen for display are offered for sorting, in their display order.
    if (d->ListBoxSrcList->count() == 0 && d->ListBoxDstList->count() == 0)
        d->ListBoxSrcList->addItems(items(frDualListBoxFields, true));
    d->SetButtons();
}

// Every field is prefixed with the alias t1 and each line ends with a space. E.g. table T, display
// A and B, sort B give "SELECT t1.A, t1.B ", "FROM T t1 " and "ORDER BY t1.B ".
QStringList TfSQLWizard::tableQuery(const QString &table, const QStringList &display, const QStringList &sort)
{
    const auto qualified = [](const QStringList &fields) {
        QStringList out;
        for (const QString &f : fields)
            out << QStringLiteral("t1.") + f;
        return out.join(QStringLiteral(", "));
    };
    QStringList lines{QStringLiteral("SELECT %1 ").arg(qualified(display)), QStringLiteral("FROM %1 t1 ").arg(table)};
    if (!sort.isEmpty())
        lines << QStringLiteral("ORDER BY %1 ").arg(qualified(sort));
    return lines;
}

void TfSQLWizard::JvWzrdIntrPageKoniecFinishButtonClick()
{
    // The result panel is closed before the editor text is replaced.
    m_main->closeResult();
    QsciScintilla *editor = m_main->SynEdit1;
    if (rbPohlad->isChecked()) {
        const GridModel *m = frSMDBGridViews->SMDBGridDataSource;
        const int row = frSMDBGridViews->currentRow();
        QString statement = DBMemoSQL->toPlainText();
        // Line ends are first reduced to LF and then all joined with CRLF, e.g. "a\r\nb\nc"
        // becomes "a\nb\nc" and then "a\r\nb\r\nc", with no CRLF added after the last line.
        statement.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        editor->clear();
        editor->setText(statement.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")));
        m_main->FCurFile = DictionaryNames::viewName(row >= 0 ? m->text(row, 0) : QString()) + QStringLiteral(".sql");
    } else {
        // The generated lines are kept in TabSQL, and each one, the last included, gets a CRLF
        // when joined.
        TabSQL = tableQuery(cbbTabulky->currentText(), items(frDualListBoxFields, true), items(frDualListBoxSort, true));
        editor->clear();
        QString text;
        for (const QString &line : TabSQL)
            text += line + QStringLiteral("\r\n");
        editor->setText(text);
        m_main->FCurFile = cbbTabulky->currentText() + QStringLiteral(".sql");
    }
}

void TfSQLWizard::finishRequested()
{
    // The editor is filled before accept closes the dialog.
    JvWzrdIntrPageKoniecFinishButtonClick();
    accept();
}

void TfSQLWizard::helpRequested()
{
    HelpPages::open(QStringLiteral("tarvoSQL.chm"), this);
}
