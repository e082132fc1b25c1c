/*
 * Keeps a single process-wide picker hook in a function-local static. choose passes the typed
 * birth-number parts through fDM->Current_RC1/Current_RC2 and runs the hook under fDM->Pick. pick
 * wraps choose for a pair of edits.
 */
#include "BirthNumberPicker.h"

#include "TEditDadoz.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QDialog>

namespace BirthNumberPicker {

namespace {
Hook &hook()
{
    static Hook h;
    return h;
}
} // namespace

void install(Hook h)
{
    hook() = std::move(h);
}

bool installed()
{
    return static_cast<bool>(hook());
}

bool choose(QWidget *caller, const QString &rc1, const QString &rc2)
{
    if (!installed() || !fDM)
        return false;
    fDM->Current_RC1 = rc1.trimmed();
    fDM->Current_RC2 = rc2.trimmed();
    // The hook is copied, so installing another one during the modal run cannot destroy the
    // callable that is running.
    const Hook list = hook();
    return fDM->Pick([&] { return list(caller); }) == QDialog::Accepted;
}

bool pick(QWidget *caller, TEditDadoz *rc1, TEditDadoz *rc2)
{
    if (!installed() || !fDM)
        return false;
    rc1->setFocus(Qt::OtherFocusReason);
    if (!choose(caller, rc1->text(), rc2->text()))
        return false;
    rc1->setText(fDM->Current_RC1);
    rc2->setText(fDM->Current_RC2);
    rc1->setFocus(Qt::OtherFocusReason);
    ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, rc1);
    return true;
}

} // namespace BirthNumberPicker
