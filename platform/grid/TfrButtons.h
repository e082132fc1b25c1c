#pragma once

#include "TAEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

// The button bar of a list, 53 pixels high: the find box with its label and the buttons Filter,
// OK and Koniec right-aligned; hidden controls take no room. The find box is a text edit, green
// while focused, on which Enter stays put; F3 and Esc in it are reported to the list, which
// returns to the grid.
class TfrButtons : public QWidget
{
    Q_OBJECT
public:
    explicit TfrButtons(QWidget *parent = nullptr);

    QLabel *LabelFindRecordText;
    TAEdit *EditDadozFindRecord;
    QToolButton *btnFilter;
    QPushButton *btnOK;
    QPushButton *btnKoniec;

    void setFindWidth(int width);   // the find box as wide as the sort column
    // The label at the bar's left and the find box 6 pixels right of it, instead of the box before
    // the buttons with its label above it.
    bool FindBesideLabel = false;
    void FrameResize();
    QSize sizeHint() const override { return {600, 53}; }

Q_SIGNALS:
    void findLeaveRequested();   // F3 or Esc in the find box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int m_findWidth = 120;
};
