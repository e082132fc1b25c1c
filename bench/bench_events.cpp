// Times the registration and deregistration procedures on a generated municipality.
//   bench_events [registrations] [inhabitants] [DataPath]
// Registers the given number of new persons (default 2,000) for permanent residence through
// sp_RA_TP, one call each as the wizards make them (serial number of the migration report drawn
// by the server), then deregisters every second one through sp_RA_OdhlasenieTP. Reports calls per
// second and the median and 95th-percentile call times. Without a data path it makes a private
// server in a temporary folder and removes it afterwards.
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

struct Figures
{
    int calls = 0;
    double totalMs = 0;
    double medianMs = 0;
    double p95Ms = 0;
};

Figures time(int calls, const std::function<void(int)> &call)
{
    std::vector<double> ms;
    ms.reserve(calls);
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer one;
        one.start();
        call(i);
        ms.push_back(one.nsecsElapsed() / 1e6);
    }
    Figures f;
    f.calls = calls;
    f.totalMs = total.nsecsElapsed() / 1e6;
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms.empty() ? 0 : ms[ms.size() / 2];
    f.p95Ms = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    return f;
}

QStringList column(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

void report(QTextStream &out, const QString &what, const Figures &f, double goalMs)
{
    out << qSetFieldWidth(22) << Qt::left << what << qSetFieldWidth(0) << f.calls << " calls  "
        << QString::number(f.calls / (f.totalMs / 1000.0), 'f', 0) << " calls/s  median "
        << QString::number(f.medianMs, 'f', 2) << " ms  95% " << QString::number(f.p95Ms, 'f', 2) << " ms";
    if (goalMs > 0)
        out << "  (goal: median under " << goalMs << " ms)" << (f.medianMs < goalMs ? "" : "  SLOWER");
    out << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout), err(stderr);
    const int registrations = args.size() > 1 ? args.at(1).toInt() : 2000;
    BenchData::Counts counts;
    if (args.size() > 2)
        counts.inhabitants = args.at(2).toInt();
    if (registrations <= 0 || counts.inhabitants <= 0 || args.size() > 4) {
        err << "usage: bench_events [registrations] [inhabitants] [DataPath]\n";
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
            QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
            out << "generated " << counts.inhabitants << " inhabitants in " << timer.elapsed() << " ms\n";

            const QStringList addresses = column(db, QStringLiteral("SELECT idadresa FROM adresy ORDER BY idadresa"));
            // New birth numbers nobody has, alive or dead.
            const QStringList numbers = column(db, QStringLiteral(
                "SELECT c.rc1 FROM (SELECT to_char(i, 'FM000000') AS rc1 FROM generate_series(1, 999999) i) c "
                " WHERE NOT EXISTS (SELECT 1 FROM osoby o WHERE o.rc1 = c.rc1 AND o.rc2 = '0000') "
                "   AND NOT EXISTS (SELECT 1 FROM vyradum u WHERE u.rc1 = c.rc1 AND u.rc2 = '0000') "
                " LIMIT %1").arg(registrations));
            if (numbers.size() < registrations || addresses.isEmpty())
                throw std::runtime_error("not enough free birth numbers or no addresses");
            const QDate today = QDate::currentDate();

            const Figures registered = time(registrations, [&](int i) {
                Procs::sp_RA_TP::In in;
                in.RC1 = in.RC1_Orig = numbers.at(i);
                in.RC2 = in.RC2_Orig = QStringLiteral("0000");
                in.Priezv = QStringLiteral("Nový");
                in.Meno = i % 2 ? QStringLiteral("Adam") : QStringLiteral("Eva");
                in.DatNar = QDate(1990, 1, 1).addDays(i);
                in.Pohlavie = i % 2 ? QStringLiteral("M") : QStringLiteral("Z");
                in.RodStav = QStringLiteral("1");
                in.ObcanSR = true;
                in.Svojpravny = true;
                in.Trest = 0;
                in.TP_Bez = false;
                in.IdAdresa = addresses.at((i * 7919) % addresses.size()).toInt();
                in.CisByt = QString::number(100 + i % 50);
                in.DatPrihl = today;
                in.PrveTP = false;
                in.PrTP_Zahr = false;
                in.PrTP_Obec = QStringLiteral("Iná Obec");
                in.PrTP_Okres = QStringLiteral("Iný okres");
                in.PrTP_Stat = QStringLiteral("Slovenská republika");
                in.Vzdel = 2;
                in.Dovod = 1;
                in.SetPorCis = true;
                in.StahVObci = false;
                Procs::sp_RA_TP::call(db, in);
            });
            report(out, QStringLiteral("sp_RA_TP"), registered, 5);

            const Figures deregistered = time(registrations / 2, [&](int i) {
                Procs::sp_RA_OdhlasenieTP::In in;
                in.RC1 = numbers.at(2 * i);
                in.RC2 = QStringLiteral("0000");
                in.NvTP_Obec = QStringLiteral("Horná Obec");
                in.NvTP_Okres = QStringLiteral("Iný okres");
                in.NvTP_Stat = QStringLiteral("Slovenská republika");
                in.NvTP_Zahr = false;
                in.Vzdel_Odst = 2;
                in.Dovod_Odst = 1;
                in.SetPorCis_Odst = true;
                in.DatSkonc = today;
                Procs::sp_RA_OdhlasenieTP::call(db, in);
            });
            report(out, QStringLiteral("sp_RA_OdhlasenieTP"), deregistered, 0);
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
