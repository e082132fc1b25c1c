/*
 * Tests KodrixSeeder. parse takes CP1250 bytes and splits them into records at line ends and into
 * fields at semicolons. Quoted fields may hold semicolons, doubled quotes and line breaks.
 * seedFile finds a file in a folder from its name without extension, ignoring letter case, and
 * returns empty when none matches.
 */
#include "Cp1250.h"
#include "KodrixSeeder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_KodrixSeeder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void seedFileIgnoresCase();
};

using Records = QList<QStringList>;

void tst_KodrixSeeder::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");
    QTest::newRow("CR LF lines") << "\"1\";\"Bratislavský kraj\"\r\n\"2\";\"Trnavský kraj\"\r\n"
                                 << Records{{"1", "Bratislavský kraj"}, {"2", "Trnavský kraj"}};
    QTest::newRow("empty fields") << "\"101\";\"\";\"\"\r\n" << Records{{"101", "", ""}};
    QTest::newRow("separator and quote inside") << "\"a;b\";\"say \"\"hi\"\"\"\r\n"
                                                << Records{{"a;b", "say \"hi\""}};
    QTest::newRow("line break inside quotes") << "\"x\r\ny\";\"z\"\r\n" << Records{{"x\r\ny", "z"}};
    // Blank lines produce no record, and the last record needs no line end. The unquoted 3 is read
    // as it stands.
    QTest::newRow("no final line end, blank lines") << "\r\n\"1\"\r\n\r\n\"2\";3" << Records{{"1"}, {"2", "3"}};
    // A bare LF also ends a line, and a trailing semicolon yields a final empty field.
    QTest::newRow("unquoted and empty last field") << "12;;\"a\";\n" << Records{{"12", "", "a", ""}};
}

void tst_KodrixSeeder::parse()
{
    QFETCH(QString, text);
    QFETCH(Records, records);
    // The text is first encoded to CP1250, which is the form parse reads.
    QCOMPARE(KodrixSeeder::parse(Cp1250::encode(text)), records);
}

void tst_KodrixSeeder::seedFileIgnoresCase()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("IdO_BaKe.csv")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The stored name IdO_BaKe.csv is found from the lowercase ido_bake, and the full path is
    // returned.
    QCOMPARE(KodrixSeeder::seedFile(dir.path(), QStringLiteral("ido_bake")), f.fileName());
    QVERIFY(KodrixSeeder::seedFile(dir.path(), QStringLiteral("Kraje")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_KodrixSeeder)
#include "tst_KodrixSeeder.moc"
