#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAction;

// The small hint window of a menu item: after the application's hint pause it shows the item's
// hint 16 pixels right of and below the mouse cursor, and withdraws it after the hide pause.
class TMenuItemHint : public QWidget
{
    Q_OBJECT
public:
    explicit TMenuItemHint(QWidget *parent = nullptr);
    ~TMenuItemHint() override;

    void DoActivateHint(QAction *item);   // nullptr when the menu closes
    QAction *activeItem() const { return activeMenuItem; }
    bool isHintShown() const { return isVisible(); }

    static constexpr int ShowPauseMs = 500;
    static constexpr int HidePauseMs = 2500;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void showTimerFired();
    void hideTimerFired();
    void withdraw();

    QPointer<QAction> activeMenuItem;
    QTimer showTimer;
    QTimer hideTimer;
    QString m_text;
};
