#pragma once

#include <QWidget>

// The button at the right edge of an edit: an ellipsis push button or a drop-down arrow. It never
// takes the focus; a click is a press and a release over the button.
class EditButton : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Ellipsis, DropDown };

    explicit EditButton(Look look, QWidget *edit);
    void setLook(Look look);
    Look look() const { return m_look; }
    bool isPressed() const { return m_pressed; }

Q_SIGNALS:
    void pressed();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Look m_look;
    bool m_tracking = false;   // the mouse went down on the button and is captured
    bool m_pressed = false;    // drawn pressed: tracking and the mouse over the button
    bool m_hot = false;
};
