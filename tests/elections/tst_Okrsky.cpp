/*
 * Tests the district list TfOkrsky and the district detail TfOkrsokDetail, which saves an okrsky
 * row: district number, polling-station name, optional minority-language name and the station's
 * address. One session serves the whole suite. init reloads three districts at houses 10, 20 and
 * 30, leaves house 40 free, and resets rights, minority names and recorded dialogs. cleanup
 * removes the modal hook and the print capture so their captured locals are not used after a test.
 * Addresses are picked through the frame's PČD field.
 */
#include "AddressTestSupport.h"
#include "FilterHeader.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "ListPrinter.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "TAEdit.h"
#include "TEditDadoz.h"
#include "TfOkrsky.h"
#include "TfOkrsokDetail.h"
#include "TfrAdresa.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Electoral districts and their polling stations: the detail's checks and its MERGE, and the
// list's sorting, rights, deletion and print.
class tst_Okrsky : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newDistrict();
    void districtChecks_data();
    void districtChecks();
    void renumberKeepsStation();
    void minorityName();
    void listSortsAndFinds();
    void viewOnlyUser();
    void deleteAndPrint();

private:
    void exec(const QStringList &statements)
    {
        QString error;
        QVERIFY2(m_session.run(statements, &error), qPrintable(error));
    }
    QString value(const QString &sql) { return SchemaTestSupport::value(m_dm->RAConnection(), sql); }
    QStringList logSince(int line) const { return m_session.logSince(line); }
    static void type(QLineEdit *edit, const QString &text) { AddressTestSession::type(edit, text); }
    int addressId(int house);
    // Picks the house's address in the frame by its PČD, as the clerk does.
    void pickAddress(TfOkrsokDetail &d, int house);

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Differs from the municipality ids used by tst_OkrDef and VoterTestData, so this suite's cleanup
// removes only its own code-list rows.
const QString kObec = QStringLiteral("524321");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524321'",
    "DELETE FROM katuz WHERE idku = '833321'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524321', 'Okrsková', '512', '5', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833321', 'Okrsková', '524321')",
};

// Districts 2, 3 and 5 sit at houses 10, 20 and 30; districts go by hand.
const QStringList kRegister{
    "DELETE FROM okrsky", "DELETE FROM adresy", "DELETE FROM okr_def", "DELETE FROM ulice", "DELETE FROM castiobc",
    "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce, okrskydef, mensiny) VALUES ('524321', 2, false)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor, cku, lenaku) VALUES ('0001', 'Centrum', 2, '833321', true),"
    " ('0002', 'Breh', 1, '833321', true)",
    "INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0001', 'Hlavná', 'U', '0001', true),"
    " ('0002', 'Brehová', 'U', '0002', true)",
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, pcd) VALUES"
    " ('524321', '0001', 10, '0001', 1, '1'), ('524321', '0001', 20, '0001', 2, '2'),"
    " ('524321', '0002', 30, '0002', 3, '3'), ('524321', '0001', 40, '0001', 4, '4')",
    "INSERT INTO okrsky(okrsok, nazvolm, idadresa) SELECT 2, 'Základná škola', idadresa FROM adresy WHERE cisdomu = 10",
    "INSERT INTO okrsky(okrsok, nazvolm, idadresa) SELECT 3, 'Kultúrny dom', idadresa FROM adresy WHERE cisdomu = 20",
    "INSERT INTO okrsky(okrsok, nazvolm, idadresa) SELECT 5, 'Škola Breh', idadresa FROM adresy WHERE cisdomu = 30",
};

} // namespace

void tst_Okrsky::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    QVERIFY2(m_session.open(kObec, kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
}

void tst_Okrsky::cleanupTestCase()
{
    m_session.close(kObec);
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_Okrsky::init()
{
    exec(kRegister);
    m_dm->DetailId = kObec;
    m_dm->DetailNazov = QStringLiteral("Okrsková");
    m_dm->DetailEdit = true;
    // Minority names are off by default; minorityName turns them on.
    m_dm->Mensiny = false;
    m_dm->currentValues() = TfDMCurrentValues();
    m_form->User_isPower = true;
    m_form->User_isPublic = true;
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_Okrsky::cleanup()
{
    ModalRunner::setHook({});
    ListPrinter::install({});
}

int tst_Okrsky::addressId(int house)
{
    // idadresa is assigned by the database, so it is looked up on each run instead of being
    // written into the expectations.
    return value(QStringLiteral("SELECT idadresa FROM adresy WHERE cisdomu = %1").arg(house)).toInt();
}

void tst_Okrsky::pickAddress(TfOkrsokDetail &d, int house)
{
    // Puts the address's pcd into the frame and lets SetAdrByPCD fill in the rest of the address
    // from it.
    d.frAdresa1->EditDadozPCD->setText(value(QStringLiteral("SELECT pcd FROM adresy WHERE cisdomu = %1").arg(house)));
    d.frAdresa1->SetAdrByPCD();
}

void tst_Okrsky::newDistrict()
{
    // With no districts, the proposed number is 1. After 7 is saved, the next detail proposes 8,
    // one above the highest.
    exec({"DELETE FROM okrsky"});
    TfOkrsokDetail d;
    d.show();
    QCOMPARE(d.EditDadozOkrsok->text(), QStringLiteral("1"));
    // Save stays disabled until something is changed.
    QVERIFY(!d.btnUlozit->isEnabled());
    type(d.EditDadozOkrsok, QStringLiteral("07"));
    type(d.EditDadozNazVolM, QStringLiteral("  Obecný úrad "));
    pickAddress(d, 40);
    const int line = m_form->logModel()->rowCount();
    d.btnUlozit->click();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The log shows 07 as 7 and the name without its surrounding spaces. The query trims nazvolm
    // itself.
    QCOMPARE(logSince(line), QStringList{"Vkladám nový záznam (Okrsky) - okrsok číslo: 7 (Obecný úrad)...[OK]"});
    // nazvolmmen stays NULL while minority names are off.
    QCOMPARE(value("SELECT concat_ws('|', okrsok, trim(nazvolm), coalesce(nazvolmmen, 'NULL'), idadresa) FROM okrsky"),
             QStringLiteral("7|Obecný úrad|NULL|%1").arg(addressId(40)));
    QCOMPARE(m_dm->Current_Okrsok, 7);

    TfOkrsokDetail next;
    next.show();
    QCOMPARE(next.EditDadozOkrsok->text(), QStringLiteral("8"));
}

void tst_Okrsky::districtChecks_data()
{
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("house");
    QTest::addColumn<QString>("message");
    QTest::newRow("taken") << "05" << "Nová" << 40 << "Duplicitný kľúč \"5\"";
    QTest::newRow("empty") << "00" << "Nová" << 40 << "Zadajte číslo okrsku";
    QTest::newRow("no name") << "6" << "   " << 40 << "Zadajte názov volebnej miestnosti";
    QTest::newRow("own number") << "3" << "Nová" << 40 << "";
}

void tst_Okrsky::districtChecks()
{
    QFETCH(QString, district);
    QFETCH(QString, name);
    QFETCH(int, house);
    QFETCH(QString, message);
    TfOkrsokDetail d;
    // Opens district 3 for editing, so its own number is no duplicate and the "own number" row
    // passes. In the other rows, 05 clashes with 5, 00 counts as empty, and a name of only spaces
    // counts as missing.
    d.Okrsok_Cislo = QStringLiteral("3");
    d.EditDadozOkrsok->setText(QStringLiteral("3"));
    d.show();
    type(d.EditDadozOkrsok, district);
    type(d.EditDadozNazVolM, name);
    pickAddress(d, house);
    QCOMPARE(d.RecordTest(), message.isEmpty());
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_Okrsky::renumberKeepsStation()
{
    // Accepts only the detail in update mode for the station at house 20, renumbers it to 8 and
    // saves. Any other dialog gets -1.
    ModalRunner::setHook([this](QDialog *dialog) {
        auto *d = qobject_cast<TfOkrsokDetail *>(dialog);
        if (!d)
            return -1;
        d->show();
        if (d->windowTitle() != QStringLiteral("Okrsky, volebné miestnosti - aktualizácia")
            || d->frAdresa1->EditDadozCisDomu->text() != QLatin1String("20"))
            return -1;
        type(d->EditDadozOkrsok, QStringLiteral("8"));
        d->btnUlozit->click();
        return d->result();
    });
    TfOkrsky list;
    list.show();
    // Row 1 is district 3 in the default order by number: 2, 3, 5.
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(1);
    const int line = m_form->logModel()->rowCount();
    list.mnuEditovatClick();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('\n'))));
    QCOMPARE(logSince(line), (QStringList{"Otváram detail záznamu (Okrsky) - okrsok číslo: 3 (Kultúrny dom)",
                                          "Aktualizujem záznam (Okrsky) - okrsok číslo: 8 (Kultúrny dom)...[OK]"}));
    // The station keeps its name and address under the new number, and no district 3 remains.
    QCOMPARE(value("SELECT string_agg(okrsok || ':' || trim(nazvolm), ',' ORDER BY okrsok) FROM okrsky"),
             QStringLiteral("2:Základná škola,5:Škola Breh,8:Kultúrny dom"));
    QCOMPARE(value("SELECT idadresa FROM okrsky WHERE okrsok = 8").toInt(), addressId(20));
    // The edited row stays current and shows its new number.
    const int row = list.frSMDBGrid1->currentRow();
    QCOMPARE(list.frSMDBGrid1->SMDBGridDataSource->value(row, QStringLiteral("Okrsok")).toInt(), 8);
}

void tst_Okrsky::minorityName()
{
    {
        TfOkrsokDetail d;
        d.show();
        // Without Mensiny, the minority name field and its label are hidden.
        QVERIFY(d.EditDadozNazVolMMen->isHidden() && d.LabelNazVolMMen->isHidden());
    }
    m_dm->Mensiny = true;
    TfOkrsokDetail d;
    d.Okrsok_Cislo = QStringLiteral("2");
    d.EditDadozOkrsok->setText(QStringLiteral("2"));
    d.EditDadozNazVolM->setText(QStringLiteral("Základná škola"));
    d.show();
    QVERIFY(!d.EditDadozNazVolMMen->isHidden());
    type(d.EditDadozNazVolMMen, QStringLiteral("Alapiskola"));
    pickAddress(d, 10);
    d.btnUlozit->click();
    QCOMPARE(value("SELECT trim(nazvolmmen) FROM okrsky WHERE okrsok = 2"), QStringLiteral("Alapiskola"));
}

void tst_Okrsky::listSortsAndFinds()
{
    TfOkrsky list;
    list.setWindowTitle(QStringLiteral("Volebné okrsky, volebné miestnosti"));
    list.show();
    GridModel *model = list.frSMDBGrid1->SMDBGridDataSource;
    QCOMPARE(list.recordCount(), 3);
    GridFooter *footer = list.frSMDBGrid1->Footer;
    // The footer spreads the count and the filter state over cells 2 to 4.
    QCOMPARE(footer->cell(2) + footer->cell(3) + footer->cell(4), QStringLiteral(" Počet záznamov:3 Filter: vypnutý"));
    QCOMPARE(list.frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Okrsok\""));
    // By house number the parts' order comes first: Breh (30) before Centrum (10, 20).
    list.titleClick(3);
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Súp."));
    QCOMPARE(list.frButtons1->LabelFindRecordText->text(), QStringLiteral("Hľadaj v stĺpci \"Súp.\""));
    // Ascending gives 30, 10, 20, and a second click on the same title reverses this to 20, 10,
    // 30. The header reads "Súp." while the list is sorted by this column and "Súp.č." otherwise.
    QCOMPARE(model->text(0, 3) + model->text(1, 3) + model->text(2, 3), QStringLiteral("301020"));
    list.titleClick(3);
    QCOMPARE(model->text(0, 3), QStringLiteral("20"));
    list.titleClick(1);
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Súp.č."));
    // The find box searches the current sort column, the name, and the lowercase "šk" lands on
    // Škola Breh.
    list.frButtons1->EditDadozFindRecord->setText(QStringLiteral("šk"));
    QCOMPARE(model->text(list.frSMDBGrid1->currentRow(), 1), QStringLiteral("Škola Breh"));
}

void tst_Okrsky::viewOnlyUser()
{
    m_dm->DetailEdit = false;
    TfOkrsky list;
    list.show();
    QCOMPARE(list.mnuEditovat->text(), QStringLiteral("Prezerať"));
    QVERIFY(list.mnuEditovat->isEnabled() && list.mnuTlacit->isEnabled());
    QVERIFY(!list.mnuPridat->isEnabled() && !list.mnuVymazat->isEnabled());
    TfOkrsokDetail d;
    d.Okrsok_Cislo = QStringLiteral("2");
    d.EditDadozOkrsok->setText(QStringLiteral("2"));
    d.show();
    // A view-only user can open the detail but cannot save, and both the district panel and the
    // address frame are disabled.
    QVERIFY(d.btnUlozit->isHidden() && !d.PanelOkrsok->isEnabled() && !d.frAdresa1->isEnabled());
}

void tst_Okrsky::deleteAndPrint()
{
    QList<ListPrintRequest> prints;
    ListPrinter::install([&](const ListPrintRequest &r) { prints << r; });
    TfOkrsky list;
    list.show();
    FilterHeader *header = list.frSMDBGrid1->SMDBGrid->filterHeader();
    // Opens the filter row. The two column filters are joined with AND in the print parameter: the
    // number as equality and the name as LIKE with wildcards on both sides.
    list.btnFilterClick();
    header->setFilterText(1, QStringLiteral("Škola"));
    header->setFilterText(0, QStringLiteral("2"));
    list.frSMDBGrid1->applyFilters();
    QCOMPARE(list.frSMDBGrid1->Footer->cell(4), QStringLiteral(" Filter: zapnutý"));
    list.mnuTlacitClick();
    QCOMPARE(prints.size(), 1);
    // The template path uses a backslash separator, as the list passes it.
    QCOMPARE(prints.first().templateFile, QStringLiteral("REPORT\\okrsky.pts"));
    QCOMPARE(prints.first().params, QStringList{"Podmnožina: Okrsok=2 AND NazVolM LIKE '%Škola%'"});
    // Closes the filter again, so the deletions below see all three districts.
    list.btnFilterClick();

    // Deleting moves to the next district; the last one leaves the menus off.
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(0);
    const int line = m_form->logModel()->rowCount();
    list.mnuVymazatClick();
    // Deletion asks with the district's number and name, logs it, then makes the next district, 3,
    // current.
    QCOMPARE(m_dialogs->questions, QStringList{"Vymazať záznam \"2 Základná škola\" ?"});
    QCOMPARE(logSince(line), QStringList{"Mažem záznam (Okrsky) - okrsok číslo: 2 (Základná škola)...[OK]"});
    QCOMPARE(m_dm->Current_Okrsok, 3);
    // Leaves a single district, so the deletion of the last one can be checked.
    exec({"DELETE FROM okrsky WHERE okrsok <> 3"});
    list.UkazQuery();
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(0);
    list.mnuVymazatClick();
    QCOMPARE(list.recordCount(), 0);
    QVERIFY(!list.mnuVymazat->isEnabled() && !list.mnuEditovat->isEnabled() && !list.mnuTlacit->isEnabled());
    // Adding stays available with an empty list, while every item that needs a current row is
    // disabled.
    QVERIFY(list.mnuPridat->isEnabled());
}

QTEST_MAIN(tst_Okrsky)
#include "tst_Okrsky.moc"
