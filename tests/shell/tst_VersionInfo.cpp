/*
 * Unit tests for comparing version strings part by part, for deciding whether the running
 * program's version stamp is older than a stored record, for splitting versions and parsing dates,
 * and for the version record kept in a file. Each data-driven slot pairs with a _data table, and
 * QTest runs the body once per row.
 */
#include "VersionInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_VersionInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compareVersions_data();
    void compareVersions();
    void older_data();
    void older();
    void identity();
    void fileRecord();
};

void tst_VersionInfo::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("majorMinorSign");
    QTest::newRow("equal") << "1.4.0.0" << "1.4.0.0" << 0 << 0;
    QTest::newRow("last part") << "1.4.0.0" << "1.4.0.1" << -1 << 0;
    // Parts compare as numbers, not as text: 10 > 9 here, although "1.1" sorts before "1.9" as a
    // string.
    QTest::newRow("1.10 is newer than 1.9") << "1.10.0.0" << "1.9.0.0" << 1 << 1;
    QTest::newRow("missing parts count as 0") << "1.4" << "1.4.0.0" << 0 << 0;
    QTest::newRow("minor") << "1.4.0.0" << "1.5.0.0" << -1 << -1;
    QTest::newRow("build 10 after 9") << "1.4.0.10" << "1.4.0.9" << 1 << 0;
}

void tst_VersionInfo::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    QFETCH(int, majorMinorSign);
    QCOMPARE(VersionInfo::compareVersions(a, b), sign);
    // Swapping the arguments must flip the sign, so each row also checks the comparison the other
    // way round.
    QCOMPARE(VersionInfo::compareVersions(b, a), -sign);
    QCOMPARE(VersionInfo::compareMajorMinor(a, b), majorMinorSign);
}

void tst_VersionInfo::older_data()
{
    QTest::addColumn<QString>("recordVersion");
    QTest::addColumn<QString>("recordDate");
    QTest::addColumn<bool>("older");
    // This pair is what an empty file record reads as (see fileRecord), so a program without a
    // record is never reported as older.
    QTest::newRow("no record") << "0.0.0.0" << "31.12.1989" << false;
    QTest::newRow("newer record") << "1.4.0.1" << "01.01.2020" << true;
    QTest::newRow("same, later date") << "1.4.0.0" << "02.06.2024" << true;
    QTest::newRow("same, same date") << "1.4.0.0" << "01.06.2024" << false;
    QTest::newRow("same, earlier date") << "1.4.0.0" << "31.05.2024" << false;
    QTest::newRow("same, unreadable date") << "1.4.0.0" << "x" << false;
    QTest::newRow("older record") << "1.3.9.9" << "01.01.2030" << false;
}

void tst_VersionInfo::older()
{
    QFETCH(QString, recordVersion);
    QFETCH(QString, recordDate);
    QFETCH(bool, older);
    QCOMPARE(VersionInfo::isOlder({QStringLiteral("1.4.0.0"), QStringLiteral("01.06.2024")}, {recordVersion, recordDate}),
             older);
}

void tst_VersionInfo::identity()
{
    // A three-part version is padded to four parts for fileVersion, and major and minor come from
    // its first two parts.
    const ProgramIdentity id = ProgramIdentity::fromVersion(QStringLiteral("1.4.0"), QStringLiteral("01.06.2024"));
    QCOMPARE(id.fileVersion, QStringLiteral("1.4.0.0"));
    QCOMPARE(id.major, 1);
    QCOMPARE(id.minor, 4);
    QCOMPARE(VersionInfo::majorMinor(QStringLiteral("1.10.2.3")), QStringLiteral("1.10"));
    // An impossible day of the month does not produce an invalid QDate; parseDate returns the
    // fixed fallback date compared here.
    QCOMPARE(VersionInfo::parseDate(QStringLiteral("31.02.2024")), QDate(1899, 12, 30));
}

void tst_VersionInfo::fileRecord()
{
    QTemporaryDir dir;
    // The record is a file named versioninfo.inf in the given folder, which ends with a slash.
    // Reading it before anything is written gives the default stamp, not an error.
    const VersionRecord record = VersionRecord::file(dir.path() + QLatin1Char('/'));
    const VersionStamp empty = record.read();
    QCOMPARE(empty.version, QStringLiteral("0.0.0.0"));
    QCOMPARE(empty.date, QStringLiteral("31.12.1989"));
    QVERIFY(record.write({QStringLiteral("1.4.0.0"), QStringLiteral("01.06.2024")}));
    QFile f(dir.filePath(QStringLiteral("versioninfo.inf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // On failure, the message prints the whole file text so a wrong section or key is visible.
    QVERIFY2(text.contains("[Lindar]") && text.contains("Version=1.4.0.0") && text.contains("Date=01.06.2024"),
             text.constData());
    QCOMPARE(record.read().version, QStringLiteral("1.4.0.0"));
}

QTEST_GUILESS_MAIN(tst_VersionInfo)
#include "tst_VersionInfo.moc"
