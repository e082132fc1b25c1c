/*
 * Checks whether the database server still accepts the built-in passwords that every installation
 * ships with, and words a warning for the clerk. stillAccepted tries the administrator account
 * adssys, then the shared Public password against three roles, and returns the names of the
 * accounts that got in. warning turns that list into one Slovak message, worded for one account or
 * for several. Only connection type 1 is tried.
 */
#include "DefaultPasswords.h"

#include "DbConnection.h"
#include "LoginRoles.h"
#include "Secrets.h"

#include <libpq-fe.h>

#include <vector>

namespace DefaultPasswords {

namespace {

// Whether the server lets the role in with the password: one connection, closed at once.
bool accepts(const ConnectionSettings &s)
{
    // Without a user or a host, false is returned without any connection attempt.
    if (s.user.isEmpty() || s.host.trimmed().isEmpty())
        return false;
    const QByteArray host = s.host.trimmed().toUtf8(), port = QByteArray::number(s.port), db = s.database.toUtf8(),
                     user = s.user.toUtf8(), password = s.password.toUtf8(), ssl = s.sslMode.toUtf8();
    // Keys and values are parallel arrays, each ended by nullptr. The expand_dbname argument 0
    // takes dbname literally, and connect_timeout caps the wait for an unreachable server at 10
    // seconds.
    const std::vector<const char *> keys{"host", "port", "dbname", "user", "password", "sslmode", "connect_timeout",
                                         "application_name", nullptr};
    const std::vector<const char *> values{host.constData(), port.constData(), db.constData(), user.constData(),
                                           password.constData(), ssl.constData(), "10", "Lindar", nullptr};
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    // PQconnectdbParams can return null when it runs out of memory, so a null connection counts as
    // refused.
    const bool ok = conn && PQstatus(conn) == CONNECTION_OK;
    PQfinish(conn);
    return ok;
}

} // namespace

QStringList stillAccepted(const DictionaryLocation &municipality, int connType)
{
    // Other connection types and an invalid location return an empty list without touching the
    // network.
    if (connType != 1 || !municipality.isValid())
        return {};
    const Secrets builtIn = Secrets::defaults();
    QStringList accounts;
    if (accepts(ConnectionSettings::forDictionary(municipality, 1, QStringLiteral("adssys"), builtIn.adminPassword)))
        accounts << QStringLiteral("adssys");

    // Public's password is that of the code lists' user, of the municipality's user Public and of
    // its user-list role.
    const QString publicPassword = LoginRoles::password(builtIn.publicPassword, builtIn);
    const DictionaryLocation codeLists = DictionaryLocator::locate(DictionaryLocator::codeListPath(municipality.dataPath));
    const QList<ConnectionSettings> publicLogins{
        ConnectionSettings::forDictionary(codeLists, 1, LoginRoles::viewGroup(codeLists), publicPassword),
        ConnectionSettings::forDictionary(municipality, 1, LoginRoles::role(municipality, QStringLiteral("Public")),
                                          publicPassword),
        ConnectionSettings::forDictionary(municipality, 1, LoginRoles::userListRole(municipality), publicPassword),
    };
    // Public is listed once, even when several of its roles accept; the break also saves the
    // remaining connection attempts.
    for (const ConnectionSettings &s : publicLogins) {
        if (accepts(s)) {
            accounts << QStringLiteral("Public");
            break;
        }
    }
    return accounts;
}

// An empty list gives an empty string. With several names all but the last are joined by ", ":
// {"adssys", "Public"} names "adssys (správca databázy)" and "Public" in the plural text.
QString warning(const QStringList &accounts)
{
    QStringList names;
    for (const QString &a : accounts)
        names << (a == QLatin1String("adssys") ? QStringLiteral("adssys (správca databázy)") : a);
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return QStringLiteral("Databázový server v sieti stále prijíma pôvodné heslo používateľa %1, ktoré je rovnaké "
                              "v každej inštalácii programu. Kto ho pozná, môže sa k serveru prihlásiť.\r\n\r\n"
                              "Požiadajte správcu servera, aby heslo zmenil, a nové heslo zadajte na každom počítači "
                              "v sprievodcovi nastavením pripojenia (Kelmor).")
            .arg(names.first());
    return QStringLiteral("Databázový server v sieti stále prijíma pôvodné heslá používateľov %1 a %2, ktoré sú "
                          "rovnaké v každej inštalácii programu. Kto ich pozná, môže sa k serveru prihlásiť.\r\n\r\n"
                          "Požiadajte správcu servera, aby heslá zmenil, a nové heslá zadajte na každom počítači "
                          "v sprievodcovi nastavením pripojenia (Kelmor).")
        .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
}

}
