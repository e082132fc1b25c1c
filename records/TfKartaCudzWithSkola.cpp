/*
 * Builds and runs the card for one foreigner's permanent-residence record. The upper band holds
 * the name frame, the birth-number frame, the place of birth and the travel-document panel, and
 * two tabs hold the address with voting options and the schools. otvor creates the card, ticks
 * born-abroad for a new one and runs it modally. The FormShow override reads the person through
 * GetObcan and the residence through GetObcanCTP while m_loading is set. Edits reach zmena through
 * watchers wired in connectChanges. RecordTest checks the birth number, address and EP fields, and
 * InsertOrUpdate sends everything to sp_RA_cTP together with the version stamps read at load.
 */
#include "TfKartaCudzWithSkola.h"

#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "ModalRunner.h"
#include "Procs.h"
#include "RecordPickers.h"
#include "RecordValues.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrAdresa.h"
#include "TfrDatum.h"
#include "TfrKartaStred.h"
#include "TfrMiestoNar.h"
#include "TfrPrMeno.h"
#include "TfrRCDadoz.h"
#include "TfrSkolyD.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Formats a date as day.month.year for the edit fields, so 5 March 2010 gives "05.03.2010". A null
// or invalid QDate gives an empty string, so a missing date leaves the field blank.
QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// An absent value gives empty text, so the edit stays blank instead of showing 0. Otherwise the
// value's decimal digits are returned, so 12 gives "12".
QString number(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QString();
}

// Selects the item whose text equals the trimmed name exactly, case included. With no match
// findText returns -1, and setCurrentIndex(-1) clears the selection instead of keeping a stale
// one.
void selectName(QComboBox *list, const QString &name)
{
    list->setCurrentIndex(list->findText(name.trimmed(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

} // namespace

// Without an explicit edit right the data module's DetailEdit decides, and a null fDM means
// read-only. buildUi must run before connectChanges and applyEditRight, because both touch widgets
// that buildUi creates.
TfKartaCudzWithSkola::TfKartaCudzWithSkola(QWidget *parent, std::optional<bool> editRight)
    : CardDialog(parent, editRight.value_or(fDM && fDM->DetailEdit))
{
    setWindowTitle(tr("Karta cudzinca"));
    setHelpKeyword(QStringLiteral("Karta cudzinca"));
    buildUi();
    connectChanges();
    applyEditRight();
}

TfKartaCudzWithSkola::~TfKartaCudzWithSkola() = default;

// A new card is always captioned as new whatever the edit right. Only an existing record is split
// into update and view.
QString TfKartaCudzWithSkola::caption(bool novy, bool editRight)
{
    if (novy)
        return tr("Karta cudzinca - nový záznam");
    return editRight ? tr("Karta cudzinca - aktualizácia záznamu") : tr("Karta cudzinca - prezeranie záznamu");
}

// The card lives on the stack only for the modal run, and otvor returns its modal result once exec
// ends.
int TfKartaCudzWithSkola::otvor(QWidget *owner, const QString &rc1, const QString &rc2, std::optional<bool> editRight)
{
    TfKartaCudzWithSkola karta(owner, editRight);
    karta.RC1 = rc1;
    karta.RC2 = rc2;
    // jeNovy reads RC1 and RC2, so both must be assigned before this test. Both empty after
    // trimming means a new card.
    const bool novy = karta.jeNovy();
    if (novy) {
        // setChecked does not emit clicked, so the frame's click handler is called directly to
        // apply the born-abroad state.
        karta.frMiestoNar1->CheckBoxZahrNar->setChecked(true);
        karta.frMiestoNar1->CheckBoxZahrNarClick();
    }
    // The caption is chosen here because the edit right is settled only in the constructor.
    karta.setWindowTitle(caption(novy, karta.editRight()));
    // Positioning is skipped when no main form exists.
    if (MainForm)
        MainForm->SetPosition(&karta);
    return ModalRunner::exec(&karta);
}

void TfKartaCudzWithSkola::buildUi()
{
    frPrMeno1 = new TfrPrMeno(this);
    frKartaStred1 = new TfrKartaStred(this);
    // A foreigner's card keeps no nationality nor marital status.
    for (QWidget *w : QList<QWidget *>{frKartaStred1->LabelNarodnost, frKartaStred1->AComboBoxNarodnost,
                                       frKartaStred1->LabelRodStav, frKartaStred1->AComboBoxRodStav})
        w->hide();
    frMiestoNar1 = new TfrMiestoNar(this);
    PanelDoklad = buildDoklad();
    // Column 0 holds the name frame across both rows. Row 0 holds the middle and birthplace
    // frames, and the document panel spans columns 1–2 of row 1. The stretches 2:3:3 share the
    // extra width.
    auto *top = new QGridLayout;
    top->addWidget(frPrMeno1, 0, 0, 2, 1);
    top->addWidget(frKartaStred1, 0, 1);
    top->addWidget(frMiestoNar1, 0, 2);
    top->addWidget(PanelDoklad, 1, 1, 1, 2);
    top->setColumnStretch(0, 2);
    top->setColumnStretch(1, 3);
    top->setColumnStretch(2, 3);

    PageControlKarta = new QTabWidget(this);
    tsAdresa = buildAdresa();
    tsSkola = new QWidget;
    frSkolyD1 = new TfrSkolyD(tsSkola);
    // The schools frame is marked for a foreigner as soon as it exists, and FormShow sets the flag
    // again before loading the pupil.
    frSkolyD1->Cudzinec = true;
    (new QVBoxLayout(tsSkola))->addWidget(frSkolyD1);
    PageControlKarta->addTab(tsAdresa, tr("Adresa"));
    PageControlKarta->addTab(tsSkola, tr("Školy"));

    QHBoxLayout *bottom = buildBottomLine();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The tab control gets stretch 1, so it takes the vertical space that the top band and the
    // button row do not need.
    layout->addWidget(PageControlKarta, 1);
    layout->addLayout(bottom);
    resize(1100, 720);
}

QWidget *TfKartaCudzWithSkola::buildDoklad()
{
    auto *box = new QGroupBox(this);
    EditDadozCOP = new TEditDadoz(box);
    // The travel-document number is limited to 10 characters and the citizenship to 70.
    EditDadozCOP->setMaxLength(10);
    EditDadozStatPrisl = new TEditDadoz(box);
    EditDadozStatPrisl->setMaxLength(70);
    // The "..." button opens the state picker through btnStatPrislClick, which writes the chosen
    // state back into EditDadozStatPrisl.
    btnStatPrisl = new QPushButton(QStringLiteral("..."), box);
    btnStatPrisl->setFixedWidth(28);
    btnStatPrisl->setToolTip(tr("Vybrať štát zo zoznamu štátov OSN"));
    CheckBoxEU = new QCheckBox(tr("Občan iného členského štátu EÚ"), box);
    auto *g = new QGridLayout(box);
    g->addWidget(new QLabel(tr("číslo cestovného dokladu")), 0, 0);
    g->addWidget(EditDadozCOP, 0, 1);
    g->addWidget(new QLabel(tr("Štátna príslušnosť")), 1, 0);
    auto *stat = new QHBoxLayout;
    stat->addWidget(EditDadozStatPrisl, 1);
    stat->addWidget(btnStatPrisl);
    g->addLayout(stat, 1, 1);
    g->addWidget(CheckBoxEU, 2, 1);
    g->setColumnStretch(1, 1);
    return box;
}

QWidget *TfKartaCudzWithSkola::buildAdresa()
{
    auto *page = new QWidget;
    frAdresa1 = new TfrAdresa(page);
    frAdresa1->setup(TfrAdresa::Host::KartaCudzWithSkola);

    GroupBoxVolby = new QGroupBox(tr("Voľby do orgánov samosprávy obcí, VÚC, miestne referendum"), page);
    CheckBoxVolby = new QCheckBox(tr("Zapísať do zoznamu voličov /po dovŕšení 18 rokov/"), GroupBoxVolby);
    (new QVBoxLayout(GroupBoxVolby))->addWidget(CheckBoxVolby);

    GroupBoxVolbyEP = new QGroupBox(tr("Voľby do Európskeho parlamentu"), page);
    CheckBoxZapisEP = new QCheckBox(tr("Zapísať do zoznamu voličov na voľby do EP na území SR "), GroupBoxVolbyEP);
    LabelPrvyRok = new QLabel(tr("Prvýkrát volí na území Slovenskej republiky v roku:"), GroupBoxVolbyEP);
    EditDadozPrvyRok = new TEditDadoz(GroupBoxVolbyEP);
    EditDadozPrvyRok->setMaxLength(4);
    EditDadozPrvyRok->setMaximumWidth(60);
    // digitsOnly and the 4-character limit keep the first EP year to at most four digits.
    // EditDadozPrvyRokExit pads shorter entries.
    FrameInput::digitsOnly(EditDadozPrvyRok);
    LabelVolebnyObvod = new QLabel(tr("Volebný obvod v členskom štáte EÚ, v ktorom bol zapísaný:"), GroupBoxVolbyEP);
    EditDadozVolebnyObvod = new TEditDadoz(GroupBoxVolbyEP);
    EditDadozVolebnyObvod->setMaxLength(70);
    frDatumZiadostEP = new TfrDatum(GroupBoxVolbyEP);
    frDatumZiadostEP->LabelDatum->setText(tr("Dátum podania žiadosti o zapísanie do zoznamu"));
    // SkipPrazdnyTest makes the request date optional. RecordTest runs the date test only when the
    // field is not empty.
    frDatumZiadostEP->SkipPrazdnyTest = true;
    auto *ep = new QGridLayout(GroupBoxVolbyEP);
    ep->addWidget(CheckBoxZapisEP, 0, 0, 1, 2);
    ep->addWidget(frDatumZiadostEP, 1, 0, 1, 2);
    ep->addWidget(LabelPrvyRok, 2, 0);
    ep->addWidget(EditDadozPrvyRok, 2, 1, Qt::AlignLeft);
    ep->addWidget(LabelVolebnyObvod, 3, 0, 1, 2);
    ep->addWidget(EditDadozVolebnyObvod, 4, 0, 1, 2);

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBoxVolby);
    right->addWidget(GroupBoxVolbyEP);
    right->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(frAdresa1);
    left->addStretch();
    auto *l = new QHBoxLayout(page);
    l->addLayout(left, 1);
    l->addLayout(right, 1);
    return page;
}

void TfKartaCudzWithSkola::connectChanges()
{
    for (TEditDadoz *e : {EditDadozCOP, EditDadozStatPrisl, EditDadozPrvyRok, EditDadozVolebnyObvod})
        FrameInput::attach(e);
    for (QWidget *w : QList<QWidget *>{CheckBoxEU, CheckBoxVolby, CheckBoxZapisEP})
        FrameInput::enterAsTab(w);
    // Each watched container reports edits through zmena. Combo changes count only when the combo
    // is left, which Combos::OnLeave selects.
    const auto notify = [this] { zmena(); };
    for (QWidget *w : QList<QWidget *>{frPrMeno1, frKartaStred1, frMiestoNar1, PanelDoklad, frAdresa1, GroupBoxVolby,
                                       GroupBoxVolbyEP})
        FrameInput::watchChanges(w, notify, FrameInput::Combos::OnLeave);
    // The EU and EP boxes re-run NastavEU on click, so the dependent fields change state at once.
    // clicked fires only for user action, not for setChecked, so loading values does not trigger
    // it; FormShow calls NastavEU itself after loading.
    connect(CheckBoxEU, &QCheckBox::clicked, this, [this] {
        NastavEU();
        zmena();
    });
    connect(CheckBoxZapisEP, &QCheckBox::clicked, this, [this] {
        NastavEU();
        zmena();
    });
    // A changed birth date recomputes the age shown on the card. The empty second argument passes
    // no end date.
    connect(frKartaStred1->frRCDadoz1, &TfrRCDadoz::datNarChanged, this, [this] {
        nastavVek(frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed(), QString());
        zmena();
    });
    connect(EditDadozPrvyRok, &TEditDadoz::exited, this, &TfKartaCudzWithSkola::EditDadozPrvyRokExit);
    connect(btnStatPrisl, &QPushButton::clicked, this, &TfKartaCudzWithSkola::btnStatPrislClick);
}

void TfKartaCudzWithSkola::applyEditRight()
{
    // Disabling a container also disables every child widget. The schools tab is not in this list.
    for (QWidget *w : QList<QWidget *>{frPrMeno1, frKartaStred1, frMiestoNar1, PanelDoklad, frAdresa1, GroupBoxVolby,
                                       GroupBoxVolbyEP})
        w->setEnabled(m_edit);
    // Without the edit right the save button is hidden.
    btnUloz->setVisible(m_edit);
}

void TfKartaCudzWithSkola::NastavEU()
{
    const bool eu = CheckBoxEU->isChecked();
    CheckBoxZapisEP->setEnabled(eu);
    // Unticking EU also clears the EP request, so the EP box cannot stay ticked for a non-EU
    // citizen.
    if (!eu)
        CheckBoxZapisEP->setChecked(false);
    // The state is read after the possible clear, so the EP fields follow the box's final state.
    const bool ep = CheckBoxZapisEP->isChecked();
    for (QWidget *w : QList<QWidget *>{frDatumZiadostEP, LabelPrvyRok, EditDadozPrvyRok, LabelVolebnyObvod,
                                       EditDadozVolebnyObvod})
        w->setEnabled(ep);
}

void TfKartaCudzWithSkola::EditDadozPrvyRokExit()
{
    const QString rok = EditDadozPrvyRok->text().trimmed();
    // A short year is left-padded with zeros to four digits, so "4" becomes "0004". An empty field
    // stays empty, which keeps the year optional. RecordTest then rejects any year below 2004.
    if (!rok.isEmpty() && rok.size() < 4)
        EditDadozPrvyRok->setText(rok.rightJustified(4, QLatin1Char('0')));
}

void TfKartaCudzWithSkola::btnStatPrislClick()
{
    // The current text goes to the picker through fDM->Current_Stat, and the choice comes back the
    // same way. A cancelled pick leaves the edit unchanged.
    fDM->Current_Stat = EditDadozStatPrisl->text().trimmed();
    if (!RecordPickers::pickStat(this))
        return;
    EditDadozStatPrisl->setText(fDM->Current_Stat);
    RecordPickers::tabOn(EditDadozStatPrisl);
}

void TfKartaCudzWithSkola::fillLists()
{
    QString name;
    // Both address lists are filled with no preset value. name is passed to both fill calls and is
    // not read afterwards.
    fDM->AComboBoxCObce_NaplnDadoz(frAdresa1->AComboBoxCObce, QString(), name);
    fDM->AComboBoxNazUlica_NaplnDadoz(frAdresa1->AComboBoxNazUlica, QString(), name);
}

// Reads the person for RC1/RC2. An exception is reported through loadFailed and returns false, and
// an empty result also returns false; FormShow then closes the card in both cases.
bool TfKartaCudzWithSkola::NacitajOsobu()
{
    Procs::GetObcan::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    in.Silent = false;
    std::optional<Procs::GetObcan::Out> o;
    try {
        o = Procs::GetObcan::call(fDM->RAConnection(), in);
    } catch (const std::exception &e) {
        loadFailed(e, QStringLiteral("GetObcan"));
        return false;
    }
    if (!o)
        return false;
    frPrMeno1->setValue({o->Priezv.trimmed(), o->Meno.trimmed(), o->Rodeny.trimmed(), o->TitulPred.trimmed(),
                         o->TitulZa.trimmed()});
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    rc->EditDadozRC1->setText(RC1);
    rc->EditDadozRC2->setText(RC2);
    rc->EditDadozDatNar->setText(dateText(o->DatNar));
    // Sex maps "M" to item 0, "Z" to item 1 and any other value to no selection (-1).
    // InsertOrUpdate maps back the same way.
    frKartaStred1->AComboBoxPohlavie->setCurrentIndex(o->Pohlavie == QLatin1String("M")   ? 0
                                                      : o->Pohlavie == QLatin1String("Z") ? 1
                                                                                          : -1);
    frMiestoNar1->setValue({o->ZahrNar.value_or(false), o->MiestoNar, o->OkresNar, o->StatNar});
    EditDadozCOP->setText(o->COP);
    EditDadozStatPrisl->setText(o->StatObc);
    CheckBoxEU->setChecked(o->ObcanEU.value_or(false));
    EditDadozDatZmeny->setText(dateText(o->DatZmeny));
    // The person's version stamp is kept for the save, where it goes out as ver_osoby.
    m_verOsoby = o->ver_osoby;
    return true;
}

bool TfKartaCudzWithSkola::NacitajCTP()
{
    Procs::GetObcanCTP::In in;
    in.RC1 = RC1;
    in.RC2 = RC2;
    in.Silent = false;
    std::optional<Procs::GetObcanCTP::Out> o;
    try {
        o = Procs::GetObcanCTP::call(fDM->RAConnection(), in);
    } catch (const std::exception &e) {
        loadFailed(e, QStringLiteral("GetObcanCTP"));
        return false;
    }
    // A missing residence row is not a failure. The card still opens with the address empty and
    // m_verZaznam left clear, so the save sends no ver_ctp.
    if (!o)
        return true;
    m_verZaznam = o->ver_ctp;
    selectName(frAdresa1->AComboBoxNazUlica, o->TP_NazUlica);
    selectName(frAdresa1->AComboBoxCObce, o->TP_NazCObce);
    // A missing address id becomes 0.
    frAdresa1->IdAdresa = o->TP_IdAdresa.value_or(0);
    const bool bez = o->TP_Bez.value_or(false);
    // The no-address box is set only when the flag came back at all. When the flag is true its
    // click handler is run directly, because setChecked does not emit clicked.
    if (o->TP_Bez) {
        frAdresa1->CheckBoxTPvObci->setChecked(bez);
        if (bez)
            frAdresa1->CheckBoxTPvObciClick();
    }
    // House, orientation and flat numbers and the postal codes are filled only for a residence
    // with an address. Obec and Okres are filled either way.
    if (!bez) {
        frAdresa1->EditDadozCisDomu->setText(number(o->TP_CisDomu));
        frAdresa1->EditDadozCisOrien->setText(number(o->TP_CisOrien));
        frAdresa1->EditDadozCisOrienZn->setText(o->TP_CisOrienZn.trimmed());
        frAdresa1->EditDadozByt->setText(o->TP_CisByt.trimmed());
        frAdresa1->EditDadozPCD->setText(o->TP_PCD.trimmed());
        frAdresa1->EditDadozPSC->setText(o->TP_PSC.trimmed());
    }
    frAdresa1->EditDadozObec->setText(o->TP_Obec.trimmed());
    frAdresa1->EditDadozOkres->setText(o->TP_Okres.trimmed());
    CheckBoxVolby->setChecked(o->Volby.value_or(false));
    CheckBoxZapisEP->setChecked(o->VolbyEP.value_or(false));
    // An invalid request date leaves the date field untouched.
    if (o->ZiadostDna.isValid())
        frDatumZiadostEP->EditDadozDatum->setText(dateText(o->ZiadostDna));
    EditDadozVolebnyObvod->setText(o->VolObvSt.trimmed());
    EditDadozPrvyRok->setText(o->PrveVolbyEP.trimmed());
    return true;
}

void TfKartaCudzWithSkola::FormShow()
{
    WaitCursor wait;
    // m_loading stays set while fields are filled and is cleared on every exit path. m_close is
    // set only when the load fails.
    m_loading = true;
    m_close = false;
    // Version stamps are cleared first, so a new card sends none and a reload never reuses stale
    // ones.
    m_verOsoby.clear();
    m_verZaznam.clear();
    const bool novy = jeNovy();
    bool ok = true;
    try {
        // A new card only fills the address lists. An existing card reads the person, fills the
        // lists and then reads the residence, so selectName looks for the street and municipality
        // in lists that are already filled.
        if (novy) {
            fillLists();
        } else {
            if (MainForm)
                MainForm->ListBoxLogAdd(QStringLiteral("Otváram kartu (cTP) (%1/%2)").arg(RC1, RC2));
            ok = NacitajOsobu();
            if (ok) {
                if (MainForm)
                    MainForm->ListBoxLogUpdLast(
                        QStringLiteral("Otváram kartu (cTP) %1 (%2/%3)").arg(celeMeno(), RC1, RC2));
                fDM->GetLocalParams();
                fillLists();
                ok = NacitajCTP();
            }
        }
    } catch (const std::exception &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        ok = false;
    }
    if (!ok) {
        m_close = true;
        m_loading = false;
        return;
    }
    PageControlKarta->setCurrentWidget(tsAdresa);
    frSkolyD1->Cudzinec = true;
    nastavZiaka(frSkolyD1, RC1, RC2, !novy);
    // The schools tab appears only for an existing card, and then when the data module's SkoCudzB
    // is set or the pupil already has school rows.
    setPageShown(tsSkola, !novy && (fDM->SkoCudzB || frSkolyD1->rowCount() > 0));

    // NastavEU runs after loading, so the EP fields' enabled state matches the loaded boxes.
    NastavEU();
    nastavVek(frKartaStred1->frRCDadoz1->EditDadozDatNar->text().trimmed(), QString());
    // Save starts disabled because nothing has changed yet.
    btnUloz->setEnabled(false);
    btnUloz->setVisible(m_edit);
    m_loading = false;
}

bool TfKartaCudzWithSkola::RecordTest()
{
    // The current tab is restored only when every check passes. A failure after the address test
    // leaves the address tab shown.
    QWidget *before = PageControlKarta->currentWidget();
    m_question = true;
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    auto &dialogs = DialogService::instance();
    const bool novy = jeNovy();

    // For an existing record potvrdZmenuRC gets the loaded numbers, and a refusal stops the save.
    if (!novy && !potvrdZmenuRC(RC1, RC2))
        return false;
    if (!frPrMeno1->EditDadozMenoPrTest() || !rc->EditDadozRCTest())
        return false;
    const QString rc1 = rc->rc1(), rc2 = rc->rc2();
    const QVariantMap binds{{QStringLiteral(":RC1"), rc1}, {QStringLiteral(":RC2"), rc2}};
    const QString cislo = rc1 + QLatin1Char('/') + rc2;
    try {
        // The duplicate query runs for a new card or when the number was changed. An unchanged
        // existing number would otherwise find its own row.
        if (novy || rc1 != RC1.trimmed() || rc2 != RC2.trimmed()) {
            QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
                                        QStringLiteral("SELECT 1 FROM v_LD_Osoby WHERE RC1 = :RC1 AND RC2 = :RC2"), binds);
            if (q.next()) {
                ZqFunctions::ZobrazChybu(tr("Rodné číslo ") + cislo + tr(" už existuje v tabuľke Osoby"),
                                         rc->EditDadozRC1, QMessageBox::Critical, true);
                return false;
            }
        }
        // The deceased register is checked on every save, for new and existing cards alike.
        QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
                                    QStringLiteral("SELECT 1 FROM VyradUM WHERE RC1 = :RC1 AND RC2 = :RC2"), binds);
        if (q.next()) {
            ZqFunctions::ZobrazChybu(tr("Rodné číslo ") + cislo + tr(" už existuje v evidencii zomrelých"),
                                     rc->EditDadozRC1, QMessageBox::Critical, true);
            return false;
        }
        // The address tab is shown before its test, so a field the test reports is visible.
        PageControlKarta->setCurrentWidget(tsAdresa);
        bool ok = false;
        frAdresa1->frAdresaTest(ok);
        if (!ok)
            return false;
    } catch (const std::exception &e) {
        dialogs.error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e));
        return false;
    }
    if (!frDatumZiadostEP->EditDadozDatum->text().trimmed().isEmpty()) {
        bool stop = false;
        frDatumZiadostEP->TestDatumIsOK(stop, frDatumZiadostEP->EditDadozDatum);
        if (stop)
            return false;
    }
    const QString rok = EditDadozPrvyRok->text().trimmed();
    // The comparison is on strings, which orders four-digit years like numbers. So "2003" is
    // rejected and "2019" passes.
    if (!rok.isEmpty() && rok < QLatin1String("2004")) {
        ZqFunctions::ZobrazChybu(tr("Voľby do EP od roku 2004"), EditDadozPrvyRok, QMessageBox::Critical, true);
        return false;
    }
    PageControlKarta->setCurrentWidget(before);
    return true;
}

bool TfKartaCudzWithSkola::InsertOrUpdate()
{
    WaitCursor wait;
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    // Current_RC1 and Current_RC2 take the edited numbers, which also feed the request.
    fDM->Current_RC1 = rc->EditDadozRC1->text();
    fDM->Current_RC2 = rc->EditDadozRC2->text();

    Procs::sp_RA_cTP::In in;
    in.RC1 = fDM->Current_RC1;
    in.RC2 = fDM->Current_RC2;
    RecordValues::fill(in, frPrMeno1->value());
    // An unparsable birth date leaves DatNar unset instead of sending an invalid date.
    if (const QDate d = DateText::parseDate(rc->EditDadozDatNar->text().trimmed()); d.isValid())
        in.DatNar = d;
    RecordValues::fill(in, frMiestoNar1->value());
    const int pohlavie = frKartaStred1->AComboBoxPohlavie->currentIndex();
    // The load mapping is used in reverse: item 0 gives "M" and item 1 gives "Z". No selection
    // leaves Pohlavie unset.
    if (pohlavie == 0 || pohlavie == 1)
        in.Pohlavie = pohlavie == 0 ? QStringLiteral("M") : QStringLiteral("Z");
    in.COP = EditDadozCOP->text().trimmed();
    in.StatObc = EditDadozStatPrisl->text().trimmed();
    in.ObcanEU = CheckBoxEU->isChecked();
    // ObcanSR is always false on this card.
    in.ObcanSR = false;
    const bool bez = frAdresa1->CheckBoxTPvObci->isChecked();
    in.TP_Bez = bez;
    in.IdAdresa = frAdresa1->IdAdresa;
    // The flat number is sent only for a residence with an address.
    if (!bez)
        in.CisByt = frAdresa1->EditDadozByt->text();
    in.Volby = CheckBoxVolby->isChecked();
    // The EP details are sent only while the EP box is ticked. Otherwise VolbyEP and its fields
    // stay unset.
    if (CheckBoxZapisEP->isChecked()) {
        in.VolbyEP = true;
        if (const QDate d = DateText::parseDate(frDatumZiadostEP->EditDadozDatum->text().trimmed()); d.isValid())
            in.ZiadostDna = d;
        if (const QString rok = EditDadozPrvyRok->text().trimmed(); !rok.isEmpty())
            in.PrveVolbyEP = rok;
        in.VolObvSt = EditDadozVolebnyObvod->text();
    }
    const bool novy = jeNovy();
    // The Orig numbers identify the stored row. An existing card sends the loaded RC1/RC2, so a
    // changed number is found by its old value. A new card sends the typed numbers.
    in.RC1_Orig = novy ? rc->EditDadozRC1->text() : RC1;
    in.RC2_Orig = novy ? rc->EditDadozRC2->text() : RC2;
    // A new card registers a person nobody has; a saved one must still be as it was read.
    if (novy)
        in.NovyPobyt = true;
    // Each version stamp is sent only when one was loaded.
    if (!m_verOsoby.isEmpty())
        in.ver_osoby = m_verOsoby;
    if (!m_verZaznam.isEmpty())
        in.ver_ctp = m_verZaznam;

    const QString log = (novy ? QStringLiteral("Vkladám nový záznam (cTP) ")
                              : QStringLiteral("Aktualizujem údaje na karte (cTP) "))
                        + celeMeno() + QStringLiteral(" (") + rc->rc1() + QLatin1Char('/') + rc->rc2()
                        + QStringLiteral(")...");
    bool ok = false;
    try {
        // zapisSLogom runs the procedure under the log text. On an exception the last log entry is
        // closed with the error text, and the error is shown.
        ok = zapisSLogom(log, [&] { Procs::sp_RA_cTP::call(fDM->RAConnection(), in); });
    } catch (const std::exception &e) {
        const QString message = ZqFunctions::GetAdsErrorText(e);
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(message);
        DialogService::instance().error(this, windowTitle(), message);
        return false;
    }
    // Accepted is set only on success. It becomes the modal result that otvor returns.
    if (ok)
        setResult(QDialog::Accepted);
    return ok;
}
