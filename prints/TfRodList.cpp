/*
 * Builds the birth certificate and birth notification form on top of TfMatrikaDoklad, which
 * supplies the shared register fields and the edit(), datum(), telo(), doplnMenu() and testDatum()
 * helpers. The constructor lays out the child block and two parent blocks built by rodic(). When
 * the form is shown, naZobrazenie() reads the child by RC1/RC2 through Procs::GetObcan and then
 * completes each parent from the birth number that read put into the parent's fields. stlpce()
 * declares the printed columns, texty() supplies their values under the same keys, and kontroly()
 * checks the input before printing.
 */
#include "TfRodList.h"

#include "DateText.h"
#include "DialogService.h"
#include "FrameInput.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

using MatrikaRiadok::Druh;

// One busy flag for every TfRodList, handed to the base through busyFlag(); TfSobasList keeps its
// own.
bool TfRodList::s_busy = false;

namespace {
// Text that the citizenship menu fills in and that dopln() writes when the register marks a parent
// as a Slovak citizen.
const QString SR = QStringLiteral("Slovenská republika");
}

// The base receives the caption, the two print choices with their .pts templates in the same
// order, and the word "narodení".
TfRodList::TfRodList(QWidget *parent)
    : TfMatrikaDoklad({tr("Rodný list / Oznámenie o narodení"),
                       {tr("Rodný list"), tr("Oznámenie o narodení")},
                       {QStringLiteral("REPORT\\rodny_list.pts"), QStringLiteral("REPORT\\ozn_narod.pts")},
                       tr("narodení")},
                      parent)
{
    auto *dieta = new QGroupBox(tr("Dieťa"), this);
    auto *g = new QGridLayout(dieta);
    frRC1 = new TfrRCDadoz(dieta);
    rcDieta = new RCBlok(frRC1);
    g->addWidget(frRC1, 0, 0, 2, 2);
    auto *lPohl = new QLabel(tr("Pohlavie"), dieta);
    AComboBoxPohlavie = rcDieta->pridajPohlavie(dieta);
    lPohl->setBuddy(AComboBoxPohlavie);
    g->addWidget(lPohl, 0, 2);
    g->addWidget(AComboBoxPohlavie, 1, 2);
    auto *lMiesto = new QLabel(tr("Miesto narodenia"), dieta);
    // The lengths passed to edit() here and in rodic() equal the lengths of the matching columns
    // in stlpce() (MiestoNar 50, Meno 24, Priezv 36); change both together.
    EditDadozMiestoNar = edit(50, dieta);
    lMiesto->setBuddy(EditDadozMiestoNar);
    mnuMNarod = doplnMenu(EditDadozMiestoNar);
    g->addWidget(lMiesto, 0, 3);
    g->addWidget(EditDadozMiestoNar, 1, 3);
    auto *lMeno = new QLabel(tr("Meno"), dieta);
    EditDadozMeno = edit(24, dieta);
    lMeno->setBuddy(EditDadozMeno);
    auto *lPriezv = new QLabel(tr("Priezvisko"), dieta);
    EditDadozPriezv = edit(36, dieta);
    lPriezv->setBuddy(EditDadozPriezv);
    g->addWidget(lMeno, 2, 0);
    g->addWidget(EditDadozMeno, 3, 0, 1, 2);
    g->addWidget(lPriezv, 2, 2, 1, 2);
    g->addWidget(EditDadozPriezv, 3, 2, 1, 2);
    g->setColumnStretch(3, 1);
    telo()->addWidget(dieta);
    // When the clerk leaves the name or surname edit, its text is rewritten through
    // ZqFunctions::PrvePismenoVelke.
    for (TEditDadoz *e : {EditDadozMeno, EditDadozPriezv})
        connect(e, &TEditDadoz::exited, e, [e] { e->setText(ZqFunctions::PrvePismenoVelke(e->text())); });

    // The father's and mother's blocks sit side by side below the child block.
    auto *rodicia = new QHBoxLayout;
    Otec = rodic(tr("Otec"), tr("Rodený"));
    Matka = rodic(tr("Matka"), tr("Rodená"));
    rodicia->addWidget(Otec.group);
    rodicia->addWidget(Matka.group);
    telo()->addLayout(rodicia);


    // Tab order runs through the base's date and book fields (volume, year, page, entry number),
    // then the child's birth number, date of birth, place, name and surname.
    setTabOrder(frDatum1->EditDadozDatum, EditDadozZvazok);
    setTabOrder(EditDadozZvazok, EditDadozRocnik);
    setTabOrder(EditDadozRocnik, EditDadozStrana);
    setTabOrder(EditDadozStrana, EditDadozPorC);
    setTabOrder(EditDadozPorC, frRC1->EditDadozRC1);
    setTabOrder(frRC1->EditDadozRC1, frRC1->EditDadozRC2);
    setTabOrder(frRC1->EditDadozRC2, frRC1->EditDadozDatNar);
    setTabOrder(frRC1->EditDadozDatNar, EditDadozMiestoNar);
    setTabOrder(EditDadozMiestoNar, EditDadozMeno);
    setTabOrder(EditDadozMeno, EditDadozPriezv);
    QWidget *posledny = EditDadozPriezv;
    // Chains each parent's seven fields after the child's surname, father first, in the order they
    // are laid out, and ends on the registrar field.
    for (const Rodic *r : {&Otec, &Matka})
        for (QWidget *w : {static_cast<QWidget *>(r->MePr), static_cast<QWidget *>(r->Rod),
                           static_cast<QWidget *>(r->DNar->EditDadozDatum), static_cast<QWidget *>(r->MiestoNar),
                           static_cast<QWidget *>(r->StObcianstvo), static_cast<QWidget *>(r->RC1),
                           static_cast<QWidget *>(r->RC2)}) {
            setTabOrder(posledny, w);
            posledny = w;
        }
    setTabOrder(posledny, EditDadozMatrikar);
}

// Builds one parent's group with a six-row grid; the returned Rodic only holds pointers to widgets
// owned by the group, so copying it into Otec or Matka is fine.
TfRodList::Rodic TfRodList::rodic(const QString &caption, const QString &rodenyCaption)
{
    Rodic r;
    r.group = new QGroupBox(caption, this);
    auto *g = new QGridLayout(r.group);
    auto label = [&](const QString &text, QWidget *buddy, int row, int col) {
        auto *l = new QLabel(text, r.group);
        l->setBuddy(buddy);
        g->addWidget(l, row, col);
    };
    r.MePr = edit(60, r.group);
    r.Rod = edit(36, r.group);
    r.DNar = datum(tr("Dátum narodenia"), r.group);
    r.MiestoNar = edit(50, r.group);
    r.StObcianstvo = edit(70, r.group);
    r.RC1 = edit(6, r.group);
    r.RC2 = edit(4, r.group);
    // Both halves of the parent's birth number accept digits only, matching the 6 and 4 character
    // columns OtRC1/OtRC2 and MaRC1/MaRC2.
    FrameInput::digitsOnly(r.RC1);
    FrameInput::digitsOnly(r.RC2);
    label(tr("Meno a priezvisko"), r.MePr, 0, 0);
    g->addWidget(r.MePr, 0, 1, 1, 3);
    label(rodenyCaption, r.Rod, 1, 0);
    g->addWidget(r.Rod, 1, 1, 1, 3);
    g->addWidget(r.DNar, 2, 0, 1, 4);
    label(tr("Miesto narodenia"), r.MiestoNar, 3, 0);
    g->addWidget(r.MiestoNar, 3, 1, 1, 3);
    label(tr("Štátne občianstvo"), r.StObcianstvo, 4, 0);
    g->addWidget(r.StObcianstvo, 4, 1, 1, 3);
    label(tr("Rodné číslo"), r.RC1, 5, 0);
    auto *rc = new QHBoxLayout;
    rc->addWidget(r.RC1);
    rc->addWidget(new QLabel(QStringLiteral("/"), r.group));
    rc->addWidget(r.RC2);
    rc->addStretch();
    g->addLayout(rc, 5, 1, 1, 3);
    // Sizes the birth-number edits to their digit count plus 16 px of frame; with a 7 px wide "0",
    // RC1 is 7*6+16 = 58 px and RC2 is 7*4+16 = 44 px.
    const int digit = r.RC1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    r.RC1->setFixedWidth(digit * 6 + 16);
    r.RC2->setFixedWidth(digit * 4 + 16);
    // A right click on the citizenship edit opens a one-item menu that replaces its text with SR.
    auto *menu = new QMenu(r.StObcianstvo);
    QAction *sr = menu->addAction(tr("Doplniť text \"Slovenská republika\""));
    TEditDadoz *obc = r.StObcianstvo;
    obc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(obc, &QWidget::customContextMenuRequested, obc, [obc, menu](const QPoint &p) { menu->exec(obc->mapToGlobal(p)); });
    connect(sr, &QAction::triggered, obc, [obc] { obc->setText(SR); });
    return r;
}

bool &TfRodList::busyFlag() const
{
    return s_busy;
}

// The parents are completed after GetObcan because dopln() reads the parent birth numbers that
// GetObcan has just written. The OK result is not used here.
void TfRodList::naZobrazenie()
{
    bool ok = false;
    GetObcan(ok);
    GetOtec();
    GetMatka();
    rcDieta->NastavDatNar();
}


// Reads the child silently by RC1/RC2. When no row comes back, a default Out is used, so every
// field below is still written, from that Out's default values.
void TfRodList::GetObcan(bool &OK)
{
    OK = true;
    Procs::GetObcan::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    in.Silent = true;
    try {
        const auto out = Procs::GetObcan::call(fDM->RAConnection(), in).value_or(Procs::GetObcan::Out{});
        // The RC edits always receive the caller's RC1/RC2, whether or not a row was found.
        frRC1->EditDadozRC1->setText(RC1);
        frRC1->EditDadozRC2->setText(RC2);
        EditDadozPriezv->setText(out.Priezv.trimmed());
        EditDadozMeno->setText(out.Meno.trimmed());
        frRC1->EditDadozDatNar->setText(DateText::formatDate(out.DatNar));
        rcDieta->zobrazPohlavie(out.Pohlavie);
        EditDadozMiestoNar->setText(out.MiestoNar);
        Otec.RC1->setText(out.OtecRC1);
        Otec.RC2->setText(out.OtecRC2);
        // The parent's titles, first name and surname are joined into the single "Meno a
        // priezvisko" field.
        Otec.MePr->setText(MatrikaRiadok::celeMeno(out.OtecTitulPred, out.OtecMeno, out.OtecPriezv, out.OtecTitulZa));
        Otec.Rod->setText(out.OtecRodeny);
        Matka.RC1->setText(out.MatkaRC1);
        Matka.RC2->setText(out.MatkaRC2);
        Matka.MePr->setText(MatrikaRiadok::celeMeno(out.MatkaTitulPred, out.MatkaMeno, out.MatkaPriezv, out.MatkaTitulZa));
        Matka.Rod->setText(out.MatkaRodena);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        OK = false;
    }
}

// Completes one parent's place of birth, date of birth and citizenship from the register. It does
// nothing unless both halves of that parent's birth number are filled.
void TfRodList::dopln(Rodic &r)
{
    if (r.RC1->text().trimmed().isEmpty() || r.RC2->text().trimmed().isEmpty())
        return;
    Procs::GetObcan::In in;
    in.RC1 = r.RC1->text().trimmed();
    in.RC2 = r.RC2->text().trimmed();
    // Not silent, unlike the child's lookup.
    in.Silent = false;
    try {
        const auto out = Procs::GetObcan::call(fDM->RAConnection(), in);
        // With no row, the parent's fields keep their current text.
        if (!out)
            return;
        r.MiestoNar->setText(out->MiestoNar);
        r.DNar->EditDadozDatum->setText(DateText::formatDate(out->DatNar));
        // An unset ObcanSR counts as false, so the stored state name StatObc is shown instead of
        // SR.
        r.StObcianstvo->setText(out->ObcanSR.value_or(false) ? SR : out->StatObc);
    } catch (const std::exception &) {
        // A parent outside the register keeps what the clerk types.
        QApplication::restoreOverrideCursor();
    }
}

void TfRodList::GetOtec()
{
    dopln(Otec);
}

void TfRodList::GetMatka()
{
    dopln(Matka);
}

// Printed columns with their kinds and lengths. Each name matches a key that texty() sets; the
// parents' keys are built there as prefix plus field, for example "Ot" + "MePr" = "OtMePr".
QList<MatrikaRiadok::Stlpec> TfRodList::stlpce() const
{
    return {
        {QStringLiteral("Cislo"), Druh::Text, 20},        {QStringLiteral("Zvazok"), Druh::Text, 10},
        {QStringLiteral("Rocnik"), Druh::Text, 10},       {QStringLiteral("Strana"), Druh::Text, 10},
        {QStringLiteral("PorC"), Druh::Text, 10},         {QStringLiteral("RC1"), Druh::Text, 6},
        {QStringLiteral("RC2"), Druh::Text, 4},           {QStringLiteral("DatNar"), Druh::Datum},
        {QStringLiteral("Pohlavie"), Druh::Pohlavie, 1},  {QStringLiteral("MiestoNar"), Druh::Text, 50},
        {QStringLiteral("Priezv"), Druh::Text, 36},       {QStringLiteral("Meno"), Druh::Text, 24},
        {QStringLiteral("OtMePr"), Druh::Text, 60},       {QStringLiteral("OtRod"), Druh::Text, 36},
        {QStringLiteral("OtDNar"), Druh::Datum},          {QStringLiteral("OtMiestoNar"), Druh::Text, 50},
        {QStringLiteral("OtStObcianstvo"), Druh::Text, 70}, {QStringLiteral("OtRC1"), Druh::Text, 6},
        {QStringLiteral("OtRC2"), Druh::Text, 4},         {QStringLiteral("MaMePr"), Druh::Text, 60},
        {QStringLiteral("MaRod"), Druh::Text, 36},        {QStringLiteral("MaDNar"), Druh::Datum},
        {QStringLiteral("MaMiestoNar"), Druh::Text, 50},  {QStringLiteral("MaStObcianstvo"), Druh::Text, 70},
        {QStringLiteral("MaRC1"), Druh::Text, 6},         {QStringLiteral("MaRC2"), Druh::Text, 4},
        {QStringLiteral("Matrikar"), Druh::Text, 50},     {QStringLiteral("Poznamka"), Druh::Memo},
        {QStringLiteral("Dna"), Druh::Datum},
    };
}

// Starts from the base's shared texts and adds the child's values and then both parents' values.
QHash<QString, QString> TfRodList::texty() const
{
    QHash<QString, QString> t = spolocneTexty();
    t.insert({
        {QStringLiteral("RC1"), frRC1->EditDadozRC1->text()},
        {QStringLiteral("RC2"), frRC1->EditDadozRC2->text()},
        {QStringLiteral("DatNar"), frRC1->EditDadozDatNar->text()},
        {QStringLiteral("Pohlavie"), rcDieta->pohlavie()},
        {QStringLiteral("MiestoNar"), EditDadozMiestoNar->text()},
        {QStringLiteral("Priezv"), EditDadozPriezv->text()},
        {QStringLiteral("Meno"), EditDadozMeno->text()},
    });
    // The same seven fields are written for each parent, under the prefix "Ot" for the father and
    // "Ma" for the mother.
    for (const auto &[r, pre] : {std::pair{&Otec, QStringLiteral("Ot")}, std::pair{&Matka, QStringLiteral("Ma")}}) {
        t.insert(pre + QStringLiteral("MePr"), r->MePr->text());
        t.insert(pre + QStringLiteral("Rod"), r->Rod->text());
        t.insert(pre + QStringLiteral("DNar"), r->DNar->EditDadozDatum->text());
        t.insert(pre + QStringLiteral("MiestoNar"), r->MiestoNar->text());
        t.insert(pre + QStringLiteral("StObcianstvo"), r->StObcianstvo->text());
        t.insert(pre + QStringLiteral("RC1"), r->RC1->text());
        t.insert(pre + QStringLiteral("RC2"), r->RC2->text());
    }
    return t;
}

// Stops at the first failed check: the child's birth number, then the register date, the father's
// and the mother's dates of birth, then the child's date of birth.
void TfRodList::kontroly(bool &Stop)
{
    if (!rcDieta->TestRC()) {
        Stop = true;
        return;
    }
    for (TfrDatum *d : {frDatum1, Otec.DNar, Matka.DNar}) {
        testDatum(d, Stop);
        if (Stop)
            return;
    }
    // The child's date of birth is checked against the birth number only when it has been filled
    // in.
    if (!frRC1->EditDadozDatNar->text().trimmed().isEmpty())
        rcDieta->TestDatNar(Stop);
}

// This form gives the child's date of birth, as typed, as the fourth parameter.
QString TfRodList::datumParametra4() const
{
    return frRC1->EditDadozDatNar->text();
}
