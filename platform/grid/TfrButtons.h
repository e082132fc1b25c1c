#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

// The find box of a list: green while focused; F3 and Esc are reported, not handled.
class FindEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit FindEdit(QWidget *parent = nullptr);

Q_SIGNALS:
    void leaveRequested();   // F3 or Esc

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The button bar of a list, 53 pixels high: the find box with its label and the buttons Filter,
// OK and Koniec right-aligned; hidden controls take no room.
class TfrButtons : public QWidget
{
    Q_OBJECT
public:
    explicit TfrButtons(QWidget *parent = nullptr);

    QLabel *LabelFindRecordText;
    FindEdit *EditDadozFindRecord;
    QToolButton *btnFilter;
    QPushButton *btnOK;
    QPushButton *btnKoniec;

    void setFindWidth(int width);   // the find box as wide as the sort column
    void FrameResize();
    QSize sizeHint() const override { return {600, 53}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int m_findWidth = 120;
};
