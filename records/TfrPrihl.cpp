/*
 * Assembles the person block from the birth number, name, place of birth, identity card and
 * citizenship frames plus the nationality and marital status combos, and relays each part's
 * changed() as its own. value() reads every part into one PersonBlock and setValue() writes it
 * back; frPrihlTest() runs the birth number check, then the name check. Entering the birth surname
 * field fills it from the surname when empty.
 */
#include "TfrPrihl.h"

#include "DateText.h"
#include "FrameInput.h"
#include "NationalityItems.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfrCOP.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrPrMeno.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TfrPrihl::TfrPrihl(QWidget *parent) : QWidget(parent)
{
    buildUi();
    connect(frPrMeno1->EditDadozRodeny, &TEditDadoz::entered, this, &TfrPrihl::frPrMeno1EditDadozRodenyEnter);
    connect(frRCPrihl1, &TfrRCPrihl::changed, this, &TfrPrihl::changed);
    connect(frPrMeno1, &TfrPrMeno::changed, this, &TfrPrihl::changed);
    connect(frMiestoNar1, &TfrMiestoNar::changed, this, &TfrPrihl::changed);
    connect(frCOP1, &TfrCOP::changed, this, &TfrPrihl::changed);
    connect(frObcanSR1, &TfrObcanSR::changed, this, &TfrPrihl::changed);
    for (TAComboBox *combo : {AComboBoxNarodnost, AComboBoxRodStav})
        connect(combo, &TAComboBox::currentIndexChanged, this, &TfrPrihl::changed);
    // The nationality text is relayed too, so typing into the combo counts as a change even when
    // no item index changes.
    connect(AComboBoxNarodnost, &TAComboBox::editTextChanged, this, &TfrPrihl::changed);
}

void TfrPrihl::buildUi()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    frRCPrihl1 = new TfrRCPrihl(this);
    frRCPrihl1->frRC1->LabelRC->setText(tr("RČ"));
    frRCPrihl1->frRC1->LabelDatNar->setText(tr("Dátum narodenia"));
    // The clerk cannot type the birth date; setValue() fills it through SetDatNar() after the
    // birth number.
    frRCPrihl1->frRC1->EditDadozDatNar->setEnabled(false);
    frPrMeno1 = new TfrPrMeno(this);
    for (QLabel *label : {frPrMeno1->LabelPriezv, frPrMeno1->LabelMeno})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PanelMiestoNar = new QLabel(tr("Miesto narodenia"), this);
    PanelMiestoNar->setAutoFillBackground(true);
    PanelMiestoNar->setBackgroundRole(QPalette::Mid);
    PanelMiestoNar->setAlignment(Qt::AlignCenter);
    frMiestoNar1 = new TfrMiestoNar(this);
    // The title is blanked because PanelMiestoNar above the frame carries the caption.
    frMiestoNar1->GroupBoxNarodenie->setTitle(QString());
    frCOP1 = new TfrCOP(this);
    frCOP1->LabelOPVydany->setText(tr("vyd."));
    frObcanSR1 = new TfrObcanSR(this);
    // Hidden, so TfrObcanSR::VycistitPolia() skips it: it keeps its default tick or the value from
    // setValue(), and value() still reads it.
    frObcanSR1->CheckBoxObcanSR->hide();
    LabelNarodnost = new QLabel(tr("Národnosť"), this);
    AComboBoxNarodnost = new TAComboBox(this);
    NationalityItems::setupNarodnost(AComboBoxNarodnost);
    LabelRodStav = new QLabel(tr("Rodinný stav"), this);
    AComboBoxRodStav = new TAComboBox(this);
    NationalityItems::setupRodStav(AComboBoxRodStav);
    LabelNarodnost->setBuddy(AComboBoxNarodnost);
    LabelRodStav->setBuddy(AComboBoxRodStav);

    grid->addWidget(frRCPrihl1, 0, 0);
    // The name frame spans rows 1 to 3 of column 0, beside the place of birth, identity card and
    // citizenship rows.
    grid->addWidget(frPrMeno1, 1, 0, 3, 1);
    grid->addWidget(PanelMiestoNar, 0, 1);
    grid->addWidget(frMiestoNar1, 1, 1);
    grid->addWidget(frCOP1, 2, 1);
    grid->addWidget(frObcanSR1, 3, 1);
    auto *combos = new QHBoxLayout;
    combos->addWidget(LabelNarodnost);
    combos->addWidget(AComboBoxNarodnost, 1);
    combos->addWidget(LabelRodStav);
    combos->addWidget(AComboBoxRodStav, 1);
    grid->addLayout(combos, 4, 0, 1, 2);
}

void TfrPrihl::frPrMeno1EditDadozRodenyEnter()
{
    TEditDadoz *rodeny = frPrMeno1->EditDadozRodeny;
    // Copies only into an empty, editable field, so a typed birth surname is kept; the surname is
    // copied untrimmed.
    if (rodeny->text().trimmed().isEmpty() && !rodeny->isReadOnly())
        rodeny->setText(frPrMeno1->EditDadozPriezv->text());
}

bool TfrPrihl::frPrihlTest()
{
    // Stops at the first failing check, so the name is not validated while the birth number is
    // wrong.
    return frRCPrihl1->frRC1->EditDadozRCTest() && frPrMeno1->EditDadozMenoPrTest();
}

void TfrPrihl::VycistitPolia()
{
    frRCPrihl1->frRC1->VycistitPolia();
    frRCPrihl1->VycistitPolia();
    frPrMeno1->VycistitPolia();
    frMiestoNar1->VycistitPolia();
    frObcanSR1->VycistitPolia();
    frCOP1->VycistitPolia();
    // Index -1 plus an empty edit text leaves nationality blank, while marital status falls back
    // to its first entry.
    AComboBoxNarodnost->setCurrentIndex(-1);
    AComboBoxNarodnost->setEditText(QString());
    AComboBoxRodStav->setCurrentIndex(0);
}

PersonBlock TfrPrihl::value() const
{
    PersonBlock p;
    p.RC1 = frRCPrihl1->frRC1->rc1();
    p.RC2 = frRCPrihl1->frRC1->rc2();
    p.DatNar = DateText::parseDate(frRCPrihl1->frRC1->EditDadozDatNar->text());
    p.Pohlavie = frRCPrihl1->pohlavie();
    p.name = frPrMeno1->value();
    p.birth = frMiestoNar1->value();
    p.COP = frCOP1->EditDadozCOP->text().trimmed();
    p.VydalOP = frCOP1->EditDadozOPVydany->text().trimmed();
    p.ObcanSR = frObcanSR1->CheckBoxObcanSR->isChecked();
    p.Svojpravny = !frObcanSR1->CheckBoxNesvojpr->isChecked();
    // qMax maps no selection (-1) to code 0.
    p.Trest = qMax(0, frObcanSR1->AComboBoxTrest->currentIndex());
    p.Narodnost = AComboBoxNarodnost->currentText().trimmed();
    p.RodStav = qMax(0, AComboBoxRodStav->currentIndex());
    return p;
}

void TfrPrihl::setValue(const PersonBlock &v)
{
    frRCPrihl1->frRC1->EditDadozRC1->setText(v.RC1);
    frRCPrihl1->frRC1->EditDadozRC2->setText(v.RC2);
    frRCPrihl1->frRC1->SetDatNar();
    // "M" gives index 0, "Z" gives 1 and anything else -1, no selection; the change handler is
    // then run directly.
    frRCPrihl1->AComboBoxPohlavie->setCurrentIndex(v.Pohlavie == QLatin1String("M") ? 0
                                                   : v.Pohlavie == QLatin1String("Z") ? 1
                                                                                      : -1);
    frRCPrihl1->AComboBoxPohlavieChange();
    frPrMeno1->setValue(v.name);
    frMiestoNar1->setValue(v.birth);
    frCOP1->EditDadozCOP->setText(v.COP);
    frCOP1->EditDadozOPVydany->setText(v.VydalOP);
    frObcanSR1->CheckBoxObcanSR->setChecked(v.ObcanSR);
    frObcanSR1->CheckBoxNesvojpr->setChecked(!v.Svojpravny);
    frObcanSR1->AComboBoxTrest->setCurrentIndex(qBound(0, v.Trest, 2));
    // findText gives -1 for a nationality not in the list, leaving no item selected; setEditText
    // then puts the stored text into the edit field anyway.
    const int n = AComboBoxNarodnost->findText(v.Narodnost);
    AComboBoxNarodnost->setCurrentIndex(n);
    AComboBoxNarodnost->setEditText(v.Narodnost);
    // Out-of-range codes fall back to 0, so 7 becomes 0, unlike Trest above, which qBound clamps
    // so 5 becomes 2 and -1 becomes 0.
    AComboBoxRodStav->setCurrentIndex(v.RodStav >= 0 && v.RodStav <= 5 ? v.RodStav : 0);
}
