#pragma once

#include "AdsErrorText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <stdexcept>

// A database failure as the rest of the system sees it: the engine code (connections, opening
// tables), the SQL code (statements and procedure calls) and the server's own text. The
// dictionary raises its own errors with SQLSTATE "L" + four digits; PostgreSQL's states map onto
// the codes the clients have always shown.
struct DbError
{
    enum Code {
        NoServer = 6420,
        LoginFailed = 7078,
        NoDatabase = 5004,
        SqlError = 7200,
        Duplicate = 7057,
        MissingParent = 7076,
        ReferencedParent = 5146,
        NullValue = 5147,
        RuleViolation = 5148,
        NoRight = 5054,
        NoReadRight = 7079,
        TableNotFound = 2122,
        ColumnNotFound = 2121,
        OpenTableFailed = 7008,
        Cancelled = 9999,
        InvalidAddress = 2513,
        ExclusiveNeeded = 5067,
        RowChanged = 2590,
    };

    int aceCode = 0;
    int sqlCode = 0;
    QString sqlState;
    QString serverText;   // first line of the server's message, without prefix or row details
    QString ruleMessage;  // the field rule's own message, when a rule refused the value
    QString ownText;      // the suite's own words for a server it could not start (its data folder)

    bool isValid() const { return aceCode != 0 || sqlCode != 0; }
    // The server could not be reached or the connection broke (code 6420 whatever was asked).
    bool isConnectionLost() const { return aceCode == NoServer; }
    // The record was changed or deleted by another session since the form read it (RowVersion).
    bool isRowChanged() const { return sqlCode == RowChanged; }

    // Translates an error of a statement or of opening a connection. The connection lets the
    // translator find the dictionary's field-rule messages.
    static DbError fromSqlError(const QSqlError &error, const QSqlDatabase &db = {});
    static DbError connectionFailure(const QString &text);

    // The Slovak message for the code a caller picked: the rule's message, the table's text,
    // or the server's text with the code.
    QString message(int code, const AdsErrorContext &context = {}) const;
    QString sqlMessage(const AdsErrorContext &context = {}) const { return message(sqlCode, context); }
    QString aceMessage(const AdsErrorContext &context = {}) const { return message(aceCode, context); }
};

class DbException : public std::runtime_error
{
public:
    explicit DbException(DbError error);
    const DbError &error() const { return m_error; }

private:
    DbError m_error;
};

// The field-rule messages of a dictionary (table dict_rules) and the messages of its referential
// rules (table dict_references, looked up as table "#reference" and the rule's name), read once per
// connection.
namespace DbRules {
void load(const QSqlDatabase &db, const QString &schema);
void forget(const QString &connectionName);
QString message(const QString &connectionName, const QString &table, const QString &field);
}
