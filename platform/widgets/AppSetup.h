#pragma once

class QApplication;

// Common start of every program of the suite: Slovak texts of Qt's own dialogs and of the
// standard buttons ("&Áno", "&Nie", "Zrušiť" ...).
namespace AppSetup {
void installSlovak(QApplication &app);
}
