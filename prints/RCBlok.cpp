/*
 * Takes over the birth-number and birth-date edits of a TfrRCDadoz frame. It removes the frame's
 * own exit and enter handlers and its event filter, then installs its own. As a result, the date
 * is derived from the number only when a number edit is left or the date edit is entered with a
 * number present. The date edit stays locked while either number part holds text. RCBlok also
 * checks the number parts when Tab or Enter is pressed, checks the date on a tab exit, and can own
 * a sex combo box that follows the number.
 */
#include "RCBlok.h"

#include "DialogService.h"
#include "EditColors.h"
#include "Kontroly.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfrRCDadoz.h"
#include "ZqFunctions.h"

#include <QKeyEvent>

RCBlok::RCBlok(TfrRCDadoz *frame) : QObject(frame), m_frame(frame)
{
    // The frame would derive the date on every exit and on entering the date, wiping a typed one.
    for (TEditDadoz *edit : {frame->EditDadozRC1, frame->EditDadozRC2}) {
        // Passing nullptr as the slot removes every connection from exited to the frame.
        disconnect(edit, &TEditDadoz::exited, frame, nullptr);
        edit->removeEventFilter(frame);
        edit->installEventFilter(this);
        // Each change of either number part re-evaluates whether the date edit is locked.
        connect(edit, &TEditDadoz::textChanged, this, &RCBlok::NastavDatNar);
    }
    disconnect(frame->EditDadozDatNar, &TEditDadoz::entered, frame, nullptr);
    connect(frame->EditDadozRC1, &TEditDadoz::exited, this, [this] {
        if (!m_frame->rc1().isEmpty())
            m_frame->SetDatNar();
        EditColors::exit(m_frame->EditDadozRC1);
        // pridajPohlavie connects this signal to NastavPohlavie, so leaving the first part
        // refreshes the sex.
        Q_EMIT rc1Left();
    });
    connect(frame->EditDadozRC2, &TEditDadoz::exited, this, [this] {
        if (!m_frame->rc1().isEmpty())
            m_frame->SetDatNar();
        EditColors::exit(m_frame->EditDadozRC2);
    });
    TEditDadoz *datum = frame->EditDadozDatNar;
    datum->setMaxLength(10);
    connect(datum, &TEditDadoz::entered, this, [this, datum] {
        if (!m_frame->rc1().isEmpty() || !m_frame->rc2().isEmpty())
            m_frame->SetDatNar();
        EditColors::enter(datum);
    });
    connect(datum, &TEditDadoz::exited, this, [datum] {
        if (!datum->text().trimmed().isEmpty())
            datum->setText(Kontroly::FormatujDatum(datum->text()));
        EditColors::exit(datum);
    });
    connect(datum, &TEditDadoz::tabExit, this, [this, datum] {
        // A locked or empty date is not checked.
        if (datum->isReadOnly() || datum->text().trimmed().isEmpty())
            return;
        bool stop = false;
        // The stop flag is not used here; the error box and the focus move are what count.
        TestDatNar(stop);
    });
}

TEditDadoz *RCBlok::datNar() const
{
    return m_frame->EditDadozDatNar;
}

void RCBlok::NastavDatNar()
{
    TEditDadoz *datum = m_frame->EditDadozDatNar;
    // For example, typing a single character into either part locks the date edit; clearing both
    // parts unlocks it.
    const bool zamknute = !m_frame->rc1().isEmpty() || !m_frame->rc2().isEmpty();
    if (zamknute) {
        ZqFunctions::SetEditReadOnly(datum);
        datum->setFocusPolicy(Qt::NoFocus);
        datum->setEnabled(false);
    } else {
        datum->setEnabled(true);
        ZqFunctions::SetEditEditable(datum);
    }
}

void RCBlok::TestDatNar(bool &Stop)
{
    TEditDadoz *datum = m_frame->EditDadozDatNar;
    const Kontroly::Vysledok v = Kontroly::KontrolaDatum(datum->text());
    if (v.ok)
        return;
    if (datum->isEnabled() && !datum->isReadOnly())
        datum->setFocus(Qt::OtherFocusReason);
    DialogService::instance().error(datum->window(), tr("Chyba"), v.sprava.isEmpty() ? tr("Opravte údaj!") : v.sprava);
    // Stop is only ever set to true, so callers must start with false.
    Stop = true;
}

bool RCBlok::TestRC()
{
    // Two empty parts pass: the birth number is optional.
    if (m_frame->rc1().isEmpty() && m_frame->rc2().isEmpty())
        return true;
    return m_frame->EditDadozRCTest();
}

bool RCBlok::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys leave the edit. When the edit is editable and not blank, the frame's check
        // runs. Returning true swallows the key, so a failed check keeps the focus in the edit.
        const bool leaves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
            || key == Qt::Key_Enter;
        // The cast holds because the filter is installed only on the two number edits.
        auto *edit = static_cast<TEditDadoz *>(watched);
        if (leaves && !edit->isReadOnly() && !edit->text().trimmed().isEmpty()) {
            const bool ok = edit == m_frame->EditDadozRC1 ? m_frame->TestRC1(edit) : m_frame->TestRC2(edit);
            if (!ok)
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

TAComboBox *RCBlok::pridajPohlavie(QWidget *parent)
{
    AComboBoxPohlavie = new TAComboBox(parent);
    AComboBoxPohlavie->addItems({tr("mužské"), tr("ženské")});
    // Index -1 shows no selection until a number or a stored value sets one.
    AComboBoxPohlavie->setCurrentIndex(-1);
    AComboBoxPohlavie->setFocusPolicy(Qt::ClickFocus);
    connect(AComboBoxPohlavie, &QComboBox::activated, this, &RCBlok::NastavPohlavie);
    connect(this, &RCBlok::rc1Left, this, &RCBlok::NastavPohlavie);
    return AComboBoxPohlavie;
}

void RCBlok::NastavPohlavie()
{
    if (!AComboBoxPohlavie || m_frame->rc1().isEmpty())
        return;
    const int p = Kontroly::GetPohlavieRC(m_frame->EditDadozRC1->text());
    // Only results 0 and 1 map to an item; any other result clears the selection.
    AComboBoxPohlavie->setCurrentIndex(p == 0 || p == 1 ? p : -1);
}

void RCBlok::zobrazPohlavie(const QString &stored)
{
    const QString p = stored.trimmed();
    // "M" and "Z" map to items 0 and 1, the reverse of pohlavie(); anything else clears the box.
    AComboBoxPohlavie->setCurrentIndex(p == QLatin1String("M") ? 0 : p == QLatin1String("Z") ? 1 : -1);
}

QString RCBlok::pohlavie() const
{
    // Without the combo box, or with nothing selected, the result is an empty string.
    const int p = AComboBoxPohlavie ? AComboBoxPohlavie->currentIndex() : -1;
    return p == 0 ? QStringLiteral("M") : p == 1 ? QStringLiteral("Z") : QString();
}
