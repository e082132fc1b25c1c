/*
 * Shows the start and expected end of a temporary residence as two TfrDatum frames side by side
 * and checks them as one period. Leaving the end date by Tab runs TestDatInterval, which tests the
 * end as an optional date and then applies test90. frDatumPPTest runs start, end and interval in
 * turn before saving. value() and setValue() convert between the edits' text and a StayPeriod.
 */
#include "TfrDatumPP.h"

#include "DateText.h"
#include "Kontroly.h"
#include "StayDateRules.h"
#include "TEditDadoz.h"
#include "TfrDatum.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace StayDateRules;

TfrDatumPP::TfrDatumPP(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    frDatum1 = new TfrDatum(this);
    frDatum1->LabelDatum->setText(tr("Dátum prihl."));
    frDatum2 = new TfrDatum(this);
    frDatum2->LabelDatum->setText(tr("Prech.pob.do:"));
    for (TfrDatum *frame : {frDatum1, frDatum2})
        frame->EditDadozDatum->setButtonVisible(true);   // the calendar; a host that locks a date hides it
    row->addWidget(frDatum1);
    row->addWidget(frDatum2);
    row->addStretch();
    makeEnd(frDatum2);
    connect(frDatum2->EditDadozDatum, &TEditDadoz::tabExit, this, [this] {
        bool stop = false;
        TestDatInterval(stop);
    });
    connect(frDatum1->EditDadozDatum, &TEditDadoz::textChanged, this, &TfrDatumPP::changed);
    connect(frDatum2->EditDadozDatum, &TEditDadoz::textChanged, this, &TfrDatumPP::changed);
}

void TfrDatumPP::TestDatInterval(bool &Stop)
{
    // Marks the end date as optional before testing it, so an empty end does not stop the check.
    frDatum2->SkipPrazdnyTest = true;
    frDatum2->TestDatumIsOK(Stop, frDatum2->EditDadozDatum);
    if (!Stop)
        test90(frDatum1, frDatum2, tr("Prechodný pobyt len na viac ako 90 dní!"), Stop);
}

bool TfrDatumPP::frDatumPPTest()
{
    bool stop = false;
    // Each later check runs only while stop is still false, so the first failing step ends the
    // chain and decides the result.
    frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
    if (!stop)
        frDatum2->TestDatumIsOK(stop, frDatum2->EditDadozDatum);
    if (!stop)
        test90(frDatum1, frDatum2, tr("Prechodný pobyt len na viac ako 90 dní!"), stop);
    return !stop;
}

void TfrDatumPP::VycistitPolia()
{
    frDatum1->VycistitPolia();
    frDatum2->VycistitPolia();
}

StayPeriod TfrDatumPP::value() const
{
    return {DateText::parseDate(text(frDatum1)), DateText::parseDate(text(frDatum2))};
}

void TfrDatumPP::setValue(const StayPeriod &v)
{
    frDatum1->EditDadozDatum->setText(dateText(v.Od));
    frDatum2->EditDadozDatum->setText(dateText(v.Do));
}
