/*
 * Checks three small parts that read outside input. DictionaryLocator turns a dictionary path into
 * a kind, data folder, schema and database. CreatorArgs accepts a program's arguments only in the
 * expected count and types, and for the dictionary kind it is given. IniFile saves must keep keys
 * that another writer saved to the same file in the meantime. The data-driven slots pair each
 * input with its expected result.
 */
#include "CreatorArgs.h"
#include "DictionaryLocator.h"
#include "IniFile.h"

#include <QTemporaryDir>
#include <QTest>

class tst_DictionaryLocator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void locate_data();
    void locate();
    void creatorArgs_data();
    void creatorArgs();
    void iniKeepsOtherWriters();
};

void tst_DictionaryLocator::locate_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dataPath");
    QTest::addColumn<QString>("schema");

    // Kinds travel as ints because the table column is int; locate casts its result the same way
    // before comparing.
    const int muni = int(DictionaryLocation::Kind::Municipality);
    const int codes = int(DictionaryLocation::Kind::CodeLists);
    const int invalid = int(DictionaryLocation::Kind::Invalid);
    QTest::newRow("municipality") << "/data/Lindar-14/523500/Lindar.add" << muni << "/data" << "obec_523500";
    // A trailing ;D after the file name is dropped before the path is read.
    QTest::newRow("alias suffix") << "/data/Lindar-14/523500/Lindar.add;D" << muni << "/data" << "obec_523500";
    // Backslashes become slashes and the file name matches in any case; the data path is
    // everything before Lindar-14.
    QTest::newRow("windows separators") << "C:\\Tarvo\\Data\\Lindar-14\\523500\\lindar.ADD" << muni << "C:/Tarvo/Data"
                                        << "obec_523500";
    // Kodrix.add directly under the version folder is the code-list dictionary, with its own fixed
    // schema.
    QTest::newRow("code lists") << "/data/Lindar-14/Kodrix.add;D" << codes << "/data" << "linktokodrix";
    // The municipality folder must be exactly six digits; any other character, such as the quote
    // and semicolon two rows down, makes the path invalid, so only digits reach the schema name.
    QTest::newRow("code not six digits") << "/data/Lindar-14/12a456/Lindar.add" << invalid << "" << "";
    QTest::newRow("code too short") << "/data/Lindar-14/52350/Lindar.add" << invalid << "" << "";
    QTest::newRow("injection in code") << "/data/Lindar-14/5235\";x/Lindar.add" << invalid << "" << "";
    QTest::newRow("other file") << "/data/Lindar-14/523500/Other.add" << invalid << "" << "";
    QTest::newRow("no version folder") << "/data/523500/Lindar.add" << invalid << "" << "";
    QTest::newRow("empty") << "" << invalid << "" << "";
    QTest::newRow("only suffix") << ";D" << invalid << "" << "";
}

void tst_DictionaryLocator::locate()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, dataPath);
    QFETCH(QString, schema);
    const DictionaryLocation loc = DictionaryLocator::locate(path);
    QCOMPARE(int(loc.kind), kind);
    // An invalid location is checked only for its kind; for a valid one the database is always
    // lindar14.
    if (loc.isValid()) {
        QCOMPARE(loc.dataPath, dataPath);
        QCOMPARE(loc.schema, schema);
        QCOMPARE(loc.database, QStringLiteral("lindar14"));
    }
}

void tst_DictionaryLocator::creatorArgs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("municipality");
    QTest::addColumn<bool>("valid");

    const QString muni = QStringLiteral("/d/Lindar-14/523500/Lindar.add");
    const QString codes = QStringLiteral("/d/Lindar-14/Kodrix.add;D");
    // Two or three arguments are accepted, and the second must be 0 or 1.
    QTest::newRow("three arguments") << QStringList{muni, "0", "Lindar"} << true << true;
    QTest::newRow("two arguments") << QStringList{muni, "1"} << true << true;
    // Valid because the kind asked for is code lists, which matches the Kodrix path, suffix
    // included.
    QTest::newRow("code lists with suffix") << QStringList{codes, "0", "Lindar"} << false << true;
    QTest::newRow("one argument") << QStringList{muni} << true << false;
    QTest::newRow("four arguments") << QStringList{muni, "0", "Lindar", "x"} << true << false;
    QTest::newRow("type 2") << QStringList{muni, "2", "Lindar"} << true << false;
    QTest::newRow("type x") << QStringList{muni, "x", "Lindar"} << true << false;
    QTest::newRow("empty path") << QStringList{"", "0", "Lindar"} << true << false;
    QTest::newRow("bad code") << QStringList{"/d/Lindar-14/12a456/Lindar.add", "0"} << true << false;
    // The same code-list path asked for as a municipality is refused, so a program cannot open the
    // other kind of dictionary.
    QTest::newRow("other program's dictionary") << QStringList{codes, "0"} << true << false;
}

void tst_DictionaryLocator::creatorArgs()
{
    QFETCH(QStringList, args);
    QFETCH(bool, municipality);
    QFETCH(bool, valid);
    const CreatorArgs a = CreatorArgs::parse(args, municipality ? DictionaryLocation::Kind::Municipality
                                                                : DictionaryLocation::Kind::CodeLists);
    QCOMPARE(a.valid, valid);
    // The refusal text is one fixed sentence, whatever the reason.
    QCOMPARE(CreatorArgs::invalidMessage(), QStringLiteral("Nesúhlasí počet a(lebo) typ vstupných parametrov"));
}

void tst_DictionaryLocator::iniKeepsOtherWriters()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lindar.ini"));
    IniFile mine(path);
    // load's result is ignored because the file does not exist yet.
    mine.load();
    mine.setValue(QStringLiteral("Params"), QStringLiteral("DataPath"), QStringLiteral("C:\\Data;x"));
    QVERIFY(mine.save());

    IniFile other(path);
    QVERIFY(other.load());
    // Section and key match in any case, and the backslash and semicolon in the value read back as
    // written.
    QCOMPARE(other.value(QStringLiteral("PARAMS"), QStringLiteral("datapath")), QStringLiteral("C:\\Data;x"));
    other.setInt(QStringLiteral("Params"), QStringLiteral("ConnType"), 1);
    QVERIFY(other.save());

    // mine still holds its content from before other saved; this save must keep the ConnType other
    // wrote.
    mine.setBool(QStringLiteral("Params"), QStringLiteral("Kalendar"), true);
    QVERIFY(mine.save());
    IniFile check(path);
    QVERIFY(check.load());
    QCOMPARE(check.intValue(QStringLiteral("Params"), QStringLiteral("ConnType"), 0), 1);
    QCOMPARE(check.boolValue(QStringLiteral("Params"), QStringLiteral("Kalendar"), false), true);
}

QTEST_GUILESS_MAIN(tst_DictionaryLocator)
#include "tst_DictionaryLocator.moc"
