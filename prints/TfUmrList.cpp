/*
 * Builds the death certificate and death notification form on TfMatrikaDoklad and pre-fills it
 * from stored procedures. The form adds a birth-number block with sex, birth and death data, and
 * two permanent-residence lines. GetObcan, GetTP, GetPP and GetVyradUm each read by the RC1 and
 * RC2 members through vstup. Each runs inside predvypln, which turns an exception into an error
 * box and OK false. osoba copies a person's fields into the edits, and NastavAdresu lays address
 * parts out into the two lines. stlpce, texty and kontroly give the base class the report's
 * columns, the current texts and the checks run before printing.
 */
#include "TfUmrList.h"

#include "DateText.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "Procs.h"
#include "RCBlok.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "TfrRCDadoz.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using MatrikaRiadok::Druh;

// One flag shared by all instances of this form and handed to the base class by reference through
// busyFlag.
bool TfUmrList::s_busy = false;

// The two document names pair by position with their two report files.
TfUmrList::TfUmrList(QWidget *parent)
    : TfMatrikaDoklad({tr("Úmrtný list / Oznámenie o úmrtí"),
                       {tr("Úmrtný list"), tr("Oznámenie o úmrtí")},
                       {QStringLiteral("REPORT\\umrtny_list.pts"), QStringLiteral("REPORT\\ozn_umrti.pts")},
                       tr("úmrtí")},
                      parent)
{
    auto *narodenie = new QGroupBox(tr("Rodné číslo, dátum a miesto narodenia"), this);
    auto *g = new QGridLayout(narodenie);
    frRC1 = new TfrRCDadoz(narodenie);
    // RCBlok wraps the birth-number frame and later supplies the sex combo, the date-of-birth
    // setup, the sex text and the checks.
    rcOsoba = new RCBlok(frRC1);
    // The frame spans two rows of column 0, so each label and its edit stack beside it in the
    // columns to the right.
    g->addWidget(frRC1, 0, 0, 2, 1);
    auto *lPohl = new QLabel(tr("Pohlavie"), narodenie);
    AComboBoxPohlavie = rcOsoba->pridajPohlavie(narodenie);
    lPohl->setBuddy(AComboBoxPohlavie);
    g->addWidget(lPohl, 0, 1);
    g->addWidget(AComboBoxPohlavie, 1, 1);
    auto *lMiesto = new QLabel(tr("Miesto narodenia"), narodenie);
    EditDadozMiestoNar = edit(50, narodenie);
    lMiesto->setBuddy(EditDadozMiestoNar);
    g->addWidget(lMiesto, 0, 2);
    g->addWidget(EditDadozMiestoNar, 1, 2);
    // Only the birth-place column takes spare width.
    g->setColumnStretch(2, 1);
    telo()->addWidget(narodenie);

    auto *udaje = new QGridLayout;
    frDatumUmr = datum(tr("Dátum úmrtia"));
    udaje->addWidget(frDatumUmr, 0, 0, 1, 2);
    auto *lMiestoUmr = new QLabel(tr("Miesto úmrtia"), this);
    EditDadozMiestoUmr = edit(50);
    lMiestoUmr->setBuddy(EditDadozMiestoUmr);
    mnuMUmr = doplnMenu(EditDadozMiestoUmr);
    udaje->addWidget(lMiestoUmr, 1, 0);
    udaje->addWidget(EditDadozMiestoUmr, 1, 1);
    auto *lMePr = new QLabel(tr("Meno a priezvisko"), this);
    EditDadozMePr = edit(60);
    lMePr->setBuddy(EditDadozMePr);
    udaje->addWidget(lMePr, 2, 0);
    udaje->addWidget(EditDadozMePr, 2, 1);
    auto *lRodeny = new QLabel(tr("Rodený(á)"), this);
    EditDadozRodeny = edit(36);
    lRodeny->setBuddy(EditDadozRodeny);
    udaje->addWidget(lRodeny, 3, 0);
    udaje->addWidget(EditDadozRodeny, 3, 1);
    telo()->addLayout(udaje);

    auto *pobyt = new QGroupBox(tr("Trvalý pobyt  - "), this);
    auto *p = new QGridLayout(pobyt);
    EditDadozAdrR1 = edit(50, pobyt);
    EditDadozAdrR2 = edit(50, pobyt);
    auto *l1 = new QLabel(QStringLiteral("r1"), pobyt);
    auto *l2 = new QLabel(QStringLiteral("r2"), pobyt);
    l1->setBuddy(EditDadozAdrR1);
    l2->setBuddy(EditDadozAdrR2);
    p->addWidget(l1, 0, 0);
    p->addWidget(EditDadozAdrR1, 0, 1);
    p->addWidget(l2, 1, 0);
    p->addWidget(EditDadozAdrR2, 1, 1);
    telo()->addWidget(pobyt);

    // Only RC1 is refreshed from the edit when the block signals rc1Left; RC2 keeps the value the
    // caller set.
    connect(rcOsoba, &RCBlok::rc1Left, this, [this] { RC1 = frRC1->EditDadozRC1->text(); });

    // Tab order runs from the base class's document date and register fields, through the birth,
    // death and residence edits, to the registrar edit.
    QWidget *poradie[] = {frDatum1->EditDadozDatum, EditDadozZvazok, EditDadozRocnik, EditDadozStrana, EditDadozPorC,
                          frRC1->EditDadozRC1, frRC1->EditDadozRC2, frRC1->EditDadozDatNar, EditDadozMiestoNar,
                          frDatumUmr->EditDadozDatum, EditDadozMiestoUmr, EditDadozMePr, EditDadozRodeny,
                          EditDadozAdrR1, EditDadozAdrR2, EditDadozMatrikar};
    // Starting at 1 links each widget to its predecessor: 16 widgets give 15 setTabOrder calls.
    for (size_t i = 1; i < std::size(poradie); ++i)
        setTabOrder(poradie[i - 1], poradie[i]);
}

// Returns the static flag itself, so the base class's changes are seen by every instance.
bool &TfUmrList::busyFlag() const
{
    return s_busy;
}

// Hook the base class calls when the form is shown; the block prepares its date-of-birth field.
void TfUmrList::naZobrazenie()
{
    rcOsoba->NastavDatNar();
}


// The person's number and the silent switch, the parameters of every read here.
template <typename Proc> typename Proc::In TfUmrList::vstup(bool silent) const
{
    typename Proc::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    in.Silent = silent;
    return in;
}

// OK starts true and drops to false only when the call throws a std::exception. The override
// cursor is popped before the error box appears. Other exception types pass through with OK still
// true.
template <typename Call> void TfUmrList::predvypln(bool &OK, Call call)
{
    OK = true;
    try {
        call();
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        OK = false;
    }
}

// A template so the output structures of GetObcan and GetVyradUM share one filler; any Out with
// these fields fits.
template <typename Out> void TfUmrList::osoba(const Out &out)
{
    EditDadozMePr->setText(MatrikaRiadok::celeMeno(out.TitulPred, out.Meno, out.Priezv, out.TitulZa));
    EditDadozRodeny->setText(out.Rodeny);
    frRC1->EditDadozDatNar->setText(DateText::formatDate(out.DatNar));
    rcOsoba->zobrazPohlavie(out.Pohlavie);
    EditDadozMiestoNar->setText(out.MiestoNar);
    // An invalid death date leaves whatever is already in the edit.
    if (out.DatUmr.isValid())
        frDatumUmr->EditDadozDatum->setText(DateText::formatDate(out.DatUmr));
    EditDadozMiestoUmr->setText(out.MiestoUmr);
    // The birth-number edits take the members RC1 and RC2, not values from out.
    frRC1->EditDadozRC1->setText(RC1);
    frRC1->EditDadozRC2->setText(RC2);
}

void TfUmrList::GetObcan(bool &OK)
{
    predvypln(OK, [this] {
        // When the procedure returns nothing, a default-constructed Out is shown, so the edits are
        // overwritten rather than left. This read passes true for Silent; the others pass false.
        osoba(Procs::GetObcan::call(fDM->RAConnection(), vstup<Procs::GetObcan>(true)).value_or(Procs::GetObcan::Out{}));
    });
}

void TfUmrList::GetTP(bool &OK)
{
    predvypln(OK, [this] {
        const auto out = Procs::GetObcanTP::call(fDM->RAConnection(), vstup<Procs::GetObcanTP>(false));
        // The address is left untouched when there is no row, when TP_Je is absent or false, or
        // when TP_Bez is absent.
        if (!out || !out->TP_Je.value_or(false) || !out->TP_Bez)
            return;
        // With TP_Bez true, the first line gets fDM->DetailNazov and the second is emptied.
        if (*out->TP_Bez) {
            EditDadozAdrR1->setText(fDM->DetailNazov);
            EditDadozAdrR2->clear();
            return;
        }
        // House and orientation numbers are first assembled by the MatrikaRiadok helpers from
        // their separate parts.
        NastavAdresu(out->TP_Obec, out->TP_NazCObce, MatrikaRiadok::cisloDomu(out->TP_CisDomu), out->TP_NazUlica,
                     MatrikaRiadok::cisloOrientacne(out->TP_CisOrien, out->TP_CisOrienZn));
    });
}

void TfUmrList::GetPP(bool &OK)
{
    predvypln(OK, [this] {
        const auto out = Procs::GetObcanPP::call(fDM->RAConnection(), vstup<Procs::GetObcanPP>(false));
        if (!out)
            return;
        // No TP_Je or TP_Bez test here; the orientation number comes already combined in
        // TP_CisOrienAll.
        NastavAdresu(out->TP_Obec, out->TP_NazCObce, out->TP_CisDomu, out->TP_NazUlica, out->TP_CisOrienAll);
    });
}

void TfUmrList::GetVyradUm(bool &OK)
{
    predvypln(OK, [this] {
        const auto out = Procs::GetVyradUM::call(fDM->RAConnection(), vstup<Procs::GetVyradUM>(false));
        if (!out)
            return;
        // The person is filled first, then the address. A missing TP_Bez counts as false and falls
        // through to composing the address.
        osoba(*out);
        if (out->TP_Bez.value_or(false)) {
            EditDadozAdrR1->setText(fDM->DetailNazov);
            EditDadozAdrR2->clear();
            return;
        }
        NastavAdresu(out->TP_Obec, out->TP_Cast, MatrikaRiadok::cisloDomu(out->TP_CisDomu), out->TP_Ulica,
                     MatrikaRiadok::cisloOrientacne(out->TP_CisOrien, out->TP_CisOrienZn));
    });
}

void TfUmrList::NastavAdresu(const QString &obec, const QString &cast, const QString &cisDomu, const QString &ulica,
                             const QString &cisOrien)
{
    // The layout into two lines is done by MatrikaRiadok::NastavAdresu, which also receives
    // fDM->DetailNazov.
    const MatrikaRiadok::Adresa a = MatrikaRiadok::NastavAdresu(obec, cast, cisDomu, ulica, cisOrien, fDM->DetailNazov);
    EditDadozAdrR1->setText(a.r1);
    EditDadozAdrR2->setText(a.r2);
}

// Text sizes equal the numbers given to edit() in the constructor, for example MiestoUmr 50, MePr
// 60 and Rodeny 36. Date and memo entries carry no size.
QList<MatrikaRiadok::Stlpec> TfUmrList::stlpce() const
{
    return {
        {QStringLiteral("Cislo"), Druh::Text, 20},      {QStringLiteral("Zvazok"), Druh::Text, 10},
        {QStringLiteral("Rocnik"), Druh::Text, 10},     {QStringLiteral("Strana"), Druh::Text, 10},
        {QStringLiteral("PorC"), Druh::Text, 10},       {QStringLiteral("DatUmr"), Druh::Datum},
        {QStringLiteral("MiestoUmr"), Druh::Text, 50},  {QStringLiteral("MePr"), Druh::Text, 60},
        {QStringLiteral("Rodeny"), Druh::Text, 36},     {QStringLiteral("AdrR1"), Druh::Text, 50},
        {QStringLiteral("AdrR2"), Druh::Text, 50},      {QStringLiteral("RC1"), Druh::Text, 6},
        {QStringLiteral("RC2"), Druh::Text, 4},         {QStringLiteral("DatNar"), Druh::Datum},
        {QStringLiteral("Pohlavie"), Druh::Pohlavie, 1}, {QStringLiteral("MiestoNar"), Druh::Text, 50},
        {QStringLiteral("Matrikar"), Druh::Text, 50},   {QStringLiteral("Poznamka"), Druh::Memo},
        {QStringLiteral("Dna"), Druh::Datum},
    };
}

QHash<QString, QString> TfUmrList::texty() const
{
    // Keys inserted below replace equal keys from spolocneTexty.
    QHash<QString, QString> t = spolocneTexty();
    t.insert({
        {QStringLiteral("DatUmr"), frDatumUmr->EditDadozDatum->text()},
        {QStringLiteral("MiestoUmr"), EditDadozMiestoUmr->text()},
        {QStringLiteral("MePr"), EditDadozMePr->text()},
        {QStringLiteral("Rodeny"), EditDadozRodeny->text()},
        {QStringLiteral("AdrR1"), EditDadozAdrR1->text()},
        {QStringLiteral("AdrR2"), EditDadozAdrR2->text()},
        {QStringLiteral("RC1"), frRC1->EditDadozRC1->text()},
        {QStringLiteral("RC2"), frRC1->EditDadozRC2->text()},
        {QStringLiteral("DatNar"), frRC1->EditDadozDatNar->text()},
        {QStringLiteral("Pohlavie"), rcOsoba->pohlavie()},
        {QStringLiteral("MiestoNar"), EditDadozMiestoNar->text()},
    });
    return t;
}

// Checks run in order: birth number, then the two dates, then the date of birth; the first failure
// sets Stop and ends them.
void TfUmrList::kontroly(bool &Stop)
{
    if (!rcOsoba->TestRC()) {
        Stop = true;
        return;
    }
    // The document date is tested before the death date.
    for (TfrDatum *d : {frDatum1, frDatumUmr}) {
        testDatum(d, Stop);
        if (Stop)
            return;
    }
    // A blank date of birth is allowed and skips its test.
    if (!frRC1->EditDadozDatNar->text().trimmed().isEmpty())
        rcOsoba->TestDatNar(Stop);
}

// The death date is passed exactly as typed.
QString TfUmrList::datumParametra4() const
{
    return frDatumUmr->EditDadozDatum->text();
}
