#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

// Two lists whose items move between them; each item carries its data (Qt::UserRole) along.
class TfrDualListBox : public QWidget
{
    Q_OBJECT
public:
    explicit TfrDualListBox(QWidget *parent = nullptr);

    QLabel *LabelSrcLabel;
    QLabel *LabelDstLabel;
    QListWidget *ListBoxSrcList;
    QListWidget *ListBoxDstList;
    QToolButton *btnIncludeBtn;
    QToolButton *btnIncAllBtn;
    QToolButton *btnExcludeBtn;
    QToolButton *btnExAllBtn;
    QPushButton *btnOKBtn;
    QPushButton *btnCancelBtn;
    QPushButton *btnHelpBtn;

    // Moves the selected items to the end of the target, scanning from the last item up, so
    // that several items arrive in reverse order.
    static void MoveSelected(QListWidget *list, QListWidget *target);
    static int GetFirstSelection(const QListWidget *list);
    void SetItem(QListWidget *list, int index);
    void SetButtons();

    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExAllBtnClick();

Q_SIGNALS:
    void okClicked();
    void cancelClicked();
};
