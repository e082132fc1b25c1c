#pragma once

#include "DictionaryLocator.h"

#include <QString>
#include <QStringList>

// The built-in passwords of the suite are the same on every installation. A remote server that
// still accepts one of them lets anybody who knows it in; the main program tells an
// administrator so at every login until the server's administrator changes it. A private server
// (connection type 0) listens only on its owner's local socket and is not asked.
namespace DefaultPasswords {

// The accounts a trial login with the built-in password reaches on the remote server of the
// municipality's dictionary: "adssys" (the database administrator) and "Public" (its login roles
// of the code lists and of the municipality). Empty for connection type 0. The trial sends the
// password only to the server; it is never logged or shown.
QStringList stillAccepted(const DictionaryLocation &municipality, int connType);

// The warning for those accounts (empty for none).
QString warning(const QStringList &accounts);

}
