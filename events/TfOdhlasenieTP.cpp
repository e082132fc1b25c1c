/*
 * Runs the five-page wizard that removes a citizen from permanent residence: welcome, person,
 * address of the new residence, migration report, and end. The reason picked on the welcome page
 * (dovod) selects the person page's stacked tab, its header and Next caption, and the end-page
 * text. nextRequested sends each page's Next to its handler and clearPage empties the fields of
 * one page; both identify pages by widget, not by index. Page hooks set button captions and
 * default buttons on entry and exit. The frame's RC picker and card buttons are rewired to this
 * wizard, and the birth and death dates keep the age edit current.
 */
#include "TfOdhlasenieTP.h"

#include "DateText.h"
#include "DeregistrationPerson.h"
#include "DialogService.h"
#include "EventFields.h"
#include "EventsWiring.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "TEditDadoz.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrObyv512.h"
#include "TfrPobytyVyrad.h"
#include "TfrRodicia.h"
#include "WizardPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Used as the person page and end page title and as the first reason's title, passed through tr at
// each use.
const char *const kStahovanie = "Sťahovanie z obce";

// Every date frame opens its calendar upward. A read-only frame also hides the calendar button and
// locks its edit.
TfrDatum *datum(QWidget *parent, const QString &label, bool readOnly)
{
    auto *frame = new TfrDatum(parent);
    frame->LabelDatum->setText(label);
    frame->KalendarUp = true;
    // The dates the clerk gives have the calendar (above the edit); the read ones none.
    frame->EditDadozDatum->setButtonVisible(!readOnly);
    if (readOnly)
        FrameInput::setLocked(frame->EditDadozDatum, true);
    return frame;
}

} // namespace

TfOdhlasenieTP::TfOdhlasenieTP(QWidget *parent) : EventWizard(parent)
{
    setObjectName(QStringLiteral("fOdhlasenieTP"));
    setWindowTitle(tr("Odhlásenie"));
    HelpKeyword = QStringLiteral("Odhlásenie z trvalého pobytu");
    HelpContext = 12600;
    buildUi();
    connectHooks();
}

void TfOdhlasenieTP::buildUi()
{
    // Pages are added in this order: welcome, person, address, report, end.
    addPage(buildWelcome(), {tr("Odhlásenie občana z trvalého pobytu"),
                             tr("Vita Vás sprievodca vyradením občana z evidencie TP"), true,
                             Buttons(NextButton | CancelButton)});
    const Buttons interior(BackButton | NextButton | CancelButton | HelpButton);
    addPage(buildPerson(), {tr(kStahovanie), tr("Základné údaje"), false, interior});

    JvWzrdIntrPageAdresa = new QWidget;
    frAdresaPred1 = new TfrAdresaPred(JvWzrdIntrPageAdresa);
    frAdresaPred1->PopisPanel->setText(QStringLiteral("     Adresa budúceho trvalého pobytu"));
    auto *adresa = new QVBoxLayout(JvWzrdIntrPageAdresa);
    adresa->addWidget(frAdresaPred1);
    adresa->addStretch(1);
    addPage(JvWzrdIntrPageAdresa, {tr("Sťahovanie z obce, vycestovanie do zahraničia"),
                                   tr("Adresa nového trvalého pobytu"), false, interior});

    JvWzrdIntrPageDovod = new QWidget;
    frObyv1 = new TfrObyv512(JvWzrdIntrPageDovod);
    frObyv1->setPorCisAutVisible(true);
    (new QVBoxLayout(JvWzrdIntrPageDovod))->addWidget(frObyv1);
    addPage(JvWzrdIntrPageDovod, {tr("Vycestovanie do zahraničia s cieľom trvalo žiť v zahraničí"),
                                  tr("Hlásenie o sťahovaní (Obyv 5-12)"), false, interior});
    // On the report page, Next carries the "Odhlásiť" caption.
    setPageButtonCaption(page(JvWzrdIntrPageDovod), NextButton, tr("&Odhlásiť"));

    addPage(buildEnd(), {tr(kStahovanie), tr("Záver"), false, Buttons(StartButton | FinishButton)});
    // The end page is kept out of clearing, and clearPage has no branch for it either.
    setPageClearable(page(JvWzrdIntrPageKoniec), false);
    setButtonCaption(CancelButton, tr("Prerušiť"));
    setDefaultButtons(true);
    resize(720, 600);
}

QWidget *TfOdhlasenieTP::buildWelcome()
{
    JvWizardUvod = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardUvod);
    rgOdhlTP = new TRadioGroup(
        tr("Dôvob odhlásenia občana z TP"),
        {tr("Ukončenie trvalého pobytu občana v obci (sťahovanie z obce)"), tr("Úmrtie občana"),
         tr("Zrušenie TP /nový pobyt len v obci podľa § 7 ods. 1 písm d) až g)/"),
         tr("Prepustenie zo štátneho zväzku /strata štátneho občianstva SR/"),
         tr("Vyradenie maloletého dieťaťa z bežnej evidencie z dôvodu adopcie  ")},
        JvWizardUvod);
    rgOdhlTP->setObjectName(QStringLiteral("rgOdhlTP"));
    // StahZObce is the default. The item order must match the reasons table in
    // JvWizardUvodNextButtonClick, which is indexed by dovod().
    rgOdhlTP->setItemIndex(StahZObce);
    layout->addStretch(1);
    layout->addWidget(rgOdhlTP);
    layout->addStretch(1);
    layout->addWidget(new TfrWizardDedina(JvWizardUvod));
    return JvWizardUvod;
}

QWidget *TfOdhlasenieTP::buildPerson()
{
    JvWzrdIntrPageRCMeno = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageRCMeno);
    frRodicia1 = new TfrRodicia(JvWzrdIntrPageRCMeno);
    // The person helper wraps frRodicia1 and is given a callback that runs UkazAdresy.
    m_osoba = new DeregistrationPerson(frRodicia1, this, [this] { UkazAdresy(); });
    layout->addWidget(frRodicia1);

    pgcParams = new QStackedWidget(JvWzrdIntrPageRCMeno);
    pgcParams->setObjectName(QStringLiteral("pgcParams"));

    tsStahZObce = new QWidget;
    auto *stah = new QVBoxLayout(tsStahZObce);
    frDatumPrihl = datum(tsStahZObce, tr("Dátum prihlásenia na trvalý pobyt"), true);
    frDatumOdhl = datum(tsStahZObce, tr("Dátum skončenia trvalého pobytu"), false);
    // The two labels of a column share one width, so the edits stand one under the other.
    const int labels = qMax(frDatumPrihl->LabelDatum->sizeHint().width(), frDatumOdhl->LabelDatum->sizeHint().width());
    frDatumPrihl->LabelDatum->setFixedWidth(labels);
    frDatumOdhl->LabelDatum->setFixedWidth(labels);
    stah->addWidget(frDatumPrihl);
    stah->addWidget(frDatumOdhl);
    stah->addStretch(1);

    tsUmrtie = new QWidget;
    auto *umr = new QGridLayout(tsUmrtie);
    frDatumNar = datum(tsUmrtie, tr("dátNarodenia"), true);
    frDatumUmr = datum(tsUmrtie, tr("dátÚmrtia"), false);
    EditDadozVek = new TEditDadoz(tsUmrtie);
    EditDadozVek->setMaxLength(3);
    EditDadozVek->setAlignment(Qt::AlignCenter);
    // The width fits four zeros plus 12 px, although the edit accepts at most three characters.
    EditDadozVek->setFixedWidth(EditDadozVek->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    FrameInput::setLocked(EditDadozVek, true);
    EditDadozMiestoUmr = new TEditDadoz(tsUmrtie);
    EditDadozMiestoUmr->setMaxLength(50);
    FrameInput::attach(EditDadozMiestoUmr);
    // Same label-width alignment as the permanent-stay dates, applied to the birth and death
    // dates.
    const int dates = qMax(frDatumNar->LabelDatum->sizeHint().width(), frDatumUmr->LabelDatum->sizeHint().width());
    frDatumNar->LabelDatum->setFixedWidth(dates);
    frDatumUmr->LabelDatum->setFixedWidth(dates);
    auto *vek = new QHBoxLayout;
    auto *lblVek = new QLabel(tr("Vek"), tsUmrtie);
    lblVek->setBuddy(EditDadozVek);
    vek->addWidget(lblVek);
    vek->addWidget(EditDadozVek);
    vek->addStretch(1);
    auto *lblMiesto = new QLabel(tr("Miesto úmrtia"), tsUmrtie);
    lblMiesto->setBuddy(EditDadozMiestoUmr);
    umr->addWidget(frDatumNar, 0, 0);
    umr->addLayout(vek, 0, 1);
    umr->addWidget(frDatumUmr, 1, 0);
    umr->addWidget(lblMiesto, 2, 0);
    // The place-of-death edit spans both grid columns. Column 1 stretching keeps the age box left,
    // and the stretch in row 4 pushes everything up.
    umr->addWidget(EditDadozMiestoUmr, 3, 0, 1, 2);
    umr->setColumnStretch(1, 1);
    umr->setRowStretch(4, 1);

    tsObcianstvo = new QWidget;
    auto *obc = new QVBoxLayout(tsObcianstvo);
    frDatumObcianstvo = datum(tsObcianstvo, tr("Dátum prepustenia občana zo štátneho zväzku"), false);
    obc->addWidget(frDatumObcianstvo);
    obc->addStretch(1);

    // Stack order is tsStahZObce, tsUmrtie, tsObcianstvo. The reasons table switches by widget, so
    // this order is not relied on there.
    for (QWidget *tab : {tsStahZObce, tsUmrtie, tsObcianstvo})
        pgcParams->addWidget(tab);
    layout->addWidget(pgcParams);

    frPobytyVyrad1 = new TfrPobytyVyrad(JvWzrdIntrPageRCMeno);
    layout->addWidget(frPobytyVyrad1);
    layout->addStretch(1);
    return JvWzrdIntrPageRCMeno;
}

QWidget *TfOdhlasenieTP::buildEnd()
{
    JvWzrdIntrPageKoniec = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageKoniec);
    LabelZaverPopis = new QLabel(JvWzrdIntrPageKoniec);
    LabelZaverPopis->setWordWrap(true);
    QFont bold = LabelZaverPopis->font();
    bold.setBold(true);
    LabelZaverPopis->setFont(bold);
    btnPrihlTP = new QPushButton(tr("Tlačivá"), JvWzrdIntrPageKoniec);
    // With autoDefault off, Enter on the end page does not trigger the forms button.
    btnPrihlTP->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrihlTP);
    buttons->addStretch(1);
    layout->addWidget(LabelZaverPopis);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    layout->addStretch(1);
    layout->addWidget(new QLabel(tr("Kliknutím na \"Dokončiť\" zatvoríte okno sprievodcu"), JvWzrdIntrPageKoniec));
    layout->addWidget(new QLabel(tr("Ak chcete vyradiť ďalšieho občana, kliknite na tlačidlo \"Na začiatok\""),
                                 JvWzrdIntrPageKoniec));
    connect(btnPrihlTP, &QPushButton::clicked, this, &TfOdhlasenieTP::btnPrihlTPClick);
    return JvWzrdIntrPageKoniec;
}

void TfOdhlasenieTP::connectHooks()
{
    // The welcome page turns default buttons on when entered and off when left. The inner pages
    // turn them off on entry and back on when left.
    setPageHooks(page(JvWizardUvod), [this] { setDefaultButtons(true); }, [this] { setDefaultButtons(false); });

    setPageHooks(
        page(JvWzrdIntrPageRCMeno),
        [this] {
            // Reasons map to captions as follows: StahZObce keeps "Ďalej" because the address page
            // follows, ZrusenieTP gets "Odhlásiť", and the rest get "Vyradiť". Adopcia also
            // renames the person box to "Dieťa".
            const int d = dovod();
            frRodicia1->GroupBoxOM->setTitle(d == Adopcia ? tr("Dieťa") : tr("Občan"));
            setPageButtonCaption(page(JvWzrdIntrPageRCMeno), NextButton,
                                 d == StahZObce    ? tr("&Ďalej >")
                                 : d == ZrusenieTP ? tr("&Odhlásiť")
                                                   : tr("&Vyradiť"));
            // Today is filled in only when the end date is empty, so coming back to the page keeps
            // a date already typed.
            if ((d == StahZObce || d == ZrusenieTP) && frDatumOdhl->EditDadozDatum->text().trimmed().isEmpty())
                frDatumOdhl->EditDadozDatum->setText(DateText::formatDate(QDate::currentDate()));
        },
        [this] { setDefaultButtons(true); });

    setPageHooks(
        page(JvWzrdIntrPageAdresa),
        [this] {
            adresaCaption();
            setDefaultButtons(false);
        },
        [this] { setDefaultButtons(true); });
    // The address caption also follows the foreign-country checkbox live. Checked means Next leads
    // to the report page; unchecked means this page performs the deregistration.
    connect(frAdresaPred1, &TfrAdresaPred::zahranicieClicked, this, &TfOdhlasenieTP::adresaCaption);

    setPageHooks(
        page(JvWzrdIntrPageDovod),
        [this] {
            // The report form is prefilled from the end-of-stay and birth dates on every entry, so
            // later edits to those dates carry over.
            EventFields::enterMigrationReport(frObyv1, frDatumOdhl->EditDadozDatum->text(),
                                              frDatumNar->EditDadozDatum->text());
            setDefaultButtons(false);
        },
        [this] { setDefaultButtons(true); });

    setPageHooks(page(JvWzrdIntrPageKoniec), [this] { fillEnd(); });

    // The picker depends on the reason; the card buttons reload a changed person.
    disconnect(frRodicia1->EditDadozRC1, &TEditDadoz::buttonClicked, frRodicia1, nullptr);
    connect(frRodicia1->EditDadozRC1, &TEditDadoz::buttonClicked, this, &TfOdhlasenieTP::EditDadozRC1ClickButton);
    const std::pair<QPushButton *, const char *> cards[] = {
        {frPobytyVyrad1->btnKartaTP, "TP"}, {frPobytyVyrad1->btnKartaPP, "PP"}, {frPobytyVyrad1->btnKartaZP, "ZP"}};
    for (const auto &[button, kind] : cards) {
        // The frame's own handlers for each card button are removed, so only the wizard's
        // btnKartaClick with its kind runs.
        disconnect(button, &QPushButton::clicked, frPobytyVyrad1, nullptr);
        const QString k = QString::fromLatin1(kind);
        connect(button, &QPushButton::clicked, this, [this, k] { btnKartaClick(k); });
    }
    // Either date changing recomputes the age, and so does clearing one, since clear() also emits
    // textChanged.
    connect(frDatumNar->EditDadozDatum, &QLineEdit::textChanged, this, &TfOdhlasenieTP::VypocitajVek);
    connect(frDatumUmr->EditDadozDatum, &QLineEdit::textChanged, this, &TfOdhlasenieTP::VypocitajVek);
}

int TfOdhlasenieTP::dovod() const
{
    return rgOdhlTP->itemIndex();
}

void TfOdhlasenieTP::adresaCaption()
{
    setPageButtonCaption(page(JvWzrdIntrPageAdresa), NextButton,
                         frAdresaPred1->CheckBoxZahr->isChecked() ? tr("&Ďalej >") : tr("&Odhlásiť"));
}

void TfOdhlasenieTP::showEvent(QShowEvent *event)
{
    EventWizard::showEvent(event);
    // m_shown limits the rest of this method to the first show.
    if (m_shown)
        return;
    m_shown = true;
    frObyv1->CheckBoxPorCisAut->setChecked(true);
    // A caller that read the person before showing keeps what it read.
    if (m_loadedRC.isEmpty()) {
        frPobytyVyrad1->TP_Je = false;
        frPobytyVyrad1->PP_Je = false;
        frPobytyVyrad1->ZP_Je = false;
    }
    frAdresaPred1->CheckBoxZahrKontrola();
}

void TfOdhlasenieTP::JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Stop);
    // The stays frame goes back to its first tab on every pass through the welcome page.
    frPobytyVyrad1->pgcPobyty->setCurrentIndex(0);
    // Per reason: the tab of its dates, the person page's title and the label of the date of the
    // citizenship tab.
    struct Reason
    {
        QWidget *tab;
        QString title, label;
    };
    const Reason reasons[] = {
        {tsStahZObce, tr(kStahovanie), {}},
        {tsUmrtie, tr("Úmrtie občana"), {}},
        {tsStahZObce, tr("Zrušenie TP, prihlásenie občana na pobyt len v obci"), {}},
        {tsObcianstvo, tr("Prepustenie zo štátneho zväzku /strata štátneho občianstva SR/"),
         tr("Dátum prepustenia občana zo štátneho zväzku")},
        {tsObcianstvo, tr("Vyradenie z evidencie z dôvodu adopcie dieťaťa osvojiteľom"),
         tr("Dátum osvojenia maloletého dieťaťa")},
    };
    const int d = dovod();
    // An index outside the five reasons, such as -1, only shows a message. The tab and header stay
    // as before, and the report page is still disabled below.
    if (d >= 0 && d < int(std::size(reasons))) {
        const Reason &r = reasons[d];
        pgcParams->setCurrentWidget(r.tab);
        // Only the citizenship and adoption reasons carry a label; the other three leave the
        // citizenship date label as last set.
        if (!r.label.isEmpty())
            frDatumObcianstvo->LabelDatum->setText(r.label);
        setHeader(page(JvWzrdIntrPageRCMeno), r.title, tr("Základné údaje"));
        UkazAdresy();
    } else {
        DialogService::instance().information(this, windowTitle(), tr("ItemIndex mimo rozsah..."));
    }
    // Each time the welcome page is left, the report page starts disabled.
    setPageEnabled(page(JvWzrdIntrPageDovod), false);
}

bool TfOdhlasenieTP::nextRequested(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWizardUvod) {
        // The handler never sets stop, so leaving the welcome page is never refused.
        bool stop = false;
        JvWizardUvodNextButtonClick(this, stop);
        return !stop;
    }
    if (w == JvWzrdIntrPageRCMeno)
        return JvWzrdIntrPageRCMenoNextButtonClick();
    if (w == JvWzrdIntrPageAdresa)
        return JvWzrdIntrPageAdresaNextButtonClick();
    if (w == JvWzrdIntrPageDovod)
        return JvWzrdIntrPageDovodNextButtonClick();
    // Pages without a handler, such as the end page, always let Next proceed.
    return true;
}

void TfOdhlasenieTP::clearPage(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWzrdIntrPageRCMeno) {
        frRodicia1->VycistitPolia();
        m_osoba->lockNames();
        // All five dates are cleared, including those of the reasons not chosen. Clearing the
        // birth date also clears the age through VypocitajVek.
        for (TfrDatum *d : {frDatumPrihl, frDatumOdhl, frDatumNar, frDatumUmr, frDatumObcianstvo})
            d->EditDadozDatum->clear();
        EditDadozMiestoUmr->clear();
    } else if (w == JvWzrdIntrPageAdresa) {
        frAdresaPred1->VycistitPolia();
    } else if (w == JvWzrdIntrPageDovod) {
        frObyv1->VycistitPolia();
    }
}

void TfOdhlasenieTP::VypocitajVek()
{
    const QString datNar = frDatumNar->EditDadozDatum->text().trimmed();
    // An empty or unparseable birth date clears the age and does not compute one.
    if (datNar.isEmpty() || !DateText::parseDate(datNar).isValid()) {
        EditDadozVek->clear();
        return;
    }
    const QDate umr = DateText::parseDate(frDatumUmr->EditDadozDatum->text());
    // Age is counted up to the death date only when that date is valid and before today; otherwise
    // today is used. For example, a death date typed in the future gives the current age.
    const QString to = umr.isValid() && umr < QDate::currentDate() ? DateText::formatDate(umr)
                                                                   : DateText::formatDate(QDate::currentDate());
    EditDadozVek->setText(QString::number(Kontroly::VekVRokoch(datNar, to)));
}

QString TfOdhlasenieTP::dnesJeLen(const QString &message)
{
    // Puts today's date with its weekday, then CR LF, in front of the message.
    return QStringLiteral("Dnes je len ") + DateText::formatDateWithDay(QDate::currentDate()) + QStringLiteral("\r\n")
           + message;
}

void TfOdhlasenieTP::fillEnd()
{
    const QString meno = m_osoba->celeMeno();
    QString title;
    QString text;
    switch (dovod()) {
    case StahZObce:
        title = tr(kStahovanie);
        text = QStringLiteral("Občan ") + meno + QStringLiteral(" bol preradený do odkladacej evidencie TP");
        break;
    case Umrtie:
        title = tr("Úmrtie občana");
        text = QStringLiteral("Občan ") + meno + QStringLiteral(" bol preradený do odkladacej evidencie");
        // The word "zomrelých" is appended only when jeTP is set.
        if (jeTP)
            text += QStringLiteral(" zomrelých");
        break;
    case ZrusenieTP:
        title = tr("Zrušenie trvalého pobytu občana");
        text = QStringLiteral("Občanovi ") + meno
               + QStringLiteral(" bol zrušený trvalý pobyt v obci a je prihlásený na pobyt bez adresy.");
        break;
    case Obcianstvo:
        title = tr("Prepustenie zo štátneho zväzku");
        text = QStringLiteral("Osoba ") + meno + QStringLiteral(" bola preradená do odkladacej evidencie.");
        break;
    case Adopcia:
        title = tr("Osvojenie dieťaťa");
        text = QStringLiteral("Dieťa ") + meno + QStringLiteral(" bolo preradené do odkladacej evidencie.");
        break;
    // An unknown reason leaves the title and text empty, and both are still written below.
    default:
        break;
    }
    setHeader(page(JvWzrdIntrPageKoniec), title, tr("Záver"));
    LabelZaverPopis->setText(text);
    // The forms button shows only when the foreign-country box is checked and a print hook is
    // installed; it is hidden and disabled otherwise.
    const bool tlaciva = frAdresaPred1->CheckBoxZahr->isChecked() && bool(EventsWiring::hooks().endedStaySlipPrints);
    btnPrihlTP->setVisible(tlaciva);
    btnPrihlTP->setEnabled(tlaciva);
}

void TfOdhlasenieTP::btnPrihlTPClick()
{
    const QString rc1 = frRodicia1->EditDadozRC1->text();
    const QString rc2 = frRodicia1->EditDadozRC2->text();
    // The person's RC is stored on fDM before the hook runs. The hook also gets "VyradTP" and the
    // parsed registration date.
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    if (const auto &open = EventsWiring::hooks().endedStaySlipPrints)
        open(this, rc1, rc2, QStringLiteral("VyradTP"), DateText::parseDate(frDatumPrihl->EditDadozDatum->text()));
}
