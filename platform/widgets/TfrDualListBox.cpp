/*
 * Lays out a source list, a column of four move buttons and a destination list above OK, Cancel
 * and Help buttons. Include and Exclude move the selected items; the All buttons move everything.
 * Each move ends in SetItem, which refocuses the list just taken from and selects a nearby row.
 * SetItem also enables each side's buttons by whether that list still has items. OK and Cancel
 * emit their signals, then close the enclosing window with Accepted or Rejected when that window
 * is a QDialog.
 */
#include "TfrDualListBox.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrDualListBox::TfrDualListBox(QWidget *parent)
    : QWidget(parent),
      LabelSrcLabel(new QLabel(QStringLiteral("Source List:"), this)),
      LabelDstLabel(new QLabel(QStringLiteral("Destination List:"), this)),
      ListBoxSrcList(new QListWidget(this)),
      ListBoxDstList(new QListWidget(this)),
      btnIncludeBtn(new QToolButton(this)),
      btnIncAllBtn(new QToolButton(this)),
      btnExcludeBtn(new QToolButton(this)),
      btnExAllBtn(new QToolButton(this)),
      btnOKBtn(new QPushButton(QStringLiteral("OK"), this)),
      btnCancelBtn(new QPushButton(QStringLiteral("Cancel"), this)),
      btnHelpBtn(new QPushButton(QStringLiteral("Help"), this))
{
    // Extended selection lets Shift and Ctrl pick several items for one move.
    for (QListWidget *l : {ListBoxSrcList, ListBoxDstList})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LabelSrcLabel->setBuddy(ListBoxSrcList);
    LabelDstLabel->setBuddy(ListBoxDstList);
    // QT_TR_NOOP only marks the hints for translation extraction; tr translates them when they are
    // set below.
    const struct { QToolButton *b; const char *text; const char *hint; } buttons[] = {
        {btnIncludeBtn, ">", QT_TR_NOOP("Pridať položku")},
        {btnIncAllBtn, ">>", QT_TR_NOOP("Pridať všetky položky")},
        {btnExcludeBtn, "<", QT_TR_NOOP("Odstrániť položku")},
        {btnExAllBtn, "<<", QT_TR_NOOP("Odstrániť všetky")},
    };
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (const auto &b : buttons) {
        b.b->setText(QString::fromLatin1(b.text));
        b.b->setToolTip(tr(b.hint));
        b.b->setFixedWidth(32);
        middle->addWidget(b.b);
    }
    middle->addStretch();
    // The destination starts empty, so its two buttons start disabled. SetButtons recomputes all
    // four after each move.
    btnExcludeBtn->setEnabled(false);
    btnExAllBtn->setEnabled(false);
    btnOKBtn->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(LabelSrcLabel, 0, 0);
    grid->addWidget(LabelDstLabel, 0, 2);
    grid->addWidget(ListBoxSrcList, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(ListBoxDstList, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOKBtn);
    bottom->addWidget(btnCancelBtn);
    bottom->addWidget(btnHelpBtn);
    grid->addLayout(bottom, 2, 0, 1, 3);

    connect(btnIncludeBtn, &QToolButton::clicked, this, &TfrDualListBox::IncludeBtnClick);
    connect(btnExcludeBtn, &QToolButton::clicked, this, &TfrDualListBox::ExcludeBtnClick);
    connect(btnIncAllBtn, &QToolButton::clicked, this, &TfrDualListBox::IncAllBtnClick);
    connect(btnExAllBtn, &QToolButton::clicked, this, &TfrDualListBox::ExAllBtnClick);
    // window() is the top-level widget. Only a QDialog is closed; in any other host, OK and Cancel
    // just emit their signals.
    const auto finish = [this](int result) {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(result);
    };
    connect(btnOKBtn, &QPushButton::clicked, this, [this, finish] { Q_EMIT okClicked(); finish(QDialog::Accepted); });
    connect(btnCancelBtn, &QPushButton::clicked, this, [this, finish] { Q_EMIT cancelClicked(); finish(QDialog::Rejected); });
}

void TfrDualListBox::MoveSelected(QListWidget *list, QListWidget *target)
{
    // Walking backwards means takeItem shifts only rows already visited, so each index still names
    // the item it was checked for.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (!list->item(i)->isSelected())
            continue;
        QListWidgetItem *item = list->takeItem(i);
        // The moved item arrives unselected, and the target's own selection is left as it was.
        item->setSelected(false);
        target->addItem(item);
    }
}

int TfrDualListBox::GetFirstSelection(const QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            return i;
    // Returns -1 when nothing is selected.
    return -1;
}

void TfrDualListBox::SetItem(QListWidget *list, int index)
{
    list->setFocus();
    list->clearSelection();
    // An empty list only gets focus and a button update.
    if (list->count() > 0) {
        // Example: source holds 5 items and rows 3 and 4 are moved. The count becomes 3, so row
        // min(3, 2) = 2 is selected, the item above the moved block. With index -1 row 0 is
        // selected.
        int i = index < 0 ? 0 : qMin(index, list->count() - 1);
        list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    }
    SetButtons();
}

void TfrDualListBox::SetButtons()
{
    const bool src = ListBoxSrcList->count() > 0;
    const bool dst = ListBoxDstList->count() > 0;
    btnIncludeBtn->setEnabled(src);
    btnIncAllBtn->setEnabled(src);
    btnExcludeBtn->setEnabled(dst);
    btnExAllBtn->setEnabled(dst);
}

void TfrDualListBox::IncludeBtnClick()
{
    const int index = GetFirstSelection(ListBoxSrcList);
    MoveSelected(ListBoxSrcList, ListBoxDstList);
    SetItem(ListBoxSrcList, index);
}

void TfrDualListBox::ExcludeBtnClick()
{
    const int index = GetFirstSelection(ListBoxDstList);
    MoveSelected(ListBoxDstList, ListBoxSrcList);
    SetItem(ListBoxDstList, index);
}

void TfrDualListBox::IncAllBtnClick()
{
    // Taking row 0 each time keeps the original order, unlike MoveSelected.
    while (ListBoxSrcList->count() > 0)
        ListBoxDstList->addItem(ListBoxSrcList->takeItem(0));
    // The emptied source takes no selection. SetItem only focuses it and disables its buttons.
    SetItem(ListBoxSrcList, 0);
}

void TfrDualListBox::ExAllBtnClick()
{
    while (ListBoxDstList->count() > 0)
        ListBoxSrcList->addItem(ListBoxDstList->takeItem(0));
    SetItem(ListBoxDstList, 0);
}
