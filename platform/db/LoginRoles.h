#pragma once

#include "DbConnection.h"
#include "DictionaryLocator.h"
#include "Secrets.h"

#include <QString>

// Dictionary users are cluster-wide PostgreSQL roles. A municipality's users carry its prefix
// (user "Jana" of municipality 523500 is the role obec_523500_jana); the code lists' user Public
// is kodrix_public; the database administrator AdsSys is adssys. A typed name maps to its role
// case-insensitively. A user name is a letter (with or without diacritics), then letters, digits,
// "_", "." or "-"; its role's name, prefix included, fits the server's 63 bytes.
namespace LoginRoles {
constexpr int MaxRoleBytes = 63;
bool isValidUserName(const QString &name);
QString rolePrefix(const DictionaryLocation &location);      // "obec_523500" or "kodrix"
// The role of a typed name (trimmed); empty when the name is empty or cannot be a user's.
QString role(const DictionaryLocation &location, const QString &typedName);

// What is set and sent for a typed password: an empty one becomes the installation's stand-in.
QString password(const QString &typed, const Secrets &secrets);
// The SCRAM verifier to set a typed password with; the clear password never reaches SQL text.
QString verifier(const QString &typed, const Secrets &secrets);

// The group whose rights every user of the dictionary has (the view right): "obec_523500:public",
// for the code lists their user "kodrix_public"; empty for an invalid location.
QString viewGroup(const DictionaryLocation &location);

// Connection settings for a login as typed (an unknown name gives an empty user, which
// DbConnection::open refuses).
ConnectionSettings forLogin(const DictionaryLocation &location, int connType, const QString &typedName,
                            const QString &typedPassword, const Secrets &secrets);

// The login dialog's connection before anybody logs in: the municipality's user-list role, which
// may only run lindar_login_names(), with the installation's Public password.
QString userListRole(const DictionaryLocation &location);   // "obec_523500:userlist", empty otherwise
ConnectionSettings forUserList(const DictionaryLocation &location, int connType, const Secrets &secrets);
}
