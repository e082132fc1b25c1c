/*
 * Edits the place of birth: municipality, district and state, with a Zahraničie box that switches
 * between a home place checked against the code list and a foreign one. At home the municipality
 * and district edits show picker buttons and the state is locked to the Slovak Republic; abroad
 * only the state has a picker. Leaving a field by Tab looks its text up through CodeListLookup
 * with TestAdsQuery and fills the edits and fDM's current values, or opens the picker when nothing
 * matches. EditDadozMiestoNarTest validates everything before saving; value() and setValue() map
 * to BirthPlace.
 */
#include "TfrMiestoNar.h"

#include "CodeListLookup.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "RecordPickers.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TfrMiestoNar::TfrMiestoNar(QWidget *parent) : QWidget(parent)
{
    buildUi();
    for (TEditDadoz *e : {EditDadozMiestoNar, EditDadozOkresNar, EditDadozStatNar}) {
        FrameInput::attach(e);
        // On leaving a field, the result of ZqFunctions::PrvePismenoVelke replaces its text only
        // when it differs from what was typed.
        connect(e, &TEditDadoz::exited, this, [e] {
            const QString up = ZqFunctions::PrvePismenoVelke(e->text());
            if (up != e->text())
                e->setText(up);
        });
    }
    FrameInput::enterAsTab(CheckBoxZahrNar);
    // Only a user click emits clicked, so setChecked in VycistitPolia and setValue changes the
    // mode without notifying the host through zahranicieClicked.
    connect(CheckBoxZahrNar, &QCheckBox::clicked, this, [this] {
        CheckBoxZahrNarClick();
        Q_EMIT zahranicieClicked();
    });
    connect(EditDadozMiestoNar, &TEditDadoz::tabExit, this, &TfrMiestoNar::EditDadozMiestoNarTabExit);
    connect(EditDadozOkresNar, &TEditDadoz::tabExit, this, &TfrMiestoNar::EditDadozOkresNarTabExit);
    connect(EditDadozStatNar, &TEditDadoz::tabExit, this, &TfrMiestoNar::EditDadozStatNarTabExit);
    connect(EditDadozMiestoNar, &TEditDadoz::buttonClicked, this, &TfrMiestoNar::EditDadozMiestoNarClickButton);
    connect(EditDadozOkresNar, &TEditDadoz::buttonClicked, this, &TfrMiestoNar::EditDadozOkresNarClickButton);
    connect(EditDadozStatNar, &TEditDadoz::buttonClicked, this, &TfrMiestoNar::EditDadozStatNarClickButton);
    // Applies the unticked mode at start, so the state begins filled with the Slovak Republic and
    // locked.
    CheckBoxZahrNarClick();
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

void TfrMiestoNar::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBoxNarodenie = new QGroupBox(tr("Narodenie"), this);
    outer->addWidget(GroupBoxNarodenie);
    auto *grid = new QGridLayout(GroupBoxNarodenie);
    CheckBoxZahrNar = new QCheckBox(tr("Zahraničie"), GroupBoxNarodenie);
    // Creates one label and edit pair in the given grid row with the label as buddy; the pointer
    // references let the lambda fill the member fields.
    const auto add = [&](QLabel *&label, TEditDadoz *&edit, const QString &caption, int maxLength, int row) {
        label = new QLabel(caption, GroupBoxNarodenie);
        edit = new TEditDadoz(GroupBoxNarodenie);
        edit->setMaxLength(maxLength);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    grid->addWidget(CheckBoxZahrNar, 0, 1);
    add(LabelMiestoNar, EditDadozMiestoNar, tr("Miesto narodenia.............."), 50, 1);
    add(LabelOkresNar, EditDadozOkresNar, tr("Okres nar."), 24, 2);
    add(LabelStatNar, EditDadozStatNar, tr("Štát"), 70, 3);
    setTabOrder(CheckBoxZahrNar, EditDadozMiestoNar);
    setTabOrder(EditDadozMiestoNar, EditDadozOkresNar);
    setTabOrder(EditDadozOkresNar, EditDadozStatNar);
}

void TfrMiestoNar::CheckBoxZahrNarClick()
{
    const bool abroad = CheckBoxZahrNar->isChecked();
    EditDadozMiestoNar->setButtonVisible(!abroad);
    EditDadozOkresNar->setButtonVisible(!abroad);
    EditDadozStatNar->setButtonVisible(abroad);
    if (abroad) {
        FrameInput::setLocked(EditDadozStatNar, false);
        if (EditDadozStatNar->text().trimmed() == CodeListLookup::slovenskaRepublika())
            EditDadozStatNar->clear();
    } else {
        EditDadozStatNar->setText(CodeListLookup::slovenskaRepublika());
        FrameInput::setLocked(EditDadozStatNar, true);
        EditDadozStatNar->setFocusPolicy(Qt::NoFocus);
    }
}

bool TfrMiestoNar::fail(const QString &message, TEditDadoz *edit)
{
    ZqFunctions::ZobrazChybu(message, edit, QMessageBox::Critical, true);
    return false;
}

bool TfrMiestoNar::dbFailed(const std::exception &error)
{
    DialogService::instance().error(this, DialogService::titleOf(this), ZqFunctions::GetAdsErrorText(error));
    return false;
}

void TfrMiestoNar::EditDadozMiestoNarTabExit()
{
    // Without a picker button the frame is in the abroad mode, so the municipality is only checked
    // for being filled, with no code-list lookup.
    if (!EditDadozMiestoNar->buttonVisible()) {
        EditDadozMiestoNarZahrTest();
        return;
    }
    if (EditDadozMiestoNar->text().trimmed().isEmpty()) {
        EditDadozMiestoNarClickButton();
        return;
    }
    try {
        const auto rows = CodeListLookup::obce(TestAdsQuery, EditDadozMiestoNar->text());
        // A single match is taken and also sets the district and fDM's current district; several
        // matches leave the text for the user to refine, and none opens the picker.
        if (rows.size() == 1) {
            EditDadozMiestoNar->setText(rows.first().Obec);
            EditDadozOkresNar->setText(rows.first().Okres);
            fDM->Current_Okr = rows.first().idOkres;
            fDM->Current_OkrNaz = rows.first().Okres;
        } else if (rows.isEmpty()) {
            EditDadozMiestoNarClickButton();
        }
    } catch (const std::exception &e) {
        dbFailed(e);
    }
}

void TfrMiestoNar::EditDadozOkresNarTabExit()
{
    if (!EditDadozOkresNar->buttonVisible())
        return;
    if (EditDadozOkresNar->text().trimmed().isEmpty()) {
        EditDadozOkresNarClickButton();
        return;
    }
    try {
        const auto rows = CodeListLookup::okresy(TestAdsQuery, EditDadozOkresNar->text());
        if (rows.isEmpty()) {
            EditDadozOkresNarClickButton();
            return;
        }
        // The first matching district is taken even when several match.
        EditDadozOkresNar->setText(rows.first().NazSkS);
        fDM->Current_OkrNaz = rows.first().NazSkS;
        fDM->Current_Okr = rows.first().idOkres;
    } catch (const std::exception &e) {
        dbFailed(e);
    }
}

void TfrMiestoNar::EditDadozStatNarTabExit()
{
    // The state has a button only abroad, so at home, where it is fixed, this lookup is skipped.
    if (!EditDadozStatNar->buttonVisible())
        return;
    if (EditDadozStatNar->text().trimmed().isEmpty()) {
        EditDadozStatNarClickButton();
    } else {
        try {
            const auto rows = CodeListLookup::staty(TestAdsQuery, EditDadozStatNar->text());
            if (rows.isEmpty()) {
                EditDadozStatNarClickButton();
            } else {
                EditDadozStatNar->setText(rows.first().NazPlS);
                fDM->Current_IdStat = rows.first().IdStat;
                fDM->Current_Stat = rows.first().NazPlS;
            }
        } catch (const std::exception &e) {
            dbFailed(e);
            return;
        }
    }
    // Runs after the lookup or the picker unless the database failed: a state with the Slovakia id
    // while Zahraničie is ticked switches the frame back to home mode and tells the host.
    if (fDM->Current_IdStat == CodeListLookup::slovensko() && CheckBoxZahrNar->isChecked()) {
        CheckBoxZahrNar->setChecked(false);
        CheckBoxZahrNarClick();
        Q_EMIT zahranicieClicked();
    }
}

void TfrMiestoNar::EditDadozMiestoNarClickButton()
{
    // Clears the current municipality id and seeds the picker with the typed municipality and
    // district; after a confirmed pick both edits take fDM's chosen names and focus moves on
    // through RecordPickers::tabOn.
    fDM->Current_Obec.clear();
    fDM->Current_ObecNaz = EditDadozMiestoNar->text().trimmed();
    fDM->Current_OkrNaz = EditDadozOkresNar->text().trimmed();
    EditDadozMiestoNar->setFocus(Qt::OtherFocusReason);
    if (!RecordPickers::pickObec(this))
        return;
    EditDadozMiestoNar->setText(fDM->Current_ObecNaz);
    EditDadozOkresNar->setText(fDM->Current_OkrNaz);
    RecordPickers::tabOn(EditDadozMiestoNar);
}

void TfrMiestoNar::EditDadozOkresNarClickButton()
{
    // Clears the current district id and seeds the picker with the typed name; pickInto gets a
    // getter that reads the chosen name from fDM.
    fDM->Current_Okr.clear();
    fDM->Current_OkrNaz = EditDadozOkresNar->text().trimmed();
    RecordPickers::pickInto(EditDadozOkresNar, RecordPickers::pickOkres, [] { return fDM->Current_OkrNaz; });
}

void TfrMiestoNar::EditDadozStatNarClickButton()
{
    fDM->Current_Stat = EditDadozStatNar->text().trimmed();
    RecordPickers::pickInto(EditDadozStatNar, RecordPickers::pickStat, [] { return fDM->Current_Stat; });
}

bool TfrMiestoNar::EditDadozMiestoNarZahrTest()
{
    // With a picker button the frame is at home, where this test does not apply.
    if (EditDadozMiestoNar->buttonVisible())
        return true;
    if (EditDadozMiestoNar->text().trimmed().isEmpty())
        return fail(tr("Zadajte miesto narodenia..."), EditDadozMiestoNar);
    return true;
}

bool TfrMiestoNar::EditDadozStatNarZahrTest()
{
    // The state is checked only abroad: it must be filled and match at least one entry of the code
    // list; a database error shows a dialog and fails the test.
    if (!EditDadozStatNar->buttonVisible())
        return true;
    if (EditDadozStatNar->text().trimmed().isEmpty())
        return fail(tr("Zadajte štát narodenia..."), EditDadozStatNar);
    try {
        if (CodeListLookup::staty(TestAdsQuery, EditDadozStatNar->text()).isEmpty())
            return fail(tr("Zadajte štát narodenia podľa číselníka..."), EditDadozStatNar);
    } catch (const std::exception &e) {
        return dbFailed(e);
    }
    return true;
}

bool TfrMiestoNar::EditDadozMiestoNarTest()
{
    // Abroad the municipality must be given and the state must be a code-list state; the district
    // is not checked.
    if (CheckBoxZahrNar->isChecked())
        return EditDadozMiestoNarZahrTest() && EditDadozStatNarZahrTest();
    if (EditDadozMiestoNar->text().trimmed().isEmpty())
        return fail(tr("Zadajte miesto narodenia..."), EditDadozMiestoNar);
    if (EditDadozOkresNar->text().trimmed().isEmpty())
        return fail(tr("Zadajte okres narodenia..."), EditDadozOkresNar);
    try {
        // At home both fields must be filled and the pair must exist together in the code list, so
        // a municipality typed with the wrong district fails.
        if (CodeListLookup::obceVOkrese(TestAdsQuery, EditDadozMiestoNar->text(), EditDadozOkresNar->text()).isEmpty())
            return fail(tr("Zadajte miesto a okres narodenia podľa číselníka..."), EditDadozMiestoNar);
    } catch (const std::exception &e) {
        return dbFailed(e);
    }
    return true;
}

void TfrMiestoNar::VycistitPolia()
{
    // Unticking and reapplying the home mode refills the state with the Slovak Republic, which is
    // why only the municipality and district are cleared here.
    CheckBoxZahrNar->setChecked(false);
    CheckBoxZahrNarClick();
    EditDadozMiestoNar->clear();
    EditDadozOkresNar->clear();
}

BirthPlace TfrMiestoNar::value() const
{
    return {CheckBoxZahrNar->isChecked(), EditDadozMiestoNar->text().trimmed(), EditDadozOkresNar->text().trimmed(),
            EditDadozStatNar->text().trimmed()};
}

void TfrMiestoNar::setValue(const BirthPlace &v)
{
    // The mode is applied before the texts, so the locked home state is set first; a stored state
    // is written only for a birth abroad.
    CheckBoxZahrNar->setChecked(v.ZahrNar);
    CheckBoxZahrNarClick();
    EditDadozMiestoNar->setText(v.MiestoNar);
    EditDadozOkresNar->setText(v.OkresNar);
    if (v.ZahrNar)
        EditDadozStatNar->setText(v.StatNar);
}
