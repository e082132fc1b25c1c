#include "DbConnection.h"
#include "PdfCheck.h"
#include "ReportError.h"
#include "ReportPainter.h"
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

// The user list as the users grid prints it. The users view comes with the user administration;
// here a query with the same columns stands in for it.
class tst_UserListPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void userList();
    void certificatePrintTable();
};

void tst_UserListPrint::initTestCase()
{
    TestSupport::ensureDatabase();
}

void tst_UserListPrint::cleanupTestCase()
{
    DbConnection::close("ulp");
}

void tst_UserListPrint::userList()
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath("DEFAULT/REPORT"));
    QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/uzivatelia.pts"),
                        root.filePath("DEFAULT/REPORT/uzivatelia.pts")));
    QSqlDatabase db = TestSupport::adminConnection("ulp");
    QSqlQueryModel model;
    QSqlQuery q(db);
    q.prepare("SELECT Name, Logins_Disabled, IsAdmin, isPower, isPublic FROM (VALUES "
              "('Admin', false, true, true, true), ('Šimková', false, false, true, true), "
              "('PUBLIC', false, false, false, true), ('Žiak', true, false, false, true)) "
              "AS u(Name, Logins_Disabled, IsAdmin, isPower, isPublic) "
              "WHERE upper(trim(Name)) <> :hidden ORDER BY Name COLLATE \"sk-x-icu\"");
    q.bindValue(":hidden", "PUBLIC");
    QVERIFY(q.exec());
    model.setQuery(std::move(q));
    // The grid's filter: a list narrowed to names with "i".
    QSortFilterProxyModel grid;
    grid.setSourceModel(&model);
    grid.setFilterKeyColumn(0);
    grid.setFilterFixedString("i");

    Sestava s;
    s.setRoot(root.path());
    s.ReportName = "REPORT\\uzivatelia.pts";
    s.SetDataSource(ReportData::fromModel(&grid));
    s.SetSestavaStandardParam({"Obec", "Lúčky"});
    s.appendPodmnozina({{"Name", "i"}});
    s.DoplnChybajucuPredlohu();   // the working copy is missing: it comes from DEFAULT\REPORT
    const QString pdf = root.filePath("uzivatelia.pdf");
    ReportPainter::exportPdf(*s.prepareLayout(), pdf);
    const QString text = PdfCheck::flat(pdf);
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QCOMPARE(text, QStringLiteral("Obec Lúčky Zoznam používateľov databázy Tarvo - Lindar Podmnožina: Name LIKE '%i%' "
                                  "Prihlasovacie meno používateľa Zakázaný Adm. Edit. Prez. Admin Šimková Žiak "
                                  "Počet záznamov: 3 Vytlačené %1 Strana 1 z 1").arg(today));
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("LINDAR_KEEP_PDF"));
}

void tst_UserListPrint::certificatePrintTable()
{
    QSqlDatabase db = TestSupport::adminConnection("ulp");
    RecordingDialogs dialogs;
    QVERIFY(VPreukazTemp::CreateTemporaryTable_VPreukaz(db));
    QSqlQuery q(db);
    QVERIFY(q.exec("SELECT DATE '2024-03-16' AS DatumVolby, 1 AS DruhVolby, '785101' AS RC1, '1234' AS RC2, "
                   "'Kováčová' AS Priezv, 'Hlavná' AS Ulica, 12 AS CisDomu, 3 AS CisOrien, 'A' AS CisOrienZn, "
                   "true AS ObcanSR, 'x' AS Neznamy"));
    QVERIFY(q.next());
    QVERIFY(VPreukazTemp::InsertToTemp_VPreukaz(db, q.record()));
    auto rows = ReportData::fromTable(db, VPreukazTemp::tableName());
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
    QVERIFY(VPreukazTemp::VymazTemp_NoIndex(db));
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportData::fromTable(db, VPreukazTemp::tableName()));
    QVERIFY(dialogs.errors.isEmpty());
}

QTEST_MAIN(tst_UserListPrint)
#include "tst_UserListPrint.moc"
