/*
 * Lays out the citizenship box, the incapacity box and a three-entry sentence combo in one
 * margin-free row; a click on the citizenship box is passed on as obcanSRClicked() and any watched
 * change as changed().
 */
#include "TfrObcanSR.h"

#include "FrameInput.h"
#include "TAComboBox.h"

#include <QCheckBox>
#include <QHBoxLayout>

TfrObcanSR::TfrObcanSR(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    CheckBoxObcanSR = new QCheckBox(tr("Občan SR"), this);
    CheckBoxObcanSR->setChecked(true);
    CheckBoxNesvojpr = new QCheckBox(tr("Nesvojpr."), this);
    AComboBoxTrest = new TAComboBox(this);
    AComboBoxTrest->addItems({tr("0-trest: {NIE}"), tr("1-výkon trestu"), tr("2-závažný zločin")});
    AComboBoxTrest->setCurrentIndex(0);
    row->addWidget(CheckBoxObcanSR);
    row->addWidget(CheckBoxNesvojpr);
    row->addWidget(AComboBoxTrest);
    row->addStretch();
    FrameInput::enterAsTab(CheckBoxObcanSR);
    FrameInput::enterAsTab(CheckBoxNesvojpr);
    // clicked, unlike toggled, is not emitted by setChecked(), so loading a value does not run the
    // host's handler.
    connect(CheckBoxObcanSR, &QCheckBox::clicked, this, &TfrObcanSR::obcanSRClicked);
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

void TfrObcanSR::VycistitPolia()
{
    // Hidden controls keep their state, so a control a host hides keeps its value when the fields
    // are cleared.
    for (QCheckBox *box : {CheckBoxObcanSR, CheckBoxNesvojpr})
        if (!box->isHidden())
            box->setChecked(false);
    if (!AComboBoxTrest->isHidden())
        AComboBoxTrest->setCurrentIndex(0);
}
