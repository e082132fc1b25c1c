// The checks, the address of the child's residence and the write of the birth registration.
#include "TfNarodenie.h"

#include "DateText.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "EventFields.h"
#include "EventsWiring.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "Procs.h"
#include "RecordWrite.h"
#include "RegistrationForm.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "TfrMiestoNar.h"
#include "TfrObyv512.h"
#include "TfrRCDadoz.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>

using ZqFunctions::SetPanelCaption;

namespace {

// The values equal the item indices of AComboBoxTypNarod.
enum TypNarod { Doma = 0, Zahranicie = 1, Anonymny = 2 };

// Falls back to a generic "correct the value" text when a check gives no message of its own.
QString opravte(const Kontroly::Vysledok &v)
{
    return v.sprava.isEmpty() ? QObject::tr("Opravte údaj!") : v.sprava;
}

} // namespace

// Returns -1 when nothing is selected, which matches none of the TypNarod values.
int TfNarodenie::kind() const
{
    return AComboBoxTypNarod->currentIndex();
}

QString TfNarodenie::rc1() const
{
    return frRC1->EditDadozRC1->text();
}

QString TfNarodenie::rc2() const
{
    return frRC1->EditDadozRC2->text();
}

// Focuses the offending field first, when one is given, and then shows the error. Returning false
// lets the Next handlers write "return refuse(...)".
bool TfNarodenie::refuse(const QString &message, QWidget *focus)
{
    if (focus)
        focus->setFocus();
    DialogService::instance().error(this, windowTitle(), message);
    return false;
}

// Shows the database error text and returns false, so the callers' catch blocks end a Next handler
// with it.
bool TfNarodenie::databaseFailed(const std::exception &error)
{
    DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(error));
    return false;
}

// Each page hook reacts to the current field values rather than to stored ones. The enter hooks of
// the migration report and the recapitulation therefore show edits made on earlier pages.
void TfNarodenie::connectHooks()
{
    setPageHooks(indexOf(JvWizardUvod), [this] { setDefaultButtons(true); }, [this] { setDefaultButtons(false); });
    setPageHooks(indexOf(JvWzrdIntrPageDovod), [this] {
        EventFields::enterMigrationReport(frObyv1, frDatum1->EditDadozDatum->text(), frRC1->EditDadozDatNar->text());
    });
    setPageHooks(indexOf(JvWizardRekap), [this] {
        setDefaultButtons(true);
        fillRecap();
    });
    // The slips button is shown only when a slipPrints hook has been set.
    setPageHooks(indexOf(JvWizardKoniec), [this] {
        LabelVysledok->setText(QStringLiteral("Dieťa ") + PanelMeno->text() + QStringLiteral(" bolo úspešne zapísané do evidencie TP"));
        btnPrihlTP->setVisible(bool(EventsWiring::hooks().slipPrints));
    });

    connect(AComboBoxTypNarod, &TAComboBox::currentIndexChanged, this, &TfNarodenie::AComboBoxTypNarodChange);
    connect(frMiestoNar1, &TfrMiestoNar::zahranicieClicked, this, &TfNarodenie::SetDatPrihlEnabled);
    // If the frame's own handling unticked the born-abroad box while the kind is still abroad, the
    // kind falls back to home.
    connect(frMiestoNar1->EditDadozStatNar, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers) {
        // After the frame's own handling, which may untick the born-abroad box.
        if (kind() == Zahranicie && !frMiestoNar1->CheckBoxZahrNar->isChecked())
            AComboBoxTypNarod->setCurrentIndex(Doma);
    });
    EventFields::checkNameOnTab(this, EditDadozMeno, false);
    EventFields::checkNameOnTab(this, EditDadozPriezv, true);
    // Capitalises the first letter when the field is left. The text is rewritten only when it
    // actually changes.
    for (TEditDadoz *e : {EditDadozMeno, EditDadozPriezv})
        connect(e, &TEditDadoz::exited, this, [e] {
            const QString up = ZqFunctions::PrvePismenoVelke(e->text());
            if (up != e->text())
                e->setText(up);
        });
    connect(frRC1, &TfrRCDadoz::rc1Left, this, &TfNarodenie::frRC1EditDadozRC1Exit);
    connect(frRC1, &TfrRCDadoz::datNarChanged, this, &TfNarodenie::SetDatPrihlEnabled);
    // The sex box follows the birth number whenever one is present. Trace: picking "žena" while
    // RČ1 gives male sets the box back to "muž".
    connect(AComboBoxPohlavie, &TAComboBox::currentIndexChanged, this, [this] {
        if (!frRC1->rc1().isEmpty())
            frRC1EditDadozRC1Exit();
    });
    // The birth-number parts left with Tab (their own check passed): the person checks.
    connect(frRC1->EditDadozRC1, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers m) {
        if (!(m & Qt::ShiftModifier) && !frRC1->rc2().isEmpty())
            personChecks(false);
    });
    connect(frRC1->EditDadozRC2, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers m) {
        if (!(m & Qt::ShiftModifier) && !frRC1->rc1().isEmpty())
            personChecks(true);
    });
}

// A number that gives neither 0 nor 1 clears the box to -1. The index is compared first, so the
// currentIndexChanged handler, which calls back here, stops after one round.
void TfNarodenie::frRC1EditDadozRC1Exit()
{
    const int sex = Kontroly::GetPohlavieRC(frRC1->rc1());
    const int index = sex == 0 || sex == 1 ? sex : -1;
    if (AComboBoxPohlavie->currentIndex() != index)
        AComboBoxPohlavie->setCurrentIndex(index);
}

// The born-abroad box is ticked exactly for the abroad kind. An anonymous birth puts the office's
// name and district into the birthplace and locks both fields. Any other kind unlocks them. The
// frame is refreshed and the date panel is reset afterwards.
void TfNarodenie::AComboBoxTypNarodChange()
{
    frMiestoNar1->CheckBoxZahrNar->setChecked(kind() == Zahranicie);
    TEditDadoz *miesto = frMiestoNar1->EditDadozMiestoNar;
    TEditDadoz *okres = frMiestoNar1->EditDadozOkresNar;
    if (kind() == Anonymny) {
        miesto->setText(fDM->DetailNazov);
        okres->setText(fDM->DetailOkres);
        for (TEditDadoz *e : {miesto, okres}) {
            FrameInput::setLocked(e, true);
            e->setButtonVisible(false);
        }
        // The look-up buttons are hidden again after the frame refresh, so the locked fields end
        // up without buttons whatever that call sets.
        frMiestoNar1->CheckBoxZahrNarClick();
        miesto->setButtonVisible(false);
        okres->setButtonVisible(false);
    } else {
        FrameInput::setLocked(miesto, false);
        FrameInput::setLocked(okres, false);
        frMiestoNar1->CheckBoxZahrNarClick();
    }
    SetDatPrihlEnabled();
}

// The start date is editable only for a child born abroad, and it then starts as today. Otherwise
// the field is locked and copied from the birth date. Each call overwrites what was typed,
// including the call made on every birth-date change.
void TfNarodenie::SetDatPrihlEnabled()
{
    const bool abroad = frMiestoNar1->CheckBoxZahrNar->isChecked();
    PanelDatPrihl->setEnabled(abroad);
    FrameInput::setLocked(frDatum1->EditDadozDatum, !abroad);
    frDatum1->EditDadozDatum->setButtonVisible(abroad);   // the calendar only while the date is the clerk's
    frDatum1->EditDadozDatum->setText(abroad ? DateText::formatDate(QDate::currentDate())
                                             : frRC1->EditDadozDatNar->text());
}

// The person page's checks of the number: not yet a person, no permanent or temporary residence,
// and (withDeceased) not among the deceased.
bool TfNarodenie::personChecks(bool withDeceased)
{
    const QString number = rc1() + QLatin1Char('/') + rc2();
    const QVariantMap binds{{QStringLiteral(":pRC1"), frRC1->rc1()}, {QStringLiteral(":pRC2"), frRC1->rc2()}};
    bool tp = false;
    bool pp = false;
    try {
        QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
                                    QStringLiteral("SELECT 1 FROM v_LD_Osoby WHERE RC1 = :pRC1 AND RC2 = :pRC2 LIMIT 1"), binds);
        // Any row at all means the number already belongs to a person.
        if (q.next())
            return refuse(QStringLiteral("Rodné číslo ") + number + QStringLiteral(" už existuje v tabuľke Osoby"),
                          frRC1->EditDadozRC1);
        fDM->TPP_ExistOld(QStringLiteral("TP"), frRC1->rc1(), frRC1->rc2(), tp);
        if (tp)
            return refuse(QStringLiteral("Rodné číslo ") + number + QStringLiteral(" už existuje v tabuľke TP"),
                          frRC1->EditDadozRC1);
        fDM->TPP_ExistOld(QStringLiteral("PP"), frRC1->rc1(), frRC1->rc2(), pp);
        if (pp)
            return refuse(QStringLiteral("Rodné číslo ") + number + QStringLiteral(" už existuje v tabuľke PP"),
                          frRC1->EditDadozRC1);
        if (withDeceased
            && !ZqFunctions::ZiadnyZaznam(fDM->RAConnection(), QStringLiteral("VyradUM"),
                                          QStringLiteral("RC1 = :pRC1 AND RC2 = :pRC2"), binds)) {
            ZqFunctions::ZobrazChybu(QStringLiteral("Rodné číslo ") + number + QStringLiteral(" už existuje v evidencii zomrelých"),
                                     frRC1->EditDadozRC1, QMessageBox::Critical, true);
            return false;
        }
    } catch (const std::exception &e) {
        // Any exception from the look-ups ends the checks through databaseFailed, which returns
        // false.
        return databaseFailed(e);
    }
    return true;
}

// Repeats the frame's handling of leaving the state field, so a click on Next sees the same state
// as a Tab out of that field.
void TfNarodenie::statNarLeft()
{
    frMiestoNar1->EditDadozStatNarTabExit();
    if (kind() == Zahranicie && !frMiestoNar1->CheckBoxZahrNar->isChecked())
        AComboBoxTypNarod->setCurrentIndex(Doma);
}

// Checks the person page in order: the birth number's form, the person checks with the deceased,
// the surname and then the name, the date, and the start of residence against the birth date. It
// then enables or disables the later pages by birth kind. An anonymous birth also sets the
// residence to the office address here.
bool TfNarodenie::JvWizardRCMenoNextButtonClick()
{
    if (frMiestoNar1->CheckBoxZahrNar->isChecked())
        statNarLeft();
    const Kontroly::Vysledok rc = Kontroly::KontrolaRC(rc1(), rc2());
    if (!rc.ok)
        return refuse(opravte(rc), frRC1->EditDadozRC1);
    if (!personChecks(true))
        return false;
    for (const auto &[edit, surname] : {std::pair{EditDadozPriezv, true}, std::pair{EditDadozMeno, false}}) {
        const Kontroly::Vysledok v = surname ? Kontroly::KontrolaPriezvisko(edit->text()) : Kontroly::KontrolaMeno(edit->text());
        if (!v.ok)
            return refuse(opravte(v), edit);
    }
    bool stop = false;
    frDatum1->TestDatumIsOK(stop, frDatum1->EditDadozDatum);
    if (stop)
        return false;
    const Kontroly::Vysledok datum = Kontroly::KontrolaDatPrihl(frRC1->EditDadozDatNar->text(), frDatum1->EditDadozDatum->text());
    if (!datum.ok) {
        // The focus goes to the date only while the user can edit it. Otherwise the date is copied
        // from the birth date, so the birth number gets the focus.
        const bool editable = PanelDatPrihl->isEnabled() && !frDatum1->EditDadozDatum->isReadOnly();
        return refuse(opravte(datum), editable ? static_cast<QWidget *>(frDatum1->EditDadozDatum) : frRC1->EditDadozRC1);
    }
    bool number = false;
    // Trace: if Obyv512_Od is not a number, the current year is used. A child born abroad whose
    // start is in the current year then gets the migration page, and one whose start is in an
    // earlier year does not.
    int odRoku = fDM->Obyv512_Od.trimmed().toInt(&number);
    if (!number)
        odRoku = QDate::currentDate().year();
    const QDate start = DateText::parseDate(frDatum1->EditDadozDatum->text());
    const bool obyv = kind() == Zahranicie && start.isValid() && start.year() >= odRoku;
    setPageEnabled(indexOf(JvWzrdIntrPageDovod), obyv);

    // An anonymous birth: no parents, the office's address, straight to the recapitulation.
    const bool anonym = kind() == Anonymny;
    for (QWidget *p : {JvWizardRodicia, JvWizardPozn})
        setPageEnabled(indexOf(p), !anonym);
    // For every other kind this returns true; the address then comes from the mother on the
    // parents page.
    if (anonym) {
        frRodicia1->VycistitPolia();
        frRodicia2->VycistitPolia();
        fDM->Current_IdAdr = fDM->Ocu_IdAdresa();
        TP_Bez = true;
        CisByt.clear();
        return NaplnAdresu();
    }
    return true;
}

// Checks that the father's number, if given, differs from the child's. The mother's two parts are
// required and must differ from the child's. She must have a permanent residence, and
// GetPohlavieRC must return 1 (the index of "žena") for her first part. Her residence's flag and
// flat are copied into TP_Bez and CisByt before the address is filled.
bool TfNarodenie::JvWizardRodiciaNextButtonClick()
{
    TfrRodicia *otec = frRodicia1;
    TfrRodicia *matka = frRodicia2;
    const QString dietaRC1 = frRC1->rc1();
    const QString dietaRC2 = frRC1->rc2();
    if (otec->EditDadozRC1->text().trimmed() == dietaRC1 && otec->EditDadozRC2->text().trimmed() == dietaRC2) {
        ZqFunctions::ZobrazChybu(tr("Rodné čísla otca a dieťaťa sú rovnaké !"), otec->EditDadozRC1, QMessageBox::Critical, true);
        return false;
    }
    const QString m1 = matka->EditDadozRC1->text().trimmed();
    const QString m2 = matka->EditDadozRC2->text().trimmed();
    if (m1.isEmpty())
        return refuse(tr("Zadajte rodné číslo matky"), matka->EditDadozRC1);
    if (m2.isEmpty())
        return refuse(tr("Zadajte rodné číslo matky"), matka->EditDadozRC2);
    if (m1 == dietaRC1 && m2 == dietaRC2) {
        ZqFunctions::ZobrazChybu(tr("Rodné čísla matky a dieťaťa sú rovnaké !"), matka->EditDadozRC1, QMessageBox::Critical, true);
        return false;
    }
    bool found = false;
    bool tpBez = false;
    QString byt;
    try {
        fDM->TPcTP_Exist(m1, m2, found, tpBez, byt);
    } catch (const std::exception &e) {
        return databaseFailed(e);
    }
    if (!found)
        return refuse(QStringLiteral("Osoba s RČ ") + matka->EditDadozRC1->text() + QLatin1Char('/') + matka->EditDadozRC2->text()
                          + QStringLiteral(" nie je prihlásená na trvalý pobyt"),
                      matka->EditDadozRC1);
    TP_Bez = tpBez;
    CisByt = tpBez ? QString() : byt.trimmed();
    if (Kontroly::GetPohlavieRC(m1) != 1)
        return refuse(tr("Zadajte rodné číslo matky"), matka->EditDadozRC1);
    // NaplnAdresu reads fDM->Current_IdAdr, which must already hold the mother's address; this
    // method does not set it.
    return NaplnAdresu();
}

// Reads one row of v_Adresy for Current_IdAdr into the address panels. With TP_Bez set, only the
// municipality is shown. Trace: CisOrien "12" with CisOrienZn "A" shows as "12A". A missing row is
// refused with a message that depends on the birth kind.
bool TfNarodenie::NaplnAdresu()
{
    QSqlQuery q;
    try {
        WaitCursor wait;
        q = DbQuery::exec(fDM->RAConnection(),
                          QStringLiteral("SELECT NazUlica, CisDomu, CisOrien, CisOrienZn, NazCObce, Obec FROM v_Adresy"
                                         " WHERE IdAdresa = :pId"),
                          {{QStringLiteral(":pId"), fDM->Current_IdAdr}});
    } catch (const std::exception &e) {
        return databaseFailed(e);
    }
    if (!q.next()) {
        if (kind() == Anonymny)
            return refuse(tr("Adresa obecného úradu nie je v zozname adries !"), nullptr);
        return refuse(tr("Chybná adresa matky"), frRodicia2->EditDadozRC1);
    }
    // An empty number is no number: NULL shows as an empty text, not as 0.
    auto text = [&q](const char *field) {
        const QVariant v = q.value(QLatin1String(field));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    SetPanelCaption(TP_Bez ? QString() : text("NazUlica"), PanelUlica);
    SetPanelCaption(TP_Bez ? QString() : text("CisDomu"), PanelCisDomu);
    SetPanelCaption(TP_Bez ? QString() : text("CisOrien") + text("CisOrienZn"), PanelCisOrien);
    SetPanelCaption(TP_Bez ? QString() : text("NazCObce"), PanelCObce);
    SetPanelCaption(TP_Bez ? QString() : CisByt, PanelByt);
    SetPanelCaption(text("Obec"), PanelObec);
    return true;
}

// A mother with both number parts empty joins to "/", which is shown as blank; this is the
// anonymous case.
void TfNarodenie::fillRecap()
{
    SetPanelCaption(EditDadozMeno->text().trimmed() + QLatin1Char(' ') + EditDadozPriezv->text().trimmed(), PanelMeno);
    SetPanelCaption(rc1() + QLatin1Char('/') + rc2(), PanelRC);
    SetPanelCaption(frRC1->EditDadozDatNar->text(), PanelDatNar);
    SetPanelCaption(frMiestoNar1->EditDadozMiestoNar->text(), PanelMiestoNar);
    const TfrRodicia *m = frRodicia2;
    SetPanelCaption(RegistrationForm::fullName(m), PanelMatkaMeno);
    const QString matkaRC = m->EditDadozRC1->text().trimmed() + QLatin1Char('/') + m->EditDadozRC2->text().trimmed();
    SetPanelCaption(matkaRC == QLatin1String("/") ? QString() : matkaRC, PanelMatkaRC);
    SetPanelCaption(frDatum1->EditDadozDatum->text(), PanelDatPrihlRekap);
}

// Only the person, parents and recapitulation pages have checks; every other page may always be
// left.
bool TfNarodenie::nextRequested(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWizardRCMeno)
        return JvWizardRCMenoNextButtonClick();
    if (w == JvWizardRodicia)
        return JvWizardRodiciaNextButtonClick();
    if (w == JvWizardRekap)
        return JvWizardRekapFinishButtonClick();
    return true;
}

// Fills the procedure's input from the pages. The birth date and the start date are set only when
// they parse, and the sex only for index 0 or 1. The birth surname is the surname entered. The
// migration report is included only while its page is enabled.
bool TfNarodenie::JvWizardRekapFinishButtonClick()
{
    Procs::sp_RA_Narodenie::In in;
    in.RC1 = rc1();
    in.RC2 = rc2();
    in.Priezv = EditDadozPriezv->text();
    in.Meno = EditDadozMeno->text();
    in.Rodeny = EditDadozPriezv->text();
    const QDate datNar = DateText::parseDate(frRC1->EditDadozDatNar->text());
    if (datNar.isValid())
        in.DatNar = datNar;
    in.ZahrNar = kind() == Zahranicie;
    in.StatNar = frMiestoNar1->EditDadozStatNar->text();
    in.OkresNar = frMiestoNar1->EditDadozOkresNar->text();
    in.MiestoNar = frMiestoNar1->EditDadozMiestoNar->text();
    in.Narodnost = AComboBoxNarodnost->currentText();
    if (AComboBoxPohlavie->currentIndex() == 0)
        in.Pohlavie = QStringLiteral("M");
    else if (AComboBoxPohlavie->currentIndex() == 1)
        in.Pohlavie = QStringLiteral("Z");
    in.RodStav = QStringLiteral("1");
    in.StatObc = QStringLiteral("SR");
    const TfrRodicia *o = frRodicia1;
    in.OtecRC1 = o->EditDadozRC1->text();
    in.OtecRC2 = o->EditDadozRC2->text();
    in.OtecPriezv = o->EditDadozPriezv->text();
    in.OtecMeno = o->EditDadozMeno->text();
    in.OtecRodeny = o->EditDadozRodeny->text();
    in.OtecTitulPred = o->EditDadozTitulPred->text();
    in.OtecTitulZa = o->EditDadozTitulZa->text();
    const TfrRodicia *m = frRodicia2;
    in.MatkaRC1 = m->EditDadozRC1->text();
    in.MatkaRC2 = m->EditDadozRC2->text();
    in.MatkaPriezv = m->EditDadozPriezv->text();
    in.MatkaMeno = m->EditDadozMeno->text();
    in.MatkaRodena = m->EditDadozRodeny->text();
    in.MatkaTitulPred = m->EditDadozTitulPred->text();
    in.MatkaTitulZa = m->EditDadozTitulZa->text();
    if (kind() != Anonymny)
        in.KodZastupca = 2;
    in.IdAdresa = fDM->Current_IdAdr;
    in.TP_Bez = TP_Bez;
    const QDate datPrihl = DateText::parseDate(frDatum1->EditDadozDatum->text());
    if (datPrihl.isValid())
        in.DatPrihl = datPrihl;
    // The flat from the wizard's state, trimmed: the recapitulation's panel carries a blank.
    in.CisByt = TP_Bez ? QString() : CisByt.trimmed();
    in.PrveTP = true;
    if (isPageEnabled(indexOf(JvWzrdIntrPageDovod)))
        EventFields::fillMigrationReport(in, frObyv1);
    in.Suhlas = RegistrationForm::storedNote(frRichEditButtons->RichEditSuhlas);
    in.ZaznamO = RegistrationForm::storedNote(frRichEditButtons->RichEditZaznam);
    in.PoznI = RegistrationForm::storedNote(frRichEditButtons->RichEditPozn);

    const QString log = QStringLiteral("Prihlasujem dieťa ") + PanelMeno->text() + QStringLiteral(" (") + PanelRC->text()
                        + QStringLiteral(") na trvlý pobyt...");
    // in is captured by reference, so the call must run before writeEvent returns.
    return writeEvent({rc1(), rc2(), fDM->Current_IdAdr, log, true,
                       [&in](QSqlDatabase db) { Procs::sp_RA_Narodenie::call(std::move(db), in); }});
}

// Clears only the fields of the given page. The recapitulation, the end page and the welcome page
// have no branch.
void TfNarodenie::clearPage(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWizardRCMeno) {
        frRC1->VycistitPolia();
        AComboBoxPohlavie->setCurrentIndex(-1);
        EditDadozMeno->clear();
        EditDadozPriezv->clear();
        AComboBoxNarodnost->setEditText(QString());
        frDatum1->EditDadozDatum->clear();
        frMiestoNar1->VycistitPolia();
    } else if (w == JvWizardRodicia) {
        frRodicia1->VycistitPolia();
        frRodicia2->VycistitPolia();
    } else if (w == JvWzrdIntrPageDovod) {
        frObyv1->VycistitPolia();
    } else if (w == JvWizardPozn) {
        frRichEditButtons->VycistitPolia();
    }
}
