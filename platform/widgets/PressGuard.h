#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

// A mouse press reaches its window first; on its way to the widget under the mouse it moves the
// focus, and a field that is left may check its value and tell a failure in a box. That box runs
// its own event loop while the press is still being handled, and the click's release, queued
// behind the press, is handled (and dropped, the window being blocked) inside it. The press that
// then goes on to the button would leave it drawn pressed, and a click behind the box would act on
// a value the clerk has just been told is wrong. The guard drops such a press: the window was
// blocked by a modal window between the press reaching the window and reaching its widget.
//
// Installed on the application object of every program that links the widgets library.
class PressGuard : public QObject
{
    Q_OBJECT
public:
    explicit PressGuard(QObject *parent = nullptr) : QObject(parent) {}
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;   // the window a press reached, until it reaches its widget
    quint64 m_timestamp = 0;
    bool m_blocked = false;
};
