#pragma once

class QApplication;

// Common start of every program of the suite: Slovak texts of Qt's own dialogs and of the
// standard buttons ("&Áno", "&Nie", "Zrušiť" ...). No program sets an application display name:
// Qt would append it to every window's title (" — <name>"), where only the form's caption belongs;
// message boxes take their form's title (DialogService::titleOf).
namespace AppSetup {
void installSlovak(QApplication &app);
// What every program does first: the Slovak texts above, and the installation's default folders
// (Installation::defaultFolders) made where missing, so that a new installation's proposals (the
// backup folder Archiv, the export folder) work from its first start.
void start(QApplication &app);
}
