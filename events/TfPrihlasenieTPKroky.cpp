// The look-ups and the page checks of the permanent-residence registration.
#include "TfPrihlasenieTP.h"

#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "PersonLookup.h"
#include "Procs.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrObyv512.h"
#include "TfrCOP.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrPrvyPobytTP.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>

namespace {

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

enum NoteBookPage { PredchTP = 0, PrveTP = 1 };

// A parent's or the spouse's number that is the person's own; an empty number is nobody's.
bool sameNumber(const TfrRodicia *frame, const QString &rc1, const QString &rc2)
{
    const QString own1 = frame->EditDadozRC1->text().trimmed();
    const QString own2 = frame->EditDadozRC2->text().trimmed();
    return !(own1.isEmpty() && own2.isEmpty()) && own1 == rc1 && own2 == rc2;
}

} // namespace

bool TfPrihlasenieTP::databaseFailed(const std::exception &error)
{
    DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(error));
    return false;
}

// ---- The person look-up ----

void TfPrihlasenieTP::frRCPrihl1GroupBoxRCExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    if (rc->rc1().isEmpty() || rc->rc2().isEmpty() || !rc->lookedUpChanged())
        return;
    RC1 = rc->EditDadozRC1->text();
    RC2 = rc->EditDadozRC2->text();
    ObcanSR = true;
    PersonLookup found;
    try {
        WaitCursor wait;
        found = PersonLookup::find(fDM->RAConnection(), RC1, RC2, frPrihl1->frRCPrihl1->pohlavie());
    } catch (const std::exception &e) {
        // Nothing is guessed from other records, and the number counts as not yet looked up.
        databaseFailed(e);
        return;
    }
    rc->markLookedUp();
    loadPerson(found);
}

void TfPrihlasenieTP::loadPerson(const PersonLookup &found)
{
    TfrPrMeno *meno = frPrihl1->frPrMeno1;
    switch (found.source) {
    case PersonLookup::Source::None:
        return;
    case PersonLookup::Source::Parent:
        PrefillDatSobas = false;
        PrefillManz = false;
        meno->setValue(found.names);
        return;
    case PersonLookup::Source::Spouse:
        PrefillDatSobas = false;
        meno->setValue(found.names);
        PrefillManz = true;
        if (found.married) {
            frRodicia1->setValue(found.spouse);
            frDatumSobas1->frDatum1->EditDadozDatum->setText(DateText::formatDate(found.DatZmRodStav));
            PrefillDatSobas = found.DatZmRodStav.isValid();
        }
        return;
    case PersonLookup::Source::Person:
        break;
    }

    const Procs::GetObcan::Out &o = *found.person;
    meno->setValue({o.Priezv.trimmed(), o.Meno.trimmed(), o.Rodeny.trimmed(), o.TitulPred.trimmed(),
                    o.TitulZa.trimmed()});
    frPrihl1->frRCPrihl1->frRC1->EditDadozDatNar->setText(DateText::formatDate(o.DatNar));
    TAComboBox *sex = frPrihl1->frRCPrihl1->AComboBoxPohlavie;
    sex->setCurrentIndex(o.Pohlavie == QLatin1String("M") ? 0 : o.Pohlavie == QLatin1String("Z") ? 1 : -1);
    frPrihl1->frRCPrihl1->AComboBoxPohlavieChange();
    frPrihl1->AComboBoxNarodnost->setCurrentIndex(frPrihl1->AComboBoxNarodnost->findText(o.Narodnost.trimmed()));
    frPrihl1->AComboBoxNarodnost->setEditText(o.Narodnost.trimmed());
    bool number = false;
    const int rodStav = o.RodStav.trimmed().toInt(&number);
    if (number && rodStav >= 0 && rodStav < frPrihl1->AComboBoxRodStav->count())
        frPrihl1->AComboBoxRodStav->setCurrentIndex(rodStav);
    TfrMiestoNar *miesto = frPrihl1->frMiestoNar1;
    miesto->EditDadozMiestoNar->setText(o.MiestoNar.trimmed());
    miesto->EditDadozOkresNar->setText(o.OkresNar.trimmed());
    miesto->EditDadozStatNar->setText(o.StatNar.trimmed());
    if (o.ZahrNar)
        miesto->CheckBoxZahrNar->setChecked(*o.ZahrNar);
    ObcanSR = o.ObcanSR.value_or(false);
    if (o.Svojpravny)
        frPrihl1->frObcanSR1->CheckBoxNesvojpr->setChecked(!*o.Svojpravny);
    if (o.Trest)
        frPrihl1->frObcanSR1->AComboBoxTrest->setCurrentIndex(*o.Trest);
    frPrihl1->frCOP1->EditDadozCOP->setText(o.COP.trimmed());
    frPrihl1->frCOP1->EditDadozOPVydany->setText(o.VydalOP.trimmed());
    frRodicia1->setValue({o.ManzRC1.trimmed(), o.ManzRC2.trimmed(),
                          {o.ManzPriezv.trimmed(), o.ManzMeno.trimmed(), o.ManzRodeny.trimmed(),
                           o.ManzTitulPred.trimmed(), o.ManzTitulZa.trimmed()}});
    frDatumSobas1->frDatum1->EditDadozDatum->setText(DateText::formatDate(o.DatZmRodStav));
    Family family;
    family.Otec = {o.OtecRC1.trimmed(), o.OtecRC2.trimmed(),
                   {o.OtecPriezv.trimmed(), o.OtecMeno.trimmed(), o.OtecRodeny.trimmed(), o.OtecTitulPred.trimmed(),
                    o.OtecTitulZa.trimmed()}};
    family.Matka = {o.MatkaRC1.trimmed(), o.MatkaRC2.trimmed(),
                    {o.MatkaPriezv.trimmed(), o.MatkaMeno.trimmed(), o.MatkaRodena.trimmed(),
                     o.MatkaTitulPred.trimmed(), o.MatkaTitulZa.trimmed()}};
    family.KodZastupca = qBound(0, o.KodZastupca.value_or(0), 3);
    family.Zastupca = o.Zastupca.trimmed();
    frRodiciaZast1->setValue(family);
    PrefillDatSobas = true;
    PrefillManz = true;
    frRodiciaZast1->frRodicia1->EditDadozRCExit();
    frRodiciaZast1->frRodicia2->EditDadozRCExit();
    frRodicia1->EditDadozRCExit();
    if (!ObcanSR) {
        DialogService::instance().information(this, windowTitle(), tr("Osoba je evidovaná ako cudzinec"));
        frAdresa1->CheckBoxPrvyPobyt->setChecked(true);
        frPrvyPobytTP1->rbObcianstvo->setChecked(true);
    }
}

// ---- The person page ----

// Kind 0 must not have permanent residence yet, kind 1 must have it.
bool TfPrihlasenieTP::residenceByKind()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    bool found = false;
    try {
        fDM->TPP_ExistOld(QStringLiteral("TP"), rc->rc1(), rc->rc2(), found);
    } catch (const std::exception &e) {
        return databaseFailed(e);
    }
    if (found == StahVObci)
        return true;
    rc->EditDadozRC1->setFocus();
    const QString number = rc->rc1() + QLatin1Char('/') + rc->rc2();
    DialogService::instance().error(this, windowTitle(),
                                    StahVObci ? tr("Rodné číslo %1 nenájdené v tabuľke TP").arg(number)
                                              : tr("Rodné číslo %1 už existuje v tabuľke TP").arg(number));
    return false;
}

bool TfPrihlasenieTP::readTemporaryResidence()
{
    Procs::GetObcanPP::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    std::optional<Procs::GetObcanPP::Out> pp;
    try {
        pp = Procs::GetObcanPP::call(fDM->RAConnection(), in);
    } catch (const std::exception &e) {
        PP_Je = false;
        PP_IdAdresa = 0;
        PP_CisByt.clear();
        return databaseFailed(e);
    }
    PP_Je = pp && pp->PP_Je.value_or(false);
    PP_IdAdresa = pp ? pp->PP_IdAdresa.value_or(0) : 0;
    PP_CisByt = pp ? pp->PP_CisByt.trimmed().left(3) : QString();
    if (!StahVObci && PP_Je && !pp->TP_Obec.trimmed().isEmpty()) {
        TfrAdresaPred *a = frAdresaPred1;
        a->EditDadozNazUlica->setText(pp->TP_NazUlica.trimmed());
        a->EditDadozCisDomu->setText(pp->TP_CisDomu.trimmed());
        a->EditDadozCisOrien->setText(pp->TP_CisOrienAll.trimmed());
        a->EditDadozByt->setText(pp->TP_CisByt.trimmed());
        a->EditDadozNazCObce->setText(pp->TP_NazCObce.trimmed());
        a->EditDadozObec->setText(pp->TP_Obec.trimmed());
        a->AComboBoxPSC->setEditText(pp->TP_PSC.trimmed());
        a->EditDadozOkres->setText(pp->TP_Okres.trimmed());
        a->EditDadozStat->setText(pp->TP_Stat.trimmed());
        if (pp->TP_Zahr)
            a->CheckBoxZahr->setChecked(*pp->TP_Zahr);
    }
    return true;
}

bool TfPrihlasenieTP::readCurrentResidence()
{
    WaitCursor wait;
    QSqlQuery q;
    try {
        q = DbQuery::exec(
            fDM->RAConnection(),
            QStringLiteral(
                "SELECT t.IdAdresa, t.TP_Bez, t.DatPrihl AS TP_DatPrihl, t.PrveTP, t.PrveTPIdx, false AS TP_Zahr,"
                " 'Slovenská republika' AS TP_Stat, a.Okres AS TP_Okres, a.Obec AS TP_Obec,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE a.NazCObce END AS TP_NazCObce,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS TP_CisDomu,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END AS TP_NazUlica,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrien END AS TP_CisOrien,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrienZn END AS TP_CisOrienZn,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS TP_CisByt,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE a.PCD END AS TP_PCD,"
                " CASE WHEN t.TP_Bez THEN NULL ELSE a.PSC END AS TP_PSC,"
                " t.Suhlas, t.ZaznamO, t.PoznI, t.NevoliEP, o.TP AS jeTP, t.CisByt"
                " FROM TP t LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa"
                " LEFT JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2"
                " WHERE t.RC1 = :pRC1 AND t.RC2 = :pRC2"),
            {{QStringLiteral(":pRC1"), RC1.trimmed()}, {QStringLiteral(":pRC2"), RC2.trimmed()}});
    } catch (const std::exception &e) {
        jeTP = false;
        TP_IdAdresa = 0;
        TP_CisByt.clear();
        return databaseFailed(e);
    }
    const bool row = q.next();
    auto text = [&q](const char *field) { return q.value(QLatin1String(field)).toString().trimmed(); };
    jeTP = row && q.value(QStringLiteral("jeTP")).toBool();
    TP_IdAdresa = row ? q.value(QStringLiteral("IdAdresa")).toInt() : 0;
    TP_CisByt = row ? text("CisByt").left(3) : QString();
    TP_Bez = row && q.value(QStringLiteral("TP_Bez")).toBool();
    TP_DatPrihl = row ? DateText::formatDate(q.value(QStringLiteral("TP_DatPrihl")).toDate()) : QString();
    if (jeTP) {
        TfrAdresaPred *a = frAdresaPred1;
        a->EditDadozNazUlica->setText(text("TP_NazUlica"));
        a->EditDadozCisDomu->setText(text("TP_CisDomu"));
        a->EditDadozCisOrien->setText(text("TP_CisOrien") + text("TP_CisOrienZn"));
        a->EditDadozByt->setText(text("TP_CisByt"));
        a->EditDadozNazCObce->setText(text("TP_NazCObce"));
        a->EditDadozObec->setText(text("TP_Obec"));
        a->EditDadozOkres->setText(text("TP_Okres"));
        a->EditDadozStat->setText(text("TP_Stat"));
        a->AComboBoxPSC->setEditText(text("TP_PSC"));
        a->CheckBoxZahr->setChecked(q.value(QStringLiteral("TP_Zahr")).toBool());
        chkVolbyEP->setChecked(q.value(QStringLiteral("NevoliEP")).toBool());
    }
    return true;
}

bool TfPrihlasenieTP::JvWzrdIntrPageRCMenoNextButtonClick()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    if (!residenceByKind())
        return false;
    if (!rc->rc1().isEmpty() && !rc->rc2().isEmpty()) {
        try {
            if (!ZqFunctions::ZiadnyZaznam(fDM->RAConnection(), QStringLiteral("VyradUM"),
                                           QStringLiteral("RC1 = :pRC1 AND RC2 = :pRC2"),
                                           {{QStringLiteral(":pRC1"), rc->rc1()}, {QStringLiteral(":pRC2"), rc->rc2()}})) {
                ZqFunctions::ZobrazChybu(tr("Rodné číslo %1/%2 už existuje v evidencii zomrelých").arg(rc->rc1(), rc->rc2()),
                                         rc->EditDadozRC1, QMessageBox::Critical, true);
                return false;
            }
        } catch (const std::exception &e) {
            return databaseFailed(e);
        }
    }
    if (!frPrihl1->frPrihlTest())
        return false;
    bool stop = false;
    frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
    if (stop)
        return false;
    const Kontroly::Vysledok datum =
        Kontroly::KontrolaDatPrihl(rc->EditDadozDatNar->text(), frDatum1->EditDadozDatum->text());
    if (!datum.ok) {
        frDatum1->EditDadozDatum->setFocus();
        DialogService::instance().error(this, windowTitle(),
                                        datum.sprava.isEmpty() ? tr("Opravte údaj!") : datum.sprava);
        return false;
    }
    RC1 = rc->EditDadozRC1->text();
    RC2 = rc->EditDadozRC2->text();
    if (!readTemporaryResidence())
        return false;
    if (StahVObci) {
        if (!readCurrentResidence())
            return false;
        const QDate current = DateText::parseDate(TP_DatPrihl);
        const QDate typed = DateText::parseDate(frDatum1->EditDadozDatum->text());
        if (!TP_DatPrihl.isEmpty() && !frDatum1->EditDadozDatum->text().trimmed().isEmpty() && typed <= current) {
            frDatum1->EditDadozDatum->setFocus();
            DialogService::instance().error(this, windowTitle(),
                                            tr("Nový dátum prihlásenia musí byť vyšší ako %1 !").arg(TP_DatPrihl));
            return false;
        }
    }
    setPageEnabled(page(JvWzrdIntrPageVolbyEP), chkVolbyEP->isChecked());
    frAdresaPred1->ReadOnly = StahVObci;
    frAdresaPred1->TestReadOnly();
    if (StahVObci)
        NoteBook->setCurrentIndex(PredchTP);
    return true;
}

// ---- The address pages ----

bool TfPrihlasenieTP::JvWzrdIntrPageAdresaNextButtonClick()
{
    bool ok = false;
    try {
        frAdresa1->frAdresaTest(ok);
    } catch (const std::exception &e) {
        return databaseFailed(e);
    }
    if (!ok)
        return false;
    const QString byt = frAdresa1->EditDadozByt->text().trimmed();
    if (PP_Je && PP_IdAdresa == frAdresa1->IdAdresa && PP_CisByt.trimmed() == byt) {
        DialogService::instance().error(this, windowTitle(), tr("Občan na aktuálnej adrese je prihlásený na prechodný pobyt"));
        return false;
    }
    if (StahVObci) {
        if (TP_IdAdresa == frAdresa1->IdAdresa && TP_CisByt.trimmed() == byt
            && frAdresa1->CheckBoxTPvObci->isChecked() == TP_Bez) {
            DialogService::instance().error(this, windowTitle(), tr("Stará a nová adresa trvalého pobytu občana sú rovnaké !"));
            return false;
        }
    } else if (!ObcanSR && !frAdresa1->CheckBoxPrvyPobyt->isChecked()) {
        frAdresa1->CheckBoxPrvyPobyt->setFocus();
        DialogService::instance().error(this, windowTitle(), tr("Osoba je evidovaná ako cudzinec"));
        return false;
    }
    setPageEnabled(page(JvWzrdIntrPageManz), frPrihl1->AComboBoxRodStav->currentIndex() == 2);
    if (!StahVObci)
        NoteBook->setCurrentIndex(frAdresa1->CheckBoxPrvyPobyt->isChecked() ? PrveTP : PredchTP);
    return true;
}

bool TfPrihlasenieTP::JvWzrdIntrPageAdresaPredNextButtonClick()
{
    if (NoteBook->currentIndex() != PrveTP)
        return true;
    const int reason = frPrvyPobytTP1->PrveTPIdx();
    if (reason < 0) {
        DialogService::instance().error(this, windowTitle(), tr("Zadajte dôvod prihlásenia na trvalý pobyt !"));
        return false;
    }
    if (!ObcanSR && reason != 1) {
        DialogService::instance().error(this, windowTitle(), tr("Osoba je evidovaná ako cudzinec"));
        return false;
    }
    return true;
}

// ---- Parents, spouse, migration report ----

bool TfPrihlasenieTP::JvWzrdIntrPageRodiciaNextButtonClick()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    const QString rc1 = rc->rc1();
    const QString rc2 = rc->rc2();
    for (TfrRodicia *parent : {frRodiciaZast1->frRodicia1, frRodiciaZast1->frRodicia2}) {
        if (sameNumber(parent, rc1, rc2)) {
            ZqFunctions::ZobrazChybu(parent == frRodiciaZast1->frRodicia1 ? tr("Rodné číslo občana a otca sú rovnaké !")
                                                                         : tr("Rodné číslo občana a matky sú rovnaké !"),
                                     parent->EditDadozRC1, QMessageBox::Critical, true);
            return false;
        }
    }
    bool number = false;
    int firstYear = fDM->Obyv512_Od.trimmed().toInt(&number);
    if (!number)
        firstYear = QDate::currentDate().year();
    const QDate datPrihl = DateText::parseDate(frDatum1->EditDadozDatum->text());
    const bool prvy = frAdresa1->CheckBoxPrvyPobyt->isChecked();
    const bool moved = !prvy
                       && frAdresa1->EditDadozObec->text().trimmed() != frAdresaPred1->EditDadozObec->text().trimmed();
    const bool bornAbroad = prvy && frPrihl1->frMiestoNar1->CheckBoxZahrNar->isChecked()
                            && frPrvyPobytTP1->rbNarod->isChecked();
    setPageEnabled(page(JvWzrdIntrPageDovod), datPrihl.isValid() && datPrihl.year() >= firstYear && (moved || bornAbroad));
    return true;
}

bool TfPrihlasenieTP::JvWzrdIntrPageManzNextButtonClick()
{
    bool stop = false;
    frDatumSobas1->TestDatumIsOK(stop);
    if (stop)
        return false;
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    if (sameNumber(frRodicia1, rc->rc1(), rc->rc2())) {
        ZqFunctions::ZobrazChybu(tr("Rodné číslo občana a manžela (-ky) sú rovnaké !"), frRodicia1->EditDadozRC1,
                                 QMessageBox::Critical, true);
        return false;
    }
    return true;
}

bool TfPrihlasenieTP::JvWzrdIntrPageDovodNextButtonClick()
{
    if (frObyv1->CheckBoxPorCisAut->isChecked())
        return true;
    bool number = false;
    const int porCis = frObyv1->EditDadozPorCislo->text().trimmed().toInt(&number);
    if (number && porCis >= 1 && porCis <= 99999)
        return true;
    ZqFunctions::ZobrazChybu(tr("Zadajte poradové číslo 1 až 99999"), frObyv1->EditDadozPorCislo,
                             QMessageBox::Critical, true);
    return false;
}
