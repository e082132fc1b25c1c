/*
 * Paints the Base and Button palette roles in the focus colour on entry, and in the colour the box
 * had at its first show when it is left, signalling after each paint; Enter, Down and Up become
 * focus moves as the KeyLikeTab flags select.
 */
#include "TAComboBox.h"

#include "EditColors.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

TAComboBox::TAComboBox(QWidget *parent) : QComboBox(parent), m_focusColor(EditColors::focusColor())
{
}

void TAComboBox::paint(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    setPalette(p);
}

void TAComboBox::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    // Taken once, before any focus paint; later shows keep it.
    if (!m_exitColor.isValid())
        m_exitColor = palette().color(QPalette::Base);
}

void TAComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (m_inside)
        return;
    m_inside = true;
    paint(m_focusColor);
    Q_EMIT entered();
}

void TAComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Focus going to another window or to the box's own list is no exit: the colour and m_inside
    // stay, so the return emits no second entered.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    m_inside = false;
    paint(m_exitColor.isValid() ? m_exitColor : EditColors::windowColor());
    Q_EMIT exited();
}

void TAComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier));
    const bool listOpen = view() && view()->isVisible();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is always consumed: it moves on, or selects the text of an editable box.
        if (m_keyLikeTab & TAEdit::kEnter)
            focusNextChild();
        else if (lineEdit())
            lineEdit()->selectAll();
        event->accept();
        return;
    case Qt::Key_Down:
        // Only without modifiers and with the list closed; otherwise the key falls through to
        // QComboBox.
        if (plain && !listOpen && (m_keyLikeTab & TAEdit::kDown)) {
            focusNextChild();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
        if (plain && !listOpen && (m_keyLikeTab & TAEdit::kUp)) {
            focusPreviousChild();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}
