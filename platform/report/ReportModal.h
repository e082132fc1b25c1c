#pragma once

#include <functional>

class QDialog;

// The preview and the template editor open modally through here, so that tests running offscreen
// can look at a window instead of waiting for a person.
namespace ReportModal {
using Hook = std::function<int(QDialog &)>;
int exec(QDialog &dialog);
void setHook(Hook hook);   // an empty hook restores QDialog::exec
}
