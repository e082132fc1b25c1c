/*
 * Builds the marriage certificate and marriage notification form on top of TfMatrikaDoklad. It has
 * a marriage date and place, a groom block and a bride block built by osoba(), and the common
 * surname fields. Each person can be picked by birth number with BirthNumberPicker;
 * vyberZoZoznamu() then fills that person's block through GetObcan() after checking that the
 * stored sex matches the side chosen. stlpce() and texty() share the key names for printing, the
 * groom's keys ending in "_Z" and the bride's in "_N", and kontroly() checks the input before
 * printing.
 */
#include "TfSobasList.h"

#include "BirthNumberPicker.h"
#include "DateText.h"
#include "DialogService.h"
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
#include <QLineEdit>

using MatrikaRiadok::Druh;
using MatrikaRiadok::celeMeno;

// One busy flag for every TfSobasList, separate from TfRodList's.
bool TfSobasList::s_busy = false;

// The base receives the caption, the two print choices with their .pts templates in the same
// order, and the word "manželstiev".
TfSobasList::TfSobasList(QWidget *parent)
    : TfMatrikaDoklad({tr("Sobášny list / Oznámenie o uzavretí manželstva"),
                       {tr("Sobášny list"), tr("Oznámenie o uzavretí manželstva")},
                       {QStringLiteral("REPORT\\sobasny_list.pts"), QStringLiteral("REPORT\\ozn_manz.pts")},
                       tr("manželstiev")},
                      parent)
{
    // The marriage date and the place share one row, and the place edit takes the spare width.
    auto *sobas = new QGroupBox(tr("Dátum a miesto uzavretia manželstva"), this);
    auto *s = new QHBoxLayout(sobas);
    frDatumSobasa = datum(tr("Dátum sobáša"), sobas);
    auto *lMiesto = new QLabel(tr("Miesto"), sobas);
    EditDadozMiestoSob = edit(50, sobas);
    lMiesto->setBuddy(EditDadozMiestoSob);
    mnuMSob = doplnMenu(EditDadozMiestoSob);
    s->addWidget(frDatumSobasa);
    s->addWidget(lMiesto);
    s->addWidget(EditDadozMiestoSob, 1);
    telo()->addWidget(sobas);

    auto *bloky = new QHBoxLayout;
    Zenich = osoba(tr("Ženích"), true);
    Nevesta = osoba(tr("Nevesta"), false);
    // frRCZenich and frRCNevesta point at the same frames as Zenich.frRC and Nevesta.frRC.
    frRCZenich = Zenich.frRC;
    frRCNevesta = Nevesta.frRC;
    bloky->addWidget(Zenich.group);
    bloky->addWidget(Nevesta.group);
    telo()->addLayout(bloky);

    // Each common surname has two edits side by side, "_M" and "_Z"; each label is the buddy of
    // the "_M" edit only.
    auto *spol = new QGridLayout;
    EditDadozSpolPriezv_M = edit(36);
    EditDadozSpolPriezv_Z = edit(36);
    EditDadozSpolPriezvD_M = edit(36);
    EditDadozSpolPriezvD_Z = edit(36);
    auto *l1 = new QLabel(tr("Spoločné priezvisko"), this);
    auto *l2 = new QLabel(tr("Spoločné priezvisko detí"), this);
    l1->setBuddy(EditDadozSpolPriezv_M);
    l2->setBuddy(EditDadozSpolPriezvD_M);
    spol->addWidget(l1, 0, 0);
    spol->addWidget(EditDadozSpolPriezv_M, 0, 1);
    spol->addWidget(EditDadozSpolPriezv_Z, 0, 2);
    spol->addWidget(l2, 1, 0);
    spol->addWidget(EditDadozSpolPriezvD_M, 1, 1);
    spol->addWidget(EditDadozSpolPriezvD_Z, 1, 2);
    telo()->addLayout(spol);

    // The tab order is listed once and then chained pair by pair: book fields, marriage date and
    // place, all groom fields, all bride fields, the common surnames and the registrar.
    QList<QWidget *> poradie{frDatum1->EditDadozDatum, EditDadozZvazok, EditDadozRocnik, EditDadozStrana,
                             EditDadozPorC, frDatumSobasa->EditDadozDatum, EditDadozMiestoSob};
    for (const Osoba *o : {&Zenich, &Nevesta})
        poradie << o->frRC->EditDadozRC1 << o->frRC->EditDadozRC2 << o->frRC->EditDadozDatNar << o->MePr
                << o->Rodeny << o->MiestoNar << o->RodStav << o->OtMePr << o->OtRod << o->MaMePr << o->MaRod;
    poradie << EditDadozSpolPriezv_M << EditDadozSpolPriezv_Z << EditDadozSpolPriezvD_M << EditDadozSpolPriezvD_Z
            << EditDadozMatrikar;
    for (int i = 1; i < poradie.size(); ++i)
        setTabOrder(poradie.at(i - 1), poradie.at(i));
}

// Builds one person's group. The zenich argument picks the masculine or feminine date label and
// marital state words, and the "M" or "Z" code that the RC1 button passes to vyberZoZoznamu().
TfSobasList::Osoba TfSobasList::osoba(const QString &caption, bool zenich)
{
    Osoba o;
    o.group = new QGroupBox(caption, this);
    auto *g = new QGridLayout(o.group);
    o.frRC = new TfrRCDadoz(o.group);
    o.frRC->LabelDatNar->setText(zenich ? tr("Narodený dňa") : tr("Narodená dňa"));
    o.rc = new RCBlok(o.frRC);
    // The RC1 button is shown only when BirthNumberPicker::installed() reports a picker.
    o.frRC->EditDadozRC1->setButtonVisible(BirthNumberPicker::installed());
    const QString kto = zenich ? QStringLiteral("M") : QStringLiteral("Z");
    connect(o.frRC->EditDadozRC1, &TEditDadoz::buttonClicked, this, [this, kto] { vyberZoZoznamu(kto); });
    g->addWidget(o.frRC, 0, 0, 1, 2);
    int row = 1;
    auto riadok = [&](const QString &text, QWidget *w) {
        auto *l = new QLabel(text, o.group);
        l->setBuddy(w);
        g->addWidget(l, row, 0);
        g->addWidget(w, row, 1);
        ++row;
    };
    o.MePr = edit(60, o.group);
    o.Rodeny = edit(36, o.group);
    o.MiestoNar = edit(50, o.group);
    // The marital state combo is editable but limited to 15 characters, the length of the RodStav
    // columns. NoInsert keeps typed text out of the item list.
    o.RodStav = new TAComboBox(o.group);
    o.RodStav->setEditable(true);
    o.RodStav->lineEdit()->setMaxLength(15);
    o.RodStav->setInsertPolicy(QComboBox::NoInsert);
    // The item order is the code GetObcan maps from RodStav: index 0 is "neuvedený" and 1 to 4
    // follow in the listed order.
    o.RodStav->addItems(zenich ? QStringList{tr("neuvedený"), tr("slobodný"), tr("ženatý"), tr("rozvedený"), tr("vdovec")}
                               : QStringList{tr("neuvedený"), tr("slobodná"), tr("vydatá"), tr("rozvedená"), tr("vdova")});
    // Starts with no item selected, so currentText() is empty until something is chosen or typed.
    o.RodStav->setCurrentIndex(-1);
    riadok(tr("Meno a priezvisko"), o.MePr);
    riadok(tr("Rodné priezvisko"), o.Rodeny);
    riadok(tr("Miesto narodenia"), o.MiestoNar);
    riadok(tr("Stav"), o.RodStav);
    auto *rodicia = new QGroupBox(tr("Rodičia"), o.group);
    auto *r = new QGridLayout(rodicia);
    o.OtMePr = edit(60, rodicia);
    o.OtRod = edit(36, rodicia);
    o.MaMePr = edit(60, rodicia);
    o.MaRod = edit(36, rodicia);
    const QStringList popisy{tr("Otec"), tr("Rodený"), tr("Matka"), tr("Rodená")};
    TEditDadoz *edity[] = {o.OtMePr, o.OtRod, o.MaMePr, o.MaRod};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(popisy.at(i), rodicia);
        l->setBuddy(edity[i]);
        r->addWidget(l, i, 0);
        r->addWidget(edity[i], i, 1);
    }
    g->addWidget(rodicia, row, 0, 1, 2);
    return o;
}

bool &TfSobasList::busyFlag() const
{
    return s_busy;
}

// Only sets the date-of-birth handling of both birth-number blocks; unlike the birth form, nothing
// is read from the register on show.
void TfSobasList::naZobrazenie()
{
    Zenich.rc->NastavDatNar();
    Nevesta.rc->NastavDatNar();
}

// Reads the person in RC1/RC2 into the block of the side named by Pohlavie ("M" is the groom,
// anything else the bride). With UpdManz, it also fills the other block with the stored spouse.
void TfSobasList::GetObcan(bool UpdManz, bool &OK)
{
    OK = true;
    Procs::GetObcan::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    in.Silent = false;
    try {
        const auto found = Procs::GetObcan::call(fDM->RAConnection(), in);
        // When no row is found, a default Out is used, so the block is filled from its default
        // values and the sex check below passes only if its Pohlavie is blank.
        const Procs::GetObcan::Out out = found.value_or(Procs::GetObcan::Out{});
        const QString stored = out.Pohlavie.trimmed();
        // A stored sex that is not blank and differs from the side chosen stops the fill before
        // any field is touched. For example, picking a person stored as "M" for the bride warns
        // "Nesúhlasí pohlavie" and returns with OK false.
        if (!stored.isEmpty() && stored != Pohlavie) {
            QApplication::restoreOverrideCursor();
            DialogService::instance().warning(this, tr("Upozornenie"), tr("Nesúhlasí pohlavie"));
            OK = false;
            return;
        }
        const bool zenich = Pohlavie == QLatin1String("M");
        Osoba &o = zenich ? Zenich : Nevesta;
        Osoba &m = zenich ? Nevesta : Zenich;
        o.frRC->EditDadozRC1->setText(RC1);
        o.frRC->EditDadozRC2->setText(RC2);
        o.MePr->setText(celeMeno(out.TitulPred, out.Meno, out.Priezv, out.TitulZa));
        o.Rodeny->setText(out.Rodeny);
        o.frRC->EditDadozDatNar->setText(DateText::formatDate(out.DatNar));
        // A RodStav text that is not a number counts as 0. Values 0 to 4 select that item: "2"
        // gives "ženatý" or "vydatá". A number outside that range, such as 7, leaves the combo
        // unchanged.
        bool cislo = false;
        const int stav = out.RodStav.trimmed().toInt(&cislo);
        if ((cislo ? stav : 0) < 5 && (cislo ? stav : 0) >= 0)
            o.RodStav->setCurrentIndex(cislo ? stav : 0);
        o.MiestoNar->setText(out.MiestoNar);
        o.OtMePr->setText(celeMeno(out.OtecTitulPred, out.OtecMeno, out.OtecPriezv, out.OtecTitulZa));
        o.OtRod->setText(out.OtecRodeny);
        o.MaMePr->setText(celeMeno(out.MatkaTitulPred, out.MatkaMeno, out.MatkaPriezv, out.MatkaTitulZa));
        o.MaRod->setText(out.MatkaRodena);
        if (UpdManz) {
            m.frRC->EditDadozRC1->setText(out.ManzRC1);
            m.frRC->EditDadozRC2->setText(out.ManzRC2);
            m.MePr->setText(celeMeno(out.ManzTitulPred, out.ManzMeno, out.ManzPriezv, out.ManzTitulZa));
            m.Rodeny->setText(out.ManzRodeny);
            // After the spouse's birth number is written, the spouse's frame derives its date of
            // birth via SetDatNar.
            m.frRC->SetDatNar();
            // The stored date of the change of marital state replaces the marriage date only when
            // it is valid.
            if (out.DatZmRodStav.isValid())
                frDatumSobasa->EditDadozDatum->setText(DateText::formatDate(out.DatZmRodStav));
        }
    } catch (const std::exception &e) {
        // The error dialog is shown only when UpdManz is set; a pick from the list fails with OK
        // false and no message.
        QApplication::restoreOverrideCursor();
        if (UpdManz)
            DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        OK = false;
    }
}

// Handles the RC1 button of one side: "M" means the groom, anything else the bride.
void TfSobasList::vyberZoZoznamu(const QString &pohlavie)
{
    Osoba &o = pohlavie == QLatin1String("M") ? Zenich : Nevesta;
    o.frRC->EditDadozRC1->setFocus(Qt::OtherFocusReason);
    // When the picker returns false, the block is left unchanged.
    if (!BirthNumberPicker::choose(this, o.frRC->rc1(), o.frRC->rc2()))
        return;
    // The chosen number is read from fDM->Current_RC1/RC2 after the picker returns, not from the
    // edits.
    RC1 = fDM->Current_RC1;
    RC2 = fDM->Current_RC2;
    Pohlavie = pohlavie;
    bool ok = false;
    // UpdManz is false, so the other side's block is left as it is.
    GetObcan(false, ok);
    if (!ok)
        return;
    o.frRC->EditDadozRC1->setText(RC1);
    o.frRC->EditDadozRC2->setText(RC2);
    o.frRC->EditDadozRC1->setFocus(Qt::OtherFocusReason);
    // After the block is filled, focus goes back to RC1 and Qt::Key_Tab is sent to that edit with
    // a count of 1.
    ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, o.frRC->EditDadozRC1);
}

// The marriage columns are followed by eleven columns for each person and then the common
// surnames, registrar, note and date.
QList<MatrikaRiadok::Stlpec> TfSobasList::stlpce() const
{
    QList<MatrikaRiadok::Stlpec> s{
        {QStringLiteral("Cislo"), Druh::Text, 20},     {QStringLiteral("Zvazok"), Druh::Text, 10},
        {QStringLiteral("Rocnik"), Druh::Text, 10},    {QStringLiteral("Strana"), Druh::Text, 10},
        {QStringLiteral("PorC"), Druh::Text, 10},      {QStringLiteral("DatSob"), Druh::Datum},
        {QStringLiteral("MiestoSob"), Druh::Text, 50},
    };
    // The birth-surname column breaks the suffix pattern: "Rodeny_Z" for the groom and "Rodena_N"
    // for the bride. texty() uses the same pair.
    for (const auto &[k, rodeny] : {std::pair{QStringLiteral("_Z"), QStringLiteral("Rodeny_Z")},
                                    std::pair{QStringLiteral("_N"), QStringLiteral("Rodena_N")}}) {
        s << MatrikaRiadok::Stlpec{QStringLiteral("RC1") + k, Druh::Text, 6}
          << MatrikaRiadok::Stlpec{QStringLiteral("RC2") + k, Druh::Text, 4}
          << MatrikaRiadok::Stlpec{QStringLiteral("DatNar") + k, Druh::Datum, 0}
          << MatrikaRiadok::Stlpec{QStringLiteral("MePr") + k, Druh::Text, 60}
          << MatrikaRiadok::Stlpec{rodeny, Druh::Text, 36}
          << MatrikaRiadok::Stlpec{QStringLiteral("RodStav") + k, Druh::Text, 15}
          << MatrikaRiadok::Stlpec{QStringLiteral("MiestoNar") + k, Druh::Text, 50}
          << MatrikaRiadok::Stlpec{QStringLiteral("OtMePr") + k, Druh::Text, 60}
          << MatrikaRiadok::Stlpec{QStringLiteral("OtRod") + k, Druh::Text, 36}
          << MatrikaRiadok::Stlpec{QStringLiteral("MaMePr") + k, Druh::Text, 60}
          << MatrikaRiadok::Stlpec{QStringLiteral("MaRod") + k, Druh::Text, 36};
    }
    // The common surname keys use "_M" and "_Z" as in the edit names, not the per-person "_Z" and
    // "_N".
    s << MatrikaRiadok::Stlpec{QStringLiteral("SpolPriezv_M"), Druh::Text, 36}
      << MatrikaRiadok::Stlpec{QStringLiteral("SpolPriezv_Z"), Druh::Text, 36}
      << MatrikaRiadok::Stlpec{QStringLiteral("SpolPriezvD_M"), Druh::Text, 36}
      << MatrikaRiadok::Stlpec{QStringLiteral("SpolPriezvD_Z"), Druh::Text, 36}
      << MatrikaRiadok::Stlpec{QStringLiteral("Matrikar"), Druh::Text, 50}
      << MatrikaRiadok::Stlpec{QStringLiteral("Poznamka"), Druh::Memo, 0}
      << MatrikaRiadok::Stlpec{QStringLiteral("Dna"), Druh::Datum, 0};
    return s;
}

QHash<QString, QString> TfSobasList::texty() const
{
    QHash<QString, QString> t = spolocneTexty();
    t.insert(QStringLiteral("DatSob"), frDatumSobasa->EditDadozDatum->text());
    t.insert(QStringLiteral("MiestoSob"), EditDadozMiestoSob->text());
    for (const auto &[o, k, rodeny] : {std::tuple{&Zenich, QStringLiteral("_Z"), QStringLiteral("Rodeny_Z")},
                                       std::tuple{&Nevesta, QStringLiteral("_N"), QStringLiteral("Rodena_N")}}) {
        t.insert(QStringLiteral("RC1") + k, o->frRC->EditDadozRC1->text());
        t.insert(QStringLiteral("RC2") + k, o->frRC->EditDadozRC2->text());
        t.insert(QStringLiteral("DatNar") + k, o->frRC->EditDadozDatNar->text());
        t.insert(QStringLiteral("MePr") + k, o->MePr->text());
        t.insert(rodeny, o->Rodeny->text());
        // The marital state is printed as the combo's current text, typed or chosen, and is empty
        // while nothing is selected.
        t.insert(QStringLiteral("RodStav") + k, o->RodStav->currentText());
        t.insert(QStringLiteral("MiestoNar") + k, o->MiestoNar->text());
        t.insert(QStringLiteral("OtMePr") + k, o->OtMePr->text());
        t.insert(QStringLiteral("OtRod") + k, o->OtRod->text());
        t.insert(QStringLiteral("MaMePr") + k, o->MaMePr->text());
        t.insert(QStringLiteral("MaRod") + k, o->MaRod->text());
    }
    t.insert(QStringLiteral("SpolPriezv_M"), EditDadozSpolPriezv_M->text());
    t.insert(QStringLiteral("SpolPriezv_Z"), EditDadozSpolPriezv_Z->text());
    t.insert(QStringLiteral("SpolPriezvD_M"), EditDadozSpolPriezvD_M->text());
    t.insert(QStringLiteral("SpolPriezvD_Z"), EditDadozSpolPriezvD_Z->text());
    return t;
}

// Stops at the first failed check: both birth numbers, then the register date and the marriage
// date, then each filled-in date of birth against its birth number, groom first.
void TfSobasList::kontroly(bool &Stop)
{
    if (!Zenich.rc->TestRC() || !Nevesta.rc->TestRC()) {
        Stop = true;
        return;
    }
    for (TfrDatum *d : {frDatum1, frDatumSobasa}) {
        testDatum(d, Stop);
        if (Stop)
            return;
    }
    for (const Osoba *o : {&Zenich, &Nevesta}) {
        if (o->frRC->EditDadozDatNar->text().trimmed().isEmpty())
            continue;
        o->rc->TestDatNar(Stop);
        if (Stop)
            return;
    }
}

// This form gives the marriage date, as typed, as the fourth parameter.
QString TfSobasList::datumParametra4() const
{
    return frDatumSobasa->EditDadozDatum->text();
}
