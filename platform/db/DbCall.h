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
    // Runs a call whose result nobody reads (the writing procedures) in one exchange with the
    // server, the values bound as parameters; the driver's exec() prepares, executes and frees a
    // statement each time. The statement stays prepared in the server session, so a call with
    // the same parameters set is neither parsed nor planned again. Falls back to exec() while
    // another statement's rows are still being read.
    void run();

private:
    // The values as the server's text parameters (a null QString for NULL); false for a type
    // without a plain text form.
    bool textValues(QStringList *values) const;

    QSqlDatabase m_db;
    QString m_function;
    QList<QPair<QString, QVariant>> m_params;
};
