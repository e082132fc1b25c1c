/*
 * Reads, writes and deletes one house's building card in Budovy and lists the orientation numbers
 * of its addresses, all through DbQuery::exec with bound values. load reads the row's version via
 * RowVersion::select. save and remove hand it back through RowVersion::guard, and
 * RowVersion::requireWritten checks that a row was affected. text and date convert NULLs in each
 * direction.
 */
#include "BuildingCardQueries.h"

#include "DbQuery.h"
#include "RowVersion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace BuildingCardQueries {

namespace {

// Fields are looked up by lower-case name, the form PostgreSQL gives unquoted column names. A NULL
// becomes an empty text; anything else is trimmed.
QString text(const QSqlQuery &q, const char *field)
{
    const QVariant v = q.value(QLatin1String(field));
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant date(const QDate &d)
{
    // An invalid QDate, as from a NULL column or a blank entry, is written as a NULL date.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace

std::optional<Karta> load(const QSqlDatabase &db, const QString &idObce, const QString &idCObce, int cisDomu)
{
    // Selects every column plus the version. When several cards share the house key, the lowest
    // IdCisDomu is taken.
    QSqlQuery q = DbQuery::exec(db,
                      QStringLiteral("SELECT *, %1 FROM Budovy WHERE IdObce = :obce AND coalesce(btrim(IdCObce), '') = :cobce "
                                     "AND CisDomu = :domu ORDER BY IdCisDomu LIMIT 1")
                          .arg(RowVersion::select()),
                      {{QStringLiteral(":obce"), idObce.trimmed()},
                       {QStringLiteral(":cobce"), idCObce.trimmed()},
                       {QStringLiteral(":domu"), cisDomu}});
    if (!q.next())
        return std::nullopt;
    Karta k;
    k.idCisDomu = q.value(QStringLiteral("idcisdomu")).toInt();
    k.idObce = text(q, "idobce");
    k.idCObce = text(q, "idcobce");
    k.cisDomu = q.value(QStringLiteral("cisdomu")).toInt();
    k.drStavby = text(q, "drstavby");
    k.vlastnikR1 = text(q, "vlastnikr1");
    k.vlastnikR2 = text(q, "vlastnikr2");
    k.vlastnikR3 = text(q, "vlastnikr3");
    k.c_Rozhod = text(q, "c_rozhod");
    k.d_Rozhod = q.value(QStringLiteral("d_rozhod")).toDate();
    k.v_Rozhod = text(q, "v_rozhod");
    k.c_Kolaud = text(q, "c_kolaud");
    k.d_Kolaud = q.value(QStringLiteral("d_kolaud")).toDate();
    k.v_Kolaud = text(q, "v_kolaud");
    k.d_Ozn = q.value(QStringLiteral("d_ozn")).toDate();
    k.pozn = text(q, "pozn");
    k.zm_CisDomu = text(q, "zm_cisdomu");
    k.parcely = text(q, "parcely");
    k.cisDomuPrev = text(q, "cisdomuprev");
    k.rowVer = text(q, "row_ver");
    return k;
}

void save(const QSqlDatabase &db, const Karta &k)
{
    static const QString columns = QStringLiteral(
        "DrStavby, VlastnikR1, VlastnikR2, VlastnikR3, C_Rozhod, D_Rozhod, V_Rozhod, C_Kolaud, D_Kolaud, V_Kolaud, "
        "D_Ozn, Pozn, Zm_CisDomu, Parcely, CisDomuPrev, IdObce, IdCObce, CisDomu");
    static const QString params = QStringLiteral(
        ":drstavby, :vlastnikr1, :vlastnikr2, :vlastnikr3, :c_rozhod, :d_rozhod, :v_rozhod, :c_kolaud, :d_kolaud, "
        ":v_kolaud, :d_ozn, :pozn, :zm_cisdomu, :parcely, :cisdomuprev, :idobce, :idcobce, :cisdomu");
    // The source is one row of key and version. The guard sits in the ON clause, so a card whose
    // version moved no longer matches. With a version bound, the NOT MATCHED branch stays closed,
    // nothing is written, and requireWritten reports it. A new card (key 0, rowVer bound as NULL)
    // matches nothing and is inserted. IdCisDomu is not among the columns, so the server assigns
    // it.
    const QSqlQuery q = DbQuery::exec(db,
        QStringLiteral("MERGE INTO Budovy b USING (SELECT CAST(:id AS integer) AS IdCisDomu, CAST(:row_ver AS text) AS ver) s "
                       "ON b.IdCisDomu = s.IdCisDomu%3 "
                       "WHEN MATCHED THEN UPDATE SET (%1) = (%2) "
                       "WHEN NOT MATCHED AND s.ver IS NULL THEN INSERT (%1) VALUES (%2)")
            .arg(columns, params, RowVersion::guard(QStringLiteral("s.ver"), QStringLiteral("b"))),
        {{QStringLiteral(":id"), k.idCisDomu},
         {QStringLiteral(":row_ver"), k.rowVer.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(k.rowVer)},
         {QStringLiteral(":drstavby"), k.drStavby},
         {QStringLiteral(":vlastnikr1"), k.vlastnikR1},
         {QStringLiteral(":vlastnikr2"), k.vlastnikR2},
         {QStringLiteral(":vlastnikr3"), k.vlastnikR3},
         {QStringLiteral(":c_rozhod"), k.c_Rozhod},
         {QStringLiteral(":d_rozhod"), date(k.d_Rozhod)},
         {QStringLiteral(":v_rozhod"), k.v_Rozhod},
         {QStringLiteral(":c_kolaud"), k.c_Kolaud},
         {QStringLiteral(":d_kolaud"), date(k.d_Kolaud)},
         {QStringLiteral(":v_kolaud"), k.v_Kolaud},
         {QStringLiteral(":d_ozn"), date(k.d_Ozn)},
         {QStringLiteral(":pozn"), k.pozn},
         {QStringLiteral(":zm_cisdomu"), k.zm_CisDomu},
         {QStringLiteral(":parcely"), k.parcely},
         {QStringLiteral(":cisdomuprev"), k.cisDomuPrev},
         {QStringLiteral(":idobce"), k.idObce},
         {QStringLiteral(":idcobce"), k.idCObce},
         {QStringLiteral(":cisdomu"), k.cisDomu}});
    RowVersion::requireWritten(q);
}

void remove(const QSqlDatabase &db, qint32 idCisDomu, const QString &rowVer)
{
    // The version is bound as given, without the NULL mapping save uses. requireWritten fails when
    // no row was deleted.
    RowVersion::requireWritten(DbQuery::exec(db, QStringLiteral("DELETE FROM Budovy WHERE IdCisDomu = :pIdCisDomu") + RowVersion::guard(),
                                             {{QStringLiteral(":pIdCisDomu"), idCisDomu}, {QStringLiteral(":row_ver"), rowVer}}));
}

Adresy adresy(const QSqlDatabase &db, const QString &idCObce, int cisDomu)
{
    // Orientation numbers in their numeric order: 5, 5A, 7, 10.
    QSqlQuery q = DbQuery::exec(db,
                      QStringLiteral("SELECT KUNazov, cOrien, cOrienZn FROM v_Adresy_WithKU "
                                     "WHERE coalesce(btrim(IdCObce), '') = :cobce AND cSup = :sup "
                                     "ORDER BY NULLIF(cOrien, '')::integer NULLS FIRST, cOrienZn"),
                      {{QStringLiteral(":cobce"), idCObce.trimmed()}, {QStringLiteral(":sup"), QString::number(cisDomu)}});
    Adresy result;
    QStringList numbers;
    bool first = true;
    // The area name comes from the first row, which may have no orientation number. Rows with a
    // blank number add nothing. Rows "", "5", "5"+"A", "7" give "5, 5A, 7". No rows leave both
    // fields empty.
    while (q.next()) {
        if (first)
            result.kuNazov = text(q, "kunazov");
        first = false;
        const QString orien = text(q, "corien");
        if (!orien.isEmpty())
            numbers << orien + text(q, "corienzn");
    }
    result.cislaOrien = numbers.join(QStringLiteral(", "));
    return result;
}

} // namespace BuildingCardQueries
