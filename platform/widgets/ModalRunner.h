#pragma once

#include <functional>

class QDialog;

// Every modal form of the suite is shown through this runner, so that tests running offscreen
// can answer a form instead of waiting for a person.
namespace ModalRunner {
using Hook = std::function<int(QDialog *)>;
int exec(QDialog *dialog);
void setHook(Hook hook);   // an empty hook restores QDialog::exec
}
