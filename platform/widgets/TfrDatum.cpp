/*
 * Builds a labelled date edit and wires its entry, Esc, exit, tab-exit and button signals to the
 * methods below. Entry remembers the text for Esc and switches the edit's colours. Exit reformats
 * the text through Kontroly::FormatujDatum and restores them. Leaving by keyboard runs
 * TestDatumIsOK, which reports an empty or invalid date and puts focus back. The button opens
 * TfKalendar beside the edit and, on OK, writes the chosen date.
 */
#include "TfrDatum.h"

#include "DateText.h"
#include "DialogService.h"
#include "EditColors.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TfKalendar.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

// One text is shared by all TfrDatum instances; each entry overwrites it, and only the focused
// edit receives Esc.
QString TfrDatum::s_enterText;

TfrDatum::TfrDatum(QWidget *parent) : QWidget(parent)
{
    buildUi();
    connect(EditDadozDatum, &TEditDadoz::entered, this, [this] { EditDadozEnter(EditDadozDatum); });
    connect(EditDadozDatum, &TEditDadoz::keyPressed, this, [this](QChar &key) { EditDadozKeyPress(EditDadozDatum, key); });
    connect(EditDadozDatum, &TEditDadoz::exited, this, [this] { EditDadozDatumExit(EditDadozDatum); });
    connect(EditDadozDatum, &TEditDadoz::tabExit, this,
            [this](Qt::KeyboardModifiers shift) { EditDadozDatumTabExit(EditDadozDatum, shift); });
    connect(EditDadozDatum, &TEditDadoz::buttonClicked, this, [this] { EditDadozDatumClickButton(EditDadozDatum); });
}

void TfrDatum::buildUi()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelDatum = new QLabel(tr("Popis"), this);
    EditDadozDatum = new TEditDadoz(this);
    EditDadozDatum->setValueType(TEditDadoz::ValueType::Date);
    EditDadozDatum->setAlignment(Qt::AlignCenter);
    EditDadozDatum->setMaxLength(10);
    // Room for eleven digit widths, one more than the ten-character maximum, plus 30 pixels beside
    // the text.
    EditDadozDatum->setFixedWidth(EditDadozDatum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 30);
    LabelDatum->setBuddy(EditDadozDatum);
    layout->addWidget(LabelDatum);
    layout->addWidget(EditDadozDatum);
    layout->addStretch();
    // Focus given to the frame, by a host or through the label's buddy, lands in the edit.
    setFocusProxy(EditDadozDatum);
}

void TfrDatum::EditDadozEnter(QWidget *Sender)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    if (!edit)
        return;
    s_enterText = edit->text();
    EditColors::enter(edit);
}

void TfrDatum::EditDadozKeyPress(QWidget *Sender, QChar &Key)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    // Only Esc (0x1B) is handled here; every other key passes through unchanged.
    if (!edit || Key != QChar(0x1B))
        return;
    if (edit->text() == s_enterText)
        return;      // nothing to restore: Esc goes on to the form
    edit->setText(s_enterText);
    edit->selectAll();
    // Clearing the key consumes the press. The first Esc restores the entry text. A second Esc
    // finds the text unchanged and reaches the form.
    Key = QChar();
}

void TfrDatum::EditDadozDatumExit(QWidget *Sender)
{
    // Reformatting runs on every exit, mouse exits too. The date check runs only on tab exits.
    if (auto *edit = qobject_cast<QLineEdit *>(Sender))
        edit->setText(Kontroly::FormatujDatum(edit->text()));
    EditDadozExit(Sender);
}

void TfrDatum::EditDadozExit(QWidget *Sender)
{
    if (auto *edit = qobject_cast<QLineEdit *>(Sender))
        EditColors::exit(edit);
}

void TfrDatum::EditDadozDatumTabExit(QWidget *Sender, Qt::KeyboardModifiers)
{
    bool stop = false;
    // The Stop result is dropped because each check already shows its message and returns focus
    // itself.
    TestDatumIsOK(stop, Sender);
}

void TfrDatum::TestDatumIsOK(bool &Stop, QWidget *Sender)
{
    Stop = false;
    // A read-only edit is never checked, and Stop stays false.
    if (EditDadozDatum->isReadOnly())
        return;
    // With SkipPrazdnyTest set, empty text returns below without TestDatum, so an empty date
    // passes. Without it, empty text stops here.
    if (!SkipPrazdnyTest) {
        TestPrazdnyDatum(Stop, Sender);
        if (Stop)
            return;
    }
    if (EditDadozDatum->text().trimmed().isEmpty())
        return;
    TestDatum(Stop, Sender);
}

void TfrDatum::focusBack()
{
    if (EditDadozDatum->isEnabled() && !EditDadozDatum->isReadOnly())
        EditDadozDatum->setFocus(Qt::OtherFocusReason);
}

void TfrDatum::error(const QString &message)
{
    DialogService::instance().error(this, tr("Chyba"), message);
}

void TfrDatum::TestPrazdnyDatum(bool &Stop, QWidget *)
{
    if (!EditDadozDatum->text().trimmed().isEmpty())
        return;
    // focusBack does nothing when the edit is disabled or read-only.
    focusBack();
    error(tr("Zadajte dátum!"));
    Stop = true;
}

void TfrDatum::TestDatum(bool &Stop, QWidget *)
{
    const Kontroly::Vysledok v = Kontroly::KontrolaDatum(EditDadozDatum->text());
    if (v.ok)
        return;
    focusBack();
    // The generic message is used when Kontroly gives no text of its own.
    error(v.sprava.isEmpty() ? tr("Opravte údaj!") : v.sprava);
    Stop = true;
}

QPoint TfrDatum::kalendarPosition(const QSize &kalendar) const
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QRect e = EditDadozDatum->geometry();
    // Example: edit at x 10 and width 100, frame at global x 200, calendar 170 wide. The
    // right-aligned left edge is 10+200+100-170 = 140; with KalendarLeft it is 210.
    const int left = KalendarLeft ? e.left() + origin.x() : e.left() + origin.x() + e.width() - kalendar.width();
    // Likewise, an edit at y 5 and height 20, frame at global y 300, calendar 190 high: below
    // gives 325, above gives 115.
    const int top = KalendarUp ? e.top() + origin.y() - kalendar.height() : e.top() + origin.y() + e.height();
    return {left, top};
}

void TfrDatum::EditDadozDatumClickButton(QWidget *)
{
    // A read-only edit ignores the button, so no calendar opens.
    if (EditDadozDatum->isReadOnly())
        return;
    EditDadozDatum->setFocus(Qt::OtherFocusReason);
    TfKalendar kalendar(this);
    // The dialog fixed its size in its constructor, so the position is computed before it is
    // shown.
    kalendar.move(kalendarPosition(kalendar.frameGeometry().size()));
    const QDate shown = DateText::parseDate(EditDadozDatum->text());
    // Empty or unparseable text opens the calendar on today.
    kalendar.Kalendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    // Anything but Accepted leaves the edit's text as it was.
    if (ModalRunner::exec(&kalendar) != QDialog::Accepted)
        return;
    EditDadozDatum->setText(DateText::formatDate(kalendar.Kalendar->selectedDate()));
    EditDadozDatum->setFocus(Qt::OtherFocusReason);
    // Move on as if the user pressed Tab, which checks the chosen date.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(EditDadozDatum, &tab);
}

void TfrDatum::VycistitPolia()
{
    EditDadozDatum->clear();
}
