#pragma once

class MainMenu;

// The commands of the main menu: each item opens the form of the subsystem that serves it through
// TMainForm::ShowForm with the fields its row sets, or runs its action, and reopens the menu on
// the item unless the row says otherwise.
namespace MenuCommands {

// Installs every command into the items of the main window's menu.
void install(MainMenu &menu);

// The inline commands of Parametre and Služby.
void ZakladneNastavenie();
void ObecnyUrad();
void PrihlasenieDoDatabazy();

} // namespace MenuCommands
