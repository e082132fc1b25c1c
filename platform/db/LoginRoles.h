#pragma once

#include "DbConnection.h"
#include "DictionaryLocator.h"
#include "Secrets.h"

#include <QString>

// Dictionary users are cluster-wide PostgreSQL roles. A municipality's users carry its prefix
// (user "Jana" of municipality 523500 is the role obec_523500_jana); the code lists' user Public
// is kodrix_public; the database administrator AdsSys is adssys. A typed name maps to its role
// case-insensitively. A user name is 1 to 30 characters: a letter, then letters, digits, "_",
// "." or "-".
namespace LoginRoles {
bool isValidUserName(const QString &name);
QString rolePrefix(const DictionaryLocation &location);      // "obec_523500" or "kodrix"
// The role of a typed name (trimmed); empty when the name is empty or cannot be a user's.
QString role(const DictionaryLocation &location, const QString &typedName);

// What is set and sent for a typed password: an empty one becomes the installation's stand-in.
QString password(const QString &typed, const Secrets &secrets);
// The SCRAM verifier to set a typed password with; the clear password never reaches SQL text.
QString verifier(const QString &typed, const Secrets &secrets);

// Connection settings for a login as typed (an unknown name gives an empty user, which
// DbConnection::open refuses).
ConnectionSettings forLogin(const DictionaryLocation &location, int connType, const QString &typedName,
                            const QString &typedPassword, const Secrets &secrets);
}
