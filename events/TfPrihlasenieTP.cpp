/*
 * Registers a citizen's permanent residence in the municipality with a page-by-page wizard. The
 * pages are built in design order: welcome with the kind, person with the start date, previous
 * address, new address, parents, spouse, notes, the European Parliament choice, the migration
 * report, the recapitulation and the end page. Each page's Next goes through nextRequested to its
 * check, clearPage empties one page's frames, and hooks fill or adjust pages as they are entered
 * or left. The welcome page's Next orders the two address pages by kind, and the first show sets
 * the defaults once.
 */
#include "TfPrihlasenieTP.h"

#include "EventFields.h"
#include "EventsWiring.h"
#include "ModalRunner.h"
#include "RegistrationForm.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrObyv512.h"
#include "TfrPrihl.h"
#include "TfrPrvyPobytTP.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "WizardPictures.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const kTitle = "Prihlásenie občana na trvalý pobyt v obci";

} // namespace

TfPrihlasenieTP::TfPrihlasenieTP(QWidget *parent) : EventWizard(parent)
{
    setObjectName(QStringLiteral("fPrihlasenieTP"));
    setWindowTitle(tr("Prihlásenie"));
    HelpKeyword = QStringLiteral("Prihlásenie na trvalý pobyt");
    HelpContext = 12200;
    buildUi();
    connectHooks();
}

// The order of the addPage calls gives the design order of the page indices, which the kind choice
// later reorders for the two address pages.
void TfPrihlasenieTP::buildUi()
{
    const QString title = tr(kTitle);
    addPage(buildWelcome(), {tr("Prihlásenie občana na trvalý pobyt"), tr("Vita Vás sprievodca naplnením nových údajov"),
                             true, Buttons(NextButton | CancelButton)});
    const Buttons interior(BackButton | NextButton | CancelButton | HelpButton);
    addPage(buildPerson(), {title, tr("Základné údaje"), false, interior});
    addPage(buildPreviousAddress(), {title, tr("Adresa predchádzajúceho trvalého pobytu občana"), false, interior});
    addPage(buildNewAddress(), {title, tr("Adresa nového trvalého pobytu občana"), false, interior});

    JvWzrdIntrPageRodicia = new QWidget;
    frRodiciaZast1 = new TfrRodiciaZast(JvWzrdIntrPageRodicia);
    (new QVBoxLayout(JvWzrdIntrPageRodicia))->addWidget(frRodiciaZast1);
    // A stretch below the frame keeps it at the top of the page.
    static_cast<QVBoxLayout *>(JvWzrdIntrPageRodicia->layout())->addStretch(1);
    addPage(JvWzrdIntrPageRodicia, {title, tr("Rodičia, zástupca"), false, interior});

    JvWzrdIntrPageManz = RegistrationForm::spousePage(frRodicia1, frDatumSobas1);
    addPage(JvWzrdIntrPageManz, {title, tr("Manžel(ka)"), false, interior});

    JvWizardPozn = RegistrationForm::notesPage(frRichEditButtons);
    addPage(JvWizardPozn, {title, tr("Poznámky"), false, interior});
    useRichEditButtons(frRichEditButtons);

    JvWzrdIntrPageVolbyEP = new QWidget;
    auto *ep = new QVBoxLayout(JvWzrdIntrPageVolbyEP);
    chkVolbyEP = new QCheckBox(tr("Občan vo voľbách do Európskeho parlamentu hlasuje v inom členskom štáte EÚ"),
                               JvWzrdIntrPageVolbyEP);
    chkVolbyEP->setObjectName(QStringLiteral("chkVolbyEP"));
    chkVolbyEP->installEventFilter(this);
    ep->addWidget(chkVolbyEP);
    ep->addStretch(1);
    addPage(JvWzrdIntrPageVolbyEP, {title, tr("Voľby do Európskeho parlamentu"), false, interior});

    JvWzrdIntrPageDovod = new QWidget;
    frObyv1 = new TfrObyv512(JvWzrdIntrPageDovod);
    (new QVBoxLayout(JvWzrdIntrPageDovod))->addWidget(frObyv1);
    addPage(JvWzrdIntrPageDovod, {title, tr("Hlásenie o sťahovaní (Obyv 5-12)"), false, interior});

    addPage(buildRecap(), {title, tr("Rekapitulácia základných údajov"), false, interior});
    // The recapitulation's Next is captioned "Uložiť", because leaving it performs the write.
    setPageButtonCaption(page(JvWzrdIntrPageRekap), NextButton, tr("&Uložiť"));
    // The recapitulation and the end page are excluded from clearing.
    setPageClearable(page(JvWzrdIntrPageRekap), false);
    // The end page offers only returning to the start or finishing.
    addPage(buildEnd(), {title, tr("Záver"), false, Buttons(StartButton | FinishButton)});
    setPageClearable(page(JvWzrdIntrPageKoniec), false);
    setDefaultButtons(true);
    resize(720, 620);
}

QWidget *TfPrihlasenieTP::buildWelcome()
{
    JvWizardUvod = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardUvod);
    LabelZakon = new QLabel(JvWizardUvod);
    LabelZakon->setWordWrap(true);
    LabelZakon->setTextFormat(Qt::PlainText);
    LabelZakon->setText(
        tr("Podľa zákona č. 253/1998 Z. z. o hlásení pobytu občanov Slovenskej repuliky a registri obyvateľov "
           "Slovenskej republiky:\n\n"
           "§ 3 ods. 1. Trvalý pobyt je pobyt občana spravidla v mieste jeho stáleho bydliska na území Slovenskej "
           "republiky. Občan má v tom istom čase iba jeden trvalý pobyt.\n\n"
           "§ 4 ods. 2. Za občana mladšieho ako 18 rokov a za občana, ktorý je pozbavený spôsobilosti na právne "
           "úkony alebo ktorého spôsobilosť na právne úkony je obmedzaná, je povinný hlásiť trvalý pobyt jeho "
           "zákonný zástupca, prípadne opatrovník."));
    // Item 0 is a first registration or a move into the municipality; item 1 is read as StahVObci
    // on the welcome page's Next.
    rgDruhPrihl = new TRadioGroup(
        tr("Druh prihlásenia"),
        {tr(" Prisťahovanie občana  /  Prvé prihlásenie sa občana na trvalý pobyt"),
         tr(" Hlásenie nového pobytu občana v ohlasovni, kde má aj doterajší TP")},
        JvWizardUvod);
    rgDruhPrihl->setObjectName(QStringLiteral("rgDruhPrihl"));
    rgDruhPrihl->setItemIndex(0);
    layout->addWidget(LabelZakon);
    layout->addSpacing(12);
    layout->addWidget(rgDruhPrihl);
    layout->addStretch(1);
    layout->addWidget(new TfrWizardDedina(JvWizardUvod));
    return JvWizardUvod;
}

QWidget *TfPrihlasenieTP::buildPerson()
{
    JvWzrdIntrPageRCMeno = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageRCMeno);
    frPrihl1 = new TfrPrihl(JvWzrdIntrPageRCMeno);
    frDatum1 = new TfrDatum(JvWzrdIntrPageRCMeno);
    frDatum1->LabelDatum->setText(tr("Dátum prihlásenia na trvalý pob."));
    // The date box shows a calendar button, with KalendarUp set for it.
    frDatum1->KalendarUp = true;
    frDatum1->EditDadozDatum->setButtonVisible(true);
    layout->addWidget(frPrihl1);
    layout->addWidget(frDatum1, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return JvWzrdIntrPageRCMeno;
}

QWidget *TfPrihlasenieTP::buildPreviousAddress()
{
    JvWzrdIntrPageAdresaPred = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageAdresaPred);
    // Index 0 holds the previous-residence frame and index 1 the first-residence frame; the page
    // hooks and clearPage test currentIndex against these.
    NoteBook = new QStackedWidget(JvWzrdIntrPageAdresaPred);
    auto *predch = new QWidget;
    predch->setObjectName(QStringLiteral("PredchTP"));
    frAdresaPred1 = new TfrAdresaPred(predch);
    (new QVBoxLayout(predch))->addWidget(frAdresaPred1);
    static_cast<QVBoxLayout *>(predch->layout())->addStretch(1);
    auto *prve = new QWidget;
    prve->setObjectName(QStringLiteral("PrveTP"));
    frPrvyPobytTP1 = new TfrPrvyPobytTP(prve);
    (new QVBoxLayout(prve))->addWidget(frPrvyPobytTP1);
    static_cast<QVBoxLayout *>(prve->layout())->addStretch(1);
    NoteBook->addWidget(predch);
    NoteBook->addWidget(prve);
    layout->addWidget(NoteBook);
    return JvWzrdIntrPageAdresaPred;
}

QWidget *TfPrihlasenieTP::buildNewAddress()
{
    JvWzrdIntrPageAdresa = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageAdresa);
    frAdresa1 = new TfrAdresa(JvWzrdIntrPageAdresa);
    // The address frame is set up for this host.
    frAdresa1->setup(TfrAdresa::Host::PrihlasenieTP);
    layout->addWidget(frAdresa1);
    layout->addStretch(1);
    return JvWzrdIntrPageAdresa;
}

QWidget *TfPrihlasenieTP::buildRecap()
{
    JvWzrdIntrPageRekap = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageRekap);
    auto group = [this](const QString &caption, std::initializer_list<std::pair<QString, QLabel **>> rows,
                         int columns) { return RegistrationForm::recapGroup(JvWzrdIntrPageRekap, caption, rows, columns); };
    GroupBoxZakl = group(tr("Základné údaje"),
                         {{tr("Meno a priezvisko"), &PanelMeno},
                          {tr("Miesto narodenia"), &PanelMiestoNar},
                          {tr("Rodné číslo"), &PanelRC},
                          {tr("Dátum narodenia"), &PanelDatNar}},
                         1);
    GroupBoxZastupca = group(tr("Zástupca"), {{QString(), &PanelZastupca}}, 1);
    GroupBoxOP = group(tr("Občiansky preukaz"), {{tr("ČOP"), &PanelCOP}, {tr("vyd."), &PanelVydOP}}, 2);
    GroupBoxRodStav = group(tr("Rodinný stav"), {{QString(), &PanelRodStav}}, 1);
    GroupBoxTP = group(tr("Trvalý pobyt"),
                       {{tr("Ulica"), &PanelUlica},
                        {tr("Súpisné"), &PanelCisDomu},
                        {tr("Časť obce"), &PanelCObce},
                        {tr("Orientačné"), &PanelCisOrien},
                        {tr("Obec"), &PanelObec},
                        {tr("Číslo bytu"), &PanelByt}},
                       2);
    GroupBoxDatPrihl = group(tr("Začiatok trvalého pobytu v obci"), {{QString(), &PanelDatPrihl}}, 1);
    // Short values such as numbers and dates are centred in their panels.
    for (QLabel *centred : {PanelRC, PanelDatNar, PanelCisDomu, PanelCisOrien, PanelByt, PanelDatPrihl})
        centred->setAlignment(Qt::AlignCenter);
    layout->addWidget(GroupBoxZakl);
    // "Zástupca" and "Občiansky preukaz" share one place; only one of them is shown.
    auto *shared = new QHBoxLayout;
    shared->addWidget(GroupBoxZastupca, 2);
    shared->addWidget(GroupBoxOP, 2);
    shared->addWidget(GroupBoxRodStav, 1);
    layout->addLayout(shared);
    // The representative group starts hidden, leaving the ID card group shown in the shared row.
    GroupBoxZastupca->hide();
    layout->addWidget(GroupBoxTP);
    layout->addWidget(GroupBoxDatPrihl);
    layout->addStretch(1);
    return JvWzrdIntrPageRekap;
}

QWidget *TfPrihlasenieTP::buildEnd()
{
    const EndPage end = buildEndPage(tr("Zobraziť kartu TP"), tr("Tlačidlom „Na začiatok“ začnete prihlasovať ďalšieho občana."));
    JvWzrdIntrPageKoniec = end.page;
    LabelVysledok = end.result;
    btnKarta = end.card;
    btnPrihlTP = end.slips;
    connect(btnKarta, &QPushButton::clicked, this, &TfPrihlasenieTP::btnKartaClick);
    connect(btnPrihlTP, &QPushButton::clicked, this, &TfPrihlasenieTP::btnPrihlTPClick);
    return JvWzrdIntrPageKoniec;
}

void TfPrihlasenieTP::connectHooks()
{
    // The default buttons are on while the welcome page is shown and off once it is left.
    setPageHooks(page(JvWizardUvod), [this] { setDefaultButtons(true); }, [this] { setDefaultButtons(false); });

    setPageHooks(
        page(JvWzrdIntrPageAdresaPred),
        [this] {
            // On the first-residence frame an empty choice defaults to rbNarod, and the clear
            // button is hidden. On the previous-residence frame the clear button shows only when
            // the frame is editable.
            if (NoteBook->currentIndex() == 1) {
                if (frPrvyPobytTP1->PrveTPIdx() < 0)
                    frPrvyPobytTP1->rbNarod->setChecked(true);
                setDefaultButtons(false);
                btnVyprazdni->hide();
            } else {
                frAdresaPred1->CheckBoxZahrKontrola();
                // The default buttons are on only while the Zahr checkbox is hidden.
                setDefaultButtons(frAdresaPred1->CheckBoxZahr->isHidden());
                btnVyprazdni->setVisible(!frAdresaPred1->ReadOnly);
            }
        },
        [this] { setDefaultButtons(false); });

    setPageHooks(page(JvWzrdIntrPageAdresa), [this] { newAddressCaption(); });
    // The caption also follows the first-residence checkbox when it is clicked, not only on
    // entering the page.
    connect(frAdresa1->CheckBoxPrvyPobyt, &QCheckBox::clicked, this, &TfPrihlasenieTP::newAddressCaption);

    setPageHooks(page(JvWzrdIntrPageRodicia), [this] { frRodiciaZast1->rb_ZastClick(); });

    setPageHooks(
        page(JvWzrdIntrPageManz),
        [this] {
            // After a look-up filled the spouse data, the exit handlers run so dependent fields
            // update. Leaving the page clears both flags, so this happens only on the first visit
            // after a look-up.
            if (PrefillDatSobas)
                frDatumSobas1->frDatum1->EditDadozDatumExit(frDatumSobas1->frDatum1->EditDadozDatum);
            if (PrefillManz)
                frRodicia1->EditDadozRCExit();
        },
        [this] {
            PrefillDatSobas = false;
            PrefillManz = false;
        });

    setPageHooks(page(JvWzrdIntrPageDovod), [this] {
        // The migration report receives the start date and the birth date from the person page.
        EventFields::enterMigrationReport(frObyv1, frDatum1->EditDadozDatum->text(),
                                          frPrihl1->frRCPrihl1->frRC1->EditDadozDatNar->text());
    });

    setPageHooks(
        page(JvWzrdIntrPageRekap),
        [this] {
            setDefaultButtons(true);
            // The recapitulation is refilled on every entry, so it reflects edits made on earlier
            // pages.
            fillRecap();
        },
        [this] { setDefaultButtons(false); });

    setPageHooks(page(JvWzrdIntrPageKoniec), [this] {
        LabelVysledok->setText(QStringLiteral("Občan ") + PanelMeno->text() + QStringLiteral(" bol úspešne prihlásený na TP v obci"));
        // The slips button shows only when a slip-print hook is registered.
        btnPrihlTP->setVisible(bool(EventsWiring::hooks().slipPrints));
    });

    // The person look-up when the birth-number box is left, and the residence check when the
    // second part is left with Tab.
    connect(frPrihl1->frRCPrihl1, &TfrRCPrihl::groupLeft, this, [this] { frRCPrihl1GroupBoxRCExit(); });
    connect(frPrihl1->frRCPrihl1->frRC1->EditDadozRC2, &TEditDadoz::tabExit, this,
            [this](Qt::KeyboardModifiers modifiers) {
                // Shift+Tab moves back, so the residence check runs only on a forward Tab.
                if (!(modifiers & Qt::ShiftModifier))
                    residenceByKind();
            });
}

void TfPrihlasenieTP::newAddressCaption()
{
    frAdresa1->PopisPanel->setText(frAdresa1->CheckBoxPrvyPobyt->isChecked()
                                       ? QStringLiteral("     Adresa trvalého pobytu")
                                       : QStringLiteral("     Adresa nového trvalého pobytu"));
}

// Every show runs the base handler, but m_shown limits the defaults to the first show. They are
// today's start date in dd.MM.yyyy, the part and street lists unless the caller filled them
// (Preskoc_ACombo), and the migration report's checkbox.
void TfPrihlasenieTP::showEvent(QShowEvent *event)
{
    EventWizard::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    frPrihl1->frMiestoNar1->CheckBoxZahrNarClick();
    frDatum1->EditDadozDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    if (!Preskoc_ACombo) {
        QString name;
        // Both lists are filled with no entry to select; name receives the name each fill found.
        fDM->AComboBoxCObce_NaplnDadoz(frAdresa1->AComboBoxCObce, QString(), name);
        fDM->AComboBoxNazUlica_NaplnDadoz(frAdresa1->AComboBoxNazUlica, QString(), name);
    }
    frObyv1->CheckBoxPorCisAut->setChecked(true);
    frAdresaPred1->CheckBoxZahrKontrola();
    EventFields::prepareNotes(frRichEditButtons, true);
}

// Stop is never set, so the welcome page can always be left. For kind 1 the previous-address page
// is moved before the new one and the first-residence checkbox is unchecked and hidden. For kind 0
// the new address comes first and the checkbox is shown again. Rerunning after a change of kind
// moves the pages back.
void TfPrihlasenieTP::JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Stop);
    StahVObci = rgDruhPrihl->itemIndex() == 1;
    const int adresa = page(JvWzrdIntrPageAdresa);
    const int pred = page(JvWzrdIntrPageAdresaPred);
    if (StahVObci) {
        // The current address, read-only, comes before the new one.
        if (pred > adresa)
            movePage(pred, adresa);
        frAdresa1->CheckBoxPrvyPobyt->setChecked(false);
        frAdresa1->CheckBoxPrvyPobyt->hide();
    } else {
        if (adresa > pred)
            movePage(adresa, pred);
        frAdresa1->CheckBoxPrvyPobyt->show();
    }
}

bool TfPrihlasenieTP::nextRequested(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWizardUvod) {
        bool stop = false;
        // The welcome page's handler uses the Stop out-parameter convention, so it is adapted to
        // the boolean result here.
        JvWizardUvodNextButtonClick(this, stop);
        return !stop;
    }
    if (w == JvWzrdIntrPageRCMeno)
        return JvWzrdIntrPageRCMenoNextButtonClick();
    if (w == JvWzrdIntrPageAdresa)
        return JvWzrdIntrPageAdresaNextButtonClick();
    if (w == JvWzrdIntrPageAdresaPred)
        return JvWzrdIntrPageAdresaPredNextButtonClick();
    if (w == JvWzrdIntrPageRodicia)
        return JvWzrdIntrPageRodiciaNextButtonClick();
    if (w == JvWzrdIntrPageManz)
        return JvWzrdIntrPageManzNextButtonClick();
    if (w == JvWzrdIntrPageDovod)
        return JvWzrdIntrPageDovodNextButtonClick();
    if (w == JvWzrdIntrPageRekap)
        return JvWzrdIntrPageRekapNextButtonClick();
    // Pages without a check, such as the notes, the European Parliament choice and the end page,
    // may always be left.
    return true;
}

void TfPrihlasenieTP::clearPage(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWzrdIntrPageRCMeno) {
        frPrihl1->VycistitPolia();
        frDatum1->VycistitPolia();
    } else if (w == JvWzrdIntrPageAdresaPred) {
        // The previous-address frame is cleared only while it is shown and editable; the
        // first-residence frame is not cleared here.
        if (NoteBook->currentIndex() == 0 && !frAdresaPred1->ReadOnly)
            frAdresaPred1->VycistitPolia();
    } else if (w == JvWzrdIntrPageAdresa) {
        frAdresa1->VycistitPolia();
    } else if (w == JvWzrdIntrPageRodicia) {
        frRodiciaZast1->VycistitPolia();
    } else if (w == JvWzrdIntrPageManz) {
        frRodicia1->VycistitPolia();
        frDatumSobas1->VycistitPolia();
    } else if (w == JvWzrdIntrPageDovod) {
        frObyv1->VycistitPolia();
    } else if (w == JvWizardPozn) {
        frRichEditButtons->VycistitPolia();
    } else if (w == JvWzrdIntrPageVolbyEP) {
        chkVolbyEP->setChecked(false);
    }
}

bool TfPrihlasenieTP::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the European Parliament box moves on like Tab.
    if (watched == chkVolbyEP && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return EventWizard::eventFilter(watched, event);
}

void TfPrihlasenieTP::btnKartaClick()
{
    // Opens the card of the person in the birth-number boxes, in the "TP" kind.
    RegistrationForm::openCard(this, frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text(),
                               frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->text(), QStringLiteral("TP"));
}

void TfPrihlasenieTP::btnPrihlTPClick()
{
    // Opens the slips for the same person and kind as the card.
    openSlips(frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text(), frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->text(),
              QStringLiteral("TP"));
}
