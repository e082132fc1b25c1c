/*
 * Runs a three-page wizard that records the issue of a voting certificate. The first page picks
 * the election kind and date. The second takes the birth number in two parts, looks the voter up
 * for that election and checks age and any earlier certificate; its Next button, captioned Save,
 * writes the record through sp_VPreukaz. The last page prints the request or the certificate.
 * kind() and the election date are read again at every step, so they choose the voters view, the
 * duplicate check and the print query. An event filter on the voter group remembers the birth
 * number when focus enters the group and looks the voter up again when focus leaves with a changed
 * number.
 */
#include "TfPreukazWizard.h"

#include "DbError.h"
#include "DialogService.h"
#include "Kontroly.h"
#include "Procs.h"
#include "RecordWrite.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TRadioGroup.h"
#include "TfDM.h"
#include "TfVPreukazDetail.h"
#include "TfVPreukazPrint.h"
#include "TfVolici.h"
#include "TfrDatum.h"
#include "VPreukazTemp.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpressionValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

// When set, replaces TfVolici::vyber behind the birth-number button; it gets both parts by
// reference and returns whether a voter was picked, and only then are the parts copied back.
std::function<bool(QWidget *, QString &, QString &)> TfPreukazWizard::pickVoter;

namespace {

// Indexed by the radio group's item index 0..3, like kTitles; index 2 gives 5, the code for which
// NajdiVolica reads v_Volici_EU.
const int kKinds[] = {1, 4, 5, 6};
const char *const kTitles[] = {"Voľby do Národnej rady SR dňa %1", "Voľby prezidenta SR dňa %1",
                               "Voľby do Európskeho parlamentu dňa %1", "Referendum dňa %1"};

// Normalises through FormatujDatum and parses dd.MM.yyyy; text that does not parse gives an
// invalid QDate.
QDate dateOf(const QString &text)
{
    return QDate::fromString(Kontroly::FormatujDatum(text.trimmed()), QStringLiteral("dd.MM.yyyy"));
}

TEditDadoz *edit(QWidget *parent, int maxLength, bool readOnly)
{
    auto *e = new TEditDadoz(parent);
    e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

// Shows the message under the wizard's title, then moves focus to the offending control when one
// is given.
void error(QWidget *parent, const QString &text, QWidget *focus)
{
    DialogService::instance().error(parent, parent->windowTitle(), text);
    if (focus)
        focus->setFocus();
}

} // namespace

TfPreukazWizard::TfPreukazWizard(QWidget *parent) : WizardBase(parent)
{
    setWindowTitle(tr("Vydanie hlasovacieho preukazu"));
    setDefaultButtons(false);   // Enter moves to the next control

    // Welcome page.
    auto *uvod = new QWidget(this);
    auto *ul = new QVBoxLayout(uvod);
    auto *zakon = new QLabel(
        tr("<b>Podľa § 46 zákona č. 180/2014 Z. z. o podmienkach výkonu volebného práva a o zmene a doplnení "
           "niektorých zákonov</b>"),
        uvod);
    zakon->setWordWrap(true);
    ul->addWidget(zakon);
    rgDruhVolieb = new TRadioGroup(tr("Druh volieb"),
                                   {tr("Voľby do Národnej rady Slovenskej republiky"),
                                    tr("Voľby prezidenta Slovenskej republiky "), tr("Voľby do Európskeho parlamentu "),
                                    tr("Referendum ")},
                                   uvod);
    ul->addWidget(rgDruhVolieb);
    frDatumVolieb = new TfrDatum(uvod);
    frDatumVolieb->LabelDatum->setText(tr("Dátum konania volieb / referenda"));
    frDatumVolieb->KalendarUp = true;
    frDatumVolieb->EditDadozDatum->setButtonVisible(true);
    ul->addWidget(frDatumVolieb);
    ul->addStretch();
    ul->addWidget(new QLabel(tr("Pre pokračovanie kliknite na tlačidlo \"Ďalej>\""), uvod));
    m_uvod = addPage(uvod, {tr("Hlasovací preukaz"), tr("Víta Vás sprievodca vydaním nového hlasovacieho preukazu"),
                            true, Buttons(NextButton | CancelButton)});
    connect(rgDruhVolieb, &TRadioGroup::itemIndexChanged, this,
            [this] { setHeader(m_uvod, tr(" Hlasovací preukaz"), tr("Víta Vás sprievodca vydaním nového hlasovacieho preukazu")); });

    // Voter page.
    auto *rcMeno = new QWidget(this);
    auto *rl = new QVBoxLayout(rcMeno);
    GroupBoxOM = new QGroupBox(tr("Volič"), rcMeno);
    auto *gl = new QFormLayout(GroupBoxOM);
    auto *rc = new QHBoxLayout;
    EditDadozRC1 = edit(GroupBoxOM, 6, false);
    EditDadozRC1->setButtonVisible(true);
    EditDadozRC2 = edit(GroupBoxOM, 4, false);
    rc->addWidget(EditDadozRC1);
    rc->addWidget(new QLabel(QStringLiteral("/"), GroupBoxOM));
    rc->addWidget(EditDadozRC2);
    rc->addStretch();
    gl->addRow(tr("Rodné číslo"), rc);
    EditDadozTitulPred = edit(GroupBoxOM, 10, true);
    EditDadozPriezv = edit(GroupBoxOM, 36, true);
    EditDadozMeno = edit(GroupBoxOM, 24, true);
    EditDadozRodeny = edit(GroupBoxOM, 36, true);
    EditDadozTitulZa = edit(GroupBoxOM, 10, true);
    EditDadozVek = edit(GroupBoxOM, 3, true);
    gl->addRow(tr("Titul pred"), EditDadozTitulPred);
    gl->addRow(tr("Priezvisko"), EditDadozPriezv);
    gl->addRow(tr("Meno"), EditDadozMeno);
    gl->addRow(tr("Rodený"), EditDadozRodeny);
    gl->addRow(tr("Titul za"), EditDadozTitulZa);
    gl->addRow(tr("Vek"), EditDadozVek);
    LabelPreChkObcanSR = new QLabel(tr("Štátny občan SR: ???"), GroupBoxOM);
    gl->addRow(LabelPreChkObcanSR);
    rl->addWidget(GroupBoxOM);
    auto *adresa = new QGroupBox(tr("Adresa"), rcMeno);
    auto *al = new QFormLayout(adresa);
    EditDadozObecCObce_TP = edit(adresa, 90, true);
    EditDadozCisDomu_TP = edit(adresa, 10, true);
    EditDadozUlicaCOr_TP = edit(adresa, 60, true);
    EditDadozOkrsok = edit(adresa, 3, true);
    al->addRow(tr("Čast obce / obec"), EditDadozObecCObce_TP);
    al->addRow(tr("č. súpisné"), EditDadozCisDomu_TP);
    al->addRow(tr("Ulica a orientačné číslo"), EditDadozUlicaCOr_TP);
    al->addRow(tr("Číslo okrsku"), EditDadozOkrsok);
    rl->addWidget(adresa);
    auto *pl = new QFormLayout;
    EditDadozCisloPr = edit(rcMeno, 10, false);
    // Up to ten digits; empty is allowed because the number is passed to the procedure only when
    // typed.
    EditDadozCisloPr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), EditDadozCisloPr));
    pl->addRow(tr("Číslo hlasovacieho preukazu"), EditDadozCisloPr);
    frDatumVolPr = new TfrDatum(rcMeno);
    frDatumVolPr->LabelDatum->setText(tr("Dátum vydania hlasovacieho preukazu"));
    frDatumVolPr->KalendarUp = true;
    frDatumVolPr->EditDadozDatum->setButtonVisible(true);
    pl->addRow(frDatumVolPr);
    rl->addLayout(pl);
    rl->addStretch();
    m_rcMeno = addPage(rcMeno, {QString(), tr("Základné údaje")});
    // Leaving this page is the save step, so reaching the end page means the record has been
    // written.
    setPageButtonCaption(m_rcMeno, NextButton, tr("&Uložiť"));

    btnVyprazdni = new QPushButton(tr("&Vyčistiť polia"), this);
    btnVyprazdni->hide();
    addButtonRowWidget(btnVyprazdni);
    connect(btnVyprazdni, &QPushButton::clicked, this, &TfPreukazWizard::btnVyprazdniClick);

    // End page.
    auto *koniec = new QWidget(this);
    auto *kl = new QVBoxLayout(koniec);
    LabelZaverPopis = new QLabel(koniec);
    LabelZaverPopis->setWordWrap(true);
    kl->addWidget(LabelZaverPopis);
    auto *tlac = new QHBoxLayout;
    btnZiadost = new QPushButton(tr("Žiadosť"), koniec);
    btnPreukaz = new QPushButton(tr("Hlasovací preukaz"), koniec);
    tlac->addWidget(btnZiadost);
    tlac->addWidget(btnPreukaz);
    tlac->addStretch();
    kl->addLayout(tlac);
    kl->addStretch();
    kl->addWidget(new QLabel(tr("Kliknutím na \"Dokončiť\" zatvoríte okno sprievodcu"), koniec));
    kl->addWidget(new QLabel(tr("Ak chcete zaznamenať vydanie ďalšieho preukazu, kliknite na tlačidlo \"Na začiatok\""), koniec));
    m_koniec = addPage(koniec, {QString(), tr("Záver"), false, Buttons(StartButton | FinishButton)});
    connect(btnZiadost, &QPushButton::clicked, this, [this] { print(false); });
    connect(btnPreukaz, &QPushButton::clicked, this, [this] { print(true); });

    // The clear-fields button is in the shared button row, so it is shown only while the voter
    // page is current.
    setPageHooks(m_rcMeno, [this] { btnVyprazdni->show(); }, [this] { btnVyprazdni->hide(); });
    // Built each time the end page is entered, so the text names the voter just saved.
    setPageHooks(m_koniec, [this] {
        const QString slovo = QStringLiteral("hlasovacieho");
        setHeader(m_koniec, tr("Hlasovací") + tr(" preukaz - nový záznam"), tr("Záver"));
        btnPreukaz->setToolTip(tr("Tlač ") + slovo + tr(" preukazu"));
        btnZiadost->setToolTip(tr("Žiadost o vydanie ") + slovo + tr(" preukazu"));
        LabelZaverPopis->setText(tr("Vydanie ") + slovo + tr(" preukazu voličovi ") + celeMeno()
                                 + tr(" bolo úspešne zapísané do evidencie."));
    });

    // The filter covers only the group's children that exist at this point; a widget added to
    // GroupBoxOM later would not take part in the enter/leave tracking.
    for (QWidget *w : GroupBoxOM->findChildren<QWidget *>())
        w->installEventFilter(this);
    frDatumVolPr->EditDadozDatum->installEventFilter(this);
    // Before the picker opens, the current kind, date and parts are put into fDM; a DbException
    // from the picker is shown and leaves both edits unchanged.
    connect(EditDadozRC1, &TEditDadoz::buttonClicked, this, [this] {
        QString rc1 = EditDadozRC1->text(), rc2 = EditDadozRC2->text();
        if (fDM) {
            fDM->Current_DruhVolby = kind();
            fDM->Current_DatumVolby = dateOf(frDatumVolieb->EditDadozDatum->text());
            fDM->Current_RC1 = rc1;
            fDM->Current_RC2 = rc2;
        }
        bool picked = false;
        if (pickVoter) {
            picked = pickVoter(this, rc1, rc2);
        } else {
            try {
                picked = TfVolici::vyber(this, kind(), dateOf(frDatumVolieb->EditDadozDatum->text()), rc1, rc2);
            } catch (const DbException &e) {
                DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
            }
        }
        if (picked) {
            EditDadozRC1->setText(rc1);
            EditDadozRC2->setText(rc2);
            EditDadozRC2->setFocus();
        }
    });
    for (TEditDadoz *e : {EditDadozRC1, EditDadozRC2}) {
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            QString text = e->text();
            // Only RC1 takes back the normalised text, and only when it is valid; RC2's check
            // result is not used here. An incomplete number clears the voter fields so stale data
            // is not shown next to it.
            const Kontroly::Vysledok v = e == EditDadozRC1 ? Kontroly::KontrolaRC1(text) : Kontroly::KontrolaRC2(text);
            if (e == EditDadozRC1 && v.ok)
                e->setText(text);
            if (EditDadozRC1->text().trimmed().isEmpty() || EditDadozRC2->text().trimmed().isEmpty())
                clearVoter();
        });
        // Leaving a part with Tab or Enter checks it: a failure is shown and the part keeps the focus.
        connect(e, &TEditDadoz::tabExit, this, [this, e](Qt::KeyboardModifiers) { EditDadozRCTabExit(e); });
    }
    resize(640, 600);
}

int TfPreukazWizard::kind() const
{
    const int i = rgDruhVolieb->itemIndex();
    // Returns 0 when nothing is selected (index -1).
    return i >= 0 && i < 4 ? kKinds[i] : 0;
}

QString TfPreukazWizard::slovoRok(int vek)
{
    // 1 → "rok", 2 → "roky", anything else, including 3, 4 and 17, → "rokov".
    return vek == 1 ? QStringLiteral("rok") : vek == 2 ? QStringLiteral("roky") : QStringLiteral("rokov");
}

QString TfPreukazWizard::dnesJe(const QDate &dnes)
{
    // The Slovak locale gives the abbreviated day name for ddd.
    return QStringLiteral("Dnes je ") + QLocale(QLocale::Slovak).toString(dnes, QStringLiteral("dd.MM.yyyy (ddd)"));
}

QString TfPreukazWizard::celeMeno() const
{
    QStringList parts;
    for (const TEditDadoz *e : {EditDadozTitulPred, EditDadozMeno, EditDadozPriezv, EditDadozTitulZa})
        parts << e->text().trimmed();
    // simplified removes the extra spaces left by empty titles: "", "X", "Y", "" joins to " X Y "
    // and becomes "X Y".
    return parts.join(QLatin1Char(' ')).simplified();
}

bool TfPreukazWizard::nextRequested(int page)
{
    if (page == m_uvod)
        return JvWizardUvod1NextButtonClick();
    if (page == m_rcMeno)
        return JvWzrdIntrPageRCMenoNextButtonClick();
    return true;
}

void TfPreukazWizard::cancelRequested()
{
    // Closes only when ZatvoritSprievodcu returns true; otherwise the wizard stays as it is.
    if (ZqFunctions::ZatvoritSprievodcu(this))
        reject();
}

bool TfPreukazWizard::JvWizardUvod1NextButtonClick()
{
    const int i = rgDruhVolieb->itemIndex();
    TEditDadoz *datum = frDatumVolieb->EditDadozDatum;
    // An index outside 0..3 means no kind is selected.
    if (i < 0 || i > 3) {
        error(this, tr("Vyberte druh volieb!"), rgDruhVolieb);
        return false;
    }
    // The voter page header is set from the raw date text before the date is checked; a later
    // successful pass overwrites it.
    setHeader(m_rcMeno, tr(kTitles[i]).arg(datum->text().trimmed()), tr("Základné údaje"));
    bool stop = false;
    frDatumVolieb->TestDatumIsOK(stop, datum);
    if (stop)
        return false;
    const QDate today = QDate::currentDate();
    // Only a past date is refused; an election today passes.
    if (dateOf(datum->text()) < today) {
        error(this, dnesJe(today) + QLatin1Char('\n') + tr("Dátum volieb je nižší ako dnešný dátum !"), datum);
        return false;
    }
    return true;
}

void TfPreukazWizard::clearVoter()
{
    for (TEditDadoz *e : {EditDadozTitulPred, EditDadozPriezv, EditDadozMeno, EditDadozRodeny, EditDadozTitulZa,
                          EditDadozVek, EditDadozObecCObce_TP, EditDadozCisDomu_TP, EditDadozUlicaCOr_TP, EditDadozOkrsok})
        e->clear();
    LabelPreChkObcanSR->setText(tr("Štátny občan SR: ???"));
}

void TfPreukazWizard::btnVyprazdniClick()
{
    EditDadozRC1->clear();
    EditDadozRC2->clear();
    clearVoter();
    EditDadozCisloPr->clear();
    frDatumVolPr->EditDadozDatum->clear();
}

bool TfPreukazWizard::eventFilter(QObject *watched, QEvent *event)
{
    // On first focus the empty issue date is prefilled with today.
    if (event->type() == QEvent::FocusIn && watched == frDatumVolPr->EditDadozDatum
        && frDatumVolPr->EditDadozDatum->text().trimmed().isEmpty())
        frDatumVolPr->EditDadozDatum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // A null m_rcOnEnter means no snapshot is pending, so only the first focus-in after
    // voterGroupLeft records the number; moves between fields inside the group keep it.
    if (event->type() == QEvent::FocusIn && GroupBoxOM->isAncestorOf(qobject_cast<QWidget *>(watched))) {
        if (m_rcOnEnter.isNull())
            m_rcOnEnter = EditDadozRC1->text().trimmed() + QLatin1Char('/') + EditDadozRC2->text().trimmed();
    }
    // A lookup is due only when focus goes outside the group or nowhere, not when it moves between
    // the group's own fields.
    if (event->type() == QEvent::FocusOut && GroupBoxOM->isAncestorOf(qobject_cast<QWidget *>(watched))) {
        QWidget *next = QApplication::focusWidget();
        if (!next || !GroupBoxOM->isAncestorOf(next))
            voterGroupLeft();
    }
    return WizardBase::eventFilter(watched, event);
}

void TfPreukazWizard::EditDadozRCTabExit(TEditDadoz *edit)
{
    QString text = edit->text().trimmed();
    // An empty part is not checked here; KontrolaRC catches it when saving.
    if (text.isEmpty())
        return;
    const Kontroly::Vysledok v = edit == EditDadozRC1 ? Kontroly::KontrolaRC1(text) : Kontroly::KontrolaRC2(text);
    if (v.ok) {
        if (edit == EditDadozRC1)
            edit->setText(text);
        return;
    }
    // On a failed check the part keeps focus and its text is selected for retyping.
    error(this, v.sprava, edit);
    edit->selectAll();
}

void TfPreukazWizard::voterGroupLeft()
{
    const QString now = EditDadozRC1->text().trimmed() + QLatin1Char('/') + EditDadozRC2->text().trimmed();
    // Example: entered with "a/b" and left with "a/b" → no lookup. The snapshot is reset in both
    // cases so the next entry takes a new one.
    const bool changed = now != m_rcOnEnter;
    m_rcOnEnter = QString();
    if (!changed)
        return;
    if (fDM) {
        fDM->Current_RC1 = EditDadozRC1->text().trimmed();
        fDM->Current_RC2 = EditDadozRC2->text().trimmed();
    }
    // A silent lookup: fields are filled or cleared, but no message is shown.
    NajdiVolica(false);
}

bool TfPreukazWizard::NajdiVolica(bool spravy)
{
    const QString rc1 = EditDadozRC1->text().trimmed(), rc2 = EditDadozRC2->text().trimmed();
    if (rc1.isEmpty() || rc2.isEmpty() || !fDM)
        return false;
    const QString datum = Kontroly::FormatujDatum(frDatumVolieb->EditDadozDatum->text().trimmed());
    QSqlQuery q(fDM->RAConnection());
    // The view follows kind(): 5 reads v_Volici_EU, any other kind reads v_Volici_SR. Age is
    // computed by the database's Vek function on the election date.
    q.prepare(QStringLiteral("SELECT RC1, RC2, TitulPred, Priezv, Meno, Rodeny, ObcanSR, TitulZa, CObce_Obec, CisDomu, "
                             "Adresa, Okrsok, Vek(DatNar, :pDatum) AS \"Vek\" FROM %1 WHERE RC1 = :Par0 AND RC2 = :Par1")
                  .arg(kind() == 5 ? QStringLiteral("v_Volici_EU") : QStringLiteral("v_Volici_SR")));
    q.bindValue(QStringLiteral(":pDatum"), dateOf(datum));
    q.bindValue(QStringLiteral(":Par0"), rc1);
    q.bindValue(QStringLiteral(":Par1"), rc2);
    const bool read = q.exec();
    // A failed query and a missing voter both clear the fields; with spravy the message tells
    // which case it was.
    if (!read || !q.next()) {
        clearVoter();
        if (spravy)
            error(this,
                  read ? tr("Rodné číslo %1/%2 v aktuálnom zozname voličov nenájdené !").arg(rc1, rc2)
                       : ZqFunctions::GetAdsErrorText(DbError::fromSqlError(q.lastError(), fDM->RAConnection())),
                  EditDadozRC1);
        return false;
    }
    auto text = [&q](const char *field) { return q.value(QString::fromLatin1(field)).toString().trimmed(); };
    const int vek = q.value(QStringLiteral("Vek")).toInt();
    EditDadozVek->setText(QString::number(vek));
    EditDadozTitulPred->setText(text("TitulPred"));
    EditDadozPriezv->setText(text("Priezv"));
    EditDadozMeno->setText(text("Meno"));
    EditDadozRodeny->setText(text("Rodeny"));
    EditDadozTitulZa->setText(text("TitulZa"));
    LabelPreChkObcanSR->setText(q.value(QStringLiteral("ObcanSR")).toBool() ? tr("Štátny občan SR: Áno")
                                                                            : tr("Štátny občan SR: Nie"));
    EditDadozObecCObce_TP->setText(text("CObce_Obec"));
    EditDadozCisDomu_TP->setText(text("CisDomu"));
    EditDadozUlicaCOr_TP->setText(text("Adresa"));
    EditDadozOkrsok->setText(text("Okrsok"));
    // The fields stay filled for a voter under 18 so the user sees who it is, but false blocks the
    // save. Example: vek 17 → "… je len 17 rokov".
    if (vek >= 18)
        return true;
    if (spravy)
        error(this, tr("Vek voliča s RČ %1/%2 ku dňu %3 je len %4 %5").arg(rc1, rc2, datum).arg(vek).arg(slovoRok(vek)),
              EditDadozRC1);
    return false;
}

bool TfPreukazWizard::JvWzrdIntrPageRCMenoNextButtonClick()
{
    const QString rc1 = EditDadozRC1->text().trimmed(), rc2 = EditDadozRC2->text().trimmed();
    // Both parts are checked together before anything is read or written.
    const Kontroly::Vysledok rc = Kontroly::KontrolaRC(rc1, rc2);
    if (!rc.ok) {
        error(this, rc.sprava, EditDadozRC1);
        return false;
    }
    TEditDadoz *vydania = frDatumVolPr->EditDadozDatum;
    // An empty issue date defaults to today before the date check.
    if (vydania->text().trimmed().isEmpty())
        vydania->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    bool stop = false;
    frDatumVolPr->TestDatumIsOK(stop, vydania);
    if (stop)
        return false;
    const QString volby = Kontroly::FormatujDatum(frDatumVolieb->EditDadozDatum->text().trimmed());
    const QString vydane = Kontroly::FormatujDatum(vydania->text().trimmed());
    // An issue date after the election date is refused; the same day passes. The check is skipped
    // when the election date formats to empty.
    if (!volby.isEmpty() && dateOf(vydane) > dateOf(volby)) {
        error(this, tr("Dátum volieb [%1] je nižší ako dátum vydania voličského preukazu [%2] !").arg(volby, vydane), vydania);
        return false;
    }
    // With messages on; fails for an unknown voter or one under 18.
    if (!NajdiVolica(true))
        return false;
    const QSqlDatabase db = fDM->RAConnection();
    // A second certificate for the same election would overwrite the first.
    QString refusal;
    try {
        // Returns the refusal text, empty when no certificate exists; a database error also
        // becomes refusal text, so it stops the save too.
        refusal = TfVPreukazDetail::vydanyPreukaz(db, kind(), dateOf(volby), rc1, rc2);
    } catch (const DbException &e) {
        refusal = ZqFunctions::GetAdsErrorText(e.error());
    }
    if (!refusal.isEmpty()) {
        error(this, refusal, EditDadozRC1);
        return false;
    }
    fDM->Current_RC1 = rc1;
    fDM->Current_RC2 = rc2;
    const QString log = tr("Zapisujem vydanie voličského preukazu pre ") + celeMeno() + QStringLiteral(" (") + rc1
                        + QLatin1Char('/') + rc2 + QStringLiteral(")...");
    Procs::sp_VPreukaz::In in;
    in.RC1 = rc1;
    in.RC2 = rc2;
    in.DruhVolby = kind();
    in.DatumVolby = dateOf(volby);
    // The certificate number is set only when one was typed; otherwise the field keeps In's
    // default.
    if (!EditDadozCisloPr->text().trimmed().isEmpty())
        in.CisloPreukazu = EditDadozCisloPr->text().trimmed();
    in.DatumVydania = dateOf(vydane);
    // When the write fails the wizard stays on the voter page; the election kind and date go to
    // fDM only after success.
    if (!RecordWrite::run(this, log, [&] { Procs::sp_VPreukaz::call(db, in); }))
        return false;
    fDM->Current_DruhVolby = kind();
    fDM->Current_DatumVolby = dateOf(volby);
    return true;
}

void TfPreukazWizard::print(bool preukaz)
{
    if (!fDM)
        return;
    const QSqlDatabase db = fDM->RAConnection();
    // The temp table is cleared and created again before the voter's row is copied into it; if
    // either step fails, nothing is printed.
    if (!VPreukazTemp::VymazTemp_NoIndex(db, this) || !VPreukazTemp::CreateTemporaryTable_VPreukaz(db, this))
        return;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM v_VPreukaz WHERE RC1 = :pRC1 AND RC2 = :pRC2 AND DruhVolby = :pDruhVolby "
                             "AND DatumVolby = :pDatumVolby"));
    q.bindValue(QStringLiteral(":pRC1"), EditDadozRC1->text().trimmed());
    q.bindValue(QStringLiteral(":pRC2"), EditDadozRC2->text().trimmed());
    q.bindValue(QStringLiteral(":pDruhVolby"), kind());
    q.bindValue(QStringLiteral(":pDatumVolby"), dateOf(frDatumVolieb->EditDadozDatum->text()));
    if (!q.exec()) {
        DialogService::instance().error(this, windowTitle(),
                                        ZqFunctions::GetAdsErrorText(DbError::fromSqlError(q.lastError(), db)));
    } else if (!q.next()) {
        DialogService::instance().error(this, windowTitle(), tr("Údaje o voličovi v evidencii voličských preukazov nenájdené"));
    } else if (VPreukazTemp::InsertToTemp_VPreukaz(db, q.record(), this)) {
        // The result set is released before the print form opens and reads the temp table; after
        // every outcome of the query the temp table is cleared again.
        q.finish();
        TfVPreukazPrint::otvor(this, preukaz);
    }
    q.finish();
    VPreukazTemp::VymazTemp_NoIndex(db, this);
}
