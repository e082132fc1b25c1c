// Times the registration and deregistration procedures on a generated municipality.
//   bench_events [calls] [inhabitants] [DataPath]
// On one connection, in this order: a bare single-row INSERT transaction (the database's own cost
// of a write), prepared once and prepared for each row; a warm-up (registrations and
// deregistrations in the year before, so that every statement of the procedures has its plan and
// every page its place in memory); registrations of new persons for permanent residence through
// sp_RA_TP at the start of a year nobody has registered in yet, one call each as the wizards make
// them (serial number of the migration report drawn by the server); 10,000 more registrations in
// that year; the same number of registrations again; and deregistrations of the first ones
// through sp_RA_OdhlasenieTP. Each timed step makes the given number of calls (default 1,000),
// each right after one bare insert, so that both meet the same load of the machine. It reports
// the median, best and 95th-percentile call times; the call's median as a ratio to the bare
// insert's median (the goal) and its best to the best; the same ratio in rounds of 100 pairs
// (median and best round), which holds still while the load of a shared machine changes; then
// the server's time per function called inside (track_functions). Without a data path it makes
// a private server in a temporary folder and removes it afterwards.
#include "BenchData.h"
#include "DbConnection.h"
#include "DbError.h"
#include "Procs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kYearFill = 10000;   // registrations between the start of the year and its later figure
constexpr double kGoalRatio = 5;   // a call within this many bare inserts
constexpr double kGoalGrowth = 1.10;

constexpr int kRound = 100;          // pairs of one round
constexpr int kWarmUp = 100;         // registrations and deregistrations before the first timed step

double percentile(std::vector<double> ms, int percent)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    if (percent == 0)
        return ms.front();
    return ms[std::min(ms.size() - 1, ms.size() * percent / 100)];
}

double median(const std::vector<double> &ms)
{
    return percentile(ms, 50);
}

double best(const std::vector<double> &ms)
{
    return percentile(ms, 0);
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The times of the calls of one step, each call right after one bare insert (the commit's flush
// to disk dominates a bare insert and varies with what else the disk does).
struct Paired
{
    std::vector<double> bare;
    std::vector<double> call;

    double ratio() const { return median(call) / median(bare); }
    // The ratio of each round's medians.
    std::vector<double> roundRatios() const
    {
        std::vector<double> ratios;
        for (std::size_t at = 0; at + kRound <= call.size(); at += kRound) {
            const std::vector<double> b(bare.begin() + at, bare.begin() + at + kRound);
            const std::vector<double> c(call.begin() + at, call.begin() + at + kRound);
            ratios.push_back(median(c) / median(b));
        }
        return ratios;
    }
};

Paired timePaired(int first, int calls, const std::function<void(int)> &bare, const std::function<void(int)> &call)
{
    Paired p;
    for (int i = first; i < first + calls; ++i) {
        p.bare.push_back(elapsedMs([&] { bare(i); }));
        p.call.push_back(elapsedMs([&] { call(i); }));
    }
    return p;
}

QString ms(double value)
{
    return QString::number(value, 'f', 3) + QStringLiteral(" ms");
}

QString times(double value)
{
    return QString::number(value, 'f', 1) + QLatin1Char('x');
}

void reportTimes(QTextStream &out, const QString &what, const std::vector<double> &calls)
{
    out << qSetFieldWidth(34) << Qt::left << what << qSetFieldWidth(0) << calls.size() << " calls  median "
        << ms(median(calls)) << "  best " << ms(best(calls)) << "  95% " << ms(percentile(calls, 95)) << Qt::endl;
}

// The call's times and its ratios to the bare inserts timed alongside.
void report(QTextStream &out, const QString &what, const Paired &p)
{
    reportTimes(out, what, p.call);
    std::vector<double> rounds = p.roundRatios();
    out << "    to the bare insert alongside (median " << ms(median(p.bare)) << ", best " << ms(best(p.bare))
        << "): median " << times(p.ratio()) << ", best " << times(best(p.call) / best(p.bare));
    if (!rounds.empty())
        out << "; rounds of " << kRound << ": median " << times(median(rounds)) << ", best " << times(best(rounds));
    out << "  (goal: median within " << kGoalRatio << "x)" << (p.ratio() <= kGoalRatio ? "" : "  SLOWER") << Qt::endl;
}

QSqlQuery run(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    return q;
}

QStringList column(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q = run(db, sql);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Counts of this backend are flushed when it goes idle; a reset after the flush starts from zero.
void resetStatistics(const QSqlDatabase &db)
{
    run(db, QStringLiteral("SELECT pg_stat_force_next_flush()"));
    run(db, QStringLiteral("SELECT pg_stat_reset()"));
}

// The server's time per function since the last reset, the costliest first: calls, total and own
// time per call.
double breakdown(QTextStream &out, const QSqlDatabase &db)
{
    double topMs = 0;
    run(db, QStringLiteral("SELECT pg_stat_force_next_flush()"));   // this backend's counts, flushed when idle
    QSqlQuery q = run(db, QStringLiteral(
        "SELECT funcname, calls, total_time / calls, self_time / calls FROM pg_stat_user_functions "
        " WHERE schemaname = current_schema() AND calls > 0 ORDER BY total_time DESC LIMIT 12"));
    out << "    function                        calls   total ms/call   self ms/call\n";
    while (q.next()) {
        if (topMs == 0)
            topMs = q.value(2).toDouble();
        out << "    " << qSetFieldWidth(30) << Qt::left << q.value(0).toString() << qSetFieldWidth(8) << Qt::right
            << q.value(1).toString() << qSetFieldWidth(16) << QString::number(q.value(2).toDouble(), 'f', 3)
            << qSetFieldWidth(15) << QString::number(q.value(3).toDouble(), 'f', 3) << qSetFieldWidth(0) << Qt::left
            << '\n';
    }
    resetStatistics(db);
    return topMs;
}

Procs::sp_RA_TP::In registration(const QString &rc1, int i, int idAdresa, const QDate &date)
{
    Procs::sp_RA_TP::In in;
    in.RC1 = in.RC1_Orig = rc1;
    in.RC2 = in.RC2_Orig = QStringLiteral("0000");
    in.Priezv = QStringLiteral("Nový");
    in.Meno = i % 2 ? QStringLiteral("Adam") : QStringLiteral("Eva");
    in.DatNar = QDate(1990, 1, 1).addDays(i % 5000);
    in.Pohlavie = i % 2 ? QStringLiteral("M") : QStringLiteral("Z");
    in.RodStav = QStringLiteral("1");
    in.ObcanSR = true;
    in.Svojpravny = true;
    in.Trest = 0;
    in.TP_Bez = false;
    in.IdAdresa = idAdresa;
    in.CisByt = QString::number(100 + i % 50);
    in.DatPrihl = date;
    in.PrveTP = false;
    in.PrTP_Zahr = false;
    in.PrTP_Obec = QStringLiteral("Iná Obec");
    in.PrTP_Okres = QStringLiteral("Iný okres");
    in.PrTP_Stat = QStringLiteral("Slovenská republika");
    in.Vzdel = 2;
    in.Dovod = 1;
    in.SetPorCis = true;
    in.StahVObci = false;
    // As the wizard registers: refused when the number was registered meanwhile.
    in.NovyPobyt = true;
    return in;
}

Procs::sp_RA_OdhlasenieTP::In deregistration(const QString &rc1, const QDate &date)
{
    Procs::sp_RA_OdhlasenieTP::In in;
    in.RC1 = rc1;
    in.RC2 = QStringLiteral("0000");
    in.NvTP_Obec = QStringLiteral("Horná Obec");
    in.NvTP_Okres = QStringLiteral("Iný okres");
    in.NvTP_Stat = QStringLiteral("Slovenská republika");
    in.NvTP_Zahr = false;
    in.Vzdel_Odst = 2;
    in.Dovod_Odst = 1;
    in.SetPorCis_Odst = true;
    in.DatSkonc = date;
    return in;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout), err(stderr);
    const int calls = args.size() > 1 ? args.at(1).toInt() : 1000;
    BenchData::Counts counts;
    if (args.size() > 2)
        counts.inhabitants = args.at(2).toInt();
    if (calls <= 0 || counts.inhabitants <= 0 || args.size() > 4) {
        err << "usage: bench_events [calls] [inhabitants] [DataPath]\n";
        return 2;
    }
    BenchData::Workspace workspace(args.size() > 3 ? args.at(3) : QString());
    const QString kodObce = QStringLiteral("599999");
    int status = 0;
    try {
        {
            QSqlDatabase db = workspace.open(kodObce, QStringLiteral("bench"));
            QElapsedTimer timer;
            timer.start();
            BenchData::generate(db, kodObce, counts);
            out << "generated " << counts.inhabitants << " inhabitants in " << timer.elapsed() << " ms" << Qt::endl;

            const int persons = kWarmUp + 2 * calls + kYearFill;
            const QStringList addresses = column(db, QStringLiteral("SELECT idadresa FROM adresy ORDER BY idadresa"));
            // New birth numbers nobody has, alive or dead.
            const QStringList numbers = column(db, QStringLiteral(
                "SELECT c.rc1 FROM (SELECT to_char(i, 'FM000000') AS rc1 FROM generate_series(1, 999999) i) c "
                " WHERE NOT EXISTS (SELECT 1 FROM osoby o WHERE o.rc1 = c.rc1 AND o.rc2 = '0000') "
                "   AND NOT EXISTS (SELECT 1 FROM vyradum u WHERE u.rc1 = c.rc1 AND u.rc2 = '0000') "
                " LIMIT %1").arg(persons));
            if (numbers.size() < persons || addresses.isEmpty())
                throw std::runtime_error("not enough free birth numbers or no addresses");
            // The generated register ends years ago: the current year has no registration yet.
            // The warm-up registers the persons after the timed ones in the year before.
            const QDate day = QDate(QDate::currentDate().year(), 1, 2);
            const int warmUpFirst = 2 * calls + kYearFill;
            const auto registerOn = [&](int i, const QDate &date) {
                Procs::sp_RA_TP::call(db, registration(numbers.at(i), i, addresses.at((i * 7919) % addresses.size()).toInt(), date));
            };
            const auto registerOne = [&](int i) { registerOn(i, day); };
            const auto deregisterOn = [&](int i, const QDate &date) {
                Procs::sp_RA_OdhlasenieTP::call(db, deregistration(numbers.at(i), date));
            };

            run(db, QStringLiteral("SET track_functions = 'all'"));
            run(db, QStringLiteral("DROP TABLE IF EXISTS bench_bare"));
            run(db, QStringLiteral("CREATE TABLE bench_bare (id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
                                   "rc1 char(6) NOT NULL, rc2 char(4) NOT NULL, datum date)"));
            const auto insertRow = [&](QSqlQuery &q, int i) {
                q.bindValue(QStringLiteral(":rc1"), numbers.at(i));
                q.bindValue(QStringLiteral(":rc2"), QStringLiteral("0000"));
                q.bindValue(QStringLiteral(":datum"), day);
                if (!q.exec())
                    throw DbException(DbError::fromSqlError(q.lastError(), db));
            };
            const QString insert = QStringLiteral("INSERT INTO bench_bare (rc1, rc2, datum) VALUES (:rc1, :rc2, :datum)");
            QSqlQuery prepared(db);
            prepared.prepare(insert);
            const auto bare = [&](int i) { insertRow(prepared, i); };

            timer.restart();
            for (int i = warmUpFirst; i < warmUpFirst + kWarmUp; ++i) {
                bare(i);
                registerOn(i, day.addYears(-1));
            }
            for (int i = warmUpFirst; i < warmUpFirst + kWarmUp; ++i)
                deregisterOn(i, day.addYears(-1).addDays(1));
            out << "warm-up: " << kWarmUp << " registrations and deregistrations in the year before in "
                << timer.elapsed() << " ms" << Qt::endl;

            std::vector<double> bareOnce, bareEach;
            for (int i = 0; i < calls; ++i) {
                bareOnce.push_back(elapsedMs([&] { bare(i); }));
                bareEach.push_back(elapsedMs([&] {
                    QSqlQuery q(db);
                    q.prepare(insert);
                    insertRow(q, i);
                }));
            }
            reportTimes(out, QStringLiteral("bare single-row INSERT"), bareOnce);
            reportTimes(out, QStringLiteral("  the same, prepared for each row"), bareEach);
            resetStatistics(db);

            const Paired atStart = timePaired(0, calls, bare, registerOne);
            report(out, QStringLiteral("sp_RA_TP, start of the year"), atStart);
            const double serverAtStart = breakdown(out, db);

            timer.restart();
            for (int i = calls; i < calls + kYearFill; ++i)
                registerOne(i);
            out << kYearFill << " more registrations in the year in " << timer.elapsed() << " ms" << Qt::endl;
            run(db, QStringLiteral("ANALYZE tp"));
            resetStatistics(db);

            const Paired later = timePaired(calls + kYearFill, calls, bare, registerOne);
            report(out, QStringLiteral("sp_RA_TP, after %1 in the year").arg(calls + kYearFill), later);
            const double serverLater = breakdown(out, db);
            // Growth by the server's own time of the call, which the disk's load does not touch;
            // the call's best time and its median ratio to the bare insert for comparison (both
            // move when the load of a shared machine changes between the steps).
            const double serverGrowth = serverLater / serverAtStart;
            const auto percent = [](double growth) { return QString::number((growth - 1) * 100, 'f', 1) + QStringLiteral(" %"); };
            out << "growth over the year: " << percent(serverGrowth) << " (server's time of sp_RA_TP; goal: "
                << QString::number((kGoalGrowth - 1) * 100, 'f', 0) << " %)" << (serverGrowth <= kGoalGrowth ? "" : "  SLOWER")
                << "; best call " << percent(best(later.call) / best(atStart.call)) << ", median ratio to the bare insert "
                << percent(later.ratio() / atStart.ratio()) << Qt::endl;

            const Paired deregistered = timePaired(0, calls, bare, [&](int i) { deregisterOn(i, day.addDays(1)); });
            report(out, QStringLiteral("sp_RA_OdhlasenieTP"), deregistered);
            breakdown(out, db);
            prepared.finish();
            run(db, QStringLiteral("DROP TABLE bench_bare"));
        }
        DbConnection::close(QStringLiteral("bench"));
    } catch (const DbException &e) {
        err << e.error().serverText << '\n';
        status = 1;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        status = 1;
    }
    return status;
}
