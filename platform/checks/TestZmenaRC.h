#pragma once

#include "Kontroly.h"

#include <QSqlDatabase>

namespace Kontroly {

// Whether a person's birth number may change from rc1/rc2 to novyRc1/novyRc2: not while the
// school-attendance register holds rows under the old or the new number. A refusal goes to the
// warning receiver. The query runs on the municipality's connection; a database failure throws
// DbException.
bool TestZmenaRC(const QSqlDatabase &db, const QString &rc1, const QString &rc2, const QString &novyRc1,
                 const QString &novyRc2, const Varovanie &varovanie = {});

} // namespace Kontroly
