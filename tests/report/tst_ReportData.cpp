#include "GridModel.h"
#include "ReportData.h"
#include "ReportError.h"
#include "TestSupport.h"

#include <QDate>
#include <QIdentityProxyModel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The rows a report reads from a statement: the same values, of the same types, as the Qt driver
// gives, bound values as data, and the connection left as it was.
class tst_ReportData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameAsDriver();
    void trimmedText();
    void boundValues();
    void transactions();
    void gridModelByName();

private:
    QTemporaryDir m_root;
    QSqlDatabase m_db;
};

namespace {
const char *const Conn = "report_data";
// Every type a print statement returns, with a NULL of each in the second row.
const char *const Types =
    "SELECT * FROM (VALUES "
    "(true, 7::smallint, 42, 9000000000::bigint, 12.5::numeric(8,2), 0.25::float8, DATE '2024-02-29', "
    " TIME '13:45:10', TIMESTAMP '2024-02-29 13:45:10', 'Čierna ''Hora'''::text, 'ab'::char(5), 'x'::varchar(9), "
    " '\\x00ff'::bytea, 'A'::char(1)), "
    "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)) "
    "AS t (\"Flag\", Small, \"Count\", Big, Money, Part, Day, Clock, Stamp, Name, Padded, Short, Bytes, Zn)";
}

void tst_ReportData::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    TestSupport::ensureDatabase();
    m_db = TestSupport::adminConnection(Conn);
    QVERIFY(m_db.isOpen());
}

void tst_ReportData::cleanupTestCase()
{
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(Conn);
}

void tst_ReportData::sameAsDriver()
{
    const auto data = ReportData::fromSql(m_db, QString::fromLatin1(Types));
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QString::fromLatin1(Types)));
    const QSqlRecord rec = q.record();
    QCOMPARE(data->columnCount(), rec.count());
    QCOMPARE(data->rowCount(), 2);
    for (int r = 0; q.next(); ++r) {
        for (int c = 0; c < rec.count(); ++c) {
            const QVariant mine = data->value(r, c), driver = q.value(c);
            QVERIFY2(mine.typeId() == driver.typeId() && mine.isNull() == driver.isNull() && mine == driver,
                     qPrintable(QStringLiteral("row %1 %2: %3 %4 vs %5 %6").arg(r).arg(rec.fieldName(c),
                                mine.typeName(), mine.toString(), driver.typeName(), driver.toString())));
            QCOMPARE(data->columnName(c), rec.fieldName(c));
        }
    }
    QCOMPARE(data->column(QStringLiteral("flag")), 0);
    QCOMPARE(data->value(0, data->column(QStringLiteral("Padded"))).toString(), QStringLiteral("ab   "));
}

// Writers take text columns trimmed straight from the server's text: the same as trimming the
// value, blanks of every kind, inside blanks kept, NULL as a null string; other types decline.
void tst_ReportData::trimmedText()
{
    const auto data = ReportData::fromSql(
        m_db, QStringLiteral("SELECT * FROM (VALUES ('  Nová Ves '::char(12), E'\\t a  b\\r\\n'::text, "
                             "U&'\\00A0x\\00A0'::varchar(5), ''::text, DATE '2024-02-29'), "
                             "(NULL, NULL, NULL, NULL, NULL)) AS t (a, b, c, d, e)"));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            QString text = QStringLiteral("stale");
            QVERIFY(data->trimmedText(r, c, text));
            QCOMPARE(text, data->value(r, c).toString().trimmed());
            if (r == 1)
                QVERIFY(text.isNull());
        }
        QString text;
        QVERIFY(!data->trimmedText(r, 4, text));
    }
    QString text;
    QVERIFY(data->trimmedText(0, 1, text));
    QCOMPARE(text, QStringLiteral("a  b"));
}

void tst_ReportData::boundValues()
{
    // Text with quotes and comment marks stays data; a name used twice takes one value; dates
    // and numbers keep their types; a "::" cast is no placeholder.
    const QString hostile = QStringLiteral("d'Or; -- \"x\"");
    const auto data = ReportData::fromSql(
        m_db, QStringLiteral("SELECT :t AS t, :t = :t AS same, CAST(:d AS date) + 1 AS next, :n + 1 AS n, "
                             "'5'::int AS cast, CAST(:missing AS text) IS NULL AS none"),
        {{QStringLiteral(":t"), hostile}, {QStringLiteral(":d"), QDate(2024, 2, 28)},
         {QStringLiteral(":n"), 41}, {QStringLiteral(":missing"), QVariant(QMetaType(QMetaType::QString))}});
    QCOMPARE(data->value(0, 0).toString(), hostile);
    QCOMPARE(data->value(0, 1).toBool(), true);
    QCOMPARE(data->value(0, 2).toDate(), QDate(2024, 2, 29));
    QCOMPARE(data->value(0, 3).toInt(), 42);
    QCOMPARE(data->value(0, 4).toInt(), 5);
    QCOMPARE(data->value(0, 5).toBool(), true);

    QVERIFY_THROWS_EXCEPTION(ReportError, ReportData::fromSql(m_db, QStringLiteral("SELECT * FROM no_such_table")));
    // The failure leaves no transaction behind.
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("SELECT 1")));
}

void tst_ReportData::transactions()
{
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("CREATE TEMPORARY TABLE rd_rows (n integer)")));
    // Outside a transaction: the statement's own settings end with it.
    QVERIFY(q.exec(QStringLiteral("SHOW jit")) && q.next());
    const QString jit = q.value(0).toString();
    QCOMPARE(ReportData::fromSql(m_db, QStringLiteral("SELECT current_setting('jit') AS jit"))->value(0, 0).toString(),
             QStringLiteral("off"));
    QVERIFY(q.exec(QStringLiteral("SHOW jit")) && q.next());
    QCOMPARE(q.value(0).toString(), jit);
    // Inside the caller's transaction: its uncommitted rows are seen and it stays open.
    QVERIFY(m_db.transaction());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO rd_rows VALUES (1), (2)")));
    QCOMPARE(ReportData::fromTable(m_db, QStringLiteral("rd_rows"))->rowCount(), 2);
    QVERIFY(m_db.rollback());
    QCOMPARE(ReportData::fromTable(m_db, QStringLiteral("rd_rows"))->rowCount(), 0);
}

// A list printed from its grid: every row, not only the first page the grid has read, under the
// query's field names (not the column titles), also behind a proxy.
void tst_ReportData::gridModelByName()
{
    GridModel model;
    model.setDatabase(m_db);
    model.query().setSelect(QStringLiteral("SELECT n AS \"Cislo\", 'Meno ' || n AS \"Meno\" FROM generate_series(1, 450) n"));
    GridColumn meno;
    meno.fieldName = QStringLiteral("Meno");
    meno.title = QStringLiteral("Priezvisko a meno");
    GridColumn cislo;
    cislo.fieldName = QStringLiteral("Cislo");
    cislo.title = QStringLiteral("Č.");
    model.query().setColumns({meno, cislo});
    model.query().setOrder(QStringLiteral("Cislo"), Qt::AscendingOrder);
    model.open();
    QVERIFY(!model.isCounted());
    QIdentityProxyModel proxy;
    proxy.setSourceModel(&model);
    for (const QAbstractItemModel *m : {static_cast<const QAbstractItemModel *>(&model),
                                        static_cast<const QAbstractItemModel *>(&proxy)}) {
        const auto data = ReportData::fromModel(m);
        QCOMPARE(data->columnNames(), (QStringList{"Meno", "Cislo"}));
        QCOMPARE(data->rowCount(), 450);
        QCOMPARE(data->value(0, data->column(QStringLiteral("Meno"))).toString(), QStringLiteral("Meno 1"));
        QCOMPARE(data->value(449, data->column(QStringLiteral("Meno"))).toString(), QStringLiteral("Meno 450"));
        QCOMPARE(data->value(449, data->column(QStringLiteral("Cislo"))).toInt(), 450);
    }
}

QTEST_MAIN(tst_ReportData)
#include "tst_ReportData.moc"
