/*
 * Basic-settings dialog with four tabs: program parameters, municipality data, school, and a
 * disabled information page about the database connection. ShowZakladneNastavenie re-reads the
 * parameters, fills the fields with NaplnZDataModulu and the server labels with NaplnAdsInfo, then
 * runs the dialog modally; showEvent adds the main window's flags and applies view-only mode. User
 * edits, check box toggles and combo picks call markChanged, and m_filling keeps toggles caused by
 * filling from counting as edits. saveRecord checks the years, the school code and the data path,
 * stores three flags in the main window, writes the OcU columns under the row-version guard,
 * re-reads the parameters and refreshes the main caption.
 */
#include "TfoObci.h"

#include "AdsErrorText.h"
#include "DbError.h"
#include "DialogService.h"
#include "EditEntry.h"
#include "HelpPages.h"
#include "Installation.h"
#include "LindarIni.h"
#include "ModalRunner.h"
#include "RecordWrite.h"
#include "RowVersion.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TerritorialPickers.h"
#include "TfDM.h"
#include "TfObrazok.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Read-only edits also refuse focus, so Tab moves past them.
TEditDadoz *newEdit(QWidget *parent, int maxLength, bool readOnly = false)
{
    auto *e = new TEditDadoz(parent);
    e->setMaxLength(maxLength);
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    EditEntry::attach(e);
    return e;
}

void digitsOnly(TEditDadoz *edit)
{
    // The validator accepts only digits, the empty string included, so an emptied year edit is
    // left for the year checks to reject.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

// Enter in a check box or on the tab strip moves on like Tab.
class EnterAsTab : public QObject
{
public:
    using QObject::QObject;
    // Only key presses are handed to EnterAkoTab, whose result decides whether the key is
    // consumed; every other event passes through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            return ZqFunctions::EnterAkoTab(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        return false;
    }
};

// The anchors require exactly four digits: "2012" matches, while "201" and "20123" do not.
bool isYear(const QString &text)
{
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    return year.match(text).hasMatch();
}

// Trimmed text, or a typed null when nothing remains, so the column gets NULL rather than an empty
// string. Example: "  " gives NULL and " Novák " gives "Novák".
QVariant textOrNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// A null of string type, written to text columns that are switched off.
QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

} // namespace

// The tab pages are created without a parent; addTab in buildUi makes the tab widget their parent.
// The panels inside take the page as their parent.
TfoObci::TfoObci(QWidget *parent)
    : SaveCloseDialog(parent),
      pgcNastavenia(new QTabWidget(this)),
      tsParams(new QWidget),
      tsObci(new QWidget),
      tsSkola(new QWidget),
      tsAds(new QWidget),
      pnlParams(new QWidget(tsParams)),
      pnlObci(new QWidget(tsObci)),
      pnlSkola(new QWidget(tsSkola)),
      CheckBoxKalendar(new QCheckBox(pnlParams)),
      CheckBoxSablony(new QCheckBox(tr("Ponúknuť úpravu predlohy tlačovej zostavy pri tlači"), pnlParams)),
      EditDadozRokObyv512(newEdit(pnlParams, 4)),
      EditDadozRokObyvDeti(newEdit(pnlParams, 4)),
      AComboBoxOkrskyDef(new TAComboBox(pnlParams)),
      CheckBoxMensiny(new QCheckBox(tr("Používať názvy aj v jazyku národnostných menšín"), pnlParams)),
      CheckBoxByt(new QCheckBox(tr("Číslo bytu obsahuje len číselné údaje a konvertovať na číslo pri triedení "), pnlParams)),
      CheckBoxZaloha(new QCheckBox(tr("Ponúknuť zálohovanie údajov pri ukončení programu"), pnlParams)),
      EditDadozIdObce(newEdit(pnlObci, 6, true)),
      EditDadozNazovSk(newEdit(pnlObci, 50, true)),
      EditDadozICO(newEdit(pnlObci, 12, true)),
      EditDadozVelkObce(newEdit(pnlObci, 10, true)),
      EditDadozIdOkres(newEdit(pnlObci, 3, true)),
      EditDadozNazOkres(newEdit(pnlObci, 50, true)),
      EditDadozIdKraj(newEdit(pnlObci, 1, true)),
      EditDadozNazKraj(newEdit(pnlObci, 50, true)),
      EditDadozNazovSkSklon(newEdit(pnlObci, 50)),
      btnPeciatka(new QPushButton(pnlObci)),
      GroupBoxObecMen(new QGroupBox(tr("Názov obce v jazyku národnostnej menšiny"), pnlObci)),
      EditDadozObecMen(newEdit(GroupBoxObecMen, 50)),
      EditDadozObecMenSklon(newEdit(GroupBoxObecMen, 50)),
      GroupBoxStarosta(new QGroupBox(tr("Starosta obce"), pnlObci)),
      EditDadozStarosta(newEdit(GroupBoxStarosta, 50)),
      btnPopdpis(new QPushButton(GroupBoxStarosta)),
      CheckBoxSkolyPriorita(new QCheckBox(tr("Školy prioritne vyberať zo zoznamu škôl a školských zariadení SR /číselník/"), pnlSkola)),
      EditDadozKodSkoZ(newEdit(pnlSkola, 9)),
      LabelNazSkoZ(new QLabel(pnlSkola)),
      AComboBoxTvarNazov(new TAComboBox(pnlSkola)),
      CheckBoxSkoCudzB(new QCheckBox(tr("Zaradiť cudzincov do evidencie povinnej školskej dochádzky"), pnlSkola)),
      EditDadozDataPath(newEdit(tsAds, 255, true)),
      LabelAdsConnection(new QLabel(tsAds)),
      LabelAdsVersion(new QLabel(tsAds)),
      btnUloz(new QPushButton(tr("&Uložiť"), this)),
      btnKoniec(new QPushButton(tr("&Koniec"), this))
{
    setWindowTitle(tr("Základné nastavenie"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The checkbox text shows the configured calendar host only when the ini holds a non-blank
    // one.
    const QString host = LindarIni::load(Installation::lindarIni()).calendarServer;
    // The feed's host between slashes, when one is configured.
    CheckBoxKalendar->setText(host.trimmed().isEmpty()
                                  ? tr("Zobraziť týždenný menný kalendár z internetu")
                                  : tr("Zobraziť týždenný menný kalendár z internetu ") + QStringLiteral("/%1/").arg(host.trimmed()));
    // The item order is the stored value: OkrskyDef 0, 1 or 2 is this combo's index, both when
    // filling and when saving.
    AComboBoxOkrskyDef->addItems({tr("celá obec jeden okrsok"), tr("pravidlá /číselník/"), tr("ručne podľa adresy")});
    // Index 0 selects the short school name column SNazov and index 1 the full Nazov in
    // NazovSkoly.
    AComboBoxTvarNazov->addItems({tr("Skrátený názov školy"), tr("Úplný názov školy")});
    for (TEditDadoz *e : {EditDadozRokObyv512, EditDadozRokObyvDeti, EditDadozKodSkoZ})
        digitsOnly(e);
    EditDadozRokObyv512->setAlignment(Qt::AlignCenter);
    EditDadozRokObyvDeti->setAlignment(Qt::AlignCenter);
    // The edit's button opens the school picker (VyberSkolu).
    EditDadozKodSkoZ->setButtonVisible(true);
    buildUi();

    setSaveButton(btnUloz);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::openKeyword(helpKeyword(), this); });
    connect(btnUloz, &QPushButton::clicked, this, &TfoObci::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfoObci::btnKoniecClick);
    for (TEditDadoz *e : {EditDadozRokObyv512, EditDadozRokObyvDeti, EditDadozNazovSkSklon, EditDadozObecMen,
                          EditDadozObecMenSklon, EditDadozStarosta, EditDadozKodSkoZ})
        watch(e);
    for (QCheckBox *b : {CheckBoxKalendar, CheckBoxSablony, CheckBoxMensiny, CheckBoxByt, CheckBoxZaloha,
                         CheckBoxSkolyPriorita, CheckBoxSkoCudzB})
        watch(b);
    watch(AComboBoxOkrskyDef);
    watch(AComboBoxTvarNazov);
    // One filter object serves the tab bar and every check box; all check boxes exist by now
    // because buildUi has run.
    auto *enterAsTab = new EnterAsTab(this);
    pgcNastavenia->tabBar()->installEventFilter(enterAsTab);
    for (QCheckBox *b : findChildren<QCheckBox *>())
        b->installEventFilter(enterAsTab);

    // The years are checked when the field is left with Tab; saveRecord checks them again.
    connect(EditDadozRokObyv512, &TEditDadoz::tabExit, this, [this] { TestRokObyv512(); });
    connect(EditDadozRokObyvDeti, &TEditDadoz::tabExit, this, [this] { TestRokObyvDeti(); });
    // Any exit pads the code and refreshes the label; leaving by Tab also checks that the code
    // exists and opens the picker when it does not.
    connect(EditDadozKodSkoZ, &TEditDadoz::exited, this, [this] { KodSkolyExit(false); });
    connect(EditDadozKodSkoZ, &TEditDadoz::tabExit, this, [this] { KodSkolyExit(true); });
    connect(EditDadozKodSkoZ, &TEditDadoz::buttonClicked, this, &TfoObci::VyberSkolu);
    connect(CheckBoxMensiny, &QCheckBox::toggled, this, &TfoObci::refreshMensiny);
    connect(AComboBoxTvarNazov, &QComboBox::currentIndexChanged, this, &TfoObci::refreshSkolaLabel);
    // The minority group's visibility is refreshed each time the municipality tab is opened.
    connect(pgcNastavenia, &QTabWidget::currentChanged, this, [this](int index) {
        if (pgcNastavenia->widget(index) == tsObci)
            refreshMensiny();
    });
    connect(btnPeciatka, &QPushButton::clicked, this, &TfoObci::btnPeciatkaClick);
    connect(btnPopdpis, &QPushButton::clicked, this, &TfoObci::btnPopdpisClick);
}

void TfoObci::buildUi()
{
    // Parametre
    auto *meniny = new QGroupBox(tr("Meniny:"), pnlParams);
    (new QVBoxLayout(meniny))->addWidget(CheckBoxKalendar);
    auto *tlac = new QGroupBox(tr("Tlač"), pnlParams);
    (new QVBoxLayout(tlac))->addWidget(CheckBoxSablony);
    auto *obyv = new QGroupBox(tr("Obyv 5-12"), pnlParams);
    auto *obyvForm = new QFormLayout(obyv);
    EditDadozRokObyv512->setFixedWidth(60);
    EditDadozRokObyvDeti->setFixedWidth(60);
    obyvForm->addRow(tr("Tlač štatistického hlásenia o sťahovaní Obyv 5-12 ponúkať od roku"), EditDadozRokObyv512);
    obyvForm->addRow(tr("Deti narodené v zahraničí zaradiť od roku"), EditDadozRokObyvDeti);
    auto *okrsky = new QGroupBox(tr("Volebné okrsky"), pnlParams);
    auto *okrskyForm = new QFormLayout(okrsky);
    okrskyForm->addRow(tr("Okrsky (volebné / referendum) definovať podľa"), AComboBoxOkrskyDef);
    auto *byt = new QGroupBox(tr("Číslo bytu"), pnlParams);
    (new QVBoxLayout(byt))->addWidget(CheckBoxByt);
    auto *params = new QVBoxLayout(pnlParams);
    // The widgets appear on the parameters tab top to bottom in this order, with the stretch
    // keeping them at the top.
    for (QWidget *w : std::initializer_list<QWidget *>{meniny, tlac, obyv, okrsky, CheckBoxMensiny, byt, CheckBoxZaloha})
        params->addWidget(w);
    params->addStretch();
    (new QVBoxLayout(tsParams))->addWidget(pnlParams);

    // Obec / Mesto
    btnPeciatka->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnPeciatka->setToolTip(tr("Pečiatka obce..."));
    btnPopdpis->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnPopdpis->setToolTip(tr("Podpis starostu obce..."));
    auto *obec = new QGroupBox(tr("Obec"), pnlObci);
    auto *obecForm = new QFormLayout(obec);
    EditDadozIdObce->setFixedWidth(80);
    EditDadozICO->setFixedWidth(110);
    EditDadozVelkObce->setFixedWidth(110);
    obecForm->addRow(tr("Kód obce"), EditDadozIdObce);
    auto *nazov = new QHBoxLayout;
    nazov->addWidget(EditDadozNazovSk, 1);
    nazov->addWidget(btnPeciatka);
    obecForm->addRow(tr("Názov obce"), nazov);
    obecForm->addRow(tr("Názov v(o)"), EditDadozNazovSkSklon);
    obecForm->addRow(tr("IČO obce"), EditDadozICO);
    obecForm->addRow(tr("Veľkosť obce"), EditDadozVelkObce);
    const auto pair = [](TEditDadoz *code, TEditDadoz *name) {
        auto *row = new QHBoxLayout;
        code->setFixedWidth(50);
        row->addWidget(code);
        row->addWidget(name, 1);
        return row;
    };
    obecForm->addRow(tr("Okres"), pair(EditDadozIdOkres, EditDadozNazOkres));
    obecForm->addRow(tr("Kraj"), pair(EditDadozIdKraj, EditDadozNazKraj));
    auto *menForm = new QFormLayout(GroupBoxObecMen);
    menForm->addRow(tr("Názov obce"), EditDadozObecMen);
    menForm->addRow(tr("Názov v(o)"), EditDadozObecMenSklon);
    auto *starosta = new QHBoxLayout(GroupBoxStarosta);
    starosta->addWidget(new QLabel(tr("Meno a priezv."), GroupBoxStarosta));
    starosta->addWidget(EditDadozStarosta, 1);
    starosta->addWidget(btnPopdpis);
    auto *obci = new QVBoxLayout(pnlObci);
    obci->addWidget(obec);
    obci->addWidget(GroupBoxObecMen);
    obci->addWidget(GroupBoxStarosta);
    obci->addStretch();
    (new QVBoxLayout(tsObci))->addWidget(pnlObci);

    // Škola
    EditDadozKodSkoZ->setFixedWidth(110);
    LabelNazSkoZ->setWordWrap(true);
    LabelNazSkoZ->setMinimumHeight(40);
    LabelNazSkoZ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *skola = new QFormLayout;
    skola->addRow(tr("Spádová základná škola"), EditDadozKodSkoZ);
    skola->addRow(QString(), LabelNazSkoZ);
    skola->addRow(tr("Preferovaný tvar názvu školy"), AComboBoxTvarNazov);
    auto *skolaBox = new QVBoxLayout(pnlSkola);
    skolaBox->addWidget(CheckBoxSkolyPriorita);
    skolaBox->addLayout(skola);
    skolaBox->addWidget(CheckBoxSkoCudzB);
    skolaBox->addStretch();
    (new QVBoxLayout(tsSkola))->addWidget(pnlSkola);

    // ADS (information only)
    auto *info = new QGroupBox(tr("Info /Aktuálne pripojenie/"), tsAds);
    auto *infoBox = new QVBoxLayout(info);
    infoBox->addWidget(LabelAdsConnection);
    infoBox->addWidget(LabelAdsVersion);
    auto *note = new QLabel(tr("Tieto parametre sú informatívne. Zmeníte ich spustením sprievodcu pripojením Kelmor."), tsAds);
    note->setWordWrap(true);
    auto *ads = new QFormLayout(tsAds);
    // WrapAllRows places each label above its field.
    ads->setRowWrapPolicy(QFormLayout::WrapAllRows);
    ads->addRow(tr("Umiestnenie databázy:"), EditDadozDataPath);
    ads->addRow(info);
    ads->addRow(note);
    // The whole information tab is disabled; its values can only be read.
    tsAds->setEnabled(false);

    pgcNastavenia->addTab(tsParams, tr("Parametre"));
    pgcNastavenia->addTab(tsObci, tr("Obec / Mesto"));
    pgcNastavenia->addTab(tsSkola, tr("Škola"));
    pgcNastavenia->addTab(tsAds, tr("ADS"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUloz);
    buttons->addWidget(btnKoniec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcNastavenia);
    layout->addLayout(buttons);
    // Only the initial size; unlike the office dialog, this one can be resized.
    resize(640, 520);
}

void TfoObci::watch(TEditDadoz *edit)
{
    // textEdited comes only from the user, so setText during filling never marks a change.
    connect(edit, &TEditDadoz::textEdited, this, [this] { markChanged(); });
    // m_entryText is shared by all watched edits and holds the text of the last edit entered; only
    // KodSkolyExit reads it.
    connect(edit, &TEditDadoz::entered, this, [this, edit] { m_entryText = edit->text(); });
}

void TfoObci::watch(QCheckBox *box)
{
    // setChecked during filling also emits toggled, so m_filling must be set around every
    // programmatic fill.
    connect(box, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            markChanged();
    });
}

void TfoObci::watch(TAComboBox *combo)
{
    // Programmatic setCurrentIndex does not emit activated, so only a user pick that differs from
    // the index at entry marks a change.
    connect(combo, &TAComboBox::entered, this, [this, combo] { m_comboEntry = combo->currentIndex(); });
    connect(combo, &QComboBox::activated, this, [this](int index) {
        if (index != m_comboEntry)
            markChanged();
        m_comboEntry = index;
    });
}

// Read-again after a refused save: parameters re-read, fields refilled, the group and label
// refreshed, Save disabled and the change flag cleared. If the read fails, the form is left as it
// is.
void TfoObci::reload()
{
    try {
        fDM->GetObecSpolParams();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    NaplnZDataModulu();
    refreshMensiny();
    refreshSkolaLabel();
    btnUloz->setEnabled(false);
    setChanged(false);
}

void TfoObci::NaplnZDataModulu()
{
    // m_filling is set before any setChecked below, so the resulting toggles are not taken as
    // edits.
    m_filling = true;
    // The version is taken together with the data the fields show, for the guarded UPDATE in
    // saveRecord.
    m_rowVer = fDM->DetailOcURowVer;
    EditDadozIdObce->setText(fDM->DetailId);
    EditDadozICO->setText(fDM->DetailICO);
    EditDadozNazovSk->setText(fDM->DetailNazov);
    EditDadozNazovSkSklon->setText(fDM->DetailNazovSkl);
    EditDadozVelkObce->setText(fDM->DetailVObce);
    EditDadozIdOkres->setText(fDM->DetailIdOkr);
    EditDadozNazOkres->setText(fDM->DetailOkres);
    EditDadozIdKraj->setText(fDM->DetailIdKr);
    EditDadozNazKraj->setText(fDM->DetailKraj);
    EditDadozRokObyv512->setText(fDM->Obyv512_Od);
    EditDadozRokObyvDeti->setText(fDM->Obyv512Deti_Od);
    // Out-of-range stored values are clamped: 5 shows as index 2 and -1 as index 0.
    AComboBoxOkrskyDef->setCurrentIndex(std::clamp(fDM->OkrskyDef, 0, 2));
    CheckBoxByt->setChecked(fDM->BytAkoCislo);
    CheckBoxSkolyPriorita->setChecked(fDM->SkoCis);
    AComboBoxTvarNazov->setCurrentIndex(std::clamp(fDM->SkoNazT, 0, 1));
    EditDadozKodSkoZ->setText(fDM->KodSkoZ);
    CheckBoxSkoCudzB->setChecked(fDM->SkoCudzB);
    EditDadozStarosta->setText(fDM->Starosta);
    CheckBoxMensiny->setChecked(fDM->Mensiny);
    // The minority names are loaded only when the feature is on; otherwise the edits keep whatever
    // text they held.
    if (fDM->Mensiny) {
        EditDadozObecMen->setText(fDM->DetailNazMen);
        EditDadozObecMenSklon->setText(fDM->DetailNazMenSkl);
    }
    // The same statute test as the office dialog: "Mesto" after trimming gives the mayor-of-town
    // title.
    GroupBoxStarosta->setTitle(fDM->DetailStatut.trimmed() == QLatin1String("Mesto") ? tr("Primátor mesta")
                                                                                     : tr("Starosta obce"));
    m_filling = false;
}

void TfoObci::NaplnAdsInfo()
{
    // The local Restore object restores the cursor when the function ends, including through the
    // throw below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore { ~Restore() { QApplication::restoreOverrideCursor(); } } restore;
    LabelAdsVersion->setText(tr("Verzia: ???"));
    LabelAdsConnection->setText(tr("Typ servera: ???"));
    QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    // A failed query or an empty result throws DbException, and ShowZakladneNastavenie then
    // reports it without showing the dialog.
    if (!q.exec(QStringLiteral("SHOW server_version")) || !q.next())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    const QString version = q.value(0).toString().trimmed();
    LabelAdsVersion->setText(tr("Verzia: ") + (version.isEmpty() ? QStringLiteral("???") : version));
    const int connType = MainForm ? MainForm->ConnType : 0;
    QString type;
    if (connType == 1)
        type = tr("databázový server v sieti na ") + db.hostName();
    else if (connType == 0)
        type = tr("lokálna databáza");
    LabelAdsConnection->setText(tr("Typ servera: ") + (type.isEmpty() ? QStringLiteral("???") : type));
}

void TfoObci::showEvent(QShowEvent *event)
{
    SaveCloseDialog::showEvent(event);
    // The dialog always opens on the first tab.
    pgcNastavenia->setCurrentIndex(0);
    // The main window's flags are loaded under m_filling, so the toggles they cause do not mark a
    // change.
    m_filling = true;
    if (MainForm) {
        CheckBoxKalendar->setChecked(MainForm->iKalendar);
        CheckBoxSablony->setChecked(MainForm->Predlohy);
        CheckBoxZaloha->setChecked(MainForm->BackupOnExit);
        EditDadozDataPath->setText(MainForm->DataPath);
    }
    m_filling = false;
    // Save is disabled and the change flag cleared only after every fill above.
    btnUloz->setEnabled(false);
    setChanged(false);
    refreshMensiny();
    const bool edit = fDM && fDM->DetailEdit;
    // View-only mode disables the three editable panels and hides Save; the information tab is
    // already disabled.
    for (QWidget *panel : {pnlParams, pnlObci, pnlSkola})
        panel->setEnabled(edit);
    btnUloz->setVisible(edit);
    refreshSkolaLabel();
    const QString suffix = tr(" - prezeranie");
    // The endsWith test adds the view-only suffix only once when the dialog is shown again.
    if (!edit && !windowTitle().endsWith(suffix))
        setWindowTitle(windowTitle() + suffix);
}

void TfoObci::refreshMensiny()
{
    const bool on = CheckBoxMensiny->isChecked();
    // Hidden and disabled together, so the group's edits can neither be seen nor reached with Tab.
    GroupBoxObecMen->setVisible(on);
    GroupBoxObecMen->setEnabled(on);
}

// Always returns false, so the checks can return its result directly. The parameters tab is
// selected first so that the edit receiving the error is on screen.
bool TfoObci::rokChyba(TEditDadoz *edit, const QString &message)
{
    pgcNastavenia->setCurrentWidget(tsParams);
    ZqFunctions::ZobrazChybu(message, edit, QMessageBox::Critical, true);
    return false;
}

bool TfoObci::TestRokObyv512()
{
    const QString rok = EditDadozRokObyv512->text().trimmed();
    const QString current = QString::number(QDate::currentDate().year());
    if (!isYear(rok))
        return rokChyba(EditDadozRokObyv512, tr("Zadajte rok od ktorého má program evidovať Hlásenia o sťahovaní"));
    // Plain string comparison is valid here because isYear has guaranteed exactly four digits:
    // "2011" < "2012" is rejected and "2013" passes.
    if (rok < QLatin1String("2012"))
        return rokChyba(EditDadozRokObyv512, tr("Hlásenia o sťahovaní od roku 2012"));
    // The current year is also four digits, so "2031" > "2025" compares as the numbers do.
    if (rok > current)
        return rokChyba(EditDadozRokObyv512, tr("Aktuálny rok je ") + current);
    return true;
}

bool TfoObci::TestRokObyvDeti()
{
    const QString rok = EditDadozRokObyvDeti->text().trimmed();
    const QString current = QString::number(QDate::currentDate().year());
    if (!isYear(rok))
        return rokChyba(EditDadozRokObyvDeti,
                        tr("Zadajte rok od ktorého má program zaradiť deti narodené v zahraničí do hlásenia"));
    // The lower bound is the other edit's trimmed text: with 5-12 set to "2015", entering "2014"
    // is rejected and "2015" is accepted.
    if (rok < EditDadozRokObyv512->text().trimmed())
        return rokChyba(EditDadozRokObyvDeti, tr("Údaj nesmie byť nižší ako rok evidencie hlásení o sťahovaní"));
    if (rok > current)
        return rokChyba(EditDadozRokObyvDeti, tr("Aktuálny rok je ") + current);
    return true;
}

// The code is bound as a parameter. A query error is shown and counts as an unknown school.
bool TfoObci::SkolaExistuje(const QString &kod)
{
    QSqlQuery q(fDM->RAConnection());
    q.prepare(QStringLiteral("SELECT 1 FROM LinkToKodrix.skoly WHERE KodSko = :kod"));
    q.bindValue(QStringLiteral(":kod"), kod);
    if (!q.exec()) {
        DialogService::instance().error(this, windowTitle(), q.lastQuery() + QLatin1Char('\n') + q.lastError().text());
        return false;
    }
    return q.next();
}

QString TfoObci::NazovSkoly(const QString &kod)
{
    if (kod.trimmed().isEmpty())
        return {};
    QSqlQuery q(fDM->RAConnection());
    // Only the column name is formatted into the text, chosen from the combo (1 gives Nazov,
    // anything else SNazov); the code itself is bound.
    q.prepare(QStringLiteral("SELECT %1, Obec, Ulica FROM LinkToKodrix.skoly WHERE KodSko = :kod")
                  .arg(AComboBoxTvarNazov->currentIndex() == 1 ? QStringLiteral("Nazov") : QStringLiteral("SNazov")));
    q.bindValue(QStringLiteral(":kod"), kod.trimmed());
    if (!q.exec()) {
        DialogService::instance().error(this, windowTitle(), q.lastQuery());
        return {};
    }
    if (!q.next())
        return {};
    const auto v = [&q](int i) { return q.value(i).toString().trimmed(); };
    // Two lines: the name, then "village, street". An empty code, a failed query or no matching
    // row gives an empty label.
    return v(0) + QLatin1Char('\n') + v(1) + QStringLiteral(", ") + v(2);
}

void TfoObci::refreshSkolaLabel()
{
    LabelNazSkoZ->setText(NazovSkoly(EditDadozKodSkoZ->text()));
}

void TfoObci::KodSkolyExit(bool byTab)
{
    if (!byTab) {
        // Every exit: pad a numeric code to nine digits and refresh the label when it changed.
        const QString padded = ZqFunctions::DoplnNulyCislo(EditDadozKodSkoZ->text().trimmed(), 9);
        // setText here emits no textEdited, so padding alone does not mark the form changed.
        if (padded != EditDadozKodSkoZ->text())
            EditDadozKodSkoZ->setText(padded);
        // The label is queried again only when the padded code differs from the text at entry, so
        // a field left untouched costs no query.
        if (padded != m_entryText)
            refreshSkolaLabel();
        return;
    }
    // A Tab exit accepts an empty code; a non-empty unknown one opens the picker.
    const QString kod = EditDadozKodSkoZ->text().trimmed();
    if (!kod.isEmpty() && !SkolaExistuje(kod))
        VyberSkolu();
}

void TfoObci::VyberSkolu()
{
    // The picker receives the current name form and code through the data module and returns the
    // chosen code in Current_IdSkoly.
    fDM->SkoNazT = AComboBoxTvarNazov->currentIndex();
    fDM->Current_IdSkoly = EditDadozKodSkoZ->text().trimmed();
    // A cancelled pick leaves the code, the label and the change flag as they were.
    if (!TerritorialPickers::pickSkola(this, 1))
        return;
    EditDadozKodSkoZ->setText(fDM->Current_IdSkoly);
    // The change is marked explicitly because setText does not emit textEdited.
    markChanged();
    refreshSkolaLabel();
    // Focus returns to the code edit first, so the key sent next applies to it.
    EditDadozKodSkoZ->setFocus();
    ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, EditDadozKodSkoZ);
}

bool TfoObci::TestKodSkoly()
{
    const QString kod = EditDadozKodSkoZ->text().trimmed();
    // An empty code is accepted. An unknown one switches to the school tab and shows a warning,
    // which blocks the save.
    if (kod.isEmpty() || SkolaExistuje(kod))
        return true;
    pgcNastavenia->setCurrentWidget(tsSkola);
    ZqFunctions::ZobrazChybu(tr("Doplňte kód školy podľa číselníka"), EditDadozKodSkoZ, QMessageBox::Warning, true);
    return false;
}

bool TfoObci::TestDataPath()
{
    const QString path = EditDadozDataPath->text().trimmed();
    // An empty path is the only case that blocks the save; the path field is read-only and filled
    // from the main window.
    if (path.isEmpty()) {
        pgcNastavenia->setCurrentWidget(tsAds);
        ZqFunctions::ZobrazChybu(tr("Nastavte cestu k databáze !"), EditDadozDataPath, QMessageBox::Critical, false);
        return false;
    }
    QString message;
    // A missing server or an empty message gives a warning; any other message is shown as an
    // error.
    if (!ZqFunctions::TestAdsConnection(path, MainForm ? MainForm->ConnType : 0, message)) {
        // Neither outcome stops the save: the path is only shown here.
        if (message == AdsErrorText::text(DbError::NoServer) || message.isEmpty())
            DialogService::instance().warning(this, windowTitle(), tr("Na zvolenej adrese databázový server nenájdený !"));
        else
            DialogService::instance().error(this, windowTitle(), message);
    }
    return true;
}

bool TfoObci::saveRecord()
{
    // The checks stop at the first failure, which has already shown its message on its own tab.
    if (!TestRokObyv512() || !TestRokObyvDeti() || !TestKodSkoly() || !TestDataPath())
        return false;
    // The three flags are stored in the main window before the database write, so they stay even
    // when the update is refused.
    if (MainForm) {
        MainForm->iKalendar = CheckBoxKalendar->isChecked();
        MainForm->Predlohy = CheckBoxSablony->isChecked();
        MainForm->BackupOnExit = CheckBoxZaloha->isChecked();
    }
    const bool mensiny = CheckBoxMensiny->isChecked();
    QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "UPDATE OcU SET vObci = :vObci, OkrskyDef = :OkrskyDef, Obyv512_Od = :Obyv512_Od, "
        "Obyv512Deti_Od = :Obyv512Deti_Od, Mensiny = :Mensiny, NazovMen = :NazovMen, vObciMen = :vObciMen, "
        "BytCislo = :BytCislo, SkoCis = :SkoCis, SkoNazT = :SkoNazT, KodSkoZ = :KodSkoZ, SkoCudzB = :SkoCudzB, "
        "Starosta = :Starosta WHERE true") + RowVersion::guard());
    q.bindValue(QStringLiteral(":vObci"), EditDadozNazovSkSklon->text().trimmed());
    q.bindValue(QStringLiteral(":OkrskyDef"), AComboBoxOkrskyDef->currentIndex());
    q.bindValue(QStringLiteral(":Obyv512_Od"), EditDadozRokObyv512->text().trimmed());
    q.bindValue(QStringLiteral(":Obyv512Deti_Od"), EditDadozRokObyvDeti->text().trimmed());
    q.bindValue(QStringLiteral(":Mensiny"), mensiny);
    // With minority names switched off, both name columns are written NULL.
    q.bindValue(QStringLiteral(":NazovMen"), mensiny ? QVariant(EditDadozObecMen->text().trimmed()) : nullText());
    q.bindValue(QStringLiteral(":vObciMen"), mensiny ? QVariant(EditDadozObecMenSklon->text().trimmed()) : nullText());
    // BytCislo is written as true or as a typed NULL, never as false.
    q.bindValue(QStringLiteral(":BytCislo"), CheckBoxByt->isChecked() ? QVariant(true) : QVariant(QMetaType(QMetaType::Bool)));
    q.bindValue(QStringLiteral(":SkoCis"), CheckBoxSkolyPriorita->isChecked());
    q.bindValue(QStringLiteral(":SkoNazT"), AComboBoxTvarNazov->currentIndex());
    // Unlike Starosta, an empty school code is written as an empty string, not NULL.
    q.bindValue(QStringLiteral(":KodSkoZ"), EditDadozKodSkoZ->text().trimmed());
    q.bindValue(QStringLiteral(":SkoCudzB"), CheckBoxSkoCudzB->isChecked());
    q.bindValue(QStringLiteral(":Starosta"), textOrNull(EditDadozStarosta->text()));
    q.bindValue(QStringLiteral(":row_ver"), m_rowVer);
    const bool ok = RecordWrite::runGuarded(this, tr("Aktualizujem základné parametre programu..."), q, db,
                                            [this] { reload(); });
    // The parameters are re-read whatever the save's outcome. The error is caught, so the cursor
    // is always restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        fDM->GetObecSpolParams();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
    }
    // The main caption is refreshed after the re-read, from the parameters just read.
    if (MainForm)
        MainForm->SetCaption();
    QApplication::restoreOverrideCursor();
    return ok;
}

void TfoObci::btnPeciatkaClick()
{
    // Both image buttons open a file under REPORT with their own title and the same icon.
    ShowObrazok(this, tr("Okrúhla pečiatka obce"), QStringLiteral("REPORT\\peciatka_obce.jpg"),
                style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

void TfoObci::btnPopdpisClick()
{
    ShowObrazok(this, tr("Podpis starostu obce"), QStringLiteral("REPORT\\podpis_starostu.jpg"),
                style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

void ShowZakladneNastavenie(QWidget *owner)
{
    try {
        // The parameters are read before the form exists; the form is a local object and is
        // destroyed when the function leaves.
        fDM->GetObecSpolParams();
        TfoObci form(owner);
        form.NaplnZDataModulu();
        // If the server query throws, the handler below reports it and the dialog is never shown.
        form.NaplnAdsInfo();
        ModalRunner::exec(&form);
    } catch (const std::exception &e) {
        DialogService::instance().error(owner, DialogService::titleOf(owner), ZqFunctions::GetAdsErrorText(e));
    }
}
