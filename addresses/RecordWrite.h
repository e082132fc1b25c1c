#pragma once

#include "WaitCursor.h"

#include <QString>

#include <functional>

class QSqlDatabase;
class QSqlQuery;
class QWidget;

// A write the clerk started, as the log list shows it: the line is announced, the prepared and
// bound statement runs under the wait cursor, and the line is completed with "[OK]" or with the
// database's message, which an error box shows too.
namespace RecordWrite {
bool run(QWidget *parent, const QString &logLine, QSqlQuery &query, const QSqlDatabase &db);
// The same for a call of a stored procedure: `call` throws DbException (or another exception,
// whose own message is shown) when it fails.
bool run(QWidget *parent, const QString &logLine, const std::function<void()> &call);
// A log line that needs no completion ("Otváram detail záznamu ...").
void log(const QString &line);
}

