#pragma once

#include <QString>

class QAction;
class QWidget;

// How other forms open the territorial code lists.
//
// Pickers: the caller puts the value it has into the data module's current values (Current_Kr,
// Current_Okr / Current_OkrNaz, Current_Obec / Current_ObecNaz, Current_KU, Current_IdSkoly,
// Current_Stat); the call shows the list in picker mode through TfDM::Pick and returns whether a
// value was picked. On true the picked values are in the same fields (Current_KUNaz,
// Current_IdStat ... too); on false every current value is as the caller left it.
namespace TerritorialPickers {
bool pickKraj(QWidget *parent);
bool pickOkres(QWidget *parent);
bool pickObec(QWidget *parent);
// callFrom: "fCastiObceDetail" from a form of the municipality (its own areas only), else the caller's name.
bool pickKatUz(QWidget *parent, const QString &callFrom);
// skolyIndex: 0 all schools, 1 basic, 2 secondary; names in the form of the data module's SkoNazT.
bool pickSkola(QWidget *parent, int skolyIndex);
bool pickStat(QWidget *parent);

// Main-menu commands: the list in browse mode, standing on the municipality's own region,
// district, municipality or cadastral area, shown through TMainForm::ShowForm (reopenItem: the
// menu item to reopen afterwards).
void showKraje(QAction *reopenItem = nullptr);
void showOkresy(QAction *reopenItem = nullptr);
void showObce(QAction *reopenItem = nullptr);
void showKatUz(QAction *reopenItem = nullptr);
void showSkoly(QAction *reopenItem = nullptr);
void showStatyOSN(QAction *reopenItem = nullptr);
}
