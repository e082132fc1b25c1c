// Times the residents lists and the archive lists as the clerk opens, sorts and searches them on a
// generated municipality: the permanent ("TP"), temporary ("PP") and abroad ("ZP") residents,
// everybody (the birth-number picker's list) and the four archive lists. Per list: the first rows
// on the screen, the first rows again on the current person; per offered sort column, both
// directions of its order, each with the current row kept (a row a third down): the sort by it
// from another order (ascending), one more click on its title (turned to descending) and another
// (turned back to ascending); a find-as-you-type keystroke in each direction; and beside them the
// server's own time (EXPLAIN (ANALYZE): planning + execution, under the list's planner settings),
// measured in the same run, in each direction: of the list's statement for its first page, and
// of the order's values of all its rows (what the list reads once where the server sorts every
// row for the order, from its sort select where it has one). The list's own sort column (the
// name) comes last, so that it too is sorted from another order first. Each figure is the best of
// the rounds (the machine may be shared).
//   bench_residents [inhabitants] [DataPath] [rounds]
// Without a data path it makes a private server in a temporary folder and removes it afterwards.
// Runs offscreen unless a platform is chosen.
#include "BenchData.h"
#include "BenchDialogs.h"
#include "BenchServer.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "ListFormDialog.h"
#include "TfDM.h"
#include "TfOdklGridTPP.h"
#include "TfOdklGridUM.h"
#include "TfOdklGridZP.h"
#include "TfTP.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

using BenchDialogs::timed;

constexpr double Goal = 300;        // a sort or a find at 100,000 inhabitants
constexpr double FirstGoal = 50;    // the first rows

// The server's time for the list's statement in its current order, first page: planning plus
// execution as EXPLAIN (ANALYZE) gives them, under the settings of a list's snapshot. The lists
// opened here bind no values (no filter).
double serverTime(const QSqlDatabase &db, const QString &sql)
{
    const BenchServer::ServerCost cost = BenchServer::explain(db, sql, 1);
    return cost.planning + cost.ms;
}

// The list's statement in its current order for its first page, and the order's values of all
// its rows in that order (what a list reads once where the server sorts every row for the order,
// from its sort select where it has one).
QString firstPage(const QSqlDatabase &db, GridQuery &query)
{
    return query.statement(db) + QStringLiteral(" LIMIT 200");
}

QString allKeys(const QSqlDatabase &db, GridQuery &query)
{
    return QStringLiteral("SELECT %1 %2%3").arg(query.orderColumns(db).join(QStringLiteral(", ")), query.sortedFrom(db),
                                                query.orderClause(db));
}

struct Best
{
    double ms = std::numeric_limits<double>::max();
    void add(double v) { ms = std::min(ms, v); }
    QString text() const { return ms == std::numeric_limits<double>::max() ? QStringLiteral("-") : QString::number(ms, 'f', 0); }
};

struct SortFigures
{
    QString title;
    Best sorted, turned, back;      // ascending from another order, descending, ascending again
    Best findAsc, findDesc;
    Best serverAsc, serverDesc, keysAsc, keysDesc;
};

struct ListFigures
{
    int rows = 0;
    Best first, onPerson;
    std::map<int, SortFigures> sorts;   // by column
};

QString mark(const Best &b, double goal)
{
    return b.text() + (b.ms <= goal || b.ms == std::numeric_limits<double>::max() ? QString() : QStringLiteral("!"));
}

void waitCounted(GridModel *model)
{
    while (!model->isCounted() && model->isOpen())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A list opened the way the clerk opens it, shown and painted.
void show(ListFormDialog &list)
{
    list.resize(1000, 700);
    list.show();
    list.frSMDBGrid1->SMDBGrid->viewport()->repaint();
}

// One click on a column's title with the current row a third down, its page read and painted
// before the clock starts.
double click(ListFormDialog &list, int column, int rows)
{
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(rows / 3);
    list.frSMDBGrid1->SMDBGrid->viewport()->repaint();
    return timed([&] {
        list.titleClick(column);
        list.frSMDBGrid1->SMDBGrid->viewport()->repaint();
    });
}

// A keystroke of find-as-you-type in the list's current order: the first two characters of a row
// two thirds down (or of the next row that has a value there); -1 where there is nothing to find.
double find(ListFormDialog &list, int column, int rows)
{
    const GridModel *model = list.frSMDBGrid1->SMDBGridDataSource;
    QString text;
    for (int r = rows * 2 / 3; r < rows && text.isEmpty(); ++r)
        text = model->text(r, column).trimmed().left(2);
    if (text.isEmpty())
        return -1;
    QLineEdit *box = list.frButtons1->EditDadozFindRecord;
    {
        const QSignalBlocker block(box);
        box->clear();
    }
    return timed([&] {
        box->setText(text);
        list.frSMDBGrid1->SMDBGrid->viewport()->repaint();
    });
}

void round(const QSqlDatabase &db, const std::function<ListFormDialog *()> &make, bool resident, ListFigures &figures)
{
    if (resident) {
        TfTP::setSortDirection(1);
        fDM->Current_RC1.clear();   // nobody chosen yet: the list opens at its top
        fDM->Current_RC2.clear();
    }
    std::unique_ptr<ListFormDialog> list;
    figures.first.add(timed([&] {
        list.reset(make());
        show(*list);
    }));
    GridModel *model = list->frSMDBGrid1->SMDBGridDataSource;
    GridQuery *query = list->frSMDBGrid1->SMDBGridAdsQuery;
    waitCounted(model);
    figures.rows = model->rowCount();
    const QList<GridColumn> columns = query->columns();
    // The list's own order last: every order is first sorted from another one.
    const int own = query->columnIndex(query->orderField());
    QList<int> order;
    for (int c = 0; c < columns.size(); ++c)
        if (c != own && columns.at(c).visible && columns.at(c).sortable)
            order << c;
    if (own >= 0)
        order << own;
    for (int c : std::as_const(order)) {
        const GridColumn &column = columns.at(c);
        SortFigures &sort = figures.sorts[c];
        sort.title = column.caption();
        const auto findIn = [&](Best &best) {
            if (column.findable)
                if (const double ms = find(*list, c, figures.rows); ms >= 0)
                    best.add(ms);
        };
        sort.sorted.add(click(*list, c, figures.rows));
        sort.serverAsc.add(serverTime(db, firstPage(db, *query)));
        sort.keysAsc.add(serverTime(db, allKeys(db, *query)));
        findIn(sort.findAsc);
        sort.turned.add(click(*list, c, figures.rows));
        sort.serverDesc.add(serverTime(db, firstPage(db, *query)));
        sort.keysDesc.add(serverTime(db, allKeys(db, *query)));
        findIn(sort.findDesc);
        sort.back.add(click(*list, c, figures.rows));
    }
    if (resident) {
        // Opened again on the person chosen last (the data module's current person).
        const int row = figures.rows / 3;
        fDM->Current_RC1 = model->value(row, QStringLiteral("RC1")).toString();
        fDM->Current_RC2 = model->value(row, QStringLiteral("RC2")).toString();
        list.reset();
        TfTP::setSortDirection(1);
        figures.onPerson.add(timed([&] {
            list.reset(make());
            show(*list);
        }));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    const int rounds = args.size() > 3 ? qMax(1, args.takeLast().toInt()) : 3;
    return BenchData::runGenerated(args, QStringLiteral("bench_residents [inhabitants] [DataPath] [rounds]"),
                                   [rounds](const QSqlDatabase &db, QTextStream &out) {
        // The generated register archives no stays abroad: the ended temporary stays stand in for them.
        QSqlQuery(db).exec(QStringLiteral(
            "INSERT INTO vyradzp (rc1, rc2, priezv, meno, titulpred, titulza, datnar, zp_pobytod, zp_datskonc, "
            "zp_obec, zp_stat) SELECT rc1, rc2, priezv, meno, titulpred, titulza, datnar, pp_datprihl, pp_datskonc, "
            "'Wien', 'Rakúsko' FROM vyradpp WHERE NOT EXISTS (SELECT 1 FROM vyradzp) AND pp_datprihl IS NOT NULL"));
        QSqlQuery(db).exec(QStringLiteral("VACUUM ANALYZE"));
        TfDM dm;
        fDM = &dm;
        dm.DetailEdit = true;
        const auto resident = [&dm](const QString &kind) {
            return [&dm, kind]() -> ListFormDialog * {
                dm.btn_OK = kind.isEmpty();   // everybody: the picker's list
                auto *list = new TfTP;
                list->DruhPob = kind;
                return list;
            };
        };
        const QList<std::tuple<QString, std::function<ListFormDialog *()>, bool>> lists{
            {QStringLiteral("\"TP\""), resident(QStringLiteral("TP")), true},
            {QStringLiteral("\"PP\""), resident(QStringLiteral("PP")), true},
            {QStringLiteral("\"ZP\""), resident(QStringLiteral("ZP")), true},
            {QStringLiteral("everybody"), resident(QString()), true},
            {QStringLiteral("VyradTP"), [&dm] { dm.btn_OK = false; auto *l = new TfOdklGridTPP; l->DruhPob = QStringLiteral("TP"); return static_cast<ListFormDialog *>(l); }, false},
            {QStringLiteral("VyradPP"), [&dm] { dm.btn_OK = false; auto *l = new TfOdklGridTPP; l->DruhPob = QStringLiteral("PP"); return static_cast<ListFormDialog *>(l); }, false},
            {QStringLiteral("VyradUM"), [&dm] { dm.btn_OK = false; return static_cast<ListFormDialog *>(new TfOdklGridUM); }, false},
            {QStringLiteral("VyradZP"), [&dm] { dm.btn_OK = false; return static_cast<ListFormDialog *>(new TfOdklGridZP); }, false},
        };
        QFile loadavg(QStringLiteral("/proc/loadavg"));
        if (loadavg.open(QIODevice::ReadOnly))
            out << "load average at the start: " << loadavg.readAll().trimmed() << '\n';
        out << "best of " << rounds << " rounds; ms; \"!\" marks a figure over its goal at 100,000 inhabitants (sort and find "
            << Goal << " ms, first rows " << FirstGoal << " ms)\n"
               "asc: sorted by the column from another order (ascending); desc: one more click, turned to descending;\n"
               "back: another click, turned back to ascending; each with the current row kept (a third down);\n"
               "find: a find-as-you-type keystroke in that direction; server: the server's time of the list's statement\n"
               "for its first page (LIMIT 200), keys: of the order's values of all its rows, what a list reads where the\n"
               "server sorts every row (EXPLAIN ANALYZE, planning + execution), ascending / descending\n";
        for (const auto &[name, make, isResident] : lists) {
            ListFigures figures;
            for (int i = 0; i < rounds; ++i)
                round(db, make, isResident, figures);
            out << name << " list, " << figures.rows << " rows: first rows " << mark(figures.first, FirstGoal);
            if (isResident)
                out << ", on the current person " << mark(figures.onPerson, Goal);
            out << '\n';
            out << qSetFieldWidth(26) << Qt::left << "  sort by" << qSetFieldWidth(7) << Qt::right << "asc" << "desc" << "back"
                << qSetFieldWidth(11) << "find a/d" << "server a/d" << "keys a/d" << qSetFieldWidth(0) << '\n';
            const auto pair = [](const QString &a, const QString &b) { return a + QLatin1Char('/') + b; };
            for (const auto &[column, sort] : figures.sorts)
                out << qSetFieldWidth(26) << Qt::left << QStringLiteral("  ") + sort.title << qSetFieldWidth(7) << Qt::right
                    << mark(sort.sorted, Goal) << mark(sort.turned, Goal) << mark(sort.back, Goal) << qSetFieldWidth(11)
                    << pair(mark(sort.findAsc, Goal), mark(sort.findDesc, Goal))
                    << pair(sort.serverAsc.text(), sort.serverDesc.text()) << pair(sort.keysAsc.text(), sort.keysDesc.text())
                    << qSetFieldWidth(0) << '\n';
            out.flush();
        }
        if (loadavg.isOpen() && loadavg.seek(0))
            out << "load average at the end: " << loadavg.readAll().trimmed() << '\n';
        fDM = nullptr;
    }, TfDM::raConnectionName());
}
