/*
 * Gives print dialogs without a list the template panel and buttons, and runs preview and template
 * actions through PrintAkcie under the dialog's busy flag. pridajTlacidla has to run before the
 * first show, because showEvent enables btnSablona. A preview asks the subclass's PripravSestavu,
 * shows the report, then calls poTlaci, which detaches the report's data source. PobytVolba builds
 * three residence radio buttons and maps them to 0, 1 and 2.
 */
#include "TlacFormular.h"

#include "PrintAkcie.h"
#include "PredlohaTlacidla.h"
#include "Sestava.h"
#include "TfDM.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TlacFormular::TlacFormular(QWidget *parent) : QDialog(parent) {}

void TlacFormular::pridajTlacidla(QBoxLayout *layout)
{
    PanelPredloha = PrintAkcie::panelPredloha(this);
    layout->addWidget(PanelPredloha);
    const PredlohaTlacidla buttons = PredlohaTlacidla::pridaj(this, layout);
    btnSablona = buttons.btnSablona;
    PopupMenuBtn = buttons.PopupMenuBtn;
    mnuUpravaSablony = buttons.mnuUpravaSablony;
    mnuOriginal = buttons.mnuOriginal;
    btnPreview = buttons.btnPreview;
    connect(btnPreview, &QPushButton::clicked, this, &TlacFormular::btnPreviewClick);
    // The template button and the edit menu item reach the same slot.
    connect(btnSablona, &QToolButton::clicked, this, &TlacFormular::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TlacFormular::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TlacFormular::mnuOriginalClick);
}

void TlacFormular::akcia(const std::function<void()> &action)
{
    PrintAkcie::spusti(this, m_busy, action);
}

void TlacFormular::btnPreviewClick()
{
    akcia([this] {
        // False from PripravSestavu ends the action with neither preview nor poTlaci.
        if (!PripravSestavu())
            return;
        PrintAkcie::nahlad(this);
        poTlaci();
    });
}

void TlacFormular::mnuUpravaSablonyClick()
{
    PrintAkcie::upravPredlohu(this, m_busy, btnSablona, [this] { return PripravSestavu(); }, [this] { poTlaci(); });
}

void TlacFormular::mnuOriginalClick()
{
    PrintAkcie::obnovPredlohu(this, m_busy, btnSablona, PanelPredloha->text());
}

void TlacFormular::poTlaci()
{
    fDM->sestava()->SetDataSource(nullptr);
}

void TlacFormular::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show enables the template button, clears the busy flag and calls FormShow;
    // later shows skip all three.
    if (m_shown)
        return;
    m_shown = true;
    btnSablona->setEnabled(PrintAkcie::predlohaPovolena());
    m_busy = false;
    FormShow();
}

void TlacFormular::done(int result)
{
    // FormClose runs for every result before the base class closes the dialog.
    FormClose();
    QDialog::done(result);
}

PobytVolba PobytVolba::vytvor(QWidget *parent, const QString &title)
{
    PobytVolba v;
    v.box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(v.box);
    v.rbTPaPP = new QRadioButton(QObject::tr("Trvalý alebo prechodný pobyt"), v.box);
    v.rbTP = new QRadioButton(QObject::tr("Trvalý pobyt"), v.box);
    v.rbPP = new QRadioButton(QObject::tr("Prechodný pobyt"), v.box);
    for (QRadioButton *rb : {v.rbTPaPP, v.rbTP, v.rbPP})
        layout->addWidget(rb);
    v.rbTPaPP->setChecked(true);
    return v;
}

int PobytVolba::value() const
{
    // With neither TP nor PP checked, the combined choice gives 0.
    return rbTP->isChecked() ? 1 : rbPP->isChecked() ? 2 : 0;
}

// Any value other than 1 or 2, for example 0 or 7, checks the combined choice.
void PobytVolba::setValue(int setting)
{
    (setting == 1 ? rbTP : setting == 2 ? rbPP : rbTPaPP)->setChecked(true);
}
