/*
 * Holds one process-wide card opener in a function-local static; install() replaces it, and open()
 * answers Rejected while it is empty.
 */
#include "KartaOdklOpener.h"

#include <QDialog>

namespace KartaOdklOpener {

namespace {
Opener &current()
{
    static Opener opener;
    return opener;
}
} // namespace

void install(Opener opener)
{
    current() = std::move(opener);
}

bool installed()
{
    return bool(current());
}

int open(QWidget *owner, const Request &request)
{
    return current() ? current()(owner, request) : int(QDialog::Rejected);
}

} // namespace KartaOdklOpener
