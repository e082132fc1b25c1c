/*
 * Runs the address dialog's queries through DbQuery::exec with named placeholders: look-ups by
 * trimmed name or by key, the table lock, and the write of one address. The look-ups take the
 * first row by id and give nullopt when no row matches. text, codeAndName and firstId turn that
 * row into the optional results.
 */
#include "AddressQueries.h"

#include "DbQuery.h"
#include "RowVersion.h"

#include <QSqlError>
#include <QSqlQuery>

namespace AddressQueries {

namespace {

// A NULL becomes an empty text; any other value is trimmed.
QString text(const QSqlQuery &q, int column)
{
    return q.value(column).isNull() ? QString() : q.value(column).toString().trimmed();
}

std::optional<QPair<QString, QString>> codeAndName(const QSqlDatabase &db, const QString &sql, const QString &name)
{
    QSqlQuery q = DbQuery::exec(db, sql, {{QStringLiteral(":nazov"), name.trimmed()}});
    if (!q.next())
        return std::nullopt;
    return qMakePair(text(q, 0), text(q, 1));
}

std::optional<qint32> firstId(QSqlQuery q)
{
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

} // namespace

std::optional<UlicaCObce> ulicaCObce(const QSqlDatabase &db, const QString &nazUlica)
{
    // ORDER BY the id with LIMIT 1 makes the pick repeatable when names repeat: the lowest id
    // wins. Without coalesce, a street with a NULL name never matches.
    QSqlQuery q = DbQuery::exec(db, QStringLiteral("SELECT LenACO, NazCObce FROM v_Ulice_CObce WHERE btrim(NazUlica) = :nazov "
                                         "ORDER BY IdUlica LIMIT 1"),
                      {{QStringLiteral(":nazov"), nazUlica.trimmed()}});
    if (!q.next())
        return std::nullopt;
    return UlicaCObce{q.value(0).toBool(), text(q, 1)};
}

std::optional<CastObceKU> castObceKU(const QSqlDatabase &db, const QString &nazCObce)
{
    // Here coalesce makes a NULL name equal the empty text, so a blank name finds a part with no
    // name.
    QSqlQuery q = DbQuery::exec(db, QStringLiteral("SELECT LenAKU, cKU, NazSkS FROM v_Casti_Obce "
                                         "WHERE coalesce(btrim(NazCObce), '') = :nazov ORDER BY IdCObce LIMIT 1"),
                      {{QStringLiteral(":nazov"), nazCObce.trimmed()}});
    if (!q.next())
        return std::nullopt;
    return CastObceKU{q.value(0).toBool(), text(q, 1), text(q, 2)};
}

std::optional<QPair<QString, QString>> ulica(const QSqlDatabase &db, const QString &nazUlica)
{
    return codeAndName(db, QStringLiteral("SELECT IdUlica, NazUlica FROM Ulice WHERE coalesce(btrim(NazUlica), '') = :nazov "
                                          "ORDER BY IdUlica LIMIT 1"),
                       nazUlica);
}

std::optional<QPair<QString, QString>> castObce(const QSqlDatabase &db, const QString &nazCObce)
{
    return codeAndName(db, QStringLiteral("SELECT IdCObce, NazCObce FROM CastiObc WHERE coalesce(btrim(NazCObce), '') = :nazov "
                                          "ORDER BY IdCObce LIMIT 1"),
                       nazCObce);
}

std::optional<qint32> idAdresyPCD(const QSqlDatabase &db, const QString &pcd)
{
    return firstId(DbQuery::exec(db, QStringLiteral("SELECT IdAdresa FROM v_Adresy_IdAdr WHERE PCD = :pcd ORDER BY IdAdresa LIMIT 1"),
                       {{QStringLiteral(":pcd"), pcd}}));
}

std::optional<qint32> idAdresy(const QSqlDatabase &db, const AdresaKey &key)
{
    // coalesce applies only to the part and street codes, so a blank code there matches NULL. The
    // three numbers must equal their bound texts.
    return firstId(DbQuery::exec(db,
                       QStringLiteral("SELECT IdAdresa FROM v_Adresy_IdAdr "
                                      "WHERE coalesce(btrim(IdCObce), '') = :cobce AND coalesce(btrim(IdUlice), '') = :ulica "
                                      "AND cSup = :sup AND cOrien = :orien AND cOrienZn = :zn ORDER BY IdAdresa LIMIT 1"),
                       {{QStringLiteral(":cobce"), key.idCObce.trimmed()},
                        {QStringLiteral(":ulica"), key.idUlice.trimmed()},
                        {QStringLiteral(":sup"), key.cisDomu.trimmed()},
                        {QStringLiteral(":orien"), key.cisOrien.trimmed()},
                        {QStringLiteral(":zn"), key.cisOrienZn.trimmed()}}));
}

void lockAdresy(const QSqlDatabase &db)
{
    // The lock key is the table's oid cast to bigint. Being transaction-level, the lock holds
    // until commit or rollback. The result is discarded.
    DbQuery::exec(db, QStringLiteral("SELECT pg_advisory_xact_lock('Adresy'::regclass::oid::bigint)"), {});
}

qint32 save(const QSqlDatabase &db, const Adresa &a)
{
    // Missing optional values are bound as NULLs typed int or text.
    const QVariantMap values{
        {QStringLiteral(":obce"), a.idObce},    {QStringLiteral(":cobce"), a.idCObce},
        {QStringLiteral(":domu"), a.cisDomu},   {QStringLiteral(":ulice"), a.idUlice},
        {QStringLiteral(":orien"), a.cisOrien.isNull() ? QVariant(QMetaType::fromType<int>()) : a.cisOrien},
        {QStringLiteral(":zn"), a.cisOrienZn.isNull() ? QVariant(QMetaType::fromType<QString>()) : a.cisOrienZn},
        {QStringLiteral(":psc"), a.psc},        {QStringLiteral(":pcd"), a.pcd},
        {QStringLiteral(":okrsok"), a.okrsok.isNull() ? QVariant(QMetaType::fromType<int>()) : a.okrsok},
        {QStringLiteral(":ku"), a.idKU.isNull() ? QVariant(QMetaType::fromType<QString>()) : a.idKU}};
    const QString columns = QStringLiteral("IdObce, IdCObce, CisDomu, IdUlice, CisOrien, CisOrienZn, PSC, PCD, Okrsok, IdKU");
    const QString params = QStringLiteral(":obce, :cobce, :domu, :ulice, :orien, :zn, :psc, :pcd, :okrsok, :ku");
    // An address with an id is updated first under the version guard; RETURNING shows whether a
    // row was written.
    if (a.idAdresa > 0) {
        QVariantMap binds = values;
        binds.insert(QStringLiteral(":id"), a.idAdresa);
        binds.insert(QStringLiteral(":row_ver"), a.rowVer);
        QSqlQuery q = DbQuery::exec(db, QStringLiteral("UPDATE Adresy SET (%1) = (%2) WHERE IdAdresa = :id%3 RETURNING IdAdresa")
                                  .arg(columns, params, RowVersion::guard()),
                          binds);
        if (q.next())
            return q.value(0).toInt();
        // No row with a version means the address changed or was deleted since it was read, so the
        // save fails. No row without a version falls through to an insert: a deleted id 57 with an
        // empty rowVer gets a fresh row.
        if (!a.rowVer.isEmpty())
            throw DbException(RowVersion::changed());
    }
    QSqlQuery q = DbQuery::exec(db, QStringLiteral("INSERT INTO Adresy (%1) VALUES (%2) RETURNING IdAdresa").arg(columns, params),
                      values);
    // The id column is not in the list, so the server assigns it. 0 comes back only when the
    // insert returns no row.
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace AddressQueries
