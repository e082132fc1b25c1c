#pragma once

#include "DbError.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Runs an SQL script statement by statement on one connection, inside whatever transaction the
// caller holds. Statements end at ";" outside quotes, quoted names, dollar-quoted bodies and
// comments. Placeholders ${NAME} are replaced before splitting with values the caller has
// already quoted.
class ScriptRunner
{
public:
    struct Statement
    {
        QString text;
        int line = 1;   // line of the script where the statement starts
    };

    class Failure : public DbException
    {
    public:
        Failure(DbError error, QString script, int statementIndex, int line, QString statement);
        const QString script;
        const int statementIndex;
        const int line;
        const QString statement;
    };

    static QList<Statement> split(const QString &script);
    // Throws std::invalid_argument for a placeholder without a value.
    static QString substitute(const QString &script, const QHash<QString, QString> &values);
    // Throws Failure for the first statement that fails.
    static void run(const QSqlDatabase &db, const QString &script, const QHash<QString, QString> &values,
                    const QString &scriptName);
    static QString readResource(const QString &path);
};
