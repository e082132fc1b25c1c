/*
 * Base card dialog. It builds the shared upper frames and the bottom line (change date, age,
 * Uložiť, Koniec), loads rich-text notes, runs writes with logging and error handling, and manages
 * closing. Edits call zmena, which enables Uložiť unless m_loading is set. Every way of closing
 * (Uložiť, Koniec, Escape, the window close box) ends in closeWith. closeWith asks FormCloseQuery
 * whether the record must be checked and written through RecordTest and InsertOrUpdate. Setting
 * m_close makes the card close as soon as it is shown.
 */
#include "CardDialog.h"

#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "HelpPages.h"
#include "Kontroly.h"
#include "RowChangedPrompt.h"
#include "RtfNote.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrCOP.h"
#include "TfrDatum.h"
#include "TfrKartaStred.h"
#include "TfrMiestoNar.h"
#include "TfrObcanSR.h"
#include "TfrObyv512.h"
#include "TfrPrMeno.h"
#include "TfrRCDadoz.h"
#include "TfrRichEditButtons.h"
#include "TfrRodicia.h"
#include "TfrSkolyD.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

// m_edit is the edit right, which is passed on to school frames in nastavZiaka. F1 opens
// m_helpKeyword.
CardDialog::CardDialog(QWidget *parent, bool editRight) : QDialog(parent), m_edit(editRight)
{
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpPages::openKeyword(m_helpKeyword, this); });
}

// The keyword is kept as a member for F1 and also as the "helpKeyword" property.
void CardDialog::setHelpKeyword(const QString &keyword)
{
    m_helpKeyword = keyword;
    setProperty("helpKeyword", keyword);
}

// Uložiť starts disabled, and zmena enables it. Its enabled state is what FormCloseQuery and
// closeWith treat as "there are changes".
QHBoxLayout *CardDialog::buildBottomLine()
{
    auto *bottom = new QHBoxLayout;
    Label1 = new QLabel(tr("Dátum poslednej zmeny na karte"), this);
    EditDadozDatZmeny = new TEditDadoz(this);
    lblVek = new QLabel(tr("Vek ku "), this);
    editDadozVek = new TEditDadoz(this);
    for (TEditDadoz *e : {EditDadozDatZmeny, editDadozVek}) {
        e->setReadOnly(true);
        FrameInput::setLocked(e, true);
    }
    EditDadozDatZmeny->setMaximumWidth(90);
    editDadozVek->setMaximumWidth(50);
    btnUloz = new QPushButton(tr("Uložiť"), this);
    btnUloz->setEnabled(false);
    btnKoniec = new QPushButton(tr("Koniec"), this);
    bottom->addWidget(Label1);
    bottom->addWidget(EditDadozDatZmeny);
    bottom->addSpacing(20);
    bottom->addWidget(lblVek);
    bottom->addWidget(editDadozVek);
    bottom->addStretch();
    bottom->addWidget(btnUloz);
    bottom->addWidget(btnKoniec);
    connect(btnUloz, &QPushButton::clicked, this, &CardDialog::btnUlozClick);
    connect(btnKoniec, &QPushButton::clicked, this, &CardDialog::btnKoniecClick);
    // The italic shortcut is installed only if frRichEditButtons already exists when this runs.
    if (frRichEditButtons)
        frRichEditButtons->installItalicShortcut(this);
    return bottom;
}

// The name frame spans both rows of the first column, and the three columns stretch 2:3:3.
QGridLayout *CardDialog::buildUpperFrames()
{
    auto *top = new QGridLayout;
    frPrMeno1 = new TfrPrMeno(this);
    frKartaStred1 = new TfrKartaStred(this);
    frMiestoNar1 = new TfrMiestoNar(this);
    frObcanSR1 = new TfrObcanSR(this);
    frCOP1 = new TfrCOP(this);
    top->addWidget(frPrMeno1, 0, 0, 2, 1);
    top->addWidget(frKartaStred1, 0, 1);
    top->addWidget(frMiestoNar1, 0, 2);
    top->addWidget(frObcanSR1, 1, 1);
    top->addWidget(frCOP1, 1, 2);
    top->setColumnStretch(0, 2);
    top->setColumnStretch(1, 3);
    top->setColumnStretch(2, 3);
    return top;
}

// All three notes are cleared first, so a record without a note does not keep the previous one.
// Consent and record notes are loaded only when all is true. frRichEditButtons must exist.
void CardDialog::nacitajPoznamky(const QSqlQuery &q, bool all)
{
    TfrRichEditButtons *rt = frRichEditButtons;
    for (QTextEdit *e : {rt->RichEditSuhlas, rt->RichEditZaznam, rt->RichEditPozn})
        e->clear();
    if (all) {
        RtfNote::load(q.value(QStringLiteral("Suhlas")), rt->RichEditSuhlas->document());
        RtfNote::load(q.value(QStringLiteral("ZaznamO")), rt->RichEditZaznam->document());
    }
    RtfNote::load(q.value(QStringLiteral("PoznI")), rt->RichEditPozn->document());
}

// Only DbException is caught. The wait cursor is lifted while a box is open and restored
// afterwards. A row-changed error offers a reload in place of the error box. The result tells the
// caller whether the write went through.
bool CardDialog::zapisSLogom(const QString &logLine, const std::function<void()> &call)
{
    if (MainForm)
        MainForm->ListBoxLogAdd(logLine);
    try {
        call();
    } catch (const DbException &e) {
        QApplication::restoreOverrideCursor();
        const QString message = ZqFunctions::writeErrorText(e);
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(message);
        if (!e.error().isRowChanged())
            DialogService::instance().error(this, windowTitle(), message);
        else if (RowChangedPrompt::askReload(this))
            nacitajZnova();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
    return true;
}

// m_loading is set first so that clearing the fields does not count as a change in zmena.
// m_question is cleared before FormShow reloads the record.
void CardDialog::nacitajZnova()
{
    m_loading = true;
    // An address the clerk had set "without address" gets its inputs back first.
    for (TfrAdresa *f : findChildren<TfrAdresa *>()) {
        const bool ticked = f->CheckBoxTPvObci->isChecked();
        f->VycistitPolia();
        if (ticked && !f->CheckBoxTPvObci->isChecked())
            f->CheckBoxTPvObciClick();
    }
    // Only visible check boxes are cleared.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (!box->isHidden())
            box->setChecked(false);
    for (TEditDadoz *e : findChildren<TEditDadoz *>())
        e->clear();
    for (TfrAdresaPred *f : findChildren<TfrAdresaPred *>())
        f->VycistitPolia();
    for (TfrDatum *f : findChildren<TfrDatum *>())
        f->VycistitPolia();
    for (TfrRodicia *f : findChildren<TfrRodicia *>())
        f->VycistitPolia();
    for (TfrObyv512 *f : findChildren<TfrObyv512 *>())
        f->VycistitPolia();
    frPrMeno1->VycistitPolia();
    frMiestoNar1->VycistitPolia();
    if (frObcanSR1)
        frObcanSR1->VycistitPolia();
    frKartaStred1->frRCDadoz1->VycistitPolia();
    m_question = false;
    FormShow();
    update();
}

// The log line is completed, tagged with what, only for a database error. The message box appears
// for any error.
void CardDialog::loadFailed(const std::exception &error, const QString &what)
{
    const QString message = ZqFunctions::GetAdsErrorText(error);
    if (MainForm && dynamic_cast<const DbException *>(&error))
        MainForm->ListBoxLogUpdLastEnd(QStringLiteral("...(sp:%1) ").arg(what) + message);
    DialogService::instance().error(this, windowTitle(), message);
}

// Unchanged parts, compared trimmed, return true without asking. Yes keeps the new number. No
// restores the old parts, recomputes the birth date and sex, and still returns true. Cancel
// focuses RC1 and returns false, so the save stops.
bool CardDialog::potvrdZmenuRC(const QString &rc1, const QString &rc2)
{
    TfrRCDadoz *rc = frKartaStred1->frRCDadoz1;
    if (rc->rc1() == rc1.trimmed() && rc->rc2() == rc2.trimmed())
        return true;
    const auto answer = DialogService::instance().question(
        this, windowTitle(),
        tr("Chystáte sa zmeniť RČ z ") + rc1.trimmed() + QLatin1Char('/') + rc2.trimmed() + tr(" na ") + rc->rc1()
            + QLatin1Char('/') + rc->rc2() + QLatin1Char('.') + QLatin1Char('\n') + tr("Skutočne zmeniť rodné číslo ?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    if (answer == QMessageBox::Cancel) {
        rc->EditDadozRC1->setFocus();
        return false;
    }
    if (answer == QMessageBox::No) {
        rc->EditDadozRC1->setText(rc1.trimmed());
        rc->EditDadozRC2->setText(rc2.trimmed());
        rc->SetDatNar();
        frKartaStred1->SetPohlavie();
    }
    return true;
}

// simplified() drops the gaps left by empty parts. For example, with no titles, Meno "X" and
// Priezv "Y", " X Y " becomes "X Y".
QString CardDialog::celeMeno() const
{
    const PersonName n = frPrMeno1->value();
    return QStringList{n.TitulPred, n.Meno, n.Priezv, n.TitulZa}.join(QLatin1Char(' ')).simplified();
}

// Changes made while the record loads are ignored.
void CardDialog::zmena()
{
    if (m_loading)
        return;
    m_question = true;
    btnUloz->setEnabled(true);
}

void CardDialog::setPageShown(QWidget *page, bool shown)
{
    PageControlKarta->setTabVisible(PageControlKarta->indexOf(page), shown);
}

bool CardDialog::pageShown(QWidget *page) const
{
    return PageControlKarta->isTabVisible(PageControlKarta->indexOf(page));
}

void CardDialog::showPage(QWidget *page)
{
    setPageShown(page, true);
    PageControlKarta->setCurrentWidget(page);
}

// Age is counted to the death date when it is valid and in the past, and to today otherwise. For
// example, a death on 10.03.2020 shows "Vek ku 10.03.2020" and the age on that day. With no valid
// birth date the age is left empty.
void CardDialog::nastavVek(const QString &datNar, const QString &datUmr)
{
    const QDate umr = DateText::parseDate(datUmr);
    const QDate ref = umr.isValid() && umr < QDate::currentDate() ? umr : QDate::currentDate();
    const QString refText = ref.toString(QStringLiteral("dd.MM.yyyy"));
    lblVek->setText(tr("Vek ku ") + refText);
    const bool platny = DateText::parseDate(datNar).isValid();
    editDadozVek->setText(platny ? QString::number(Kontroly::VekVRokoch(datNar, refText)) : QString());
}

// FormShow runs only on the first show. If m_close is set after it, a rejected close is queued,
// after one repaint, to run once the event has returned.
void CardDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
        if (m_close)
            QMetaObject::invokeMethod(this, [this] { update(); closeWith(QDialog::Rejected); }, Qt::QueuedConnection);
    }
}

// While m_close is set and the card is visible, every paint queues another rejected close.
void CardDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_close && isVisible())
        QMetaObject::invokeMethod(this, [this] { closeWith(QDialog::Rejected); }, Qt::QueuedConnection);
}

// Returns true without saving when closing is forced, or when Uložiť is disabled or hidden. With
// m_question set the clerk is asked: Cancel keeps the card open, No closes without writing, and
// Yes checks and writes. Without m_question the card checks and writes straight away.
bool CardDialog::FormCloseQuery()
{
    if (m_close || !btnUloz->isEnabled() || btnUloz->isHidden())
        return true;
    if (m_question) {
        const auto answer = DialogService::instance().question(this, windowTitle(), tr("Uložiť prevedené zmeny ?"),
                                                               QMessageBox::Yes | QMessageBox::No
                                                                   | QMessageBox::Cancel,
                                                               QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::No)
            return true;
    }
    return RecordTest() && InsertOrUpdate();
}

// m_closing blocks re-entry while FormCloseQuery's boxes run their own event loop. The dialog
// result is Accepted when Uložiť was enabled and shown on entry, and the given code otherwise.
void CardDialog::closeWith(int code)
{
    if (m_closing)
        return;
    m_closing = true;
    // A list the clerk is still in has not been left: its change counts now.
    if (auto *combo = qobject_cast<QComboBox *>(focusWidget()); combo && FrameInput::comboChangedSinceEntry(combo))
        zmena();
    const bool changed = !m_close && btnUloz->isEnabled() && !btnUloz->isHidden();
    const bool close = FormCloseQuery();
    m_closing = false;
    if (!close)
        return;
    beforeClose();
    QDialog::done(changed ? QDialog::Accepted : code);
}

// Clearing m_question makes FormCloseQuery check and write without asking.
void CardDialog::btnUlozClick()
{
    m_question = false;
    closeWith(QDialog::Accepted);
}

// Setting m_question makes pending changes ask before closing.
void CardDialog::btnKoniecClick()
{
    m_question = true;
    closeWith(QDialog::Rejected);
}

// Escape goes through Koniec, so pending changes are asked about.
void CardDialog::reject()
{
    btnKoniecClick();
}

// The close event is ignored. The card closes only through done in closeWith, once FormCloseQuery
// allows it.
void CardDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
    btnKoniecClick();
}

// Enter on the tab bar of the card or of the notes moves focus forward, instead of reaching
// QDialog's own Enter handling.
void CardDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focus = focusWidget();
    if (enter && focus
        && (focus == PageControlKarta->tabBar()
            || (frRichEditButtons && focus == frRichEditButtons->PageControlRT->tabBar()))) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The frame's grid is refreshed only when show is true.
void CardDialog::nastavZiaka(TfrSkolyD *skoly, const QString &rc1, const QString &rc2, bool show)
{
    skoly->edit = m_edit;
    const PersonName n = frPrMeno1->value();
    skoly->ZiakTitulPred = n.TitulPred;
    skoly->ZiakTitulZa = n.TitulZa;
    skoly->ZiakMeno = n.Meno;
    skoly->ZiakPriezvisko = n.Priezv;
    skoly->ZiakDatumNar = frKartaStred1->frRCDadoz1->EditDadozDatNar->text();
    skoly->ZiakRC1 = rc1;
    skoly->ZiakRC2 = rc2;
    if (show)
        skoly->ZobrazGrid();
}

// For a stay abroad, the consent and record tabs are hidden and the note tab (index 2) becomes
// current. Otherwise the consent tab (index 0) is current.
void CardDialog::nastavPoznamky(bool pobytVZahranici)
{
    TfrRichEditButtons *rt = frRichEditButtons;
    rt->PageControlRT->setTabVisible(rt->PageControlRT->indexOf(rt->tsSuhlas), !pobytVZahranici);
    rt->PageControlRT->setTabVisible(rt->PageControlRT->indexOf(rt->tsZaznam), !pobytVZahranici);
    rt->cRichEdit = pobytVZahranici ? rt->RichEditPozn : rt->RichEditSuhlas;
    rt->PageControlRT->setCurrentIndex(pobytVZahranici ? 2 : 0);
    rt->NaplnFonty();
    rt->SimpleAttr = true;
    rt->NastavButtons();
}

// The group box is created without a parent, and the caller's layout or widget takes ownership.
QWidget *CardDialog::captioned(const QString &caption, QWidget *content)
{
    auto *box = new QGroupBox(caption);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

// An unparsable date gives 1899. For example, "15.04.1987" gives 1987.
int CardDialog::rokDatumu(const QString &datum)
{
    const QDate d = DateText::parseDate(datum);
    return d.isValid() ? d.year() : 1899;
}

// Text that is not a number gives the current year; " 2019 " gives 2019.
int CardDialog::rokParametra(const QString &value)
{
    bool ok = false;
    const int year = value.trimmed().toInt(&ok);
    return ok ? year : QDate::currentDate().year();
}
