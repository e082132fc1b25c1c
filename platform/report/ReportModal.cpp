/*
 * Runs dialogs modally through one process-wide replaceable hook; with no hook set, QDialog::exec
 * runs them.
 */
#include "ReportModal.h"

#include <QDialog>

namespace {
ReportModal::Hook &hook()
{
    static ReportModal::Hook h;
    return h;
}
} // namespace

namespace ReportModal {

int exec(QDialog &dialog)
{
    if (hook())
        return hook()(dialog);
    return dialog.exec();
}

void setHook(Hook h)
{
    hook() = std::move(h);
}

} // namespace ReportModal
