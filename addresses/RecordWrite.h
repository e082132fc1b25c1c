#pragma once

#include "WaitCursor.h"

#include <QString>

#include <exception>
#include <functional>

class QSqlDatabase;
class QSqlQuery;
class QSqlRecord;
class QVariant;
class QWidget;

// A write the clerk started, as the log list shows it: the line is announced, the prepared and
// bound statement runs under the wait cursor, and the line is completed with "[OK]" or with the
// database's message, which an error box shows too.
//
// A record the form read with its version (RowVersion) and writes back may have been changed or
// deleted by another user meanwhile; the write is then refused, the log line completed with the
// message, and instead of the error box the clerk is asked whether to read the record again: the
// form keeps the clerk's entries, and `reload` (the form's own read of the record) runs on Yes.
namespace RecordWrite {
using Reload = std::function<void()>;

bool run(QWidget *parent, const QString &logLine, QSqlQuery &query, const QSqlDatabase &db);
// The same for a call of a stored procedure: `call` throws DbException (or another exception,
// whose own message is shown) when it fails.
bool run(QWidget *parent, const QString &logLine, const std::function<void()> &call, const Reload &reload = {});
// A write of a record read with its version: the statement must write exactly the record, so a
// statement that wrote no row (its version guard did not match) is refused as changed.
bool runGuarded(QWidget *parent, const QString &logLine, QSqlQuery &query, const QSqlDatabase &db, const Reload &reload);
// The failure of a write whose log line is open: the line is completed with the message; a
// refusal of a changed record offers `reload`, anything else shows the error box.
void failed(QWidget *parent, const std::exception &error, const Reload &reload = {});
// A log line that needs no completion ("Otváram detail záznamu ...").
void log(const QString &line);

// One record of a list's select (`select`, no ORDER BY), read again by its key together with the
// version of its row in `table`, in one statement so that the values and the version agree; the
// version under RowVersion::field(). Empty when no row has the key any more. The names are the
// caller's own, never input.
QSqlRecord readWithVersion(const QSqlDatabase &db, const QString &select, const QString &table,
                           const QString &keyField, const QVariant &key);
// Tells the clerk that the record to be opened or read again is gone (another user deleted it).
void recordGone(QWidget *parent);
}
