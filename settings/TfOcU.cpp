/*
 * Dialog for the municipal office's address: an address frame above Save and End buttons, with
 * every user edit in the frame's five editable fields and two combos routed to markChanged.
 * CreateObecnyUrad re-reads the parameters, sets the caption by statute and calls
 * fillFromDataModule, which stores the ids, names and row version in the form's fields. showEvent
 * then runs fillLists, which needs those ids, so the form must be filled before it is shown.
 * saveRecord has the frame validate the address, writes OcU.IdAdresa under the row-version guard
 * and re-reads the parameters whatever the outcome.
 */
#include "TfOcU.h"

#include "DbError.h"
#include "DialogService.h"
#include "HelpPages.h"
#include "ModalRunner.h"
#include "RecordWrite.h"
#include "RowVersion.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "WaitCursor.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <memory>

TfOcU::TfOcU(QWidget *parent)
    : SaveCloseDialog(parent),
      btnUloz(new QPushButton(tr("&Uložiť"), this)),
      btnKoniec(new QPushButton(tr("&Koniec"), this)),
      frAdresa1(new TfrAdresa(this))
{
    setWindowTitle(tr("Obecný úrad"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    frAdresa1->setup(TfrAdresa::Host::OcU);
    // The address group is editable only when the data module exists and allows editing; in
    // view-only mode it stays disabled.
    frAdresa1->GroupBoxAdresa->setEnabled(fDM && fDM->DetailEdit);

    btnUloz->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUloz);
    buttons->addWidget(btnKoniec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frAdresa1);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take the layout's size hint, so it cannot be resized and grows
    // with the frame.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setSaveButton(btnUloz);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::openKeyword(helpKeyword(), this); });
    connect(btnUloz, &QPushButton::clicked, this, &TfOcU::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfOcU::btnKoniecClick);
    // The village and district edits are absent from this list: they are filled from data, so only
    // these five count as user changes.
    for (TEditDadoz *e : {frAdresa1->EditDadozCisDomu, frAdresa1->EditDadozCisOrien, frAdresa1->EditDadozCisOrienZn,
                          frAdresa1->EditDadozPCD, frAdresa1->EditDadozPSC})
        connect(e, &TEditDadoz::textEdited, this, [this] { markChanged(); });
    for (TAComboBox *c : {frAdresa1->AComboBoxCObce, frAdresa1->AComboBoxNazUlica}) {
        // m_comboEntry is shared by both combos and is reset on entry. Example: a combo is entered
        // at index 3 and 3 is picked again, so nothing is marked; picking 5 marks a change and
        // stores 5, so a second pick of 5 does not mark it again.
        connect(c, &TAComboBox::entered, this, [this, c] { m_comboEntry = c->currentIndex(); });
        connect(c, &QComboBox::activated, this, [this](int index) {
            if (index != m_comboEntry)
                markChanged();
            m_comboEntry = index;
        });
        // Typing into an editable combo counts as a change even before an item is picked.
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { markChanged(); });
    }
}

void TfOcU::showEvent(QShowEvent *event)
{
    // The base handler runs first; the lists are filled after it, and only then are Save disabled
    // and the change flag cleared, so the form opens unchanged.
    SaveCloseDialog::showEvent(event);
    fillLists();
    btnUloz->setEnabled(false);
    // In view-only mode Save is hidden as well as disabled.
    btnUloz->setVisible(fDM->DetailEdit);
    setChanged(false);
}

void TfOcU::fillLists()
{
    // The frame receives the form's current selection before the combos are filled, so the fill
    // can preselect it.
    frAdresa1->IdCObce = IdCObce_OcU;
    frAdresa1->IdUlica = IdUlica_OcU;
    frAdresa1->IdAdresa = IdAdresa_OcU;
    // A failed fill is only reported; the names below are still handed to the frame and the dialog
    // stays open.
    try {
        fDM->AComboBoxCObce_NaplnDadoz(frAdresa1->AComboBoxCObce, IdCObce_OcU, Cast_obce_OcU);
        fDM->AComboBoxNazUlica_NaplnDadoz(frAdresa1->AComboBoxNazUlica, IdUlica_OcU, Ulica_OcU);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
    }
    frAdresa1->Cast_obce = Cast_obce_OcU;
    frAdresa1->Ulica = Ulica_OcU;
}

void TfOcU::fillFromDataModule()
{
    // The version is taken together with the data, so the later UPDATE is checked against the
    // state shown on screen.
    RowVer = fDM->DetailOcURowVer;
    TfrAdresa *fr = frAdresa1;
    // Without a valid address every field is cleared and the ids are reset to 0 or empty, so the
    // dialog starts with no selection.
    if (!fDM->DetailIdAdresaOK) {
        for (QLineEdit *e : {static_cast<QLineEdit *>(fr->EditDadozCisDomu), static_cast<QLineEdit *>(fr->EditDadozCisOrien),
                             static_cast<QLineEdit *>(fr->EditDadozCisOrienZn), static_cast<QLineEdit *>(fr->EditDadozPCD),
                             static_cast<QLineEdit *>(fr->EditDadozObec), static_cast<QLineEdit *>(fr->EditDadozPSC),
                             static_cast<QLineEdit *>(fr->EditDadozOkres)})
            e->clear();
        IdAdresa_OcU = 0;
        IdCObce_OcU.clear();
        Cast_obce_OcU.clear();
        IdUlica_OcU.clear();
        Ulica_OcU.clear();
        return;
    }
    fr->EditDadozCisDomu->setText(fDM->DetailCisDomu);
    fr->EditDadozCisOrien->setText(fDM->DetailCisOrien);
    fr->EditDadozCisOrienZn->setText(fDM->DetailCisOrienZn);
    fr->EditDadozPCD->setText(fDM->DetailPCD);
    fr->EditDadozObec->setText(fDM->DetailNazov);
    fr->EditDadozPSC->setText(fDM->DetailPSC_OcU);
    fr->EditDadozOkres->setText(fDM->DetailOkres);
    IdAdresa_OcU = fDM->DetailIdAdresa;
    IdCObce_OcU = fDM->DetailIdCObce;
    Cast_obce_OcU = fDM->DetailNazCObce;
    IdUlica_OcU = fDM->DetailIdUlica;
    Ulica_OcU = fDM->DetailNazUlica;
}

void TfOcU::reload()
{
    try {
        // If the re-read fails, the form keeps its current contents and its changed state.
        fDM->GetObecSpolParams();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    // The ids from fillFromDataModule must be in place before fillLists preselects the combos.
    fillFromDataModule();
    fillLists();
    btnUloz->setEnabled(false);
    setChanged(false);
}

bool TfOcU::saveRecord()
{
    bool ok = false;
    try {
        // The frame reports its verdict through ok. An exception is shown and aborts the save; ok
        // false returns without writing anything.
        frAdresa1->frAdresaTest(ok);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    if (!ok)
        return false;
    // The id written is the frame's, as the test left it, not the one the form was opened with.
    IdAdresa_OcU = frAdresa1->IdAdresa;

    QSqlDatabase db = fDM->RAConnection();
    QSqlQuery q(db);
    // The guard's text carries the :row_ver placeholder bound below, so the update applies only
    // while the record still has the version read at filling time.
    q.prepare(QStringLiteral("UPDATE OcU SET IdAdresa = :p_IdAdresa WHERE true") + RowVersion::guard());
    q.bindValue(QStringLiteral(":p_IdAdresa"), IdAdresa_OcU);
    q.bindValue(QStringLiteral(":row_ver"), RowVer);
    // reload is handed over as the read-again action for a refused save.
    const bool saved = RecordWrite::runGuarded(this, tr("Aktualizujem parametre obecného úradu..."), q, db,
                                               [this] { reload(); });
    // The parameters are re-read whatever the outcome (the form keeps its own version).
    try {
        // A re-read error is reported only after a successful save; after a refused or failed save
        // it is kept silent.
        WaitCursor wait;
        fDM->GetObecSpolParams();
    } catch (const std::exception &e) {
        if (saved)
            DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
    }
    return saved;
}

TfOcU *CreateObecnyUrad(QWidget *owner)
{
    fDM->btn_OK = false;
    // A failure here propagates before the form exists, so nothing is left to free; ShowObecnyUrad
    // catches it.
    fDM->GetObecSpolParams();
    MainLogAdd(QObject::tr("Otváram parametre obecného úradu..."));
    auto *form = new TfOcU(owner);
    // The statute is compared after trimming: "Mesto" gives the town captions, any other value the
    // municipality ones.
    const bool mesto = fDM->DetailStatut.trimmed() == QLatin1String("Mesto");
    QString caption = mesto ? QObject::tr("Mestský úrad") : QObject::tr("Obecný úrad");
    ZqFunctions::SetPanelCaption(mesto ? QObject::tr("Adresa mestského úradu") : QObject::tr("Adresa obecného úradu"),
                                 form->frAdresa1->PopisPanel);
    if (!fDM->DetailEdit)
        caption += QObject::tr(" /prezeranie/");
    form->setWindowTitle(caption);
    // Filling happens before the dialog is shown, so showEvent's fillLists finds the ids already
    // set.
    form->fillFromDataModule();
    // The log entry is closed with OK only when nothing above threw.
    MainLogEnd(QStringLiteral("[OK]"));
    return form;
}

void ShowObecnyUrad(QWidget *owner)
{
    try {
        // The unique_ptr frees the form after the modal run, and also when the run throws.
        std::unique_ptr<TfOcU> form(CreateObecnyUrad(owner));
        ModalRunner::exec(form.get());
    } catch (const std::exception &e) {
        DialogService::instance().error(owner, DialogService::titleOf(owner), ZqFunctions::GetAdsErrorText(e));
    }
}
