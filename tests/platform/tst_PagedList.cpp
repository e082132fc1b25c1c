#include "DbConnection.h"
#include "DbError.h"
#include "FilterHeader.h"
#include "GridExport.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "ListConnections.h"
#include "ListFormDialog.h"
#include "SnapshotCursor.h"
#include "TestSupport.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// A list of many pages: 2,500 people, 50 names of 50 people each, so that a name's first row
// lies pages away from the top and the rows of one name tie in the sort column.
namespace {
const QString Schema = QStringLiteral("tst_pagedlist");
const QString Conn = QStringLiteral("pagedlist");
constexpr int People = 2500;
}

class tst_PagedList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    ListFormConfig m_config;

    QSqlDatabase db() { return QSqlDatabase::database(Conn); }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.value(0);
    }
    GridModel *model(ListFormDialog &f) { return f.frSMDBGrid1->SMDBGridDataSource; }
    QString rowText(ListFormDialog &f, int row, const QString &field)
    {
        return model(f)->text(row, model(f)->query().columnIndex(field));
    }
    void open(ListFormDialog &f, const ListFormConfig &config)
    {
        model(f)->setDatabase(db());
        f.configure(config);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::useFreshRoot(m_root);
        TestSupport::dropSchema(Schema);
        QSqlDatabase admin = TestSupport::adminConnection(Conn, QStringLiteral("lindar14"));
        QSqlQuery q(admin);
        QVERIFY(q.exec(QStringLiteral("CREATE SCHEMA tst_pagedlist")));
        QVERIFY(q.exec(QStringLiteral(
            "CREATE TABLE tst_pagedlist.ludia AS SELECT lpad(i::text, 6, '0') || '/' || lpad((i % 997)::text, 4, '0') AS rc, "
            "'Meno ' || lpad(((i * 7) % 50)::text, 3, '0') AS meno, 'Obec ' || (i % 9) AS obec, i % 1000 AS cislo "
            "FROM generate_series(1, 2500) AS i")));
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE tst_pagedlist.ludia ADD PRIMARY KEY (rc)")));
        m_config.caption = QStringLiteral("Veľký zoznam");
        m_config.select = QStringLiteral("SELECT rc, meno, obec, cislo FROM tst_pagedlist.ludia");
        GridColumn rc{QStringLiteral("RC"), QStringLiteral("RČ"), 90};
        rc.footer = GridColumn::Footer::Count;
        GridColumn cislo{QStringLiteral("Cislo"), QStringLiteral("Číslo"), 60};
        cislo.footer = GridColumn::Footer::Sum;
        m_config.columns = {rc, {QStringLiteral("Meno"), QStringLiteral("Meno"), 120},
                            {QStringLiteral("Obec"), QStringLiteral("Obec"), 90}, cislo};
        m_config.initialSort = QStringLiteral("Meno");
        m_config.keyFields = {QStringLiteral("RC")};
        m_config.tickable = true;
    }

    void cleanupTestCase()
    {
        DbConnection::close(Conn);
        TestSupport::dropSchema(Schema);
    }

    void placeholdersBecomePositional_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("repeated") << "SELECT :a, :b WHERE x = :a" << "SELECT $1, $2 WHERE x = $1" << QStringList{":a", ":b"};
        QTest::newRow("casts") << "SELECT :a::date, x::text" << "SELECT $1::date, x::text" << QStringList{":a"};
        QTest::newRow("literals") << "SELECT ':a', 'it''s :a', E'\\' :a', \":a\", :b"
                                  << "SELECT ':a', 'it''s :a', E'\\' :a', \":a\", $1" << QStringList{":b"};
        QTest::newRow("comments") << "SELECT 1 -- :a\n/* :a */ + :b" << "SELECT 1 -- :a\n/* :a */ + $1" << QStringList{":b"};
        QTest::newRow("dollar quoting") << "SELECT $q$ :a $q$, $$:a$$, :a" << "SELECT $q$ :a $q$, $$:a$$, $1" << QStringList{":a"};
        QTest::newRow("unbound name stays") << "SELECT :c, :a" << "SELECT :c, $1" << QStringList{":a"};
    }
    void placeholdersBecomePositional()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        QStringList found;
        const QVariantMap values{{QStringLiteral(":a"), 1}, {QStringLiteral(":b"), 2}};
        QCOMPARE(SnapshotCursor::positional(sql, values, &found), expected);
        QCOMPARE(found, names);
    }

    // A list's select is described by the server without being planned: the names, the value
    // types and the server's types must be those the Qt driver gives for the same select (the
    // filters pick the text form of dates and booleans by the server's type).
    void describedAsTheDriverReadsIt_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("columns of many types")
            << QStringLiteral("SELECT 1::int2 AS a, 2::int4 AS b, 3::int8 AS c, 1.5::numeric(5,2) AS d, 2.5::float8 AS e, "
                              "true AS f, current_date AS g, now() AS h, localtimestamp AS i, current_time::time AS j, "
                              "'x'::char(4) AS k, 'y'::varchar(8) AS l, 'z'::text AS m, '\\x00'::bytea AS n, "
                              "NULL AS o, rc, meno FROM tst_pagedlist.ludia")
            << QVariantMap();
        QTest::newRow("bound values") << QStringLiteral("SELECT rc, :d AS d, cislo + :n AS n FROM tst_pagedlist.ludia WHERE meno = :m")
                                      << QVariantMap{{QStringLiteral(":d"), QDate(2026, 12, 16)},
                                                     {QStringLiteral(":n"), 5},
                                                     {QStringLiteral(":m"), QStringLiteral("Meno 001")}};
    }
    void describedAsTheDriverReadsIt()
    {
        QFETCH(QString, select);
        QFETCH(QVariantMap, values);
        const QString sql = QStringLiteral("SELECT * FROM (%1) AS lst LIMIT 0").arg(select);
        QSqlQuery q(db());
        QVERIFY(q.prepare(sql));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bindValue(it.key(), it.value());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const QSqlRecord driver = q.record();
        const QSqlRecord server = SnapshotCursor::describe(db(), sql, values);
        QCOMPARE(server.count(), driver.count());
        for (int i = 0; i < driver.count(); ++i) {
            QCOMPARE(server.fieldName(i), driver.fieldName(i));
            QCOMPARE(server.field(i).metaType(), driver.field(i).metaType());
            QCOMPARE(server.field(i).typeID(), driver.field(i).typeID());
        }
        // A select the server refuses fails with its message.
        try {
            SnapshotCursor::describe(db(), QStringLiteral("SELECT nic FROM tst_pagedlist.ludia"), {});
            QFAIL("no error");
        } catch (const DbException &e) {
            QVERIFY2(e.error().serverText.contains(QLatin1String("nic")), qPrintable(e.error().serverText));
        }
    }

    void readsByPagesAndAggregatesOnTheServer()
    {
        ListFormDialog f;
        QAbstractItemModelTester tester(model(f));
        // The first page first, the count once the window is idle.
        int atOpen = -1;
        connect(model(f), &GridModel::opened, this, [&] { atOpen = model(f)->isCounted() ? -2 : model(f)->rowCount(); });
        open(f, m_config);
        QCOMPARE(atOpen, GridModel::PageRows);
        QTRY_VERIFY(model(f)->isCounted());
        QCOMPARE(model(f)->rowCount(), People);
        QCOMPARE(f.frSMDBGrid1->Footer->cell(0), QString::number(People));
        QCOMPARE(f.frSMDBGrid1->Footer->cell(3), scalar(QStringLiteral("SELECT sum(cislo) FROM tst_pagedlist.ludia")).toString());

        // The last row, in the server's order (Slovak collation, ties by key).
        GridView *grid = f.frSMDBGrid1->SMDBGrid;
        grid->scrollToBottom();
        grid->setCurrentRow(People - 1);
        QCOMPARE(rowText(f, People - 1, QStringLiteral("RC")),
                 scalar(QStringLiteral("SELECT rc FROM tst_pagedlist.ludia ORDER BY meno DESC, rc DESC LIMIT 1")).toString());
        // Back to the top after the top pages left memory.
        for (int row = 0; row < People; row += GridModel::PageRows)
            QVERIFY(!rowText(f, row, QStringLiteral("Meno")).isEmpty());
        QCOMPARE(rowText(f, 0, QStringLiteral("RC")),
                 scalar(QStringLiteral("SELECT rc FROM tst_pagedlist.ludia ORDER BY meno, rc LIMIT 1")).toString());

        // A filter: the footer's count and sum are those of a direct aggregate.
        f.btnFilterClick();
        f.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(2, QStringLiteral("obec 4"));
        f.frSMDBGrid1->applyFilters();
        QTRY_VERIFY(model(f)->isCounted());
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("SELECT count(*), sum(cislo) FROM tst_pagedlist.ludia WHERE obec ILIKE '%obec 4%'")));
        QVERIFY(q.next());
        QCOMPARE(f.recordCount(), q.value(0).toInt());
        QCOMPARE(f.frSMDBGrid1->Footer->cell(0), q.value(0).toString());
        QCOMPARE(f.frSMDBGrid1->Footer->cell(3), q.value(1).toString());
    }

    void findsAndRelocatesOnLaterPages()
    {
        ListFormDialog f;
        open(f, m_config);
        // Find as you type: the first of the 50 rows of a name 15 pages down.
        f.frButtons1->EditDadozFindRecord->setText(QStringLiteral("meno 030"));
        const int found = f.frSMDBGrid1->currentRow();
        QCOMPARE(found, 30 * 50);
        QVERIFY(rowText(f, found, QStringLiteral("Meno")).startsWith(QStringLiteral("Meno 030")));
        QVERIFY(!rowText(f, found - 1, QStringLiteral("Meno")).startsWith(QStringLiteral("Meno 030")));
        f.frButtons1->EditDadozFindRecord->setText(QStringLiteral("meno 9"));   // no such name: stays
        QCOMPARE(f.frSMDBGrid1->currentRow(), found);

        // Descending with ties broken by key: a title click keeps the current row.
        const QString kept = f.frSMDBGrid1->currentKey();
        f.titleClick(1);
        QCOMPARE(f.SortType, 2);
        QCOMPARE(f.frSMDBGrid1->currentKey(), kept);
        QCOMPARE(f.frSMDBGrid1->currentRow(),
                 scalar(QStringLiteral("SELECT count(*) FROM tst_pagedlist.ludia l, tst_pagedlist.ludia k WHERE k.rc = '%1' "
                                       "AND (l.meno > k.meno OR (l.meno = k.meno AND l.rc > k.rc))").arg(kept)).toInt());
        f.titleClick(1);

        // Another connection inserts rows before the current one; Refresh shows them and finds it again.
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(2100);
        const QString key = f.frSMDBGrid1->currentKey();
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO tst_pagedlist.ludia SELECT 'N' || i, 'Meno 000', 'Nová', 1 "
                                      "FROM generate_series(1, 10) AS i")));
        QCOMPARE(model(f)->recordCount(), People);   // the open list keeps its snapshot
        f.frSMDBGrid1->mnuRefreshClick();
        QCOMPARE(f.frSMDBGrid1->currentKey(), key);
        QCOMPARE(f.frSMDBGrid1->currentRow(), 2110);
        QCOMPARE(f.recordCount(), People + 10);
        const int first = model(f)->locate({QStringLiteral("Obec")}, {QStringLiteral("nov")}, true);
        QCOMPARE(rowText(f, first, QStringLiteral("Obec")), QStringLiteral("Nová"));
        QVERIFY(rowText(f, first - 1, QStringLiteral("Obec")) != QStringLiteral("Nová"));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM tst_pagedlist.ludia WHERE rc LIKE 'N%'")));
    }

    void tickAllThenExport()
    {
        ListFormDialog f;
        open(f, m_config);
        f.btnFilterClick();
        f.frSMDBGrid1->SMDBGrid->filterHeader()->setFilterText(2, QStringLiteral("obec 1"));
        f.frSMDBGrid1->applyFilters();
        const int filtered = scalar(QStringLiteral("SELECT count(*) FROM tst_pagedlist.ludia WHERE obec ILIKE '%obec 1%'")).toInt();
        QVERIFY(filtered > GridModel::PageRows);
        QTRY_VERIFY(model(f)->isCounted());
        f.frSMDBGrid1->selectAll();
        QCOMPARE(model(f)->tickedCount(), filtered);
        model(f)->setTicked(filtered - 1, false);
        QCOMPARE(model(f)->tickedRows().size(), filtered - 1);
        QVERIFY(!model(f)->tickedRows().contains(filtered - 1));
        model(f)->setTicked(filtered - 1, true);

        const QString path = m_root.filePath(QStringLiteral("ticked.csv"));
        const ExportResult result = GridExport::toCsv(*model(f), path, QStringLiteral(";"), QString());
        QCOMPARE(result.rowsWritten, qint64(filtered));
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        csv.readLine();
        QStringList written;
        while (!csv.atEnd())
            written << QString::fromLatin1(csv.readLine()).section(QLatin1Char(';'), 0, 0);
        QCOMPARE(written, model(f)->tickedKeys());
    }

    void positionsWithEmptySortValues_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("ascending: empty values last") << false;
        QTest::newRow("descending: empty values first") << true;
    }
    void positionsWithEmptySortValues()
    {
        QFETCH(bool, descending);
        QSqlQuery q(db());
        // Long enough that a row in the second half is placed by counting the rows after it.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tst_pagedlist.cisla AS SELECT lpad(i::text, 5, '0') AS rc, "
                                      "CASE WHEN i % 7 = 0 THEN NULL ELSE i % 40 END AS cislo FROM generate_series(1, 21000) AS i")));
        QVERIFY(q.exec(QStringLiteral("ANALYZE tst_pagedlist.cisla")));
        ListFormConfig config = m_config;
        config.select = QStringLiteral("SELECT rc, cislo FROM tst_pagedlist.cisla");
        config.columns = {m_config.columns.at(0), m_config.columns.at(3)};
        config.initialSort = QStringLiteral("Cislo");
        ListFormDialog f;
        open(f, config);
        if (descending)
            f.titleClick(1);
        QCOMPARE(f.SortType, descending ? 2 : 1);
        QTRY_VERIFY(model(f)->isCounted());
        // Rows of repeated values, of an empty value, near both ends and in both halves, each at
        // its place in the server's own order.
        const QString order = descending ? QStringLiteral("cislo DESC, rc DESC") : QStringLiteral("cislo, rc");
        for (const QString key : {QStringLiteral("00013"), QStringLiteral("00350"), QStringLiteral("00007"), QStringLiteral("21000"),
                                  QStringLiteral("00001"), QStringLiteral("00039"), QStringLiteral("20999"), QStringLiteral("20993")}) {
            const int expected = scalar(QStringLiteral("SELECT n FROM (SELECT rc, row_number() OVER (ORDER BY %1) - 1 AS n "
                                                       "FROM tst_pagedlist.cisla) AS r WHERE rc = '%2'").arg(order, key)).toInt();
            QCOMPARE(model(f)->findKey(key), expected);
            QCOMPARE(rowText(f, expected, QStringLiteral("RC")), key);
        }
    }

    // A list sorted by a column no index gives reads its pages by their keys first; keys that
    // repeat or are empty read the rows as they come. Either way each row is where the server's
    // own order puts it.
    void pagesOfSortedListsByKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("unique keys") << "rc";
        QTest::newRow("repeated keys") << "skupina";
        QTest::newRow("empty keys") << "nic";
    }
    void pagesOfSortedListsByKeys()
    {
        QFETCH(QString, key);
        QSqlQuery q(db());
        // Large enough that the server's cost of a sort stands out from an index walk.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tst_pagedlist.triedene AS SELECT lpad(i::text, 5, '0') AS rc, "
                                      "lpad((i % 3000)::text, 4, '0') AS skupina, NULL::text AS nic, (i * 7919) % 25000 AS poradie "
                                      "FROM generate_series(1, 25000) AS i")));
        // The keys are indexed: the pages are read by their keys.
        for (const QString &column : {QStringLiteral("rc"), QStringLiteral("skupina"), QStringLiteral("nic")})
            QVERIFY(q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS triedene_%1 ON tst_pagedlist.triedene (%1)").arg(column)));
        QVERIFY(q.exec(QStringLiteral("ANALYZE tst_pagedlist.triedene")));
        ListFormConfig config;
        config.select = QStringLiteral("SELECT rc, skupina, nic, poradie FROM tst_pagedlist.triedene");
        config.columns = {{QStringLiteral("RC"), QStringLiteral("RČ"), 90}, {QStringLiteral("Skupina"), QStringLiteral("Skupina"), 60},
                          {QStringLiteral("Nic"), QStringLiteral("Nič"), 40}, {QStringLiteral("Poradie"), QStringLiteral("Poradie"), 60}};
        config.initialSort = QStringLiteral("Poradie");
        config.keyFields = {key};
        ListFormDialog f;
        open(f, config);
        QTRY_VERIFY(model(f)->isCounted());
        const auto expectedAt = [&](int row) {
            return scalar(QStringLiteral("SELECT rc FROM tst_pagedlist.triedene ORDER BY poradie, %1 OFFSET %2 LIMIT 1").arg(key).arg(row)).toString();
        };
        for (int row : {0, 199, 200, 12345, 24999})
            QCOMPARE(rowText(f, row, QStringLiteral("RC")), expectedAt(row));
        // A row far down by its key, with the rows around it.
        if (key == QLatin1String("rc")) {
            const int row = scalar(QStringLiteral("SELECT n FROM (SELECT rc, row_number() OVER (ORDER BY poradie, rc) - 1 AS n "
                                                  "FROM tst_pagedlist.triedene) AS r WHERE rc = '17000'")).toInt();
            QCOMPARE(model(f)->findKey(QStringLiteral("17000")), row);
            QCOMPARE(rowText(f, row - 1, QStringLiteral("RC")), expectedAt(row - 1));
            QCOMPARE(rowText(f, row + 1, QStringLiteral("RC")), expectedAt(row + 1));
        }
    }

    // A key with a date is found by its values in a long list: the date as a date, whatever text
    // the grid shows for it; a person's other rows are not taken for it.
    void keyWithDateFoundByValues()
    {
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tst_pagedlist.pobyty AS SELECT lpad((i / 3)::text, 5, '0') AS rc, "
                                      "date '2000-01-01' + i AS od FROM generate_series(1, 15000) AS i")));
        QVERIFY(q.exec(QStringLiteral("ANALYZE tst_pagedlist.pobyty")));
        ListFormConfig config;
        config.select = QStringLiteral("SELECT rc, od FROM tst_pagedlist.pobyty");
        config.columns = {{QStringLiteral("RC"), QStringLiteral("RČ"), 90}, {QStringLiteral("Od"), QStringLiteral("Od"), 80}};
        config.initialSort = QStringLiteral("RC");
        config.keyFields = {QStringLiteral("RC"), QStringLiteral("Od")};
        ListFormDialog f;
        open(f, config);
        QTRY_VERIFY(model(f)->isCounted());
        for (const int i : {4, 3001, 14999}) {
            const QString rc = QStringLiteral("%1").arg(i / 3, 5, 10, QLatin1Char('0'));
            const QDate od = QDate(2000, 1, 1).addDays(i);
            const int expected = scalar(QStringLiteral("SELECT n FROM (SELECT rc, od, row_number() OVER (ORDER BY rc, od) - 1 AS n "
                                                       "FROM tst_pagedlist.pobyty) AS r WHERE rc = '%1' AND od = '%2'")
                                            .arg(rc, od.toString(Qt::ISODate)))
                                     .toInt();
            QCOMPARE(model(f)->findKeyValues({rc, od}), expected);
            QCOMPARE(rowText(f, expected, QStringLiteral("Od")), od.toString(QStringLiteral("dd.MM.yyyy")));
        }
        QCOMPARE(model(f)->findKeyValues({QStringLiteral("01000"), QDate(1999, 1, 1)}), -1);
    }

    // Rows far beyond the rows the cursor has gone through (a jump into the list, then scrolling
    // on down and back up from there) come in the server's order, also where the sort value
    // ties, in both directions, and where empty sort values lie ahead.
    void scrollsOnFarFromTheCursor_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("key");
        QTest::newRow("ascending") << false << "rc";
        QTest::newRow("descending") << true << "rc";
        QTest::newRow("ascending, empty keys") << false << "kluc";
        QTest::newRow("descending, empty keys") << true << "kluc";
    }
    void scrollsOnFarFromTheCursor()
    {
        QFETCH(bool, descending);
        QFETCH(QString, key);
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("DROP TABLE IF EXISTS tst_pagedlist.skupiny")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE tst_pagedlist.skupiny AS SELECT lpad(i::text, 5, '0') AS rc, "
                                      "CASE WHEN i > 24000 THEN NULL ELSE lpad((i % 2999)::text, 4, '0') END AS skupina, "
                                      "CASE WHEN i % 7 = 0 THEN NULL ELSE lpad(i::text, 5, '0') END AS kluc "
                                      "FROM generate_series(1, 25000) AS i")));
        QVERIFY(q.exec(QStringLiteral("CREATE INDEX skupiny_skupina ON tst_pagedlist.skupiny (skupina, rc)")));
        QVERIFY(q.exec(QStringLiteral("ANALYZE tst_pagedlist.skupiny")));
        ListFormConfig config;
        config.select = QStringLiteral("SELECT rc, skupina, kluc FROM tst_pagedlist.skupiny");
        config.columns = {{QStringLiteral("RC"), QStringLiteral("RČ"), 90}, {QStringLiteral("Skupina"), QStringLiteral("Skupina"), 60},
                          {QStringLiteral("Kluc"), QStringLiteral("Kľúč"), 60}};
        config.initialSort = QStringLiteral("Skupina");
        config.keyFields = {key};
        ListFormDialog f;
        open(f, config);
        if (descending)
            f.titleClick(1);
        QTRY_VERIFY(model(f)->isCounted());
        const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
        QStringList expected;
        QSqlQuery all(db());
        // Rows whose sort value and key are both empty or equal are told apart by neither: their
        // sort value and key are compared.
        QVERIFY(all.exec(QStringLiteral("SELECT coalesce(skupina, '') || '|' || coalesce(%2, '') FROM tst_pagedlist.skupiny "
                                        "ORDER BY skupina %1, %2 %1").arg(direction, key)));
        while (all.next())
            expected << all.value(0).toString();
        QCOMPARE(model(f)->rowCount(), int(expected.size()));
        const QString keyColumn = key == QLatin1String("rc") ? QStringLiteral("RC") : QStringLiteral("Kluc");
        const auto check = [&](int from, int to, int step) {
            for (int row = from; row != to; row += step) {
                const QString shown = rowText(f, row, QStringLiteral("Skupina")) + QLatin1Char('|') + rowText(f, row, keyColumn);
                if (shown != expected.at(row))
                    return QStringLiteral("row %1: %2, expected %3").arg(row).arg(shown, expected.at(row));
            }
            return QString();
        };
        // A jump far down, on down over several pages, back up past the jump's pages; the empty
        // sort values at the end (first when descending) and a jump into the second half.
        QCOMPARE(check(9000, 12500, 1), QString());
        QCOMPARE(check(8999, 7000, -1), QString());
        QCOMPARE(check(23500, 25000, 1), QString());
        QCOMPARE(check(5000, 5400, 1), QString());
        QCOMPARE(check(17000, 16000, -1), QString());
    }

    // Pages read beside a page in memory whose boundary row has no sort value: most values are
    // empty, last ascending and first descending, and a jump among them is scrolled on down and
    // back up over the border to the rows with a value.
    void scrollsAmongEmptySortValues_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("ascending") << false;
        QTest::newRow("descending") << true;
    }
    void scrollsAmongEmptySortValues()
    {
        QFETCH(bool, descending);
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tst_pagedlist.prazdne AS SELECT lpad(i::text, 5, '0') AS rc, "
                                      "CASE WHEN i % 10 < 7 THEN NULL ELSE lpad((i % 500)::text, 3, '0') END AS hodnota "
                                      "FROM generate_series(1, 12000) AS i")));
        QVERIFY(q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS prazdne_hodnota ON tst_pagedlist.prazdne (hodnota, rc)")));
        QVERIFY(q.exec(QStringLiteral("ANALYZE tst_pagedlist.prazdne")));
        ListFormConfig config;
        config.select = QStringLiteral("SELECT rc, hodnota FROM tst_pagedlist.prazdne");
        config.columns = {{QStringLiteral("RC"), QStringLiteral("RČ"), 90}, {QStringLiteral("Hodnota"), QStringLiteral("Hodnota"), 60}};
        config.initialSort = QStringLiteral("Hodnota");
        config.keyFields = {QStringLiteral("RC")};
        ListFormDialog f;
        open(f, config);
        if (descending)
            f.titleClick(1);
        QTRY_VERIFY(model(f)->isCounted());
        QStringList expected;
        QSqlQuery all(db());
        QVERIFY(all.exec(QStringLiteral("SELECT coalesce(hodnota, '') || '|' || rc FROM tst_pagedlist.prazdne ORDER BY hodnota %1, rc %1")
                             .arg(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"))));
        while (all.next())
            expected << all.value(0).toString();
        QCOMPARE(model(f)->rowCount(), int(expected.size()));
        const auto check = [&](int from, int to, int step) {
            for (int row = from; row != to; row += step) {
                const QString shown = rowText(f, row, QStringLiteral("Hodnota")) + QLatin1Char('|') + rowText(f, row, QStringLiteral("RC"));
                if (shown != expected.at(row))
                    return QStringLiteral("row %1: %2, expected %3").arg(row).arg(shown, expected.at(row));
            }
            return QString();
        };
        // Empty values lie at rows 3600-11999 ascending, 0-8399 descending: a jump to row 5000,
        // up from there, then down from there.
        QCOMPARE(check(4999, 3000, -1), QString());
        QCOMPARE(check(5000, 8800, 1), QString());
    }

    // An order the server sorts whole, turned by a click on its title: the rows come in the
    // reverse order (ties by their keys reversed as well) with the current row kept; a change
    // another clerk committed in between shows in the next turn.
    void turnsHeldOrder()
    {
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE tst_pagedlist.otocene AS SELECT lpad(i::text, 5, '0') AS rc, "
                                      "(i * 7919) % 5000 AS poradie FROM generate_series(1, 25000) AS i")));
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE tst_pagedlist.otocene ADD PRIMARY KEY (rc)")));
        QVERIFY(q.exec(QStringLiteral("ANALYZE tst_pagedlist.otocene")));
        ListFormConfig config;
        config.select = QStringLiteral("SELECT rc, poradie FROM tst_pagedlist.otocene");
        config.columns = {{QStringLiteral("RC"), QStringLiteral("RČ"), 90}, {QStringLiteral("Poradie"), QStringLiteral("Poradie"), 60}};
        config.initialSort = QStringLiteral("Poradie");
        config.keyFields = {QStringLiteral("RC")};
        ListFormDialog f;
        open(f, config);
        QTRY_VERIFY(model(f)->isCounted());
        QVERIFY(model(f)->holdsKeys());
        const int rows = model(f)->rowCount();
        const auto expectedAt = [&](const QString &direction, int row) {
            return scalar(QStringLiteral("SELECT rc FROM tst_pagedlist.otocene ORDER BY poradie %1, rc %1 OFFSET %2 LIMIT 1")
                              .arg(direction).arg(row)).toString();
        };
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(8000);
        const QString kept = rowText(f, 8000, QStringLiteral("RC"));
        f.titleClick(1);
        QCOMPARE(f.SortType, 2);
        QVERIFY(model(f)->holdsKeys());
        QCOMPARE(model(f)->rowCount(), rows);
        QCOMPARE(f.frSMDBGrid1->currentRow(), rows - 1 - 8000);
        QCOMPARE(rowText(f, rows - 1 - 8000, QStringLiteral("RC")), kept);
        for (int row : {0, 1, 199, 200, 12345, rows - 2, rows - 1})
            QCOMPARE(rowText(f, row, QStringLiteral("RC")), expectedAt(QStringLiteral("DESC"), row));
        // Another clerk's commit: the next turn reads the order again.
        QVERIFY(q.exec(QStringLiteral("UPDATE tst_pagedlist.otocene SET poradie = 9999 WHERE rc = '00001'")));
        f.titleClick(1);
        QCOMPARE(f.SortType, 1);
        QCOMPARE(rowText(f, rows - 1, QStringLiteral("RC")), QStringLiteral("00001"));
        for (int row : {0, 199, 200, 12345, rows - 2})
            QCOMPARE(rowText(f, row, QStringLiteral("RC")), expectedAt(QStringLiteral("ASC"), row));
    }

    // A session made ready beforehand serves the next list; a closed list leaves its session for
    // the one after; a spare whose session ended is replaced; the spares close with the source.
    void listsTakeSpareSessions()
    {
        const QString source = QStringLiteral("pagedlist_source");
        DbConnection::openCopy(db(), source);
        ListConnections::prepare(QSqlDatabase::database(source), {QStringLiteral("SELECT * FROM tst_pagedlist.ludia LIMIT 0")});
        QCOMPARE(ListConnections::spareCount(source), 1);
        const auto openList = [&] {
            auto f = std::make_unique<ListFormDialog>();
            model(*f)->setDatabase(QSqlDatabase::database(source));
            f->configure(m_config);
            f->show();
            return f;
        };
        {
            const auto f = openList();
            QVERIFY(model(*f)->isOpen());
            QCOMPARE(ListConnections::spareCount(source), 0);
            QCOMPARE(rowText(*f, 0, QStringLiteral("Meno")), QStringLiteral("Meno 000"));
        }
        QCOMPARE(ListConnections::spareCount(source), 1);
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (name == Conn || name == source || !QSqlDatabase::database(name, false).isOpen())
                continue;
            QSqlQuery pid(QSqlDatabase::database(name, false));
            QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
            QSqlQuery kill(db());
            QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid.value(0).toInt())));
        }
        {
            RecordingDialogs dialogs;
            const auto f = openList();
            QVERIFY(model(*f)->isOpen());
            QCOMPARE(rowText(*f, 0, QStringLiteral("Meno")), QStringLiteral("Meno 000"));
            QVERIFY(dialogs.errors.isEmpty());
        }
        QCOMPARE(ListConnections::spareCount(source), 1);
        const auto sessions = [] {
            int open = 0;
            for (const QString &name : QSqlDatabase::connectionNames())
                open += QSqlDatabase::database(name, false).isOpen();
            return open;
        };
        const int before = sessions();
        DbConnection::close(source);
        QCOMPARE(ListConnections::spareCount(source), 0);
        QCOMPARE(sessions(), before - 2);   // the source and its spare
    }

    void changesOfOthersShowAfterResort()
    {
        ListFormDialog f;
        open(f, m_config);
        QTRY_VERIFY(model(f)->isCounted());
        // Unchanged data: a re-sort keeps the count, the footer shows it at once.
        f.titleClick(1);
        QVERIFY(model(f)->isCounted());
        QCOMPARE(f.recordCount(), People);
        // Another connection's insert: the next re-sort shows the new rows and counts them.
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO tst_pagedlist.ludia SELECT 'S' || i, 'Meno 999', 'Nová', 5 "
                                      "FROM generate_series(1, 3) AS i")));
        f.titleClick(1);
        QCOMPARE(f.recordCount(), People + 3);
        QCOMPARE(rowText(f, People + 2, QStringLiteral("RC")), QStringLiteral("S3"));
        QTRY_COMPARE(f.frSMDBGrid1->Footer->cell(3),
                     scalar(QStringLiteral("SELECT sum(cislo) FROM tst_pagedlist.ludia")).toString());
        QVERIFY(q.exec(QStringLiteral("DELETE FROM tst_pagedlist.ludia WHERE rc LIKE 'S%'")));
    }

    void lostConnectionClosesTheList()
    {
        RecordingDialogs dialogs;
        ListFormDialog f;
        open(f, m_config);
        QTRY_VERIFY(model(f)->isCounted());
        // The list's own connection ends under it; the next page cannot be read.
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (!name.startsWith(QStringLiteral("lindar_grid_")) || !QSqlDatabase::database(name, false).isOpen())
                continue;
            QSqlQuery pid(QSqlDatabase::database(name, false));
            QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
            QSqlQuery kill(db());
            QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.value(0).toInt())));
        }
        f.frSMDBGrid1->SMDBGrid->setCurrentRow(People - 1);
        QTRY_COMPARE(dialogs.errors.size(), 1);
        QVERIFY(!dialogs.errors.at(0).isEmpty());
        QVERIFY(!model(f)->isOpen());
        QCOMPARE(model(f)->rowCount(), 0);
        // Refresh connects again.
        f.frSMDBGrid1->mnuRefreshClick();
        QVERIFY(model(f)->isOpen());
        QCOMPARE(f.recordCount(), People);
        QCOMPARE(dialogs.errors.size(), 1);
    }
};

QTEST_MAIN(tst_PagedList)
#include "tst_PagedList.moc"
