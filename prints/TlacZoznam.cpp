/*
 * Turns ListFormDialog into a print list. It hides the list's menu and its OK, filter and close
 * buttons, and moves the button frame into a bar above the grid beside the tick and card buttons.
 * The template panel and buttons go below the grid. On the first show it binds the grid to the
 * database, reads the stored sort and lets the subclass's nastavQuery build the statement; done
 * writes the sort back. footerUpdated refreshes the tick count and the buttons, and preview and
 * template actions run through PrintAkcie under the busy flag.
 */
#include "TlacZoznam.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "IniFile.h"
#include "Installation.h"
#include "PrintAkcie.h"
#include "PredlohaTlacidla.h"
#include "Sestava.h"
#include "TfDM.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Keys inside the form's own section of the installation's ini file.
const QString KeyTrieditId = QStringLiteral("TrieditId");
const QString KeySortType = QStringLiteral("SortType");
}

TlacZoznam::TlacZoznam(QWidget *parent, QString section, int tickFooterColumn, QString editCaption)
    : ListFormDialog(parent), m_section(std::move(section)), m_tickFooter(tickFooterColumn)
{
    // The list's own menu, OK, filter and closing buttons are not offered; the find box moves to
    // the bar above the list.
    MainMenu->hide();
    frButtons1->btnOK->hide();
    frButtons1->btnFilter->hide();
    frButtons1->btnKoniec->hide();
    // Relies on the dialog's top layout being a QVBoxLayout.
    auto *top = static_cast<QVBoxLayout *>(layout());
    top->setContentsMargins(6, 6, 6, 6);
    // The frame leaves the top layout before it is placed into the tool bar.
    top->removeWidget(frButtons1);

    ToolBar = new QHBoxLayout;
    auto tool = [this](const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        ToolBar->addWidget(b);
        return b;
    };
    // The edit caption serves as both the text and the tooltip.
    btnEdit = tool(editCaption, editCaption);
    btnSelectAll = tool(tr("Vybrať všetko"), tr("Vybrať všetko"));
    btnInvSelection = tool(tr("Inverzné označenie"), tr("Inverzné označenie"));
    btnUnselectAll = tool(tr("Zrušiť výber"), tr("Zrušiť výber"));
    ToolBar->addStretch(1);
    frButtons1->setMinimumWidth(300);
    ToolBar->addWidget(frButtons1, 0);
    top->insertLayout(0, ToolBar);

    PanelPredloha = PrintAkcie::panelPredloha(this);
    top->addWidget(PanelPredloha);
    const PredlohaTlacidla buttons = PredlohaTlacidla::pridaj(this, top);
    btnSablona = buttons.btnSablona;
    PopupMenuBtn = buttons.PopupMenuBtn;
    mnuUpravaSablony = buttons.mnuUpravaSablony;
    mnuOriginal = buttons.mnuOriginal;
    btnPreview = buttons.btnPreview;
    // Enter in the dialog does not press the preview button.
    btnPreview->setDefault(false);
    btnPreview->setAutoDefault(false);

    // The current person stays the current row across re-sorts and reloads.
    saveCurrent = [](GridModel &model, int row) { fDM->SaveCurrentRC(model, row); };
    locateCurrent = [](GridModel &model) { return fDM->LocateCurrentRC(model); };

    connect(btnSelectAll, &QToolButton::clicked, this, &TlacZoznam::btnSelectAllClick);
    connect(btnInvSelection, &QToolButton::clicked, this, &TlacZoznam::btnInvSelectionClick);
    connect(btnUnselectAll, &QToolButton::clicked, this, &TlacZoznam::btnUnselectAllClick);
    connect(btnEdit, &QToolButton::clicked, this, &TlacZoznam::btnEditClick);
    // A double-click on a row opens the card just as the edit button does.
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, &TlacZoznam::btnEditClick);
    connect(btnPreview, &QPushButton::clicked, this, &TlacZoznam::btnPreviewClick);
    connect(btnSablona, &QToolButton::clicked, this, &TlacZoznam::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TlacZoznam::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TlacZoznam::mnuOriginalClick);
    connect(this, &ListFormDialog::footerUpdated, this, [this] {
        // The tick count goes into the footer column chosen by the constructor.
        frSMDBGrid1->Footer->setCell(m_tickFooter,
                                     QString::number(frSMDBGrid1->SMDBGridDataSource->tickedCount()),
                                     Qt::AlignRight | Qt::AlignVCenter);
        NastavTlacidla();
    });
    resize(960, 600);
}

void TlacZoznam::LoadIni()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    const QList<GridColumn> &columns = config().columns;
    int id = ini.intValue(m_section, KeyTrieditId, 0);
    // Only a column of the list sorts it.
    if (id < 0 || id >= columns.size() || !columns.at(id).visible)
        id = 0;
    ListFormConfig c = config();
    c.initialSort = columns.value(id).fieldName;
    // Any stored direction other than 2 becomes 1.
    c.initialSortType = ini.intValue(m_section, KeySortType, 1) == 2 ? 2 : 1;
    configure(c);
}

void TlacZoznam::SaveIni()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    // A negative column index is stored as 0, and the direction as 1 or 2 only.
    ini.setInt(m_section, KeyTrieditId, qMax(0, TrieditId));
    ini.setInt(m_section, KeySortType, SortType == 2 ? 2 : 1);
    // The subclass's keys go into the same loaded file before the single save.
    zapisNastavenia(ini);
    UnsavedSettings::save(ini, this);
}

void TlacZoznam::showEvent(QShowEvent *event)
{
    // Runs once: LoadIni configures the sort before nastavQuery builds the statement.
    if (!m_iniRead) {
        m_iniRead = true;
        btnSablona->setEnabled(PrintAkcie::predlohaPovolena());
        m_busy = false;
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
        LoadIni();
        nastavQuery();
    }
    ListFormDialog::showEvent(event);
}

void TlacZoznam::done(int result)
{
    SaveIni();
    ListFormDialog::done(result);
}

void TlacZoznam::UkazQueryGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    // The current person is recorded before the rebuild, so locateCurrent can return to that row
    // afterwards.
    if (row >= 0)
        fDM->SaveCurrentRC(model, row);
    try {
        nastavQuery();
        UkazQuery();
    } catch (const DbException &e) {
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e.error()));
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TlacZoznam::NastavTlacidla()
{
    // The tick and card buttons need rows; preview may stay enabled without rows when
    // nahladBezRiadkov allows it.
    const bool rows = frSMDBGrid1->SMDBGridDataSource->rowCount() > 0;
    for (QToolButton *b : {btnEdit, btnSelectAll, btnInvSelection, btnUnselectAll})
        b->setEnabled(rows);
    btnPreview->setEnabled(rows || nahladBezRiadkov());
}

void TlacZoznam::btnSelectAllClick()
{
    frSMDBGrid1->selectAll();
}

void TlacZoznam::btnInvSelectionClick()
{
    frSMDBGrid1->invertSelection();
}

void TlacZoznam::btnUnselectAllClick()
{
    frSMDBGrid1->unselectAll();
}

void TlacZoznam::btnEditClick()
{
    const int row = frSMDBGrid1->currentRow();
    if (row < 0)
        return;
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const QString rc1 = model.value(row, QStringLiteral("RC1")).toString().trimmed();
    const QString rc2 = model.value(row, QStringLiteral("RC2")).toString().trimmed();
    // Rows lacking either part of the birth number open no card.
    if (rc1.isEmpty() || rc2.isEmpty())
        return;
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    fDM->btn_OK = false;
    // The person's key is placed in fDM first; the list reloads only when otvorKartu reports a
    // change.
    if (otvorKartu(row))
        UkazQueryGrid();
}

QList<int> TlacZoznam::riadkyTlace() const
{
    QList<int> rows = frSMDBGrid1->SMDBGridDataSource->tickedRows();
    if (rows.isEmpty() && frSMDBGrid1->currentRow() >= 0)
        rows << frSMDBGrid1->currentRow();
    return rows;
}

void TlacZoznam::akcia(const std::function<void()> &action)
{
    PrintAkcie::spusti(this, m_busy, action);
}

void TlacZoznam::poTlaci()
{
    fDM->sestava()->SetDataSource(nullptr);
}

void TlacZoznam::btnPreviewClick()
{
    // Direct calls are ignored while the button is disabled.
    if (!btnPreview->isEnabled())
        return;
    akcia([this] {
        if (!PripravSestavu())
            return;
        const auto data = fDM->sestava()->dataSource();
        // A missing data source, or an empty one when prazdnaTlacPovolena is false, shows a
        // message instead of the preview. poTlaci runs in both cases.
        if (!data || (data->rowCount() == 0 && !prazdnaTlacPovolena()))
            DialogService::instance().information(this, windowTitle(), tr("Zoznam je prázdny"));
        else
            fDM->sestava()->PreviewWhere(this);
        poTlaci();
    });
}

void TlacZoznam::mnuUpravaSablonyClick()
{
    PrintAkcie::upravPredlohu(this, m_busy, btnSablona, [this] { return PripravSestavu(); }, [this] { poTlaci(); });
}

void TlacZoznam::mnuOriginalClick()
{
    PrintAkcie::obnovPredlohu(this, m_busy, btnSablona, PanelPredloha->text());
}
