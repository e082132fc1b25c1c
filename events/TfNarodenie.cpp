/*
 * Builds the pages of the birth-registration wizard and wires its end-page buttons. The
 * constructor adds the pages in a fixed order: welcome, the child, parents, notes, migration
 * report, recapitulation and end. The migration report starts disabled, and the recapitulation's
 * Next is captioned as the save. Each build method creates one page and stores its controls in
 * members that TfNarodenieKroky.cpp reads for the checks and the write. showEvent performs a
 * one-time setup on the first show, and the end page's two buttons open the card or the slips for
 * the child's birth number.
 */
#include "TfNarodenie.h"

#include "EventFields.h"
#include "FrameInput.h"
#include "NationalityItems.h"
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
#include "WizardPictures.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The pages must all be added before connectHooks runs, because the hooks look pages up with
// indexOf.
TfNarodenie::TfNarodenie(QWidget *parent) : EventWizard(parent)
{
    setObjectName(QStringLiteral("fNarodenie"));
    setWindowTitle(tr("Narodenie"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    HelpKeyword = QStringLiteral("Narodenie");
    HelpContext = 12100;
    setButtonCaption(CancelButton, tr("Prerušiť"));

    const QString title = tr("Narodenie dieťaťa");
    // Every page between the welcome page and the end page shares these four buttons. The welcome
    // page has only Next and Cancel, and the end page only Start and Finish.
    const Buttons interior(BackButton | NextButton | CancelButton | HelpButton);
    addPage(buildWelcome(),
            {title, tr("Vita Vás sprievodca naplnením nových údajov"), true, Buttons(NextButton | CancelButton)});
    addPage(buildPerson(), {title, tr("Základné údaje"), false, interior});

    // The second TfrRodicia frame is the mother. The parents page's Next requires her birth number
    // and reads her address, and the recapitulation shows her.
    JvWizardRodicia = new QWidget;
    auto *rodicia = new QVBoxLayout(JvWizardRodicia);
    frRodicia1 = new TfrRodicia(JvWizardRodicia);
    frRodicia1->GroupBoxOM->setTitle(tr("Otec"));
    frRodicia2 = new TfrRodicia(JvWizardRodicia);
    frRodicia2->GroupBoxOM->setTitle(tr("Matka"));
    frRodicia2->LabelRodeny->setText(tr("Rodená"));
    rodicia->addWidget(frRodicia1);
    rodicia->addWidget(frRodicia2);
    rodicia->addStretch(1);
    addPage(JvWizardRodicia, {title, tr("Údaje o rodičoch"), false, interior});

    JvWizardPozn = RegistrationForm::notesPage(frRichEditButtons);
    addPage(JvWizardPozn, {title, tr("Poznámky"), false, interior});
    useRichEditButtons(frRichEditButtons);

    JvWzrdIntrPageDovod = new QWidget;
    frObyv1 = new TfrObyv512(JvWzrdIntrPageDovod);
    (new QVBoxLayout(JvWzrdIntrPageDovod))->addWidget(frObyv1);
    addPage(JvWzrdIntrPageDovod, {title, tr("Hlásenie o sťahovaní (obyv 5-12)"), false, interior});
    // Only the person page's Next enables this page: for a child born abroad whose start of
    // residence falls in or after the year in Obyv512_Od.
    setPageEnabled(indexOf(JvWzrdIntrPageDovod), false);

    addPage(buildRecap(), {title, tr("Rekapitulácia základných údajov"), false, interior});
    // Next on this page performs the write, because nextRequested routes it to
    // JvWizardRekapFinishButtonClick.
    setPageButtonCaption(indexOf(JvWizardRekap), NextButton, tr("&Uložiť"));
    // clearPage has no branch for the recapitulation or the end page either; their labels are
    // refilled by the page hooks.
    setPageClearable(indexOf(JvWizardRekap), false);
    addPage(buildEnd(), {title, tr("Záver"), false, Buttons(StartButton | FinishButton)});
    setPageClearable(indexOf(JvWizardKoniec), false);
    // The wizard opens on its welcome page, where Enter goes on and Esc asks to close.
    setDefaultButtons(true);
    connectHooks();
    resize(760, 640);
}

QWidget *TfNarodenie::buildWelcome()
{
    JvWizardUvod = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardUvod);
    auto *zakon = new QLabel(JvWizardUvod);
    zakon->setWordWrap(true);
    // Plain text keeps the statute, including its § sign, from being read as rich text.
    zakon->setTextFormat(Qt::PlainText);
    zakon->setText(
        tr("§ 3 zákona č. 253/1998 Z. z. o hlásení pobytu občanov Slovenskej repuliky a registri obyvateľov "
           "Slovenskej republiky:\n\n"
           "(4) Miestom trvalého pobytu dieťaťa v čase jeho narodenia je miesto trvalého pobytu jeho matky.\n\n"
           "(5) Ak nemožno zistiť miesto trvalého pobytu matky, rozumie sa miestom trvalého pobytu dieťaťa v čase "
           "jeho narodenia obec, na ktorej území sa dieťa narodilo.\n\n"
           "(6) Ak ide o dieťa narodené na území Slovenskej republiky, je začiatkom trvalého pobytu deň jeho "
           "narodenia. Ak ide o dieťa narodené v zahraničí, je začiatkom trvalého pobytu deň jeho prihlásenia v "
           "ohlasovni."));
    layout->addWidget(zakon);
    layout->addStretch(1);
    layout->addWidget(new TfrWizardDedina(JvWizardUvod));
    return JvWizardUvod;
}

// Builds the child's page: names and nationality in a grid, the birth-number row with the sex box,
// the birthplace frame, the start-of-residence date and the birth-kind box.
QWidget *TfNarodenie::buildPerson()
{
    JvWizardRCMeno = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardRCMeno);
    auto *names = new QGridLayout;
    EditDadozMeno = new TEditDadoz(JvWizardRCMeno);
    EditDadozMeno->setMaxLength(24);
    EditDadozPriezv = new TEditDadoz(JvWizardRCMeno);
    EditDadozPriezv->setMaxLength(36);
    AComboBoxNarodnost = new TAComboBox(JvWizardRCMeno);
    NationalityItems::setupNarodnost(AComboBoxNarodnost);
    auto *lMeno = new QLabel(tr("&Meno"), JvWizardRCMeno);
    lMeno->setBuddy(EditDadozMeno);
    auto *lPriezv = new QLabel(tr("&Priezvisko"), JvWizardRCMeno);
    lPriezv->setBuddy(EditDadozPriezv);
    auto *lNarodnost = new QLabel(tr("&Národnosť"), JvWizardRCMeno);
    lNarodnost->setBuddy(AComboBoxNarodnost);
    names->addWidget(lMeno, 0, 0);
    names->addWidget(lPriezv, 0, 1);
    names->addWidget(lNarodnost, 0, 2);
    names->addWidget(EditDadozMeno, 1, 0);
    names->addWidget(EditDadozPriezv, 1, 1);
    names->addWidget(AComboBoxNarodnost, 1, 2);

    auto *rcRow = new QHBoxLayout;
    frRC1 = new TfrRCDadoz(JvWizardRCMeno);
    AComboBoxPohlavie = new TAComboBox(JvWizardRCMeno);
    AComboBoxPohlavie->addItems({tr("muž"), tr("žena")});
    // No sex is chosen at first. The birth number fills it in through frRC1EditDadozRC1Exit, and
    // click-only focus keeps Tab from stopping on the box.
    AComboBoxPohlavie->setCurrentIndex(-1);
    AComboBoxPohlavie->setFocusPolicy(Qt::ClickFocus);
    rcRow->addWidget(frRC1);
    rcRow->addWidget(new QLabel(tr("Pohlavie"), JvWizardRCMeno));
    rcRow->addWidget(AComboBoxPohlavie);
    rcRow->addStretch(1);

    frMiestoNar1 = new TfrMiestoNar(JvWizardRCMeno);
    frMiestoNar1->GroupBoxNarodenie->setTitle(tr("Miesto narodenia"));
    frMiestoNar1->CheckBoxZahrNar->setText(tr("Dieťa narodené v zahraničí"));
    // The born-abroad box is hidden and unticked, because the birth-kind box drives it. The single
    // CheckBoxZahrNarClick call brings the frame's fields in line with the unticked state.
    frMiestoNar1->CheckBoxZahrNar->setChecked(false);
    frMiestoNar1->CheckBoxZahrNar->hide();
    frMiestoNar1->CheckBoxZahrNarClick();

    PanelDatPrihl = new QWidget(JvWizardRCMeno);
    auto *datRow = new QHBoxLayout(PanelDatPrihl);
    datRow->setContentsMargins(0, 0, 0, 0);
    frDatum1 = new TfrDatum(PanelDatPrihl);
    frDatum1->LabelDatum->setText(tr(" Začiatok trvalého pobytu dieťaťa v obci ( pri narodení na území SR dátum narodenia )"));
    datRow->addWidget(frDatum1);
    datRow->addStretch(1);

    AComboBoxTypNarod = new TAComboBox(JvWizardRCMeno);
    // The item order must match the TypNarod values in TfNarodenieKroky.cpp (0 home, 1 abroad, 2
    // anonymous), since kind() returns the plain index.
    AComboBoxTypNarod->addItems({tr("0 - Dieťa narodené na území Slovenskej republiky"), tr("1 - Dieťa narodené v zahraničí"),
                                 tr("2 - Anonymný pôrod, miestom trvalého pobytu dieťaťa je obec")});
    // The index is set before connectHooks connects currentIndexChanged, so this does not run
    // AComboBoxTypNarodChange.
    AComboBoxTypNarod->setCurrentIndex(0);

    layout->addLayout(names);
    layout->addLayout(rcRow);
    layout->addWidget(AComboBoxTypNarod);
    layout->addWidget(frMiestoNar1);
    layout->addWidget(PanelDatPrihl);
    layout->addStretch(1);
    for (TEditDadoz *e : {EditDadozMeno, EditDadozPriezv})
        FrameInput::attach(e);
    return JvWizardRCMeno;
}

// Builds the recapitulation as four label groups. recapGroup receives each QLabel** and writes the
// label into the member, so the centring loop can only run after all groups exist. The last
// argument sets the group's layout to one or two columns.
QWidget *TfNarodenie::buildRecap()
{
    JvWizardRekap = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardRekap);
    auto group = [this](const QString &caption, std::initializer_list<std::pair<QString, QLabel **>> rows, int columns) {
        return RegistrationForm::recapGroup(JvWizardRekap, caption, rows, columns);
    };
    layout->addWidget(group(tr("Základné údaje"),
                            {{tr("Meno a priezvisko"), &PanelMeno},
                             {tr("Miesto narodenia"), &PanelMiestoNar},
                             {tr("Rodné číslo"), &PanelRC},
                             {tr("Dátum narodenia"), &PanelDatNar}},
                            1));
    layout->addWidget(group(tr("Trvalý pobyt"),
                            {{tr("Ulica"), &PanelUlica},
                             {tr("Súpisné"), &PanelCisDomu},
                             {tr("Časť obce"), &PanelCObce},
                             {tr("Orientačné"), &PanelCisOrien},
                             {tr("Obec"), &PanelObec},
                             {tr("Číslo bytu"), &PanelByt}},
                            2));
    layout->addWidget(group(tr("Matka"), {{tr("Meno a priezvisko"), &PanelMatkaMeno}, {tr("Rodné číslo"), &PanelMatkaRC}}, 1));
    layout->addWidget(group(tr("Začiatok trvalého pobytu v obci"), {{QString(), &PanelDatPrihlRekap}}, 1));
    for (QLabel *centred : {PanelRC, PanelDatNar, PanelCisDomu, PanelCisOrien, PanelByt, PanelMatkaRC, PanelDatPrihlRekap})
        centred->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    return JvWizardRekap;
}

// The end page comes from buildEndPage. The visibility of the slips button is decided later by the
// end page's hook.
QWidget *TfNarodenie::buildEnd()
{
    const EndPage end = buildEndPage(tr("Zobraziť kartu TP"), tr("Tlačidlom „Na začiatok“ začnete zapisovať ďalšie dieťa."));
    JvWizardKoniec = end.page;
    LabelVysledok = end.result;
    btnKarta = end.card;
    btnPrihlTP = end.slips;
    connect(btnKarta, &QPushButton::clicked, this, &TfNarodenie::btnKartaClick);
    connect(btnPrihlTP, &QPushButton::clicked, this, &TfNarodenie::btnPrihlTPClick);
    return JvWizardKoniec;
}

// The base show runs every time, but the setup below runs only on the first show. A dialog shown
// again therefore keeps the user's date, tick and notes.
void TfNarodenie::showEvent(QShowEvent *event)
{
    EventWizard::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    SetDatPrihlEnabled();
    frObyv1->CheckBoxPorCisAut->setChecked(true);
    EventFields::prepareNotes(frRichEditButtons, true);
}

// Opens the TP card for the birth number as typed in the two fields.
void TfNarodenie::btnKartaClick()
{
    RegistrationForm::openCard(this, rc1(), rc2(), QStringLiteral("TP"));
}

void TfNarodenie::btnPrihlTPClick()
{
    openSlips(rc1(), rc2(), QStringLiteral("TP"));
}
