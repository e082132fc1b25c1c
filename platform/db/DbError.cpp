#include "DbError.h"

#include "DbConnection.h"
#include "SqlQuote.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

QString firstLine(QString text)
{
    text = text.trimmed();
    static const QStringList prefixes{QStringLiteral("ERROR:"), QStringLiteral("FATAL:"), QStringLiteral("PANIC:")};
    for (const QString &p : prefixes)
        if (text.startsWith(p))
            text = text.mid(p.size()).trimmed();
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    if (nl >= 0)
        text = text.left(nl).trimmed();
    // QPSQL appends "(SQLSTATE)" on some paths.
    static const QRegularExpression stateSuffix(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
    text.remove(stateSuffix);
    return text;
}

// libpq's own texts for a connection that broke or never came up; they carry no SQLSTATE.
bool lostConnectionText(const QString &text)
{
    static const QStringList lost{QStringLiteral("server closed the connection"), QStringLiteral("terminating connection"),
                                  QStringLiteral("no connection to the server"), QStringLiteral("connection to server"),
                                  QStringLiteral("could not connect to server"), QStringLiteral("could not send data to server"),
                                  QStringLiteral("could not receive data from server"), QStringLiteral("connection not open"),
                                  QStringLiteral("lost synchronization with server")};
    for (const QString &t : lost)
        if (text.contains(t, Qt::CaseInsensitive))
            return true;
    return false;
}

int connectionCode(const QString &text)
{
    const QString t = text.toLower();
    if (t.contains(QLatin1String("password authentication failed")) || t.contains(QLatin1String("no password supplied"))
        || (t.contains(QLatin1String("role")) && t.contains(QLatin1String("does not exist")))
        || t.contains(QLatin1String("authentication failed")) || t.contains(QLatin1String("not permitted to log in")))
        return DbError::LoginFailed;
    if (t.contains(QLatin1String("database")) && t.contains(QLatin1String("does not exist")))
        return DbError::NoDatabase;
    if (t.contains(QLatin1String("permission denied for database")))
        return DbError::NoDatabase;
    return DbError::NoServer;
}

struct RuleCache
{
    QMutex mutex;
    QHash<QString, QHash<QString, QString>> byConnection;
};

RuleCache &rules()
{
    static RuleCache cache;
    return cache;
}

} // namespace

DbException::DbException(DbError error)
    : std::runtime_error(error.serverText.toStdString()), m_error(std::move(error))
{
}

DbError DbError::connectionFailure(const QString &text)
{
    DbError e;
    e.serverText = firstLine(text);
    e.aceCode = connectionCode(text);
    return e;
}

DbError DbError::fromSqlError(const QSqlError &error, const QSqlDatabase &db)
{
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    if (error.type() == QSqlError::ConnectionError && error.nativeErrorCode().isEmpty())
        return connectionFailure(text);
    // A statement on a connection that is gone failed for that reason, whatever the driver says
    // (preparing on a dead connection gives only the driver's own words).
    if (error.nativeErrorCode().isEmpty() && db.isValid() && DbConnection::isBroken(db.connectionName())) {
        DbError e;
        e.serverText = firstLine(text);
        e.aceCode = NoServer;
        e.sqlCode = NoServer;
        return e;
    }

    DbError e;
    e.sqlState = error.nativeErrorCode();
    e.serverText = firstLine(text);
    e.aceCode = SqlError;
    const QString &s = e.sqlState;

    static const QRegularExpression dictionaryState(QStringLiteral("^L([0-9]{4})$"));
    if (const auto m = dictionaryState.match(s); m.hasMatch()) {
        e.sqlCode = m.captured(1).toInt();
    } else if (s == QLatin1String("23505")) {
        e.sqlCode = Duplicate;
    } else if (s == QLatin1String("23503")) {
        e.sqlCode = e.serverText.startsWith(QLatin1String("update or delete on table")) ? ReferencedParent : MissingParent;
        // A key without its parent: the referential rule's own message, where the rule has one.
        static const QRegularExpression foreignKey(QStringLiteral("violates foreign key constraint \"([^\"]+)\""));
        if (const auto m = foreignKey.match(e.serverText); m.hasMatch() && e.sqlCode == MissingParent && db.isValid()) {
            const QString text = DbRules::message(db.connectionName(), QStringLiteral("#reference"), m.captured(1));
            if (!text.isEmpty())
                e.serverText = text;
        }
    } else if (s == QLatin1String("23502") || s == QLatin1String("23514")) {
        e.sqlCode = s == QLatin1String("23502") ? NullValue : RuleViolation;
        static const QRegularExpression notNull(
            QStringLiteral("column \"([^\"]+)\" of relation \"([^\"]+)\""));
        static const QRegularExpression check(
            QStringLiteral("relation \"([^\"]+)\" violates check constraint \"([^\"]+)\""));
        QString table, field;
        if (const auto m = notNull.match(e.serverText); m.hasMatch()) {
            field = m.captured(1);
            table = m.captured(2);
        } else if (const auto c = check.match(e.serverText); c.hasMatch()) {
            table = c.captured(1);
            QString constraint = c.captured(2);
            if (constraint.startsWith(table + QLatin1Char('_')) && constraint.endsWith(QLatin1String("_rule")))
                field = constraint.mid(table.size() + 1, constraint.size() - table.size() - 6);
        }
        if (!table.isEmpty() && !field.isEmpty() && db.isValid())
            e.ruleMessage = DbRules::message(db.connectionName(), table, field);
    } else if (s == QLatin1String("42501")) {
        e.sqlCode = NoRight;
        e.aceCode = NoReadRight;
    } else if (s == QLatin1String("42P01")) {
        e.sqlCode = TableNotFound;
        e.aceCode = OpenTableFailed;
    } else if (s == QLatin1String("42703")) {
        e.sqlCode = ColumnNotFound;
    } else if (s.startsWith(QLatin1String("28"))) {
        e.aceCode = LoginFailed;
    } else if (s == QLatin1String("3D000")) {
        e.aceCode = NoDatabase;
    } else if (s.startsWith(QLatin1String("08")) || s == QLatin1String("57P01") || s == QLatin1String("57P02")
               || s == QLatin1String("57P03") || (s.isEmpty() && lostConnectionText(text))) {
        // The server went away (stopped, restarted, killed) or refused the connection: the
        // statement did not run, whatever code the caller asks for.
        e.aceCode = NoServer;
        e.sqlCode = NoServer;
    } else if (s == QLatin1String("57014")) {
        // A statement stopped by the server: by its time limit, or because the user cancelled it.
        if (e.serverText.contains(QLatin1String("user request"))) {
            e.sqlCode = Cancelled;
            e.aceCode = Cancelled;
        } else {
            e.sqlCode = SqlError;
            e.serverText = QStringLiteral("Príkaz trval dlhšie, ako je povolené, a bol prerušený !");
        }
    } else if (s == QLatin1String("55P03")) {
        // Another user holds the table; it cannot be taken exclusively now.
        e.sqlCode = ExclusiveNeeded;
        e.aceCode = OpenTableFailed;
    } else if (s.isEmpty() && error.type() == QSqlError::ConnectionError) {
        return connectionFailure(text);
    } else {
        e.sqlCode = SqlError;
    }
    return e;
}

QString DbError::message(int code, const AdsErrorContext &context) const
{
    // An unreachable server is said in the suite's words whichever code the caller shows.
    if (aceCode == NoServer)
        return ownText.isEmpty() ? AdsErrorText::text(NoServer, context)
                                 : ownText + QLatin1Char(' ') + AdsErrorText::codeSuffix(NoServer);
    if (!ruleMessage.isEmpty())
        return ruleMessage + QLatin1Char(' ') + AdsErrorText::codeSuffix(code);
    // A general SQL failure says more in the server's own words than in the table's.
    if (serverText.isEmpty() || (AdsErrorText::hasEntry(code) && code != SqlError && code != InvalidAddress))
        return AdsErrorText::text(code, context);
    // The dictionary raises 2513 for more than an unknown address id; only that one has the
    // table's wording with the current address.
    if (code == InvalidAddress && serverText.startsWith(AdsErrorText::invalidAddressPrefix(), Qt::CaseInsensitive))
        return AdsErrorText::text(code, context);
    return serverText + QLatin1Char(' ') + AdsErrorText::codeSuffix(code);
}

namespace DbRules {

void load(const QSqlDatabase &db, const QString &schema)
{
    QHash<QString, QString> messages;
    if (SqlQuote::isPlainName(schema)) {
        // The table is missing while a dictionary is being created; that leaves no messages.
        QSqlQuery probe(db);
        const bool present = probe.exec(QStringLiteral("SELECT to_regclass(%1) IS NOT NULL")
                                            .arg(SqlQuote::literal(schema + QStringLiteral(".dict_rules"))))
                             && probe.next() && probe.value(0).toBool();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (present && q.exec(QStringLiteral("SELECT table_name, field_name, message FROM %1.dict_rules")
                                  .arg(SqlQuote::identifier(schema)))) {
            while (q.next())
                messages.insert(q.value(0).toString().toLower() + QLatin1Char('.') + q.value(1).toString().toLower(),
                                q.value(2).toString());
        }
        // The referential rules' messages for a key without its parent, by the rule's name.
        if (probe.exec(QStringLiteral("SELECT to_regclass(%1) IS NOT NULL")
                           .arg(SqlQuote::literal(schema + QStringLiteral(".dict_references"))))
            && probe.next() && probe.value(0).toBool()
            && q.exec(QStringLiteral("SELECT name, key_message FROM %1.dict_references WHERE key_message <> ''")
                          .arg(SqlQuote::identifier(schema)))) {
            while (q.next())
                messages.insert(QStringLiteral("#reference.") + q.value(0).toString().toLower(), q.value(1).toString());
        }
    }
    QMutexLocker lock(&rules().mutex);
    rules().byConnection.insert(db.connectionName(), messages);
}

void forget(const QString &connectionName)
{
    QMutexLocker lock(&rules().mutex);
    rules().byConnection.remove(connectionName);
}

QString message(const QString &connectionName, const QString &table, const QString &field)
{
    QMutexLocker lock(&rules().mutex);
    return rules().byConnection.value(connectionName).value(table.toLower() + QLatin1Char('.') + field.toLower());
}

} // namespace DbRules
