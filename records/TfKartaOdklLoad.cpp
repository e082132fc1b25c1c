// Loading the archive card: one row of the card's archive table by its stored key.
#include "TfKartaOdkl.h"

#include "ArchiveKind.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "RowVersion.h"
#include "RtfNote.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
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

#include <QCheckBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextEdit>

namespace {

using ArchiveRow::text;
using ArchiveRow::textAddress;

// True for an SQL NULL in the named column; a column the select does not return also reads as
// null, since QSqlQuery::value then gives an invalid QVariant.
bool isNull(const QSqlQuery &q, const QString &field)
{
    return q.value(field).isNull();
}

// A null value gives an empty string, anything else a day.month.year text, e.g. the date
// 2023-03-05 gives "05.03.2023".
QString dateText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// A null column leaves the frame's current text as it is instead of clearing it.
void setDate(TfrDatum *frame, const QVariant &v)
{
    if (!v.isNull())
        frame->EditDadozDatum->setText(dateText(v));
}

// A free-text list shows the stored name, selecting its item when the list has one.
void setListText(TAComboBox *list, const QString &name)
{
    // The match is exact and case-sensitive; with no matching item the index becomes -1.
    // setEditText comes after it, so the stored name is shown even when the list lacks it.
    list->setCurrentIndex(list->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    list->setEditText(name);
}

// The register address of prefix P into an address frame in free-text mode.
void codedAddress(const QSqlQuery &q, const QString &p, TfrAdresa *frame)
{
    // Column names are the prefix plus a fixed suffix, e.g. prefix "TP" reads TP_Ulica, TP_Cast
    // and so on up to TP_Okres. The street and part lists go through setListText, and house
    // numbers are shown as plain text.
    setListText(frame->AComboBoxNazUlica, text(q, p + QStringLiteral("_Ulica")));
    setListText(frame->AComboBoxCObce, text(q, p + QStringLiteral("_Cast")));
    frame->EditDadozCisDomu->setText(text(q, p + QStringLiteral("_CisDomu")));
    frame->EditDadozCisOrien->setText(text(q, p + QStringLiteral("_CisOrien")));
    frame->EditDadozCisOrienZn->setText(text(q, p + QStringLiteral("_CisOrienZn")));
    frame->EditDadozByt->setText(text(q, p + QStringLiteral("_CisByt")));
    frame->EditDadozPCD->setText(text(q, p + QStringLiteral("_PCD")));
    frame->EditDadozPSC->setText(text(q, p + QStringLiteral("_PSC")));
    frame->EditDadozObec->setText(text(q, p + QStringLiteral("_Obec")));
    frame->EditDadozOkres->setText(text(q, p + QStringLiteral("_Okres")));
}

void report(const QSqlQuery &q, const QString &suffix, TfrObyv512 *frame)
{
    // Each value is set only when its column is not null, so a null column keeps the
    // MigrationReport default. The suffix is empty for the deceased and "_Prist" or "_Odst" for an
    // ended permanent stay.
    MigrationReport m;
    if (!isNull(q, QStringLiteral("Vzdel") + suffix))
        m.Vzdel = q.value(QStringLiteral("Vzdel") + suffix).toInt();
    if (!isNull(q, QStringLiteral("Dovod") + suffix))
        m.Dovod = q.value(QStringLiteral("Dovod") + suffix).toInt();
    if (!isNull(q, QStringLiteral("PorCis") + suffix))
        m.PorCis = q.value(QStringLiteral("PorCis") + suffix).toInt();
    frame->setValue(m);
}

} // namespace

void TfKartaOdkl::fillLists(TfrAdresa *frame, bool selectFirstPart)
{
    QString name;
    // Both lists are filled before the row is loaded, so that setListText can find the stored
    // names among their items.
    fDM->AComboBoxCObce_NaplnDadoz(frame->AComboBoxCObce, QString(), name);
    fDM->AComboBoxNazUlica_NaplnDadoz(frame->AComboBoxNazUlica, QString(), name);
    // The first part of the municipality is selected only when asked and only when the list has
    // items; the temporary-stay loader passes false.
    if (selectFirstPart && frame->AComboBoxCObce->count() > 0)
        frame->AComboBoxCObce->setCurrentIndex(0);
}

// Runs the card's select with the stored key and fills the controls; a failure is shown, logged
// and makes the card close itself.
bool TfKartaOdkl::nacitaj(const std::function<void(const QSqlQuery &)> &fill)
{
    try {
        // The statement and its key binds come from the archive kind chosen for From, with RC1,
        // RC2 and DatPrihl as the key.
        QSqlQuery q = DbQuery::exec(fDM->RAConnection(), m_kind->selectRow(), m_kind->keyBinds(RC1, RC2, DatPrihl));
        TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
        // The number is shown even when no row comes back; in that case nothing else is filled,
        // the row version stays empty and the method still returns true.
        rc->EditDadozRC1->setText(RC1);
        rc->EditDadozRC2->setText(RC2);
        if (q.next()) {
            // The row version is kept and sent back as the ver_ parameter of the upsert only when
            // it is not empty.
            m_verZaznam = q.value(RowVersion::field()).toString();
            NacitajOsobu(q);
            fill(q);
        }
    } catch (const std::exception &e) {
        const QString message = ZqFunctions::GetAdsErrorText(e);
        // Only database exceptions go to the main form's log, prefixed with the card's From; every
        // failure is shown in a dialog and returns false.
        if (MainForm && dynamic_cast<const DbException *>(&e))
            MainForm->ListBoxLogUpdLastEnd(QStringLiteral("...(%1) ").arg(From) + message);
        DialogService::instance().error(this, windowTitle(), message);
        return false;
    }
    return true;
}

void TfKartaOdkl::NacitajOsobu(const QSqlQuery &q)
{
    frPrMeno1->setValue({text(q, QStringLiteral("Priezv")), text(q, QStringLiteral("Meno")),
                         text(q, QStringLiteral("Rodeny")), text(q, QStringLiteral("TitulPred")),
                         text(q, QStringLiteral("TitulZa"))});
    if (!isNull(q, QStringLiteral("DatNar")))
        frKartaStred1->frRCDadoz1->EditDadozDatNar->setText(dateText(q.value(QStringLiteral("DatNar"))));
    const QString pohlavie = text(q, QStringLiteral("Pohlavie"));
    // "M" selects index 0 and "Z" index 1, anything else clears the selection; fillPerson writes
    // back only those two indexes, so an unknown sex stays unset.
    frKartaStred1->AComboBoxPohlavie->setCurrentIndex(pohlavie == QLatin1String("M")   ? 0
                                                      : pohlavie == QLatin1String("Z") ? 1
                                                                                       : -1);
    frKartaStred1->AComboBoxNarodnost->setEditText(text(q, QStringLiteral("Narodnost")));
    bool ok = false;
    // The marital status is stored as text. "3" selects index 3, and a value that is not a number
    // selects index 0.
    const int rodStav = text(q, QStringLiteral("RodStav")).toInt(&ok);
    frKartaStred1->AComboBoxRodStav->setCurrentIndex(ok ? rodStav : 0);
    // ZahrNar starts false and is replaced only by a non-null column.
    BirthPlace narodenie{false, text(q, QStringLiteral("MiestoNar")), text(q, QStringLiteral("OkresNar")),
                         text(q, QStringLiteral("StatNar"))};
    if (!isNull(q, QStringLiteral("ZahrNar")))
        narodenie.ZahrNar = q.value(QStringLiteral("ZahrNar")).toBool();
    frMiestoNar1->setValue(narodenie);
    frObcanSR1->CheckBoxObcanSR->setChecked(q.value(QStringLiteral("ObcanSR")).toBool());
    // The stored flag is inverted into the "nesvojprávny" check box; a null column leaves the box
    // as it is.
    if (!isNull(q, QStringLiteral("Svojpravny")))
        frObcanSR1->CheckBoxNesvojpr->setChecked(!q.value(QStringLiteral("Svojpravny")).toBool());
    if (!isNull(q, QStringLiteral("Trest")))
        frObcanSR1->AComboBoxTrest->setCurrentIndex(q.value(QStringLiteral("Trest")).toInt());
    frCOP1->EditDadozCOP->setText(text(q, QStringLiteral("COP")));
    frCOP1->EditDadozOPVydany->setText(text(q, QStringLiteral("VydalOP")));
    frRodicia3->setValue(ArchiveRow::personRef(q, QStringLiteral("Manz")));
    setDate(frDatumSobas1->frDatum1, q.value(QStringLiteral("DatZmRodStav")));
    frRodicia1->setValue(ArchiveRow::personRef(q, QStringLiteral("Otec")));
    frRodicia2->setValue(ArchiveRow::personRef(q, QStringLiteral("Matka")));
    EditDadozZastupca->setText(text(q, QStringLiteral("Zastupca")));
    // It is reset first so that a code from an earlier load cannot survive into this row's save.
    KodZastupca.reset();
    if (!isNull(q, QStringLiteral("KodZastupca")))
        KodZastupca = q.value(QStringLiteral("KodZastupca")).toInt();
    const QString zmena = dateText(q.value(QStringLiteral("DatZmeny")));
    // An empty change date is left empty rather than formatted.
    EditDadozDatZmeny->setText(zmena.isEmpty() ? QString() : Kontroly::FormatujDatum(zmena));
    setDate(frDatumUmr, q.value(QStringLiteral("DatUmr")));
    EditDadozMiestoUmr->setText(text(q, QStringLiteral("MiestoUmr")));
    chkAdopcia->setChecked(q.value(QStringLiteral("Adopcia")).toBool());
}

void TfKartaOdkl::NacitajAdresuTP(const QSqlQuery &q)
{
    // setChecked does not emit clicked, so the click handler is run explicitly to put the frame
    // into its no-address state. The coded address is read only otherwise, matching the save,
    // which writes it only when the box is clear.
    const bool bez = q.value(QStringLiteral("TP_Bez")).toBool();
    frAdresa1->CheckBoxTPvObci->setChecked(bez);
    if (bez)
        frAdresa1->CheckBoxTPvObciClick();
    else
        codedAddress(q, QStringLiteral("TP"), frAdresa1);
    const bool prve = q.value(QStringLiteral("PrveTP")).toBool();
    frAdresa1->CheckBoxPrvyPobyt->setChecked(prve);
    // The index is applied only for a first stay with a non-null column; the save writes it back
    // as 1 or 0 from the citizenship radio button.
    if (prve && !isNull(q, QStringLiteral("PrveTPIdx")))
        frPrvyPobytTP1->setPrveTPIdx(q.value(QStringLiteral("PrveTPIdx")).toInt());
    frAdresaPred1->setValue(textAddress(q, QStringLiteral("PrTP")));
    EditDadozPoznTP->setText(text(q, QStringLiteral("TP_Pozn")));
}

bool TfKartaOdkl::NacitajUM()
{
    fillLists(frAdresa1, true);
    return nacitaj([this](const QSqlQuery &q) {
        NacitajAdresuTP(q);
        // For the deceased the registration date is a column of the row, and its report columns
        // have no suffix.
        setDate(frDatum1, q.value(QStringLiteral("TP_DatPrihl")));
        report(q, QString(), frObyv1);
        nacitajPoznamky(q, true);
        if (!isNull(q, QStringLiteral("NevoliEP")))
            CheckBoxVolbyEP->setChecked(q.value(QStringLiteral("NevoliEP")).toBool());
    });
}

bool TfKartaOdkl::NacitajTP()
{
    fillLists(frAdresa1, true);
    return nacitaj([this](const QSqlQuery &q) {
        NacitajAdresuTP(q);
        // For an ended permanent stay the registration date is the stored key itself. RecordTest
        // compares startDate() with DatPrihl to tell whether the key was edited.
        frDatum1->EditDadozDatum->setText(DatPrihl.toString(QStringLiteral("dd.MM.yyyy")));
        setDate(frDatumOdhl_TP, q.value(QStringLiteral("TP_DatSkonc")));
        frAdresaPred4->setValue(textAddress(q, QStringLiteral("NvTP")));
        report(q, QStringLiteral("_Prist"), frObyv1);
        report(q, QStringLiteral("_Odst"), frObyv2);
        nacitajPoznamky(q, true);
        if (!isNull(q, QStringLiteral("NevoliEP")))
            CheckBoxVolbyEP->setChecked(q.value(QStringLiteral("NevoliEP")).toBool());
    });
}

bool TfKartaOdkl::NacitajPP()
{
    // Unlike the other kinds, the temporary-stay loader does not preselect the first part of the
    // municipality.
    fillLists(frAdresa2, false);
    return nacitaj([this](const QSqlQuery &q) {
        codedAddress(q, QStringLiteral("PP"), frAdresa2);
        StayPeriod s;
        // The start of the stay is the stored key. A null PP_Do converts to an invalid QDate.
        s.Od = DatPrihl;
        s.Do = q.value(QStringLiteral("PP_Do")).toDate();
        frDatumPP1->setValue(s);
        setDate(frDatumOdhl_PP, q.value(QStringLiteral("PP_DatSkonc")));
        // For a temporary stay the columns with prefix TP hold the permanent address, shown as
        // text.
        frAdresaPred2->setValue(textAddress(q, QStringLiteral("TP")));
        EditDadozPoznPP->setText(text(q, QStringLiteral("PP_Pozn")));
        nacitajPoznamky(q, true);
    });
}

bool TfKartaOdkl::NacitajZP()
{
    fillLists(frAdresa3, true);
    return nacitaj([this](const QSqlQuery &q) {
        TextAddress stay;
        // The stay abroad is always shown as a foreign text address.
        stay.Zahr = true;
        stay.Obec = text(q, QStringLiteral("ZP_Obec"));
        stay.Stat = text(q, QStringLiteral("ZP_Stat"));
        frAdresaPred3->setValue(stay);
        StayPeriod s;
        s.Od = DatPrihl;
        s.Do = q.value(QStringLiteral("ZP_PobytDo")).toDate();
        frDatumZP1->setValue(s);
        setDate(frDatumOdhl_ZP, q.value(QStringLiteral("ZP_DatSkonc")));
        EditDadozPoznZP->setText(text(q, QStringLiteral("ZP_Pozn")));
        const bool bez = q.value(QStringLiteral("TP_Bez")).toBool();
        frAdresa3->CheckBoxTPvObci->setChecked(bez);
        if (bez)
            frAdresa3->CheckBoxTPvObciClick();
        else
            codedAddress(q, QStringLiteral("TP"), frAdresa3);
        // Obec and Okres are written after the branch, so they show whether or not the coded
        // address was read, just as the save stores them in both cases.
        frAdresa3->EditDadozObec->setText(text(q, QStringLiteral("TP_Obec")));
        frAdresa3->EditDadozOkres->setText(text(q, QStringLiteral("TP_Okres")));
        // Kept for InsertOrUpdateZP, which sends it back unchanged.
        TP_Stat = text(q, QStringLiteral("TP_Stat"));
        nacitajPoznamky(q, false);
    });
}
