/*
 * Checks SqlGuard's functions on their own, with no database or window: findWord's whole-word
 * search, keywordScan's fixed list of refused words, and singleReadingStatement, which gives back
 * either a finding or the single statement to run. Each slot is driven by a data table, and an
 * empty expected word means the text is admitted.
 */
#include "SqlGuard.h"

#include <QTest>

// The two checks a query passes before it runs: the visible keyword scan and the lexer behind it.
class tst_SqlGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void containsWord_data();
    void containsWord();
    void keywordScan_data();
    void keywordScan();
    void lexer_data();
    void lexer();
};

void tst_SqlGuard::containsWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("at");
    // findWord compares without regard to case and returns the offset in the given text, or -1.
    QTest::newRow("lower case counts") << "select * from Osoby" << "SELECT" << 0;
    QTest::newRow("mixed case") << "x = 'Delete'" << "DELETE" << 5;
    // An underscore separates words, so DELETE after x_ is found at 9. Letters, digits and
    // accented letters join the word instead, so DELETE2 is skipped and the second DELETE is found
    // at 8.
    QTest::newRow("underscore separates") << "SELECT x_DELETE" << "DELETE" << 9;
    QTest::newRow("longer word is not the word") << "SELECT Updated_At" << "UPDATE" << -1;
    QTest::newRow("accented letter joins the word") << "SELECTá 1" << "SELECT" << -1;
    QTest::newRow("digit joins the word") << "DELETE2 DELETE" << "DELETE" << 8;
    QTest::newRow("at the end") << "a;delete" << "DELETE" << 2;
    // The upper-case form of ß is two letters; the expected offset 2 shows that offsets refer to
    // the given text and not to an upper-cased copy.
    QTest::newRow("a longer upper-cased letter before it keeps offsets") << "ß DELETE" << "DELETE" << 2;
}

void tst_SqlGuard::containsWord()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, at);
    QCOMPARE(SqlGuard::findWord(text, word), qsizetype(at));
}

void tst_SqlGuard::keywordScan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");    // empty: passes
    QTest::addColumn<int>("start");
    // keywordScan requires SELECT and then refuses the listed words even inside strings; start is
    // the word's offset, or -1.
    QTest::newRow("plain select") << "select * from Osoby" << "" << -1;
    QTest::newRow("no select") << "TABLE Osoby" << "SELECT" << -1;
    QTest::newRow("word in a string") << "SELECT * FROM Osoby WHERE Priezv = 'Delete'" << "DELETE" << 36;
    // The fixed order decides, not the place in the text.
    QTest::newRow("update before insert reports insert") << "SELECT 1; update x; insert into y" << "INSERT" << 20;
    // Comments are scanned too: CREATE is found at 12, inside '-- create'.
    QTest::newRow("create in a comment") << "SELECT 1 -- create" << "CREATE" << 12;
    // Updated_At contains UPDATE only as part of a longer word, so it passes.
    QTest::newRow("updated_at passes") << "SELECT Updated_At FROM t" << "" << -1;
}

void tst_SqlGuard::keywordScan()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, start);
    const SqlGuard::Finding f = SqlGuard::keywordScan(text);
    QCOMPARE(f.word, word);
    QCOMPARE(f.start, qsizetype(start));
    // ok() holds exactly when no word was found.
    QCOMPARE(f.ok(), word.isEmpty());
}

void tst_SqlGuard::lexer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");        // empty: admitted
    QTest::addColumn<QString>("selected");    // the text the finding points at
    QTest::addColumn<QString>("statement");   // what runs when admitted

    // A second statement is refused by naming its first word, and an empty statement means nothing
    // runs.
    QTest::newRow("second statement") << "SELECT 1; DROP TABLE Okrsky" << "DROP" << "DROP" << "";
    QTest::newRow("copy to program") << "COPY (SELECT 1) TO PROGRAM 'touch x'" << "COPY" << "COPY" << "";
    QTest::newRow("explain") << "explain SELECT 1" << "EXPLAIN" << "explain" << "";
    // Refused functions are caught when called, even quoted or schema-qualified. The selection
    // covers the name as written, including the quotes of "set_config" and the case of LO_Unlink.
    QTest::newRow("set_config lifts the limits") << "SELECT set_config('role', 'none', true)" << "SET_CONFIG"
                                                 << "set_config" << "";
    QTest::newRow("quoted set_config") << "SELECT pg_catalog.\"set_config\"('statement_timeout', '0', true)"
                                       << "SET_CONFIG" << "\"set_config\"" << "";
    QTest::newRow("advisory lock, qualified") << "SELECT pg_catalog.pg_advisory_lock (1)" << "PG_ADVISORY_LOCK"
                                              << "pg_advisory_lock" << "";
    QTest::newRow("large object") << "SELECT LO_Unlink(16400)" << "LO_UNLINK" << "LO_Unlink" << "";
    // Names that only begin like refused functions, and names that are not calls, pass unchanged.
    QTest::newRow("names that are not calls pass") << "SELECT lo_id, ts_stat, lower('a') FROM t"
                                                   << "" << "" << "SELECT lo_id, ts_stat, lower('a') FROM t";
    // The blanks, extra semicolons and trailing comment around a single statement are cut from
    // what runs.
    QTest::newRow("trailing semicolon and comment") << "  SELECT 1 ;; -- end\n" << "" << "" << "SELECT 1";
    QTest::newRow("semicolon in a string") << "SELECT ';' AS a" << "" << "" << "SELECT ';' AS a";
    // Semicolons inside plain, escape and dollar-quoted strings, in quoted names and in comments
    // are not statement ends, so the text runs exactly as written.
    QTest::newRow("semicolon in an escape string") << "SELECT E'\\';' AS a" << "" << "" << "SELECT E'\\';' AS a";
    QTest::newRow("semicolon in a dollar quote") << "SELECT $x$; DROP$x$" << "" << "" << "SELECT $x$; DROP$x$";
    QTest::newRow("semicolon in a quoted name") << "SELECT 1 AS \";\"" << "" << "" << "SELECT 1 AS \";\"";
    // Block comments nest, so everything up to the outer closing mark is skipped and only SELECT 1
    // remains.
    QTest::newRow("nested block comment") << "/* a /* ; */ ; */ SELECT 1" << "" << "" << "SELECT 1";
    QTest::newRow("line comment inside") << "SELECT 1 -- ; DROP\n, 2" << "" << "" << "SELECT 1 -- ; DROP\n, 2";
    // WITH, a parenthesised query, VALUES and TABLE all count as reading statements.
    QTest::newRow("with") << "WITH a AS (SELECT 1) SELECT * FROM a" << "" << "" << "WITH a AS (SELECT 1) SELECT * FROM a";
    QTest::newRow("parenthesised") << "(SELECT 1) UNION (SELECT 2)" << "" << "" << "(SELECT 1) UNION (SELECT 2)";
    QTest::newRow("values") << "VALUES (1), (2)" << "" << "" << "VALUES (1), (2)";
    QTest::newRow("table") << "TABLE osoby" << "" << "" << "TABLE osoby";
    // A comment alone holds no statement and is reported as a missing SELECT, with nothing
    // selected.
    QTest::newRow("only a comment") << "-- SELECT" << "SELECT" << "" << "";
}

void tst_SqlGuard::lexer()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, selected);
    QFETCH(QString, statement);
    const SqlGuard::Statement s = SqlGuard::singleReadingStatement(text);
    QCOMPARE(s.finding.word, word);
    // Only rows that name a selection check the finding's start and length against the text.
    if (!selected.isEmpty())
        QCOMPARE(text.mid(s.finding.start, s.finding.length), selected);
    QCOMPARE(s.statement, statement);
}

QTEST_GUILESS_MAIN(tst_SqlGuard)
#include "tst_SqlGuard.moc"
