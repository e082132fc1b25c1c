/*
 * Creates, fills and empties the two temporary tables of the election notices on one connection.
 * The functions build on each other. createTables comes first and fillHouseholds then picks one
 * voter per household for the election. Each print runs fillPrintTable with the chosen birth
 * numbers, then addPollingStations, then addMinorityNames for the minority names of parts and
 * streets. The printed address columns of temp01 are stored generated columns, so they are
 * recomputed by each insert and update above. DDL runs through the local ddl helper, and
 * everything else through DbQuery with bound values.
 */
#include "VOznameniaSql.h"

#include "DbError.h"
#include "DbQuery.h"

#include <QSqlError>
#include "VolbyTexty.h"

namespace {
// DDL cannot be prepared: it runs as plain text (no values in it).
void ddl(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // The connection's error becomes a DbException through DbError::fromSqlError, so callers see
    // the same exception type as from DbQuery.
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}
}

namespace VOznameniaSql {

QString householdTable()
{
    return QStringLiteral("tempozn");
}

QString printTable()
{
    return QStringLiteral("temp01");
}

// Temporary tables belong to the session, so both exist only on this connection and vanish when it
// closes.
void createTables(const QSqlDatabase &db)
{
    // Dropping first lets createTables run again on the same connection without an "already
    // exists" error.
    dropTables(db);
    // The INSERT of fillStatement names no target columns, so its select list must match these
    // columns position by position. Adding or reordering a column here needs the same change
    // there.
    ddl(db, QStringLiteral(
        "CREATE TEMPORARY TABLE tempozn (Pr_Meno varchar(85), RC1 char(6), RC2 char(4), RC varchar(11), "
        "TP_Bez boolean, CObce_Obec varchar(50), CisDomu integer, Adresa varchar(80), TrPor smallint, "
        "NazUlica varchar(30), CisOrien integer, CisOrienZn varchar(1), NazCObce varchar(40), IdCObce varchar(4), "
        "IdUlice varchar(4), CisByt varchar(3), CisBytI smallint, IdAdresa integer, Obec varchar(50), "
        "PSC varchar(6), Priezv varchar(36), Meno varchar(24), TitulPred varchar(10), TitulZa varchar(10), "
        "DatNar date, Svojpravny boolean, Trest smallint, ObcanSR boolean, ObcanEU boolean, Okrsok smallint, "
        "Karta varchar(3), VPreukaz smallint, NevoliEP boolean)"));
    // Poradie keeps the order in which the households were chosen.
    ddl(db, QStringLiteral(
        "CREATE TEMPORARY TABLE temp01 (Priezv varchar(36), Meno varchar(24), TitulPred varchar(10), "
        "TitulZa varchar(10), RC varchar(11), DatNar date, TP_Obec varchar(50), TP_Obec_Men varchar(50), "
        "TP_IdCObce varchar(4), TP_Cast varchar(40), TP_Cast_Men varchar(40), TP_IdUlica varchar(4), "
        "TP_Ulica varchar(30), TP_Ulica_Men varchar(30), TP_CisDomu integer, TP_CisOrien integer, "
        "TP_CisOrienZn varchar(1), TP_CisByt varchar(3), TP_PSC varchar(6), Okrsok smallint, NazVolM varchar(60), "
        "NazVolM_Men varchar(60), VM_Obec varchar(50), VM_Obec_Men varchar(50), VM_IdCObce varchar(4), "
        "VM_Cast varchar(40), VM_Cast_Men varchar(40), VM_IdUlica varchar(4), VM_Ulica varchar(30), "
        "VM_Ulica_Men varchar(30), VM_CisDomu integer, VM_CisOrien integer, VM_CisOrienZn varchar(1), "
        "VM_PSC varchar(6), Poradie integer, "
        // The printed addresses of the household and of its polling station, by the one rule of
        // printed addresses, in the state language and with the minority-language names.
        "TP_Adresa text GENERATED ALWAYS AS (lindar_adresa_tlac(TP_Ulica, cOr_Zn(TP_CisOrien, TP_CisOrienZn), "
        "TP_Cast, 'súp. č.', TP_CisDomu::text, TP_CisByt)) STORED, "
        "TP_Adresa_Men text GENERATED ALWAYS AS (lindar_adresa_tlac(TP_Ulica_Men, cOr_Zn(TP_CisOrien, TP_CisOrienZn), "
        "TP_Cast_Men, 'súp. č.', TP_CisDomu::text, TP_CisByt)) STORED, "
        "VM_Adresa text GENERATED ALWAYS AS (lindar_adresa_tlac(VM_Ulica, cOr_Zn(VM_CisOrien, VM_CisOrienZn), "
        "VM_Cast, 'súp. č.', VM_CisDomu::text, NULL)) STORED, "
        "VM_Adresa_Men text GENERATED ALWAYS AS (lindar_adresa_tlac(VM_Ulica_Men, cOr_Zn(VM_CisOrien, VM_CisOrienZn), "
        "VM_Cast_Men, 'súp. č.', VM_CisDomu::text, NULL)) STORED)"));
}

void dropTables(const QSqlDatabase &db)
{
    // One statement drops both tables. IF EXISTS makes it succeed when neither or only one of them
    // exists.
    ddl(db, QStringLiteral("DROP TABLE IF EXISTS tempozn, temp01"));
}

QString fillStatement(int druhVolby)
{
    // The view is one of three fixed names. One row per address and trimmed flat (no address:
    // address 0), the earliest birth date first, ties by birth number. A missing orientation letter
    // is kept as '', so that the grid sorts it before the letters (5, 5A, 7). The flat and the birth
    // number are compared byte by byte: equal is equal in any collation, and digits order alike.
    const QString flat = QStringLiteral("coalesce(btrim(v.CisByt), '') COLLATE \"C\"");
    // DISTINCT ON keeps the first row of each group in ORDER BY order, so the leading ORDER BY
    // keys must stay equal to the DISTINCT ON expressions. The keys after them decide which voter
    // wins. Example: at address 12, the flats "3 " and "3" both trim to "3" and form one group,
    // and of voters born in 1950 and 1980 the 1950 one is kept. The trimmed flat is also what is
    // stored in CisByt. Voters under 18 on election day are filtered out before grouping. VPreukaz
    // counts certificates for this kind and date only. The last column reads NevoliEP from the EU
    // view (kind 5), and the other views get a typed NULL.
    return QStringLiteral(
               "INSERT INTO tempozn SELECT DISTINCT ON (coalesce(v.IdAdresa, 0), %2) "
               "left(v.Pr_Meno, 85), v.RC1, v.RC2, v.RC, v.TP_Bez, left(v.CObce_Obec, 50), v.CisDomu, "
               "left(v.Adresa, 80), v.TrPor, v.NazUlica, v.CisOrien, coalesce(v.CisOrienZn, ''), v.NazCObce, v.IdCObce, v.IdUlice, "
               "%2, v.CisBytI, v.IdAdresa, v.Obec, v.PSC, v.Priezv, v.Meno, v.TitulPred, v.TitulZa, v.DatNar, "
               "v.Svojpravny, v.Trest, v.ObcanSR, v.ObcanEU, v.Okrsok, v.Karta, "
               "(SELECT count(*) FROM VPreukaz p WHERE p.RC1 = v.RC1 AND p.RC2 = v.RC2 AND p.DruhVolby = :druh "
               "AND p.DatumVolby = :datum), %3 "
               "FROM %1 v WHERE Vek(v.DatNar, :datum) >= 18 "
               "ORDER BY coalesce(v.IdAdresa, 0), %2, v.DatNar NULLS LAST, v.RC1 COLLATE \"C\", v.RC2 COLLATE \"C\"")
        .arg(VolbyTexty::voterView(druhVolby), flat,
             druhVolby == 5 ? QStringLiteral("v.NevoliEP") : QStringLiteral("NULL::boolean"));
}

int fillHouseholds(const QSqlDatabase &db, int druhVolby, const QDate &datumVolby)
{
    // The session is the notice form's own: the sort of every voter stays in memory.
    ddl(db, QStringLiteral("SET work_mem = '64MB'"));
    // Emptying first keeps households of an earlier election from mixing with this one.
    DbQuery::exec(db, QStringLiteral("DELETE FROM tempozn"));
    QSqlQuery q = DbQuery::exec(db, fillStatement(druhVolby),
                                {{QStringLiteral(":datum"), datumVolby}, {QStringLiteral(":druh"), druhVolby}});
    // The number of inserted rows is the number of households left after DISTINCT ON.
    return q.numRowsAffected();
}

int fillPrintTable(const QSqlDatabase &db, const QStringList &rc, const PrintOptions &options)
{
    // Each print starts from an empty print table, so households of the previous print never carry
    // over.
    clearPrintTable(db);
    // The birth numbers travel as one '|'-joined value. string_to_array splits it back, and WITH
    // ORDINALITY numbers the parts from 1 in list order into Poradie: for the list A, B, A gets 1
    // and B gets 2. A number with no row in tempozn drops out of the join. The minority
    // municipality name is used only for a minority notice, falling back to Obec when blank, and
    // is NULL otherwise. The flat is NULL unless cisByt is set.
    QSqlQuery q = DbQuery::exec(
        db,
        QStringLiteral(
            "INSERT INTO temp01 (Priezv, Meno, TitulPred, TitulZa, RC, DatNar, TP_Obec, TP_Obec_Men, TP_IdCObce, "
            "TP_Cast, TP_IdUlica, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, Okrsok, Poradie) "
            "SELECT t.Priezv, t.Meno, t.TitulPred, t.TitulZa, t.RC, t.DatNar, t.Obec, "
            "CASE WHEN :mensina THEN coalesce(nullif(btrim(:obecmen), ''), t.Obec) END, t.IdCObce, t.NazCObce, "
            "t.IdUlice, t.NazUlica, t.CisDomu, t.CisOrien, t.CisOrienZn, CASE WHEN :byt THEN t.CisByt END, t.PSC, "
            "t.Okrsok, k.n "
            "FROM unnest(string_to_array(:rc, '|')) WITH ORDINALITY AS k(rc, n) JOIN tempozn t ON t.RC = k.rc"),
        {{QStringLiteral(":mensina"), options.mensina},
         {QStringLiteral(":obecmen"), options.obecMen},
         {QStringLiteral(":byt"), options.cisByt},
         {QStringLiteral(":rc"), rc.join(QLatin1Char('|'))}});
    // This can be fewer than the numbers passed when some of them are not in tempozn.
    return q.numRowsAffected();
}

bool addPollingStations(const QSqlDatabase &db, bool mensina)
{
    const QString view = mensina ? QStringLiteral("v_Okrsky_Men") : QStringLiteral("v_Okrsky");
    QSqlQuery any = DbQuery::exec(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(view));
    // With no polling station at all, the function returns before the update, and every VM_ column
    // stays NULL.
    if (!any.next())
        return false;
    QString set = QStringLiteral(
        "NazVolM = o.NazVolM, VM_Obec = o.Obec, VM_IdCObce = o.IdCObce, VM_Cast = o.NazCObce, "
        "VM_IdUlica = o.IdUlice, VM_Ulica = o.NazUlica, VM_CisDomu = o.CisDomu, VM_CisOrien = o.CisOrien, "
        "VM_CisOrienZn = o.CisOrienZn, VM_PSC = o.PSC");
    // The minority columns exist only in v_Okrsky_Men. For a plain notice the _Men columns of the
    // station stay NULL.
    if (mensina)
        set += QStringLiteral(", NazVolM_Men = o.NazVolM_Men, VM_Obec_Men = o.Obec_Men, VM_Cast_Men = o.NazCObce_Men, "
                              "VM_Ulica_Men = o.NazUlica_Men");
    // Rows are joined by district. A row whose district has no station keeps NULLs, and the update
    // recomputes the stored VM_Adresa columns.
    DbQuery::exec(db, QStringLiteral("UPDATE temp01 t SET %1 FROM %2 o WHERE o.Okrsok = t.Okrsok").arg(set, view));
    return true;
}

void addMinorityNames(const QSqlDatabase &db)
{
    // A blank minority name, judged after lindar_txt, falls back to the plain name. A row whose
    // TP_IdCObce has no match in CastiObc keeps TP_Cast_Men NULL.
    DbQuery::exec(db, QStringLiteral(
        "UPDATE temp01 t SET TP_Cast_Men = CASE WHEN lindar_txt(c.NazCObceMen) <> '' THEN lindar_txt(c.NazCObceMen) "
        "ELSE lindar_txt(c.NazCObce) END FROM CastiObc c WHERE c.IdCObce = t.TP_IdCObce"));
    // Streets follow the same rule, matched on IdUlica. Rows without a matching street keep
    // TP_Ulica_Men NULL.
    DbQuery::exec(db, QStringLiteral(
        "UPDATE temp01 t SET TP_Ulica_Men = CASE WHEN lindar_txt(u.NazUlicaMen) <> '' THEN lindar_txt(u.NazUlicaMen) "
        "ELSE lindar_txt(u.NazUlica) END FROM Ulice u WHERE u.IdUlica = t.TP_IdUlica"));
}

void clearPrintTable(const QSqlDatabase &db)
{
    DbQuery::exec(db, QStringLiteral("DELETE FROM temp01"));
}

} // namespace VOznameniaSql
