/*
 * Builds the body every registry document dialog shares and prints one row from it: a print
 * choice, a number, a date, the register references, the registrar and a note, plus a layout
 * (telo) where a subclass adds its own blocks. On the first show the first choice is selected and
 * NastavZostavu puts that choice's template into fDM's report object. A preview or template edit
 * runs through akcia, which blocks re-entry with the flag the subclass supplies. Inside it,
 * PripravSestavu runs the subclass checks and builds the row from stlpce() and texty() before
 * handing it to the report. The registrar's name is read from the ini in the constructor and
 * written back in done once the dialog has been shown.
 */
#include "TfMatrikaDoklad.h"

#include "DateText.h"
#include "DialogService.h"
#include "EditColors.h"
#include "HelpPages.h"
#include "IniFile.h"
#include "Installation.h"
#include "PredlohaTlacidla.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "UnsavedSettings.h"
#include "ZqFunctions.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Section and key under which LoadIni and SaveIni keep the registrar's name.
const QString SectionMatrika = QStringLiteral("Matrika");
const QString KeyMatrikar = QStringLiteral("Matrikar");

// Sets the referenced flag for its own lifetime and clears it in the destructor, so a ReportError
// thrown by the action cannot leave the flag stuck. akcia only creates one when the flag was
// false.
struct BusyFlag
{
    explicit BusyFlag(bool &flag) : flag(flag) { flag = true; }
    ~BusyFlag() { flag = false; }
    bool &flag;
};

// The note keeps its text clear of the place the scroll bar takes once it is shown.
class PoznamkaMemo : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    // When miestoPreListu is true, the right viewport margin is as wide as a scroll bar, so text
    // wraps at the same width whether the bar is hidden (margin taken) or shown (bar takes the
    // space and the margin is 0).
    void okraj(bool miestoPreListu)
    {
        setViewportMargins(0, 0, miestoPreListu ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0, 0);
    }
};

// Lines the memo shows, wrapped lines counted.
int riadkyMema(const QPlainTextEdit *memo)
{
    // A block with no layout or no laid-out line counts as one line. An empty note is one block,
    // so 1. Two paragraphs where the first wraps into 3 lines give 3 + 1 = 4.
    int lines = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        lines += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    return lines;
}
} // namespace

// The signals are connected only after buildUi, so filling the combo there does not call
// NastavZostavu before fDM and the first show. LoadIni needs EditDadozMatrikar, which buildUi
// creates.
TfMatrikaDoklad::TfMatrikaDoklad(const Popis &popis, QWidget *parent) : QDialog(parent), m_popis(popis)
{
    buildUi();
    connect(AComboBoxZostava, &QComboBox::currentIndexChanged, this, &TfMatrikaDoklad::NastavZostavu);
    connect(btnPreview, &QPushButton::clicked, this, &TfMatrikaDoklad::btnPreviewClick);
    connect(btnSablona, &QToolButton::clicked, this, &TfMatrikaDoklad::mnuUpravaSablonyClick);
    connect(mnuUpravaSablony, &QAction::triggered, this, &TfMatrikaDoklad::mnuUpravaSablonyClick);
    connect(mnuOriginal, &QAction::triggered, this, &TfMatrikaDoklad::mnuOriginalClick);
    connect(MemoPoznamka, &QPlainTextEdit::textChanged, this, &TfMatrikaDoklad::upravMemo);
    LoadIni();
}

// Without a parent the edit belongs to the dialog. The colour lambdas use the edit itself as
// context, so they are disconnected when the edit is destroyed.
TEditDadoz *TfMatrikaDoklad::edit(int limit, QWidget *parent)
{
    auto *e = new TEditDadoz(parent ? parent : this);
    e->setMaxLength(limit);
    connect(e, &TEditDadoz::entered, e, [e] { ZqFunctions::EditEnterColor(e); });
    connect(e, &TEditDadoz::exited, e, [e] { ZqFunctions::EditExitColor(e); });
    return e;
}

// The frame is parented to the dialog when no parent is given. testDatum also skips blank dates,
// so an empty date never stops a print.
TfrDatum *TfMatrikaDoklad::datum(const QString &caption, QWidget *parent)
{
    auto *d = new TfrDatum(parent ? parent : this);
    d->LabelDatum->setText(caption);
    d->SkipPrazdnyTest = true;
    return d;
}

// The menu is owned by the edit. The action is kept in m_doplnAkcie so showEvent can put the
// municipality's name into its text. Triggering it fills the edit through DoplnMiesto.
QAction *TfMatrikaDoklad::doplnMenu(TEditDadoz *e)
{
    auto *menu = new QMenu(e);
    QAction *a = menu->addAction(tr("Doplniť"));
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QWidget::customContextMenuRequested, e, [e, menu](const QPoint &p) { menu->exec(e->mapToGlobal(p)); });
    connect(a, &QAction::triggered, this, [this, e] { DoplnMiesto(e); });
    m_doplnAkcie << a;
    return a;
}

// Rows from top to bottom: choice/number/date, register group, the subclass body (m_telo),
// registrar and note, then the template panel with its buttons. The subclass body sits between the
// register group and the registrar because m_telo is added in that order.
void TfMatrikaDoklad::buildUi()
{
    setWindowTitle(m_popis.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);

    auto *hore = new QHBoxLayout;
    AComboBoxZostava = new TAComboBox(this);
    AComboBoxZostava->addItems(m_popis.volby);
    AComboBoxZostava->setMinimumWidth(260);
    hore->addWidget(AComboBoxZostava);
    PanelCislo = new QFrame(this);
    PanelCislo->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *cislo = new QHBoxLayout(PanelCislo);
    cislo->setContentsMargins(4, 2, 4, 2);
    auto *labelCislo = new QLabel(tr("Číslo"), PanelCislo);
    EditDadozCislo = edit(20, PanelCislo);
    labelCislo->setBuddy(EditDadozCislo);
    cislo->addWidget(labelCislo);
    cislo->addWidget(EditDadozCislo, 1);
    hore->addWidget(PanelCislo, 1);
    frDatum1 = datum(tr("Dňa:"));
    hore->addWidget(frDatum1);
    main->addLayout(hore);

    GroupBoxKniha = new QGroupBox(tr("V knihe %1 matričného úradu je zapísané").arg(m_popis.kniha), this);
    auto *kniha = new QGridLayout(GroupBoxKniha);
    const QStringList popisy{tr("zväzok"), tr("ročník"), tr("strana"), tr("por.č.")};
    // These are pointers to the member pointers, so the loop assigns each field in label order.
    TEditDadoz **edity[] = {&EditDadozZvazok, &EditDadozRocnik, &EditDadozStrana, &EditDadozPorC};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(popisy.at(i), GroupBoxKniha);
        l->setAlignment(Qt::AlignCenter);
        *edity[i] = edit(10, GroupBoxKniha);
        (*edity[i])->setAlignment(Qt::AlignCenter);
        l->setBuddy(*edity[i]);
        kniha->addWidget(l, 0, i);
        kniha->addWidget(*edity[i], 1, i);
    }
    main->addWidget(GroupBoxKniha);

    m_telo = new QVBoxLayout;
    m_telo->setSpacing(6);
    main->addLayout(m_telo);

    auto *dole = new QGridLayout;
    auto *labelMatrikar = new QLabel(tr("Meno a priezvisko matrikára"), this);
    EditDadozMatrikar = edit(50);
    labelMatrikar->setBuddy(EditDadozMatrikar);
    dole->addWidget(labelMatrikar, 0, 0);
    dole->addWidget(EditDadozMatrikar, 0, 1);
    auto *labelPozn = new QLabel(tr("Poznámka"), this);
    auto *memo = new PoznamkaMemo(this);
    MemoPoznamka = memo;
    MemoPoznamka->setTabChangesFocus(true);
    // Both scroll bars start off. upravMemo switches the vertical one on and off as the text
    // grows.
    MemoPoznamka->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoPoznamka->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int lineHeight = MemoPoznamka->fontMetrics().lineSpacing();
    // The note is fixed at three text lines plus both frames and both document margins. For
    // example, lineSpacing 16, frame 1 and margin 4 give 48 + 2 + 8 = 58 pixels.
    MemoPoznamka->setFixedHeight(lineHeight * 3 + 2 * MemoPoznamka->frameWidth()
                                 + int(MemoPoznamka->document()->documentMargin() * 2));
    // The bar starts hidden, so the scroll-bar-wide margin is reserved from the start.
    memo->okraj(true);
    labelPozn->setBuddy(MemoPoznamka);
    dole->addWidget(labelPozn, 1, 0, Qt::AlignTop);
    dole->addWidget(MemoPoznamka, 1, 1);
    main->addLayout(dole);

    PanelPredloha = new QLabel(this);
    PanelPredloha->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPredloha->setAlignment(Qt::AlignCenter);
    PanelPredloha->setMinimumHeight(24);
    auto *tlacidla = new QHBoxLayout;
    const PredlohaTlacidla t = PredlohaTlacidla::vytvor(this);
    btnSablona = t.btnSablona;
    PopupMenuBtn = t.PopupMenuBtn;
    mnuUpravaSablony = t.mnuUpravaSablony;
    mnuOriginal = t.mnuOriginal;
    btnPreview = t.btnPreview;
    // Enter moves between the fields; the preview is a click or its Alt key.
    btnPreview->setDefault(false);
    btnPreview->setAutoDefault(false);
    tlacidla->addWidget(btnSablona);
    tlacidla->addWidget(PanelPredloha, 1);
    tlacidla->addWidget(btnPreview);
    main->addLayout(tlacidla);
    setMinimumWidth(640);
}

void TfMatrikaDoklad::upravMemo()
{
    // From three displayed lines on the bar is shown and the reserved margin is dropped; below
    // three the bar is hidden and the margin comes back. The early return skips re-setting the
    // margin on every text change while the line count stays on the same side of three.
    const bool zobraz = riadkyMema(MemoPoznamka) >= 3;
    const Qt::ScrollBarPolicy policy = zobraz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (MemoPoznamka->verticalScrollBarPolicy() == policy)
        return;
    MemoPoznamka->setVerticalScrollBarPolicy(policy);
    static_cast<PoznamkaMemo *>(MemoPoznamka)->okraj(!zobraz);
}

void TfMatrikaDoklad::showEvent(QShowEvent *event)
{
    // Only the first show initialises the dialog; later shows, after hiding, keep what was
    // entered.
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    busyFlag() = false;
    // NastavZostavu is also called directly because setCurrentIndex(0) emits no
    // currentIndexChanged when the index is already 0.
    AComboBoxZostava->setCurrentIndex(0);
    NastavZostavu();
    frDatum1->EditDadozDatum->setText(DateText::formatDate(QDate::currentDate()));
    // Without fDM the municipality name is empty, so the title and the "Doplniť" texts are still
    // set, just without a name.
    const QString nazov = fDM ? fDM->DetailNazov : QString();
    GroupBoxKniha->setTitle(tr("V knihe %1 matričného úradu %2 je zapísané").arg(m_popis.kniha, nazov));
    for (QAction *a : std::as_const(m_doplnAkcie))
        a->setText(tr("Doplniť \"%1\"").arg(nazov));
    // The subclass hook runs last, after the shared fields are filled.
    naZobrazenie();
}

void TfMatrikaDoklad::NastavZostavu()
{
    // Index 1 is the notification. The number edit is disabled and its base and text colours both
    // become the button face, so its text cannot be seen.
    const int volba = AComboBoxZostava->currentIndex();
    const bool oznamenie = volba == 1;
    PanelCislo->setEnabled(!oznamenie);
    EditDadozCislo->setEnabled(!oznamenie);
    QPalette p = EditDadozCislo->palette();
    const QColor face = palette().color(QPalette::Button);
    // The number stays in the edit and is printed; the notification only hides it.
    p.setColor(QPalette::Base, oznamenie ? face : EditColors::windowColor());
    p.setColor(QPalette::Disabled, QPalette::Base, oznamenie ? face : EditColors::windowColor());
    p.setColor(QPalette::Text, oznamenie ? face : palette().color(QPalette::WindowText));
    p.setColor(QPalette::Disabled, QPalette::Text, oznamenie ? face : palette().color(QPalette::WindowText));
    EditDadozCislo->setPalette(p);
    // The report name is set here and not only in PripravSestavu, so that the panel and
    // NastavTlacidla, which checks the report's original path, follow the choice at once.
    if (fDM)
        fDM->sestava()->ReportName = sablona();
    PanelPredloha->setText(fDM ? fDM->sestava()->ReportName : QString());
    NastavTlacidla();
}

QString TfMatrikaDoklad::sablona() const
{
    // QStringList::value gives an empty string for an index out of range, for example -1 on an
    // empty combo or a choice without a template.
    return m_popis.sablony.value(AComboBoxZostava->currentIndex());
}

void TfMatrikaDoklad::NastavTlacidla()
{
    // The preview is always on. The template button and its menu action need a power user,
    // Predlohy on and a choice selected. The original entry needs the report's original file to
    // exist.
    mnuOriginal->setEnabled(fDM && QFileInfo::exists(fDM->sestava()->originalPath()));
    btnPreview->setEnabled(true);
    btnSablona->setEnabled(MainForm && MainForm->Predlohy && MainForm->User_isPower
                           && AComboBoxZostava->currentIndex() >= 0);
    mnuUpravaSablony->setEnabled(btnSablona->isEnabled());
}

void TfMatrikaDoklad::testDatum(TfrDatum *frame, bool &Stop)
{
    // Does nothing once an earlier check has set Stop, so only the first failure reports. Blank
    // dates are never checked.
    if (Stop || frame->EditDadozDatum->text().trimmed().isEmpty())
        return;
    frame->TestDatumIsOK(Stop, frame->EditDadozDatum);
}

QHash<QString, QString> TfMatrikaDoklad::spolocneTexty() const
{
    // The names under which subclasses merge these values into texty(). The note goes as plain
    // text, line breaks included.
    return {
        {QStringLiteral("Cislo"), EditDadozCislo->text()},
        {QStringLiteral("Zvazok"), EditDadozZvazok->text()},
        {QStringLiteral("Rocnik"), EditDadozRocnik->text()},
        {QStringLiteral("Strana"), EditDadozStrana->text()},
        {QStringLiteral("PorC"), EditDadozPorC->text()},
        {QStringLiteral("Matrikar"), EditDadozMatrikar->text()},
        {QStringLiteral("Poznamka"), MemoPoznamka->toPlainText()},
        {QStringLiteral("Dna"), frDatum1->EditDadozDatum->text()},
    };
}

void TfMatrikaDoklad::PripravSestavu(bool &Stop)
{
    // fDM must be set here; it is dereferenced without a test. The old parameters, background,
    // data source and row are dropped before the checks, so a failed check leaves no stale row and
    // riadok() returns none.
    Stop = false;
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry.clear();
    sestava.SetBackground(QString());
    sestava.SetDataSource(nullptr);
    sestava.ReportName = sablona();
    sestava.setEmptyMessage(tr("Zostava je prázdna"));
    m_riadok.reset();
    kontroly(Stop);
    if (Stop)
        return;
    // The row is built only after all checks passed. Parameters follow in order: the standard ones
    // from fDM, then DetailNazovSkl, then the form's date.
    m_riadok = MatrikaRiadok::riadok(stlpce(), texty());
    sestava.SetDataSource(m_riadok);
    fDM->SetSestavaStandardParam();
    sestava.Parametry << fDM->DetailNazovSkl;
    const QString datum = datumParametra4();
    // A blank date is passed through unchanged. Any other date goes in words, trimmed first.
    sestava.Parametry << (datum.trimmed().isEmpty() ? datum : ZqFunctions::DatumSlovom(datum.trimmed()));
}

template <typename Action> void TfMatrikaDoklad::akcia(Action action)
{
    // Re-entry during an action is skipped silently. A ReportError becomes an error box under the
    // window title; other exceptions pass through.
    bool &busy = busyFlag();
    if (busy)
        return;
    BusyFlag guard(busy);
    try {
        action();
    } catch (const ReportError &e) {
        DialogService::instance().error(this, windowTitle(), e.message());
    }
}

void TfMatrikaDoklad::btnPreviewClick()
{
    // The preview opens only when every check passed.
    akcia([this] {
        bool stop = false;
        PripravSestavu(stop);
        if (stop)
            return;
        fDM->sestava()->PreviewWhere(this);
    });
}

void TfMatrikaDoklad::mnuUpravaSablonyClick()
{
    // The same test guards both entry points, the button and the menu action.
    if (!btnSablona->isEnabled())
        return;
    akcia([this] {
        bool stop = false;
        PripravSestavu(stop);
        if (stop)
            return;
        // Runs on leaving the lambda, even when EditWhere throws. After a template edit the form
        // holds no row and the report has no data source.
        struct Vymaz
        {
            TfMatrikaDoklad *form;
            ~Vymaz()
            {
                form->m_riadok.reset();
                fDM->sestava()->SetDataSource(nullptr);
            }
        } vymaz{this};
        fDM->sestava()->EditWhere(this);
    });
}

void TfMatrikaDoklad::mnuOriginalClick()
{
    // Only the report name is set here; no checks run and no row is built before ObnovaSestava.
    if (!btnSablona->isEnabled())
        return;
    akcia([this] {
        fDM->sestava()->ReportName = sablona();
        fDM->sestava()->ObnovaSestava(this);
    });
}

void TfMatrikaDoklad::LoadIni()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    EditDadozMatrikar->setText(ini.value(SectionMatrika, KeyMatrikar));
}

void TfMatrikaDoklad::SaveIni()
{
    // A blank name is never written, so clearing the edit keeps the stored name.
    if (EditDadozMatrikar->text().trimmed().isEmpty())
        return;
    IniFile ini(Installation::lindarIni());
    ini.load();
    ini.setValue(SectionMatrika, KeyMatrikar, EditDadozMatrikar->text());
    UnsavedSettings::save(ini, this);
}

void TfMatrikaDoklad::DoplnMiesto(TEditDadoz *e)
{
    if (fDM)
        e->setText(fDM->DetailNazov);
}

void TfMatrikaDoklad::done(int result)
{
    // A dialog that was never shown has not been initialised, so nothing is saved.
    if (m_shown)
        SaveIni();
    QDialog::done(result);
}

void TfMatrikaDoklad::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the help page of the registry documents. Every other key keeps the dialog's default
    // handling.
    if (event->key() == Qt::Key_F1) {
        HelpPages::openKeyword(QStringLiteral("Matričné doklady"), this);
        return;
    }
    QDialog::keyPressEvent(event);
}
