/*
 * Builds the identity-card box with two labelled fields in a two-row grid: the card number, at
 * most 10 characters and centred, and the issuer, at most 20. Both edits go through
 * FrameInput::attach, and FrameInput::watchChanges turns any edit inside the widget into the
 * changed() signal the host listens to. VycistitPolia empties both fields.
 */
#include "TfrCOP.h"

#include "FrameInput.h"
#include "TEditDadoz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TfrCOP::TfrCOP(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBoxOP = new QGroupBox(tr("Občiansky preukaz"), this);
    outer->addWidget(GroupBoxOP);
    auto *grid = new QGridLayout(GroupBoxOP);
    LabelCOP = new QLabel(tr("číslo OP"), GroupBoxOP);
    EditDadozCOP = new TEditDadoz(GroupBoxOP);
    EditDadozCOP->setMaxLength(10);
    EditDadozCOP->setAlignment(Qt::AlignCenter);
    LabelOPVydany = new QLabel(tr("Kým vyd."), GroupBoxOP);
    EditDadozOPVydany = new TEditDadoz(GroupBoxOP);
    EditDadozOPVydany->setMaxLength(20);
    LabelCOP->setBuddy(EditDadozCOP);
    LabelOPVydany->setBuddy(EditDadozOPVydany);
    grid->addWidget(LabelCOP, 0, 0);
    grid->addWidget(EditDadozCOP, 0, 1);
    grid->addWidget(LabelOPVydany, 1, 0);
    grid->addWidget(EditDadozOPVydany, 1, 1);
    FrameInput::attach(EditDadozCOP);
    FrameInput::attach(EditDadozOPVydany);
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

void TfrCOP::VycistitPolia()
{
    EditDadozCOP->clear();
    EditDadozOPVydany->clear();
}
