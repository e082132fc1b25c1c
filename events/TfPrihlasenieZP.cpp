/*
 * Builds a four-page wizard that records a citizen's stay abroad. The pages are a welcome page
 * with the legal reference, a data page (citizen, place and state of the stay, expected period), a
 * notes page whose Next button saves, and an end page with the card and slips buttons.
 * nextRequested sends Next on the data page to its checks and Next on the notes page to the write
 * through sp_RA_ZP. Because of that order, the write runs only once the data page has been
 * accepted. The accepted number is also left in fDM->Current_RC1/Current_RC2.
 */
#include "TfPrihlasenieZP.h"

#include "DateText.h"
#include "DialogService.h"
#include "EventFields.h"
#include "EventsWiring.h"
#include "Kontroly.h"
#include "Procs.h"
#include "RegistrationForm.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumZP.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "WizardPictures.h"
#include "ZqFunctions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfPrihlasenieZP::TfPrihlasenieZP(QWidget *parent) : EventWizard(parent)
{
    setObjectName(QStringLiteral("fPrihlasenieZP"));
    setWindowTitle(tr("Prihlásenie"));
    HelpKeyword = QStringLiteral("Nový pobyt v zahraničí");
    HelpContext = 12400;
    setButtonCaption(CancelButton, tr("Prerušiť"));

    const QString title = tr("Pobyt občana v zahraničí");
    const Buttons interior(BackButton | NextButton | CancelButton | HelpButton);
    // The welcome page offers only Next and Cancel, so there is no Back or Help before the data
    // page.
    addPage(buildWelcome(),
            {title, tr("Vita Vás sprievodca naplnením nových údajov"), true, Buttons(NextButton | CancelButton)});
    addPage(buildData(), {title, tr("Základné údaje"), false, interior});
    // RegistrationForm builds the notes page and fills frRichEditButtons, which the clear, show
    // and write steps below all use.
    JvWizardPozn = RegistrationForm::notesPage(frRichEditButtons);
    addPage(JvWizardPozn, {title, tr("Poznámky"), false, interior});
    // The notes page is added third, so its index is looked up rather than hard-coded; its Next is
    // the save.
    setPageButtonCaption(indexOf(JvWizardPozn), NextButton, tr("&Uložiť"));
    useRichEditButtons(frRichEditButtons);
    // The end page offers only Start and Finish, so Back cannot lead to the already saved notes
    // page.
    addPage(buildEnd(), {title, tr("Záver"), false, Buttons(StartButton | FinishButton)});
    // Excluded from clearing so the result text set by the hook below is kept.
    setPageClearable(indexOf(JvWzrdIntrPageKoniec), false);

    // Runs on entering the end page. It builds the result sentence from the name as typed, and
    // shows the slips button only when EventsWiring has a slipPrints hook registered.
    setPageHooks(indexOf(JvWzrdIntrPageKoniec), [this] {
        LabelVysledok->setText(QStringLiteral("Občanovi ") + celeMeno() + QStringLiteral(" bol zaznamenaný pobyt v zahraničí"));
        btnPrihlTP->setVisible(bool(EventsWiring::hooks().slipPrints));
    });

    // The Next handler repeats the number and name checks, so a value reaches the write only after
    // passing them, however the field was left.
    EventFields::checkRCOnTab(frRodicia1->EditDadozRC1, true);
    EventFields::checkRCOnTab(frRodicia1->EditDadozRC2, false);
    EventFields::checkNameOnTab(this, frRodicia1->EditDadozPriezv, true);
    EventFields::checkNameOnTab(this, frRodicia1->EditDadozMeno, false);
    // Shift+Tab leaves the municipality backwards, so the place is tested only when the user tabs
    // forward out of it.
    connect(frAdresaPred1->EditDadozObec, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers modifiers) {
        if (!(modifiers & Qt::ShiftModifier))
            frAdresaPred1->TestMiesto();
    });
    resize(720, 560);
}

QWidget *TfPrihlasenieZP::buildWelcome()
{
    JvWizardUvod = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardUvod);
    LabelZakon = new QLabel(JvWizardUvod);
    LabelZakon->setWordWrap(true);
    LabelZakon->setTextFormat(Qt::PlainText);
    LabelZakon->setText(tr("§ 9 zákona č. 253/1998 Z. z. o hlásení pobytu občanov Slovenskej repuliky a registri "
                           "obyvateľov Slovenskej republiky:"));
    layout->addWidget(LabelZakon);
    layout->addStretch(1);
    layout->addWidget(new TfrWizardDedina(JvWizardUvod));
    return JvWizardUvod;
}

QWidget *TfPrihlasenieZP::buildData()
{
    JvWzrdIntrPageRCMeno = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageRCMeno);
    frRodicia1 = new TfrRodicia(JvWzrdIntrPageRCMeno);
    frRodicia1->GroupBoxOM->setTitle(tr("Občan"));
    frRodicia1->LabelRodeny->setText(tr("Rodený(á)"));
    frAdresaPred1 = new TfrAdresaPred(JvWzrdIntrPageRCMeno);
    // The address frame is switched to its stay-abroad form before its captions and fields are
    // adjusted below.
    frAdresaPred1->configureStayAbroad();
    frAdresaPred1->PopisPanel->setText(tr("    Štát a miesto pobytu v zahraničí (§ 9 zákona č. 253/1998 Z. z.) "));
    frAdresaPred1->EditDadozStat->setMaxLength(70);
    QFont tahoma = frAdresaPred1->EditDadozObec->font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    // The place and state edits and their labels get the same Tahoma font and a 21-pixel height so
    // the two rows line up.
    for (QWidget *w : std::initializer_list<QWidget *>{frAdresaPred1->EditDadozObec, frAdresaPred1->EditDadozStat,
                                                       frAdresaPred1->LabelObec, frAdresaPred1->LabelStat}) {
        w->setFont(tahoma);
        w->setFixedHeight(21);
    }
    frDatumZP1 = new TfrDatumZP(JvWzrdIntrPageRCMeno);
    frDatumZP1->frDatum1->LabelDatum->setText(tr("Predpokladaná doba prechodného pobytu v zahraničí od:"));
    frDatumZP1->frDatum2->LabelDatum->setText(tr("do:"));
    layout->addWidget(frRodicia1);
    layout->addWidget(frAdresaPred1);
    layout->addWidget(frDatumZP1);
    layout->addStretch(1);
    return JvWzrdIntrPageRCMeno;
}

QWidget *TfPrihlasenieZP::buildEnd()
{
    const EndPage end = buildEndPage(tr("Zobraziť kartu ZP"), tr("Tlačidlom „Na začiatok“ začnete zapisovať ďalšieho občana."));
    JvWzrdIntrPageKoniec = end.page;
    LabelVysledok = end.result;
    btnKarta = end.card;
    btnPrihlTP = end.slips;
    connect(btnKarta, &QPushButton::clicked, this, &TfPrihlasenieZP::btnKartaClick);
    connect(btnPrihlTP, &QPushButton::clicked, this, &TfPrihlasenieZP::btnPrihlTPClick);
    return JvWzrdIntrPageKoniec;
}

// showEvent fires on every show, so m_shown limits the one-time setup to the first one.
void TfPrihlasenieZP::showEvent(QShowEvent *event)
{
    EventWizard::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The end date of the stay may stay empty; JvWizardPoznNextButtonClick then leaves PobytDo
    // unset.
    frDatumZP1->frDatum2->SkipPrazdnyTest = true;
    EventFields::prepareNotes(frRichEditButtons, false);
}

QString TfPrihlasenieZP::rc1() const
{
    return frRodicia1->EditDadozRC1->text();
}

QString TfPrihlasenieZP::rc2() const
{
    return frRodicia1->EditDadozRC2->text();
}

QString TfPrihlasenieZP::celeMeno() const
{
    return RegistrationForm::fullName(frRodicia1);
}

// Focus goes back to the first number field, since most refusals concern the number. It returns
// false so callers can write "return refuse(...)" to keep the page.
bool TfPrihlasenieZP::refuse(const QString &message)
{
    frRodicia1->EditDadozRC1->setFocus();
    DialogService::instance().error(this, windowTitle(), message);
    return false;
}

// Only the data and notes pages have Next checks; every other page is let through.
bool TfPrihlasenieZP::nextRequested(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWzrdIntrPageRCMeno)
        return JvWzrdIntrPageRCMenoNextButtonClick();
    if (w == JvWizardPozn)
        return JvWizardPoznNextButtonClick();
    return true;
}

bool TfPrihlasenieZP::JvWzrdIntrPageRCMenoNextButtonClick()
{
    const Kontroly::Vysledok rc = Kontroly::KontrolaRC(rc1(), rc2());
    if (!rc.ok)
        return refuse(rc.sprava.isEmpty() ? tr("Opravte údaj!") : rc.sprava);
    const QString number = rc1() + QLatin1Char('/') + rc2();
    bool zp = false;
    bool tp = false;
    // The TP lookup runs only when no ZP record exists, because an existing ZP record refuses the
    // page anyway. A database error refuses the page with the driver's text.
    try {
        fDM->ZP_Exist(rc1(), rc2(), zp);
        if (!zp)
            fDM->TPP_ExistOld(QStringLiteral("TP"), rc1(), rc2(), tp);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    // An existing stay abroad is reported before a missing permanent residence. So a number with
    // both conditions gets the "already exists" message.
    if (zp)
        return refuse(QStringLiteral("Rodné číslo ") + number + QStringLiteral(" už existuje v tabuľke ") + QStringLiteral("ZP"));
    if (!tp)
        return refuse(QStringLiteral("Občan s rodným číslom ") + number + QStringLiteral(" nie je prihlásený na TP v obci"));
    // Surname first, then first name; the first failure puts focus on that field and stops.
    for (const auto &[edit, surname] : {std::pair{frRodicia1->EditDadozPriezv, true}, std::pair{frRodicia1->EditDadozMeno, false}}) {
        const Kontroly::Vysledok v = surname ? Kontroly::KontrolaPriezvisko(edit->text()) : Kontroly::KontrolaMeno(edit->text());
        if (!v.ok) {
            edit->setFocus();
            DialogService::instance().error(this, windowTitle(), v.sprava.isEmpty() ? tr("Opravte údaj!") : v.sprava);
            return false;
        }
    }
    // The address and dates are checked last by their own frames; a false result only keeps the
    // page.
    if (!frAdresaPred1->frAdresaPredTest() || !frDatumZP1->frDatumZPTest())
        return false;
    // Set only after every check passed, so Current_RC1/RC2 never hold a refused number.
    fDM->Current_RC1 = rc1();
    fDM->Current_RC2 = rc2();
    return true;
}

bool TfPrihlasenieZP::JvWizardPoznNextButtonClick()
{
    Procs::sp_RA_ZP::In in;
    in.UpdOsoby = false;
    // Refused when another workstation has just registered the same stay abroad.
    in.NovyPobyt = true;
    in.RC1 = rc1();
    in.RC2 = rc2();
    // An unparsable "from" date leaves PobytOd unset instead of passing an invalid date.
    const QDate od = DateText::parseDate(frDatumZP1->frDatum1->EditDadozDatum->text());
    if (od.isValid())
        in.PobytOd = od;
    // An empty "to" date leaves PobytDo unset; any other text goes through parseDate.
    const QString doText = frDatumZP1->frDatum2->EditDadozDatum->text().trimmed();
    if (!doText.isEmpty())
        in.PobytDo = DateText::parseDate(doText);
    in.Obec = frAdresaPred1->EditDadozObec->text();
    in.Stat = frAdresaPred1->EditDadozStat->text();
    in.PoznI = RegistrationForm::storedNote(frRichEditButtons->RichEditPozn);
    // For a new stay the "original" number is the same as the current one.
    in.RC1_Orig = rc1();
    in.RC2_Orig = rc2();
    const QString log = QStringLiteral("Zapisujem občana ") + celeMeno() + QStringLiteral(" (") + rc1().trimmed()
                        + QLatin1Char('/') + rc2().trimmed() + QStringLiteral(") do tabuľky ZP...");
    // writeEvent gets the number, the log text and a callback that runs sp_RA_ZP on the connection
    // it hands in; its result decides whether the wizard moves to the end page.
    return writeEvent({rc1(), rc2(), std::nullopt, log, false,
                       [&in](QSqlDatabase db) { Procs::sp_RA_ZP::call(std::move(db), in); }});
}

void TfPrihlasenieZP::clearPage(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWzrdIntrPageRCMeno) {
        frRodicia1->VycistitPolia();
        frAdresaPred1->VycistitPolia();
        // VycistitPolia leaves the state field alone, so it is emptied separately.
        frAdresaPred1->EditDadozStat->clear();   // the frame keeps a state of a home address
        frDatumZP1->VycistitPolia();
    } else if (w == JvWizardPozn) {
        frRichEditButtons->VycistitPolia();
    }
}

void TfPrihlasenieZP::btnKartaClick()
{
    // Opens the card under the "ZP" kind for the number now in the data page.
    RegistrationForm::openCard(this, rc1(), rc2(), QStringLiteral("ZP"));
}

void TfPrihlasenieZP::btnPrihlTPClick()
{
    // Uses the number still in the data page, which is the one just written.
    openSlips(rc1(), rc2(), QStringLiteral("ZP"));
}
