/*
 * Checks that ScriptRunner::split cuts an SQL script into statements at semicolons. Semicolons
 * inside single-quoted strings, double-quoted names, dollar-quoted bodies and comments do not
 * split. Empty statements and the ending semicolons are dropped, and each statement records the
 * line where it starts. It also checks that substitute fills ${NAME} placeholders everywhere,
 * including inside dollar quotes, and throws std::invalid_argument for a name it has no value for.
 */
#include "ScriptRunner.h"

#include <QTest>

class tst_ScriptRunner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void lines();
    void substitute();
};

void tst_ScriptRunner::split_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");

    QTest::newRow("plain") << "CREATE TABLE a(x int);\nINSERT INTO a VALUES (1);"
                           << QStringList{"CREATE TABLE a(x int)", "INSERT INTO a VALUES (1)"};
    QTest::newRow("no final semicolon") << "SELECT 1;SELECT 2" << QStringList{"SELECT 1", "SELECT 2"};
    // A doubled quote inside a string is an escaped quote, so the string stays open through
    // 'it''s;'.
    QTest::newRow("semicolon in string") << "INSERT INTO t VALUES ('a;b', 'it''s;');SELECT 1;"
                                         << QStringList{"INSERT INTO t VALUES ('a;b', 'it''s;')", "SELECT 1"};
    QTest::newRow("semicolon in quoted name") << "SELECT 1 AS \"x;y\";" << QStringList{"SELECT 1 AS \"x;y\""};
    QTest::newRow("dollar body") << "CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql;SELECT 2;"
                                 << QStringList{"CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql",
                                                "SELECT 2"};
    // Only the matching tag closes a dollar quote, so the inner $$;$$ and its semicolon stay
    // inside the $body$ block.
    QTest::newRow("tagged dollar body") << "DO $body$ BEGIN PERFORM 1; PERFORM $$;$$; END $body$;"
                                        << QStringList{"DO $body$ BEGIN PERFORM 1; PERFORM $$;$$; END $body$"};
    // A leading comment stays attached to the statement after it. A tail that holds only a comment
    // yields no statement.
    QTest::newRow("comments") << "-- first; comment\nSELECT 1; /* block; */ SELECT 2;\n-- trailing;"
                              << QStringList{"-- first; comment\nSELECT 1", "/* block; */ SELECT 2"};
    // A $ followed by a digit is a positional parameter, not the start of a dollar quote.
    QTest::newRow("positional parameter is no dollar quote") << "SELECT $1 + $2;" << QStringList{"SELECT $1 + $2"};
    QTest::newRow("empty statements") << ";;\n;SELECT 1;;" << QStringList{"SELECT 1"};
}

void tst_ScriptRunner::split()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QStringList got;
    for (const auto &s : ScriptRunner::split(script))
        got << s.text;
    QCOMPARE(got, statements);
}

void tst_ScriptRunner::lines()
{
    const auto statements = ScriptRunner::split(QStringLiteral("SELECT 1;\n\n-- note\nSELECT\n 'a\nb';\nSELECT 3;"));
    QCOMPARE(statements.size(), 3);
    QCOMPARE(statements.at(0).line, 1);
    QCOMPARE(statements.at(1).line, 4);
    QCOMPARE(statements.at(2).line, 7);
}

void tst_ScriptRunner::substitute()
{
    // Values are inserted verbatim, quotes and all, so quoting is left to the caller.
    const QHash<QString, QString> values{{"SCHEMA", "\"obec_523500\""}, {"NAME", "'x'"}};
    QCOMPARE(ScriptRunner::substitute(QStringLiteral("GRANT USAGE ON SCHEMA ${SCHEMA} TO ${NAME}; $$ ${SCHEMA} $$"), values),
             QStringLiteral("GRANT USAGE ON SCHEMA \"obec_523500\" TO 'x'; $$ \"obec_523500\" $$"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ScriptRunner::substitute(QStringLiteral("${MISSING}"), values));
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_ScriptRunner)
#include "tst_ScriptRunner.moc"
