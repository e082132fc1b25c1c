/*
 * Edits the start and end of a stay abroad and shows its length in days beside them. Leaving
 * either date recomputes the count with Kontroly::PocetDni. Leaving the end by Tab runs
 * TestDatInterval, which tests the end as optional and then applies test90. frDatumZPTest checks
 * start, end and interval in order before saving, and setValue refreshes the count after filling
 * both edits.
 */
#include "TfrDatumZP.h"

#include "DateText.h"
#include "Kontroly.h"
#include "StayDateRules.h"
#include "TEditDadoz.h"
#include "TfrDatum.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace StayDateRules;

TfrDatumZP::TfrDatumZP(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    frDatum1 = new TfrDatum(this);
    frDatum1->LabelDatum->setText(tr("Pobyt v zahraničí od:"));
    frDatum2 = new TfrDatum(this);
    frDatum2->LabelDatum->setText(tr("do:"));
    LabelPocDni = new QLabel(tr("(0 dní)"), this);
    LabelPocDni->hide();
    row->addWidget(frDatum1);
    row->addWidget(frDatum2);
    row->addWidget(LabelPocDni);
    row->addStretch();
    makeEnd(frDatum2);
    for (TfrDatum *frame : {frDatum1, frDatum2}) {
        frame->EditDadozDatum->setButtonVisible(true);   // the calendar; a host that locks a date hides it
        connect(frame->EditDadozDatum, &TEditDadoz::exited, this, &TfrDatumZP::frDatum1EditDadozDatumExit);
        connect(frame->EditDadozDatum, &TEditDadoz::textChanged, this, &TfrDatumZP::changed);
    }
    connect(frDatum2->EditDadozDatum, &TEditDadoz::tabExit, this, [this] {
        bool stop = false;
        TestDatInterval(stop);
    });
}

QString TfrDatumZP::pocetDniText(int n)
{
    const int m = qAbs(n);
    // The form is chosen by the absolute count: 1 gives "deň", 2 to 4 give "dni", anything else, 0
    // and 5 included, gives "dní". The sign stays in the number, so -3 becomes "(-3 dni)".
    const QString unit = m == 1 ? tr(" deň)") : m >= 2 && m <= 4 ? tr(" dni)") : tr(" dní)");
    return QLatin1Char('(') + QString::number(n) + unit;
}

void TfrDatumZP::frDatum1EditDadozDatumExit()
{
    const int n = Kontroly::PocetDni(text(frDatum1), text(frDatum2));
    LabelPocDni->setText(pocetDniText(n));
    // A count of zero or below hides the label instead of showing it.
    LabelPocDni->setVisible(n > 0);
}

void TfrDatumZP::Test90dniProc(bool &Stop)
{
    test90(frDatum1, frDatum2, tr("Prechodný pobyt v zahraničí len na viac ako 90 dní!"), Stop);
}

void TfrDatumZP::TestDatInterval(bool &Stop)
{
    frDatum2->SkipPrazdnyTest = true;
    frDatum2->TestDatumIsOK(Stop, frDatum2->EditDadozDatum);
    if (!Stop)
        Test90dniProc(Stop);
}

bool TfrDatumZP::frDatumZPTest()
{
    bool stop = false;
    frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
    if (!stop)
        frDatum2->TestDatumIsOK(stop, frDatum2->EditDadozDatum);
    if (!stop)
        Test90dniProc(stop);
    return !stop;
}

void TfrDatumZP::VycistitPolia()
{
    frDatum1->VycistitPolia();
    frDatum2->VycistitPolia();
    LabelPocDni->hide();
}

StayPeriod TfrDatumZP::value() const
{
    return {DateText::parseDate(text(frDatum1)), DateText::parseDate(text(frDatum2))};
}

void TfrDatumZP::setValue(const StayPeriod &v)
{
    frDatum1->EditDadozDatum->setText(dateText(v.Od));
    frDatum2->EditDadozDatum->setText(dateText(v.Do));
    frDatum1EditDadozDatumExit();
}
