/*
 * Prints the user list and fills the certificate table against municipality schema obec_524990,
 * which initTestCase creates once. userList makes three users through sp_CreateNewUser, reads
 * v_Users through a QSortFilterProxyModel as the users grid does, and prints that proxy with the
 * shipped uzivatelia.pts template, comparing the PDF's flattened text. certificatePrintTable fills
 * the VPreukaz temporary table from one query row and reads it back through ReportData::fromTable.
 * cleanupTestCase closes both named connections the tests open before dropping the schema.
 */
#include "DbCall.h"
#include "DbConnection.h"
#include "LoginRoles.h"
#include "PdfCheck.h"
#include "ReportError.h"
#include "ReportPainter.h"
#include "SchemaTestSupport.h"
#include "Sestava.h"
#include "TestSupport.h"
#include "VPreukazTemp.h"

#include <QDate>
#include <QDir>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The user list as the users grid prints it, from the users view of a municipality made by the
// creator's own run, with users made as the user administration makes them.
class tst_UserListPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void userList();
    void certificatePrintTable();

private:
    QTemporaryDir m_root;
};

namespace {
const QString kSchema = QStringLiteral("obec_524990");
}

void tst_UserListPrint::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::createMunicipality(QStringLiteral("524990"));
}

void tst_UserListPrint::cleanupTestCase()
{
    // These are the connection names passed to adminConnection in the two tests.
    DbConnection::close("ulp");
    DbConnection::close("ulp_obec");
    TestSupport::dropSchema(kSchema);
}

void tst_UserListPrint::userList()
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath("DEFAULT/REPORT"));
    QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/uzivatelia.pts"),
                        root.filePath("DEFAULT/REPORT/uzivatelia.pts")));
    QSqlDatabase db = TestSupport::adminConnection("ulp_obec", "lindar14", kSchema);
    struct User { const char *name; bool edit; bool disabled; };
    // The password is stored as the verifier LoginRoles derives from it and the loaded secrets, as
    // user administration stores it.
    for (const User &u : {User{"Simkova", false, false}, User{"Editor", true, false}, User{"Ziak", false, true}})
        DbCall(db, QStringLiteral("sp_CreateNewUser"))
            .set(QStringLiteral("UserName"), QString::fromLatin1(u.name))
            .set(QStringLiteral("Password"), LoginRoles::verifier(QStringLiteral("heslo"), Secrets::load()))
            .set(QStringLiteral("isEdit"), u.edit)
            .set(QStringLiteral("Disabled"), u.disabled)
            .exec();

    QSqlQueryModel model;
    QSqlQuery q(db);
    // Comparing upper(btrim(Name)) hides the PUBLIC account whatever its case or padding.
    q.prepare("SELECT Name, Logins_Disabled, IsAdmin, isPower, isPublic FROM v_Users "
              "WHERE upper(btrim(Name)) <> :hidden ORDER BY Name");
    q.bindValue(":hidden", "PUBLIC");
    QVERIFY(q.exec());
    model.setQuery(std::move(q));
    // The grid's filter: a list narrowed to names with "i".
    QSortFilterProxyModel grid;
    grid.setSourceModel(&model);
    grid.setFilterKeyColumn(0);
    // The filter is case sensitive, as QSortFilterProxyModel's default is. "Admin" is kept too: it
    // was made with the schema, not here.
    grid.setFilterFixedString("i");
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row;
        // There are five columns, in the order of the SELECT: name, disabled, admin, power,
        // public.
        for (int c = 0; c < 5; ++c)
            row << grid.index(r, c).data().toString();
        rows << row.join(QLatin1Char('|'));
    }
    QCOMPARE(rows, QStringList({"Admin|false|true|true|true", "Editor|false|false|true|true",
                                "Simkova|false|false|false|true", "Ziak|true|false|false|true"}));

    Sestava s;
    s.setRoot(root.path());
    s.ReportName = "REPORT\\uzivatelia.pts";
    s.SetDataSource(ReportData::fromModel(&grid));
    // The standard parameter prints in the header as "Obec Lúčky".
    s.SetSestavaStandardParam({"Obec", "Lúčky"});
    // The subset prints as "Name LIKE '%i%'". Only the proxy narrows the rows; this line adds the
    // caption.
    s.appendPodmnozina({{"Name", "i"}});
    s.DoplnChybajucuPredlohu();   // the working copy is missing: it comes from DEFAULT\REPORT
    const QString pdf = root.filePath("uzivatelia.pdf");
    ReportPainter::exportPdf(*s.prepareLayout(), pdf);
    const QString text = PdfCheck::flat(pdf);
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    // There are four rows and one page, and the date is today's in dd.MM.yyyy, so the expected
    // text is built at run time.
    QCOMPARE(text, QStringLiteral("Obec Lúčky Zoznam používateľov databázy Tarvo - Lindar Podmnožina: Name LIKE '%i%' "
                                  "Prihlasovacie meno používateľa Zakázaný Adm. Edit. Prez. Admin Editor Simkova Ziak "
                                  "Počet záznamov: 4 Vytlačené %1 Strana 1 z 1").arg(today));
    // Setting LINDAR_KEEP_PDF to a path keeps a copy of the printed file for inspection.
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("LINDAR_KEEP_PDF"));
}

void tst_UserListPrint::certificatePrintTable()
{
    QSqlDatabase db = TestSupport::adminConnection("ulp");
    RecordingDialogs dialogs;
    QVERIFY(VPreukazTemp::CreateTemporaryTable_VPreukaz(db));
    QSqlQuery q(db);
    // The query's names are mapped into the table's columns. Ulica lands in TP_Ulica and
    // CisOrienZn in TP_CisOrienZn, Priezv keeps its name, Neznamy has no column, and Okrsok is not
    // given, so it stays null.
    QVERIFY(q.exec("SELECT DATE '2024-03-16' AS DatumVolby, 1 AS DruhVolby, '785101' AS RC1, '1234' AS RC2, "
                   "'Kováčová' AS Priezv, 'Hlavná' AS Ulica, 12 AS CisDomu, 3 AS CisOrien, 'A' AS CisOrienZn, "
                   "true AS ObcanSR, 'x' AS Neznamy"));
    QVERIFY(q.next());
    QVERIFY(VPreukazTemp::InsertToTemp_VPreukaz(db, q.record()));
    auto rows = ReportData::fromTable(db, VPreukazTemp::tableName());
    // There are 21 columns in all, whichever of them the row filled.
    QCOMPARE(rows->columnCount(), 21);
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->columnName(0).toLower(), QStringLiteral("datumvolby"));
    QCOMPARE(rows->value(0, rows->column("TP_Ulica")).toString(), QStringLiteral("Hlavná"));
    QCOMPARE(rows->value(0, rows->column("TP_CisOrienZn")).toString(), QStringLiteral("A"));
    QCOMPARE(rows->value(0, rows->column("Priezv")).toString(), QStringLiteral("Kováčová"));
    QVERIFY(rows->value(0, rows->column("Okrsok")).isNull());
    // Created again, the table starts empty; dropped, it is gone.
    QVERIFY(VPreukazTemp::CreateTemporaryTable_VPreukaz(db));
    QCOMPARE(ReportData::fromTable(db, VPreukazTemp::tableName())->rowCount(), 0);
    QVERIFY(VPreukazTemp::VymazTemp_NoIndex(db));
    // Dropping a table that is already gone also returns true.
    QVERIFY(VPreukazTemp::VymazTemp_NoIndex(db));
    // Once the table is dropped, reading it throws ReportError, and none of these steps showed an
    // error box.
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportData::fromTable(db, VPreukazTemp::tableName()));
    QVERIFY(dialogs.errors.isEmpty());
}

QTEST_MAIN(tst_UserListPrint)
#include "tst_UserListPrint.moc"
