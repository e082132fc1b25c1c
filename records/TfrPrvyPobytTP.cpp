/*
 * Shows a shaded caption over two radio buttons for the reason a citizen is registered for
 * permanent residence the first time, and emits changed() for each watched change.
 */
#include "TfrPrvyPobytTP.h"

#include "FrameInput.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfrPrvyPobytTP::TfrPrvyPobytTP(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PopisPanel = new QLabel(tr("     Dôvod prvého prihlásenia (sa) občana na trvalý pobyt:"), this);
    PopisPanel->setAutoFillBackground(true);
    PopisPanel->setBackgroundRole(QPalette::Mid);
    PopisPanel->setMinimumHeight(22);
    rbNarod = new QRadioButton(tr("Narodenie"), this);
    rbObcianstvo = new QRadioButton(tr("Nadobudnutie štátneho občianstva Slovenskej republiky"), this);
    column->addWidget(PopisPanel);
    column->addWidget(rbNarod);
    column->addWidget(rbObcianstvo);
    FrameInput::enterAsTab(rbNarod);
    FrameInput::enterAsTab(rbObcianstvo);
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

int TfrPrvyPobytTP::PrveTPIdx() const
{
    // Birth gives 0, acquired citizenship 1, neither checked -1.
    return rbNarod->isChecked() ? 0 : rbObcianstvo->isChecked() ? 1 : -1;
}

void TfrPrvyPobytTP::setPrveTPIdx(int index)
{
    // Only 0 and 1 select a button; other values leave the current choice, so this cannot clear a
    // selection.
    if (index == 0)
        rbNarod->setChecked(true);
    else if (index == 1)
        rbObcianstvo->setChecked(true);
}
