// Maintenance of the inhabitants dictionary: the repair run, reindexing and the trigger switches.
// Every step is a log line of the main window completed with "[OK]" or the error's text.
#include "TfDM.h"

#include "DbCall.h"
#include "DbError.h"
#include "DialogService.h"
#include "DictionaryNames.h"
#include "TMainForm.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Day, month and hour carry no leading zero. The text is appended to the start and end lines of
// maintenance and reindexing.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

// Completes a pending log line when its step succeeds.
const QString kOk = QStringLiteral("[OK]");

} // namespace

// Runs one SQL statement as a logged step. With silent set, no log line is written, yet a failure
// is still shown to the clerk. Every failure is rethrown as DbException, so a caller running
// several steps stops at the first one that fails.
void TfDM::maintenanceStep(const QString &line, const QString &sql, bool silent)
{
    if (!silent)
        logAdd(line);
    WaitCursor wait;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(sql);
    if (!q.exec()) {
        const DbError e = DbError::fromSqlError(q.lastError(), db);
        const QString text = ZqFunctions::GetAdsErrorText(e, ZqFunctions::AdsCode::SqlOrAce);
        if (!silent)
            logEnd(text);
        showError(text);
        throw DbException(e);
    }
    if (!silent)
        logEnd(kOk);
}

// Trims leading and trailing spaces from the flat-number columns of five tables, one logged step
// per table. The WHERE clause touches only rows whose value differs from its trimmed form, so " 12
// " becomes "12" while "12" is not rewritten. The first table that fails ends the loop through the
// exception.
void TfDM::UpdateAdresy(bool silent)
{
    struct Column { const char *table; const char *column; };
    static const Column columns[] = {
        {"TP", "CisByt"}, {"PP", "CisByt"}, {"VyradTP", "TP_CisByt"}, {"VyradUM", "TP_CisByt"}, {"VyradPP", "PP_CisByt"},
    };
    for (const Column &c : columns) {
        const QString table = QLatin1String(c.table);
        const QString column = QLatin1String(c.column);
        // %2 appears three times in the template, and arg(table, column) fills every occurrence.
        maintenanceStep(QStringLiteral("Aktualizujem tabuľku %1... ").arg(table),
                        QStringLiteral("UPDATE %1 SET %2 = btrim(%2) WHERE %2 IS NOT NULL AND %2::text <> btrim(%2)")
                            .arg(table, column),
                        silent);
    }
}

// Removes PSD rows whose RC1/RC2 pair is found in none of Osoby and the four Vyrad tables. A row
// with a null RC1 or RC2 matches no equality test, so it is deleted too.
void TfDM::DeletePSD(bool silent)
{
    maintenanceStep(QStringLiteral("Aktualizujem tabuľku PSD... "),
                    QStringLiteral("DELETE FROM PSD s WHERE "
                                   "NOT EXISTS (SELECT 1 FROM Osoby t WHERE t.RC1 = s.RC1 AND t.RC2 = s.RC2) "
                                   "AND NOT EXISTS (SELECT 1 FROM VyradUM t WHERE t.RC1 = s.RC1 AND t.RC2 = s.RC2) "
                                   "AND NOT EXISTS (SELECT 1 FROM VyradTP t WHERE t.RC1 = s.RC1 AND t.RC2 = s.RC2) "
                                   "AND NOT EXISTS (SELECT 1 FROM VyradPP t WHERE t.RC1 = s.RC1 AND t.RC2 = s.RC2) "
                                   "AND NOT EXISTS (SELECT 1 FROM VyradZP t WHERE t.RC1 = s.RC1 AND t.RC2 = s.RC2)"),
                    silent);
}

void TfDM::Udrzba_RA()
{
    // Returns without logging anything when DetailEdit is false.
    if (!DetailEdit)
        return;
    logAdd(QStringLiteral("Začiatok údržby databázy ") + now());

    // A failure of the person repair, the flat numbers or the school attendance ends the run.
    logAdd(QStringLiteral("Aktualizujem tabuľku Osoby... "));
    // The rethrow leaves this step's log line completed with the error text. UpdateAdresy and
    // DeletePSD pass their failures up the same way, so clearing the flag and reindexing are then
    // skipped.
    try {
        WaitCursor wait;
        DbCall(RAConnection(), QStringLiteral("sp_Udrzba_Osoby")).exec();
    } catch (const DbException &e) {
        const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::SqlOrAce);
        logEnd(text);
        showError(text);
        throw;
    }
    logEnd(kOk);
    UpdateAdresy(false);
    DeletePSD(false);

    // The districts and clearing the request are reported and the run goes on to reindexing.
    logAdd(QStringLiteral("Aktualizujem číslo volebného okrsku v tabuľke Adresy... "));
    // Unlike the steps above, this failure is not rethrown.
    try {
        WaitCursor wait;
        DbCall(RAConnection(), QStringLiteral("sp_Okrsky_Def")).exec();
        logEnd(kOk);
    } catch (const DbException &e) {
        const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::SqlOrAce);
        logEnd(text);
        showError(text);
    }

    logAdd(QStringLiteral("Koniec údržby databázy ") + now());
    {
        WaitCursor wait;
        QSqlDatabase db = RAConnection();
        QSqlQuery q(db);
        // On failure the error text completes the end line just logged. The member Udrzba is
        // cleared only when the server's flag was, and reindexing runs either way.
        if (!q.exec(QStringLiteral("UPDATE OcU SET Udrzba = false"))) {
            const QString text = ZqFunctions::GetAdsErrorText(DbError::fromSqlError(q.lastError(), db),
                                                              ZqFunctions::AdsCode::SqlOrAce);
            logEnd(text);
            showError(text);
        } else {
            Udrzba = false;
        }
    }
    Reindex_RA();
}

// Lists ordinary and partitioned tables of the current schema, leaving out names starting with
// "dict_"; the underscore is escaped because LIKE treats it as a wildcard. The list is re-sorted
// case-insensitively on the client, and a query failure throws.
QStringList TfDM::listTables()
{
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT c.relname FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace "
                             "AND c.relkind IN ('r', 'p') AND c.relname NOT LIKE 'dict\\_%' ORDER BY c.relname"));
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    names.sort(Qt::CaseInsensitive);
    return names;
}

void TfDM::Reindex_RA()
{
    try {
        WaitCursor wait;
        // Reconnecting and listing form one unit: a failure of either is logged, the connection is
        // dropped and no table is reindexed.
        RAReconnect();
        Tables = listTables();
    } catch (const DbException &e) {
        const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Ace);
        logAdd(QStringLiteral("[Chyba] ") + text);
        showError(text);
        RADisconnect();
        return;
    }
    logAdd(QStringLiteral("Začiatok reindexácie ") + now());

    QSqlDatabase db = RAConnection();
    // PostgreSQL reads the value as milliseconds. The floor of 1 matters because 0 would disable
    // the timeout and let a locked table hold the run until the lock is released.
    QSqlQuery(db).exec(QStringLiteral("SET lock_timeout = %1").arg(qMax(1, ReindexLockWaitMs)));
    for (const QString &name : std::as_const(Tables)) {
        // Names starting with "v_" are skipped in any letter case.
        if (name.startsWith(QLatin1String("v_"), Qt::CaseInsensitive))
            continue;
        const QString shown = QStringLiteral("Indexujem: (") + DictionaryNames::tableName(name) + QLatin1Char(')');
        // logUpdLast rewrites this line in place once the table's result is known.
        logAdd(shown);
        WaitCursor wait;
        try {
            QSqlQuery q(db);
            // One positional argument: the table's name as the server knows it.
            q.prepare(QStringLiteral("SELECT sp_Reindex(:name)"));
            q.bindValue(QStringLiteral(":name"), name);
            if (!q.exec())
                throw DbException(DbError::fromSqlError(q.lastError(), db));
            q.prepare(QStringLiteral("SELECT pg_relation_filepath(c.oid) FROM pg_class c "
                                     "WHERE c.relnamespace = current_schema()::regnamespace AND c.relname = :name"));
            q.bindValue(QStringLiteral(":name"), name);
            // A failed path lookup leaves the file name empty instead of reporting an error, since
            // the reindex itself has already succeeded.
            const QString file = q.exec() && q.next() ? q.value(0).toString() : QString();
            logUpdLast(shown + QLatin1Char(' ') + file + QStringLiteral("...") + kOk);
        } catch (const DbException &e) {
            logUpdLast(shown + QStringLiteral("...") + ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Ace));
            showError(QStringLiteral("Pokus o reindexáciu tabuľky [") + DictionaryNames::tableName(name)
                      + QStringLiteral("] bol neúspešný !"));
        }
    }
    // Restores the session default so later statements on this connection do not keep the short
    // timeout.
    QSqlQuery(db).exec(QStringLiteral("RESET lock_timeout"));
    logAdd(QStringLiteral("Koniec reindexácie ") + now());
    Q_EMIT vypisUserName();
}

// Does nothing without a connection. ok is only ever set to false, so the caller must set it to
// true beforehand and can collect failures across several calls.
void TfDM::DisableTriggers(bool &ok)
{
    if (!isRAConnected())
        return;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT sp_DisableTriggers()"))) {
        showError(ZqFunctions::GetAdsErrorText(DbError::fromSqlError(q.lastError(), db), ZqFunctions::AdsCode::SqlOrAce));
        ok = false;
    }
}

// Unlike DisableTriggers, a failure here throws instead of showing a message and reporting through
// a flag.
void TfDM::EnableTriggers()
{
    if (!isRAConnected())
        return;
    QSqlDatabase db = RAConnection();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT sp_EnableTriggers()")))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}
