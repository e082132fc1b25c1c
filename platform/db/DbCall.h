#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A call of a dictionary function in named notation:
//   SELECT * FROM sp_ra_tp(rc1 => :rc1, rc2 => :rc2)
// Only the parameters the caller set are sent (the others keep their DEFAULT NULL); empty text
// goes as NULL. Throws DbException with the translated error.
class DbCall
{
public:
    DbCall(QSqlDatabase db, QString function);

    DbCall &set(const QString &parameter, const QVariant &value);
    QString sql() const;
    QSqlQuery exec();

private:
    QSqlDatabase m_db;
    QString m_function;
    QList<QPair<QString, QVariant>> m_params;
};
