#include "TEditDadoz.h"

#include "EditButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

TEditDadoz::TEditDadoz(QWidget *parent)
    : QLineEdit(parent), m_button(new EditButton(EditButton::Look::Ellipsis, this))
{
    m_button->hide();
    connect(m_button, &EditButton::clicked, this, &TEditDadoz::buttonClicked);
    connect(m_button, &EditButton::pressed, this, [this] { emitPendingEntry(true); });
}

void TEditDadoz::setValueType(ValueType type)
{
    m_valueType = type;
    if (type == ValueType::Date)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .,/:-]*")), this));
    else
        setValidator(nullptr);
}

void TEditDadoz::setButtonVisible(bool visible)
{
    m_buttonVisible = visible;
    m_button->setVisible(visible);
    layoutButton();
}

void TEditDadoz::setButtonWidth(int width)
{
    m_buttonWidth = width;
    layoutButton();
}

void TEditDadoz::layoutButton()
{
    if (!m_buttonVisible) {
        setTextMargins(0, 0, 0, 0);
        return;
    }
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    m_button->setGeometry(width() - frame - m_buttonWidth, frame, m_buttonWidth, height() - 2 * frame);
    setTextMargins(0, 0, m_buttonWidth, 0);
}

void TEditDadoz::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void TEditDadoz::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Getting the window back is no entry; the first focus of a window that opens is.
    if (m_inside)
        return;
    m_inside = true;
    // A mouse press gives the focus before the pressed widget sees the press: the entry waits for
    // it, so that an entry by the button is told apart (the press goes to the edit or its button,
    // or the entry follows at once from the event loop).
    if (event->reason() == Qt::MouseFocusReason && m_buttonVisible) {
        m_entryPending = true;
        QMetaObject::invokeMethod(this, [this] { emitPendingEntry(false); }, Qt::QueuedConnection);
        return;
    }
    Q_EMIT entered();
}

void TEditDadoz::emitPendingEntry(bool byButton)
{
    if (!m_entryPending)
        return;
    m_entryPending = false;
    m_buttonEntry = byButton;
    Q_EMIT entered();
    m_buttonEntry = false;
}

void TEditDadoz::mousePressEvent(QMouseEvent *event)
{
    emitPendingEntry(false);
    QLineEdit::mousePressEvent(event);
}

void TEditDadoz::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    emitPendingEntry(false);
    m_inside = false;
    Q_EMIT exited();
}

bool TEditDadoz::event(QEvent *event)
{
    // Tab never reaches keyPressEvent; keep its modifiers for the tab exit.
    if (event->type() == QEvent::KeyPress)
        m_tabModifiers = static_cast<QKeyEvent *>(event)->modifiers();
    return QLineEdit::event(event);
}

bool TEditDadoz::focusNextPrevChild(bool next)
{
    const bool moved = QLineEdit::focusNextPrevChild(next);
    if (moved && !hasFocus())
        Q_EMIT tabExit(m_tabModifiers);
    return moved;
}

void TEditDadoz::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier) && m_buttonVisible) {
        Q_EMIT buttonClicked();
        event->accept();
        return;
    }
    const QString text = event->text();
    if (event->key() == Qt::Key_Escape || (text.size() == 1 && text.at(0).isPrint())) {
        QChar key = event->key() == Qt::Key_Escape ? QChar(0x1B) : text.at(0);
        Q_EMIT keyPressed(key);
        if (key.isNull()) {
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
