// The pages of the stay-ending wizards and the ending of one person's stay.
#include "StayEndWizard.h"

#include "DateText.h"
#include "DeregistrationPerson.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "Procs.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfTP.h"
#include "TfrButtons.h"
#include "TfrDatum.h"
#include "TfrPobytyVyrad.h"
#include "TfrRodicia.h"
#include "TfrSMDBGrid.h"
#include "WizardPictures.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passes the widget whose check failed as the place of the message, with Critical severity; every
// refusal on the person page goes through here.
void error(QWidget *at, const QString &message)
{
    ZqFunctions::ZobrazChybu(message, at, QMessageBox::Critical, true);
}

} // namespace

// Triedit is set before the pages are built, so the bulk list starts out ordered by names. buildUi
// must run before connectHooks, because the hooks reach the page widgets and frames it creates.
StayEndWizard::StayEndWizard(const Kind &kind, QWidget *parent) : EventWizard(parent), m_kind(kind)
{
    Triedit = QStringLiteral("Pr_Meno");
    buildUi();
    connectHooks();
}

void StayEndWizard::buildUi()
{
    // The welcome page offers only Next and Cancel. The two middle pages share the interior
    // buttons. The end page offers Start, to end another stay, and Finish.
    addPage(buildWelcome(), {m_kind.welcomeTitle, m_kind.welcomeSubtitle, true, Buttons(NextButton | CancelButton)});
    const Buttons interior(BackButton | NextButton | CancelButton | HelpButton);
    addPage(buildPerson(), {m_kind.personTitle, tr("Základné údaje"), false, interior});
    addPage(buildBulk(), {m_kind.bulkTitle, m_kind.bulkSubtitle, false, interior});
    addPage(buildEnd(), {m_kind.endTitle, tr("Záver"), false, Buttons(StartButton | FinishButton)});
    // Leaving either middle page by Next runs its write through nextRequested, so Next is
    // captioned "Odhlásiť" there.
    for (QWidget *w : {JvWzrdIntrPageRCMeno, JvWzrdIntrPageHromadne})
        setPageButtonCaption(page(w), NextButton, tr("&Odhlásiť"));
    setPageClearable(page(JvWzrdIntrPageHromadne), false);
    setPageClearable(page(JvWzrdIntrPageKoniec), false);
    setButtonCaption(CancelButton, tr("Prerušiť"));
    setDefaultButtons(true);
    resize(760, 600);
}

QWidget *StayEndWizard::buildWelcome()
{
    JvWizardUvod = new QWidget;
    auto *layout = new QVBoxLayout(JvWizardUvod);
    // The ways come from the kind. Index 0 is preselected, which is the one-person way that
    // JvWizardUvodNextButtonClick tests against 1.
    rgOdhl = new TRadioGroup(tr("Spôsob vyraďovania"), m_kind.ways, JvWizardUvod);
    rgOdhl->setItemIndex(0);
    layout->addStretch(1);
    layout->addWidget(rgOdhl);
    layout->addStretch(1);
    layout->addWidget(new TfrWizardDedina(JvWizardUvod));
    return JvWizardUvod;
}

QWidget *StayEndWizard::buildPerson()
{
    JvWzrdIntrPageRCMeno = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageRCMeno);
    frRodicia1 = new TfrRodicia(JvWzrdIntrPageRCMeno);
    // DeregistrationPerson is given UkazAdresy as a callback, so a change of the person it handles
    // re-reads the stays and period.
    m_osoba = new DeregistrationPerson(frRodicia1, this, [this] { UkazAdresy(); });
    layout->addWidget(frRodicia1);

    ufrPobytyVyrad1 = new TfrPobytyVyrad(JvWzrdIntrPageRCMeno);
    layout->addWidget(ufrPobytyVyrad1);
    // This layout stays empty here; setPeriod puts the host's period frame into it.
    m_periodSlot = new QVBoxLayout;
    layout->addLayout(m_periodSlot);

    frDatum1 = new TfrDatum(JvWzrdIntrPageRCMeno);
    frDatum1->LabelDatum->setText(m_kind.endDateLabel);
    frDatum1->KalendarUp = true;
    frDatum1->EditDadozDatum->setButtonVisible(true);
    layout->addWidget(frDatum1);
    layout->addStretch(1);

    // Both actions start without text; PopupMenuDatSkoncPopup sets it just before the menu shows.
    // The custom policy makes the edit emit customContextMenuRequested, which connectHooks ties to
    // this menu.
    PopupMenuDatSkonc = new QMenu(this);
    mnuDnes = PopupMenuDatSkonc->addAction(QString());
    mnuDo = PopupMenuDatSkonc->addAction(QString());
    frDatum1->EditDadozDatum->setContextMenuPolicy(Qt::CustomContextMenu);
    return JvWzrdIntrPageRCMeno;
}

// Both dates are locked and lose their calendar button, because they only show the stay that
// NacitajPobyt reads. This must run before clearPage, UkazAdresy or the person page's Next, since
// those use m_periodStart and m_periodEnd directly.
void StayEndWizard::setPeriod(QWidget *frame, TfrDatum *start, TfrDatum *end)
{
    m_periodSlot->addWidget(frame);
    m_periodStart = start;
    m_periodEnd = end;
    for (TfrDatum *d : {start, end}) {
        FrameInput::setLocked(d->EditDadozDatum, true);
        d->EditDadozDatum->setButtonVisible(false);
    }
}

QWidget *StayEndWizard::buildEnd()
{
    JvWzrdIntrPageKoniec = new QWidget;
    auto *layout = new QVBoxLayout(JvWzrdIntrPageKoniec);
    // Left empty here; fillEnd writes the outcome into it each time the end page is entered.
    LabelZaverPopis = new QLabel(JvWzrdIntrPageKoniec);
    LabelZaverPopis->setWordWrap(true);
    QFont bold = LabelZaverPopis->font();
    bold.setBold(true);
    LabelZaverPopis->setFont(bold);
    layout->addWidget(LabelZaverPopis);
    layout->addStretch(1);
    layout->addWidget(new QLabel(tr("Kliknutím na \"Dokončiť\" zatvoríte okno sprievodcu"), JvWzrdIntrPageKoniec));
    layout->addWidget(new QLabel(tr("Ak chcete vyradiť ďalšieho občana, kliknite na tlačidlo \"Na začiatok\""),
                                 JvWzrdIntrPageKoniec));
    return JvWzrdIntrPageKoniec;
}

void StayEndWizard::connectHooks()
{
    // A blank "Odhlásiť ku dňu" date becomes today before NastavDatumHromadne and UkazHromadne
    // run, so both see a date.
    setPageHooks(page(JvWzrdIntrPageHromadne), [this] {
        if (frDatum2->EditDadozDatum->text().trimmed().isEmpty())
            frDatum2->EditDadozDatum->setText(DateText::formatDate(QDate::currentDate()));
        NastavDatumHromadne();
        UkazHromadne();
        frSMDBGrid1->SMDBGrid->setFocus();
    });
    setPageHooks(page(JvWzrdIntrPageKoniec), [this] { fillEnd(); });

    // Entering the stays frame of a temporary residence makes its person the current one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Acts only for "PP", and only when focus comes into the stays frame from outside it, so
        // moves between its own widgets do not rewrite Current_RC1/Current_RC2.
        if (m_kind.druh == QLatin1String("PP") && now && ufrPobytyVyrad1->isAncestorOf(now) && !(old && ufrPobytyVyrad1->isAncestorOf(old))) {
            fDM->Current_RC1 = frRodicia1->EditDadozRC1->text().trimmed();
            fDM->Current_RC2 = frRodicia1->EditDadozRC2->text().trimmed();
        }
    });
    // All of the frame's own handlers for the number's button are dropped, so only the wizard's
    // picker for this kind runs. The card button of the kind ("ZP" or otherwise "PP") is rerouted
    // the same way.
    disconnect(frRodicia1->EditDadozRC1, &TEditDadoz::buttonClicked, frRodicia1, nullptr);
    connect(frRodicia1->EditDadozRC1, &TEditDadoz::buttonClicked, this, &StayEndWizard::frRodicia1EditDadozRC1ClickButton);
    QPushButton *card = m_kind.druh == QLatin1String("ZP") ? ufrPobytyVyrad1->btnKartaZP : ufrPobytyVyrad1->btnKartaPP;
    disconnect(card, &QPushButton::clicked, ufrPobytyVyrad1, nullptr);
    connect(card, &QPushButton::clicked, this, &StayEndWizard::btnKartaClick);

    connect(frDatum1->EditDadozDatum, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopupMenuDatSkonc->popup(frDatum1->EditDadozDatum->mapToGlobal(at));
    });
    connect(PopupMenuDatSkonc, &QMenu::aboutToShow, this, &StayEndWizard::PopupMenuDatSkoncPopup);
    // An item writes exactly the date it shows.
    connect(PopupMenuDatSkonc, &QMenu::triggered, this,
            [this](QAction *item) { frDatum1->EditDadozDatum->setText(item->text()); });
}

void StayEndWizard::JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Stop);
    // Exactly one middle page stays enabled. Stop is never set, so nextRequested always lets the
    // welcome page be left.
    const bool bulk = rgOdhl->itemIndex() == 1;
    setPageEnabled(page(JvWzrdIntrPageRCMeno), !bulk);
    setPageEnabled(page(JvWzrdIntrPageHromadne), bulk);
}

// Dispatches by the page's widget. False keeps the wizard on the page; pages without a write, such
// as the end page, are always left.
bool StayEndWizard::nextRequested(int index)
{
    QWidget *w = pageWidget(index);
    if (w == JvWizardUvod) {
        bool stop = false;
        JvWizardUvodNextButtonClick(this, stop);
        return !stop;
    }
    if (w == JvWzrdIntrPageRCMeno)
        return JvWzrdIntrPageRCMenoNextButtonClick();
    if (w == JvWzrdIntrPageHromadne)
        return JvWzrdIntrPageHromadneNextButtonClick();
    return true;
}

void StayEndWizard::clearPage(int index)
{
    // Only the person page is reset. UkazAdresy then runs with blank numbers: nothing is read, all
    // flags stay false, the period is cleared and the sheets are reset.
    if (pageWidget(index) != JvWzrdIntrPageRCMeno)
        return;
    frRodicia1->VycistitPolia();
    m_osoba->lockNames();
    for (TfrDatum *d : {m_periodStart, m_periodEnd, frDatum1})
        d->EditDadozDatum->clear();
    UkazAdresy();
}

void StayEndWizard::showReadError(const std::exception &e)
{
    // Read failures get the database's error text under the wizard's title.
    DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
}

// ---- The person ----

QString StayEndWizard::logLine(const QString &names, const QString &rc1, const QString &rc2) const
{
    // For example, names "X Y", "123456", "7890" and "PP" give "Zapisujem občana X Y (123456/7890)
    // do odkladacej evidencie PP...".
    return QStringLiteral("Zapisujem občana ") + names + QStringLiteral(" (") + rc1.trimmed() + QLatin1Char('/')
           + rc2.trimmed() + QStringLiteral(") do odkladacej evidencie ") + m_kind.druh + QStringLiteral("...");
}

void StayEndWizard::UkazAdresy()
{
    TfrPobytyVyrad *f = ufrPobytyVyrad1;
    // All three flags are cleared first so none survives from the previous person; NacitajPobyt
    // sets the one it finds.
    f->TP_Je = false;
    f->ZP_Je = false;
    f->PP_Je = false;
    const QString rc1 = frRodicia1->EditDadozRC1->text();
    const QString rc2 = frRodicia1->EditDadozRC2->text();
    // Recorded before any read, so the person page's Next can tell whether the number was edited
    // since this call.
    m_loadedRC = m_osoba->rcText();
    if (!rc1.trimmed().isEmpty() && !rc2.trimmed().isEmpty()) {
        WaitCursor wait;
        Procs::GetObcan::In in;
        in.RC1 = rc1;
        in.RC2 = rc2;
        in.Silent = true;
        bool read = true;
        try {
            m_osoba->showNames(Procs::GetObcan::call(fDM->RAConnection(), in));
        } catch (const std::exception &e) {
            // The wait cursor is restored before the error box, and a failed read skips
            // NacitajPobyt.
            wait.restore();
            showReadError(e);
            read = false;
        }
        if (read) {
            wait.restore();
            NacitajPobyt(rc1, rc2);
        }
    }
    // Nothing of another person's stay stays on the page.
    if (!(m_kind.druh == QLatin1String("ZP") ? f->ZP_Je : f->PP_Je)) {
        m_periodStart->EditDadozDatum->clear();
        m_periodEnd->EditDadozDatum->clear();
    }
    f->NastavSheets();
}

bool StayEndWizard::OverPobyt()
{
    bool found = false;
    try {
        const QString rc1 = frRodicia1->EditDadozRC1->text().trimmed();
        const QString rc2 = frRodicia1->EditDadozRC2->text().trimmed();
        // "ZP" has its own existence check; the other kinds check the table named by druh.
        if (m_kind.druh == QLatin1String("ZP"))
            fDM->ZP_Exist(rc1, rc2, found);
        else
            fDM->TPP_ExistOld(m_kind.druh, rc1, rc2, found);
    } catch (const std::exception &e) {
        showReadError(e);
        return false;
    }
    // A database failure has already been shown and returned false above. This message is only for
    // a number that is truly absent from the table.
    if (!found)
        error(frRodicia1->EditDadozRC1, tr("Rodné číslo %1 nenájdené v tabuľke %2").arg(m_osoba->rcText(), m_kind.druh));
    return found;
}

void StayEndWizard::frRodicia1EditDadozRC1ClickButton()
{
    m_osoba->pick(m_kind.druh, m_kind.pickerCaption);
}

void StayEndWizard::btnKartaClick()
{
    // The card works on the current numbers, so they are set from the edits first. The stays are
    // re-read only when the card reports a change.
    fDM->Current_RC1 = frRodicia1->EditDadozRC1->text().trimmed();
    fDM->Current_RC2 = frRodicia1->EditDadozRC2->text().trimmed();
    ufrPobytyVyrad1->UkazKartu(m_kind.druh);
    if (ufrPobytyVyrad1->KartaZmenena)
        UkazAdresy();
}

void StayEndWizard::PopupMenuDatSkoncPopup()
{
    mnuDnes->setText(DateText::formatDate(QDate::currentDate()));
    // The expected end comes from the period frame. When it is blank, its item is hidden and only
    // today's date is offered.
    const QString end = m_periodEnd->EditDadozDatum->text().trimmed();
    mnuDo->setText(end);
    mnuDo->setVisible(!end.isEmpty());
}

bool StayEndWizard::JvWzrdIntrPageRCMenoNextButtonClick()
{
    TEditDadoz *rc1 = frRodicia1->EditDadozRC1;
    TEditDadoz *rc2 = frRodicia1->EditDadozRC2;
    // What is checked and written must be the person whose names and dates are shown.
    if (m_osoba->rcText() != m_loadedRC) {
        fDM->Current_RC1 = rc1->text().trimmed();
        fDM->Current_RC2 = rc2->text().trimmed();
        m_osoba->remember();
        UkazAdresy();
    }
    // The checks run in this order: number format, person exists, stay exists, date present, date
    // valid, then end not before start. For example, start 10.05. with end 09.05. is refused,
    // while equal dates pass.
    const Kontroly::Vysledok rc = Kontroly::KontrolaRC(rc1->text().trimmed(), rc2->text().trimmed());
    if (!rc.ok) {
        error(rc1, rc.sprava);
        return false;
    }
    if (!m_osoba->exists() || !OverPobyt())
        return false;
    TEditDadoz *datum = frDatum1->EditDadozDatum;
    if (datum->text().trimmed().isEmpty()) {
        error(datum, tr("Zadajte dátum!"));
        return false;
    }
    bool stop = false;
    frDatum1->TestDatumIsOK(stop, datum);
    if (stop)
        return false;
    const QDate end = DateText::parseDate(datum->text());
    const QDate start = DateText::parseDate(m_periodStart->EditDadozDatum->text());
    if (start.isValid() && end < start) {
        error(datum, tr("Dátum odhlásenia je nižší ako dátum prihlásenia !"));
        return false;
    }

    const Zapis z{rc1->text().trimmed(), rc2->text().trimmed(), end, true};
    m_endNames = m_osoba->celeMeno();
    // Pocet is cleared before the write, so a refused write leaves 0. It becomes 1 only after
    // success, and m_fromBulk then selects the one-person text on the end page.
    Pocet = 0;
    const bool ok = writeEvent({z.rc1, z.rc2, std::nullopt, logLine(m_endNames, z.rc1, z.rc2), true,
                                [this, z](QSqlDatabase db) { zapis(std::move(db), z); }});
    if (!ok) {
        // Only kinds flagged countsAlways refresh the main form's counts after a refused write.
        if (m_kind.countsAlways && MainForm)
            MainForm->VypisPocetTPP();
        return false;
    }
    Pocet = 1;
    m_fromBulk = false;
    return true;
}

void StayEndWizard::fillEnd()
{
    // The bulk text shows druh and the count; the one-person text shows the names captured before
    // the write.
    if (m_fromBulk)
        LabelZaverPopis->setText(tr("Počet občanov preradených do odkladacej evidencie %1:%2").arg(m_kind.druh).arg(Pocet));
    else
        LabelZaverPopis->setText(tr("Občan %1 bol preradený do odkladacej evidencie %2").arg(m_endNames, m_kind.druh));
}
