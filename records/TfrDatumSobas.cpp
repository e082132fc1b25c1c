/*
 * Holds one optional date, of the marriage, with its calendar button. TestDatumIsOK returns at
 * once for an empty text, so only a typed date goes through TfrDatum::TestDatum.
 */
#include "TfrDatumSobas.h"

#include "DateText.h"
#include "Kontroly.h"
#include "StayDateRules.h"
#include "TEditDadoz.h"
#include "TfrDatum.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace StayDateRules;

TfrDatumSobas::TfrDatumSobas(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    frDatum1 = new TfrDatum(this);
    frDatum1->LabelDatum->setText(tr("Dátum sobáša"));
    frDatum1->SkipPrazdnyTest = true;
    frDatum1->EditDadozDatum->setButtonVisible(true);   // the calendar
    row->addWidget(frDatum1);
    connect(frDatum1->EditDadozDatum, &TEditDadoz::textChanged, this, &TfrDatumSobas::changed);
}

void TfrDatumSobas::TestDatumIsOK(bool &Stop)
{
    // Resets Stop first, so a value the caller left in it cannot fail an empty date.
    Stop = false;
    if (text(frDatum1).isEmpty())
        return;
    frDatum1->TestDatum(Stop, frDatum1->EditDadozDatum);
}

void TfrDatumSobas::VycistitPolia()
{
    frDatum1->VycistitPolia();
}
