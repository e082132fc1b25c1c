/*
 * Builds three date frames: temporary residence (registration date and optional end), stay abroad
 * (start, optional end and a day-count label) and marriage date (optional). The two stay frames
 * each wrap two TfrDatum frames and forward their text changes as changed(). They check the end
 * date when Tab leaves it, and test both dates on demand. value() and setValue() convert between
 * the edit texts and StayPeriod.
 */
#include "DateText.h"
#include "Kontroly.h"
#include "TEditDadoz.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrDatumZP.h"
#include "ZqFunctions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The trimmed text of a frame's date edit. The tests below treat an empty text as a date not
// given.
QString text(const TfrDatum *frame)
{
    return frame->EditDadozDatum->text().trimmed();
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The end date: optional, checked by the host's interval test instead of the frame's own.
void makeEnd(TfrDatum *end)
{
    end->SkipPrazdnyTest = true;
    QObject::disconnect(end->EditDadozDatum, &TEditDadoz::tabExit, end, nullptr);
}

// The 90-day rule of both periods: a period of both dates must be longer than 90 days.
void test90(TfrDatum *start, TfrDatum *end, const QString &message, bool &Stop)
{
    Stop = false;
    if (text(start).isEmpty() || text(end).isEmpty() || Kontroly::ViacAko90Dni(text(start), text(end)))
        return;
    ZqFunctions::ZobrazChybu(message, end->EditDadozDatum, QMessageBox::Critical, true);
    Stop = true;
}

} // namespace

// ---- Temporary residence ----

TfrDatumPP::TfrDatumPP(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    frDatum1 = new TfrDatum(this);
    frDatum1->LabelDatum->setText(tr("Dátum prihl."));
    frDatum2 = new TfrDatum(this);
    frDatum2->LabelDatum->setText(tr("Prech.pob.do:"));
    row->addWidget(frDatum1);
    row->addWidget(frDatum2);
    row->addStretch();
    // makeEnd drops only slots whose receiver is frDatum2. The interval check connected next, with
    // this as receiver, is therefore what runs on Tab out of the end.
    makeEnd(frDatum2);
    connect(frDatum2->EditDadozDatum, &TEditDadoz::tabExit, this, [this] {
        bool stop = false;
        // The result is not used here, because a refusal has already shown its message and focused
        // the end.
        TestDatInterval(stop);
    });
    connect(frDatum1->EditDadozDatum, &TEditDadoz::textChanged, this, &TfrDatumPP::changed);
    connect(frDatum2->EditDadozDatum, &TEditDadoz::textChanged, this, &TfrDatumPP::changed);
}

void TfrDatumPP::TestDatInterval(bool &Stop)
{
    // Set again before the test so that an empty end date passes the frame's own test.
    frDatum2->SkipPrazdnyTest = true;
    frDatum2->TestDatumIsOK(Stop, frDatum2->EditDadozDatum);
    if (!Stop)
        test90(frDatum1, frDatum2, tr("Prechodný pobyt len na viac ako 90 dní!"), Stop);
}

bool TfrDatumPP::frDatumPPTest()
{
    bool stop = false;
    frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
    // Each step runs only while no earlier one has stopped, so the first refusal decides the
    // result.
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
    // The texts are parsed back into dates. setValue writes them in the dd.MM.yyyy form, so a
    // value read back matches the one set.
    return {DateText::parseDate(text(frDatum1)), DateText::parseDate(text(frDatum2))};
}

void TfrDatumPP::setValue(const StayPeriod &v)
{
    frDatum1->EditDadozDatum->setText(dateText(v.Od));
    frDatum2->EditDadozDatum->setText(dateText(v.Do));
}

// ---- Stay abroad ----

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
        // Leaving either date recomputes the day count.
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
    // Slovak plural forms: 1 gives "(1 deň)", 2 to 4 give e.g. "(3 dni)", and 0 or 5 and up give
    // e.g. "(7 dní)". The absolute value picks the form, so -2 gives "(-2 dni)".
    const QString unit = m == 1 ? tr(" deň)") : m >= 2 && m <= 4 ? tr(" dni)") : tr(" dní)");
    return QLatin1Char('(') + QString::number(n) + unit;
}

void TfrDatumZP::frDatum1EditDadozDatumExit()
{
    const int n = Kontroly::PocetDni(text(frDatum1), text(frDatum2));
    LabelPocDni->setText(pocetDniText(n));
    // The label is shown only for a positive count. A count of zero or less hides it.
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
    // Setting the texts does not run the exit handler, so the day label is recomputed here.
    frDatum1EditDadozDatumExit();
}

// ---- Marriage ----

TfrDatumSobas::TfrDatumSobas(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    frDatum1 = new TfrDatum(this);
    frDatum1->LabelDatum->setText(tr("Dátum sobáša"));
    // The marriage date may stay empty.
    frDatum1->SkipPrazdnyTest = true;
    row->addWidget(frDatum1);
    connect(frDatum1->EditDadozDatum, &TEditDadoz::textChanged, this, &TfrDatumSobas::changed);
}

void TfrDatumSobas::TestDatumIsOK(bool &Stop)
{
    Stop = false;
    // An empty date passes with Stop false. A given date goes through the frame's TestDatum.
    if (text(frDatum1).isEmpty())
        return;
    frDatum1->TestDatum(Stop, frDatum1->EditDadozDatum);
}

void TfrDatumSobas::VycistitPolia()
{
    frDatum1->VycistitPolia();
}
