/*
 * Builds the SQL behind the overview reports as text plus bound values, runs a statement, and
 * reorders one result on the client. Each builder returns a Statement whose sql names its
 * parameters (:Od, :Datum and others) and whose values map those names to dates. citaj executes
 * one statement on a connection. The household list comes from jednoMeno in address order and is
 * reordered by zoradJednoMeno with a Slovak collator. pocetVek derives its result columns from
 * pocetVekFields, so the two agree on column names and order.
 */
#include "PrehladySql.h"

#include "ReportData.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>

namespace PrehladySql {

std::shared_ptr<ReportData> citaj(const QSqlDatabase &db, const Statement &statement)
{
    // The SET runs on the same connection the report then uses, so PostgreSQL's JIT is off only
    // for this read.
    QSqlQuery settings(db);
    settings.exec(QStringLiteral("SET jit = off"));
    struct Reset
    {
        QSqlQuery &q;
        // The guard's destructor runs after fromSql returns or throws, so the session setting is
        // reset on both paths.
        ~Reset() { q.exec(QStringLiteral("RESET jit")); }
    } reset{settings};
    return ReportData::fromSql(db, statement.sql, statement.values);
}

Pobyt pobytFromSetting(int value)
{
    // Only 1 and 2 are recognised; 0, 3 or any other value means both kinds of residence.
    return value == 1 ? Pobyt::TP : value == 2 ? Pobyt::PP : Pobyt::TPaPP;
}

// ---- overview of changes ----------------------------------------------------------------------

const QList<ZmenyTab> &zmenyTabs()
{
    static const QString byName = QStringLiteral("Priezvisko a meno občana");
    // Each condition starts with " AND " so that zmeny can append date filters to it. The death
    // tab has no condition, and its leading "AND" is stripped later. The tabs are addressed by
    // position: zmeny clamps its index against this list.
    static const QList<ZmenyTab> tabs{
        {QStringLiteral("Prihlásenie"), byName, QStringLiteral("Dátum prihlásenia na trvalý pobyt"),
         QStringLiteral("v_Hlasenie"),
         QStringLiteral(" AND PrveTP=False AND (Obec<>PrTP_Obec OR Okres<>PrTP_Okres OR PrTP_Zahr=True)"),
         QStringLiteral("DatPrihl"), QStringLiteral("REPORT\\hlasenie-prihl.pts"), QStringLiteral("Hlasenie_prihl")},
        {QStringLiteral("Sťahovanie v obci"), byName, QStringLiteral("Dátum prihlásenia na trvalý pobyt"),
         QStringLiteral("v_Hlasenie"),
         QStringLiteral(" AND PrveTP=False AND Obec=PrTP_Obec AND Okres=PrTP_Okres AND PrTP_Zahr=False"),
         QStringLiteral("DatPrihl"), QStringLiteral("REPORT\\hlasenie-stahov.pts"), QStringLiteral("Hlasenie_stahov")},
        {QStringLiteral("Narodenie"), byName, QStringLiteral("Dátum narodenia občana"), QStringLiteral("v_Hlasenie"),
         QStringLiteral(" AND PrveTP=True AND (PrveTPIdx=0)"), QStringLiteral("DatNar"),
         QStringLiteral("REPORT\\hlasenie-narod.pts"), QStringLiteral("Hlasenie_narod")},
        {QStringLiteral("Občianstvo"), byName, QStringLiteral("Dátum nadobudnutia štátneho občianstva"),
         QStringLiteral("v_Hlasenie"), QStringLiteral(" AND PrveTP=True AND (PrveTPIdx=1)"), QStringLiteral("DatPrihl"),
         QStringLiteral("REPORT\\hlasenie-obcianstvo.pts"), QStringLiteral("Hlasenie_obcianstvo")},
        {QStringLiteral("Úmrtie"), byName, QStringLiteral("Dátum úmrtia občana"), QStringLiteral("v_TlacVyradUM"),
         QString(), QStringLiteral("DatUmr"), QStringLiteral("REPORT\\hlasenie-umrtie.pts"),
         QStringLiteral("Hlasenie_umrtie")},
        {QStringLiteral("Odhlásenie z TP"), byName, QStringLiteral("Dátum odhlásenia z trvalého pobytu"),
         QStringLiteral("v_TlacVyradTP"),
         QStringLiteral(" AND ObcanSR=True AND COALESCE(Adopcia, False)=False AND (Obec<>NvTP_Obec OR "
                        "Okres<>NvTP_Okres OR NvTP_Zahr=True)"),
         QStringLiteral("DatSkonc"), QStringLiteral("REPORT\\hlasenie-odhl.pts"), QStringLiteral("Hlasenie_odhl")},
        {QStringLiteral("Prepustenie"), byName, QStringLiteral("Dátum prepustenia zo štátneho zväzku"),
         QStringLiteral("v_TlacVyradTP"), QStringLiteral(" AND ObcanSR=False"), QStringLiteral("DatSkonc"),
         QStringLiteral("REPORT\\hlasenie-prepustenie.pts"), QStringLiteral("Hlasenie_prepustenie")},
        {QStringLiteral("Adopcia"), QStringLiteral("Priezvisko a meno dieťaťa"),
         QStringLiteral("Dátum vyradenia z evidencie (osvojenia)"), QStringLiteral("v_TlacVyradTP"),
         QStringLiteral(" AND Adopcia=True"), QStringLiteral("DatSkonc"), QStringLiteral("REPORT\\hlasenie-adopcia.pts"),
         QString()},
    };
    return tabs;
}

Statement zmeny(int tab, const QDate &from, const QDate &to, int sortItem)
{
    // An out-of-range tab is clamped: 9 selects the last tab (adoption) and -1 selects the first.
    const ZmenyTab &t = zmenyTabs().at(qBound(0, tab, int(zmenyTabs().size()) - 1));
    Statement s;
    QString where = t.condition;
    // Invalid dates add no filter. BETWEEN includes both ends, so a from and to on the same day
    // keep that day.
    if (from.isValid() && to.isValid()) {
        where += QStringLiteral(" AND %1 BETWEEN :Od AND :Do").arg(t.dateColumn);
        s.values = {{QStringLiteral(":Od"), from}, {QStringLiteral(":Do"), to}};
    } else if (from.isValid()) {
        where += QStringLiteral(" AND %1 >= :Od").arg(t.dateColumn);
        s.values = {{QStringLiteral(":Od"), from}};
    } else if (to.isValid()) {
        where += QStringLiteral(" AND %1 <= :Do").arg(t.dateColumn);
        s.values = {{QStringLiteral(":Do"), to}};
    }
    where = where.trimmed();
    // For the death tab with only a from date, " AND DatUmr >= :Od" is trimmed to "AND DatUmr >=
    // :Od" and then to "DatUmr >= :Od", leaving a valid WHERE.
    if (where.startsWith(QLatin1String("AND"), Qt::CaseInsensitive))
        where = where.mid(3).trimmed();
    // The addresses as printed, by the one rule of printed addresses; the municipality a person
    // came from or left for as "Obec, okres Okres, Stat". A missing piece leaves out its word
    // and its separator.
    const auto miesto = [](const QString &prefix) {
        // concat_ws skips NULLs, and 'okres ' || NULL is NULL. A blank district (nullif gives
        // NULL) therefore drops "okres" and its comma: Obec "Nitra" with a blank district yields
        // "Nitra, " followed by the state.
        return QStringLiteral("concat_ws(', ', nullif(lindar_txt(%1Obec), ''), 'okres ' || nullif(lindar_txt(%1Okres), ''), "
                              "nullif(lindar_txt(%1Stat), '')) AS \"%1MiestoTlac\"")
            .arg(prefix);
    };
    QString columns = QStringLiteral("lindar_adresa_tlac(NazUlica, CisOrien::text, NazCObce, '', CisDomu::text, "
                                     "CisByt::text) AS \"AdresaTlac\"");
    // Only the arrivals view gets the previous permanent address and the place the person came
    // from. The departures view gets the place left for, and the deaths view only the current
    // printed address.
    if (t.view == QLatin1String("v_Hlasenie"))
        columns += QStringLiteral(", lindar_adresa_tlac(PrTP_Ulica, PrTP_CisOrien, PrTP_Cast, '', PrTP_CisDomu, "
                                  "PrTP_CisByt) AS \"PrTP_AdresaTlac\", ")
                   + miesto(QStringLiteral("PrTP_"));
    else if (t.view == QLatin1String("v_TlacVyradTP"))
        columns += QStringLiteral(", ") + miesto(QStringLiteral("NvTP_"));
    s.sql = QStringLiteral("SELECT *, ") + columns + QStringLiteral(" FROM ") + t.view + QLatin1Char('\n');
    if (!where.isEmpty())
        s.sql += QStringLiteral("WHERE ") + where + QLatin1Char('\n');
    // Any sortItem other than 1 orders by surname and first name.
    s.sql += sortItem == 1 ? QStringLiteral("ORDER BY ") + t.dateColumn : QStringLiteral("ORDER BY Priezv, Meno");
    return s;
}

// ---- one name per household -------------------------------------------------------------------

Statement jednoMeno(Pobyt pobyt)
{
    const QString columns = QStringLiteral(
        "Obec, NazCObce, IdAdresa, NazUlica, CisOrien, CisOrienZn, CisDomu, CisByt, CisBytI, TrPor, DatNar, Pr_Meno, "
        "RC1, RC2");
    // TP_Bez rows are excluded with IS NOT TRUE, so rows whose TP_Bez is NULL stay.
    const QString tp = QStringLiteral("SELECT %1 FROM v_TP WHERE TP_Bez IS NOT TRUE").arg(columns);
    const QString pp = QStringLiteral("SELECT %1 FROM v_PP").arg(columns);
    // Both kinds (v_TP_PP_NoTP_Bez) read only the columns needed; a person listed twice in one
    // flat names it once anyway.
    const QString source = pobyt == Pobyt::TP   ? tp
                           : pobyt == Pobyt::PP ? pp
                                                : tp + QStringLiteral(" UNION ALL ") + pp;
    // DISTINCT ON keeps the first row of each address and flat, with the flat compared trimmed and
    // lowercase, so "2a" and " 2A" are one household. The ORDER BY makes that row the earliest
    // birth date, with unknown dates last and the birth number breaking ties. The kept row's
    // Pr_Meno is returned as NajStarsi.
    return {QStringLiteral(
                "SELECT DISTINCT ON (IdAdresa, lower(coalesce(btrim(CisByt), ''))) "
                "Obec AS \"Obec\", NazCObce AS \"NazCObce\", IdAdresa AS \"IdAdresa\", NazUlica AS \"NazUlica\", "
                "CisOrien AS \"CisOrien\", CisOrienZn AS \"CisOrienZn\", CisDomu AS \"CisDomu\", "
                "btrim(CisByt) AS \"CisByt\", CisBytI AS \"CisBytI\", TrPor AS \"TrPor\", DatNar AS \"DatNar\", "
                "Pr_Meno AS \"NajStarsi\" FROM (%1) s "
                "ORDER BY IdAdresa, lower(coalesce(btrim(CisByt), '')), DatNar NULLS LAST, RC1, RC2")
                .arg(source),
            {}};
}

namespace {

int compareValues(const QVariant &a, const QVariant &b, const QCollator &collator)
{
    // NULL and blank strings count as equal to each other and sort before every other value.
    const bool na = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().trimmed().isEmpty());
    const bool nb = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().trimmed().isEmpty());
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    // The type of a decides the comparison, and b is converted to it: an Int 10 against a Double
    // 9.5 compares 10.0 with 9.5 and gives 1.
    switch (a.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QDate: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        // Other types are compared as trimmed strings with the caller's collator.
        return collator.compare(a.toString().trimmed(), b.toString().trimmed());
    }
}

} // namespace

std::shared_ptr<RowSetData> zoradJednoMeno(const ReportData &rows, JednoMenoPoradie order, bool bytAkoCislo)
{
    const QString flat = bytAkoCislo ? QStringLiteral("CisBytI") : QStringLiteral("CisByt");
    QStringList fields;
    switch (order) {
    case JednoMenoPoradie::Meno: fields = {QStringLiteral("NajStarsi")}; break;
    // bytAkoCislo picks the integer flat column, so flat 10 follows flat 9; the text column would
    // place "10" before "9".
    case JednoMenoPoradie::CisDomu: fields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu"), flat}; break;
    case JednoMenoPoradie::Adresa:
        fields = {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn"), flat};
        break;
    }
    QList<int> columns;
    for (const QString &f : fields)
        columns << rows.column(f);
    QCollator collator{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> index(size_t(rows.rowCount()));
    std::iota(index.begin(), index.end(), 0);
    // stable_sort keeps the query's address order among rows whose keys all compare equal.
    std::stable_sort(index.begin(), index.end(), [&](int x, int y) {
        for (int c : columns) {
            if (c < 0)
                continue;
            const int r = compareValues(rows.value(x, c), rows.value(y, c), collator);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    // The result is a new set with all columns copied row by row in sorted order; the input is
    // left untouched.
    auto sorted = std::make_shared<RowSetData>(rows.columnNames());
    sorted->reserve(rows.rowCount());
    const int n = rows.columnCount();
    for (int r : index) {
        QVariantList values;
        values.reserve(n);
        for (int c = 0; c < n; ++c)
            values << rows.value(r, c);
        sorted->appendRow(values);
    }
    return sorted;
}

// ---- nationality --------------------------------------------------------------------------------

Statement narodnost(Pobyt pobyt, const QDate &day)
{
    const QString view = pobyt == Pobyt::TP   ? QStringLiteral("v_TlacZozn_TP")
                         : pobyt == Pobyt::PP ? QStringLiteral("v_TlacZozn_PP")
                                              : QStringLiteral("v_TlacZozn_TPP_Dist");
    // The day is bound once in d and used for every age. Nationality is trimmed, and NULL becomes
    // '', which groups with blank values.
    return {QStringLiteral("WITH d AS (SELECT CAST(:Dnes AS date) AS d) "
                           "SELECT coalesce(btrim(v.Narodnost), '') AS \"Narodnost\", count(*)::integer AS \"Pocet\", "
                           "count(*) FILTER (WHERE Vek(v.DatNar, d.d) < 15)::integer AS \"Deti\", "
                           "count(*) FILTER (WHERE Vek(v.DatNar, d.d) < 15 IS NOT TRUE)::integer AS \"Dospeli\" "
                           "FROM %1 v, d GROUP BY 1 ORDER BY 1")
                .arg(view),
            {{QStringLiteral(":Dnes"), day}}};
}

// ---- count and average age ----------------------------------------------------------------------

QStringList pocetVekFields()
{
    QStringList fields;
    // The loops produce 2×3×2×2 = 24 names, with sex varying fastest: "Deti_M_TP_Pocet",
    // "Deti_Z_TP_Pocet", "Deti_M_TP_Vek"… The kind "" gives three-part names such as "Dosp_Z_Vek".
    for (const char *age : {"Deti", "Dosp"})
        for (const char *kind : {"_TP", "_PP", ""})
            for (const char *what : {"Pocet", "Vek"})
                for (const char *sex : {"M", "Z"})
                    fields << QStringLiteral("%1_%2%3_%4").arg(QLatin1String(age), QLatin1String(sex), QLatin1String(kind),
                                                                QLatin1String(what));
    return fields;
}

Statement pocetVek(const QDate &day)
{
    // The population of the day: every stay that covered it, read from the tables behind the
    // print views (v_TlacZozn_TP, v_TlacZozn_PP, v_TlacVyradUM, v_TlacVyradTP, v_TlacVyradPP). A
    // person counts once per kind: an archived stay only when no live stay of that kind covers
    // the day. The totals take a temporary stay only of a person without a permanent one.
    QStringList columns;
    for (const QString &f : pocetVekFields()) {
        // A four-part name selects one kind of stay, and a three-part name selects the total
        // (Spolu).
        const QStringList p = f.split(QLatin1Char('_'));
        // A NULL age passes neither Vek < 15 nor Vek >= 15, so such a person is in no column.
        QString cond = p.at(0) == QLatin1String("Deti") ? QStringLiteral("Vek < 15") : QStringLiteral("Vek >= 15");
        cond += p.at(1) == QLatin1String("M") ? QStringLiteral(" AND Muz") : QStringLiteral(" AND NOT Muz");
        if (p.size() == 4)
            cond += p.at(2) == QLatin1String("TP") ? QStringLiteral(" AND TP") : QStringLiteral(" AND NOT TP");
        else
            cond += QStringLiteral(" AND Spolu");
        // "Dosp_Z_PP_Vek" becomes coalesce(sum(Vek) FILTER (WHERE Vek >= 15 AND NOT Muz AND NOT
        // TP), 0)::integer, which is 0 rather than NULL when no row matches.
        columns << (p.last() == QLatin1String("Pocet")
                        ? QStringLiteral("(count(*) FILTER (WHERE %1))::integer AS \"%2\"").arg(cond, f)
                        : QStringLiteral("coalesce(sum(Vek) FILTER (WHERE %1), 0)::integer AS \"%2\"").arg(cond, f));
    }
    // %1 is the alias of the row being tested. It is filled in before the outer arg call, so the
    // outer arg only sees its own %1–%4.
    const QString noLiveTP = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM TP x WHERE x.RC1 = %1.RC1 AND x.RC2 = %1.RC2 AND x.DatPrihl <= d.d)");
    const QString noTP = noLiveTP + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM atp x WHERE x.RC1 = %1.RC1 AND x.RC2 = %1.RC2)");
    const QString sql = QStringLiteral(
        "WITH d AS (SELECT CAST(:Datum AS date) AS d), "
        "atp AS (SELECT RC1, RC2, DatNar, Pohlavie FROM VyradUM, d WHERE TP_DatPrihl <= d.d AND DatUmr > d.d "
        "UNION SELECT RC1, RC2, DatNar, Pohlavie FROM VyradTP, d WHERE TP_DatPrihl <= d.d AND TP_DatSkonc > d.d), "
        "app AS (SELECT DISTINCT RC1, RC2, DatNar, Pohlavie FROM VyradPP, d "
        "WHERE PP_DatPrihl <= d.d AND PP_DatSkonc > d.d), "
        "r AS MATERIALIZED ("
        "SELECT Vek(o.DatNar, d.d) AS Vek, coalesce(o.Pohlavie = 'M', false) AS Muz, true AS TP, true AS Spolu "
        "FROM TP t JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2, d WHERE t.DatPrihl <= d.d "
        "UNION ALL SELECT Vek(a.DatNar, d.d), coalesce(a.Pohlavie = 'M', false), true, true FROM atp a, d WHERE %2 "
        "UNION ALL SELECT Vek(o.DatNar, d.d), coalesce(o.Pohlavie = 'M', false), false, %3 "
        "FROM PP p JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2, d WHERE p.DatPrihl <= d.d "
        "UNION ALL SELECT Vek(a.DatNar, d.d), coalesce(a.Pohlavie = 'M', false), false, %4 FROM app a, d "
        "WHERE NOT EXISTS (SELECT 1 FROM PP x WHERE x.RC1 = a.RC1 AND x.RC2 = a.RC2 AND x.DatPrihl <= d.d)) "
        "SELECT %1 FROM r");
    // %2 drops an archived permanent stay when a live one covers the day. %3 and %4 make a
    // temporary stay count toward the totals only for a person with no live or archived permanent
    // stay.
    return {sql.arg(columns.join(QStringLiteral(", ")), noLiveTP.arg(QStringLiteral("a")), noTP.arg(QStringLiteral("p")),
                    noTP.arg(QStringLiteral("a"))),
            {{QStringLiteral(":Datum"), day}}};
}

// ---- school-age children ------------------------------------------------------------------------

SkolskyRok skolskyRok(const QDate &day)
{
    // A day in September to December of year Y starts the school year in Y. A day in January to
    // August of Y starts it in Y-1, giving the range from 31 August of Y-1 to 31 August of Y.
    const int start = day.month() >= 9 ? day.year() : day.year() - 1;
    return {day, QDate(start, 8, 31), QDate(start + 1, 8, 31)};
}

Statement ziaci(const ZiaciVolby &v)
{
    const SkolskyRok rok = skolskyRok(v.datum);
    // x: the source's alias for the child's birth number and birth date.
    const auto vekRule = [](const QString &x) {
        // A child qualifies at 6 or more on the school year's start, or earlier when a PSD record
        // began by the day, and when at most 16 on the year's end.
        return QStringLiteral("(Vek(%1.DatNar, p.zac) >= 6 OR EXISTS (SELECT 1 FROM PSD s WHERE s.RC1 = %1.RC1 "
                              "AND s.RC2 = %1.RC2 AND s.ObdOd <= p.d)) AND Vek(%1.DatNar, p.kon) <= 16")
            .arg(x);
    };
    const QString person = QStringLiteral(
        "%1.RC1, %1.RC2, %1.Priezv::text, %1.Meno::text, %1.TitulPred::text, %1.TitulZa::text, %1.DatNar, ");
    const QString liveAddress = QStringLiteral(
        "%1.Obec::text, %1.NazCObce::text, %1.TrPor::integer, %1.CisDomu::integer, %1.NazUlica::text, "
        "%1.CisOrien::integer, %1.CisOrienZn::text, %1.CisByt::text, %1.CisBytI::integer");
    // An archived address has no TrPor column, so it is derived from the part's name, with 0 when
    // none is found. The integer flat is NULL for TP_Bez rows.
    const QString archiveAddress = QStringLiteral(
        "%1.TP_Obec::text, %1.TP_Cast::text, coalesce(lindar_trpor(btrim(%1.TP_Cast)), 0)::integer, "
        "%1.TP_CisDomu::integer, %1.TP_Ulica::text, %1.TP_CisOrien::integer, %1.TP_CisOrienZn::text, "
        "%1.TP_CisByt::text, CASE WHEN %1.TP_Bez THEN NULL ELSE udf_StrToInt(btrim(%1.TP_CisByt)) END");
    const QString noLiveTP = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM TP x WHERE x.RC1 = %1.RC1 AND x.RC2 = %1.RC2 AND x.DatPrihl <= p.d)");

    QStringList sources;
    sources << QStringLiteral("SELECT ") + person.arg(QStringLiteral("t")) + liveAddress.arg(QStringLiteral("t"))
                   + QStringLiteral(" FROM v_TlacZozn_TP t, p WHERE t.DatPrihl <= p.d AND ") + vekRule(QStringLiteral("t"));
    // The foreigners' source has no residence-date condition, only the age rule.
    if (v.skoCudzB)
        sources << QStringLiteral("SELECT ") + person.arg(QStringLiteral("c")) + liveAddress.arg(QStringLiteral("c"))
                       + QStringLiteral(" FROM v_cTP c, p WHERE ") + vekRule(QStringLiteral("c"));
    // A deceased child stays in the list through the day of death (DatUmr >= day), unless a live
    // permanent residence covers the day.
    sources << QStringLiteral("SELECT ") + person.arg(QStringLiteral("u")) + archiveAddress.arg(QStringLiteral("u"))
                   + QStringLiteral(" FROM VyradUM u, p WHERE u.TP_DatPrihl <= p.d AND u.DatUmr >= p.d AND ")
                   + noLiveTP.arg(QStringLiteral("u")) + QStringLiteral(" AND ") + vekRule(QStringLiteral("u"));
    // Each child whose ended permanent residence covered the day, once (the latest residence).
    // A foreigner with permanent residence comes only from the foreigners' source.
    sources << QStringLiteral("SELECT ") + person.arg(QStringLiteral("v")) + archiveAddress.arg(QStringLiteral("v"))
                   + QStringLiteral(
                       " FROM (SELECT DISTINCT ON (y.RC1, y.RC2) y.* FROM VyradTP y, p "
                       "WHERE y.TP_DatPrihl <= p.d AND y.TP_DatSkonc >= p.d AND ")
                   + noLiveTP.arg(QStringLiteral("y"))
                   + QStringLiteral(
                       " AND NOT EXISTS (SELECT 1 FROM cTP c WHERE c.RC1 = y.RC1 AND c.RC2 = y.RC2) "
                       "AND NOT EXISTS (SELECT 1 FROM VyradUM w WHERE w.RC1 = y.RC1 AND w.RC2 = y.RC2 "
                       "AND w.TP_DatPrihl <= p.d) "
                       "ORDER BY y.RC1, y.RC2, y.TP_DatPrihl DESC) v, p WHERE ")
                   + vekRule(QStringLiteral("v"));

    const QString w = v.zostupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString flat = v.bytAkoCislo ? QStringLiteral("\"CisBytI\"") : QStringLiteral("\"CisByt\"");
    QStringList order;
    switch (v.triedenie) {
    // Case 1 orders by part of the municipality, house number and flat; 3 by birth date; 4 by
    // school name; any other value by surname and first name.
    case 1: order = {QStringLiteral("\"TrPor\""), QStringLiteral("\"CisDomu\""), flat}; break;
    // A missing orientation number or letter comes first ascending (5, 5A, 7) and last descending.
    case 2:
        // coalesce(c.CisOrien, -2147483648) sorts a missing number as the smallest integer. This
        // yields the first-ascending, last-descending behaviour.
        order = {QStringLiteral("\"NazUlica\""), QStringLiteral("coalesce(c.CisOrien, -2147483648)"),
                 QStringLiteral("coalesce(c.CisOrienZn, '')"), flat};
        break;
    case 3: order = {QStringLiteral("\"DatNar\"")}; break;
    case 4: order = {QStringLiteral("\"SkoNazov\"")}; break;
    default: order = {QStringLiteral("\"Priezv\""), QStringLiteral("\"Meno\"")}; break;
    }
    for (QString &o : order)
        o += w;
    // The birth number is appended after the direction has been added, so ties always break in
    // ascending birth-number order.
    order << QStringLiteral("\"RC1\"") << QStringLiteral("\"RC2\"");

    // skoNazT picks the catalogue's full school name instead of SNazov; hand-entered schools
    // always use their own name.
    const QString nazov = v.skoNazT ? QStringLiteral("k.Nazov") : QStringLiteral("k.SNazov");
    // The column list of c renames the UNION's columns, since the sources differ in aliases. UNION
    // drops rows that are identical across sources.
    const QString sql =
        QStringLiteral(
            "WITH p AS (SELECT CAST(:Datum AS date) AS d, CAST(:DatZac AS date) AS zac, CAST(:DatKon AS date) AS kon), "
            "c (RC1, RC2, Priezv, Meno, TitulPred, TitulZa, DatNar, Obec, NazCObce, TrPor, CisDomu, NazUlica, CisOrien, "
            "CisOrienZn, CisByt, CisBytI) AS (%1) "
            "SELECT c.RC1 AS \"RC1\", c.RC2 AS \"RC2\", RC(c.RC1, c.RC2) AS \"RC\", c.Priezv AS \"Priezv\", "
            "c.Meno AS \"Meno\", c.TitulPred AS \"TitulPred\", c.TitulZa AS \"TitulZa\", c.DatNar AS \"DatNar\", "
            "Vek(c.DatNar, p.d) AS \"Vek\", c.Obec AS \"Obec\", c.NazCObce AS \"NazCObce\", c.TrPor AS \"TrPor\", "
            "c.CisDomu AS \"CisDomu\", c.NazUlica AS \"NazUlica\", c.CisOrien AS \"CisOrien\", "
            "c.CisOrienZn AS \"CisOrienZn\", c.CisByt AS \"CisByt\", c.CisBytI AS \"CisBytI\", "
            "lindar_adresa_tlac(c.NazUlica, cOr_Zn(c.CisOrien, c.CisOrienZn), c.NazCObce, '', c.CisDomu::text, c.CisByt) "
            "AS \"AdresaTlac\", s.Druh AS \"Druh\", "
            "CASE WHEN s.Druh IS NULL OR s.Druh > 1 THEN NULL WHEN s.Rucne THEN btrim(s.Nazov) ELSE btrim(%2) END AS \"SkoNazov\", "
            "CASE WHEN s.Druh IS NULL OR s.Druh > 1 THEN NULL WHEN s.Rucne THEN btrim(s.Obec) ELSE btrim(k.Obec) END AS \"SkoObec\", "
            "CASE WHEN s.Druh IS NULL OR s.Druh > 1 THEN NULL WHEN s.Rucne THEN btrim(s.Ulica) ELSE btrim(k.Ulica) END AS \"SkoUlica\", "
            "CASE WHEN s.Druh IS NULL OR s.Druh > 1 THEN NULL WHEN s.Rucne THEN btrim(s.PSC) ELSE btrim(k.PSC) END AS \"SkoPSC\", "
            "CASE WHEN s.Druh IS NULL OR s.Druh > 1 THEN NULL WHEN s.Rucne THEN s.Zahr ELSE false END AS \"SkoZahr\", "
            "CASE WHEN s.Druh IS NULL OR s.Druh > 1 THEN NULL WHEN s.Rucne THEN btrim(s.Stat) "
            "ELSE 'Slovenská republika' END AS \"SkoStat\", "
            "CASE s.Druh WHEN 2 THEN 'Odklad /dodatocný odklad/ plnenia povinnej školskej dochádzky' "
            "WHEN 3 THEN 'Vzdelávanie sa neposkytuje /oslobodený(á) od povinnosti dochádzať do školy/' "
            "ELSE '' END AS \"SkoPopis\" "
            "FROM c CROSS JOIN p "
            "LEFT JOIN LATERAL (SELECT * FROM PSD s WHERE s.RC1 = c.RC1 AND s.RC2 = c.RC2 AND s.ObdOd <= p.d "
            "ORDER BY s.ObdOd DESC LIMIT 1) s ON true "
            "LEFT JOIN linktokodrix.skoly k ON k.KodSko = s.KodSko "
            "ORDER BY %3")
            .arg(sources.join(QStringLiteral(" UNION ")), nazov, order.join(QStringLiteral(", ")));
    // The three values match :Datum, :DatZac and :DatKon of the p CTE.
    return {sql,
            {{QStringLiteral(":Datum"), rok.datum}, {QStringLiteral(":DatZac"), rok.zaciatok},
             {QStringLiteral(":DatKon"), rok.koniec}}};
}

} // namespace PrehladySql
