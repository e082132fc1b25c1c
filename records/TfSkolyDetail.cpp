/*
 * A dialog that shows, enters and edits one pupil's compulsory school attendance record in table
 * PSD, keyed by the pupil's RC1/RC2 and the validity date. The kind combo decides whether a school
 * belongs to the record at all, and the second combo switches between a school taken from the
 * linktokodrix.skoly code list and one typed by hand, where the foreign-school box governs the
 * state field. nacitajZaznam fills the widgets from a stored row, and FormShow sets up the panels
 * on the first show and clears the change flag. After that, any edit sets Dotaz and enables Save.
 * Saving runs KontrolaZaznamu and then UlozZaznam, which checks the row version and writes with
 * one MERGE in a transaction; closing with unsaved changes asks whether to save.
 */
#include "TfSkolyDetail.h"

#include "CodeListLookup.h"
#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DbTransaction.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "HelpPages.h"
#include "Kontroly.h"
#include "RecordPickers.h"
#include "RowChangedPrompt.h"
#include "RowVersion.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlError>
#include <QStackedWidget>

namespace {

// Kinds 0 (compulsory attendance) and 1 (admission before age 6) carry a school. Kinds 2
// (deferral) and 3 (exemption) carry none, so their panels are disabled and their school columns
// are bound as NULL.
bool sSkolou(int druh)
{
    return druh == 0 || druh == 1;
}

// A null QVariant that still carries the QString type, so a bound NULL keeps a type for the driver
// instead of being an invalid variant.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

TfSkolyDetail::TfSkolyDetail(QWidget *parent) : QDialog(parent)
{
    buildUi();
    setProperty("helpTopic", 12915);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::open(QStringLiteral("skolska-dochadzka.chm"), this); });
    // Every TEditDadoz in the dialog, except the date frame's own editor, is attached to
    // FrameInput.
    for (TEditDadoz *e : findChildren<TEditDadoz *>())
        if (e != frDatumObdOd->EditDadozDatum)
            FrameInput::attach(e);
    // The age is counted from the validity date, so leaving that field recomputes it.
    connect(frDatumObdOd->EditDadozDatum, &TEditDadoz::exited, this, &TfSkolyDetail::VypocitajVekZiaka);
    connect(frDatumObdOd->EditDadozDatum, &TEditDadoz::tabExit, this, [this] { TestDatum(); });
    connect(AComboBoxDruh, &TAComboBox::currentIndexChanged, this, &TfSkolyDetail::AComboBoxDruhChange);
    connect(AComboBoxRucne, &TAComboBox::currentIndexChanged, this, &TfSkolyDetail::AComboBoxRucneChange);
    connect(chkZahr, &QCheckBox::clicked, this, &TfSkolyDetail::chkZahrClick);
    FrameInput::enterAsTab(chkZahr);
    // The code held on entry lets EditDadozKodSkoExit reload the school only when the code really
    // changed; an empty code is filled with the office's catchment school at once.
    connect(EditDadozKodSko, &TEditDadoz::entered, this, [this] {
        m_kodNaVstupe = EditDadozKodSko->text();
        PanelPodKodSkoEnterExit();
    });
    connect(EditDadozKodSko, &TEditDadoz::exited, this, &TfSkolyDetail::EditDadozKodSkoExit);
    connect(EditDadozKodSko, &TEditDadoz::tabExit, this, [this] { TestKodSko(); });
    connect(EditDadozKodSko, &TEditDadoz::buttonClicked, this, &TfSkolyDetail::pickKod);
    connect(EditDadozNazovR, &TEditDadoz::tabExit, this, [this] { TestNazovR(); });
    connect(EditDadozObecR, &TEditDadoz::tabExit, this, [this] { TestObecR(); });
    connect(EditDadozObecR, &TEditDadoz::buttonClicked, this, &TfSkolyDetail::pickObec);
    connect(EditDadozStatR, &TEditDadoz::tabExit, this, [this] { TestStatR(); });
    connect(EditDadozStatR, &TEditDadoz::buttonClicked, this, &TfSkolyDetail::pickStat);
    connect(btnUloz, &QPushButton::clicked, this, &TfSkolyDetail::btnUlozClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfSkolyDetail::reject);
    // Every input edit goes through zmena, which ignores changes made while m_loading is set, so
    // filling the form programmatically never marks it changed.
    FrameInput::watchChanges(this, [this] { zmena(); });
    // What the dialog shows of the pupil and of a listed school is no change of the record.
    for (TEditDadoz *e : {EditDadozZiak, EditDadozDatNar, EditDadozVek, EditDadozUlicaC, EditDadozObecC, EditDadozPSCC})
        disconnect(e, &QLineEdit::textChanged, this, nullptr);
}

void TfSkolyDetail::buildUi()
{
    setWindowTitle(tr("Povinná školská dochádzka"));
    auto *grid = new QGridLayout(this);
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    frDatumObdOd = new TfrDatum(this);
    frDatumObdOd->LabelDatum->setText(tr("Platnosť od:"));
    EditDadozZiak = new TEditDadoz(this);
    EditDadozDatNar = new TEditDadoz(this);
    EditDadozVek = new TEditDadoz(this);
    // Pupil data is display only: it is locked and kept out of the tab order.
    for (TEditDadoz *e : {EditDadozZiak, EditDadozDatNar, EditDadozVek}) {
        ZqFunctions::SetEditReadOnly(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    EditDadozDatNar->setAlignment(Qt::AlignCenter);
    EditDadozVek->setAlignment(Qt::AlignCenter);
    AComboBoxDruh = new TAComboBox(this);
    // The item order defines the kind values 0 to 3 that sSkolou, TestDruhAVek and the Druh column
    // use, so items must not be reordered.
    AComboBoxDruh->addItems(
        {tr("Povinná školská dochádzka - §19 ods. 3 zákona č. 245/2008 Z.z."),
         tr("Prijatie dieťaťa na plnenie školskej dochádzky, ktoré nedovŕšilo 6 rok veku - §19 ods. 8 zákona"),
         tr("Odklad /dodatočný odklad/ plnenia povinnej školskej dochádzky - §19 ods. 7 zákona"),
         tr("Vzdelávanie sa neposkytuje /oslobodený(á) od povinnosti dochádzať do školy/ - §19 ods. 9 zákona")});
    PanelPodRucne = new QWidget(this);
    auto *rucne = new QHBoxLayout(PanelPodRucne);
    rucne->setContentsMargins(0, 0, 0, 0);
    AComboBoxRucne = new TAComboBox(PanelPodRucne);
    // Index 0 means a school from the code list and index 1 a school typed by hand. The same
    // numbers select the NoteBookSkola pages, added below in that order, and become the stored
    // Rucne flag.
    AComboBoxRucne->addItems({tr("Vybrať školu z číselníka"), tr("Zadať údaje o škole ručne")});
    rucne->addWidget(label(tr("Údaje o škole"), AComboBoxRucne));
    rucne->addWidget(AComboBoxRucne, 1);
    PanelPodKodSko = new QWidget(this);
    auto *kod = new QHBoxLayout(PanelPodKodSko);
    kod->setContentsMargins(0, 0, 0, 0);
    EditDadozKodSko = new TEditDadoz(PanelPodKodSko);
    // Nine characters match the width that EditDadozKodSkoExit pads digit codes to and the char(9)
    // cast in the MERGE.
    EditDadozKodSko->setMaxLength(9);
    // Room for ten digits plus 24 pixels for the picker button.
    EditDadozKodSko->setFixedWidth(EditDadozKodSko->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 24);
    LabelKodSko = label(tr("Kód školy"), EditDadozKodSko);
    kod->addWidget(LabelKodSko);
    kod->addWidget(EditDadozKodSko);
    kod->addStretch();

    PanelPodSkola = new QWidget(this);
    auto *skola = new QVBoxLayout(PanelPodSkola);
    skola->setContentsMargins(0, 0, 0, 0);
    NoteBookSkola = new QStackedWidget(PanelPodSkola);
    skola->addWidget(NoteBookSkola);
    auto *pageC = new QGroupBox(tr("Škola z číselníka"), NoteBookSkola);
    auto *gc = new QGridLayout(pageC);
    MemoNazovC = new QPlainTextEdit(pageC);
    MemoNazovC->setReadOnly(true);
    MemoNazovC->setFixedHeight(48);
    MemoNazovC->setFocusPolicy(Qt::NoFocus);
    EditDadozUlicaC = new TEditDadoz(pageC);
    EditDadozObecC = new TEditDadoz(pageC);
    EditDadozPSCC = new TEditDadoz(pageC);
    for (TEditDadoz *e : {EditDadozUlicaC, EditDadozObecC, EditDadozPSCC}) {
        ZqFunctions::SetEditReadOnly(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    gc->addWidget(new QLabel(tr("Názov školy"), pageC), 0, 0);
    gc->addWidget(MemoNazovC, 0, 1, 1, 3);
    gc->addWidget(new QLabel(tr("Ulica a číslo domu"), pageC), 1, 0);
    gc->addWidget(EditDadozUlicaC, 1, 1, 1, 3);
    gc->addWidget(new QLabel(tr("Obec"), pageC), 2, 0);
    gc->addWidget(EditDadozObecC, 2, 1);
    gc->addWidget(new QLabel(tr("PSČ"), pageC), 2, 2);
    gc->addWidget(EditDadozPSCC, 2, 3);
    NoteBookSkola->addWidget(pageC);
    auto *pageR = new QGroupBox(tr("Škola zadaná ručne"), NoteBookSkola);
    auto *gr = new QGridLayout(pageR);
    EditDadozNazovR = new TEditDadoz(pageR);
    EditDadozNazovR->setMaxLength(120);
    chkZahr = new QCheckBox(tr("Zahraničná škola"), pageR);
    EditDadozUlicaR = new TEditDadoz(pageR);
    EditDadozUlicaR->setMaxLength(50);
    EditDadozObecR = new TEditDadoz(pageR);
    EditDadozObecR->setMaxLength(50);
    EditDadozPSCR = new TEditDadoz(pageR);
    EditDadozPSCR->setMaxLength(6);
    FrameInput::digitsOnly(EditDadozPSCR);
    PanelPodStatR = new QWidget(pageR);
    auto *stat = new QHBoxLayout(PanelPodStatR);
    stat->setContentsMargins(0, 0, 0, 0);
    EditDadozStatR = new TEditDadoz(PanelPodStatR);
    EditDadozStatR->setMaxLength(70);
    stat->addWidget(new QLabel(tr("Štát"), PanelPodStatR));
    stat->addWidget(EditDadozStatR, 1);
    gr->addWidget(label(tr("Názov školy"), EditDadozNazovR), 0, 0);
    gr->addWidget(EditDadozNazovR, 0, 1, 1, 3);
    gr->addWidget(chkZahr, 1, 1);
    gr->addWidget(label(tr("Ulica a číslo domu"), EditDadozUlicaR), 2, 0);
    gr->addWidget(EditDadozUlicaR, 2, 1, 1, 3);
    gr->addWidget(label(tr("Obec"), EditDadozObecR), 3, 0);
    gr->addWidget(EditDadozObecR, 3, 1);
    gr->addWidget(label(tr("PSČ"), EditDadozPSCR), 3, 2);
    gr->addWidget(EditDadozPSCR, 3, 3);
    gr->addWidget(PanelPodStatR, 4, 0, 1, 4);
    NoteBookSkola->addWidget(pageR);

    EditDadozPoznamka = new TEditDadoz(this);
    EditDadozPoznamka->setMaxLength(120);
    btnUloz = new QPushButton(tr("&Uložiť"), this);
    btnKoniec = new QPushButton(tr("&Koniec"), this);
    // Without auto-default, Enter pressed in a field does not trigger Save or Close.
    btnUloz->setAutoDefault(false);
    btnKoniec->setAutoDefault(false);

    int row = 0;
    grid->addWidget(frDatumObdOd, row++, 1);
    grid->addWidget(label(tr("Žiak"), EditDadozZiak), row, 0);
    grid->addWidget(EditDadozZiak, row++, 1, 1, 3);
    grid->addWidget(label(tr("Dátum narodenia"), EditDadozDatNar), row, 0);
    grid->addWidget(EditDadozDatNar, row, 1);
    grid->addWidget(label(tr("Vek žiaka"), EditDadozVek), row, 2);
    grid->addWidget(EditDadozVek, row++, 3);
    grid->addWidget(label(tr("Druh záznamu evidencie"), AComboBoxDruh), row, 0);
    grid->addWidget(AComboBoxDruh, row++, 1, 1, 3);
    grid->addWidget(PanelPodRucne, row++, 0, 1, 4);
    grid->addWidget(PanelPodKodSko, row++, 0, 1, 4);
    grid->addWidget(PanelPodSkola, row++, 0, 1, 4);
    grid->addWidget(label(tr("Poznámka"), EditDadozPoznamka), row, 0);
    grid->addWidget(EditDadozPoznamka, row++, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUloz);
    buttons->addWidget(btnKoniec);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(620);
    // The dialog takes the layout's size, so it stays compact whichever school page is shown.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TfSkolyDetail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs only once here. It sets m_shown itself, so showing the dialog again does not
    // reset the panels or the change flag.
    if (!m_shown)
        FormShow();
}

// m_loading is set for the whole setup, so the combo and text changes it causes neither count as
// edits nor run AComboBoxRucneChange's bookkeeping.
void TfSkolyDetail::FormShow()
{
    m_shown = true;
    m_loading = true;
    // A value already set by nacitajZaznam is kept; only a new record takes the combo's current
    // index.
    if (Current_rucne < 0)
        Current_rucne = AComboBoxRucne->currentIndex();
    Current_druh = AComboBoxDruh->currentIndex();
    NastavDruh();
    NastavKod();
    NastavSkolu();
    // A foreign school gets a free, pickable state field and no municipality picker. A domestic
    // school keeps the state field locked and offers the municipality picker instead.
    if (chkZahr->isChecked()) {
        PanelPodStatR->setEnabled(true);
        EditDadozStatR->setButtonVisible(true);
        EditDadozObecR->setButtonVisible(false);
        FrameInput::setLocked(EditDadozStatR, false);
    } else {
        PanelPodStatR->setEnabled(false);
        EditDadozStatR->setButtonVisible(false);
        EditDadozObecR->setButtonVisible(true);
        FrameInput::setLocked(EditDadozStatR, true);
    }
    // In view mode every editor, the picker buttons and the combos are locked and Save is hidden.
    // KontrolaZaznamu and FormCloseQuery then skip all checks.
    if (!editable) {
        for (TEditDadoz *e : findChildren<TEditDadoz *>()) {
            FrameInput::setLocked(e, true);
            e->setButtonVisible(false);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{AComboBoxDruh, AComboBoxRucne, chkZahr})
            w->setEnabled(false);
        frDatumObdOd->EditDadozDatum->setButtonVisible(false);
        btnUloz->hide();
    }
    // Save is disabled and Dotaz cleared only after the setup, so the setup's own setText calls
    // never leave the form looking changed.
    btnUloz->setEnabled(false);
    Dotaz = false;
    m_loading = false;
}

void TfSkolyDetail::zmena()
{
    if (m_loading)
        return;
    Dotaz = true;
    btnUloz->setEnabled(true);
}

void TfSkolyDetail::NastavDruh()
{
    const int druh = AComboBoxDruh->currentIndex();
    // The previous m_loading value is restored rather than cleared, because FormShow calls this
    // while it is loading and must stay in that state afterwards.
    const bool loading = m_loading;
    m_loading = true;
    PanelPodRucne->setEnabled(sSkolou(druh));
    // Kinds without a school blank the second combo (index -1). Kinds with a school restore the
    // remembered choice, or 0 (code list) when there is none yet.
    AComboBoxRucne->setCurrentIndex(sSkolou(druh) ? (Current_rucne >= 0 ? Current_rucne : 0) : -1);
    m_loading = loading;
}

void TfSkolyDetail::NastavKod()
{
    const bool zCiselnika = AComboBoxRucne->currentIndex() == 0;
    PanelPodKodSko->setEnabled(zCiselnika);
    QFont f = LabelKodSko->font();
    f.setBold(zCiselnika);
    LabelKodSko->setFont(f);
    // In code-list mode the label is bold and an empty code is refilled from Current_KodSko, so
    // switching kind or mode back and forth brings the code back.
    if (zCiselnika) {
        FrameInput::setLocked(EditDadozKodSko, !editable);
        if (EditDadozKodSko->text().trimmed().isEmpty())
            EditDadozKodSko->setText(Current_KodSko);
        EditDadozKodSko->setButtonVisible(editable);
        EditDadozKodSko->setAlignment(Qt::AlignLeft);
    } else {
        // In manual mode the code is cleared and locked, so UlozZaznam binds no KodSko.
        EditDadozKodSko->clear();
        FrameInput::setLocked(EditDadozKodSko, true);
        EditDadozKodSko->setButtonVisible(false);
        EditDadozKodSko->setAlignment(Qt::AlignCenter);
    }
}

void TfSkolyDetail::NastavSkolu()
{
    const int druh = AComboBoxDruh->currentIndex();
    PanelPodSkola->setEnabled(sSkolou(druh));
    // Manual mode shows the typed-school page. Code-list mode shows page 0 and reads the school. A
    // kind without a school also shows page 0, with its fields emptied.
    if (sSkolou(druh) && AComboBoxRucne->currentIndex() == 1) {
        NoteBookSkola->setCurrentIndex(1);
        return;
    }
    NoteBookSkola->setCurrentIndex(0);
    if (sSkolou(druh)) {
        NacitajSkolu();
        return;
    }
    MemoNazovC->clear();
    for (TEditDadoz *e : {EditDadozUlicaC, EditDadozObecC, EditDadozPSCC})
        e->clear();
}

void TfSkolyDetail::NacitajSkolu()
{
    // The listed fields are cleared first, so an empty or unknown code leaves them empty rather
    // than showing the previous school.
    MemoNazovC->clear();
    EditDadozUlicaC->clear();
    EditDadozObecC->clear();
    EditDadozPSCC->clear();
    const QString kod = EditDadozKodSko->text().trimmed();
    if (kod.isEmpty())
        return;
    QSqlQuery q(fDM->RAConnection());
    try {
        // SkoNazT is bound to the first parameter: the value 1 selects the full name Nazov, and
        // any other value selects SNazov.
        CodeListLookup::run(q,
                            QStringLiteral("SELECT CASE WHEN ? = 1 THEN Nazov ELSE SNazov END AS Nazov, Obec, Ulica, PSC "
                                           "FROM linktokodrix.skoly WHERE KodSko = ?"),
                            {fDM->SkoNazT, kod});
        if (q.next()) {
            MemoNazovC->setPlainText(q.value(0).toString().trimmed());
            EditDadozObecC->setText(q.value(1).toString().trimmed());
            EditDadozUlicaC->setText(q.value(2).toString().trimmed());
            EditDadozPSCC->setText(q.value(3).toString().trimmed());
        }
    } catch (const std::exception &) {
        DialogService::instance().information(this, windowTitle(), q.lastQuery());
    }
}

void TfSkolyDetail::AComboBoxDruhChange()
{
    // The code is remembered only when the kind being left carried a code-list school. Example:
    // kind 0 with code 000123456 switched to kind 2 blanks the mode and clears the code. Going
    // back to kind 0 restores mode 0, and NastavKod refills 000123456.
    if (sSkolou(Current_druh) && AComboBoxRucne->currentIndex() == 0 && !EditDadozKodSko->text().trimmed().isEmpty())
        Current_KodSko = EditDadozKodSko->text().trimmed();
    Current_druh = AComboBoxDruh->currentIndex();
    NastavDruh();
    NastavKod();
    NastavSkolu();
}

void TfSkolyDetail::AComboBoxRucneChange()
{
    // This skips the index change that NastavDruh makes before the first show, for example when
    // nacitajZaznam sets the kind. FormShow then applies the panels itself.
    if (m_loading && !m_shown)
        return;
    const int rucne = AComboBoxRucne->currentIndex();
    // Index -1 comes from a kind without a school. Ignoring it keeps Current_rucne at the last
    // real choice.
    if (rucne < 0)
        return;
    // Switching to manual remembers the code before NastavKod clears it, so it can be restored on
    // switching back.
    if (rucne == 1 && !EditDadozKodSko->text().trimmed().isEmpty())
        Current_KodSko = EditDadozKodSko->text().trimmed();
    Current_rucne = rucne;
    NastavKod();
    NastavSkolu();
}

void TfSkolyDetail::chkZahrClick()
{
    // Checking the box restores the last state typed for a foreign school. Unchecking remembers
    // that state and puts the Slovak Republic into the locked field.
    if (chkZahr->isChecked()) {
        PanelPodStatR->setEnabled(true);
        EditDadozStatR->setButtonVisible(true);
        EditDadozObecR->setButtonVisible(false);
        EditDadozStatR->setText(Current_Stat);
        FrameInput::setLocked(EditDadozStatR, false);
    } else {
        Current_Stat = EditDadozStatR->text().trimmed();
        EditDadozStatR->setText(CodeListLookup::slovenskaRepublika());
        FrameInput::setLocked(EditDadozStatR, true);
        EditDadozStatR->setButtonVisible(false);
        EditDadozObecR->setButtonVisible(true);
        PanelPodStatR->setEnabled(false);
    }
}

// An empty code takes the office's catchment school.
void TfSkolyDetail::PanelPodKodSkoEnterExit()
{
    // This only acts in edit mode, in code-list mode and on an empty code, so a code the clerk
    // typed is never overwritten.
    if (!editable || AComboBoxRucne->currentIndex() != 0 || !EditDadozKodSko->text().trimmed().isEmpty())
        return;
    QSqlQuery q(fDM->RAConnection());
    try {
        // The catchment school is read from the first row of OcU.
        CodeListLookup::run(q, QStringLiteral("SELECT KodSkoZ AS KodSko FROM OcU LIMIT 1"), {});
        if (q.next())
            EditDadozKodSko->setText(q.value(0).toString().trimmed());
    } catch (const std::exception &) {
        DialogService::instance().information(this, windowTitle(), q.lastQuery());
    }
}

void TfSkolyDetail::EditDadozKodSkoExit()
{
    const QString kod = EditDadozKodSko->text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // A code made only of digits is passed through DoplnNulyCislo with width 9. Any other text
    // stays as typed and is judged by TestKodSko.
    if (digits.match(kod).hasMatch())
        EditDadozKodSko->setText(ZqFunctions::DoplnNulyCislo(kod, 9));
    PanelPodKodSkoEnterExit();
    // The school is reread when the code differs from the one held on entry, or when no name is
    // shown yet.
    if (EditDadozKodSko->text() != m_kodNaVstupe || MemoNazovC->toPlainText().isEmpty())
        NacitajSkolu();
}

// The age is taken at the date that ZaciatokSkolskehoRoka returns for the validity date, not at
// the validity date itself.
void TfSkolyDetail::VypocitajVekZiaka()
{
    const QDate datum = DateText::parseDate(frDatumObdOd->EditDadozDatum->text());
    const QDate nar = DateText::parseDate(EditDadozDatNar->text());
    if (!datum.isValid() || !nar.isValid()) {
        EditDadozVek->setText(QStringLiteral("???"));
        return;
    }
    const QDate zaciatok = Kontroly::ZaciatokSkolskehoRoka(datum);
    const int vek = Kontroly::VekVRokoch(DateText::formatDate(nar), DateText::formatDate(zaciatok));
    EditDadozVek->setText(vek < 0 || zaciatok < nar ? QStringLiteral("???") : QString::number(vek));
}

// This always clears isValid and returns false, so a check can end with return fail(...). Focus
// moves only to an enabled field, and warning selects the milder dialog.
bool TfSkolyDetail::fail(const QString &message, QWidget *field, bool warning)
{
    if (field && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
    if (warning)
        DialogService::instance().warning(this, windowTitle(), message);
    else
        DialogService::instance().error(this, windowTitle(), message);
    isValid = false;
    return false;
}

void TfSkolyDetail::dbError(const std::exception &error)
{
    DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(error));
}

// Finds any PSD row of this pupil with the same validity date. Database exceptions are passed to
// the caller.
bool TfSkolyDetail::duplicitny()
{
    QSqlQuery q(fDM->RAConnection());
    CodeListLookup::run(q, QStringLiteral("SELECT 1 FROM PSD WHERE RC1 = ? AND RC2 = ? AND ObdOd = ?"),
                        {ZiakRC1, ZiakRC2, DateText::parseDate(frDatumObdOd->EditDadozDatum->text())});
    const bool found = q.next();
    q.finish();
    return found;
}

bool TfSkolyDetail::TestDatum()
{
    bool stop = false;
    // TestDatumIsOK sets stop when the date text is not acceptable; the frame does the reporting
    // itself.
    frDatumObdOd->TestDatumIsOK(stop, frDatumObdOd->EditDadozDatum);
    if (stop)
        return isValid = false;
    const QString text = Kontroly::FormatujDatum(frDatumObdOd->EditDadozDatum->text().trimmed());
    const QDate datum = DateText::parseDate(text);
    const QDate nar = DateText::parseDate(EditDadozDatNar->text());
    if (datum.isValid() && nar.isValid() && datum < nar)
        return fail(tr("Dátum zmeny je nižší ako dátum narodenia !"), frDatumObdOd->EditDadozDatum);
    // The duplicate check runs only when the date differs from the one the record was opened with,
    // because an edited record would otherwise find itself. A new record has an empty ObdOd_Open,
    // so its date is always checked.
    if (text != Kontroly::FormatujDatum(ObdOd_Open)) {
        try {
            if (duplicitny())
                return fail(tr("Duplicitný záznam \"%1\" pre %2/%3").arg(text, ZiakRC1, ZiakRC2),
                            frDatumObdOd->EditDadozDatum);
        } catch (const std::exception &e) {
            dbError(e);
            return isValid = false;
        }
    }
    return isValid = true;
}

bool TfSkolyDetail::kodExistuje(const QString &kod)
{
    QSqlQuery q(fDM->RAConnection());
    CodeListLookup::run(q, QStringLiteral("SELECT KodSko FROM linktokodrix.skoly WHERE KodSko = ?"), {kod});
    const bool found = q.next();
    q.finish();
    return found;
}

// This passes when no code-list school is expected or the field is locked. An unknown code opens
// the picker and returns false, and so does a database error.
bool TfSkolyDetail::TestKodSko()
{
    if (AComboBoxRucne->currentIndex() != 0 || EditDadozKodSko->isReadOnly())
        return true;
    try {
        if (kodExistuje(EditDadozKodSko->text().trimmed()))
            return true;
    } catch (const std::exception &e) {
        dbError(e);
        return false;
    }
    pickKod();
    return false;
}

bool TfSkolyDetail::TestNazovR()
{
    if (EditDadozNazovR->text().trimmed().isEmpty())
        return fail(tr("Zadajte názov školy"), EditDadozNazovR);
    return true;
}

bool TfSkolyDetail::TestObecR()
{
    const QString obec = EditDadozObecR->text().trimmed();
    // A foreign school needs only a non-empty municipality name. A domestic one must be found in
    // the municipality list.
    if (chkZahr->isChecked()) {
        if (obec.isEmpty())
            return fail(tr("Zadajte názov obce"), EditDadozObecR);
        return true;
    }
    if (obec.isEmpty()) {
        pickObec();
        return false;
    }
    QSqlQuery q;
    try {
        const auto rows = CodeListLookup::obce(q, obec);
        // A single match replaces the text with the listed name and fills PSČ when the list has
        // one. No match opens the picker. Several matches are accepted as typed.
        if (rows.size() == 1) {
            EditDadozObecR->setText(rows.first().Obec);
            if (!rows.first().PSC.isEmpty())
                EditDadozPSCR->setText(rows.first().PSC);
        } else if (rows.isEmpty()) {
            pickObec();
            return false;
        }
    } catch (const std::exception &e) {
        dbError(e);
        return false;
    }
    return true;
}

bool TfSkolyDetail::TestStatR()
{
    // The picker button is visible only for a foreign school, so for a domestic school this check
    // always passes.
    if (!EditDadozStatR->buttonVisible())
        return true;
    QSqlQuery q;
    QList<CodeListLookup::Stat> rows;
    if (!EditDadozStatR->text().trimmed().isEmpty()) {
        try {
            rows = CodeListLookup::staty(q, EditDadozStatR->text());
        } catch (const std::exception &e) {
            dbError(e);
            return false;
        }
    }
    if (rows.isEmpty()) {
        pickStat();
        return false;
    }
    // The first match wins: its name is written back, and its id and name are left in fDM's
    // current state.
    EditDadozStatR->setText(rows.first().NazPlS);
    fDM->Current_IdStat = rows.first().IdStat;
    fDM->Current_Stat = rows.first().NazPlS;
    // Slovakia is refused because the box says the school is abroad.
    if (rows.first().IdStat == CodeListLookup::slovensko())
        return fail(tr("Zadajte názov štátu školy v zahraničí"), EditDadozStatR);
    return true;
}

// Worked cases: age 5 with kind 1 passes; age 6 with kind 1 fails. Age 5 with kind 0, 2 or 3 fails
// the 6-year minimum. Kind 2 accepts ages 6 to 8, so age 9 fails.
bool TfSkolyDetail::TestDruhAVek()
{
    bool ok = false;
    const int vek = EditDadozVek->text().trimmed().toInt(&ok);
    if (!ok)
        return fail(tr("Pokus o výpočet veku žiaka neúspešný"), frDatumObdOd->EditDadozDatum);
    const int druh = AComboBoxDruh->currentIndex();
    if (druh < 0)
        return fail(tr("Nastavte druh záznamu evidencie"), AComboBoxDruh, true);
    if (druh == 1 && vek > 5)
        return fail(tr("Dieťa už má %1 rokov").arg(vek), AComboBoxDruh, true);
    if (druh != 1 && vek < 6)
        return fail(tr("Povinná školská dochádzka od 6 rokov veku"), AComboBoxDruh, true);
    if (druh == 2 && vek > 8)
        return fail(tr("Povolený odklad povinnej školskej dochádzky do 8 rokov veku"), AComboBoxDruh, true);
    if (sSkolou(druh) && AComboBoxRucne->currentIndex() < 0)
        return fail(tr("Nastavte spôsob doplnenia údajov o škole"), AComboBoxRucne, true);
    return true;
}

bool TfSkolyDetail::KontrolaZaznamu()
{
    isValid = false;
    // With nothing to save, or in view mode, this returns true while isValid stays false.
    if (!btnUloz->isEnabled() || btnUloz->isHidden())
        return true;
    bool stop = false;
    frDatumObdOd->TestDatumIsOK(stop, frDatumObdOd->EditDadozDatum);
    if (stop)
        return false;
    // The age is recomputed here because the date may have been edited without leaving the field.
    VypocitajVekZiaka();
    const QDate datum = DateText::parseDate(frDatumObdOd->EditDadozDatum->text());
    const QDate nar = DateText::parseDate(EditDadozDatNar->text());
    if (datum.isValid() && nar.isValid() && datum < nar)
        return fail(tr("Dátum zmeny je nižší ako dátum narodenia !"), frDatumObdOd->EditDadozDatum);
    if (!TestDruhAVek())
        return false;
    const int druh = AComboBoxDruh->currentIndex();
    if (sSkolou(druh) && AComboBoxRucne->currentIndex() == 0) {
        try {
            if (!kodExistuje(EditDadozKodSko->text().trimmed()))
                return fail(tr("Doplňte kód školy podľa číselníka"), EditDadozKodSko);
        } catch (const std::exception &e) {
            dbError(e);
            return false;
        }
    }
    if (sSkolou(druh) && AComboBoxRucne->currentIndex() == 1) {
        if (!TestNazovR())
            return false;
        const QString obec = EditDadozObecR->text().trimmed();
        if (obec.isEmpty())
            return fail(tr("Zadajte názov obce"), EditDadozObecR);
        QSqlQuery q;
        try {
            if (!chkZahr->isChecked() && CodeListLookup::obce(q, obec).isEmpty())
                return fail(tr("Zadajte názov obce podľa číselníka..."), EditDadozObecR);
            // The state is checked only when its picker button is visible, that is, for a foreign
            // school.
            if (EditDadozStatR->buttonVisible()
                && (EditDadozStatR->text().trimmed().isEmpty()
                    || CodeListLookup::staty(q, EditDadozStatR->text()).isEmpty()))
                return fail(tr("Zadajte štát"), EditDadozStatR);
        } catch (const std::exception &e) {
            dbError(e);
            return false;
        }
    }
    // TestDatum comes last. It repeats the format and birth checks and adds the duplicate check,
    // which sets isValid.
    if (!TestDatum())
        return false;
    return isValid = true;
}

bool TfSkolyDetail::UlozZaznam()
{
    WaitCursor wait;
    const QString datum = Kontroly::FormatujDatum(frDatumObdOd->EditDadozDatum->text().trimmed());
    const QString line = ObdOd_Open.isEmpty()
        ? tr("Vkladám nový záznam (PSD) %1 (%2/%3)...").arg(datum, ZiakRC1, ZiakRC2)
        : tr("Aktualizujem záznam (PSD) %1 (%2/%3)...").arg(datum, ZiakRC1, ZiakRC2);
    if (MainForm)
        MainForm->ListBoxLogAdd(line);
    const int druh = AComboBoxDruh->currentIndex();
    // -1 for kinds without a school, so Rucne, Zahr and every school column are bound as typed
    // NULLs. Otherwise only the chosen source's columns get values.
    const int rucne = sSkolou(druh) ? AComboBoxRucne->currentIndex() : -1;
    // A new record binds 1899-12-30 as the original key date, so the MERGE's ON clause falls to
    // its insert branch unless a row with that date exists.
    const QDate orig = ObdOd_Open.isEmpty() ? QDate(1899, 12, 30) : DateText::parseDate(ObdOd_Open);
    // An empty trimmed entry is stored as NULL, not as an empty string.
    const auto text = [](const TEditDadoz *e) {
        const QString t = e->text().trimmed();
        return t.isEmpty() ? nullText() : QVariant(t);
    };
    // A null QVariant typed as bool, for the boolean columns of kinds that have no school.
    const QVariant nullBool(QMetaType::fromType<bool>());
    const QVariantMap binds{
        {QStringLiteral(":pRC1"), ZiakRC1},
        {QStringLiteral(":pRC2"), ZiakRC2},
        {QStringLiteral(":pObdOdOrig"), orig},
        {QStringLiteral(":pObdOdAkt"), DateText::parseDate(datum)},
        {QStringLiteral(":pDruh"), druh},
        {QStringLiteral(":pRucne"), rucne >= 0 ? QVariant(rucne == 1) : nullBool},
        {QStringLiteral(":pKodSko"), rucne == 0 ? text(EditDadozKodSko) : nullText()},
        {QStringLiteral(":pNazov"), rucne == 1 ? text(EditDadozNazovR) : nullText()},
        {QStringLiteral(":pObec"), rucne == 1 ? text(EditDadozObecR) : nullText()},
        {QStringLiteral(":pUlica"), rucne == 1 ? text(EditDadozUlicaR) : nullText()},
        {QStringLiteral(":pPSC"), rucne == 1 ? text(EditDadozPSCR) : nullText()},
        {QStringLiteral(":pStat"), rucne == 1 ? text(EditDadozStatR) : nullText()},
        {QStringLiteral(":pZahr"), rucne == 1 ? QVariant(chkZahr->isChecked()) : nullBool},
        {QStringLiteral(":pPoznamka"), text(EditDadozPoznamka)},
    };
    const QSqlDatabase db = fDM->RAConnection();
    try {
        // The version check and the MERGE run in one transaction and take effect together at
        // commit().
        DbTransaction transaction(db);
        // A record read from the list must still be the one stored: it is locked and its version
        // compared before it is written (error 2590 when another user changed or deleted it).
        if (!ObdOd_Open.isEmpty() && !RowVer.isEmpty())
            DbQuery::exec(db,
                          QStringLiteral("SELECT check_row_version(:ver, (SELECT p.xmin FROM PSD p WHERE p.RC1 = :rc1"
                                         " AND p.RC2 = :rc2 AND p.ObdOd = :orig FOR UPDATE))"),
                          {{QStringLiteral(":ver"), RowVer},
                           {QStringLiteral(":rc1"), ZiakRC1},
                           {QStringLiteral(":rc2"), ZiakRC2},
                           {QStringLiteral(":orig"), orig}});
        // The row is matched on its original key. The update may move ObdOd to the new date, and
        // the insert uses the new date.
        DbQuery::exec(db,
                      QStringLiteral(
                          "MERGE INTO PSD p USING (SELECT CAST(:pRC1 AS char(6)) AS rc1, CAST(:pRC2 AS char(4)) AS rc2,"
                          " CAST(:pObdOdOrig AS date) AS orig, CAST(:pObdOdAkt AS date) AS obdod, CAST(:pDruh AS smallint) AS druh,"
                          " CAST(:pRucne AS boolean) AS rucne, CAST(:pKodSko AS char(9)) AS kodsko, CAST(:pNazov AS text) AS nazov,"
                          " CAST(:pObec AS text) AS obec, CAST(:pUlica AS text) AS ulica, CAST(:pPSC AS text) AS psc,"
                          " CAST(:pStat AS text) AS stat, CAST(:pZahr AS boolean) AS zahr, CAST(:pPoznamka AS text) AS poznamka) v"
                          " ON p.RC1 = v.rc1 AND p.RC2 = v.rc2 AND p.ObdOd = v.orig"
                          " WHEN MATCHED THEN UPDATE SET RC1 = v.rc1, RC2 = v.rc2, ObdOd = v.obdod, Druh = v.druh, Rucne = v.rucne,"
                          " KodSko = v.kodsko, Nazov = v.nazov, Obec = v.obec, Ulica = v.ulica, PSC = v.psc, Stat = v.stat,"
                          " Zahr = v.zahr, Poznamka = v.poznamka"
                          " WHEN NOT MATCHED THEN INSERT (RC1, RC2, ObdOd, Druh, Rucne, KodSko, Nazov, Obec, Ulica, PSC, Stat, Zahr,"
                          " Poznamka) VALUES (v.rc1, v.rc2, v.obdod, v.druh, v.rucne, v.kodsko, v.nazov, v.obec, v.ulica, v.psc,"
                          " v.stat, v.zahr, v.poznamka)"),
                      binds);
        transaction.commit();
    } catch (const DbException &e) {
        // The wait cursor is restored before any dialog. The log line is completed with the error
        // text, and false keeps the dialog open with the clerk's entries.
        wait.restore();
        const QString message = ZqFunctions::GetAdsErrorText(e);
        if (MainForm)
            MainForm->ListBoxLogUpdLast(line + message);
        // A row-changed error asks whether to reload the stored record instead of showing the raw
        // message.
        if (!e.error().isRowChanged())
            DialogService::instance().error(this, windowTitle(), message);
        else if (RowChangedPrompt::askReload(this))
            nacitajZnova();
        return false;
    }
    if (MainForm)
        MainForm->ListBoxLogUpdLast(line + QStringLiteral("[OK]"));
    return true;
}

// Fields are read by column name through the callback, so any row source can fill the form.
// nacitajZnova passes its query here.
void TfSkolyDetail::nacitajZaznam(const std::function<QVariant(const QString &)> &field)
{
    const auto text = [&](const char *name) { return field(QLatin1String(name)).toString().trimmed(); };
    const int druh = field(QStringLiteral("Druh")).toInt();
    // The stored date is normalised with FormatujDatum, so TestDatum compares texts in one format.
    ObdOd_Open = Kontroly::FormatujDatum(DateText::formatDate(field(QStringLiteral("ObdOd")).toDate()));
    RowVer = text(RowVersion::field().toLatin1().constData());
    frDatumObdOd->EditDadozDatum->setText(ObdOd_Open);
    // Before the first show, this fires AComboBoxDruhChange. NastavDruh then sets the mode combo
    // with m_loading on, which AComboBoxRucneChange skips.
    AComboBoxDruh->setCurrentIndex(druh);
    EditDadozPoznamka->setText(text("Poznamka"));
    if (druh == 0 || druh == 1) {
        if (field(QStringLiteral("Rucne")).toBool()) {
            AComboBoxRucne->setCurrentIndex(1);
            EditDadozNazovR->setText(text("Nazov"));
            EditDadozObecR->setText(text("Obec"));
            EditDadozUlicaR->setText(text("Ulica"));
            EditDadozPSCR->setText(text("PSC"));
            EditDadozStatR->setText(text("Stat"));
            Current_Stat = text("Stat");
            chkZahr->setChecked(field(QStringLiteral("Zahr")).toBool());
        } else {
            AComboBoxRucne->setCurrentIndex(0);
            EditDadozKodSko->setText(text("KodSko"));
            Current_KodSko = text("KodSko");
        }
        // The mode is recorded so that FormShow and NastavDruh keep it rather than falling back to
        // the combo's default. Kinds 2 and 3 leave it unset.
        Current_rucne = AComboBoxRucne->currentIndex();
    }
    VypocitajVekZiaka();
}

// The record as it is stored now, in place of the clerk's entries; a record that is gone closes
// the dialog (the pupil's list reads his records again).
void TfSkolyDetail::nacitajZnova()
{
    // The row is read by the key the record was opened with, and RowVersion::select adds the
    // version column that the next save checks.
    try {
        QSqlQuery q = DbQuery::exec(
            fDM->RAConnection(),
            QStringLiteral("SELECT p.ObdOd, p.Druh, p.Rucne, p.KodSko, p.Nazov, p.Obec, p.Ulica, p.PSC, p.Stat,"
                           " coalesce(p.Zahr, false) AS Zahr, p.Poznamka, %1 FROM PSD p"
                           " WHERE p.RC1 = :rc1 AND p.RC2 = :rc2 AND p.ObdOd = :obdod")
                .arg(RowVersion::select(QStringLiteral("p"))),
            {{QStringLiteral(":rc1"), ZiakRC1},
             {QStringLiteral(":rc2"), ZiakRC2},
             {QStringLiteral(":obdod"), DateText::parseDate(ObdOd_Open)}});
        if (!q.next()) {
            QDialog::done(QDialog::Accepted);
            return;
        }
        // The entries and the remembered code and state are cleared first. Otherwise NastavKod
        // could refill an empty code from Current_KodSko, and old text could survive fields that
        // are now NULL.
        for (TEditDadoz *e : {EditDadozKodSko, EditDadozNazovR, EditDadozObecR, EditDadozUlicaR, EditDadozPSCR,
                              EditDadozStatR, EditDadozPoznamka})
            e->clear();
        chkZahr->setChecked(false);
        Current_KodSko.clear();
        Current_Stat.clear();
        nacitajZaznam([&](const QString &name) { return q.value(name); });
    } catch (const DbException &e) {
        dbError(e);
        return;
    }
    // FormShow is called directly because m_shown is already set. It reapplies the panels and
    // leaves Save disabled.
    FormShow();
}

bool TfSkolyDetail::FormCloseQuery()
{
    // The question is asked only when Save is available and an edit has set Dotaz since the last
    // load or save attempt.
    if (!btnUloz->isEnabled() || btnUloz->isHidden() || !Dotaz)
        return true;
    switch (DialogService::instance().question(this, windowTitle(), tr("Uložiť prevedené zmeny ?"),
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                               QMessageBox::Yes)) {
    case QMessageBox::Yes:
        // Yes closes only when both the check and the save succeed; Cancel, or closing the
        // question, keeps the dialog open.
        return KontrolaZaznamu() && UlozZaznam();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TfSkolyDetail::btnUlozClick()
{
    // Dotaz is cleared before the checks, so a later close asks again only after another edit.
    Dotaz = false;
    if (KontrolaZaznamu() && UlozZaznam())
        QDialog::done(QDialog::Accepted);
}

// The Close button and Esc end up here. Whenever the dialog closes, it closes with the Accepted
// result.
void TfSkolyDetail::reject()
{
    if (FormCloseQuery())
        QDialog::done(QDialog::Accepted);
}

// The typed code seeds the picker through fDM, and the picked code is read back from the same
// field into the editor.
void TfSkolyDetail::pickKod()
{
    fDM->Current_IdSkoly = EditDadozKodSko->text().trimmed();
    RecordPickers::pickInto(EditDadozKodSko, RecordPickers::pickSkola, [] { return fDM->Current_IdSkoly; });
}

void TfSkolyDetail::pickObec()
{
    // Only the name seeds the municipality picker; the current municipality id is cleared first.
    fDM->Current_Obec.clear();
    fDM->Current_ObecNaz = EditDadozObecR->text().trimmed();
    RecordPickers::pickInto(EditDadozObecR, RecordPickers::pickObec, [] { return fDM->Current_ObecNaz; });
}

// The typed state seeds the picker, and its result comes back through fDM->Current_Stat.
void TfSkolyDetail::pickStat()
{
    fDM->Current_Stat = EditDadozStatR->text().trimmed();
    RecordPickers::pickInto(EditDadozStatR, RecordPickers::pickStat, [] { return fDM->Current_Stat; });
}
