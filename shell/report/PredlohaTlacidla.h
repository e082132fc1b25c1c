#pragma once

class QAction;
class QBoxLayout;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// The buttons every print form shows: "&Predloha" (a click edits the template, its arrow offers
// "Upraviť predlohu" and "Obnoviť z originálu") and "&Tlačivo /ukážka/". The form lays them out
// and connects them; `pridaj` also lays them out as a row ("&Predloha" left, the preview right).
struct PredlohaTlacidla
{
    QToolButton *btnSablona = nullptr;
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;

    static PredlohaTlacidla vytvor(QWidget *parent);
    static PredlohaTlacidla pridaj(QWidget *parent, QBoxLayout *layout);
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
