// The card's checks before a save and the save itself.
#include "TfKarta.h"

#include "DbError.h"
#include "DbQuery.h"
#include "DbTransaction.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "Procs.h"
#include "RecordValues.h"
#include "StayDateRules.h"
#include "CardNotes.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TestZmenaRC.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrCOP.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrDatumZP.h"
#include "TfrKartaStred.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrObyv512.h"
#include "TfrPrMeno.h"
#include "TfrPrvyPobytTP.h"
#include "TfrRCDadoz.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Parses the frame's date text in the dd.MM.yyyy form. Empty or malformed text gives an invalid
// QDate, and every caller checks isValid before using the result.
QDate datum(const TfrDatum *frame)
{
    return QDate::fromString(frame->EditDadozDatum->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// Both trimmed halves of the relative's birth number must equal the person's halves. A match on
// only one half does not count as the same number.
bool rovnakeRC(const TfrRodicia *r, const QString &rc1, const QString &rc2)
{
    return r->EditDadozRC1->text().trimmed() == rc1 && r->EditDadozRC2->text().trimmed() == rc2;
}

} // namespace

// Runs one page's check with that page in front; the page stays in front when it fails.
bool TfKarta::testPage(QWidget *page, const std::function<bool()> &test)
{
    PageControlKarta->setCurrentWidget(page);
    return test();
}

// The checks run in a fixed order and stop at the first failure. The page holding the failing
// check stays in front. Only when every check passes is the page that was shown before brought
// back.
bool TfKarta::RecordTest()
{
    m_question = true;
    QWidget *before = PageControlKarta->currentWidget();
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    auto &dialogs = DialogService::instance();

    // The confirmation of a changed birth number comes before any field check. Refusing it stops
    // the save with nothing else tested.
    if (!potvrdZmenuRC(RC1, RC2))
        return false;
    if (!frPrMeno1->EditDadozMenoPrTest() || !rc->EditDadozRCTest())
        return false;
    // rc1 and rc2 are the edited halves, and RC1 and RC2 are the ones the card was opened with.
    // The database is consulted only when the number was changed.
    const QString rc1 = rc->rc1(), rc2 = rc->rc2();
    if (rc1 != RC1.trimmed() || rc2 != RC2.trimmed()) {
        try {
            // Any row in v_LD_Osoby with the new number means it is already taken by another
            // person. The save is refused and the focus goes to the first half.
            QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
                                        QStringLiteral("SELECT RC1, RC2 FROM v_LD_Osoby WHERE RC1 = :Par0 AND RC2 = :Par1"),
                                        {{QStringLiteral(":Par0"), rc1}, {QStringLiteral(":Par1"), rc2}});
            if (q.next()) {
                ZqFunctions::ZobrazChybu(tr("Rodné číslo ") + rc1 + QLatin1Char('/') + rc2
                                             + tr(" už existuje v tabuľke Osoby"),
                                         rc->EditDadozRC1, QMessageBox::Critical, true);
                return false;
            }
            // TestZmenaRC gets both the old and the new number, and it shows its own warnings
            // through the callback. When it returns false, the focus goes to the first half of the
            // number.
            if (!Kontroly::TestZmenaRC(fDM->RAConnection(), RC1.trimmed(), RC2.trimmed(), rc1, rc2,
                                       [&](const QString &t) { dialogs.warning(this, windowTitle(), t); })) {
                rc->EditDadozRC1->setFocus();
                return false;
            }
        } catch (const std::exception &e) {
            dialogs.error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
            return false;
        }
    }
    // Only the page that matches the card's kind is checked. With a From other than TP, PP or ZP,
    // none of the three runs.
    if (From == QLatin1String("TP") && !testPage(TabSheetTP, [this] { return testTP(); }))
        return false;
    if (From == QLatin1String("PP") && !testPage(TabSheetPP, [this] { return testPP(); }))
        return false;
    if (From == QLatin1String("ZP") && !testPage(TabSheetZahr, [this] { return testZP(); }))
        return false;
    // The father and the mother are compared with the edited number, not with the stored one.
    // Changing the person's number to a parent's number is therefore caught too.
    if (!testPage(TabSheetRodicia, [&] {
            if (rovnakeRC(frRodicia1, rc1, rc2)) {
                ZqFunctions::ZobrazChybu(tr("Rodné číslo občana a otca sú rovnaké !"), frRodicia1->EditDadozRC1,
                                         QMessageBox::Critical, true);
                return false;
            }
            if (rovnakeRC(frRodicia2, rc1, rc2)) {
                ZqFunctions::ZobrazChybu(tr("Rodné číslo občana a matky sú rovnaké !"), frRodicia2->EditDadozRC1,
                                         QMessageBox::Critical, true);
                return false;
            }
            return true;
        }))
        return false;
    // TestDatumIsOK reports a bad marriage date through the stop flag. The spouse's number is
    // compared only after that date passes.
    if (!testPage(TabSheetManzDeti, [&] {
            bool stop = false;
            frDatumSobas1->TestDatumIsOK(stop);
            if (stop)
                return false;
            if (rovnakeRC(frRodicia3, rc1, rc2)) {
                ZqFunctions::ZobrazChybu(tr("Rodné číslo občana a manžela (-ky) sú rovnaké !"),
                                         frRodicia3->EditDadozRC1, QMessageBox::Critical, true);
                return false;
            }
            return true;
        }))
        return false;
    // The death page is checked only when it is shown and a death date is typed. An empty death
    // date passes without a test.
    if (pageShown(TabSheetUmrtie) && !frDatumUmr->EditDadozDatum->text().trimmed().isEmpty()
        && !testPage(TabSheetUmrtie, [this] {
               bool stop = false;
               frDatumUmr->TestDatumIsOK(stop, frDatumUmr->EditDadozDatum);
               return !stop;
           }))
        return false;
    // This is reached only after every check passed, so the user is returned to the page they were
    // on.
    PageControlKarta->setCurrentWidget(before);
    return true;
}


// frAdresaTest reports its result through ok and can also throw a database error. The && chain
// stops at the first failure: the address, then the registration date against the birth date, then
// the clash with the person's temporary residence.
bool TfKarta::testTP()
{
    bool ok = false;
    try {
        frAdresa1->frAdresaTest(ok);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    return ok && StayDateRules::datPrihlOK(frDatum1, frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed()) && inaAdresa(true);
}

// This follows the same order as the TP check. The interval of the stay is tested between the
// registration date and the clash with the person's permanent residence.
bool TfKarta::testPP()
{
    bool ok = false;
    try {
        frAdresa2->frAdresaTest(ok);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    if (!ok || !StayDateRules::datPrihlOK(frDatumPP1->frDatum1, frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed()))
        return false;
    bool stop = false;
    frDatumPP1->TestDatInterval(stop);
    return !stop && inaAdresa(false);
}

// A stay abroad has no address frame, so the check covers only the registration date, the interval
// of the stay, and the place and state.
bool TfKarta::testZP()
{
    if (!StayDateRules::datPrihlOK(frDatumZP1->frDatum1, frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed()))
        return false;
    bool stop = false;
    frDatumZP1->TestDatInterval(stop);
    // The place and state are tested here too, so that a cleared state is never saved.
    return !stop && frAdresaPred3->frAdresaPredTest();
}

// The card's address against the person's other residence (temporary for a TP card,
// permanent for a PP card): the same address and flat is refused.
bool TfKarta::inaAdresa(bool tp)
{
    // The stored residence is read for the number the card was opened with (RC1, RC2), not for the
    // edited one. Missing fields default to false and 0, so a person without that residence
    // passes.
    TfrAdresa *adresa = tp ? frAdresa1 : frAdresa2;
    bool je = false;
    int idAdresa = 0;
    QString byt;
    try {
        if (tp) {
            Procs::GetObcanPP::In in;
            in.RC1 = RC1;
            in.RC2 = RC2;
            if (const auto o = Procs::GetObcanPP::call(fDM->RAConnection(), in)) {
                je = o->PP_Je.value_or(false);
                idAdresa = o->PP_IdAdresa.value_or(0);
                // Only the first three characters of the stored flat number take part. They are
                // trimmed before being compared with the edit.
                byt = o->PP_CisByt.left(3);
            }
        } else {
            Procs::GetObcanTP::In in;
            in.RC1 = RC1;
            in.RC2 = RC2;
            if (const auto o = Procs::GetObcanTP::call(fDM->RAConnection(), in)) {
                je = o->TP_Je.value_or(false);
                idAdresa = o->TP_IdAdresa.value_or(0);
                byt = o->TP_CisByt.left(3);
            }
        }
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    // For example, a stored residence at address 42, flat "12", against the card's address 42 with
    // flat "12" is refused. With flat "13", or with address 43, it is accepted.
    if (je && idAdresa == adresa->IdAdresa && byt.trimmed() == adresa->EditDadozByt->text().trimmed()) {
        ZqFunctions::ZobrazChybu(tp ? tr("Občan na aktuálnej adrese je prihlásený na prechodný pobyt")
                                    : tr("Občan na aktuálnej adrese je prihlásený na trvalý pobyt"),
                                 adresa->EditDadozByt, QMessageBox::Critical, true);
        return false;
    }
    return true;
}

// ---- Save ----

template <class In> void TfKarta::NastavParametreOsoby(In &in) const
{
    // InsertOrUpdate has set Current_RC1 and Current_RC2 from the edits just before, so the edited
    // number is written. RC1_Orig and RC2_Orig keep the number the card was opened with.
    in.RC1 = fDM->Current_RC1;
    in.RC2 = fDM->Current_RC2;
    RecordValues::fill(in, frPrMeno1->value());
    const QDate datNar =
        QDate::fromString(frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    // An invalid or empty birth date is not assigned, and DatNar keeps whatever the input held.
    if (datNar.isValid())
        in.DatNar = datNar;
    RecordValues::fill(in, frMiestoNar1->value());
    in.Narodnost = frKartaStred1->AComboBoxNarodnost->currentText();
    // Index 0 is sent as "M" and index 1 as "Z". Any other index, such as -1 when nothing is
    // chosen, leaves Pohlavie unset.
    const int pohlavie = frKartaStred1->AComboBoxPohlavie->currentIndex();
    if (pohlavie == 0 || pohlavie == 1)
        in.Pohlavie = pohlavie == 0 ? QStringLiteral("M") : QStringLiteral("Z");
    // The index is clamped to 0 and sent as text, so -1 becomes "0" and index 3 becomes "3".
    const int rodStav = qMax(0, frKartaStred1->AComboBoxRodStav->currentIndex());
    in.RodStav = QString::number(rodStav);
    // Only a checked box sets these three fields. An unchecked box leaves them as the earlier
    // fills put them.
    if (frObcanSR1->CheckBoxObcanSR->isChecked()) {
        in.ObcanSR = true;
        in.ObcanEU = false;
        in.StatObc = QStringLiteral("SR");
    }
    in.Svojpravny = !frObcanSR1->CheckBoxNesvojpr->isChecked();
    in.Trest = qMax(0, frObcanSR1->AComboBoxTrest->currentIndex());
    in.COP = frCOP1->EditDadozCOP->text();
    in.VydalOP = frCOP1->EditDadozOPVydany->text();
    // Spouse data and the date of the status change are sent only for a status index above 1. At
    // index 0 or 1 neither is filled.
    if (rodStav > 1) {
        RecordValues::fillSpouse(in, frRodicia3->value());
        const QDate zmena = datum(frDatumSobas1->frDatum1);
        if (zmena.isValid())
            in.DatZmRodStav = zmena;
    }
    RecordValues::fill(in, frRodiciaZast1->value());
    in.RC1_Orig = RC1;
    in.RC2_Orig = RC2;
    // An empty version read by the card is not sent at all.
    if (!m_verOsoby.isEmpty())
        in.ver_osoby = m_verOsoby;
}

// Current_RC1 and Current_RC2 take the raw, untrimmed edit text, and NastavParametreOsoby and the
// log line read them later. A From other than TP, PP or ZP writes nothing and returns false, and
// only a successful write marks the dialog accepted.
bool TfKarta::InsertOrUpdate()
{
    WaitCursor wait;
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    fDM->Current_RC1 = rc->EditDadozRC1->text();
    fDM->Current_RC2 = rc->EditDadozRC2->text();
    const QSqlDatabase db = fDM->RAConnection();
    bool ok = false;
    if (From == QLatin1String("TP"))
        ok = InsertOrUpdateTP(db);
    else if (From == QLatin1String("PP"))
        ok = InsertOrUpdatePP(db);
    else if (From == QLatin1String("ZP"))
        ok = InsertOrUpdateZP(db);
    if (ok)
        setResult(QDialog::Accepted);
    return ok;
}

// Logs, runs the procedure and the death data in one transaction, and reports. The procedure
// checks and locks the rows the card read (their versions), so the death data written after it
// in the same transaction cannot overwrite another user's change either.
bool TfKarta::zapis(const QString &kind, const std::function<void(const QSqlDatabase &)> &call)
{
    // The log line carries the kind, the full name and the trimmed birth number, e.g. "(TP) …
    // (123456/7890)".
    const QString line = QStringLiteral("Aktualizujem údaje na karte (%1) %2 (%3/%4)...")
                             .arg(kind, celeMeno(), fDM->Current_RC1.trimmed(), fDM->Current_RC2.trimmed());
    // The procedure runs first and the death data second, both on one connection. If either
    // throws, commit is never reached.
    return zapisSLogom(line, [&] {
        const QSqlDatabase db = fDM->RAConnection();
        DbTransaction transaction(db);
        call(db);
        if (pageShown(TabSheetUmrtie))
            zapisUmrtie(db);
        transaction.commit();
    });
}

void TfKarta::zapisUmrtie(const QSqlDatabase &db)
{
    // An invalid date and an empty place are bound as typed nulls. Clearing these fields on the
    // card therefore clears the stored values.
    const QDate umr = datum(frDatumUmr);
    const QString miesto = EditDadozMiestoUmr->text().trimmed();
    DbQuery::exec(db,
                  QStringLiteral("UPDATE Osoby SET DatUmr = :pDatUmr, MiestoUmr = :pMiestoUmr "
                                 "WHERE RC1 = :pRC1 AND RC2 = :pRC2"),
                  {{QStringLiteral(":pDatUmr"), umr.isValid() ? QVariant(umr) : QVariant(QMetaType::fromType<QDate>())},
                   {QStringLiteral(":pMiestoUmr"),
                    miesto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(miesto)},
                   {QStringLiteral(":pRC1"), fDM->Current_RC1.trimmed()},
                   {QStringLiteral(":pRC2"), fDM->Current_RC2.trimmed()}});
}

bool TfKarta::InsertOrUpdateTP(const QSqlDatabase &)
{
    Procs::sp_RA_TP::In in;
    NastavParametreOsoby(in);
    // When the box is checked, no flat number is sent, and the address id is sent either way.
    const bool bez = frAdresa1->CheckBoxTPvObci->isChecked();
    in.TP_Bez = bez;
    in.IdAdresa = frAdresa1->IdAdresa;
    if (!bez)
        in.CisByt = frAdresa1->EditDadozByt->text();
    if (const QDate d = datum(frDatum1); d.isValid())
        in.DatPrihl = d;
    // For a first residence, the index tells whether the residence came from citizenship (1) or
    // not (0). Otherwise the previous address frame supplies the data.
    const bool prve = frAdresa1->CheckBoxPrvyPobyt->isChecked();
    in.PrveTP = prve;
    if (prve)
        in.PrveTPIdx = frPrvyPobytTP1->rbObcianstvo->isChecked() ? 1 : 0;
    else
        RecordValues::fillPrTP(in, frAdresaPred1->value());
    in.TP_Pozn = EditDadozPoznTP->text();
    // The migration report is sent only when its page is shown. PorCisAut is forced off and
    // SetPorCis is reset before the procedure gets the report.
    if (pageShown(TabSheetObyv512)) {
        MigrationReport m = frObyv1->value();
        m.PorCisAut = false;
        RecordValues::fill(in, m);
        in.SetPorCis.reset();
    }
    CardNotes::fill(in, frRichEditButtons);
    // A checked box sets NevoliEP. An unchecked box leaves the field as the input already holds
    // it.
    if (CheckBoxVolbyEP->isChecked())
        in.NevoliEP = true;
    if (!m_verZaznam.isEmpty())
        in.ver_tp = m_verZaznam;
    return zapis(QStringLiteral("TP"), [&](const QSqlDatabase &db) { Procs::sp_RA_TP::call(db, in); });
}

bool TfKarta::InsertOrUpdatePP(const QSqlDatabase &)
{
    Procs::sp_RA_PP::In in;
    NastavParametreOsoby(in);
    in.IdAdresa = frAdresa2->IdAdresa;
    in.CisByt = frAdresa2->EditDadozByt->text();
    RecordValues::fill(in, frDatumPP1->value());
    RecordValues::fillTP(in, frAdresaPred2->value());
    in.PP_Pozn = EditDadozPoznPP->text();
    CardNotes::fill(in, frRichEditButtons);
    if (!m_verZaznam.isEmpty())
        in.ver_pp = m_verZaznam;
    return zapis(QStringLiteral("PP"), [&](const QSqlDatabase &db) { Procs::sp_RA_PP::call(db, in); });
}

bool TfKarta::InsertOrUpdateZP(const QSqlDatabase &)
{
    Procs::sp_RA_ZP::In in;
    NastavParametreOsoby(in);
    // Only the place and the state are taken from the stay abroad, and UpdOsoby is always set for
    // this kind.
    in.UpdOsoby = true;
    RecordValues::fill(in, frDatumZP1->value());
    const TextAddress stay = frAdresaPred3->value();
    in.Obec = stay.Obec;
    in.Stat = stay.Stat;
    in.ZP_Pozn = EditDadozPoznZP->text();
    CardNotes::fill(in, frRichEditButtons);
    if (!m_verZaznam.isEmpty())
        in.ver_zp = m_verZaznam;
    return zapis(QStringLiteral("ZP"), [&](const QSqlDatabase &db) { Procs::sp_RA_ZP::call(db, in); });
}
