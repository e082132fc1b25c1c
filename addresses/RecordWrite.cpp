/*
 * Runs a clerk's writes between an opening log line and its completion, turning any exception into
 * a completed line and then either an error box or, for a refusal of a changed row, a question
 * about reading the record again. The statement form of run and runGuarded wrap exec in a callable
 * and pass it to the callable form of run; runGuarded also requires that a row was written.
 * readWithVersion fetches one row together with its version in a single statement.
 */
#include "RecordWrite.h"

#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "RowChangedPrompt.h"
#include "RowVersion.h"
#include "TMainForm.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace RecordWrite {

void log(const QString &line)
{
    // Without a main form, nothing is logged and no error is raised.
    if (MainForm)
        MainForm->ListBoxLogAdd(line);
}

namespace {
void completeLog(const QString &text)
{
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(text);
}

bool isRowChanged(const std::exception &error)
{
    // Only a DbException can carry the changed-row refusal; any other exception is handled as a
    // plain failure.
    const auto *db = dynamic_cast<const DbException *>(&error);
    return db && db->error().isRowChanged();
}
} // namespace

void failed(QWidget *parent, const std::exception &error, const Reload &reload)
{
    // A database failure as its table's text, anything else as its own message.
    completeLog(ZqFunctions::GetAdsErrorText(error));
    if (isRowChanged(error)) {
        // reload runs only when the clerk answers Yes and a reload was given; in both cases no
        // error box follows.
        if (RowChangedPrompt::askReload(parent) && reload)
            reload();
        return;
    }
    DialogService::instance().error(parent, QApplication::translate("RecordWrite", "Chyba"),
                                    ZqFunctions::GetAdsErrorText(error));
}

bool run(QWidget *parent, const QString &logLine, QSqlQuery &query, const QSqlDatabase &db)
{
    return run(parent, logLine, [&] {
        if (!query.exec())
            throw DbException(DbError::fromSqlError(query.lastError(), db));
    });
}

bool run(QWidget *parent, const QString &logLine, const std::function<void()> &call, const Reload &reload)
{
    log(logLine);
    try {
        // The wait cursor lives only inside the try, so it is restored before failed shows any
        // dialog.
        WaitCursor wait;
        call();
    } catch (const std::exception &e) {
        failed(parent, e, reload);
        return false;
    }
    completeLog(QStringLiteral("[OK]"));
    return true;
}

bool runGuarded(QWidget *parent, const QString &logLine, QSqlQuery &query, const QSqlDatabase &db, const Reload &reload)
{
    return run(parent, logLine, [&] {
        if (!query.exec())
            throw DbException(DbError::fromSqlError(query.lastError(), db));
        // This runs only after a successful exec, so a guarded statement that wrote nothing goes
        // through the same failure path as a database error.
        RowVersion::requireWritten(query);
    }, reload);
}

QSqlRecord readWithVersion(const QSqlDatabase &db, const QString &select, const QString &table,
                           const QString &keyField, const QVariant &key)
{
    // The list's select is wrapped as the derived table s and filtered by the key, and the version
    // of the row with that key in the base table t is added as one more column; a key with no row
    // gives no record and so an empty QSqlRecord.
    QSqlQuery q = DbQuery::exec(db,
                                QStringLiteral("SELECT s.*, (SELECT %1 FROM %2 t WHERE t.%3 = s.%3) AS %4 "
                                               "FROM (%5) s WHERE s.%3 = :key")
                                    .arg(RowVersion::select(QStringLiteral("t")), table, keyField, RowVersion::field(), select),
                                {{QStringLiteral(":key"), key}});
    return q.next() ? q.record() : QSqlRecord();
}

void recordGone(QWidget *parent)
{
    DialogService::instance().error(parent, QApplication::translate("RecordWrite", "Chyba"),
                                    QApplication::translate("RecordWrite", "Záznam medzičasom vymazal iný používateľ."));
}

}
