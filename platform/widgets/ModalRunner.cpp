/*
 * Runs a modal dialog through the installed test hook when one is set, else through QDialog::exec.
 */
#include "ModalRunner.h"

#include <QDialog>

namespace {
ModalRunner::Hook &hook()
{
    static ModalRunner::Hook h;
    return h;
}
} // namespace

namespace ModalRunner {

int exec(QDialog &dialog)
{
    if (hook())
        return hook()(dialog);
    return dialog.exec();
}

void install(Hook h)
{
    hook() = std::move(h);
}

} // namespace ModalRunner
