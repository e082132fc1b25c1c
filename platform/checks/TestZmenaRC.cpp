/*
 * Decides whether a person's birth number may change by looking for psd rows under the old and the
 * new number. The helper runs one existence query per number, and the public check skips the query
 * entirely when the number is unchanged.
 */
#include "TestZmenaRC.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace Kontroly {

namespace {
// True when psd holds at least one row for the number. Both the stored and the given parts are
// trimmed, so a padded stored "1234 " matches a typed "1234". LIMIT 1 stops at the first match.
bool maSkolskuDochadzku(const QSqlDatabase &db, const QString &rc1, const QString &rc2)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM psd WHERE trim(rc1) = :rc1 AND trim(rc2) = :rc2 LIMIT 1"));
    q.bindValue(QStringLiteral(":rc1"), rc1.trimmed());
    q.bindValue(QStringLiteral(":rc2"), rc2.trimmed());
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q.next();
}
} // namespace

bool TestZmenaRC(const QSqlDatabase &db, const QString &rc1, const QString &rc2, const QString &novyRc1,
                 const QString &novyRc2, const Varovanie &varovanie)
{
    // An unchanged number passes without touching the database, even when rows exist under it.
    if (rc1 == novyRc1 && rc2 == novyRc2)
        return true;
    // The old number is queried first; because of the short-circuit, the new one is queried only
    // when the old has no rows.
    if (!maSkolskuDochadzku(db, rc1, rc2) && !maSkolskuDochadzku(db, novyRc1, novyRc2))
        return true;
    // Without a receiver the refusal is silent, and the caller sees only false.
    if (varovanie)
        varovanie(QCoreApplication::translate("Kontroly",
                                              "Rodné číslo \"%1/%2\" a(lebo) \"%3/%4\" má podriadené záznamy v evidencii "
                                              "školskej dochádzky. Zmena rodného čísla odmietnutá.")
                      .arg(rc1, rc2, novyRc1, novyRc2));
    return false;
}

} // namespace Kontroly
