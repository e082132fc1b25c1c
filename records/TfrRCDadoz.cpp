/*
 * Shows a birth number as two digit-only parts with a read-only birth date derived from them, and
 * checks each part before the focus may leave it. Entering a part saves its text in RC1_Old or
 * RC2_Old and recolours it. Leaving a part recomputes the date, restores the colour and then emits
 * rc1Left or rc2Left, so a host reacting to those signals already sees the new date. Tab, Backtab,
 * Return and Enter pass through eventFilter, which holds the focus in a part that fails its check.
 * markLookedUp stores the trimmed parts so that lookedUpChanged can later compare against them;
 * VycistitPolia clears the edits, the old texts and that mark.
 */
#include "TfrRCDadoz.h"

#include "EditColors.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "TEditDadoz.h"
#include "ZqFunctions.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

TfrRCDadoz::TfrRCDadoz(QWidget *parent, DateLayout layout) : QWidget(parent)
{
    buildUi(layout);
    // Both parts get the same enter, Esc, text-change and key-filter wiring; only their exit
    // handlers differ.
    for (TEditDadoz *edit : {EditDadozRC1, EditDadozRC2}) {
        connect(edit, &TEditDadoz::entered, this, [this, edit] { EditDadozEnter(edit); });
        connect(edit, &TEditDadoz::keyPressed, this, [edit](QChar &key) {
            // Esc arrives as 0x1B; when restoreOnEsc handles it, the key passed by reference is
            // cleared to a null QChar.
            if (key == QChar(0x1B) && FrameInput::restoreOnEsc(edit))
                key = QChar();
        });
        connect(edit, &TEditDadoz::textChanged, this, &TfrRCDadoz::changed);
        // The frame filters the key presses of both parts itself, which lets eventFilter run the
        // part checks.
        edit->installEventFilter(this);
    }
    // The host's rc1Left comes after EditDadozExit, so the derived date is already up to date when
    // the host handles it.
    connect(EditDadozRC1, &TEditDadoz::exited, this, [this] {
        EditDadozExit(EditDadozRC1);
        Q_EMIT rc1Left();
    });
    connect(EditDadozRC2, &TEditDadoz::exited, this, [this] {
        EditDadozExit(EditDadozRC2);
        Q_EMIT rc2Left();
    });
    connect(EditDadozDatNar, &TEditDadoz::entered, this, &TfrRCDadoz::SetDatNar);
    // Every text change of the date edit reaches the host as datNarChanged, including the ones
    // SetDatNar makes.
    connect(EditDadozDatNar, &TEditDadoz::textChanged, this, &TfrRCDadoz::datNarChanged);
}

void TfrRCDadoz::buildUi(DateLayout layout)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    LabelRC = new QLabel(tr("Rodné číslo"), this);
    QFont bold = LabelRC->font();
    bold.setBold(true);
    LabelRC->setFont(bold);
    EditDadozRC1 = new TEditDadoz(this);
    EditDadozRC1->setObjectName(QStringLiteral("EditDadozRC1"));
    EditDadozRC1->setMaxLength(6);
    EditDadozRC1->setAlignment(Qt::AlignCenter);
    FrameInput::digitsOnly(EditDadozRC1);
    const int digit = EditDadozRC1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The widths follow the width of the digit '0'. With a 7-pixel digit, RC1 is 7*6+30 = 72
    // pixels, RC2 is 7*4+16 = 44 and the date is 7*10+16 = 86.
    EditDadozRC1->setFixedWidth(digit * 6 + 30);
    Label1 = new QLabel(QStringLiteral("/"), this);
    EditDadozRC2 = new TEditDadoz(this);
    EditDadozRC2->setObjectName(QStringLiteral("EditDadozRC2"));
    EditDadozRC2->setMaxLength(4);
    EditDadozRC2->setAlignment(Qt::AlignCenter);
    EditDadozRC2->setFixedWidth(digit * 4 + 16);
    FrameInput::digitsOnly(EditDadozRC2);
    LabelDatNar = new QLabel(tr("Dátum narodenia"), this);
    EditDadozDatNar = new TEditDadoz(this);
    EditDadozDatNar->setObjectName(QStringLiteral("EditDadozDatNar"));
    EditDadozDatNar->setValueType(TEditDadoz::ValueType::Date);
    EditDadozDatNar->setAlignment(Qt::AlignCenter);
    EditDadozDatNar->setFixedWidth(digit * 10 + 16);
    // The date is never typed: it is read-only and takes no focus, so Tab skips it.
    ZqFunctions::SetEditReadOnly(EditDadozDatNar);
    EditDadozDatNar->setFocusPolicy(Qt::NoFocus);
    LabelRC->setBuddy(EditDadozRC1);

    grid->addWidget(LabelRC, 0, 0, 1, 3);
    grid->addWidget(EditDadozRC1, 1, 0);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(EditDadozRC2, 1, 2);
    // Beside puts the date in column 3 of the same two rows and lets column 4 stretch. Below
    // stacks it in rows 2 and 3, spanning the number's three columns.
    if (layout == DateLayout::Beside) {
        grid->addWidget(LabelDatNar, 0, 3);
        grid->addWidget(EditDadozDatNar, 1, 3);
        grid->setColumnStretch(4, 1);
    } else {
        grid->addWidget(LabelDatNar, 2, 0, 1, 3);
        grid->addWidget(EditDadozDatNar, 3, 0, 1, 3, Qt::AlignLeft);
        grid->setColumnStretch(3, 1);
    }
    setTabOrder(EditDadozRC1, EditDadozRC2);
}

QString TfrRCDadoz::rc1() const
{
    return EditDadozRC1->text().trimmed();
}

QString TfrRCDadoz::rc2() const
{
    return EditDadozRC2->text().trimmed();
}

void TfrRCDadoz::EditDadozEnter(TEditDadoz *Sender)
{
    FrameInput::rememberEntry(Sender);
    // Any sender other than RC1 is treated as RC2.
    if (Sender == EditDadozRC1)
        RC1_Old = Sender->text();
    else
        RC2_Old = Sender->text();
    EditColors::enter(Sender);
}

void TfrRCDadoz::EditDadozExit(TEditDadoz *Sender)
{
    // The date is recomputed on every exit, whether or not the part changed.
    SetDatNar();
    EditColors::exit(Sender);
}

// Leaving a part with Tab or Enter checks it first; a failed check keeps the focus in the part.
bool TfrRCDadoz::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool leaves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
            || key == Qt::Key_Enter;
        // Read-only parts are not checked, so a locked part can always be left.
        if (leaves && !static_cast<TEditDadoz *>(watched)->isReadOnly()) {
            // Only RC1 and RC2 install this filter, so any watched object other than RC1 is
            // checked as RC2.
            const bool ok = watched == EditDadozRC1 ? TestRC1(EditDadozRC1) : TestRC2(EditDadozRC2);
            // Returning true swallows the key, so the focus stays in the part that failed.
            if (!ok)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrRCDadoz::TestRC1(TEditDadoz *Sender)
{
    QString text = Sender->text();
    // The check gets a copy of the text that it may alter; an altered copy is written back to the
    // edit before any message is shown.
    const Kontroly::Vysledok v = Kontroly::KontrolaRC1(text);
    if (text != Sender->text())
        Sender->setText(text);
    if (!v.ok)
        ZqFunctions::ZobrazChybu(v.sprava, Sender, QMessageBox::Critical, true);
    return v.ok;
}

bool TfrRCDadoz::TestRC2(TEditDadoz *Sender)
{
    const Kontroly::Vysledok v = Kontroly::KontrolaRC2(Sender->text());
    if (!v.ok)
        ZqFunctions::ZobrazChybu(v.sprava, Sender, QMessageBox::Critical, true);
    return v.ok;
}

bool TfrRCDadoz::EditDadozRCTest()
{
    // The short-circuit stops at the first failing part, so only one message appears. The
    // whole-number check runs only when both parts pass. The warnings from its callback do not
    // decide the result; only v.ok does.
    if (!TestRC1(EditDadozRC1) || !TestRC2(EditDadozRC2))
        return false;
    const Kontroly::Vysledok v = Kontroly::KontrolaRC(rc1(), rc2(), [this](const QString &text) {
        ZqFunctions::ZobrazChybu(text, EditDadozRC1, QMessageBox::Warning, false);
    });
    if (!v.ok)
        ZqFunctions::ZobrazChybu(v.sprava, EditDadozRC1, QMessageBox::Critical, true);
    return v.ok;
}

void TfrRCDadoz::SetDatNar()
{
    QString datum;
    // The date is derived only when both parts are non-empty; otherwise datum stays empty and the
    // date edit is cleared. RC1 is first filled with zeros to 6 characters.
    if (!rc1().isEmpty() && !rc2().isEmpty())
        datum = Kontroly::GetDatNarRC(ZqFunctions::DoplnNuly(rc1(), 6), rc2());
    // Writing only on a difference avoids an extra textChanged, and with it an extra
    // datNarChanged.
    if (EditDadozDatNar->text() != datum)
        EditDadozDatNar->setText(datum);
}

void TfrRCDadoz::VycistitPolia()
{
    EditDadozRC1->clear();
    EditDadozRC2->clear();
    EditDadozDatNar->clear();
    RC1_Old.clear();
    RC2_Old.clear();
    // Without the mark, lookedUpChanged reports true until the next markLookedUp.
    m_lookedUp = false;
    m_lookedUpRC1.clear();
    m_lookedUpRC2.clear();
}

void TfrRCDadoz::markLookedUp()
{
    m_lookedUp = true;
    m_lookedUpRC1 = rc1();
    m_lookedUpRC2 = rc2();
}

bool TfrRCDadoz::lookedUpChanged() const
{
    // The result is true before any look-up. After markLookedUp with "850101"/"1234", changing RC1
    // to "850102" gives true, and changing it back gives false.
    return !m_lookedUp || m_lookedUpRC1 != rc1() || m_lookedUpRC2 != rc2();
}
