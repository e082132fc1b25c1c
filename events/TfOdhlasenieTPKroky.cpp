// Reading the person and the stays, the birth-number entry and the page checks of the
// deregistration of permanent residence.
#include "TfOdhlasenieTP.h"

#include "DateText.h"
#include "DeregistrationPerson.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "Procs.h"
#include "RecordWrite.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfTP.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrObyv512.h"
#include "TfrPobytyVyrad.h"
#include "TfrRodicia.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QDialog>
#include <QTabWidget>

#include <type_traits>

namespace {

// Every input-check failure in this file goes through here. The message is shown as critical and
// tied to the widget the user must correct.
void error(QWidget *at, const QString &message)
{
    ZqFunctions::ZobrazChybu(message, at, QMessageBox::Critical, true);
}

} // namespace

// Read and procedure failures are shown under the wizard's title, with the text GetAdsErrorText
// takes from the exception, instead of at a widget.
void TfOdhlasenieTP::showReadError(const std::exception &e)
{
    DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
}

// Hides the stay tabs that do not apply to the chosen reason. For a move out or a cancellation the
// tsPP tab is hidden, and for a cancellation the tsZP tab is hidden too. It only hides tabs;
// UkazAdresy makes all three visible again before each read, so switching the reason does not
// leave a tab hidden for good.
void TfOdhlasenieTP::hideStays()
{
    QTabWidget *tabs = frPobytyVyrad1->pgcPobyty;
    const int d = dovod();
    if (d == StahZObce || d == ZrusenieTP)
        tabs->setTabVisible(tabs->indexOf(frPobytyVyrad1->tsPP), false);
    if (d == ZrusenieTP)
        tabs->setTabVisible(tabs->indexOf(frPobytyVyrad1->tsZP), false);
}

// Reads the person under the number in frRodicia1 and fills the names, birth and death data and
// the three stays. All tabs and flags are first reset to shown and true, so NastavSheets at the
// end decides only from the fresh reads.
void TfOdhlasenieTP::UkazAdresy()
{
    TfrPobytyVyrad *f = frPobytyVyrad1;
    QTabWidget *tabs = f->pgcPobyty;
    for (QWidget *tab : {f->tsTP, f->tsPP, f->tsZP})
        tabs->setTabVisible(tabs->indexOf(tab), true);
    f->TP_Je = true;
    f->PP_Je = true;
    f->ZP_Je = true;
    WaitCursor wait;
    const QString rc1 = frRodicia1->EditDadozRC1->text();
    const QString rc2 = frRodicia1->EditDadozRC2->text();
    // Stored trimmed as "rc1/rc2"; for example " 800101" and "1234 " give "800101/1234". The
    // page-1 check compares it with m_osoba->rcText() to notice a changed number.
    m_loadedRC = rc1.trimmed() + QLatin1Char('/') + rc2.trimmed();
    // With either part blank nothing is read at all, and fields filled by an earlier read are left
    // as they were.
    const bool blank = rc1.trimmed().isEmpty() || rc2.trimmed().isEmpty();
    QSqlDatabase db = fDM->RAConnection();

    if (!blank) {
        Procs::GetObcan::In in;
        in.RC1 = rc1;
        in.RC2 = rc2;
        in.Silent = true;
        try {
            const std::optional<Procs::GetObcan::Out> o = Procs::GetObcan::call(db, in);
            m_osoba->showNames(o);
            frDatumNar->EditDadozDatum->setText(o ? DateText::formatDate(o->DatNar) : QString());
            if (!o) {
                // Nobody under this number: nothing of the person shown before stays.
                frDatumUmr->EditDadozDatum->clear();
                EditDadozMiestoUmr->clear();
                frDatumPrihl->EditDadozDatum->clear();
            } else if (o->DatUmr.isValid()) {
                frDatumUmr->EditDadozDatum->setText(DateText::formatDate(o->DatUmr));
                EditDadozMiestoUmr->setText(o->MiestoUmr.trimmed());
            }
        } catch (const std::exception &e) {
            // A failed person read clears all three flags and jeTP and returns before the stays
            // are read and before hideStays runs.
            wait.restore();
            showReadError(e);
            f->TP_Je = false;
            f->PP_Je = false;
            f->ZP_Je = false;
            jeTP = false;
            f->NastavSheets();
            return;
        }

        // The three stays: a failed read is shown and clears only its own flag.
        auto stay = [&](auto proc, bool &flag, const auto &show) {
            using P = typename decltype(proc)::type;
            // P is the procedure type carried in by std::type_identity, so this one lambda serves
            // GetObcanTP, GetObcanPP and GetObcanZP, whose In and call have the same shape.
            typename P::In in;
            in.RC1 = rc1;
            in.RC2 = rc2;
            in.Silent = true;
            try {
                show(P::call(db, in));
            } catch (const std::exception &e) {
                flag = false;
                showReadError(e);
            }
        };
        stay(std::type_identity<Procs::GetObcanTP>{}, f->TP_Je, [&](const auto &o) {
            // A missing row or an unset TP_Je counts as no permanent stay. TP_Bez comes from the
            // same read and later blocks a cancellation on page 1.
            f->TP_Je = o && o->TP_Je.value_or(false);
            TP_Bez = o && o->TP_Bez.value_or(false);
            // Without a registration date nothing of another person's stays.
            frDatumPrihl->EditDadozDatum->setText(o ? DateText::formatDate(o->TP_DatPrihl) : QString());
            if (f->TP_Je) {
                f->EditDadozCisDomu_TP->setText(TfrPobytyVyrad::number(o->TP_CisDomu));
                f->EditDadozObecCObce_TP->setText(TfrPobytyVyrad::obecCObce(o->TP_NazCObce, o->TP_Obec));
                f->EditDadozUlicaCOr_TP->setText(TfrPobytyVyrad::ulicaCOr(o->TP_NazUlica, o->TP_CisOrien, o->TP_CisOrienZn));
            }
        });
        stay(std::type_identity<Procs::GetObcanPP>{}, f->PP_Je, [&](const auto &o) {
            f->PP_Je = o && o->PP_Je.value_or(false);
            if (f->PP_Je) {
                f->EditDadozCisDomu_PP->setText(TfrPobytyVyrad::number(o->PP_CisDomu));
                f->EditDadozObecCObce_PP->setText(TfrPobytyVyrad::obecCObce(o->PP_NazCObce, o->PP_Obec));
                f->EditDadozUlicaCOr_PP->setText(TfrPobytyVyrad::ulicaCOr(o->PP_NazUlica, o->PP_CisOrien, o->PP_CisOrienZn));
            }
        });
        stay(std::type_identity<Procs::GetObcanZP>{}, f->ZP_Je, [&](const auto &o) {
            f->ZP_Je = o && o->ZP_Je.value_or(false);
            if (f->ZP_Je) {
                f->EditDadozObec_ZP->setText(o->ZP_Obec.trimmed());
                f->EditDadozStat_ZP->setText(o->ZP_Stat.trimmed());
            }
        });
    }
    // f->TP_Je starts true and is not changed when the number is blank, so the !blank term is what
    // keeps jeTP false in that case.
    jeTP = f->TP_Je && !blank;
    f->NastavSheets();
    // hideStays runs after NastavSheets, so its hiding is applied last.
    hideStays();
}

// ---- The birth number ----

void TfOdhlasenieTP::EditDadozRC1ClickButton()
{
    // For a death the birth-number button uses the frame's own picker. For the other reasons the
    // person is picked from those with a "TP" stay.
    if (dovod() == Umrtie) {
        frRodicia1->EditDadozRC1ClickButton();
        return;
    }
    m_osoba->pick(QStringLiteral("TP"), tr("Trvalý pobyt v obci"));
}

void TfOdhlasenieTP::btnKartaClick(const QString &kind)
{
    // The card opens for the number currently typed, passed through fDM's Current_RC fields. If
    // the card was changed there, the person and the stays are read again.
    fDM->Current_RC1 = frRodicia1->EditDadozRC1->text().trimmed();
    fDM->Current_RC2 = frRodicia1->EditDadozRC2->text().trimmed();
    frPobytyVyrad1->UkazKartu(kind);
    if (frPobytyVyrad1->KartaZmenena)
        UkazAdresy();
}

// ---- Page 1 ----

bool TfOdhlasenieTP::JvWzrdIntrPageRCMenoNextButtonClick()
{
    TEditDadoz *rc1 = frRodicia1->EditDadozRC1;
    // What is checked and written must be the person whose names and dates are shown.
    if (m_osoba->rcText() != m_loadedRC) {
        fDM->Current_RC1 = rc1->text().trimmed();
        fDM->Current_RC2 = frRodicia1->EditDadozRC2->text().trimmed();
        m_osoba->remember();
        UkazAdresy();
    }
    // The number's format is checked only after the reread, so even a failed check leaves the
    // shown data matching the entered number.
    const Kontroly::Vysledok rc = Kontroly::KontrolaRC(rc1->text().trimmed(), frRodicia1->EditDadozRC2->text().trimmed());
    if (!rc.ok) {
        error(rc1, rc.sprava);
        return false;
    }
    if (!m_osoba->exists())
        return false;

    const QDate today = QDate::currentDate();
    const int d = dovod();
    // TestDatumIsOK reports a bad date by setting stop. The lambda turns that into true for a
    // valid date.
    auto validDate = [](TfrDatum *frame) {
        bool stop = false;
        frame->TestDatumIsOK(stop, frame->EditDadozDatum);
        return !stop;
    };
    auto dateOf = [](TfrDatum *frame) { return DateText::parseDate(frame->EditDadozDatum->text()); };

    switch (d) {
    case Umrtie: {
        if (!validDate(frDatumUmr))
            return false;
        const QDate umr = dateOf(frDatumUmr);
        const QDate nar = dateOf(frDatumNar);
        // A death before birth is refused only when the birth date parses. With an unknown birth
        // date, only the check against today applies.
        if (nar.isValid() && umr < nar) {
            error(frDatumUmr->EditDadozDatum, tr("Dátum úmrtia je nižší ako dátum narodenia !"));
            return false;
        }
        // A death dated today is allowed; only a later date fails.
        if (umr > today) {
            error(frDatumUmr->EditDadozDatum, dnesJeLen(tr("Dátum úmrtia je vyšší ako dnešný dátum !")));
            return false;
        }
        // For a death the event is written right here on page 1, and Next moves on only if the
        // write succeeded.
        if (!writeSimple(QStringLiteral("Odhlasujem občana "), QStringLiteral(") z evidencie..."),
                         [this](QSqlDatabase db) {
                             Procs::sp_RA_Umrtie::In in;
                             in.RC1 = frRodicia1->EditDadozRC1->text();
                             in.RC2 = frRodicia1->EditDadozRC2->text();
                             in.DatUmr = DateText::parseDate(frDatumUmr->EditDadozDatum->text());
                             in.MiestoUmr = EditDadozMiestoUmr->text().trimmed();
                             Procs::sp_RA_Umrtie::call(std::move(db), in);
                         }))
            return false;
        break;
    }
    case Obcianstvo:
    case Adopcia: {
        if (!validDate(frDatumObcianstvo))
            return false;
        const QDate datum = dateOf(frDatumObcianstvo);
        if (datum > today) {
            error(frDatumObcianstvo->EditDadozDatum, dnesJeLen(tr("Dátum zmeny je vyšší ako dnešný dátum !")));
            return false;
        }
        // The age from birth to the change date must come out at most 17. A result of 17 passes,
        // and 18 shows the adoption message.
        if (d == Adopcia
            && Kontroly::VekVRokoch(frDatumNar->EditDadozDatum->text(), frDatumObcianstvo->EditDadozDatum->text()) > 17) {
            error(frDatumObcianstvo->EditDadozDatum, tr("Adopcia len detí do veku 18 rokov !"));
            return false;
        }
        // One callable serves both reasons. d is captured by value, so the procedure chosen is
        // fixed when the lambda is created.
        const auto call = [this, d](QSqlDatabase db) {
            const QString r1 = frRodicia1->EditDadozRC1->text();
            const QString r2 = frRodicia1->EditDadozRC2->text();
            const QDate skonc = DateText::parseDate(frDatumObcianstvo->EditDadozDatum->text());
            if (d == Adopcia) {
                Procs::sp_RA_Adopcia::In in;
                in.RC1 = r1;
                in.RC2 = r2;
                in.DatSkonc = skonc;
                Procs::sp_RA_Adopcia::call(std::move(db), in);
            } else {
                Procs::sp_RA_Obcianstvo::In in;
                in.RC1 = r1;
                in.RC2 = r2;
                in.DatSkonc = skonc;
                Procs::sp_RA_Obcianstvo::call(std::move(db), in);
            }
        };
        const bool ok = d == Adopcia
                            ? writeSimple(QStringLiteral("Odhlasujem osvojené dieťa "), QStringLiteral(") z trvalého pobytu..."), call)
                            : writeSimple(QStringLiteral("Odhlasujem bývalého občana SR "),
                                          QStringLiteral(") z trvalého pobytu..."), call);
        if (!ok)
            return false;
        break;
    }
    case StahZObce:
    case ZrusenieTP: {
        bool found = false;
        try {
            // TPP_ExistOld reports its result through found. A read failure stops the page instead
            // of counting as not found.
            fDM->TPP_ExistOld(QStringLiteral("TP"), rc1->text().trimmed(), frRodicia1->EditDadozRC2->text().trimmed(),
                              found);
        } catch (const std::exception &e) {
            showReadError(e);
            return false;
        }
        if (!found) {
            error(rc1, tr("Rodné číslo %1 nenájdené v tabuľke TP").arg(m_osoba->rcText()));
            return false;
        }
        // An empty registration date gets its own message before the general date test, because
        // frDatumPrihl is read-only and only filled from the permanent residence.
        if (frDatumPrihl->EditDadozDatum->text().trimmed().isEmpty()) {
            error(frDatumPrihl->EditDadozDatum, tr("Zadajte dátum!"));
            return false;
        }
        if (!validDate(frDatumPrihl) || !validDate(frDatumOdhl))
            return false;
        // A deregistration date equal to the registration date is allowed; only an earlier one is
        // refused.
        if (dateOf(frDatumOdhl) < dateOf(frDatumPrihl)) {
            error(frDatumOdhl->EditDadozDatum, tr("Dátum odhlásenia je nižší ako dátum prihlásenia !"));
            return false;
        }
        // Of the two address-based reasons, only the cancellation writes on this page. A move out
        // is written after the address page or the report page.
        if (d == ZrusenieTP) {
            if (TP_Bez) {
                ZqFunctions::ZobrazChybu(tr("Občan je už prihlásený na pobyt v obci bez adresy"), rc1,
                                         QMessageBox::Warning, true);
                return false;
            }
            if (!fDM->DetailIdAdresaOK) {
                ZqFunctions::ZobrazChybu(tr("Adresa obecného úradu nie je nastavená v parametroch"), rc1,
                                         QMessageBox::Warning, true);
                return false;
            }
            if (!writeSimple(QStringLiteral("Prihlasujem občana "), QStringLiteral(") na trvalý pobyt bez adresy..."),
                             [this](QSqlDatabase db) {
                                 Procs::sp_RA_ZrusenieTP::In in;
                                 in.RC1 = frRodicia1->EditDadozRC1->text();
                                 in.RC2 = frRodicia1->EditDadozRC2->text();
                                 in.DatSkonc = DateText::parseDate(frDatumOdhl->EditDadozDatum->text());
                                 Procs::sp_RA_ZrusenieTP::call(std::move(db), in);
                             }))
                return false;
        }
        break;
    }
    default:
        return false;
    }
    // The address page is enabled only for a move out. For every other reason the write has
    // already happened by this point.
    setPageEnabled(page(JvWzrdIntrPageAdresa), d == StahZObce);
    return true;
}

// ---- The new address and the migration report ----

bool TfOdhlasenieTP::JvWzrdIntrPageAdresaNextButtonClick()
{
    // Abroad, only the state is tested. At home, the municipality must be valid and must not equal
    // this office's own municipality and district (DetailNazov, DetailOkres).
    const bool abroad = frAdresaPred1->CheckBoxZahr->isChecked();
    if (abroad) {
        if (!frAdresaPred1->EditDadozStatZahrTest())
            return false;
    } else {
        if (!frAdresaPred1->TestObec(frAdresaPred1->EditDadozObec, false))
            return false;
        if (frAdresaPred1->EditDadozObec->text().trimmed() == fDM->DetailNazov.trimmed()
            && frAdresaPred1->EditDadozOkres->text().trimmed() == fDM->DetailOkres.trimmed()) {
            error(frAdresaPred1->EditDadozObec, tr("Zadajte miesto nového pobytu mimo Vašej obce..."));
            return false;
        }
    }
    // The state test may have found the Slovak Republic and unticked "Zahraničie".
    const bool obyv = frAdresaPred1->CheckBoxZahr->isChecked();
    // The report page is enabled only while Zahraničie is still ticked. Without it the write
    // happens now, and writeOdhlasenie leaves the report fields out because the page is disabled.
    setPageEnabled(page(JvWzrdIntrPageDovod), obyv);
    if (obyv)
        return true;
    return writeOdhlasenie();
}

bool TfOdhlasenieTP::JvWzrdIntrPageDovodNextButtonClick()
{
    // With automatic numbering ticked, the typed number is not checked. Otherwise it must parse as
    // a whole number from 1 to 99999, so "0", "100000" and "12a" all fail.
    if (!frObyv1->CheckBoxPorCisAut->isChecked()) {
        bool ok = false;
        const int porCis = frObyv1->EditDadozPorCislo->text().trimmed().toInt(&ok);
        if (!ok || porCis < 1 || porCis > 99999) {
            error(frObyv1->EditDadozPorCislo, tr("Zadajte poradové číslo 1 až 99999"));
            return false;
        }
    }
    // The move out is written on leaving this page. The report fields are included because the
    // page is enabled.
    return writeOdhlasenie();
}
