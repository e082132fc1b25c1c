// Times a list of 100,000 rows on the private cluster: first rows on the screen, a sort by
// title click, and the CSV and XLS exports. Usage: bench_grid <data path> (a cluster made by
// the tests, e.g. /tmp/lindar-tests-<hash>); prints one line per step.
#include "DbConnection.h"
#include "FilterHeader.h"
#include "GridExport.h"
#include "GridModel.h"
#include "ListFormDialog.h"
#include "Secrets.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: bench_grid <data path>\n";
        return 2;
    }
    ConnectionSettings s;
    s.dataPath = QString::fromLocal8Bit(argv[1]);
    s.database = QStringLiteral("lindar14");
    s.user = QStringLiteral("adssys");
    s.password = Secrets::load(QStringLiteral("/nonexistent")).adminPassword;
    {
        QSqlQuery m(DbConnection::open(s.forMaintenance(), QStringLiteral("bench_maint")));
        m.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = 'lindar14'"));
        if (!m.next())
            m.exec(QStringLiteral("CREATE DATABASE lindar14 TEMPLATE template0 ENCODING 'UTF8' "
                                  "LOCALE_PROVIDER icu ICU_LOCALE 'sk-SK' LOCALE 'C.UTF-8'"));
    }
    DbConnection::close(QStringLiteral("bench_maint"));
    QSqlDatabase db = DbConnection::open(s, QStringLiteral("bench"));
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP SCHEMA IF EXISTS bench_grid CASCADE"));
    q.exec(QStringLiteral("CREATE SCHEMA bench_grid"));
    q.exec(QStringLiteral("CREATE TABLE bench_grid.osoby AS SELECT lpad(i::text, 6, '0') || '/' || (i % 1000) AS rc, "
                          "(ARRAY['Ďurica','Hrubý','Chudý','Čierny','Adamec'])[1 + i % 5] || ' ' || md5(i::text) AS pr_meno, "
                          "'Obec ' || (i % 300) AS obec, date '2000-01-01' + (i % 8000) AS datprihl, i % 70000 AS pocet "
                          "FROM generate_series(1, 100000) AS i"));
    q.exec(QStringLiteral("ANALYZE bench_grid.osoby"));

    ListFormConfig c;
    c.caption = QStringLiteral("Benchmark");
    c.select = QStringLiteral("SELECT rc, pr_meno, obec, datprihl, pocet FROM bench_grid.osoby");
    c.columns = {{QStringLiteral("RC"), QStringLiteral("RČ"), 90}, {QStringLiteral("Pr_Meno"), QStringLiteral("Priezvisko a meno"), 240},
                 {QStringLiteral("Obec"), {}, 120}, {QStringLiteral("DatPrihl"), {}, 80}, {QStringLiteral("Pocet"), {}, 60}};
    c.columns[0].footer = GridColumn::Footer::Count;
    c.initialSort = QStringLiteral("Pr_Meno");
    c.keyFields = {QStringLiteral("RC")};
    c.tickable = argc > 2;   // "show": leaves the window open to be looked at
    c.filterStateColumn = 3;
    c.columns[1].footer = GridColumn::Footer::Text;
    c.columns[1].footerText = QStringLiteral("Počet záznamov:");
    c.columns[1].footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    c.columns[2].footer = GridColumn::Footer::Text;
    c.columns[2].footerText = QStringLiteral(" Filter");

    QTextStream out(stdout);
    ListFormDialog f;
    f.frSMDBGrid1->SMDBGridDataSource->setDatabase(db);
    f.configure(c);
    QElapsedTimer t;
    t.start();
    f.show();
    app.processEvents();
    f.frSMDBGrid1->SMDBGrid->viewport()->repaint();
    out << "first rows shown: " << t.elapsed() << " ms (" << f.recordCount() << " rows)\n";

    f.frSMDBGrid1->SMDBGrid->setCurrentRow(50000);
    t.restart();
    f.titleClick(2);
    f.frSMDBGrid1->SMDBGrid->viewport()->repaint();
    out << "sort by another column, current row kept: " << t.elapsed() << " ms\n";
    t.restart();
    f.titleClick(2);
    out << "same column descending: " << t.elapsed() << " ms\n";

    QTemporaryDir dir;
    t.restart();
    GridExport::toCsv(*f.frSMDBGrid1->SMDBGridDataSource, dir.filePath(QStringLiteral("b.csv")), QStringLiteral(";"), QStringLiteral("\""));
    out << "CSV export: " << t.elapsed() << " ms\n";
    t.restart();
    GridExport::toXls(*f.frSMDBGrid1->SMDBGridDataSource, dir.filePath(QStringLiteral("b.xls")));
    out << "XLS export (65,535 rows): " << t.elapsed() << " ms\n";
    t.restart();
    GridExport::toXml(*f.frSMDBGrid1->SMDBGridDataSource, dir.filePath(QStringLiteral("b.xml")));
    out << "XML export: " << t.elapsed() << " ms\n";
    if (argc > 2) {
        f.btn_OK = true;
        f.btnFilterClick();
        f.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(2, QStringLiteral("Obec 1"));
        f.frSMDBGrid1->applyFilters();
        f.frSMDBGrid1->SMDBGridDataSource->setTicked(1, true);
        f.frSMDBGrid1->SMDBGridDataSource->setTicked(3, true);
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(2);
        f.frSMDBGrid1->SMDBGrid->setColumnWidth(1, 240);
        app.exec();
    }
    q.exec(QStringLiteral("DROP SCHEMA bench_grid CASCADE"));
    return 0;
}
