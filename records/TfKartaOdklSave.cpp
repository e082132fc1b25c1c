// The archive card's checks before a save and the save through the table's upsert procedure.
#include "TfKartaOdkl.h"

#include "ArchiveKind.h"
#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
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
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>

namespace {

QDate datum(const TfrDatum *frame)
{
    // The text is trimmed before parsing; datumOpt turns an invalid result into nullopt, so the
    // parameter goes unset.
    return DateText::parseDate(frame->EditDadozDatum->text().trimmed());
}

std::optional<QDate> datumOpt(const TfrDatum *frame)
{
    const QDate d = datum(frame);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// " 12 " gives 12; an empty text or "12a" gives nullopt.
std::optional<int> cislo(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool testDatum(TfrDatum *frame)
{
    // TestDatumIsOK reports a failed check by setting stop, so the result is its inverse.
    bool stop = false;
    frame->TestDatumIsOK(stop, frame->EditDadozDatum);
    return !stop;
}

bool chyba(const QString &message, QWidget *edit)
{
    // Always returns false, so a check can return its result directly as its outcome.
    ZqFunctions::ZobrazChybu(message, edit, QMessageBox::Critical, true);
    return false;
}

// The start and end of a stay: both valid and the start not after the end.
bool obdobieOK(TfrDatum *od, TfrDatum *koniec, const QString &datNar, const QString &message)
{
    // The start is checked against the birth date and the end on its own. Only then are they
    // compared, e.g. a start of 10.05.2020 and an end of 01.05.2020 fail with the message on the
    // start field.
    if (!StayDateRules::datPrihlOK(od, datNar) || !testDatum(koniec))
        return false;
    if (datum(od) > datum(koniec))
        return chyba(message, od->EditDadozDatum);
    return true;
}

// The register address of a free-text address frame into the parameters of prefix TP or PP.
struct CodedAddress
{
    QString Obec, Cast, Ulica, CisOrienZn, CisByt, Okres, PSC, PCD;
    std::optional<int> CisDomu, CisOrien;
};

CodedAddress codedAddress(const TfrAdresa *a)
{
    // Part and street are taken as the lists' current text, so a free-typed name is saved just as
    // setListText showed it on load.
    return {a->EditDadozObec->text(),      a->AComboBoxCObce->currentText(), a->AComboBoxNazUlica->currentText(),
            a->EditDadozCisOrienZn->text(), a->EditDadozByt->text(),          a->EditDadozOkres->text(),
            a->EditDadozPSC->text(),        a->EditDadozPCD->text(),          cislo(a->EditDadozCisDomu->text()),
            cislo(a->EditDadozCisOrien->text())};
}

// P is pasted into the field names, e.g. TP gives in.TP_Obec. Obec and Okres are always written;
// when withoutAddress holds, the other fields keep the defaults of In.
#define LINDAR_CODED_ADDRESS(P, in, a, withoutAddress)                                                           \
    do {                                                                                                         \
        in.P##_Obec = a.Obec;                                                                                    \
        in.P##_Okres = a.Okres;                                                                                  \
        if (!(withoutAddress)) {                                                                                 \
            in.P##_Cast = a.Cast;                                                                                \
            in.P##_Ulica = a.Ulica;                                                                              \
            in.P##_CisDomu = a.CisDomu;                                                                          \
            in.P##_CisOrien = a.CisOrien;                                                                        \
            in.P##_CisOrienZn = a.CisOrienZn;                                                                    \
            in.P##_CisByt = a.CisByt;                                                                            \
            in.P##_PSC = a.PSC;                                                                                  \
            in.P##_PCD = a.PCD;                                                                                  \
        }                                                                                                        \
    } while (false)

void fillReport(std::optional<int> &vzdel, std::optional<int> &dovod, std::optional<int> &porCis,
                const TfrObyv512 *frame)
{
    // Education and reason are set only when the frame gives a non-null value, while the serial
    // number is always assigned and becomes nullopt when it is not a number.
    const QVariant v = frame->GetVzdel();
    const QVariant d = frame->GetDovod();
    if (!v.isNull())
        vzdel = v.toInt();
    if (!d.isNull())
        dovod = d.toInt();
    porCis = cislo(frame->EditDadozPorCislo->text());
}

} // namespace

QDate TfKartaOdkl::startDate() const
{
    // Temporary and foreign stays take the start from their period frame; the deceased and the
    // permanent stay take it from frDatum1.
    if (From == QLatin1String("VyradPP"))
        return datum(frDatumPP1->frDatum1);
    if (From == QLatin1String("VyradZP"))
        return datum(frDatumZP1->frDatum1);
    return datum(frDatum1);
}

bool TfKartaOdkl::RecordTest()
{
    // The page the user was on is restored only when every check passes; on a failure the card
    // stays on the tab of the failing field.
    QWidget *before = PageControlKarta->currentWidget();
    m_question = true;
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    auto &dialogs = DialogService::instance();
    // A lambda is used because answering No restores the stored number, after which the number
    // counts as unchanged.
    const auto cisloZmenene = [&] { return rc->EditDadozRC1->text() != RC1 || rc->EditDadozRC2->text() != RC2; };

    if (cisloZmenene()) {
        const auto answer = dialogs.question(
            this, windowTitle(),
            tr("Chystáte sa zmeniť RČ z ") + RC1 + QLatin1Char('/') + RC2 + tr(" na ") + rc->EditDadozRC1->text()
                + QLatin1Char('/') + rc->EditDadozRC2->text() + QStringLiteral(".\r\n")
                + tr("Skutočne zmeniť rodné číslo ?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        // Cancel stops the save. Yes lets the database check the change, with warnings shown as
        // dialogs. No puts the stored number back and recomputes birth date and sex from it, then
        // the checks go on.
        if (answer == QMessageBox::Cancel) {
            rc->EditDadozRC1->setFocus();
            return false;
        }
        if (answer == QMessageBox::Yes) {
            try {
                if (!Kontroly::TestZmenaRC(fDM->RAConnection(), RC1.trimmed(), RC2.trimmed(), rc->rc1(), rc->rc2(),
                                           [&](const QString &t) { dialogs.warning(this, windowTitle(), t); }))
                    return false;
            } catch (const std::exception &e) {
                dialogs.error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
                return false;
            }
        } else {
            rc->EditDadozRC1->setText(RC1);
            rc->EditDadozRC2->setText(RC2);
            rc->SetDatNar();
            frKartaStred1->SetPohlavie();
        }
    }
    if (!frPrMeno1->EditDadozMenoPrTest() || !rc->EditDadozRCTest())
        return false;
    const QString datNar = rc->EditDadozDatNar->text().trimmed();
    const bool um = From == QLatin1String("VyradUM");

    if (um) {
        // For the deceased the duplicate test runs only when the number changed. The death date is
        // checked on its own tab.
        if (cisloZmenene() && !TestDuplicity())
            return false;
        PageControlKarta->setCurrentWidget(TabSheetUmrtie);
        if (!testDatum(frDatumUmr))
            return false;
    }
    const QDate umr = datum(frDatumUmr);
    // An empty death date skips this. A future one is rejected with today's date and its short
    // Slovak day name.
    if (umr.isValid() && umr > QDate::currentDate()) {
        const QDate dnes = QDate::currentDate();
        return chyba(tr("Dnes je len ") + dnes.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" (")
                         + QLocale(QLocale::Slovak).dayName(dnes.dayOfWeek(), QLocale::ShortFormat)
                         + QStringLiteral(")\r\n") + tr("Dátum úmrtia je vyšší ako dnešný dátum !"),
                     frDatumUmr->EditDadozDatum);
    }
    // The key counts as changed when the number or the start date differs from the stored key. The
    // stay checks query for duplicates only then, because an unchanged key would find the card's
    // own row.
    const bool kluc = [&] { return cisloZmenene() || startDate() != DatPrihl; }();
    if (um || From == QLatin1String("VyradTP")) {
        PageControlKarta->setCurrentWidget(TabSheetTP);
        if (!StayDateRules::datPrihlOK(frDatum1, datNar))
            return false;
        if (um && datum(frDatum1) > umr) {
            PageControlKarta->setCurrentWidget(TabSheetUmrtie);
            return chyba(tr("Dátum prihlásenia je vyšší ako dátum úmrtia!"), frDatumUmr->EditDadozDatum);
        }
        // Only an ended permanent stay has an end date on this tab; it must be valid and not
        // before the registration.
        if (!um) {
            if (!testDatum(frDatumOdhl_TP))
                return false;
            if (datum(frDatum1) > datum(frDatumOdhl_TP))
                return chyba(tr("Dátum prihlásenia je vyšší ako dátum skončenia!"), frDatum1->EditDadozDatum);
            if (kluc && !TestDuplicity())
                return false;
        }
    } else if (From == QLatin1String("VyradPP")) {
        PageControlKarta->setCurrentWidget(TabSheetPP);
        if (!obdobieOK(frDatumPP1->frDatum1, frDatumOdhl_PP, datNar,
                       tr("Dátum prihlásenia je vyšší ako dátum odhlásenia!"))
            || (kluc && !TestDuplicity()))
            return false;
    } else if (From == QLatin1String("VyradZP")) {
        PageControlKarta->setCurrentWidget(TabSheetZahr);
        if (!obdobieOK(frDatumZP1->frDatum1, frDatumOdhl_ZP, datNar,
                       tr("Dátum prihlásenia je vyšší ako dátum odhlásenia!"))
            || (kluc && !TestDuplicity()))
            return false;
    }
    PageControlKarta->setCurrentWidget(TabSheetRodicia);
    bool stop = false;
    // The marriage date is checked last, on the relatives tab.
    frDatumSobas1->TestDatumIsOK(stop);
    if (stop)
        return false;
    PageControlKarta->setCurrentWidget(before);
    return true;
}

// True when the key now entered is free. A query that fails is shown and counts as not free, so
// that a save never goes on unchecked.
bool TfKartaOdkl::TestDuplicity()
{
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    // A number with either part empty is reported as free without any query.
    if (rc->EditDadozRC1->text().isEmpty() || rc->EditDadozRC2->text().isEmpty())
        return true;
    QVariantMap binds{{QStringLiteral(":Par0"), rc->EditDadozRC1->text()},
                      {QStringLiteral(":Par1"), rc->EditDadozRC2->text()}};
    // The start date is bound only when the kind's key has a date; an invalid start goes as a
    // typed null date.
    if (m_kind->hasDate()) {
        const QDate start = startDate();
        binds.insert(QStringLiteral(":Par2"), start.isValid() ? QVariant(start) : QVariant(QMetaType::fromType<QDate>()));
    }
    try {
        QSqlQuery q = DbQuery::exec(fDM->RAConnection(), m_kind->selectKey(), binds);
        // Any returned row means the key is taken.
        if (!q.next())
            return true;
    } catch (const std::exception &e) {
        // The dialog shows the failing statement together with the error text.
        DialogService::instance().error(this, windowTitle(),
                                        m_kind->selectKey() + QStringLiteral("\r\n") + ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    rc->EditDadozRC1->setFocus();
    DialogService::instance().error(this, windowTitle(), tr("Duplicitný kľúč v tabuľke ") + m_kind->table);
    return false;
}

// ---- Save ----

namespace {

template <class In> void fillPerson(In &in, const TfKartaOdkl &k)
{
    const TfrRCDadoz *rc = k.frKartaStred1->frRCDadoz1;
    // The edited number is saved as the new key, and RC1_Orig and RC2_Orig carry the stored one so
    // that the procedure can find the row even after a change of number.
    in.RC1 = rc->EditDadozRC1->text();
    in.RC2 = rc->EditDadozRC2->text();
    RecordValues::fill(in, k.frPrMeno1->value());
    if (const QDate d = DateText::parseDate(rc->EditDadozDatNar->text().trimmed()); d.isValid())
        in.DatNar = d;
    RecordValues::fill(in, k.frMiestoNar1->value());
    in.Narodnost = k.frKartaStred1->AComboBoxNarodnost->currentText();
    const int pohlavie = k.frKartaStred1->AComboBoxPohlavie->currentIndex();
    // Only index 0 or 1 sets the sex; with no selection the field keeps its default.
    if (pohlavie == 0 || pohlavie == 1)
        in.Pohlavie = pohlavie == 0 ? QStringLiteral("M") : QStringLiteral("Z");
    const int rodStav = k.frKartaStred1->AComboBoxRodStav->currentIndex();
    // An index below 1 is saved as "0", e.g. -1 gives "0" and 2 gives "2".
    in.RodStav = QString::number(rodStav < 1 ? 0 : rodStav);
    in.Svojpravny = !k.frObcanSR1->CheckBoxNesvojpr->isChecked();
    // An unselected list (index -1) is saved as 0.
    in.Trest = qMax(0, k.frObcanSR1->AComboBoxTrest->currentIndex());
    in.ObcanSR = k.frObcanSR1->CheckBoxObcanSR->isChecked();
    in.COP = k.frCOP1->EditDadozCOP->text();
    in.VydalOP = k.frCOP1->EditDadozOPVydany->text();
    RecordValues::fillSpouse(in, k.frRodicia3->value());
    in.DatZmRodStav = datumOpt(k.frDatumSobas1->frDatum1);
    Family f;
    f.Otec = k.frRodicia1->value();
    f.Matka = k.frRodicia2->value();
    f.Zastupca = k.EditDadozZastupca->text();
    RecordValues::fill(in, f);
    // The card does not show the representative's code: it goes back as it was loaded.
    in.KodZastupca = k.KodZastupca;
    in.DatUmr = datumOpt(k.frDatumUmr);
    in.MiestoUmr = k.EditDadozMiestoUmr->text().trimmed();
    // Adoption is set only when checked; otherwise the field keeps the default of In.
    if (k.chkAdopcia->isChecked())
        in.Adopcia = true;
    in.RC1_Orig = k.RC1;
    in.RC2_Orig = k.RC2;
}

template <class In> void fillTP(In &in, const TfKartaOdkl &k)
{
    in.TP_DatPrihl = datumOpt(k.frDatum1);
    const bool bez = k.frAdresa1->CheckBoxTPvObci->isChecked();
    in.TP_Bez = bez;
    const CodedAddress a = codedAddress(k.frAdresa1);
    LINDAR_CODED_ADDRESS(TP, in, a, bez);
    const bool prve = k.frAdresa1->CheckBoxPrvyPobyt->isChecked();
    in.PrveTP = prve;
    // A first stay saves only the index, 1 for the citizenship button and 0 otherwise; any other
    // stay saves the previous address instead.
    if (prve)
        in.PrveTPIdx = k.frPrvyPobytTP1->rbObcianstvo->isChecked() ? 1 : 0;
    else
        RecordValues::fillPrTP(in, k.frAdresaPred1->value());
    in.TP_Pozn = k.EditDadozPoznTP->text();
    CardNotes::fill(in, k.frRichEditButtons);
    // NevoliEP is set only when checked, otherwise left at its default.
    if (k.CheckBoxVolbyEP->isChecked())
        in.NevoliEP = true;
}

} // namespace

bool TfKartaOdkl::InsertOrUpdate()
{
    WaitCursor wait;
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    // The number now entered goes to the data module before the save; upsert puts it into its log
    // text.
    fDM->Current_RC1 = rc->EditDadozRC1->text();
    fDM->Current_RC2 = rc->EditDadozRC2->text();
    bool ok = false;
    // A From outside the four kinds saves nothing and returns false.
    if (From == QLatin1String("VyradUM"))
        ok = InsertOrUpdateUM();
    else if (From == QLatin1String("VyradTP"))
        ok = InsertOrUpdateTP();
    else if (From == QLatin1String("VyradPP"))
        ok = InsertOrUpdatePP();
    else if (From == QLatin1String("VyradZP"))
        ok = InsertOrUpdateZP();
    // Accepted is set only after a successful save, so the caller sees Accepted only for a changed
    // card.
    if (ok)
        setResult(QDialog::Accepted);
    return ok;
}

bool TfKartaOdkl::upsert(const std::function<void()> &call)
{
    // The log line names the kind, the person's full name and the number being saved.
    return zapisSLogom(QStringLiteral("Aktualizujem údaje na karte (%1) %2 (%3/%4)...")
                           .arg(From, celeMeno(), fDM->Current_RC1.trimmed(), fDM->Current_RC2.trimmed()),
                       call);
}

bool TfKartaOdkl::InsertOrUpdateUM()
{
    Procs::sp_RA_UPSERT_VyradUM::In in;
    fillPerson(in, *this);
    fillTP(in, *this);
    // The migration report is sent only when its tab is shown; otherwise its parameters stay
    // unset.
    if (pageShown(TabSheetObyv512_Prist))
        fillReport(in.Vzdel, in.Dovod, in.PorCis, frObyv1);
    // The version is sent only when one was loaded, i.e. when the load found the row.
    if (!m_verZaznam.isEmpty())
        in.ver_vyradum = m_verZaznam;
    return upsert([&] { Procs::sp_RA_UPSERT_VyradUM::call(fDM->RAConnection(), in); });
}

bool TfKartaOdkl::InsertOrUpdateTP()
{
    Procs::sp_RA_UPSERT_VyradTP::In in;
    fillPerson(in, *this);
    fillTP(in, *this);
    in.TP_DatSkonc = datumOpt(frDatumOdhl_TP);
    if (pageShown(TabSheetNovaAdresa))
        RecordValues::fillNvTP(in, frAdresaPred4->value());
    if (pageShown(TabSheetObyv512_Prist))
        fillReport(in.Vzdel_Prist, in.Dovod_Prist, in.PorCis_Prist, frObyv1);
    if (pageShown(TabSheetObyv512_Odst))
        fillReport(in.Vzdel_Odst, in.Dovod_Odst, in.PorCis_Odst, frObyv2);
    // The stored key date goes as Datum_Orig so that the procedure finds the row even when the
    // registration date was edited.
    in.Datum_Orig = DatPrihl;
    if (!m_verZaznam.isEmpty())
        in.ver_vyradtp = m_verZaznam;
    return upsert([&] { Procs::sp_RA_UPSERT_VyradTP::call(fDM->RAConnection(), in); });
}

bool TfKartaOdkl::InsertOrUpdatePP()
{
    Procs::sp_RA_UPSERT_VyradPP::In in;
    fillPerson(in, *this);
    in.PP_DatPrihl = datumOpt(frDatumPP1->frDatum1);
    // The end of the stay is read straight from the period frame's second date field.
    in.PP_Do = datumOpt(frDatumPP1->frDatum2);
    in.PP_DatSkonc = datumOpt(frDatumOdhl_PP);
    const CodedAddress a = codedAddress(frAdresa2);
    LINDAR_CODED_ADDRESS(PP, in, a, false);
    // The permanent address shown as text on the temporary-stay tab goes into the TP parameters.
    RecordValues::fillTP(in, frAdresaPred2->value());
    in.PP_Pozn = EditDadozPoznPP->text();
    in.Datum_Orig = DatPrihl;
    CardNotes::fill(in, frRichEditButtons);
    if (!m_verZaznam.isEmpty())
        in.ver_vyradpp = m_verZaznam;
    return upsert([&] { Procs::sp_RA_UPSERT_VyradPP::call(fDM->RAConnection(), in); });
}

bool TfKartaOdkl::InsertOrUpdateZP()
{
    Procs::sp_RA_UPSERT_VyradZP::In in;
    fillPerson(in, *this);
    in.ZP_PobytOd = datumOpt(frDatumZP1->frDatum1);
    in.ZP_PobytDo = datumOpt(frDatumZP1->frDatum2);
    in.ZP_DatSkonc = datumOpt(frDatumOdhl_ZP);
    // Only the municipality and the state of the foreign stay are saved from the text address.
    const TextAddress stay = frAdresaPred3->value();
    in.ZP_Obec = stay.Obec;
    in.ZP_Stat = stay.Stat;
    in.ZP_Pozn = EditDadozPoznZP->text();
    const bool bez = frAdresa3->CheckBoxTPvObci->isChecked();
    in.TP_Bez = bez;
    const CodedAddress a = codedAddress(frAdresa3);
    // As on load, a permanent stay without an address saves only Obec and Okres.
    LINDAR_CODED_ADDRESS(TP, in, a, bez);
    // The card does not show the state of the permanent residence: it goes back as it was loaded.
    in.TP_Stat = TP_Stat;
    in.Datum_Orig = DatPrihl;
    CardNotes::fill(in, frRichEditButtons);
    if (!m_verZaznam.isEmpty())
        in.ver_vyradzp = m_verZaznam;
    return upsert([&] { Procs::sp_RA_UPSERT_VyradZP::call(fDM->RAConnection(), in); });
}
