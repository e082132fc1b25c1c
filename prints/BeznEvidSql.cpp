/*
 * Builds the SQL texts of the population list as plain strings: the SELECT over the current
 * register's view picked by the residence choice, the ORDER BY for a sort item, and the DROP and
 * CREATE of a temporary table that holds the register as it stood on a date. For a date, the table
 * is dropped, created with :Datum bound, then read through baseSelect with byDate set, with
 * orderBy appended. Every column comes out under its quoted mixed-case name. The union branches
 * must list their columns in the same order and number as kTmpColumns, which also gives the
 * table's types.
 */
#include "BeznEvidSql.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace BeznEvidSql {

namespace {

// Every column under its quoted name: PostgreSQL folds unquoted names to lower case.
QString aliased(const QStringList &names)
{
    // For example, {"Meno"} gives Meno AS "Meno"; an empty list gives an empty string.
    QStringList out;
    for (const QString &n : names)
        out << QStringLiteral("%1 AS \"%1\"").arg(n);
    return out.join(QStringLiteral(", "));
}

// These columns are shared by every view of the current register; baseSelect adds one more column
// per residence choice.
const QStringList kViewColumns = {
    QStringLiteral("Priezv"), QStringLiteral("Meno"), QStringLiteral("Rodeny"), QStringLiteral("TitulPred"),
    QStringLiteral("TitulZa"), QStringLiteral("DatNar"), QStringLiteral("MiestoNar"), QStringLiteral("OkresNar"),
    QStringLiteral("StatNar"), QStringLiteral("Narodnost"), QStringLiteral("Pohlavie"), QStringLiteral("RodStav"),
    QStringLiteral("DatZmRodStav"), QStringLiteral("Trest"), QStringLiteral("Svojpravny"), QStringLiteral("COP"),
    QStringLiteral("VydalOP"), QStringLiteral("Vek"), QStringLiteral("RC1"), QStringLiteral("RC2"),
    QStringLiteral("NazCObce"), QStringLiteral("TrPor"), QStringLiteral("CisDomu"), QStringLiteral("NazUlica"),
    QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), QStringLiteral("CisByt"), QStringLiteral("CisBytI"),
    QStringLiteral("PCD"), QStringLiteral("PSC"), QStringLiteral("Obec"), QStringLiteral("IdKU"),
    QStringLiteral("KUNazov"), QStringLiteral("DatPrihl"), QStringLiteral("DatSkonc"), QStringLiteral("TP"),
    QStringLiteral("PP")};

// The columns of the past-date table with their types.
const QList<QPair<QString, QString>> kTmpColumns = {
    {QStringLiteral("Priezv"), QStringLiteral("char(36)")},     {QStringLiteral("Meno"), QStringLiteral("char(24)")},
    {QStringLiteral("Rodeny"), QStringLiteral("char(36)")},     {QStringLiteral("TitulPred"), QStringLiteral("char(10)")},
    {QStringLiteral("TitulZa"), QStringLiteral("char(10)")},    {QStringLiteral("DatNar"), QStringLiteral("date")},
    {QStringLiteral("MiestoNar"), QStringLiteral("char(50)")},  {QStringLiteral("OkresNar"), QStringLiteral("char(24)")},
    {QStringLiteral("StatNar"), QStringLiteral("char(70)")},    {QStringLiteral("Narodnost"), QStringLiteral("char(20)")},
    {QStringLiteral("Pohlavie"), QStringLiteral("char(1)")},    {QStringLiteral("Vek"), QStringLiteral("integer")},
    {QStringLiteral("RC1"), QStringLiteral("char(6)")},         {QStringLiteral("RC2"), QStringLiteral("char(4)")},
    {QStringLiteral("NazCObce"), QStringLiteral("char(40)")},   {QStringLiteral("TrPor"), QStringLiteral("integer")},
    {QStringLiteral("CisDomu"), QStringLiteral("integer")},     {QStringLiteral("NazUlica"), QStringLiteral("char(30)")},
    {QStringLiteral("CisOrien"), QStringLiteral("integer")},    {QStringLiteral("CisOrienZn"), QStringLiteral("char(1)")},
    {QStringLiteral("CisByt"), QStringLiteral("char(3)")},      {QStringLiteral("CisBytI"), QStringLiteral("integer")},
    {QStringLiteral("PCD"), QStringLiteral("char(10)")},        {QStringLiteral("PSC"), QStringLiteral("char(6)")},
    {QStringLiteral("Obec"), QStringLiteral("char(50)")},       {QStringLiteral("DatPrihl"), QStringLiteral("date")},
    {QStringLiteral("DatSkonc"), QStringLiteral("date")},       {QStringLiteral("TP_Bez"), QStringLiteral("boolean")},
    {QStringLiteral("PP_Do"), QStringLiteral("date")},          {QStringLiteral("Pobyt"), QStringLiteral("char(2)")}};

// The names keep the order of kTmpColumns, so the same list names both the columns of the union's
// rows and the table's columns.
QStringList tmpColumnNames()
{
    QStringList names;
    for (const auto &c : kTmpColumns)
        names << c.first;
    return names;
}

// The person's columns of the archive tables, as the table takes them.
const QString kArchivePerson = QStringLiteral(
    "Priezv, Meno, Rodeny, lindar_txt(TitulPred), lindar_txt(TitulZa), DatNar, MiestoNar, OkresNar, StatNar, "
    "Narodnost, Pohlavie, Vek(DatNar, p.d), RC1, RC2, ");

// An archived residence under the table's columns; X is TP or PP.
QString archived(const QString &x, const QString &table, const QString &end, const QString &tpBez,
                 const QString &ppDo, const QString &pobyt, int order)
{
    // Builds one archive source: the order number, fourteen person columns, then sixteen residence
    // columns prefixed with X, so the row lines up with kTmpColumns. A row counts when its
    // registration is on or before the date and its end (%3) is after it. The multi-argument arg
    // fills only %1 to %6, leaving %8 for replace: archived("TP", "VyradTP", "TP_DatSkonc", ...,
    // 4) starts with SELECT 4 and reads TP_Cast, TP_CisDomu and so on from VyradTP. The flat
    // number as an integer comes from udf_StrToInt over the trimmed text, with an empty string for
    // NULL.
    return (QStringLiteral("SELECT %8, ") + kArchivePerson
        + QStringLiteral("%1_Cast, 0, %1_CisDomu, %1_Ulica, %1_CisOrien, %1_CisOrienZn, %1_CisByt, "
                         "udf_StrToInt(COALESCE(TRIM(%1_CisByt), '')), %1_PCD, %1_PSC, %1_Obec, %1_DatPrihl, %3, "
                         "%4, %5, '%6' FROM %2, p WHERE %1_DatPrihl <= p.d AND %3 > p.d"))
              .arg(x, table, end, tpBez, ppDo, pobyt)
              .replace(QStringLiteral("%8"), QString::number(order));
}

} // namespace

// With byDate the residence choice is ignored, because the table already holds only that choice's
// rows; the table is read with its own thirty columns. Otherwise the view follows the choice, and
// any value outside 1 to 3 falls to the all-residences view.
QString baseSelect(int pobyt, bool byDate)
{
    if (byDate)
        return QStringLiteral("SELECT ") + aliased(tmpColumnNames()) + QStringLiteral(" FROM ") + TmpTable;
    switch (pobyt) {
    // TP alebo PP reads the distinct view and adds no column; Trvaly adds TP_Bez, Prechodny adds
    // Nepl, and the rest add Pobyt.
    case TpAleboPp:
        return QStringLiteral("SELECT ") + aliased(kViewColumns) + QStringLiteral(" FROM v_TlacZozn_TPP_Dist");
    case Trvaly:
        return QStringLiteral("SELECT ") + aliased(kViewColumns + QStringList{QStringLiteral("TP_Bez")})
            + QStringLiteral(" FROM v_TlacZozn_TP");
    case Prechodny:
        return QStringLiteral("SELECT ") + aliased(kViewColumns + QStringList{QStringLiteral("Nepl")})
            + QStringLiteral(" FROM v_TlacZozn_PP");
    default:
        return QStringLiteral("SELECT ") + aliased(kViewColumns + QStringList{QStringLiteral("Pobyt")})
            + QStringLiteral(" FROM v_TlacZozn_TPP");
    }
}

// Only ako equal to 1 gives DESC; any other value sorts ascending, and the direction applies to
// every key. The flat key is appended for items 1 and 2 only: item 1 with ako 1 and bytAkoCislo
// gives ORDER BY TrPor DESC, CisDomu DESC, CisBytI DESC. An item outside 0 to 8 gives an empty
// string.
QString orderBy(int item, int ako, bool bytAkoCislo)
{
    const QString d = ako == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString f = bytAkoCislo ? QStringLiteral(", CisBytI ") : QStringLiteral(", CisByt ");
    switch (item) {
    case 0: return QStringLiteral("ORDER BY Priezv %1, Meno %1").arg(d);
    case 1: return QStringLiteral("ORDER BY TrPor %1, CisDomu %1").arg(d) + f + d;
    case 2: return QStringLiteral("ORDER BY NazUlica %1, CisOrien %1, CisOrienZn %1").arg(d) + f + d;
    case 3: return QStringLiteral("ORDER BY Vek %1").arg(d);
    case 4: return QStringLiteral("ORDER BY RC1 %1, RC2 %1").arg(d);
    case 5: return QStringLiteral("ORDER BY DatNar %1").arg(d);
    case 6: return QStringLiteral("ORDER BY DatPrihl %1").arg(d);
    // Item 7 sorts by the day of the year of birth; the year only breaks ties.
    case 7: return QStringLiteral("ORDER BY month(DatNar) %1, dayofmonth(DatNar) %1, year(DatNar) %1").arg(d);
    case 8: return QStringLiteral("ORDER BY Meno %1, Priezv %1").arg(d);
    default: return {};
    }
}

QString dropTmpTable()
{
    // The pg_temp schema limits the drop to the session's temporary table, and IF EXISTS lets it
    // run before the first create.
    return QStringLiteral("DROP TABLE IF EXISTS pg_temp.tmp_be");
}

// Current rows come from the views and count when registered on or before the date; archived rows
// also need an end after the date. Trvaly reads only the permanent sources, Prechodny only the
// temporary ones, and any other choice reads both.
QString createTmpTable(int pobyt)
{
    const bool trvaly = pobyt == Trvaly, prechodny = pobyt == Prechodny;
    // TP_Bez is carried only for Trvaly; the other choices put a typed NULL there so the union's
    // column types agree.
    const QString tpBez = trvaly ? QStringLiteral("TP_Bez") : QStringLiteral("NULL::boolean");
    // These are the current views' columns in kTmpColumns order up to DatSkonc; the literal 0
    // fills TrPor, and the age is taken on the bound date.
    const QString person = QStringLiteral(
        "Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie, "
        "Vek(DatNar, p.d), RC1, RC2, NazCObce, 0, CisDomu, NazUlica, CisOrien, CisOrienZn, CisByt, CisBytI, PCD, "
        "PSC, Obec, DatPrihl, DatSkonc, ");
    QStringList parts;
    if (!prechodny) {
        parts << QStringLiteral("SELECT 1, ") + person + tpBez
                     + QStringLiteral(", NULL::date, 'TP' FROM v_TlacZozn_TP, p WHERE DatPrihl <= p.d");
        // Sources 3 and 4 read two archive tables with different end columns (DatUmr and
        // TP_DatSkonc).
        parts << archived(QStringLiteral("TP"), QStringLiteral("VyradUM"), QStringLiteral("DatUmr"),
                          trvaly ? QStringLiteral("TP_Bez") : QStringLiteral("NULL::boolean"),
                          QStringLiteral("NULL::date"), QStringLiteral("TP"), 3);
        parts << archived(QStringLiteral("TP"), QStringLiteral("VyradTP"), QStringLiteral("TP_DatSkonc"),
                          trvaly ? QStringLiteral("TP_Bez") : QStringLiteral("NULL::boolean"),
                          QStringLiteral("NULL::date"), QStringLiteral("TP"), 4);
    }
    if (!trvaly) {
        // In the temporary branch, the current end date goes into PP_Do only for Prechodny; for
        // the other choices it is NULL.
        parts << QStringLiteral("SELECT 2, ") + person + QStringLiteral("NULL::boolean, ")
                     + (prechodny ? QStringLiteral("DatSkonc") : QStringLiteral("NULL::date"))
                     + QStringLiteral(", 'PP' FROM v_TlacZozn_PP, p WHERE DatPrihl <= p.d");
        parts << archived(QStringLiteral("PP"), QStringLiteral("VyradPP"), QStringLiteral("PP_DatSkonc"),
                          QStringLiteral("NULL::boolean"),
                          prechodny ? QStringLiteral("PP_Do") : QStringLiteral("NULL::date"), QStringLiteral("PP"), 5);
    }
    const QString colList = tmpColumnNames().join(QStringLiteral(", "));
    QStringList typed;
    // Each column is cast to its declared type, which fixes the table's types whatever the
    // branches yield, such as the integer literal 0 or a NULL::date.
    for (const auto &c : kTmpColumns)
        typed << QStringLiteral("CAST(%1 AS %2) AS %1").arg(c.first, c.second);
    // DISTINCT ON keeps the first row of each group in ORDER BY order, and the sort puts lower
    // source numbers first. For TP alebo PP, a person with a current temporary residence (source
    // 2) and an archived permanent one (source 4) keeps the permanent row, because k3 descends
    // first. For the other choices, a current row beats an archived row of the same kind.
    const bool once = pobyt == TpAleboPp;
    // Created from its query (CREATE TABLE AS) rather than filled by INSERT: only the former may
    // read the sources with parallel workers. The date is a subquery the server inlines (a CTE
    // read would keep the workers out as well). s.Zdroj orders the sources as the union lists
    // them; "TP" sorts after "PP", so DESC puts the permanent residence first. The sort values
    // come first in the sorted rows (the server reads them out of each row at every comparison,
    // and at the end of the thirty columns that took as long as reading the sources); the birth
    // numbers compare byte by byte: the same groups as under the register's collation at a
    // fraction of its cost (the lists read the table in their own order).
    return QStringLiteral("CREATE TEMPORARY TABLE ") + TmpTable
        + QStringLiteral(" AS WITH p AS NOT MATERIALIZED (SELECT CAST(:Datum AS date) AS d) SELECT ")
        + typed.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT DISTINCT ON (")
        + (once ? QStringLiteral("k1, k2") : QStringLiteral("k1, k2, k3"))
        + QStringLiteral(") upper(RC1) COLLATE \"C\" AS k1, upper(RC2) COLLATE \"C\" AS k2, Pobyt AS k3, Zdroj, ")
        + colList + QStringLiteral(" FROM (") + parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") AS s (Zdroj, ")
        + colList + QStringLiteral(") ORDER BY k1, k2, k3") + (once ? QStringLiteral(" DESC") : QString())
        + QStringLiteral(", Zdroj) AS d");
}

} // namespace BeznEvidSql
