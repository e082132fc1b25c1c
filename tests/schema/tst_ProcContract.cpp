/*
 * Checks that the client's procedure table, Procs::all(), matches the functions of a freshly
 * created municipality dictionary on the server. initTestCase builds that dictionary in a fresh
 * data root and opens the admin connection "contract", which db() later looks up by name. Every
 * test then reads pg_proc in schema obec_524120. procedures runs once per table entry and compares
 * its argument defaults, its return kind and the ordered mode, name and type of every argument.
 * noProcedureWithoutTable checks the reverse: every server function named like a procedure must
 * appear in the table.
 */
#include "Procs.h"
#include "SchemaTestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The client's tables of the stored procedures against the functions of a freshly created
// dictionary: the same procedures, each with its parameters and result columns in the same order,
// of the same types, every parameter with a default.
class tst_ProcContract : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void procedures_data();
    void procedures();
    void noProcedureWithoutTable();

private:
    static QString schema() { return QStringLiteral("obec_524120"); }
    QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("contract")); }
    QTemporaryDir m_root;
};

namespace {
// Gives the spelling that format_type uses for the server type, so the expected lines compare as
// plain strings. A type not listed here yields an empty name, and the comparison then fails.
QString typeName(Procs::Type t)
{
    switch (t) {
    case Procs::Type::Char: return QStringLiteral("character");
    case Procs::Type::Memo: return QStringLiteral("text");
    case Procs::Type::Bool: return QStringLiteral("boolean");
    case Procs::Type::Short: return QStringLiteral("smallint");
    case Procs::Type::Int: return QStringLiteral("integer");
    case Procs::Type::Date: return QStringLiteral("date");
    }
    return {};
}
} // namespace

void tst_ProcContract::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::createMunicipality(QStringLiteral("524120"));
    TestSupport::adminConnection(QStringLiteral("contract"));
}

void tst_ProcContract::cleanupTestCase()
{
    TestSupport::dropSchema(schema());
}

void tst_ProcContract::procedures_data()
{
    QTest::addColumn<int>("index");
    // One data row per procedure, named after it and carrying only its index, so a failure names
    // the procedure and procedures() reads the entry back from the table.
    for (int i = 0; i < Procs::all().size(); ++i)
        QTest::newRow(Procs::all().at(i).name) << i;
}

void tst_ProcContract::procedures()
{
    QFETCH(int, index);
    const Procs::Info &info = Procs::all().at(index);

    // Builds one "mode name type" line per field in declaration order: In fields get mode i, all
    // others t (a column of RETURNS TABLE). Names are lowercased as the server folds unquoted
    // identifiers; for example an In Int field IdObce gives "i idobce integer".
    QStringList expected;
    int inputs = 0;
    for (const Procs::Field &f : info.fields) {
        const bool in = f.source == Procs::Source::In;
        inputs += in ? 1 : 0;
        expected << QStringLiteral("%1 %2 %3").arg(in ? QStringLiteral("i") : QStringLiteral("t"),
                                                  QString::fromLatin1(f.name).toLower(), typeName(f.type));
    }

    QSqlQuery q(db());
    // proallargtypes is null when every argument is IN, so the query falls back to proargtypes and
    // reads a null mode as i. WITH ORDINALITY keeps declaration order, and the lines are joined
    // with '|' for the split below.
    q.prepare(QStringLiteral(
        "SELECT p.pronargdefaults, p.proretset, p.prorettype = 'void'::regtype,"
        "       (SELECT string_agg(coalesce(p.proargmodes[u.i]::text, 'i') || ' ' || p.proargnames[u.i] || ' '"
        "                          || format_type(u.t, NULL), '|' ORDER BY u.i)"
        "          FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY u(t, i))"
        "  FROM pg_proc p WHERE p.pronamespace = :s::regnamespace AND p.proname = lower(:n)"));
    q.bindValue(QStringLiteral(":s"), schema());
    q.bindValue(QStringLiteral(":n"), QString::fromLatin1(info.name));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY2(q.next(), "the dictionary has no such procedure");
    // Every input must carry a default, so the count of defaults equals the count of In fields.
    QCOMPARE(q.value(0).toInt(), inputs);
    // A reading procedure must return a set and any other must return void; checking both catches
    // a set-returning writer as well as a scalar reader.
    QCOMPARE(q.value(1).toBool(), info.reads);
    QCOMPARE(q.value(2).toBool(), !info.reads);
    QCOMPARE(q.value(3).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts), expected);
    // A second row means overloads sharing the name, which a call by name could not tell apart.
    QVERIFY2(!q.next(), "the procedure is overloaded");
}

// Procedures are the dictionary's sp_* and Get* functions; SQL functions such as
// Get_New_Stahov_PorCis are not.
void tst_ProcContract::noProcedureWithoutTable()
{
    // Lowercased to match the folded names that pg_proc stores.
    QStringList known;
    for (const Procs::Info &info : Procs::all())
        known << QString::fromLatin1(info.name).toLower();
    QSqlQuery q(db());
    // The backslash keeps _ literal, since LIKE would otherwise treat it as a wildcard. Names
    // starting with get but not get_ count as procedures, so helpers such as get_... need no table
    // entry.
    q.prepare(QStringLiteral("SELECT p.proname FROM pg_proc p WHERE p.pronamespace = :s::regnamespace"
                             "   AND (p.proname LIKE 'sp\\_%' OR (p.proname LIKE 'get%' AND p.proname NOT LIKE 'get\\_%'))"
                             " ORDER BY 1"));
    q.bindValue(QStringLiteral(":s"), schema());
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // Collects every matching server function absent from the table; the failure message lists
    // them all.
    QStringList missing;
    while (q.next())
        if (!known.contains(q.value(0).toString()))
            missing << q.value(0).toString();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(tst_ProcContract)
#include "tst_ProcContract.moc"
