#pragma once

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// The buttons every print form shows: "&Predloha" (a click edits the template, its arrow offers
// "Upraviť predlohu" and "Obnoviť z originálu") and "&Tlačivo /ukážka/". The form lays them out
// and connects them.
struct PredlohaTlacidla
{
    QToolButton *btnSablona = nullptr;
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;

    static PredlohaTlacidla vytvor(QWidget *parent);
};
