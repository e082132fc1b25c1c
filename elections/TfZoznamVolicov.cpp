/*
 * Prints the list of voters of one precinct for the election chosen in the main window. The
 * constructor reads the kind and the remembered options from the main window. FormShow fills the
 * precinct box and sets up the orientation buttons. The check boxes and the sort box drive
 * updateTemplate, which picks the template name, and sqlLines and sqlValues, which build the
 * query. Preview and template editing run through TlacAkcie::spusti, which calls SetfDMSestava to
 * load the data module's shared report with parameters and a data source: the paged rows model for
 * the list, or direct SQL for the blank list. FormClose writes the options back to the main window
 * once. m_close marks a form that paintEvent then rejects.
 */
#include "TfZoznamVolicov.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridModel.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TlacAkcie.h"
#include "VolbyTexty.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Indexed by the kind minus one, in the same order as the other kind tables (1 to 7).
const char *const kNames[] = {
    QT_TRANSLATE_NOOP("TfZoznamVolicov", "Voľby do NR SR"),      QT_TRANSLATE_NOOP("TfZoznamVolicov", "Komunálne voľby"),
    QT_TRANSLATE_NOOP("TfZoznamVolicov", "Voľby do VÚC"),        QT_TRANSLATE_NOOP("TfZoznamVolicov", "Voľby prezidenta SR"),
    QT_TRANSLATE_NOOP("TfZoznamVolicov", "Voľby do EP"),         QT_TRANSLATE_NOOP("TfZoznamVolicov", "Referendum"),
    QT_TRANSLATE_NOOP("TfZoznamVolicov", "Miestne referendum"),
};

// Enter in a box or radio button moves on as Tab does.
class EnterAsTab : public QObject
{
public:
    using QObject::QObject;
    // Enter is swallowed (true is returned), so it never toggles the box or button and only moves
    // focus.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Focus goes to the next widget in the focus chain with the tab reason, just as
                // Tab would move it.
                if (auto *w = qobject_cast<QWidget *>(watched))
                    w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }
};
}

// Before m_rows is destroyed, the shared report's data source is cleared, because after a list
// print it refers to this form's rows model.
TfZoznamVolicov::~TfZoznamVolicov()
{
    if (fDM && m_rows && fDM->sestava()->dataSource())
        fDM->sestava()->SetDataSource(nullptr);
}

TfZoznamVolicov::TfZoznamVolicov(QWidget *parent) : QDialog(parent), m_rows(std::make_unique<GridModel>())
{
    setWindowTitle(tr("Tlač zoznamu voličov"));
    buildUi();
    // Created: the heading and the boxes by the kind.
    m_druh = MainForm ? MainForm->Druh_Volieb : 0;
    // A kind outside 1-7 leaves the form unfilled; FormShow returns at once and paintEvent rejects
    // the dialog.
    if (m_druh < 1 || m_druh > 7) {
        m_close = true;
        return;
    }
    PanelHlavicka->setText(QStringLiteral("%1 dňa %2").arg(tr(kNames[m_druh - 1]), MainForm->Datum_Volieb));
    // The box is always checked and cannot be changed, so FormClose always stores true for it.
    chkNesvojpr->setChecked(true);
    chkNesvojpr->setEnabled(false);
    const bool trest = VolbyTexty::maTrest(m_druh);
    chkTrest->setEnabled(trest);
    // When the kind has no Trest, the box is checked and disabled, so sqlLines adds no Trest
    // exclusion.
    chkTrest->setChecked(trest ? MainForm->ZoznVol_Trest : true);
    const bool preukaz = VolbyTexty::maPreukazy(m_druh);
    GroupBoxPreukaz->setVisible(preukaz);
    GroupBoxPreukaz->setEnabled(preukaz);
    chkPreukaz->setChecked(MainForm->ZoznVol_Preukaz);
    chkPodpis->setChecked(MainForm->ZoznVol_Podpis);
    bVyska = MainForm->ZoznVol_Vyska;
    bSirka = MainForm->ZoznVol_Sirka;
    // A remembered pair that is both true or both false becomes landscape, so exactly one
    // orientation is in force.
    if (bVyska == bSirka) {   // both or neither: landscape
        bVyska = false;
        bSirka = true;
    }
    rbVyska->setChecked(bVyska);
    rbSirka->setChecked(bSirka);
    const int sort = MainForm->ZoznVol_TrieditId;
    // A remembered sort index outside 0-2 falls back to 0, sorting by name.
    AComboBoxSort->setCurrentIndex(sort >= 0 && sort <= 2 ? sort : 0);
    chkZoznam->setChecked(MainForm->ZoznVol_UlicnyZV);
}

void TfZoznamVolicov::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *enterAsTab = new EnterAsTab(this);

    PanelHlavicka = new QLabel(this);
    PanelHlavicka->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelHlavicka->setAlignment(Qt::AlignCenter);
    PanelHlavicka->setMinimumHeight(28);
    QFont bold = PanelHlavicka->font();
    bold.setBold(true);
    PanelHlavicka->setFont(bold);
    layout->addWidget(PanelHlavicka);

    // Creates a group box, adds it to the main column and returns the box's inner layout for its
    // check boxes.
    auto group = [&](QGroupBox *&box, const QString &title) {
        box = new QGroupBox(title, this);
        auto *l = new QVBoxLayout(box);
        layout->addWidget(box);
        return l;
    };
    auto box = [&](QCheckBox *&check, const QString &text, QVBoxLayout *l) {
        check = new QCheckBox(text, this);
        check->installEventFilter(enterAsTab);
        l->addWidget(check);
    };

    group(GroupBoxSort, tr("Zoznam triediť podľa..."))->addWidget(AComboBoxSort = new TAComboBox(this));
    AComboBoxSort->addItems({tr("Priezvisko a meno"), tr("Súpisné číslo"), tr("Ulica a orientačné číslo")});
    group(GroupBoxOkrsok, tr("Číslo okrsku"))->addWidget(AComboBoxOkrsok = new TAComboBox(this));

    QVBoxLayout *prekazka = group(GroupBoxPrekazka, tr("Voliči s prekážkou vo výkone volebného práva"));
    box(chkNesvojpr, tr("Zobraziť voličov pozbavených spôsobilosti na právne úkony"), prekazka);
    box(chkTrest, tr("Zobraziť voličov vo výkone trestu odňatia slobody"), prekazka);
    // The certificate group is created inline and holds only this one box.
    box(chkPreukaz, tr("Zobraziť voličov s vydaným hlasovacím preukazom"),
        group(GroupBoxPreukaz, tr("Hlasovací preukaz")));

    QVBoxLayout *zoznam = group(GroupBoxZoznam, tr("Predloha zoznamu voličov"));
    box(chkZoznam, tr("Použiť predlohu pre tlač Uličného zoznamu voličov"), zoznam);
    box(chkPodpis, tr("Zoznam s miestom pre podpis voliča"), zoznam);
    auto *orient = new QHBoxLayout;
    orient->setContentsMargins(20, 0, 0, 0);
    orient->addWidget(LabelOrient = new QLabel(tr("Orientácia strany"), this));
    orient->addWidget(rbVyska = new QRadioButton(tr("Na výšku"), this));
    orient->addWidget(rbSirka = new QRadioButton(tr("Na šírku"), this));
    orient->addStretch();
    rbVyska->installEventFilter(enterAsTab);
    rbSirka->installEventFilter(enterAsTab);
    zoznam->addLayout(orient);

    PanelPredloha = new QLabel(this);
    PanelPredloha->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    PanelPredloha->setMinimumHeight(22);
    layout->addWidget(PanelPredloha);
    layout->addSpacing(6);

    // The helper adds the shared template and preview buttons; the preview button is replaced
    // below.
    const PredlohaTlacidla buttons = PredlohaTlacidla::pridaj(this, layout);
    btnSablona = buttons.btnSablona;
    mnuUpravaSablony = buttons.mnuUpravaSablony;
    mnuOriginal = buttons.mnuOriginal;
    // The preview button here is a drop-down: a click prints the list, its menu the blank form.
    btnPreview = new QToolButton(this);
    btnPreview->setText(buttons.btnPreview->text());
    btnPreview->setPopupMode(QToolButton::MenuButtonPopup);
    btnPreview->setMinimumWidth(150);
    btnPreview->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PopupMenuPreview = new QMenu(this);
    mnuZoznam = PopupMenuPreview->addAction(tr("Zoznam voličov"));
    mnuPrazdnyZoznam = PopupMenuPreview->addAction(tr("Prázdny zoznam"));
    btnPreview->setMenu(PopupMenuPreview);
    // The last item of the main layout is taken as the buttons row, and the stock preview button
    // is swapped there for the drop-down.
    if (auto *row = qobject_cast<QHBoxLayout *>(layout->itemAt(layout->count() - 1)->layout()))
        row->replaceWidget(buttons.btnPreview, btnPreview);
    // The stock button is deleted; only its text is kept on the drop-down.
    delete buttons.btnPreview;
    layout->addStretch();

    connect(AComboBoxSort, &QComboBox::currentIndexChanged, this, &TfZoznamVolicov::AComboBoxSortChange);
    connect(AComboBoxOkrsok, &QComboBox::currentIndexChanged, this, &TfZoznamVolicov::updateButtons);
    connect(chkZoznam, &QCheckBox::clicked, this, &TfZoznamVolicov::chkZoznamClick);
    connect(chkPodpis, &QCheckBox::clicked, this, &TfZoznamVolicov::chkPodpisClick);
    connect(rbVyska, &QRadioButton::clicked, this, &TfZoznamVolicov::rbClick);
    connect(rbSirka, &QRadioButton::clicked, this, &TfZoznamVolicov::rbClick);
    // A plain click on the drop-down does the same as its "Zoznam voličov" item.
    connect(btnPreview, &QToolButton::clicked, this, &TfZoznamVolicov::mnuZoznamClick);
    connect(mnuZoznam, &QAction::triggered, this, &TfZoznamVolicov::mnuZoznamClick);
    connect(mnuPrazdnyZoznam, &QAction::triggered, this, &TfZoznamVolicov::mnuPrazdnyZoznamClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfZoznamVolicov::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfZoznamVolicov::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfZoznamVolicov::mnuOriginalClick);
    setMinimumWidth(480);
}

void TfZoznamVolicov::showFromMenu(QAction *reopenItem)
{
    // Each opening from the menu starts without OK and with no precinct in the data module.
    fDM->btn_OK = false;
    fDM->Current_Okrsok = 0;
    MainForm->ShowForm(
        new TfZoznamVolicov(MainForm), [](QDialog *d) { d->setWindowTitle(tr("Tlač zoznamu voličov")); }, reopenItem);
}

void TfZoznamVolicov::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown makes FormShow run only on the first show, not on later re-shows.
    if (!m_shown)
        FormShow();
}

void TfZoznamVolicov::FormShow()
{
    m_shown = true;
    if (m_close)
        return;
    chkTrest->setText(tr("Zobraziť voličov odsúdených za obzvlášť závažný zločin"));
    try {
        // Filling the precinct box may set m_close itself, since m_close is passed by reference; a
        // database error also closes the form after the message.
        fDM->AComboBoxOkrsok_Napln(AComboBoxOkrsok, m_close);
    } catch (const DbException &e) {
        m_close = true;
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e.error()));
        return;
    }
    if (AComboBoxOkrsok->count() > 0)
        AComboBoxOkrsok->setCurrentIndex(0);
    // Template editing needs both the main window's Predlohy and a power user.
    btnSablona->setEnabled(MainForm->Predlohy && MainForm->User_isPower);
    // The orientation as the signature box says, without forgetting the remembered one.
    const bool podpis = chkPodpis->isChecked();
    rbVyska->setEnabled(podpis);
    rbSirka->setEnabled(podpis);
    LabelOrient->setEnabled(podpis);
    // With the signature box off, both orientation buttons are shown unchecked, while
    // bVyska/bSirka keep the remembered choice.
    if (!podpis) {
        rbVyska->setAutoExclusive(false);
        rbVyska->setChecked(false);
        rbSirka->setChecked(false);
        rbVyska->setAutoExclusive(true);
    }
    AComboBoxSortChange();
    updateButtons();
    m_busy = false;
}

void TfZoznamVolicov::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_close)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void TfZoznamVolicov::updateButtons()
{
    // Preview needs both a sort choice and a precinct; -1 in either box disables it.
    btnPreview->setEnabled(AComboBoxSort->currentIndex() >= 0 && AComboBoxOkrsok->currentIndex() >= 0);
}

void TfZoznamVolicov::AComboBoxSortChange()
{
    // The street template makes sense only for the street order (index 2), so any other order
    // unchecks and disables it.
    const bool street = AComboBoxSort->currentIndex() == 2;
    if (!street)
        chkZoznam->setChecked(false);
    chkZoznam->setEnabled(street);
    updateButtons();
    updateTemplate();
}

void TfZoznamVolicov::chkZoznamClick()
{
    updateTemplate();
}

void TfZoznamVolicov::chkPodpisClick()
{
    const bool on = chkPodpis->isChecked();
    if (on) {
        // If nothing was remembered, landscape is chosen when the box is turned on.
        if (!bVyska && !bSirka)
            bSirka = true;
        rbVyska->setChecked(bVyska);
        rbSirka->setChecked(bSirka);
    } else {
        // The choice is saved before the buttons are cleared, so turning the box back on restores
        // it.
        bVyska = rbVyska->isChecked();
        bSirka = rbSirka->isChecked();
        // Neither shown while the box is off.
        rbVyska->setAutoExclusive(false);
        rbSirka->setAutoExclusive(false);
        rbVyska->setChecked(false);
        rbSirka->setChecked(false);
        rbVyska->setAutoExclusive(true);
        rbSirka->setAutoExclusive(true);
    }
    rbVyska->setEnabled(on);
    rbSirka->setEnabled(on);
    LabelOrient->setEnabled(on);
    updateTemplate();
}

void TfZoznamVolicov::rbClick()
{
    // Both flags are read back from the buttons, keeping them in step with the visible choice.
    bVyska = rbVyska->isChecked();
    bSirka = rbSirka->isChecked();
    updateTemplate();
}

void TfZoznamVolicov::updateTemplate()
{
    QString suffix;
    // Example: kind 1, street template off, signature on, portrait gives REPORT\ZoznVol_V1_PV.pts;
    // with the signature off it gives REPORT\ZoznVol_V1.pts.
    if (chkPodpis->isChecked() && rbVyska->isChecked())
        suffix = QStringLiteral("_PV");
    else if (chkPodpis->isChecked() && rbSirka->isChecked())
        suffix = QStringLiteral("_PS");
    const QString format = chkZoznam->isChecked() ? QStringLiteral("REPORT\\ZoznVolU_V%1%2.pts")
                                                  : QStringLiteral("REPORT\\ZoznVol_V%1%2.pts");
    PanelPredloha->setText(format.arg(m_druh).arg(suffix));
}

QStringList TfZoznamVolicov::sqlLines() const
{
    // The blank list is one row carrying the chosen precinct and an empty street; the WHERE and
    // ORDER lines are empty.
    if (fDM->PrazdnyZoznVol)
        return {QStringLiteral("SELECT CAST(:okrsok AS smallint) AS \"Okrsok\", '' AS \"NazUlica\""), QString(), QString()};
    const QString view = VolbyTexty::voterView(m_druh);
    const QString certificates = QStringLiteral(
        "(SELECT Count(*) FROM VPreukaz WHERE RC1 = v.RC1 AND RC2 = v.RC2 AND DruhVolby = :druh AND DatumVolby = :datum)");
    QString select = QStringLiteral(
        "SELECT v.Pr_Meno, v.RC1, v.RC2, v.RC, v.TP_Bez, v.CObce_Obec, v.CisDomu, v.Adresa, v.TrPor, v.NazUlica, "
        "v.CisOrien, v.CisOrienZn, v.NazCObce, v.IdCObce, v.IdUlice, v.CisByt, v.CisBytI, v.IdAdresa, v.Obec, v.PSC, "
        "v.Priezv, v.Meno, v.TitulPred, v.TitulZa, v.DatNar, v.Svojpravny, v.Trest, v.ObcanSR, v.ObcanEU, v.Okrsok, "
        "v.Karta, v.AdresaTlac, ");
    // Kind 5 adds NevoliEP to the columns, and the WHERE below drops the voters marked with it.
    if (m_druh == 5)
        select += QStringLiteral("v.NevoliEP, ");
    // The street order's keys: a missing orientation number or letter comes first (5, 5A, 7).
    select += certificates
              + QStringLiteral(" AS \"VPreukaz\", coalesce(v.CisOrien, -2147483648) AS \"Tr_CisOrien\", "
                               "coalesce(v.CisOrienZn, '') AS \"Tr_CisOrienZn\" FROM %1 v ")
                    .arg(view);

    // The :datum, :okrsok and :druh parameters are bound from sqlValues().
    QString where = QStringLiteral("WHERE Vek(v.DatNar, :datum) >= 18 AND Okrsok = :okrsok");
    if (m_druh == 5)
        where += QStringLiteral(" AND (NevoliEP = False)");
    QStringList exclusions;
    // An unchecked box excludes voters with Trest 2 or more; an unchecked certificate box excludes
    // voters with at least one certificate for this election.
    if (!chkTrest->isChecked())
        exclusions << QStringLiteral("(Trest < 2)");
    if (VolbyTexty::maPreukazy(m_druh) && !chkPreukaz->isChecked())
        exclusions << QStringLiteral("(") + certificates + QStringLiteral("=0)");
    if (!exclusions.isEmpty())
        where += QStringLiteral(" AND ") + exclusions.join(QStringLiteral(" AND "));

    // BytAkoCislo chooses between the numeric flat column CisBytI and the text column CisByt as
    // the last sort key.
    const QString flat = fDM->BytAkoCislo ? QStringLiteral("CisBytI ") : QStringLiteral("CisByt ");
    QString order;
    // 0 sorts by name, 1 by house number and 2, or any other index, by street.
    switch (AComboBoxSort->currentIndex()) {
    case 0: order = QStringLiteral("ORDER BY Priezv, Meno "); break;
    case 1: order = QStringLiteral("ORDER BY TrPor, CisDomu, ") + flat; break;
    default: order = QStringLiteral("ORDER BY NazUlica , Tr_CisOrien, Tr_CisOrienZn, ") + flat; break;
    }
    // The lines are returned separately: SetfDMSestava joins all three for the blank list, and
    // openRows uses only the first two.
    return {select, where, order};
}

QVariantMap TfZoznamVolicov::sqlValues() const
{
    // The precinct comes from the box's text; text that is not a number gives 0.
    QVariantMap values{{QStringLiteral(":okrsok"), AComboBoxOkrsok->currentText().toInt()}};
    if (!fDM->PrazdnyZoznVol) {
        // The date is parsed from the main window's text as dd.MM.yyyy; text in another format
        // gives an invalid date.
        values.insert(QStringLiteral(":datum"), QDate::fromString(MainForm->Datum_Volieb.trimmed(), QStringLiteral("dd.MM.yyyy")));
        // The blank query has only :okrsok, so the other two values are bound only for the full
        // list.
        values.insert(QStringLiteral(":druh"), m_druh);
    }
    return values;
}

std::shared_ptr<ReportData> TfZoznamVolicov::openRows(const QStringList &lines)
{
    // The statement without its ORDER BY line: the rows' query orders them by the same keys (and
    // the birth number for equal ones) and reads them by pages.
    GridModel &rows = *m_rows;
    // The model is closed before the new statement and bindings are set, so the previous print's
    // rows are released.
    rows.close();
    rows.setDatabase(fDM->RAConnection());
    GridQuery &query = rows.query();
    query.setSelect(lines.at(0) + lines.at(1));
    query.clearBindings();
    const QVariantMap values = sqlValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(it.key(), it.value());
    const QString flat = fDM->BytAkoCislo ? QStringLiteral("CisBytI") : QStringLiteral("CisByt");
    // These keys must match the ORDER BY lines in sqlLines, case by case.
    const QStringList keys[] = {{QStringLiteral("Priezv"), QStringLiteral("Meno")},
                                {QStringLiteral("TrPor"), QStringLiteral("CisDomu"), flat},
                                {QStringLiteral("NazUlica"), QStringLiteral("Tr_CisOrien"), QStringLiteral("Tr_CisOrienZn"), flat}};
    // The index is clamped, so -1 takes the name order.
    const QStringList &order = keys[qBound(0, AComboBoxSort->currentIndex(), 2)];
    QList<GridColumn> columns;
    const QString select = lines.at(0);
    // Column names are taken from the "v.<name>" fields of the outer select up to the certificate
    // subquery, so the subquery's own v.RC1/v.RC2 are not counted twice.
    static const QRegularExpression field(QStringLiteral("v\\.(\\w+)"));
    for (auto it = field.globalMatch(select.left(select.indexOf(QLatin1String("(SELECT")))); it.hasNext();)
        columns << GridColumn{.fieldName = it.next().captured(1)};
    columns << GridColumn{.fieldName = QStringLiteral("VPreukaz")};
    // Only the column of the first key carries the whole key list as its sort fields.
    for (GridColumn &c : columns)
        if (c.fieldName == order.first())
            c.sortFields = order;
    query.setColumns(columns);
    // Rows are identified by the birth number pair RC1/RC2.
    rows.setKeyFields({QStringLiteral("RC1"), QStringLiteral("RC2")});
    query.setOrder(order.first(), Qt::AscendingOrder);
    rows.open();
    return ReportData::fromModel(&rows);
}

void TfZoznamVolicov::SetfDMSestava(bool &Stop)
{
    // Stop stays true on every early return, so the caller does nothing unless the end is reached.
    Stop = true;
    Sestava *sestava = fDM->sestava();
    sestava->Parametry.clear();
    sestava->SetBackground(QString());
    sestava->SetDataSource(nullptr);
    sestava->SetReportName(PanelPredloha->text());
    // The parameters are, in order: the detail status, the detail name, "1" or "0" for printing
    // flat numbers, and the election date text.
    sestava->Parametry << fDM->DetailStatut << fDM->DetailNazov << (MainForm->Volby_CisByt ? QStringLiteral("1") : QStringLiteral("0"))
                       << MainForm->Datum_Volieb;
    if (AComboBoxSort->currentIndex() < 0) {
        DialogService::instance().information(this, tr("Informácia"), tr("Triedenie zoznamu nie je nastavené !"));
        AComboBoxSort->setFocus();
        return;
    }
    if (AComboBoxOkrsok->currentIndex() < 0) {
        DialogService::instance().information(this, tr("Informácia"), tr("Číslo okrsku nie je nastavené !"));
        AComboBoxOkrsok->setFocus();
        return;
    }
    const QStringList lines = sqlLines();
    const QString sql = lines.join(QLatin1Char('\n'));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The blank list runs its one-row SQL directly; the full list goes through the paged rows
        // model.
        if (fDM->PrazdnyZoznVol)
            sestava->SetDataSource(ReportData::fromSql(fDM->RAConnection(), sql, sqlValues()));
        else
            sestava->SetDataSource(openRows(lines));
    } catch (const std::exception &) {
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, tr("Chyba"), tr("Chybný príkaz:") + QStringLiteral("\r\n") + sql);
        return;
    }
    QApplication::restoreOverrideCursor();
    sestava->PrazdnyZoznVol = fDM->PrazdnyZoznVol;
    Stop = false;
}

// m_busy is passed by reference to TlacAkcie::spusti, which runs SetfDMSestava first and the
// preview only if it did not stop; FormShow clears m_busy.
void TfZoznamVolicov::btnPreviewClick()
{
    // The blank form always has its one row; an empty list says so.
    TlacAkcie::spusti(this, m_busy, [this](bool &stop) { SetfDMSestava(stop); }, [this] { TlacAkcie::ukazka(this); });
}

void TfZoznamVolicov::mnuZoznamClick()
{
    // The flag lives in the data module; sqlLines, sqlValues and SetfDMSestava all read it, so it
    // must be set before the print starts.
    fDM->PrazdnyZoznVol = false;
    btnPreviewClick();
}

void TfZoznamVolicov::mnuPrazdnyZoznamClick()
{
    fDM->PrazdnyZoznVol = true;
    btnPreviewClick();
}

void TfZoznamVolicov::mnuUpravaSablonyClick()
{
    // The menu item can be triggered while the button is disabled, so the same permission test is
    // repeated here.
    if (!btnSablona->isEnabled())
        return;
    TlacAkcie::spusti(this, m_busy, [this](bool &stop) { SetfDMSestava(stop); }, [this] { TlacAkcie::predloha(this); });
}

void TfZoznamVolicov::mnuOriginalClick()
{
    // Restores the template named in PanelPredloha.
    TlacAkcie::obnov(this, m_busy, PanelPredloha->text());
}

void TfZoznamVolicov::FormClose()
{
    // closeEvent and done both call this; m_closed keeps it to one write, and an invalid kind
    // writes nothing.
    if (m_closed || !MainForm || m_druh < 1 || m_druh > 7)
        return;
    m_closed = true;
    MainForm->ZoznVol_Nesvojpr = chkNesvojpr->isChecked();
    MainForm->ZoznVol_TrieditId = AComboBoxSort->currentIndex();
    MainForm->ZoznVol_UlicnyZV = chkZoznam->isChecked();
    MainForm->ZoznVol_Trest = chkTrest->isChecked();
    MainForm->ZoznVol_Preukaz = chkPreukaz->isChecked();
    MainForm->ZoznVol_Podpis = chkPodpis->isChecked();
    // With the signature box off the buttons show unchecked, so the remembered bVyska/bSirka are
    // stored instead of the buttons' state.
    if (chkPodpis->isChecked()) {
        bVyska = rbVyska->isChecked();
        bSirka = rbSirka->isChecked();
    }
    MainForm->ZoznVol_Vyska = bVyska;
    MainForm->ZoznVol_Sirka = bSirka;
}

void TfZoznamVolicov::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TfZoznamVolicov::done(int result)
{
    FormClose();
    QDialog::done(result);
}
