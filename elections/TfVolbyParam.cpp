/*
 * Edits the election parameters kept on MainForm: the kind (1-7), the first-round date and hour,
 * and the notice mode and flat-number flag. For a presidential election it also edits the
 * second-round date, hour and flag. FormShow loads the values once, on the first show. m_loading
 * is set while it runs, and at the end the form is marked unchanged and Save is disabled. Choosing
 * a kind sets the header, date label and notebook page from kKinds. saveRecord runs RecordTest and
 * writes to MainForm only when it passes. Enter is routed through EnterAkoTab by the event filter.
 */
#include "TfVolbyParam.h"

#include "DialogService.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "TfrHodiny.h"
#include "ZqFunctions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// page is an index into NoteBookVolby: 0 is the empty page, 1 the regional page and 2 the
// presidential page. These are the pages in the order buildUi adds them.
struct Kind
{
    const char *button;
    const char *header;
    const char *dateLabel;
    int page;
};

// By kind 1-7: the radio button, the header, the date label and the notebook page.
const Kind kKinds[7] = {
    {"Voľby do Národnej rady SR", "    Voľby do Národnej rady Slovenskej republiky", "Voľby sa konajú dňa:", 0},
    {"Komunálne voľby", "    Voľby do orgánov samosprávy obcí", "Voľby sa konajú dňa:", 0},
    {"Voľby do samosprávnych krajov", "    Voľby do orgánov samosprávnych krajov", "Voľby sa konajú dňa:", 1},
    {"Voľby prezidenta SR", "    Voľby prezidenta Slovenskej republiky", "Voľby sa konajú dňa:", 2},
    {"Voľby do Európskeho parlamentu", "    Voľby do Európskeho parlamentu", "Voľby sa konajú dňa:", 0},
    {"Referendum", "    Referendum", "Referendum sa koná dňa:", 0},
    {"Miestne referendum", "    Miestne referendum / na území samosprávneho kraja", "Referendum sa koná dňa:", 0},
};

// Must equal the page given for kind 4 in kKinds. Save chooses by the current page, not by the
// kind.
constexpr int kPagePrezident = 2;

// Accepts day and month with or without a leading zero, with a four-digit year. Anything else
// gives an invalid QDate.
QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

// Keeps every other font attribute of the widget, including strike-out.
void setBold(QWidget *w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

// The kind buttons get the group ids 1-7, so checkedId equals the stored kind. Each button's click
// and each edit mark the form changed. Enter is filtered on the buttons and boxes, and Escape
// restores an edit's text from when it was entered.
TfVolbyParam::TfVolbyParam(QWidget *parent)
    : SaveCloseDialog(parent),
      rbParlament(new QRadioButton(this)),
      rbKomunal(new QRadioButton(this)),
      rbVUC(new QRadioButton(this)),
      rbPrezident(new QRadioButton(this)),
      rbEP(new QRadioButton(this)),
      rbReferendum(new QRadioButton(this)),
      rbMRef(new QRadioButton(this)),
      PanelHlavicka(new QLabel(tr("    Voľby do Národnej rady Slovenskej republiky"), this)),
      PanelDatum(new QWidget(this)),
      frDatumVolby(new TfrDatum(PanelDatum)),
      frHodiny1k(new TfrHodiny(PanelDatum)),
      NoteBookVolby(new QStackedWidget(this)),
      CheckBoxVUCDruheKolo(new QCheckBox(tr("Druhé kolo voľby predsedu samosprávneho kraja"))),
      BevelVUC(new QFrame),
      LabelPrezident(new QLabel(tr("     Ak ani jeden z kandidátov na prezidenta nezíska nadpolovičnú väčšinu "
                                   "platných hlasov oprávnených voličov, bude sa druhé kolo"))),
      frDatum2k(new TfrDatum),
      frHodiny2k(new TfrHodiny),
      CheckBoxPrezidentDruheKolo(new QCheckBox(tr("Druhé kolo volieb prezidenta Slovenskej republiky"))),
      PanelPodRbOznam(new QGroupBox(this)),
      rbOznamDom(new QRadioButton(tr("Jedno oznámenie pre domácnosť"), PanelPodRbOznam)),
      rbOznamMeno(new QRadioButton(tr("Oznámenie pre každého voliča"), PanelPodRbOznam)),
      CheckBox_Byt(new QCheckBox(tr("Zobraziť číslo bytu /zoznam voličov, oznámenia/"), this)),
      btnUlozit(new QPushButton(tr("&Uložiť"), this)),
      btnKoniec(new QPushButton(tr("&Koniec"), this)),
      m_kinds(new QButtonGroup(this))
{
    setWindowTitle(tr("Parametre volieb, referenda..."));
    // The order must match kKinds. Index i is kind i + 1.
    m_kindButtons = {rbParlament, rbKomunal, rbVUC, rbPrezident, rbEP, rbReferendum, rbMRef};
    for (int i = 0; i < m_kindButtons.size(); ++i) {
        m_kindButtons.at(i)->setText(tr(kKinds[i].button));
        m_kinds->addButton(m_kindButtons.at(i), i + 1);
        // clicked fires only on user action, not on setChecked. FormShow therefore calls
        // kindClicked itself after checking the stored kind.
        connect(m_kindButtons.at(i), &QRadioButton::clicked, this, [this, i] { kindClicked(m_kindButtons.at(i)); });
        m_kindButtons.at(i)->installEventFilter(this);
    }
    buildUi();
    setSaveButton(btnUlozit);

    for (QCheckBox *box : {CheckBoxPrezidentDruheKolo, CheckBox_Byt}) {
        connect(box, &QCheckBox::clicked, this, [this, box] { boxClicked(box); });
        box->installEventFilter(this);
    }
    for (QRadioButton *rb : {rbOznamDom, rbOznamMeno}) {
        connect(rb, &QRadioButton::clicked, this, [this, rb] { noticeClicked(rb); });
        rb->installEventFilter(this);
    }
    // Once the household choice is on, the per-voter choice is disabled.
    connect(rbOznamDom, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbOznamMeno->setEnabled(false);
    });
    // The per-voter choice is always shown struck through.
    QFont struck = rbOznamMeno->font();
    struck.setStrikeOut(true);
    rbOznamMeno->setFont(struck);

    for (TEditDadoz *edit : {frDatumVolby->EditDadozDatum, frHodiny1k->EditDadozCas, frDatum2k->EditDadozDatum,
                             frHodiny2k->EditDadozCas}) {
        // textEdited comes only from typing; m_loading also blocks it during FormShow.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (!m_loading)
                markChanged();
        });
        rememberOnEntry(edit);
    }
    connect(frDatum2k->EditDadozDatum, &TEditDadoz::entered, this, &TfVolbyParam::Datum2kEnter);
    connect(frHodiny1k->EditDadozCas, &TEditDadoz::entered, this, &TfVolbyParam::Hodiny1kEnter);
    connect(frHodiny2k->EditDadozCas, &TEditDadoz::entered, this, &TfVolbyParam::Hodiny2kEnter);
    connect(btnUlozit, &QPushButton::clicked, this, &SaveCloseDialog::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &SaveCloseDialog::btnKoniecClick);
}

// Resets the current district and btn_OK on fDM before a new dialog is shown. The callback gives
// the dialog its title.
void TfVolbyParam::showFromMenu(QAction *reopenItem)
{
    fDM->btn_OK = false;
    fDM->Current_Okrsok = 0;
    MainForm->ShowForm(
        new TfVolbyParam(MainForm), [](QDialog *d) { d->setWindowTitle(tr("Parametre volieb, referenda")); },
        reopenItem);
}

// The three notebook pages are added in the order 0, 1, 2 that kKinds refers to. The notice group
// is disabled, so the notice mode shows but cannot be changed here.
void TfVolbyParam::buildUi()
{
    auto *kinds = new QFrame(this);
    kinds->setFrameShape(QFrame::StyledPanel);
    auto *kindsLayout = new QVBoxLayout(kinds);
    for (QRadioButton *rb : m_kindButtons)
        kindsLayout->addWidget(rb);
    kindsLayout->addStretch();

    PanelHlavicka->setAutoFillBackground(true);
    PanelHlavicka->setStyleSheet(QStringLiteral("QLabel { background: #c0c0c0; font-weight: bold; padding: 4px; }"));
    PanelHlavicka->setMinimumHeight(26);

    frDatumVolby->LabelDatum->setText(tr(kKinds[0].dateLabel));
    auto *datum = new QHBoxLayout(PanelDatum);
    datum->setContentsMargins(0, 0, 0, 0);
    datum->addWidget(frDatumVolby);
    datum->addWidget(frHodiny1k);
    datum->addStretch();

    NoteBookVolby->addWidget(new QWidget);
    auto *vuc = new QWidget;
    auto *vucLayout = new QVBoxLayout(vuc);
    BevelVUC->setFrameShape(QFrame::HLine);
    vucLayout->addWidget(BevelVUC);
    vucLayout->addWidget(CheckBoxVUCDruheKolo);
    vucLayout->addStretch();
    NoteBookVolby->addWidget(vuc);
    auto *prez = new QWidget;
    auto *prezLayout = new QVBoxLayout(prez);
    LabelPrezident->setWordWrap(true);
    frDatum2k->LabelDatum->setText(tr("volieb konať dňa:"));
    auto *round2 = new QHBoxLayout;
    round2->addWidget(frDatum2k);
    round2->addWidget(frHodiny2k);
    round2->addStretch();
    prezLayout->addWidget(LabelPrezident);
    prezLayout->addLayout(round2);
    prezLayout->addWidget(CheckBoxPrezidentDruheKolo);
    prezLayout->addStretch();
    NoteBookVolby->addWidget(prez);

    auto *right = new QVBoxLayout;
    right->addWidget(PanelHlavicka);
    right->addWidget(PanelDatum);
    right->addWidget(NoteBookVolby, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(kinds);
    top->addLayout(right, 1);

    auto *oznam = new QVBoxLayout(PanelPodRbOznam);
    oznam->addWidget(rbOznamDom);
    oznam->addWidget(rbOznamMeno);
    PanelPodRbOznam->setEnabled(false);

    // Neither button becomes the default, so Enter does not press Save or Close.
    btnUlozit->setAutoDefault(false);
    btnKoniec->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox_Byt);
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(PanelPodRbOznam);
    layout->addLayout(buttons);
    resize(760, 380);
}

// checkedId is -1 while no kind is checked; that is reported as 0, otherwise the kind is 1-7.
int TfVolbyParam::druh() const
{
    return qMax(0, m_kinds->checkedId());
}

// The fields load only on the first show. Later shows keep what the user has typed.
void TfVolbyParam::showEvent(QShowEvent *event)
{
    SaveCloseDialog::showEvent(event);
    if (!m_shown)
        FormShow();
}

// A stored kind outside 1-7 leaves no button checked and the kind panels hidden. kindClicked and
// noticeClicked mark the form changed, hence the reset at the end. Second-round values load only
// for kind 4 and are cleared for any other kind. The regional second-round box is always unchecked
// and hidden.
void TfVolbyParam::FormShow()
{
    m_shown = true;
    if (MainForm)
        MainForm->ListBoxLogAdd(tr("Otváram parametre volieb, referenda..."));
    m_loading = true;
    const int kind = MainForm ? MainForm->Druh_Volieb : 0;
    if (kind >= 1 && kind <= 7) {
        m_kindButtons.at(kind - 1)->setChecked(true);
        kindClicked(m_kindButtons.at(kind - 1));
    }
    const bool naMeno = MainForm && MainForm->Oznamenia_NaMeno;
    rbOznamMeno->setChecked(naMeno);
    rbOznamDom->setChecked(!naMeno);
    if (!naMeno)
        noticeClicked(rbOznamDom);
    frDatumVolby->EditDadozDatum->setText(MainForm ? MainForm->Datum1k : QString());
    frHodiny1k->EditDadozCas->setText(MainForm ? MainForm->Cas1k : QString());
    CheckBoxVUCDruheKolo->setChecked(false);
    CheckBoxVUCDruheKolo->hide();
    BevelVUC->hide();
    CheckBox_Byt->setChecked(MainForm && MainForm->Volby_CisByt);
    setBold(CheckBox_Byt, CheckBox_Byt->isChecked());
    if (kind == 4) {
        CheckBoxPrezidentDruheKolo->setChecked(MainForm->Prez2k);
        frDatum2k->EditDadozDatum->setText(MainForm->Datum2k);
        frHodiny2k->EditDadozCas->setText(MainForm->Cas2k);
    } else {
        CheckBoxPrezidentDruheKolo->setChecked(false);
        frDatum2k->EditDadozDatum->clear();
        frHodiny2k->EditDadozCas->clear();
    }
    setBold(CheckBoxPrezidentDruheKolo, CheckBoxPrezidentDruheKolo->isChecked());
    showKindPanels();
    m_loading = false;
    setChanged(false);
    btnUlozit->setEnabled(false);
}

// With no kind chosen, the header, the date fields and the notebook are hidden and disabled.
void TfVolbyParam::showKindPanels()
{
    const bool any = druh() > 0;
    for (QWidget *w : {static_cast<QWidget *>(PanelHlavicka), PanelDatum, static_cast<QWidget *>(NoteBookVolby)}) {
        w->setVisible(any);
        w->setEnabled(any);
    }
}

// The form is marked changed before the index test, so an unknown button still marks it. The
// header, label and page change only while the header panel is shown.
void TfVolbyParam::kindClicked(QRadioButton *button)
{
    for (QRadioButton *rb : m_kindButtons)
        setBold(rb, rb == button);
    showKindPanels();
    markChanged();
    if (!PanelHlavicka->isHidden()) {
        const int i = m_kindButtons.indexOf(button);
        if (i < 0)
            return;
        PanelHlavicka->setText(tr(kKinds[i].header));
        frDatumVolby->LabelDatum->setText(tr(kKinds[i].dateLabel));
        NoteBookVolby->setCurrentIndex(kKinds[i].page);
    }
}

void TfVolbyParam::boxClicked(QCheckBox *box)
{
    setBold(box, box->isChecked());
    markChanged();
}

// Only the clicked choice is bold.
void TfVolbyParam::noticeClicked(QRadioButton *button)
{
    setBold(rbOznamDom, button == rbOznamDom);
    setBold(rbOznamMeno, button == rbOznamMeno);
    // A struck-through font is kept on the per-voter choice, bold or not.
    QFont f = rbOznamMeno->font();
    f.setStrikeOut(true);
    rbOznamMeno->setFont(f);
    if (rbOznamDom->isChecked())
        rbOznamMeno->setEnabled(false);
    markChanged();
}

// All edits share m_enterText, which holds the text of the last edit entered. Escape (0x1b) writes
// that text back, selects it and clears the key through the reference.
void TfVolbyParam::rememberOnEntry(TEditDadoz *edit)
{
    connect(edit, &TEditDadoz::entered, this, [this, edit] { m_enterText = edit->text(); });
    connect(edit, &TEditDadoz::keyPressed, this, [this, edit](QChar &key) {
        if (key != QChar(0x1b))
            return;
        key = QChar();
        edit->setText(m_enterText);
        edit->selectAll();
    });
}

// Fills the second-round date only when the first is set and the second is still empty. It uses
// the first date plus 14 days, the same weekday two weeks later. A first date that does not parse
// is reported through TestDatum on the first field instead.
void TfVolbyParam::Datum2kEnter()
{
    const QString first = frDatumVolby->EditDadozDatum->text().trimmed();
    if (first.isEmpty() || !frDatum2k->EditDadozDatum->text().trimmed().isEmpty())
        return;
    const QDate d = parseDate(first);
    if (!d.isValid()) {
        bool stop = false;
        frDatumVolby->TestDatum(stop, frDatumVolby->EditDadozDatum);
        return;
    }
    frDatum2k->EditDadozDatum->setText(d.addDays(14).toString(QStringLiteral("dd.MM.yyyy")));
    markChanged();
}

// An empty first-round hour becomes 7.00.
void TfVolbyParam::Hodiny1kEnter()
{
    if (frHodiny1k->EditDadozCas->text().trimmed().isEmpty()) {
        frHodiny1k->EditDadozCas->setText(QStringLiteral("7.00"));
        markChanged();
    }
}

// An empty second-round hour copies the first-round hour, else 7.00.
void TfVolbyParam::Hodiny2kEnter()
{
    if (!frHodiny2k->EditDadozCas->text().trimmed().isEmpty())
        return;
    const QString first = frHodiny1k->EditDadozCas->text().trimmed();
    frHodiny2k->EditDadozCas->setText(first.isEmpty() ? QStringLiteral("7.00") : first);
    markChanged();
}

// When EnterAkoTab handles the key, the event is consumed and goes no further.
bool TfVolbyParam::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && ZqFunctions::EnterAkoTab(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
        return true;
    return SaveCloseDialog::eventFilter(watched, event);
}

// The checks run in order: kind, first-round date, first-round hour. For kind 4 the second-round
// date and hour follow, then the order of the dates. The first failure stops the check and leaves
// CanClose false. For kind 4 the presidential page is shown first, so a failing second-round field
// can be seen.
void TfVolbyParam::RecordTest(bool &CanClose)
{
    CanClose = false;
    setChanged(true);
    if (druh() == 0) {
        DialogService::instance().error(this, tr("Chyba"), tr("Zadajte druh volieb / referenda !"));
        rbParlament->setFocus();
        return;
    }
    bool stop = false;
    frDatumVolby->TestDatumIsOK(stop, frDatumVolby->EditDadozDatum);
    if (stop)
        return;
    frHodiny1k->TestCasIsOK(stop, frHodiny1k->EditDadozCas);
    if (stop)
        return;
    if (druh() == 4) {
        NoteBookVolby->setCurrentIndex(kPagePrezident);
        frDatum2k->TestDatumIsOK(stop, frDatum2k->EditDadozDatum);
        if (stop)
            return;
        frHodiny2k->TestCasIsOK(stop, frHodiny2k->EditDadozCas);
        if (stop)
            return;
        // The second round must be strictly later; the same day as the first round is rejected.
        if (parseDate(frDatum2k->EditDadozDatum->text()) <= parseDate(frDatumVolby->EditDadozDatum->text())) {
            DialogService::instance().error(this, tr("Chyba"),
                                            tr("Dátum druhého kola volieb musí byť vyšší ako dátum prvého kola !"));
            frDatum2k->EditDadozDatum->setFocus();
            return;
        }
    }
    CanClose = true;
}

// Save runs only after RecordTest passes. The return value says whether it was saved.
bool TfVolbyParam::saveRecord()
{
    bool canClose = false;
    RecordTest(canClose);
    if (!canClose)
        return false;
    Save();
    return true;
}

// VUC2k is always cleared. The presidential page is reached only for kind 4, so the other kinds
// clear all second-round values.
void TfVolbyParam::Save()
{
    if (!MainForm)
        return;
    TMainForm &m = *MainForm;
    m.ListBoxLogAdd(tr("Aktualizujem parametre volieb, referenda..."));
    m.Druh_Volieb = druh();
    m.Oznamenia_NaMeno = rbOznamMeno->isChecked();
    m.Datum1k = frDatumVolby->EditDadozDatum->text().trimmed();
    m.Cas1k = frHodiny1k->EditDadozCas->text().trimmed();
    m.Volby_CisByt = CheckBox_Byt->isChecked();
    if (NoteBookVolby->currentIndex() == kPagePrezident) {
        m.Datum2k = frDatum2k->EditDadozDatum->text().trimmed();
        m.Cas2k = frHodiny2k->EditDadozCas->text().trimmed();
        m.VUC2k = false;
        m.Prez2k = CheckBoxPrezidentDruheKolo->isChecked();
    } else {
        m.Datum2k.clear();
        m.Cas2k.clear();
        m.VUC2k = false;
        m.Prez2k = false;
    }
    // Datum_Volieb is the second-round date only for a presidential election with its second-round
    // box checked. Otherwise it is the first-round date.
    m.Datum_Volieb = m.Druh_Volieb == 4 && m.Prez2k ? m.Datum2k : m.Datum1k;
    m.ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
}
