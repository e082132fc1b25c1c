// The look-ups and the page checks of the temporary-residence registration.
#include "TfPrihlaseniePP.h"

#include "DateText.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "PersonLookup.h"
#include "Procs.h"
#include "RegistrationForm.h"
#include "RtfNote.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodiciaZast.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTextEdit>

namespace {

// The current stay with its address and the permanent-address text kept with it.
const char *const kCurrentStaySql =
    "SELECT p.IdAdresa, a.Obec AS PP_Obec, a.NazCObce AS PP_NazCObce, a.CisDomu AS PP_CisDomu,"
    " a.NazUlica AS PP_NazUlica, a.CisOrien AS PP_CisOrien, a.CisOrienZn AS PP_CisOrienZn, p.CisByt AS PP_CisByt,"
    " a.PCD AS PP_PCD, a.PSC AS PP_PSC, a.Okres AS PP_Okres, p.DatPrihl AS PP_DatPrihl, p.PP_Do,"
    " p.TP_Obec, p.TP_Cast AS TP_NazCObce, p.TP_CisDomu, p.TP_Ulica AS TP_NazUlica, p.TP_CisOrien AS TP_CisOrienAll,"
    " p.TP_CisByt, p.TP_PSC, p.TP_Okres, p.TP_Stat, p.TP_Zahr, p.Pozn AS PP_Pozn, p.Suhlas, p.ZaznamO, p.PoznI,"
    " LD.TP AS jeTP, LD.PP AS JePP, LD.ZP AS JeZP, LD.cTP AS JeCTP"
    " FROM PP p LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa"
    " LEFT JOIN Osoby LD ON LD.RC1 = p.RC1 AND LD.RC2 = p.RC2"
    " WHERE p.RC1 = :pRC1 AND p.RC2 = :pRC2";

// Selects the item whose text matches the trimmed value, so trailing spaces in the stored name
// don't prevent a match. It uses whatever index findText returns, including its no-match result.
void selectByText(TAComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text.trimmed()));
}

} // namespace

// Passes the error to the shared handler. Each caller returns this result as its own, so the
// shared handler decides whether the page may be left.
bool TfPrihlaseniePP::databaseFailed(const std::exception &error)
{
    return RegistrationForm::databaseFailed(this, error);
}

// ---- The person look-up ----

void TfPrihlaseniePP::frRCPrihl1GroupBoxRCExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    // An empty result returns at once, leaving RC1, RC2 and the look-up flags as they were.
    const std::optional<PersonLookup> found = RegistrationForm::lookUpChanged(this, frPrihl1->frRCPrihl1);
    if (!found)
        return;
    RC1 = frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text();
    RC2 = frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->text();
    // Reset before loading so a foreigner mark from the previous person doesn't carry over;
    // loadPerson may clear it again through the marks.
    ObcanSR = true;
    NajdenaOsoba = found->source == PersonLookup::Source::Person;
    // The marks go in with the current values and are copied back afterwards. This is how
    // loadPerson reports whether it pre-filled the marriage date and the spouse, and whether the
    // person is a citizen.
    RegistrationForm::LoadMarks marks{PrefillDatSobas, PrefillManz, ObcanSR};
    RegistrationForm::loadPerson(*found, {frPrihl1, frRodicia1, frDatumSobas1, frRodiciaZast1}, marks);
    PrefillDatSobas = marks.datSobas;
    PrefillManz = marks.manz;
    ObcanSR = marks.obcanSR;
    // Only a warning here; the person page's Next is what refuses a foreigner found in Osoby.
    if (NajdenaOsoba && !ObcanSR)
        DialogService::instance().warning(this, windowTitle(), tr("Osoba je evidovaná ako cudzinec"));
}

// ---- The person page ----

// A registration must find no temporary residence, a continuation the current one.
bool TfPrihlaseniePP::residenceByKind()
{
    // Uses the "PP" kind and PredlzPP. A registration needs no temporary residence on record, and
    // a continuation needs the current one.
    return RegistrationForm::residenceByKind(this, frPrihl1->frRCPrihl1->frRC1, QStringLiteral("PP"), PredlzPP);
}

// Reads the permanent residence silently through GetObcanTP. A database error resets all four TP
// members, so the previous person's residence can't remain, and then returns the handler's
// decision. An empty result leaves them false, 0 and empty.
bool TfPrihlaseniePP::readPermanentResidence()
{
    Procs::GetObcanTP::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    in.Silent = true;
    std::optional<Procs::GetObcanTP::Out> tp;
    try {
        tp = Procs::GetObcanTP::call(fDM->RAConnection(), in);
    } catch (const std::exception &e) {
        TP_Je = false;
        TP_IdAdresa = 0;
        TP_CisByt.clear();
        TP_Bez = false;
        return databaseFailed(e);
    }
    TP_Je = tp && tp->TP_Je.value_or(false);
    TP_IdAdresa = tp ? tp->TP_IdAdresa.value_or(0) : 0;
    // Trimmed, then cut to three characters, e.g. " 12A4 " becomes "12A"; the address page
    // compares this with the typed flat number.
    TP_CisByt = tp ? tp->TP_CisByt.trimmed().left(3) : QString();
    TP_Bez = tp && tp->TP_Bez.value_or(false);
    if (TP_Je) {
        auto number = [](const std::optional<int> &n) { return n ? QString::number(*n) : QString(); };
        // Fills the read-only permanent-address frame. A missing house number becomes empty text,
        // and the orientation number is joined with its letter, e.g. 5 and "B" give "5B". A
        // missing Zahr keeps the checkbox as it is.
        frAdresaPred1->setValue({tp->TP_Zahr.value_or(frAdresaPred1->CheckBoxZahr->isChecked()), tp->TP_Obec.trimmed(),
                                 tp->TP_NazCObce.trimmed(), tp->TP_NazUlica.trimmed(), number(tp->TP_CisDomu),
                                 number(tp->TP_CisOrien) + tp->TP_CisOrienZn.trimmed(), tp->TP_CisByt.trimmed(),
                                 tp->TP_Okres.trimmed(), tp->TP_Stat.trimmed(), tp->TP_PSC.trimmed()});
    }
    return true;
}

// Runs kCurrentStaySql under a wait cursor. A query error returns the handler's decision before
// PP_DatPrihl is touched.
bool TfPrihlaseniePP::readCurrentStay()
{
    WaitCursor wait;
    QSqlQuery q;
    try {
        q = DbQuery::exec(fDM->RAConnection(), QString::fromLatin1(kCurrentStaySql),
                          {{QStringLiteral(":pRC1"), RC1.trimmed()}, {QStringLiteral(":pRC2"), RC2.trimmed()}});
    } catch (const std::exception &e) {
        return databaseFailed(e);
    }
    // Cleared first, so when no row is found the start-date comparison on the person page is
    // skipped.
    PP_DatPrihl.clear();
    if (!q.next())
        return true;
    // A missing number (NULL) is an empty text: QVariant gives "0" for a NULL integer.
    auto text = [&q](const char *field) { return ZqFunctions::GetFieldAsString(q, QLatin1String(field)).trimmed(); };
    // Taken from any matching PP row, even when Osoby doesn't mark a temporary residence.
    PP_DatPrihl = DateText::formatDate(q.value(QStringLiteral("PP_DatPrihl")).toDate());
    // Only a residence marked in Osoby (JePP) loads the temporary address, the stored
    // permanent-address text and the three notes.
    if (!q.value(QStringLiteral("JePP")).toBool())
        return true;
    TfrAdresa *a = frAdresa1;
    selectByText(a->AComboBoxNazUlica, text("PP_NazUlica"));
    selectByText(a->AComboBoxCObce, text("PP_NazCObce"));
    // Kept on the frame: the address page compares it with TP_IdAdresa, and the write sends it as
    // in.IdAdresa.
    a->IdAdresa = q.value(QStringLiteral("IdAdresa")).toInt();
    a->EditDadozCisDomu->setText(text("PP_CisDomu"));
    a->EditDadozCisOrien->setText(text("PP_CisOrien"));
    a->EditDadozCisOrienZn->setText(text("PP_CisOrienZn"));
    a->EditDadozByt->setText(text("PP_CisByt"));
    a->EditDadozPCD->setText(text("PP_PCD"));
    a->EditDadozPSC->setText(text("PP_PSC"));
    a->EditDadozObec->setText(text("PP_Obec"));
    a->EditDadozOkres->setText(text("PP_Okres"));
    const QVariant zahr = q.value(QStringLiteral("TP_Zahr"));
    // A NULL TP_Zahr keeps the checkbox's current state instead of turning it off.
    frAdresaPred1->setValue({zahr.isNull() ? frAdresaPred1->CheckBoxZahr->isChecked() : zahr.toBool(), text("TP_Obec"),
                             text("TP_NazCObce"), text("TP_NazUlica"), text("TP_CisDomu"), text("TP_CisOrienAll"),
                             text("TP_CisByt"), text("TP_Okres"), text("TP_Stat"), text("TP_PSC")});
    // The note boxes are emptied before the stored notes are loaded into them.
    frRichEditButtons->VycistitPolia();
    RtfNote::load(q.value(QStringLiteral("Suhlas")), frRichEditButtons->RichEditSuhlas->document());
    RtfNote::load(q.value(QStringLiteral("ZaznamO")), frRichEditButtons->RichEditZaznam->document());
    RtfNote::load(q.value(QStringLiteral("PoznI")), frRichEditButtons->RichEditPozn->document());
    return true;
}

// With permanent residence here the clerk sees it first, read-only; else the temporary address
// comes first and the permanent one is typed after it.
void TfPrihlaseniePP::placeAddressPages()
{
    const int adresa = page(JvWzrdIntrPageAdresa);
    const int pred = page(JvWzrdIntrPageAdresaPred);
    // Moves only when the order is wrong. With TP_Je and the permanent page after the temporary
    // one, the permanent page moves to the temporary page's index. Without TP_Je, the temporary
    // page moves ahead of the permanent one if it comes after it.
    if (TP_Je ? pred > adresa : adresa > pred)
        movePage(TP_Je ? pred : adresa, TP_Je ? adresa : pred);
    // The frame is read-only exactly when the permanent residence is here; TestReadOnly is called
    // after the flag is set so the frame reacts to it.
    frAdresaPred1->ReadOnly = TP_Je;
    frAdresaPred1->TestReadOnly();
}

// The checks run in order: residence by kind, foreigner, deceased, the frames' own tests, then the
// start date against the birth date. Only after all of them pass are RC1 and RC2 taken and the
// database read, because both reads query by them.
bool TfPrihlaseniePP::JvWzrdIntrPageRCMenoNextButtonClick()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    if (!residenceByKind())
        return false;
    if (NajdenaOsoba && !ObcanSR) {
        ZqFunctions::ZobrazChybu(tr("Osoba je evidovaná ako cudzinec"), rc->EditDadozRC1, QMessageBox::Critical, true);
        return false;
    }
    if (!RegistrationForm::notDeceased(this, rc))
        return false;
    if (!frPrihl1->frPrihlTest() || !frDatumPP1->frDatumPPTest())
        return false;
    TEditDadoz *od = frDatumPP1->frDatum1->EditDadozDatum;
    const Kontroly::Vysledok datum = Kontroly::KontrolaDatPrihl(rc->EditDadozDatNar->text(), od->text());
    if (!datum.ok) {
        od->setFocus();
        // An empty message from the date check falls back to the generic "Opravte údaj!".
        DialogService::instance().error(this, windowTitle(),
                                        datum.sprava.isEmpty() ? tr("Opravte údaj!") : datum.sprava);
        return false;
    }
    RC1 = rc->EditDadozRC1->text();
    RC2 = rc->EditDadozRC2->text();
    if (!readPermanentResidence())
        return false;
    placeAddressPages();
    // Continuation only: the current stay is read, and the typed start must be later than its
    // start. The same day is refused; the next day passes.
    if (PredlzPP) {
        if (!readCurrentStay())
            return false;
        const QDate current = DateText::parseDate(PP_DatPrihl);
        const QDate typed = DateText::parseDate(od->text());
        // The comparison is skipped when either date is empty.
        if (!PP_DatPrihl.isEmpty() && !od->text().trimmed().isEmpty() && typed <= current) {
            od->setFocus();
            DialogService::instance().error(this, windowTitle(),
                                            tr("Nový dátum prihlásenia musí byť vyšší ako %1 !").arg(PP_DatPrihl));
            return false;
        }
    }
    return true;
}

// ---- The address page ----

bool TfPrihlaseniePP::JvWzrdIntrPageAdresaNextButtonClick()
{
    bool ok = false;
    try {
        // frAdresaTest may throw a database error, which is passed to the shared handler; a plain
        // failure leaves ok false.
        frAdresa1->frAdresaTest(ok);
    } catch (const std::exception &e) {
        return databaseFailed(e);
    }
    if (!ok)
        return false;
    frAdresaPred1->ReadOnly = TP_Je;
    // Refused when the person has a permanent residence that isn't TP_Bez at the same address and
    // flat. For example, TP_IdAdresa 17 with flat "3", and the frame at 17 with "3", stops the
    // wizard here. TestReadOnly runs on both paths.
    if (TP_Je && !TP_Bez && frAdresa1->IdAdresa == TP_IdAdresa
        && TP_CisByt.trimmed() == frAdresa1->EditDadozByt->text().trimmed()) {
        frAdresaPred1->TestReadOnly();
        DialogService::instance().error(this, windowTitle(), tr("Občan na aktuálnej adrese je prihlásený na trvalý pobyt"));
        return false;
    }
    frAdresaPred1->TestReadOnly();
    // The spouse page is enabled only for the third entry of the marital-status list; for any
    // other entry it is disabled.
    setPageEnabled(page(JvWzrdIntrPageManz), frPrihl1->AComboBoxRodStav->currentIndex() == 2);
    return true;
}

// ---- Parents and spouse ----

bool TfPrihlaseniePP::JvWzrdIntrPageRodiciaNextButtonClick()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    // The parents must differ from the person whose birth number parts are passed.
    return RegistrationForm::parentsDiffer(frRodiciaZast1, rc->rc1(), rc->rc2());
}

bool TfPrihlaseniePP::JvWzrdIntrPageManzNextButtonClick()
{
    TfrRCDadoz *rc = frPrihl1->frRCPrihl1->frRC1;
    // The spouse and marriage date are checked against the same person's birth number.
    return RegistrationForm::spouseOk(frRodicia1, frDatumSobas1, rc->rc1(), rc->rc2());
}
