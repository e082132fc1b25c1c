#pragma once

#include "TAEdit.h"

#include <QColor>
#include <QComboBox>

// A combo box with the focus colour of the suite's edits: Enter moves on like Tab, and while the
// list is closed Down and Up may move to the next and previous control.
class TAComboBox : public QComboBox
{
    Q_OBJECT
public:
    using TKeyLikeTab = TAEdit::TKeyLikeTab;

    explicit TAComboBox(QWidget *parent = nullptr);

    TKeyLikeTab KeyLikeTab() const { return m_keyLikeTab; }
    void setKeyLikeTab(TKeyLikeTab keys) { m_keyLikeTab = keys; }
    QColor FocusColor() const { return m_focusColor; }
    void setFocusColor(const QColor &c) { m_focusColor = c; }

Q_SIGNALS:
    void entered();     // after the focus colour is painted
    void exited();      // after the colour is restored

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void paint(const QColor &color);

    TKeyLikeTab m_keyLikeTab = TAEdit::kEnter;
    QColor m_focusColor;
    QColor m_exitColor;
    bool m_inside = false;
};
