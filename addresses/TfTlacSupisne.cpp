/*
 * Prints the building card of one house through the shared report object. The caller sets IdObce,
 * IdCObce and CisDomu. On the first show, the dialog restores the background choice from
 * Lindar.ini, shows the matching template name and reads the card with UkazQuery, closing itself
 * unless exactly one row came back. The preview, template-edit and restore actions each run
 * through guarded, which skips them while another action runs or when there is no data, and
 * reports any ReportError. done writes the background choice back.
 */
#include "TfTlacSupisne.h"

#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString Section = QStringLiteral("KartaSup");
const QString KeyPozadie = QStringLiteral("Pozadie");

// Sets the referenced flag for its own lifetime and clears it on leaving scope, also when the
// action throws.
struct BusyFlag
{
    explicit BusyFlag(bool &flag) : flag(flag) { flag = true; }
    ~BusyFlag() { flag = false; }
    bool &flag;
};
} // namespace

TfTlacSupisne::TfTlacSupisne(QWidget *parent) : QDialog(parent)
{
    buildUi();
    connect(rbPozadie, &QRadioButton::clicked, this, &TfTlacSupisne::rgKartaSupClick);
    connect(rbBezPozadia, &QRadioButton::clicked, this, &TfTlacSupisne::rgKartaSupClick);
    connect(btnPreview, &QPushButton::clicked, this, &TfTlacSupisne::btnPreviewClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfTlacSupisne::btnSablonaClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfTlacSupisne::btnSablonaClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfTlacSupisne::mnuOriginalClick);
}

void TfTlacSupisne::buildUi()
{
    setWindowTitle(tr("List evidencie súpisných čísiel stavieb"));
    auto *top = new QVBoxLayout(this);
    rgKartaSup = new QGroupBox(tr("Výber tlačiva"), this);
    auto *radios = new QVBoxLayout(rgKartaSup);
    rbPozadie = new QRadioButton(tr("Tlačiť na čistý papier aj s pozadím"), rgKartaSup);
    rbBezPozadia = new QRadioButton(tr("Tlačiť len údaje (originálne tlačivo)"), rgKartaSup);
    radios->addWidget(rbPozadie);
    radios->addWidget(rbBezPozadia);
    top->addWidget(rgKartaSup);

    PanelPredloha = new QLabel(this);
    PanelPredloha->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    PanelPredloha->setMinimumHeight(24);
    top->addWidget(PanelPredloha);

    auto *buttons = new QHBoxLayout;
    const PredlohaTlacidla t = PredlohaTlacidla::vytvor(this);
    btnSablona = t.btnSablona;
    PopupMenuBtn = t.PopupMenuBtn;
    mnuUpravaSablony = t.mnuUpravaSablony;
    mnuOriginal = t.mnuOriginal;
    btnPreview = t.btnPreview;
    buttons->addWidget(btnSablona);
    buttons->addStretch();
    buttons->addWidget(btnPreview);
    top->addLayout(buttons);
    setMinimumWidth(380);
}

QString TfTlacSupisne::templateName(int index)
{
    // Index 1 gives the data-only template; any other value gives the template with the
    // background.
    return index == 1 ? QStringLiteral("REPORT\\karta_sup_bezpoz.pts") : QStringLiteral("REPORT\\karta_sup_pozadie.pts");
}

int TfTlacSupisne::pozadie() const
{
    // 1 when data-only printing is chosen, otherwise 0; this is the value stored under Pozadie.
    return rbBezPozadia->isChecked() ? 1 : 0;
}

void TfTlacSupisne::rgKartaSupClick()
{
    PanelPredloha->setText(templateName(pozadie()));
}

void TfTlacSupisne::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Setup runs on the first show only; later shows keep the current state.
    if (m_shown)
        return;
    m_shown = true;
    m_busy = false;
    // Template editing needs the main form, its Predlohy setting and a power user; the menu
    // actions check this same enabled state.
    btnSablona->setEnabled(MainForm && MainForm->Predlohy && MainForm->User_isPower);
    IniFile ini(Installation::lindarIni());
    ini.load();
    (ini.intValue(Section, KeyPozadie, 0) == 1 ? rbBezPozadia : rbPozadie)->setChecked(true);
    rgKartaSupClick();
    // done runs later from the event loop, after the show has finished, rather than inside
    // showEvent.
    if (!UkazQuery())
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

bool TfTlacSupisne::UkazQuery()
{
    m_data.reset();
    // The card must belong to the municipality open in the data module; otherwise no query runs
    // and m_data stays empty.
    if (IdObce.trimmed() != fDM->DetailId.trimmed()) {
        DialogService::instance().error(this, tr("Chyba"), tr("Nesúhlasí kód obce"));
        return false;
    }
    try {
        // Spaces around IdCObce are stripped on both sides of the comparison, and coalesce lets a
        // null part code match an empty one.
        m_data = ReportData::fromSql(fDM->RAConnection(),
                                     QStringLiteral("SELECT * FROM v_Karta_Budovy WHERE coalesce(btrim(IdCObce), '') = :co "
                                                    "AND CisDomu = :cd"),
                                     {{QStringLiteral(":co"), IdCObce.trimmed()}, {QStringLiteral(":cd"), CisDomu}});
    } catch (const ReportError &e) {
        DialogService::instance().error(this, tr("Chyba"), e.message());
        return false;
    }
    if (m_data->rowCount() == 0)
        DialogService::instance().information(this, tr("Informácia"), tr("Karta budovy je prázdna"));
    // Several rows also count as failure, and they show no message.
    return m_data->rowCount() == 1;
}

void TfTlacSupisne::prepare()
{
    Sestava &sestava = *fDM->sestava();
    // Clears the parameters and background left from an earlier report before pointing it at this
    // card and template.
    sestava.Parametry.clear();
    sestava.SetBackground(QString());
    sestava.SetDataSource(m_data);
    sestava.ReportName = PanelPredloha->text();
}

template <typename Action> void TfTlacSupisne::guarded(Action action)
{
    // Nothing happens on re-entry while an action is running, or when there is no card.
    if (m_busy || !m_data)
        return;
    BusyFlag busy(m_busy);
    try {
        action();
    } catch (const ReportError &e) {
        DialogService::instance().error(this, windowTitle(), e.message());
    }
}

void TfTlacSupisne::btnPreviewClick()
{
    guarded([this] {
        prepare();
        fDM->sestava()->PreviewWhere(this);
    });
}

void TfTlacSupisne::btnSablonaClick()
{
    // The menu action can fire while the button is disabled, so it checks the button's state
    // itself.
    if (!btnSablona->isEnabled())
        return;
    guarded([this] {
        prepare();
        fDM->sestava()->EditWhere(this);
    });
}

void TfTlacSupisne::mnuOriginalClick()
{
    if (!btnSablona->isEnabled())
        return;
    guarded([this] {
        // Sets only the template name; unlike the other two actions, this one does not call
        // prepare.
        fDM->sestava()->ReportName = PanelPredloha->text();
        fDM->sestava()->ObnovaSestava(this);
    });
}

void TfTlacSupisne::done(int result)
{
    // Only a dialog that has been shown saves the choice, so one closed before its first show
    // leaves Lindar.ini untouched.
    if (m_shown) {
        IniFile ini(Installation::lindarIni());
        ini.load();
        ini.setInt(Section, KeyPozadie, pozadie());
        UnsavedSettings::save(ini, this);
    }
    QDialog::done(result);
}
