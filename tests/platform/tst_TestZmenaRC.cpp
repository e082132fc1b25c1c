/*
 * Checks Kontroly::TestZmenaRC, which decides whether a change of birth number, given as old and
 * new RC1/RC2, may go ahead against the psd rows of a fresh municipality schema. initTestCase
 * creates the schema and one psd row whose RC2 is padded with a trailing space. Each data row
 * gives the old and new numbers and the expected answer. A refusal must show exactly one message
 * naming all four parts. A connection without the schema must raise a DbException that carries a
 * valid error.
 */
#include "DbError.h"
#include "DictionaryCreator.h"
#include "SchemaTestSupport.h"
#include "TestSupport.h"
#include "TestZmenaRC.h"

#include <QSqlQuery>
#include <QTest>

// The change of a birth number against the school-attendance rows of a municipality made by the
// creator's own run code.
class tst_TestZmenaRC : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void zmena_data();
    void zmena();
    void chybaDatabazy();

private:
    // Opens the named connection, scoped to the municipality's schema, that initTestCase set up.
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("zmena")); }
    QTemporaryDir m_root;
};

namespace {
const QString kKod = QStringLiteral("523590");
const QString kSchema = QStringLiteral("obec_523590");
}

void tst_TestZmenaRC::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::createMunicipality(kKod);

    QSqlDatabase d = TestSupport::adminConnection(QStringLiteral("zmena"), QStringLiteral("lindar14"), kSchema);
    QSqlQuery q(d);
    // rc2 is stored as '123 ', yet the data rows pass '123', so the check has to match the number
    // despite the padding.
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO psd(rc1, rc2, obdod) VALUES ('100101', '123 ', '2016-09-01')")),
             qPrintable(q.lastError().text()));
}

void tst_TestZmenaRC::cleanupTestCase()
{
    DbConnection::close(QStringLiteral("zmena"));
    // The connection is closed first, then the schema is dropped.
    TestSupport::dropSchema(kSchema);
}

void tst_TestZmenaRC::zmena_data()
{
    QTest::addColumn<QStringList>("numbers");   // old RC1, old RC2, new RC1, new RC2
    QTest::addColumn<bool>("ok");

    // An unchanged number is allowed even when rows exist. A change is refused when either the old
    // or the new number has rows, and numbers with no rows, including ones containing quotes,
    // pass.
    QTest::newRow("unchanged pupil") << QStringList{"100101", "123", "100101", "123"} << true;
    QTest::newRow("pupil renamed") << QStringList{"100101", "123", "100101", "1234"} << false;
    QTest::newRow("renamed to a pupil") << QStringList{"800101", "1234", "100101", "123"} << false;
    QTest::newRow("no school rows") << QStringList{"800101", "1234", "800101", "1235"} << true;
    QTest::newRow("quote in value") << QStringList{"1'0101", "123", "100101'", "123"} << true;
}

void tst_TestZmenaRC::zmena()
{
    QFETCH(QStringList, numbers);
    QFETCH(bool, ok);
    QStringList shown;
    // The callback collects every message the check would show.
    QCOMPARE(Kontroly::TestZmenaRC(db(), numbers[0], numbers[1], numbers[2], numbers[3],
                                   [&](const QString &m) { shown << m; }),
             ok);
    if (ok) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown, QStringList{QStringLiteral("Rodné číslo \"%1/%2\" a(lebo) \"%3/%4\" má podriadené záznamy v "
                                                   "evidencii školskej dochádzky. Zmena rodného čísla odmietnutá.")
                                        .arg(numbers[0], numbers[1], numbers[2], numbers[3])});
    }
}

void tst_TestZmenaRC::chybaDatabazy()
{
    // A connection whose search path lacks the table: the failure arrives as a database error.
    QSqlDatabase other = TestSupport::adminConnection(QStringLiteral("bez_obce"), QStringLiteral("lindar14"));
    bool thrown = false;
    try {
        // This call passes no message callback; the test only looks at the exception.
        Kontroly::TestZmenaRC(other, QStringLiteral("100101"), QStringLiteral("123"), QStringLiteral("100101"),
                              QStringLiteral("1234"));
    } catch (const DbException &e) {
        thrown = e.error().isValid();
    }
    QVERIFY(thrown);
    DbConnection::close(QStringLiteral("bez_obce"));
}

QTEST_GUILESS_MAIN(tst_TestZmenaRC)
#include "tst_TestZmenaRC.moc"
