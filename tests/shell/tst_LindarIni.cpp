/*
 * Tests LindarIni, the settings object loaded from and saved to the program's ini file. It covers
 * the defaults for a missing file, reading section and key names written in other letter case,
 * picking the election date from the election type and round, and saving without losing keys that
 * another writer stored in between.
 */
#include "IniFile.h"
#include "Installation.h"
#include "LindarIni.h"

#include <QTemporaryDir>
#include <QTest>

class tst_LindarIni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingFileGivesDefaults();
    void readsWindowsLayout();
    void electionDateInForce_data();
    void electionDateInForce();
    void saveKeepsOtherWritersKeys();
};

void tst_LindarIni::missingFileGivesDefaults()
{
    QTemporaryDir root;
    // The root is set so the default backup folder can be checked as Archiv under it.
    qputenv("LINDAR_ROOT", root.path().toUtf8());
    const LindarIni s = LindarIni::load(root.filePath(QStringLiteral("Lindar.ini")));
    QCOMPARE(s.top, 0);
    QCOMPARE(s.left, 0);
    QCOMPARE(s.width, 800);
    QCOMPARE(s.height, 600);
    QCOMPARE(s.logHeight, 100);
    QVERIFY(s.maximized);
    QVERIFY(s.iKalendar);
    QVERIFY(!s.predlohy);
    QCOMPARE(s.userName, QStringLiteral("Admin"));
    QCOMPARE(s.backUpDir, root.filePath(QStringLiteral("Archiv")));
    QVERIFY(s.backupOnExit);
    QCOMPARE(s.druh, 0);
    QCOMPARE(s.connType, 99);
    QVERIFY(!s.connectionConfigured());
    QVERIFY(s.dataPath.isEmpty());
    QVERIFY(s.oznameniaNesvojpr && s.zoznVolPodpis && s.zoznVolSirka && !s.zoznVolVyska && !s.zoznVolUlicnyZV);
}

void tst_LindarIni::readsWindowsLayout()
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("Lindar.ini"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file uses CR LF line ends and names in other letter case, such as [FORM], [params] and
    // DATAPATH, and all of them must still be read.
    f.write("[FORM]\r\nwidth=1024\r\nMaximized=0\r\n[params]\r\nDATAPATH=/srv/data;x\r\nConnType=0\r\n"
            "BackupOnExit=2\r\n[Volby]\r\nOznamenia_NaMeno=1\r\nZoznVol_Vyska=1\r\n");
    f.close();
    const LindarIni s = LindarIni::load(file);
    QCOMPARE(s.width, 1024);
    QVERIFY(!s.maximized);
    QCOMPARE(s.dataPath, QStringLiteral("/srv/data;x"));   // a ";" belongs to the value
    QCOMPARE(s.connType, 0);
    QVERIFY(s.backupOnExit);                              // any non-zero number is true
    QVERIFY(!s.oznameniaNaMeno);                          // never read back
    QVERIFY(s.zoznVolVyska);
}

void tst_LindarIni::electionDateInForce_data()
{
    QTest::addColumn<int>("druh");
    QTest::addColumn<bool>("prez2k");
    QTest::addColumn<QString>("expected");
    // For druh 4, Prez2K selects the second-round date. For druh 1 the first-round date is used
    // even when Prez2K is set.
    QTest::newRow("president, second round") << 4 << true << "29.03.2025";
    QTest::newRow("president, first round") << 4 << false << "15.03.2025";
    QTest::newRow("parliament ignores Prez2K") << 1 << true << "15.03.2025";
}

void tst_LindarIni::electionDateInForce()
{
    QFETCH(int, druh);
    QFETCH(bool, prez2k);
    QFETCH(QString, expected);
    LindarIni s;
    s.druh = druh;
    s.prez2K = prez2k;
    s.datum1K = QStringLiteral("15.03.2025");
    s.datum2K = QStringLiteral("29.03.2025");
    QCOMPARE(s.datumVolieb(), expected);
}

void tst_LindarIni::saveKeepsOtherWritersKeys()
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("Lindar.ini"));
    // s is loaded before the other writer saves, so its own save must merge with the file on disk
    // rather than write only what it held.
    LindarIni s = LindarIni::load(file);

    // Kelmor and a print form write while the main program runs.
    IniFile other(file);
    other.load();
    other.setValue(QStringLiteral("Params"), QStringLiteral("DataPath"), QStringLiteral("/srv/lindar"));
    other.setInt(QStringLiteral("Params"), QStringLiteral("ConnType"), 0);
    other.setValue(QStringLiteral("RBeznEvid"), QStringLiteral("Triedit"), QStringLiteral("2"));
    QVERIFY(other.save());

    s.userName = QStringLiteral("Jana");
    s.oznameniaNaMeno = true;
    QVERIFY(s.save(file));

    IniFile check(file);
    QVERIFY(check.load());
    QCOMPARE(check.value(QStringLiteral("Params"), QStringLiteral("DataPath")), QStringLiteral("/srv/lindar"));
    QCOMPARE(check.value(QStringLiteral("Params"), QStringLiteral("ConnType")), QStringLiteral("0"));
    QCOMPARE(check.value(QStringLiteral("RBeznEvid"), QStringLiteral("Triedit")), QStringLiteral("2"));
    QCOMPARE(check.value(QStringLiteral("Params"), QStringLiteral("UserName")), QStringLiteral("Jana"));
    QCOMPARE(check.value(QStringLiteral("Volby"), QStringLiteral("Oznamenia_NaMeno")), QStringLiteral("1"));
    // Keys that s never changed are written too, such as Maximized with its default of 1.
    QCOMPARE(check.value(QStringLiteral("Form"), QStringLiteral("Maximized")), QStringLiteral("1"));
    QVERIFY(!check.contains(QStringLiteral("Log"), QStringLiteral("Path")));   // blank log folder not written

    // Oznamenia_NaMeno was written as 1 but still loads as false, and the other writer's ConnType
    // 0 survives the save.
    const LindarIni again = LindarIni::load(file);
    QVERIFY(!again.oznameniaNaMeno);
    QCOMPARE(again.connType, 0);
}

QTEST_MAIN(tst_LindarIni)
#include "tst_LindarIni.moc"
