/*
 * Checks the database helpers of ZqFunctions against a scratch schema: the trial connection and
 * its message texts, the empty-table check, reading fields as text, and the CSV field definition
 * built from column types. initTestCase recreates schema zq_test with two tables over a
 * short-lived admin connection, closes that connection, and opens m_db on the same schema for
 * every later test. Qt runs the slots in declaration order, and noRowsAndFieldsAsText depends on
 * that: it expects obce_t empty before it inserts its row. cleanupTestCase drops the m_db handle
 * before closing its named connection and dropping the schema.
 */
#include "AdsErrorText.h"
#include "DbConnection.h"
#include "DbError.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "ZqFunctions.h"

#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace ZqFunctions;

class tst_ZqDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void trialConnection();
    void noRowsAndFieldsAsText();
    void csvFieldDefinition();

private:
    QTemporaryDir m_root;
    QSqlDatabase m_db;
};

void tst_ZqDatabase::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    // Dropping the schema first means tables left by a run that stopped midway cannot make CREATE
    // SCHEMA fail.
    TestSupport::dropSchema(QStringLiteral("zq_test"));
    {
        // The inner block ends the QSqlDatabase and QSqlQuery handles before the named connection
        // is closed below, so no copy of it is still alive at that point.
        QSqlDatabase admin = TestSupport::adminConnection(QStringLiteral("zq_admin"));
        QSqlQuery q(admin);
        QVERIFY(q.exec(QStringLiteral("CREATE SCHEMA zq_test")));
        // The column widths are what csvFieldDefinition expects back, char(6) as $6 and
        // varchar(40) as $40; the integer column of pocty_t is the type that definition rejects.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE zq_test.obce_t (kod char(6), nazov varchar(40))")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE zq_test.pocty_t (kod char(6), pocet integer)")));
    }
    DbConnection::close(QStringLiteral("zq_admin"));
    m_db = TestSupport::adminConnection(QStringLiteral("zq"), QStringLiteral("lindar14"), QStringLiteral("zq_test"));
}

void tst_ZqDatabase::cleanupTestCase()
{
    // The member copy is released before the named connection is closed, so no handle outlives it.
    m_db = QSqlDatabase();
    DbConnection::close(QStringLiteral("zq"));
    TestSupport::dropSchema(QStringLiteral("zq_test"));
}

void tst_ZqDatabase::trialConnection()
{
    const QString notSet = QStringLiteral("[Chyba]...Nie sú nastavené parametre pripojenia k databáze !");
    // Pre-filling the message shows that a failed check overwrites it rather than appending to it
    // or leaving it as it was.
    QString message = QStringLiteral("stará správa");
    QVERIFY(!TestAdsConnection(TestSupport::dataPath(), 2, message));
    QCOMPARE(message, notSet);
    QVERIFY(!TestAdsConnection(QStringLiteral("   "), 0, message));
    QCOMPARE(message, notSet);

    // The private cluster of the data path answers; no password is involved.
    QVERIFY2(TestAdsConnection(TestSupport::dataPath() + QLatin1Char('/'), 0, message), qPrintable(message));
    // Success clears the message instead of keeping the earlier error text.
    QVERIFY(message.isEmpty());

    // A remote server that does not answer.
    QTcpServer closed;
    // Listening and then closing yields a localhost port that was free a moment ago, so a
    // connection to it is refused straight away rather than timing out.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    IniFile ini(m_root.filePath(QStringLiteral("Lindar.ini")));
    ini.setValue(QStringLiteral("Params"), QStringLiteral("ServerHost"), QStringLiteral("127.0.0.1"));
    ini.setInt(QStringLiteral("Params"), QStringLiteral("ServerPort"), port);
    QVERIFY(ini.save());
    // Type 1 with a server path reads host and port from the ini saved above; the refused
    // connection must report the text AdsErrorText gives for 6420.
    QVERIFY(!TestAdsConnection(QStringLiteral("/srv/lindar/"), 1, message));
    QCOMPARE(message, AdsErrorText::text(6420));
}

void tst_ZqDatabase::noRowsAndFieldsAsText()
{
    // The table name is matched without regard to case: Obce_T finds the obce_t created in
    // initTestCase, which is still empty here.
    QVERIFY(ZiadnyZaznam(m_db, QStringLiteral("Obce_T")));
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO obce_t VALUES ('523500', NULL)")));
    QVERIFY(!ZiadnyZaznam(m_db, QStringLiteral("obce_t")));
    QVERIFY(!ZiadnyZaznam(m_db, QStringLiteral("obce_t"), QStringLiteral("kod = :kod"), {{QStringLiteral("kod"), QStringLiteral("523500")}}));
    // The value is bound as a parameter, so the quoted text is compared as a literal kod and
    // matches no row.
    QVERIFY(ZiadnyZaznam(m_db, QStringLiteral("obce_t"), QStringLiteral("kod = :kod"),
                         {{QStringLiteral("kod"), QStringLiteral("x' OR '1'='1")}}));
    // A table name carrying a second statement raises DbException, as an unknown table does,
    // instead of returning a boolean.
    QVERIFY_THROWS_EXCEPTION(DbException, ZiadnyZaznam(m_db, QStringLiteral("obce_t; DROP TABLE obce_t")));
    QVERIFY_THROWS_EXCEPTION(DbException, ZiadnyZaznam(m_db, QStringLiteral("neexistuje")));

    QVERIFY(q.exec(QStringLiteral("SELECT kod, nazov FROM obce_t")));
    QVERIFY(q.next());
    QCOMPARE(GetFieldAsString(q, QStringLiteral("kod")), QStringLiteral("523500"));
    // The NULL inserted for nazov comes back as a null QString.
    QCOMPARE(GetFieldAsString(q, QStringLiteral("nazov")), QString());
    QVERIFY_THROWS_EXCEPTION(DbException, GetFieldAsString(q, QStringLiteral("chyba")));
    QVERIFY(q.exec(QStringLiteral("SELECT '  Nitra '::text AS p_nazov")));
    QVERIFY(q.next());
    // GetParamAsString trims the value: '  Nitra ' becomes 'Nitra'.
    QCOMPARE(GetParamAsString(q, QStringLiteral("p_nazov")), QStringLiteral("Nitra"));
}

void tst_ZqDatabase::csvFieldDefinition()
{
    // The recorder collects the warnings shown by TableCsvFieldDef, so they can be compared below.
    RecordingDialogs dialogs;
    // Each column becomes name:$width from its declared length, and the columns are joined by
    // commas in table order.
    QCOMPARE(TableCsvFieldDef(m_db, QStringLiteral("obce_t")), QStringLiteral("kod:$6,nazov:$40"));
    // A single column of another type (pocet integer) makes the whole result empty and raises
    // exactly one warning naming that column.
    QCOMPARE(TableCsvFieldDef(m_db, QStringLiteral("pocty_t")), QString());
    QCOMPARE(dialogs.warnings, QStringList{QStringLiteral("pocet iny Typ !!!")});
}

QTEST_MAIN(tst_ZqDatabase)
#include "tst_ZqDatabase.moc"
