// The look-ups and the page checks of the permanent-residence registration.
#include "TfPrihlasenieTP.h"

#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "PersonLookup.h"
#include "Procs.h"
#include "RegistrationForm.h"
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

// The values are the NoteBook page indices: page 0 shows the previous permanent address and page 1
// the reason of a first registration, so they must follow the order in which those pages were
// added.
enum NoteBookPage { PredchTP = 0, PrveTP = 1 };

} // namespace

bool TfPrihlasenieTP::databaseFailed(const std::exception &error)
{
    // The page checks return this result directly, so the shared helper's answer decides whether
    // the wizard stays on the page after a database error.
    return RegistrationForm::databaseFailed(this, error);
}

// ---- The person look-up ----

void TfPrihlasenieTP::frRCPrihl1GroupBoxRCExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    // An empty result leaves RC1, RC2, ObcanSR and all frames as they were, so nothing is
    // reloaded.
    const std::optional<PersonLookup> found = RegistrationForm::lookUpChanged(this, frPrihl1->frRCPrihl1);
    if (!found)
        return;
    RC1 = frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text();
    RC2 = frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->text();
    // Reset to citizen before each load so a previous foreigner's status does not carry over;
    // loadPerson may set it back to false.
    ObcanSR = true;
    loadPerson(*found);
}

void TfPrihlasenieTP::loadPerson(const PersonLookup &found)
{
    // The marks go in with the form's current flags and come back changed, which is why each one
    // is copied back into the form right after the shared load.
    RegistrationForm::LoadMarks marks{PrefillDatSobas, PrefillManz, ObcanSR};
    RegistrationForm::loadPerson(found, {frPrihl1, frRodicia1, frDatumSobas1, frRodiciaZast1}, marks);
    PrefillDatSobas = marks.datSobas;
    PrefillManz = marks.manz;
    ObcanSR = marks.obcanSR;
    // For a foreigner found in the person records, the first-registration box and the citizenship
    // reason are pre-checked, because the address and previous-address checks later refuse a
    // foreigner without a first registration.
    if (found.source == PersonLookup::Source::Person && !ObcanSR) {
        DialogService::instance().information(this, windowTitle(), tr("Osoba je evidovaná ako cudzinec"));
        frAdresa1->CheckBoxPrvyPobyt->setChecked(true);
        frPrvyPobytTP1->rbObcianstvo->setChecked(true);
    }
}

// ---- The person page ----

// Kind 0 must not have permanent residence yet, kind 1 must have it.
bool TfPrihlasenieTP::residenceByKind()
{
    // The "TP" code tells the shared check which residence to test, and StahVObci picks which of
    // the two rules applies.
    return RegistrationForm::residenceByKind(this, frPrihl1->frRCPrihl1->frRC1, QStringLiteral("TP"), StahVObci);
}

bool TfPrihlasenieTP::readTemporaryResidence()
{
    Procs::GetObcanPP::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    std::optional<Procs::GetObcanPP::Out> pp;
    try {
        // Queries by RC1 and RC2, so they must already hold the current birth number; the person
        // page check assigns them just before calling this.
        pp = Procs::GetObcanPP::call(fDM->RAConnection(), in);
    } catch (const std::exception &e) {
        // On failure the temporary residence is cleared so the address check never compares
        // against a previous person's values.
        PP_Je = false;
        PP_IdAdresa = 0;
        PP_CisByt.clear();
        return databaseFailed(e);
    }
    // A missing row or a NULL flag counts as no temporary residence; the flat number is kept
    // trimmed to at most 3 characters.
    PP_Je = pp && pp->PP_Je.value_or(false);
    PP_IdAdresa = pp ? pp->PP_IdAdresa.value_or(0) : 0;
    PP_CisByt = pp ? pp->PP_CisByt.trimmed().left(3) : QString();
    // Only for a first or incoming registration (kind 0) with a temporary residence that names a
    // permanent municipality: the previous-address frame is pre-filled from it, and a NULL foreign
    // flag keeps the checkbox's current state.
    if (!StahVObci && PP_Je && !pp->TP_Obec.trimmed().isEmpty())
        frAdresaPred1->setValue({pp->TP_Zahr.value_or(frAdresaPred1->CheckBoxZahr->isChecked()), pp->TP_Obec.trimmed(),
                                 pp->TP_NazCObce.trimmed(), pp->TP_NazUlica.trimmed(), pp->TP_CisDomu.trimmed(),
                                 pp->TP_CisOrienAll.trimmed(), pp->TP_CisByt.trimmed(), pp->TP_Okres.trimmed(),
                                 pp->TP_Stat.trimmed(), pp->TP_PSC.trimmed()});
    return true;
}

bool TfPrihlasenieTP::readCurrentResidence()
{
    WaitCursor wait;
    QSqlQuery q;
    try {
        // For a residence without an address (TP_Bez) the address columns come back NULL; the LEFT
        // JOINs keep the TP row even when no address or person row matches, and jeTP comes from
        // the person record.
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
        // Cleared on failure for the same reason as the temporary residence: the move checks must
        // not compare with stale values.
        jeTP = false;
        TP_IdAdresa = 0;
        TP_CisByt.clear();
        return databaseFailed(e);
    }
    // Only the first row is read; with no row every value below becomes false, zero or empty.
    const bool row = q.next();
    // A missing number (NULL) is an empty text: QVariant gives "0" for a NULL integer.
    auto text = [&q](const char *field) { return ZqFunctions::GetFieldAsString(q, QLatin1String(field)).trimmed(); };
    jeTP = row && q.value(QStringLiteral("jeTP")).toBool();
    TP_IdAdresa = row ? q.value(QStringLiteral("IdAdresa")).toInt() : 0;
    TP_CisByt = row ? text("CisByt").left(3) : QString();
    TP_Bez = row && q.value(QStringLiteral("TP_Bez")).toBool();
    // Left empty when there is no row, which makes the date comparison in the person page check
    // skip itself.
    TP_DatPrihl = row ? DateText::formatDate(q.value(QStringLiteral("TP_DatPrihl")).toDate()) : QString();
    // The frame is filled only when the person record says permanent residence; the orientation
    // number joins its letter, e.g. "12" and "A" give "12A", and the stored European Parliament
    // choice is restored.
    if (jeTP) {
        frAdresaPred1->setValue({q.value(QStringLiteral("TP_Zahr")).toBool(), text("TP_Obec"), text("TP_NazCObce"),
                                 text("TP_NazUlica"), text("TP_CisDomu"), text("TP_CisOrien") + text("TP_CisOrienZn"),
                                 text("TP_CisByt"), text("TP_Okres"), text("TP_Stat"), text("TP_PSC")});
        chkVolbyEP->setChecked(q.value(QStringLiteral("NevoliEP")).toBool());
    }
    return true;
}

bool TfPrihlasenieTP::JvWzrdIntrPageRCMenoNextButtonClick()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    // The checks run from the cheapest to the database reads, and the first failure keeps the
    // wizard on this page.
    if (!residenceByKind())
        return false;
    if (!RegistrationForm::notDeceased(this, rc))
        return false;
    if (!frPrihl1->frPrihlTest())
        return false;
    bool stop = false;
    // TestDatumIsOK sets stop when the typed date is not acceptable.
    frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
    if (stop)
        return false;
    const Kontroly::Vysledok datum =
        Kontroly::KontrolaDatPrihl(rc->EditDadozDatNar->text(), frDatum1->EditDadozDatum->text());
    // An empty message from the date check is replaced by a generic request to correct the value.
    if (!datum.ok) {
        frDatum1->EditDadozDatum->setFocus();
        DialogService::instance().error(this, windowTitle(),
                                        datum.sprava.isEmpty() ? tr("Opravte údaj!") : datum.sprava);
        return false;
    }
    // Stored before the reads because both residence queries look the person up by these.
    RC1 = rc->EditDadozRC1->text();
    RC2 = rc->EditDadozRC2->text();
    if (!readTemporaryResidence())
        return false;
    if (StahVObci) {
        if (!readCurrentResidence())
            return false;
        // For a move the new date must be later than the current registration: with a current
        // 01.03.2020 a typed 01.03.2020 is refused; an empty date on either side skips the check.
        const QDate current = DateText::parseDate(TP_DatPrihl);
        const QDate typed = DateText::parseDate(frDatum1->EditDadozDatum->text());
        if (!TP_DatPrihl.isEmpty() && !frDatum1->EditDadozDatum->text().trimmed().isEmpty() && typed <= current) {
            frDatum1->EditDadozDatum->setFocus();
            DialogService::instance().error(this, windowTitle(),
                                            tr("Nový dátum prihlásenia musí byť vyšší ako %1 !").arg(TP_DatPrihl));
            return false;
        }
    }
    // The European Parliament page is offered only when the box is already checked at this point,
    // e.g. restored by readCurrentResidence.
    setPageEnabled(page(JvWzrdIntrPageVolbyEP), chkVolbyEP->isChecked());
    // For a move the previous address comes from the current permanent residence, so it is locked
    // and its notebook page is fixed here.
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
        // frAdresaTest can throw on a database error, which is reported and keeps the page.
        frAdresa1->frAdresaTest(ok);
    } catch (const std::exception &e) {
        return databaseFailed(e);
    }
    if (!ok)
        return false;
    const QString byt = frAdresa1->EditDadozByt->text().trimmed();
    // The new address may not be the one with the current temporary residence: same address id and
    // same trimmed flat.
    if (PP_Je && PP_IdAdresa == frAdresa1->IdAdresa && PP_CisByt.trimmed() == byt) {
        DialogService::instance().error(this, windowTitle(), tr("Občan na aktuálnej adrese je prihlásený na prechodný pobyt"));
        return false;
    }
    if (StahVObci) {
        // A move is refused only when address, flat and the without-address flag all equal the
        // current ones; changing just the flat is accepted.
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
    // The spouse page is enabled only for marital status index 2.
    setPageEnabled(page(JvWzrdIntrPageManz), frPrihl1->AComboBoxRodStav->currentIndex() == 2);
    // For kind 1 the page was already fixed to PredchTP by the person check.
    if (!StahVObci)
        NoteBook->setCurrentIndex(frAdresa1->CheckBoxPrvyPobyt->isChecked() ? PrveTP : PredchTP);
    return true;
}

bool TfPrihlasenieTP::JvWzrdIntrPageAdresaPredNextButtonClick()
{
    // The previous-address page needs no check here; only the first-registration reason is tested.
    if (NoteBook->currentIndex() != PrveTP)
        return true;
    const int reason = frPrvyPobytTP1->PrveTPIdx();
    // A negative index means no reason was chosen.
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
    // Refused when a parent has the person's own birth number.
    if (!RegistrationForm::parentsDiffer(frRodiciaZast1, rc1, rc2))
        return false;
    bool number = false;
    // The first year of the migration report; a value that is not a number falls back to the
    // current year.
    int firstYear = fDM->Obyv512_Od.trimmed().toInt(&number);
    if (!number)
        firstYear = QDate::currentDate().year();
    const QDate datPrihl = DateText::parseDate(frDatum1->EditDadozDatum->text());
    const bool prvy = frAdresa1->CheckBoxPrvyPobyt->isChecked();
    // moved needs a previous municipality different from the new one; bornAbroad needs a first
    // registration of someone born abroad with the birth reason chosen.
    const bool moved = !prvy
                       && frAdresa1->EditDadozObec->text().trimmed() != frAdresaPred1->EditDadozObec->text().trimmed();
    const bool bornAbroad = prvy && frPrihl1->frMiestoNar1->CheckBoxZahrNar->isChecked()
                            && frPrvyPobytTP1->rbNarod->isChecked();
    // E.g. with Obyv512_Od "2015", a date in 2020 and a different municipality the report page is
    // enabled; a date in 2014 disables it.
    setPageEnabled(page(JvWzrdIntrPageDovod), datPrihl.isValid() && datPrihl.year() >= firstYear && (moved || bornAbroad));
    return true;
}

bool TfPrihlasenieTP::JvWzrdIntrPageManzNextButtonClick()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    // The spouse must be checked against the person's own birth number.
    return RegistrationForm::spouseOk(frRodicia1, frDatumSobas1, rc->rc1(), rc->rc2());
}

bool TfPrihlasenieTP::JvWzrdIntrPageDovodNextButtonClick()
{
    // An automatic number needs no check; otherwise "0", "100000" or any non-number is refused.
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
