#pragma once

class QAction;
class QBoxLayout;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// The button row of the print dialogs: "&Predloha" with its menu ("Upraviť predlohu", "Obnoviť
// z originálu") on the left, "&Tlačivo /ukážka/" (the default button) on the right.
struct PrintButtons
{
    QToolButton *btnSablona = nullptr;
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;

    static PrintButtons add(QWidget *parent, QBoxLayout *layout);
};

// Keeps a print dialog's actions from re-entering one another; cleared however the action ends.
struct PrintBusyFlag
{
    explicit PrintBusyFlag(bool &flag) : flag(flag) { flag = true; }
    ~PrintBusyFlag() { flag = false; }
    PrintBusyFlag(const PrintBusyFlag &) = delete;
    PrintBusyFlag &operator=(const PrintBusyFlag &) = delete;
    bool &flag;
};
