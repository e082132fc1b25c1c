/*
 * Builds and runs the wizard that registers a person for temporary stay in the municipality. The
 * constructor adds nine pages in a fixed order: welcome, person, temporary address, permanent
 * address, parents, spouse, notes, recap and end. connectHooks attaches each page's enter and
 * leave actions. nextRequested sends each Next to that page's check, and clearPage empties the
 * frames of one page. The welcome choice sets PredlzPP, and the recap page's Next is relabelled
 * Uložiť.
 */
#include "TfPrihlaseniePP.h"

#include "EventFields.h"
#include "EventsWiring.h"
#include "RegistrationForm.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrDatumSobas.h"
#include "TfrMiestoNar.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrRodiciaZast.h"
#include "WizardPictures.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kTitle = "Prihlásenie občana na prechodný pobyt v obci";

// A page holding one frame over a stretch.
QWidget *framePage(QWidget *&page, QWidget *frame)
{
    // page is set through the reference, so the member pointer and the returned widget are the
    // same object. The frame is reparented onto the page and kept at the top by the stretch.
    page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    frame->setParent(page);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

} // namespace

TfPrihlaseniePP::TfPrihlaseniePP(QWidget *parent) : EventWizard(parent)
{
    setObjectName(QStringLiteral("fPrihlaseniePP"));
    setWindowTitle(tr("Prihlásenie"));
    HelpKeyword = QStringLiteral("Prihlásenie na prechodný pobyt");
    HelpContext = 12300;

    // kTitle is translated at run time through tr, so the same heading text is used on every
    // interior page.
    const QString title = tr(kTitle);
    addPage(buildWelcome(), {tr("Prihlásenie občana na prechodný pobyt"), tr("Vita Vás sprievodca naplnením nových údajov"),
                             true, Buttons(NextButton | CancelButton)});
    const Buttons interior(BackButton | NextButton | CancelButton | HelpButton);
    addPage(buildPerson(), {title, tr("Základné údaje"), false, interior});
    addPage(buildAddress(), {title, tr("Adresa prechodného pobytu občana"), false, interior});
    addPage(buildPermanentAddress(), {title, tr("Adresa trvalého pobytu občana"), false, interior});

    frRodiciaZast1 = new TfrRodiciaZast;
    addPage(framePage(JvWzrdIntrPageRodicia, frRodiciaZast1), {title, tr("Rodičia, zástupca"), false, interior});

    JvWzrdIntrPageManz = RegistrationForm::spousePage(frRodicia1, frDatumSobas1);
    addPage(JvWzrdIntrPageManz, {title, tr("Manžel(ka)"), false, interior});

    JvWizardPozn = RegistrationForm::notesPage(frRichEditButtons);
    addPage(JvWizardPozn, {title, tr("Poznámky"), false, interior});
    useRichEditButtons(frRichEditButtons);

    addPage(buildRecap(), {title, tr("Rekapitulácia základných údajov"), false, interior});
    setPageButtonCaption(page(JvWzrdIntrPageRekap), NextButton, tr("&Uložiť"));
    // The recap and end pages are excluded from clearing. clearPage has no branch for them either.
    setPageClearable(page(JvWzrdIntrPageRekap), false);
    addPage(buildEnd(), {title, tr("Záver"), false, Buttons(StartButton | FinishButton)});
    setPageClearable(page(JvWzrdIntrPageKoniec), false);
    setDefaultButtons(true);
    resize(720, 640);
    connectHooks();
}

QWidget *TfPrihlaseniePP::buildWelcome()
{
    JvWizardUvod = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardUvod);
    rgDruhPrihl = new TRadioGroup(tr("Druh prihlásenia"),
                                  {tr(" Prihlásenie občana na prechodný pobyt"),
                                   tr(" Pokračovanie prechodného pobytu po uplynutí predpokladanej doby")},
                                  JvWizardUvod);
    rgDruhPrihl->setObjectName(QStringLiteral("rgDruhPrihl"));
    // The first kind is preselected, so PredlzPP stays false unless the user picks the
    // continuation.
    rgDruhPrihl->setItemIndex(0);
    layout->addSpacing(24);
    layout->addWidget(rgDruhPrihl);
    layout->addStretch(1);
    layout->addWidget(new TfrWizardDedina(JvWizardUvod));
    return JvWizardUvod;
}

QWidget *TfPrihlaseniePP::buildPerson()
{
    JvWzrdIntrPageRCMeno = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageRCMeno);
    frPrihl1 = new TfrPrihl(JvWzrdIntrPageRCMeno);
    frDatumPP1 = new TfrDatumPP(JvWzrdIntrPageRCMeno);
    frDatumPP1->frDatum1->LabelDatum->setText(tr("Prihl."));
    frDatumPP1->frDatum2->LabelDatum->setText(tr("Prechodný pob. do:"));
    frDatumPP1->frDatum1->KalendarUp = true;
    frDatumPP1->frDatum2->KalendarUp = true;
    layout->addWidget(frPrihl1);
    layout->addWidget(frDatumPP1, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return JvWzrdIntrPageRCMeno;
}

QWidget *TfPrihlaseniePP::buildAddress()
{
    frAdresa1 = new TfrAdresa;
    frAdresa1->setup(TfrAdresa::Host::PrihlaseniePP);
    frAdresa1->PopisPanel->setText(QStringLiteral("     Adresa prechodného pobytu"));
    return framePage(JvWzrdIntrPageAdresa, frAdresa1);
}

QWidget *TfPrihlaseniePP::buildPermanentAddress()
{
    frAdresaPred1 = new TfrAdresaPred;
    frAdresaPred1->PopisPanel->setText(QStringLiteral("     Adresa trvalého pobytu"));
    return framePage(JvWzrdIntrPageAdresaPred, frAdresaPred1);
}

QWidget *TfPrihlaseniePP::buildRecap()
{
    using RegistrationForm::recapGroup;
    QWidget *r = JvWzrdIntrPageRekap = new QWidget;
    auto *layout = new QVBoxLayout(r);
    GroupBoxZakl = recapGroup(r, tr("Základné údaje"),
                              {{tr("Meno a priezvisko"), &PanelRekapMeno},
                               {tr("Miesto narodenia"), &PanelRekapMiestonar},
                               {tr("Rodné číslo"), &PanelRekapRC},
                               {tr("Dátum narodenia"), &PanelRekapDatNar}},
                              1);
    GroupBoxOP = recapGroup(r, tr("Občiansky preukaz"), {{tr("ČOP"), &PanelRekapCOP}, {tr("vyd."), &PanelRekapVydalOP}}, 2);
    GroupBoxZastupca = recapGroup(r, tr("Zástupca"), {{QString(), &PanelRekapZastupca}}, 1);
    GroupBoxRodStav = recapGroup(r, tr("Rodinný stav"), {{QString(), &PanelRekapRodStav}}, 1);
    GroupBoxDoba = recapGroup(r, QString(),
                              {{tr("Predpokladaná doba prechodného pobytu v obci od:"), &PanelRekapDatprihl},
                               {tr("do:"), &PanelRekapPobytPPDo}},
                              2);
    GroupBoxPP = recapGroup(r, tr("Prechodný pobyt"),
                            {{tr("Ulica"), &PanelRekapUlica},
                             {tr("Súpisné"), &PanelRekapCisDomu},
                             {tr("Časť obce"), &PanelRekapCObce},
                             {tr("Orientačné"), &PanelRekapCisOrien},
                             {tr("Obec"), &PanelRekapObec},
                             {tr("Číslo bytu"), &PanelRekapByt}},
                            2);
    // Birth number, dates, house numbers and flat number are centred in their panels.
    for (QLabel *centred : {PanelRekapRC, PanelRekapDatNar, PanelRekapCisDomu, PanelRekapCisOrien, PanelRekapByt,
                            PanelRekapDatprihl, PanelRekapPobytPPDo})
        centred->setAlignment(Qt::AlignCenter);
    layout->addWidget(GroupBoxZakl);
    // "Občiansky preukaz" and "Zástupca" share one place; only one of them is shown.
    auto *shared = new QHBoxLayout;
    shared->addWidget(GroupBoxOP, 2);
    shared->addWidget(GroupBoxZastupca, 2);
    shared->addWidget(GroupBoxRodStav, 1);
    layout->addLayout(shared);
    // GroupBoxZastupca starts hidden, so the identity-card group holds the shared row by default.
    GroupBoxZastupca->hide();
    layout->addWidget(GroupBoxDoba);
    layout->addWidget(GroupBoxPP);
    layout->addStretch(1);
    return r;
}

QWidget *TfPrihlaseniePP::buildEnd()
{
    JvWzrdIntrPageKoniec = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageKoniec);
    LabelZaverPopis = new QLabel(JvWzrdIntrPageKoniec);
    LabelZaverPopis->setObjectName(QStringLiteral("LabelZaverPopis"));
    LabelZaverPopis->setWordWrap(true);
    QFont bold = LabelZaverPopis->font();
    bold.setBold(true);
    LabelZaverPopis->setFont(bold);
    btnKarta = new QPushButton(tr("Zobraziť kartu PP"), JvWzrdIntrPageKoniec);
    btnPrihlTP = new QPushButton(tr("Tlačivá"), JvWzrdIntrPageKoniec);
    // autoDefault is turned off so neither button becomes the Enter default when it takes focus on
    // the end page.
    for (QPushButton *b : {btnKarta, btnPrihlTP})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnKarta);
    buttons->addWidget(btnPrihlTP);
    buttons->addStretch(1);
    layout->addWidget(LabelZaverPopis);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    layout->addStretch(1);
    layout->addWidget(new QLabel(tr("Kliknutím na \"Dokončiť\" zatvoríte okno sprievodcu"), JvWzrdIntrPageKoniec));
    layout->addWidget(new QLabel(tr("Ak chcete prihlásiť ďalšieho občana, kliknite na tlačidlo \"Na začiatok\""),
                                 JvWzrdIntrPageKoniec));
    connect(btnKarta, &QPushButton::clicked, this, &TfPrihlaseniePP::btnKartaClick);
    connect(btnPrihlTP, &QPushButton::clicked, this, &TfPrihlaseniePP::btnPrihlTPClick);
    return JvWzrdIntrPageKoniec;
}

void TfPrihlaseniePP::connectHooks()
{
    // Default buttons are on only while the welcome page is shown, and are switched off again when
    // it is left.
    setPageHooks(page(JvWizardUvod), [this] { setDefaultButtons(true); }, [this] { setDefaultButtons(false); });

    setPageHooks(
        page(JvWzrdIntrPageAdresaPred),
        [this] {
            // On entry, a read-only permanent address gets default buttons and btnVyprazdni is
            // hidden, so a prefilled address cannot be emptied from this page.
            frAdresaPred1->CheckBoxZahrKontrola();
            setDefaultButtons(frAdresaPred1->ReadOnly);
            btnVyprazdni->setVisible(!frAdresaPred1->ReadOnly);
        },
        [this] { setDefaultButtons(false); });

    setPageHooks(page(JvWzrdIntrPageRodicia), [this] { frRodiciaZast1->rb_ZastClick(); });

    setPageHooks(
        page(JvWzrdIntrPageManz),
        [this] {
            // The two prefill flags make the marriage-date and spouse birth-number exits run once
            // on entry. Leaving the page clears both flags, so a later visit does not repeat them.
            if (PrefillDatSobas)
                frDatumSobas1->frDatum1->EditDadozDatumExit(frDatumSobas1->frDatum1->EditDadozDatum);
            if (PrefillManz)
                frRodicia1->EditDadozRCExit();
        },
        [this] {
            PrefillDatSobas = false;
            PrefillManz = false;
        });

    setPageHooks(
        page(JvWzrdIntrPageRekap),
        [this] {
            setDefaultButtons(true);
            // The recap is refilled on every entry, so edits made after going Back appear in it.
            fillRecap();
        },
        [this] { setDefaultButtons(false); });

    setPageHooks(page(JvWzrdIntrPageKoniec), [this] {
        // The end text takes the name from the recap panel, so it shows the name as it was on the
        // last recap.
        LabelZaverPopis->setText(QStringLiteral("Občan ") + PanelRekapMeno->text()
                                 + QStringLiteral(" bol úspešne prihlásený na PP v obci"));
        // Tlačivá is shown only when a slipPrints hook is set.
        btnPrihlTP->setVisible(bool(EventsWiring::hooks().slipPrints));
    });

    // The person look-up when the birth-number box is left, and the residence check when the
    // second part is left with Tab.
    connect(frPrihl1->frRCPrihl1, &TfrRCPrihl::groupLeft, this, [this] { frRCPrihl1GroupBoxRCExit(); });
    connect(frPrihl1->frRCPrihl1->frRC1->EditDadozRC2, &TEditDadoz::tabExit, this,
            [this](Qt::KeyboardModifiers modifiers) {
                // Shift+Tab leaves the box backwards and skips the residence check. Plain Tab runs
                // it.
                if (!(modifiers & Qt::ShiftModifier))
                    residenceByKind();
            });
}

void TfPrihlaseniePP::showEvent(QShowEvent *event)
{
    EventWizard::showEvent(event);
    // The set-up below runs only on the first show. Later shows only call the base.
    if (m_shown)
        return;
    m_shown = true;
    frPrihl1->frMiestoNar1->CheckBoxZahrNarClick();
    // The registration date defaults to today in dd.MM.yyyy form. The end date may be left empty
    // because SkipPrazdnyTest is set.
    frDatumPP1->frDatum1->EditDadozDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    frDatumPP1->frDatum2->SkipPrazdnyTest = true;
    // With Preskoc_ACombo set, the part-of-municipality and street combos are not filled here.
    if (!Preskoc_ACombo) {
        fDM->AComboBoxCObce_NaplnDadoz(frAdresa1->AComboBoxCObce, IdCObce, Cast_obce);
        fDM->AComboBoxNazUlica_NaplnDadoz(frAdresa1->AComboBoxNazUlica, IdUlica, Ulica);
    }
    frAdresaPred1->CheckBoxZahrKontrola();
    EventFields::prepareNotes(frRichEditButtons, true);
}

void TfPrihlaseniePP::JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Stop);
    // Only the welcome choice is read. Stop is never set, so the welcome page always lets Next
    // through.
    PredlzPP = rgDruhPrihl->itemIndex() == 1;
}

bool TfPrihlaseniePP::nextRequested(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWizardUvod) {
        bool stop = false;
        JvWizardUvodNextButtonClick(this, stop);
        return !stop;
    }
    if (w == JvWzrdIntrPageRCMeno)
        return JvWzrdIntrPageRCMenoNextButtonClick();
    if (w == JvWzrdIntrPageAdresa)
        return JvWzrdIntrPageAdresaNextButtonClick();
    if (w == JvWzrdIntrPageRodicia)
        return JvWzrdIntrPageRodiciaNextButtonClick();
    if (w == JvWzrdIntrPageManz)
        return JvWzrdIntrPageManzNextButtonClick();
    if (w == JvWzrdIntrPageRekap)
        return JvWzrdIntrPageRekapNextButtonClick();
    // Any page without a branch, such as the permanent-address, notes or end page, always lets
    // Next through.
    return true;
}

void TfPrihlaseniePP::clearPage(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWzrdIntrPageRCMeno) {
        frPrihl1->VycistitPolia();
        frDatumPP1->VycistitPolia();
    } else if (w == JvWzrdIntrPageAdresaPred) {
        // A read-only permanent address is kept, and only an editable one is cleared.
        if (!frAdresaPred1->ReadOnly)
            frAdresaPred1->VycistitPolia();
    } else if (w == JvWzrdIntrPageAdresa) {
        frAdresa1->VycistitPolia();
    } else if (w == JvWzrdIntrPageRodicia) {
        frRodiciaZast1->VycistitPolia();
    } else if (w == JvWzrdIntrPageManz) {
        frRodicia1->VycistitPolia();
        frDatumSobas1->VycistitPolia();
    } else if (w == JvWizardPozn) {
        frRichEditButtons->VycistitPolia();
    }
}

// The card and the slips both use the birth number typed on the person page, with the kind "PP".
void TfPrihlaseniePP::btnKartaClick()
{
    RegistrationForm::openCard(this, frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text(),
                               frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->text(), QStringLiteral("PP"));
}

void TfPrihlaseniePP::btnPrihlTPClick()
{
    openSlips(frPrihl1->frRCPrihl1->frRC1->EditDadozRC1->text(), frPrihl1->frRCPrihl1->frRC1->EditDadozRC2->text(),
              QStringLiteral("PP"));
}
