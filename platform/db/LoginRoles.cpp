/*
 * Turns a dictionary location and what the user typed into PostgreSQL role names, passwords and
 * connection settings. role() builds on rolePrefix() and isValidUserName(), and forLogin() and
 * forUserList() pass the resulting role and password() on to ConnectionSettings::forDictionary().
 */
#include "LoginRoles.h"

#include "Scram.h"

#include <QRegularExpression>

namespace LoginRoles {

namespace {
const QString kAdministrator = QStringLiteral("adssys");
}

bool isValidUserName(const QString &name)
{
    // Static, so the pattern compiles once; the anchors make the whole name match, so "1jana" or
    // "jana smith" fail.
    static const QRegularExpression pattern(QStringLiteral("^\\p{L}[\\p{L}\\p{Nd}_.-]*$"));
    return pattern.match(name).hasMatch();
}

QString rolePrefix(const DictionaryLocation &location)
{
    switch (location.kind) {
    case DictionaryLocation::Kind::Municipality:
        return QStringLiteral("obec_") + location.kodObce;
    case DictionaryLocation::Kind::CodeLists:
        return QStringLiteral("kodrix");
    case DictionaryLocation::Kind::Invalid:
        break;
    }
    return {};
}

QString role(const DictionaryLocation &location, const QString &typedName)
{
    const QString name = typedName.trimmed();
    // Checked before the prefix and the pattern, so "AdsSys" or " ADSSYS " gives adssys for any
    // location, an invalid one included.
    if (name.compare(kAdministrator, Qt::CaseInsensitive) == 0)
        return kAdministrator;
    const QString prefix = rolePrefix(location);
    if (prefix.isEmpty() || !isValidUserName(name))
        return {};
    const QString role = prefix + QLatin1Char('_') + name.toLower();
    // The limit is counted in UTF-8 bytes: after the prefix obec_523500_ (12 bytes) a name has 51
    // bytes left, which is 51 plain letters but fewer letters with diacritics, since each takes
    // two bytes.
    return role.toUtf8().size() <= MaxRoleBytes ? role : QString();
}

QString viewGroup(const DictionaryLocation &location)
{
    switch (location.kind) {
    case DictionaryLocation::Kind::Municipality:
        return rolePrefix(location) + QStringLiteral(":public");
    case DictionaryLocation::Kind::CodeLists:
        // For the code lists the group is their user's own role, kodrix_public, not a separate
        // ":public" group.
        return rolePrefix(location) + QStringLiteral("_public");
    case DictionaryLocation::Kind::Invalid:
        break;
    }
    return {};
}

QString password(const QString &typed, const Secrets &secrets)
{
    // Only an empty string is replaced; a password of spaces is sent as typed.
    return typed.isEmpty() ? secrets.emptyPasswordStandIn : typed;
}

QString verifier(const QString &typed, const Secrets &secrets)
{
    return Scram::verifier(password(typed, secrets));
}

ConnectionSettings forLogin(const DictionaryLocation &location, int connType, const QString &typedName,
                            const QString &typedPassword, const Secrets &secrets)
{
    return ConnectionSettings::forDictionary(location, connType, role(location, typedName),
                                             password(typedPassword, secrets));
}

QString userListRole(const DictionaryLocation &location)
{
    if (location.kind != DictionaryLocation::Kind::Municipality)
        return {};
    return rolePrefix(location) + QStringLiteral(":userlist");
}

ConnectionSettings forUserList(const DictionaryLocation &location, int connType, const Secrets &secrets)
{
    return ConnectionSettings::forDictionary(location, connType, userListRole(location),
                                             password(secrets.publicPassword, secrets));
}

} // namespace LoginRoles
