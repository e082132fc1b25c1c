#pragma once

class QApplication;

// Common start of every program of the suite: Slovak texts of Qt's own dialogs and buttons.
namespace AppSetup {
void installSlovak(QApplication &app);
}
