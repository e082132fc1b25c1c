#include "DbCall.h"

#include "DbError.h"
#include "SqlQuote.h"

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
    const QString name = parameter.toLower();
    QVariant v = value;
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        v = QVariant(QMetaType::fromType<QString>());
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
    return QStringLiteral("SELECT * FROM %1(%2)").arg(m_function.toLower(), args.join(QStringLiteral(", ")));
}

QSqlQuery DbCall::exec()
{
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
