/*
 * Builds and runs a named-notation call of a server function. The constructor and set() validate
 * names, because they are spliced into the SQL text. set() records parameters in first-set order.
 * sql() and exec() go through the Qt driver and return rows. run() tries one prepared exchange
 * through PgCopy and falls back to exec() when it cannot.
 */
#include "DbCall.h"

#include "DbConnection.h"
#include "DbError.h"
#include "PgCopy.h"
#include "PgExec.h"
#include "SqlQuote.h"

#include <QDate>

#include <stdexcept>

DbCall::DbCall(QSqlDatabase db, QString function) : m_db(std::move(db)), m_function(std::move(function))
{
    if (!SqlQuote::isPlainName(m_function))
        throw std::invalid_argument("invalid function name");
}

DbCall &DbCall::set(const QString &parameter, const QVariant &value)
{
    if (!SqlQuote::isPlainName(parameter))
        throw std::invalid_argument("invalid parameter name");
    // Lowercased so that "RC1" and "rc1" name one parameter and the placeholder matches the
    // argument name.
    const QString name = parameter.toLower();
    QVariant v = value;
    // Empty text becomes a null QString, so the function receives NULL rather than ''.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        v = QVariant(QMetaType::fromType<QString>());
    // Setting a parameter again replaces its value but keeps its original position in the argument
    // list.
    for (auto &p : m_params) {
        if (p.first == name) {
            p.second = v;
            return *this;
        }
    }
    m_params.append({name, v});
    return *this;
}

QString DbCall::sql() const
{
    QStringList args;
    for (const auto &p : m_params)
        args << p.first + QStringLiteral(" => :") + p.first;
    // For example, "SP_RA_TP" with rc1 and rc2 gives "SELECT * FROM sp_ra_tp(rc1 => :rc1, rc2 =>
    // :rc2)". With no parameters it gives "sp_ra_tp()".
    return QStringLiteral("SELECT * FROM %1(%2)").arg(m_function.toLower(), args.join(QStringLiteral(", ")));
}

QSqlQuery DbCall::exec()
{
    // The false result is ignored here; a link that could not be reopened makes prepare or exec
    // throw instead.
    DbConnection::ensureLive(m_db);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql()))
        throw DbException(DbError::fromSqlError(q.lastError(), m_db));
    for (const auto &p : std::as_const(m_params))
        q.bindValue(QLatin1Char(':') + p.first, p.second);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), m_db));
    return q;
}

bool DbCall::textValues(QStringList *values) const
{
    // Values are appended in m_params order, matching $1..$n in run(). On a false return the list
    // is partial, and run() ignores it.
    for (const auto &p : m_params) {
        const QVariant &v = p.second;
        // The null check comes first, so a null of any type, including the empty text from set(),
        // is sent as NULL.
        if (v.isNull()) {
            values->append(QString());
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString:
            values->append(v.toString());
            break;
        case QMetaType::Bool:
            values->append(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::LongLong:
            values->append(QString::number(v.toLongLong()));
            break;
        case QMetaType::QDate:
            // An invalid date goes as NULL, as the driver sends it.
            values->append(v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString());
            break;
        default:
            return false;
        }
    }
    return true;
}

void DbCall::run()
{
    DbConnection::ensureLive(m_db);
    QStringList values;
    // Thanks to the short-circuit, textValues runs only when the connection is open and has a
    // native handle.
    if (m_db.isOpen() && PgExec::handle(m_db) && textValues(&values)) {
        PgCopy server(m_db);
        if (server.idle()) {
            QStringList args;
            for (qsizetype i = 0; i < m_params.size(); ++i)
                args << m_params.at(i).first + QStringLiteral(" => $") + QString::number(i + 1);
            server.execPrepared(
                QStringLiteral("SELECT FROM %1(%2)").arg(m_function.toLower(), args.join(QStringLiteral(", "))), values);
            return;
        }
    }
    // The rows of the fallback query are discarded here.
    exec();
}
