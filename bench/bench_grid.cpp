// Times the residents list (permanent residents, v_TP) of a generated municipality as a clerk
// uses it: first rows on the screen, the count, sorts by name and by house number, a keystroke
// of find-as-you-type, relocation after Refresh, a jump to the end, the client's memory and the
// CSV export. Beside each step stands the server's own time of the same statement, measured in
// the same run by EXPLAIN (ANALYZE): fetching the first page and running the whole query.
//   bench_grid <DataPath> <KodObce> [show]
// The municipality is one that bench_generate filled (e.g. 100,000 or 300,000 inhabitants).
// "show" leaves the window open to be looked at.
#include "BenchData.h"
#include "BenchServer.h"
#include "DbConnection.h"
#include "DbError.h"
#include "GridExport.h"
#include "GridModel.h"
#include "ListConnections.h"
#include "ListFormDialog.h"
#include "PgRows.h"
#include "SnapshotCursor.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// Resident and peak memory of this process, in MB.
double memory(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

using BenchServer::ServerCost;
using BenchServer::explain;

class Bench
{
public:
    Bench(QApplication &app, ListFormDialog &form, const QSqlDatabase &db) : m_app(app), m_form(form), m_db(db) {}

    GridModel &model() { return *m_form.frSMDBGrid1->SMDBGridDataSource; }
    GridQuery &query() { return *m_form.frSMDBGrid1->SMDBGridAdsQuery; }
    void paint() { m_form.frSMDBGrid1->SMDBGrid->viewport()->repaint(); }
    void waitForCount()
    {
        // Not WaitForMoreEvents: with no window event coming it can sleep past the count's timer.
        while (!model().isCounted() && model().isOpen())
            m_app.processEvents(QEventLoop::AllEvents, 50);
    }

    // One line: the client's time and the server's own time for the list's current statement.
    // `timesServer`: the goal is also that many times the server's own time for the first page
    // (planning and execution).
    void report(const QString &step, qint64 ms, qint64 goal, const QString &note = {}, int timesServer = 0)
    {
        const QString statement = query().statement(m_db);
        const ServerCost page = explain(m_db, statement + QStringLiteral(" LIMIT %1").arg(GridModel::PageRows));
        const ServerCost whole = explain(m_db, statement);
        const double server = page.planning + page.ms;
        const bool met = (goal <= 0 || ms <= goal) && (timesServer <= 0 || ms <= timesServer * server);
        out << qSetFieldWidth(34) << Qt::left << step << qSetFieldWidth(6) << Qt::right << ms << qSetFieldWidth(0)
            << " ms" << (goal > 0 ? (met ? "  (goal " : "  SLOWER (goal ") + QString::number(goal) + " ms" : QString())
            << (timesServer > 0 ? QStringLiteral(" and %1x server = %2 ms").arg(timesServer).arg(timesServer * server, 0, 'f', 1) : QString())
            << (goal > 0 ? ")" : "")
            << "  server: first page " << QString::number(server, 'f', 1) << " ms (planning "
            << QString::number(page.planning, 'f', 1) << " + execution " << QString::number(page.ms, 'f', 1) << ") ["
            << page.plan << "], whole query " << QString::number(whole.ms, 'f', 1) << " ms"
            << (note.isEmpty() ? QString() : QStringLiteral("  ") + note) << '\n';
        out.flush();
    }

private:
    QApplication &m_app;
    ListFormDialog &m_form;
    QSqlDatabase m_db;
};

ListFormConfig residents()
{
    ListFormConfig c;
    c.caption = QStringLiteral("Obyvatelia s trvalým pobytom");
    c.select = QStringLiteral("SELECT Pr_Meno, RC, CObce_Obec, CisDomu, Adresa, RC1, RC2, TrPor, NazUlica, CisOrien, "
                              "CisOrienZn, TP, PP, ZP, IdCObce, NazCObce, IdUlice, CisByt, CisBytI, IdKU, KUNazov, Vek FROM v_TP");
    c.columns = {{QStringLiteral("Pr_Meno"), QStringLiteral("Priezvisko, meno"), 220}, {QStringLiteral("RC"), QStringLiteral("Rodné číslo"), 90},
                 {QStringLiteral("CObce_Obec"), QStringLiteral("Časť obce"), 110}, {QStringLiteral("CisDomu"), QStringLiteral("Súp. č."), 60},
                 {QStringLiteral("Adresa"), QStringLiteral("Adresa"), 160}, {QStringLiteral("CisByt"), QStringLiteral("Byt"), 40},
                 {QStringLiteral("Vek"), QStringLiteral("Vek"), 40}, {QStringLiteral("RC1")}, {QStringLiteral("RC2")}};
    c.columns[7].visible = c.columns[8].visible = false;
    c.columns[1].footer = GridColumn::Footer::Count;
    c.columns[0].footer = GridColumn::Footer::Text;
    c.columns[0].footerText = QStringLiteral("Počet záznamov:");
    c.columns[0].footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    c.initialSort = QStringLiteral("Pr_Meno");
    c.keyFields = {QStringLiteral("RC1"), QStringLiteral("RC2")};
    c.tickable = true;
    c.filterStateColumn = 3;
    c.exportName = QStringLiteral("Obyvatelia");
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        QTextStream(stderr) << "usage: bench_grid <DataPath> <KodObce> [show]\n";
        return 2;
    }
    BenchData::Workspace workspace(args.at(1));
    int status = 0;
    try {
        QSqlDatabase db = workspace.open(args.at(2), QStringLiteral("bench"));
        {
            // As the data module does after login: a spare session for the first list.
            QElapsedTimer login;
            login.start();
            ListConnections::prepare(db, {QStringLiteral("SELECT * FROM v_TP_PP_cTP_Dist LIMIT 0"),
                                          QStringLiteral("SELECT 'a'::text < 'b'::text")});
            out << "spare list session after login: " << login.elapsed() << " ms\n";
        }
        const double rssStart = memory("VmRSS:");
        ListFormDialog f;
        f.resize(1000, 700);
        f.frSMDBGrid1->SMDBGridDataSource->setDatabase(db);
        f.configure(residents());
        Bench bench(app, f, db);
        GridModel &model = bench.model();

        QElapsedTimer t;
        t.start();
        f.show();   // the form opens its list while it is shown
        bench.paint();
        const qint64 firstRows = t.elapsed();
        bench.report(QStringLiteral("first rows shown"), firstRows, 50, {}, 3);
        t.restart();
        bench.waitForCount();
        const qint64 countMs = t.elapsed();
        const ServerCost count = explain(db, QStringLiteral("SELECT count(*) ") + bench.query().filteredFrom(db));
        out << qSetFieldWidth(34) << Qt::left << "count arrives" << qSetFieldWidth(6) << Qt::right << countMs
            << qSetFieldWidth(0) << " ms  (" << model.rowCount() << " rows)  server: count " << QString::number(count.ms, 'f', 1)
            << " ms\n";
        const int rows = model.rowCount();
        t.restart();
        model.open();   // its connection is open now: the cursor and the first page alone
        bench.paint();
        bench.report(QStringLiteral("first rows again (Refresh)"), t.elapsed(), 50, {}, 3);
        bench.waitForCount();

        t.restart();
        f.titleClick(3);   // house number
        bench.paint();
        bench.report(QStringLiteral("sort by house number"), t.elapsed(), 300);
        t.restart();
        f.titleClick(0);   // name again
        bench.paint();
        bench.report(QStringLiteral("sort by name"), t.elapsed(), 300);
        t.restart();
        f.titleClick(0);   // name, descending
        bench.paint();
        bench.report(QStringLiteral("sort by name, descending"), t.elapsed(), 300);
        f.titleClick(0);
        bench.waitForCount();

        t.restart();
        f.frButtons1->EditDadozFindRecord->setText(QStringLiteral("Sl"));
        bench.paint();
        const int found = f.frSMDBGrid1->currentRow();
        bench.report(QStringLiteral("find-as-you-type keystroke"), t.elapsed(), 300,
                     QStringLiteral("(row %1: %2)").arg(found).arg(model.text(found, 0)));

        f.frSMDBGrid1->SMDBGrid->setCurrentRow(rows * 2 / 3);
        const QString key = f.frSMDBGrid1->currentKey();
        t.restart();
        f.frSMDBGrid1->mnuRefreshClick();
        bench.paint();
        bench.report(QStringLiteral("relocation after refresh"), t.elapsed(), 300,
                     f.frSMDBGrid1->currentKey() == key ? QStringLiteral("(row %1 found again)").arg(f.frSMDBGrid1->currentRow())
                                                        : QStringLiteral("ROW LOST"));
        bench.waitForCount();

        t.restart();
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(model.rowCount() - 1);
        bench.paint();
        bench.report(QStringLiteral("jump to the last row"), t.elapsed(), 300);

        // Scrolling through the whole list: the client keeps a window of pages only.
        for (int row = 0; row < model.rowCount(); row += model.rowCount() / 50 + 1) {
            f.frSMDBGrid1->SMDBGrid->setCurrentRow(row);
            bench.paint();
        }
        out << "client memory: " << QString::number(memory("VmRSS:") - rssStart, 'f', 1)
            << " MB more than before the list opened (after scrolling through it), peak "
            << QString::number(memory("VmHWM:"), 'f', 1) << " MB\n";

        QTemporaryDir dir;
        const double peakBefore = memory("VmHWM:");
        t.restart();
        const ExportResult csv = GridExport::toCsv(model, dir.filePath(QStringLiteral("b.csv")), QStringLiteral(";"), QStringLiteral("\""));
        const qint64 csvMs = t.elapsed();
        bench.report(QStringLiteral("CSV export"), csvMs, rows <= 100000 ? 2000 : 0,
                     QStringLiteral("(%1 rows, peak memory %2 -> %3 MB)")
                         .arg(csv.rowsWritten)
                         .arg(peakBefore, 0, 'f', 1)
                         .arg(memory("VmHWM:"), 0, 'f', 1));
        t.restart();
        GridExport::toXls(model, dir.filePath(QStringLiteral("b.xls")));
        out << "XLS export (at most 65,535 rows): " << t.elapsed() << " ms\n";
        t.restart();
        GridExport::toXml(model, dir.filePath(QStringLiteral("b.xml")));
        out << "XML export: " << t.elapsed() << " ms, peak memory " << QString::number(memory("VmHWM:"), 'f', 1) << " MB\n";
        if (args.size() == 4)
            app.exec();
    } catch (const DbException &e) {
        QTextStream(stderr) << e.error().serverText << '\n';
        status = 1;
    } catch (const std::exception &e) {
        QTextStream(stderr) << e.what() << '\n';
        status = 1;
    }
    DbConnection::close(QStringLiteral("bench"));
    return status;
}
