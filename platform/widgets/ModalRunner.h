#pragma once

#include <functional>

class QDialog;

// Every modal form of the suite is shown through this runner, so that tests running offscreen
// can answer a form in place of a person.
namespace ModalRunner {
using Hook = std::function<int(QDialog &)>;

int exec(QDialog &dialog);       // the dialog's result
// Installs a replacement (tests); an empty hook restores QDialog::exec.
void install(Hook hook);
}
