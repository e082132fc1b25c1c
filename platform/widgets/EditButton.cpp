/*
 * A painted button for an edit's right edge. The mouse handlers keep the tracking, pressed and
 * hover flags that paintEvent draws, emit pressed on a left-button press, and emit clicked only
 * when the release comes while the pointer is still over the button.
 */
#include "EditButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

EditButton::EditButton(Look look, QWidget *edit) : QWidget(edit), m_look(look)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
}

void EditButton::setLook(Look look)
{
    m_look = look;
    update();
}

void EditButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.state |= m_pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (m_hot)
        opt.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
    if (m_look == Look::DropDown) {
        QStyleOption arrow = opt;
        // While pressed, the arrow moves one pixel down and to the right.
        arrow.rect = rect().adjusted(3, 3, -3, -3).translated(m_pressed ? 1 : 0, m_pressed ? 1 : 0);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
        return;
    }
    // Three square dots, each an eighth of the button wide, two dot widths apart.
    const int dot = width() < 8 ? 1 : width() / 8;
    const int shift = m_pressed ? 1 : 0;
    // For a button 16 pixels wide, dot is 2 and cx is 7, so the dots start at x 3, 7 and 11; below
    // 8 pixels, dot stays 1.
    const int cx = width() / 2 - dot / 2 + shift;
    const int cy = height() / 2 - dot / 2 + shift;
    const QColor color = isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText);
    for (const int dx : {-2 * dot, 0, 2 * dot})
        p.fillRect(cx + dx, cy, dot, dot, color);
}

void EditButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_tracking = true;
    m_pressed = true;
    update();
    Q_EMIT pressed();
}

void EditButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // Sliding off the button while the mouse is held draws it raised, and sliding back on draws it
    // pressed again; Qt's implicit grab after the press keeps the move events coming.
    if (inside != m_pressed) {
        m_pressed = inside;
        update();
    }
}

void EditButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_tracking)
        return;
    const bool fire = m_pressed;
    m_tracking = false;
    m_pressed = false;
    update();
    if (fire)
        Q_EMIT clicked();
}

// Left empty because QWidget's default turns a double click into a press; the second press
// therefore starts no tracking, its release is ignored, and a double click emits clicked once.
void EditButton::mouseDoubleClickEvent(QMouseEvent *)
{
}

void EditButton::enterEvent(QEnterEvent *)
{
    m_hot = true;
    update();
}

void EditButton::leaveEvent(QEvent *)
{
    m_hot = false;
    update();
}
