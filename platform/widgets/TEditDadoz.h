#pragma once

#include <QLineEdit>

class EditButton;

// The edit with an optional ellipsis button at its right edge that frames and cards embed.
// Enter moves on like Tab. Besides the ordinary entry and exit it reports a tab exit: after its
// exit, when the user left it with Tab, Shift+Tab or Enter (not with the mouse).
class TEditDadoz : public QLineEdit
{
    Q_OBJECT
public:
    enum class ValueType { Text, Date };

    explicit TEditDadoz(QWidget *parent = nullptr);

    ValueType valueType() const { return m_valueType; }
    // A date edit accepts only digits and the characters typed between day, month and year.
    void setValueType(ValueType type);
    bool buttonVisible() const { return m_buttonVisible; }
    void setButtonVisible(bool visible);
    int buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int width);
    EditButton *button() const { return m_button; }
    // True while `entered` is emitted for a mouse press on the button: the button's click follows,
    // so a handler of the entry leaves to it what the button does.
    bool enteredByButton() const { return m_buttonEntry; }

Q_SIGNALS:
    void entered();
    void exited();
    // A typed character (Esc included) before the edit handles it; a handler that sets the key
    // to QChar() consumes it.
    void keyPressed(QChar &key);
    void tabExit(Qt::KeyboardModifiers modifiers);
    void buttonClicked();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButton();
    void emitPendingEntry(bool byButton);

    EditButton *m_button;
    ValueType m_valueType = ValueType::Text;
    bool m_buttonVisible = false;
    int m_buttonWidth = 15;
    Qt::KeyboardModifiers m_tabModifiers;
    bool m_inside = false;   // entered and not yet left (window switches aside)
    bool m_entryPending = false;   // focused by a mouse press that has not reached a widget yet
    bool m_buttonEntry = false;
};
