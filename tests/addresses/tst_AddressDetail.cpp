/*
 * Qt Test cases drive the address dialog TfAdresyDetail, the building card TfKartaBudovy and its
 * print form TfTlacSupisne against one municipality schema, which MunicipalityFixture builds from
 * kCodeLists and kRegister. initTestCase creates the root folder, the recording dialogs and the
 * fixture once, and fills the data module's Detail* values. init clears the recorded messages and
 * resets the values a test may change. All tests share one database, so each test either restores
 * what it changes or leaves rows that later tests expect: row 8 from newAddress, a PČD 555 row, a
 * card for house 12. Messages are checked through RecordingDialogs lists, and log output through
 * the fixture's logCount and logLines.
 */
#include "DbConnection.h"
#include "EditButton.h"
#include "Installation.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfAdresyDetail.h"
#include "TfKartaBudovy.h"
#include "TfTlacSupisne.h"
#include "TfrDatum.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

// The address dialog, the building card and its print over a small register: two parts of the
// municipality, a street lying in one part, a street without a name, and a few addresses.
class tst_AddressDetail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs these slots in declaration order: initTestCase and cleanupTestCase once, init
    // before each test function.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pcd_data();
    void pcd();
    void newAddress();
    void existingAddress();
    void districtAndArea();
    void saveWaitsForTheAddressLock();
    void buildingCard();
    void foreignCardIsReadOnly();
    void cardPrint();

private:
    std::unique_ptr<TfAdresyDetail> newDetail();
    // Fills the dialog the way the address list does for the row with this id. Returns an empty
    // pointer when v_Adresy has no such row.
    std::unique_ptr<TfAdresyDetail> existingDetail(qint32 id);
    QString value(const QString &sql);

    // cardPrint copies report templates under this folder, and ini files written by the tests also
    // go here for the whole run.
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned by the test object and deleted in cleanupTestCase, after the fixture is reset.
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// The deletes run first, so repeated runs do not hit duplicate keys in the shared code lists.
// Areas 833101 and 833102 belong to 526390 and 833110 to 526391, which gives districtAndArea its
// "does not belong" case. Only postal code 03698 gets a post office name.
const QStringList kCodeLists{
    "DELETE FROM katuz WHERE idku IN ('833101', '833102', '833110')",
    "DELETE FROM posty WHERE psc IN ('03698', '03699')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833101', 'Dolná Ves', '526390'),"
    " ('833102', 'Dolná Ves II', '526390'), ('833110', 'Horná Ves', '526391')",
    "INSERT INTO posty(psc, dposta) VALUES ('03698', 'Martin 9')",
};

// Part 0001 lies in one area; Hlavná lies in part 0002 only; street 0002 has no name. House 20
// of part 0002 has four entrances.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, okrskydef) VALUES ('526390', 3, 1)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor, cku, lenaku) VALUES ('0001', 'Dolná Ves', 1, '833101', true),"
    " ('0002', 'Záhumnie', 2, NULL, false)",
    "INSERT INTO ulice(idulica, nazulica, idcobce, lenaco) VALUES ('0001', 'Hlavná', '0002', true), ('0002', '', '0001', false)",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, okrsok, idku) VALUES"
    " (1, '526390', '0002', 12, '0001', 5, 'A', '03698', '0000000123', 1, '833102'),"
    " (2, '526390', '0002', 14, '0001', NULL, NULL, '03698', NULL, 1, '833102'),"
    " (3, '526390', '0001', 1, '0002', NULL, NULL, '03698', NULL, 1, '833101'),"
    " (4, '526390', '0002', 20, '0001', 7, NULL, '03698', NULL, 1, '833102'),"
    " (5, '526390', '0002', 20, '0001', 5, 'A', '03698', NULL, 1, '833102'),"
    " (6, '526390', '0002', 20, '0001', 10, NULL, '03698', NULL, 1, '833102'),"
    " (7, '526390', '0002', 20, '0001', 5, NULL, '03698', NULL, 1, '833102')",
    "SET session_replication_role = DEFAULT",
};

// With LINDAR_KEEP_SHOTS set, a picture of the window goes into that folder.
void keepShot(QWidget *window, const QString &name)
{
    // Screenshots are only taken when the variable is set, so normal runs write no pictures.
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        window->grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(name + QStringLiteral(".png")));
}

// setText alone does not emit textEdited. Emitting it by hand runs whatever the dialog connects to
// user typing, as a keystroke would.
void setText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

} // namespace

void tst_AddressDetail::initTestCase()
{
    // Every later file lookup in this run uses this temporary folder, including the report
    // templates that cardPrint copies in.
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    // The fixture creates the schema for municipality 526390 from the two statement lists. start()
    // brings up the main form and the data module used below.
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("526390"), kCodeLists, kRegister);
    m_fixture->start();
    TfDM *dm = m_fixture->dm;
    // These Detail* values stand for the municipality the main program would have opened.
    // newAddress expects DetailNazov in the municipality field. DetailKUCount 2 matches the two
    // areas of 526390 in kCodeLists.
    dm->DetailId = QStringLiteral("526390");
    dm->DetailNazov = QStringLiteral("Dolná Ves");
    dm->DetailStatut = QStringLiteral("Obec");
    dm->DetailKraj = QStringLiteral("Žilinský");
    dm->DetailIdOkr = QStringLiteral("512");
    dm->DetailOkres = QStringLiteral("Martin");
    dm->DetailEdit = true;
    dm->DetailKUCount = 2;
    // 03699 is offered as a postal code but has no post office row.
    dm->PSC_StringList = {QStringLiteral("03698"), QStringLiteral("03699")};
}

void tst_AddressDetail::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_AddressDetail::init()
{
    // One RecordingDialogs serves every test, so its lists are emptied here. Otherwise each
    // QCOMPARE on them would see earlier tests' messages.
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    m_dialogs->warnings.clear();
    m_dialogs->questions.clear();
    m_dialogs->answer = QMessageBox::Yes;
    // districtAndArea changes both values, so they are set back before each test.
    m_fixture->dm->OkrskyDef = 1;
    m_fixture->dm->DetailKUCount = 2;
}

QString tst_AddressDetail::value(const QString &sql)
{
    // Returns one value as text. A NULL shows as "<null>", as districtAndArea's check of idku
    // expects.
    return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql);
}

std::unique_ptr<TfAdresyDetail> tst_AddressDetail::newDetail()
{
    auto d = std::make_unique<TfAdresyDetail>();
    d->setWindowTitle(QStringLiteral("Adresa - nový záznam"));
    d->setPSCList(m_fixture->dm->PSC_StringList);
    // Id 0 opens the dialog for a new record; newAddress shows that a save then inserts row 8 and
    // does not update an existing row.
    d->SetidAdrPrev(0);
    d->show();
    return d;
}

// As the address list opens an address: the row's codes, names and numbers.
std::unique_ptr<TfAdresyDetail> tst_AddressDetail::existingDetail(qint32 id)
{
    QSqlQuery q(m_fixture->dm->RAConnection());
    q.prepare(QStringLiteral("SELECT * FROM v_Adresy WHERE IdAdresa = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return {};
    // Every field is read as trimmed text, and a NULL column becomes an empty string.
    auto text = [&q](const char *field) { return q.value(QLatin1String(field)).toString().trimmed(); };
    auto d = std::make_unique<TfAdresyDetail>();
    d->setPSCList(m_fixture->dm->PSC_StringList);
    // The previous id and the part and street codes are set before show(). existingAddress then
    // finds Hlavná and Záhumnie selected in the combos.
    d->SetidAdrPrev(id);
    d->IdCObce = text("idcobce");
    d->Cast_obce = text("nazcobce");
    d->IdUlica = text("idulice");
    d->Ulica = text("nazulica");
    d->EditDadozCisDomu->setText(text("cisdomu"));
    d->EditDadozCisOrien->setText(text("cisorien"));
    d->EditDadozCisOrienZn->setText(text("cisorienzn"));
    d->EditDadozPCD->setText(text("pcd"));
    d->EditDadozObec->setText(text("obec"));
    d->EditDadozPosta->setText(text("posta"));
    d->EditDadozOkrsok->setText(text("okrsok"));
    d->EditDadozKUId->setText(text("idku"));
    d->EditDadozKUNaz->setText(text("kunazov"));
    d->selectPSC(text("psc"));
    d->show();
    return d;
}

void tst_AddressDetail::pcd_data()
{
    // Each row gives the typed text, the text the check leaves in the field and whether the check
    // passes. "123" is padded to ten characters, "0000000123". "12a" becomes "000000012A". All
    // zeros or blanks are cleared and accepted. A letter that is not preceded by digits, or a
    // dash, fails, but the text is still padded.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("valid");
    QTest::newRow("digits") << "123" << "0000000123" << true;
    QTest::newRow("letter") << "12a" << "000000012A" << true;
    QTest::newRow("zeros mean none") << "0000000000" << "" << true;
    QTest::newRow("blank") << "  " << "" << true;
    QTest::newRow("letter alone") << "000000000A" << "000000000A" << false;
    QTest::newRow("letter inside") << "00000000A1" << "00000000A1" << false;
    QTest::newRow("dash") << "12-4" << "00000012-4" << false;
}

void tst_AddressDetail::pcd()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, valid);
    auto d = newDetail();
    d->EditDadozPCD->setText(typed);
    bool ok = false;
    // The result comes back through the out-parameter, and the field is rewritten in place.
    d->TestPCDValidity(ok);
    QCOMPARE(ok, valid);
    QCOMPARE(d->EditDadozPCD->text(), written);
    // A failing PČD shows exactly one error message; a passing one shows none.
    QCOMPARE(m_dialogs->errors, valid ? QStringList() : QStringList{"Neplatné počítačové číslo domu"});
}

void tst_AddressDetail::newAddress()
{
    // A new record starts with the municipality name, the first postal code and its post office
    // filled in, and no street chosen.
    auto d = newDetail();
    QCOMPARE(d->EditDadozObec->text(), QStringLiteral("Dolná Ves"));
    QCOMPARE(d->AComboBoxPSC->currentText(), QStringLiteral("03698"));
    QCOMPARE(d->EditDadozPosta->text(), QStringLiteral("Martin 9"));
    QVERIFY(d->btnUlozit->isEnabled());
    QCOMPARE(d->AComboBoxNazUlica->currentIndex(), -1);

    // Hlavná lies in Záhumnie only: the part follows the street, and Záhumnie keeps no area.
    d->AComboBoxNazUlica->setCurrentIndex(d->AComboBoxNazUlica->findText(QStringLiteral("Hlavná")));
    // setCurrentIndex does not emit activated, so it is emitted by hand, as a user's choice would
    // emit it.
    emit d->AComboBoxNazUlica->activated(d->AComboBoxNazUlica->currentIndex());
    QCOMPARE(d->AComboBoxCObce->currentText(), QStringLiteral("Záhumnie"));
    // Záhumnie has no area of its own (cku NULL, lenaku false), so the area field stays editable.
    QVERIFY(!d->EditDadozKUId->isReadOnly());
    setText(d->EditDadozCisDomu, QStringLiteral("007"));
    setText(d->EditDadozCisOrien, QStringLiteral("5"));
    setText(d->EditDadozCisOrienZn, QStringLiteral("b"));
    setText(d->EditDadozKUId, QStringLiteral("833102"));
    setText(d->EditDadozPCD, QStringLiteral("123"));
    keepShot(d.get(), QStringLiteral("adresa"));

    // Another address's PČD, then a copy of another address, then a new one.
    const int firstLine = m_fixture->logCount();
    // "123" pads to "0000000123", which address 1 already has. The failed save has still
    // normalized the numbers: "007" became "7" and "b" became "B".
    d->btnUlozitClick();
    QCOMPARE(m_dialogs->errors, QStringList{"Počítačové číslo domu \"0000000123\" už existuje !"});
    QCOMPARE(d->EditDadozCisDomu->text(), QStringLiteral("7"));
    QCOMPARE(d->EditDadozCisOrienZn->text(), QStringLiteral("B"));
    setText(d->EditDadozPCD, QStringLiteral("124"));
    setText(d->EditDadozCisDomu, QStringLiteral("12"));
    setText(d->EditDadozCisOrienZn, QStringLiteral("a"));
    // PČD 124 is free, but Hlavná 12/5A in Záhumnie is address 1, so the save is refused as a
    // duplicate address and the dialog stays open.
    d->btnUlozitClick();
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Aktuálna adresa už existuje !"));
    QVERIFY(d->isVisible());

    setText(d->EditDadozCisDomu, QStringLiteral("16"));
    setText(d->EditDadozCisOrien, QString());
    setText(d->EditDadozCisOrienZn, QString());
    d->btnUlozitClick();
    // The error count stays at 2, so the third save showed no message.
    QCOMPARE(m_dialogs->errors.size(), 2);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // The register has ids 1 to 7, so the new address is 8.
    QCOMPARE(m_fixture->dm->Current_IdAdr, 8);
    // rows() joins columns with '|' and writes NULL as "<null>". The cleared orientation number
    // and letter are stored as NULL, and the PČD as "0000000124".
    QCOMPARE(SchemaTestSupport::rows(m_fixture->dm->RAConnection(),
                                     "SELECT idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, idku FROM adresy "
                                     "WHERE idadresa = 8"),
             QStringList{"0002|16|0001|<null>|<null>|03698|0000000124|833102"});
    QCOMPARE(m_fixture->logLines(firstLine), QStringList{"Vkladám nový záznam (Adresy) - Hlavná 16...[OK]"});
    QVERIFY(d->isHidden());
}

void tst_AddressDetail::existingAddress()
{
    // The address's own PČD passes; an unchanged address saves.
    auto d = existingDetail(1);
    QVERIFY(d);
    // The save button is disabled until something is edited.
    QVERIFY(!d->btnUlozit->isEnabled());
    QCOMPARE(d->AComboBoxNazUlica->currentText(), QStringLiteral("Hlavná"));
    QCOMPARE(d->AComboBoxCObce->currentText(), QStringLiteral("Záhumnie"));
    // Opening the dialog writes one log line with the address, 12/5A.
    QCOMPARE(m_fixture->logLines(m_fixture->logCount() - 1),
             QStringList{"Otváram detail záznamu (Adresy) Hlavná 12/5A"});

    // Closing after a change asks; Cancel keeps every typed value.
    setText(d->EditDadozCisOrien, QStringLiteral("6"));
    m_dialogs->answer = QMessageBox::Cancel;
    // With Cancel, the dialog stays open and the edited orientation number survives.
    d->btnKoniecClick();
    QCOMPARE(m_dialogs->questions, QStringList{"Uložiť prevedené zmeny ?"});
    QCOMPARE(d->EditDadozCisOrien->text(), QStringLiteral("6"));
    QVERIFY(d->isVisible());

    m_dialogs->answer = QMessageBox::Yes;
    const int firstLine = m_fixture->logCount();
    // With Yes, closing saves. Orientation 6, letter A and the unchanged PČD concatenate to
    // "6A0000000123".
    d->btnKoniecClick();
    QVERIFY(m_dialogs->errors.isEmpty());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(m_fixture->dm->Current_IdAdr, 1);
    QCOMPARE(m_fixture->logLines(firstLine), QStringList{"Aktualizujem záznam (Adresy) - Hlavná 12/6A...[OK]"});
    QCOMPARE(value("SELECT cisorien || cisorienzn || pcd FROM adresy WHERE idadresa = 1"), QStringLiteral("6A0000000123"));
    // Restores orientation 5, because buildingCard and cardPrint read address 1 as 12/5A.
    QSqlQuery(m_fixture->dm->RAConnection()).exec(QStringLiteral("UPDATE adresy SET cisorien = 5 WHERE idadresa = 1"));
}

void tst_AddressDetail::districtAndArea()
{
    // Districts typed by hand: an empty one is refused.
    m_fixture->dm->OkrskyDef = 2;
    {
        // The inner scope destroys this dialog before the next one opens.
        auto d = existingDetail(2);
        QVERIFY(!d->EditDadozOkrsok->isReadOnly());
        setText(d->EditDadozOkrsok, QString());
        d->btnUlozitClick();
        QCOMPARE(m_dialogs->errors, QStringList{"Zadajte číslo okrsku"});
        QVERIFY(d->isVisible());
    }
    m_fixture->dm->OkrskyDef = 1;
    // Address 3 lies in part 0001, whose only area is 833101 (lenaku true), so the area field is
    // filled and locked.
    auto d = existingDetail(3);
    QVERIFY(d->EditDadozOkrsok->isReadOnly());
    // The part kept in one area fills and locks it; a part in several areas unlocks it.
    QCOMPARE(d->AComboBoxCObce->currentText(), QStringLiteral("Dolná Ves"));
    QVERIFY(d->EditDadozKUId->isReadOnly());
    QVERIFY(!d->EditDadozKUId->buttonVisible());
    d->AComboBoxCObce->setCurrentIndex(d->AComboBoxCObce->findText(QStringLiteral("Záhumnie")));
    // Záhumnie has no single area, so switching to it unlocks the field and shows its picker
    // button.
    emit d->AComboBoxCObce->activated(d->AComboBoxCObce->currentIndex());
    QVERIFY(!d->EditDadozKUId->isReadOnly());
    QVERIFY(d->EditDadozKUId->buttonVisible());

    struct Case { const char *typed; const char *written; const char *name; const char *message; };
    for (const Case &c : {Case{"833110", "833110", "Horná Ves", "KÚ \"833110 Horná Ves\" nepatrí k aktuálnej obci"},
                          Case{"1234", "001234", "???", "Neplatné číslo KÚ: \"001234\""},
                          Case{"", "", "???", "Zadajte číslo katastrálneho územia !"},
                          Case{"833102", "833102", "Dolná Ves II", nullptr}}) {
        m_dialogs->errors.clear();
        d->EditDadozKUId->setText(QString::fromUtf8(c.typed));
        bool ok = false;
        d->TestEditDadozKUId(ok);
        QCOMPARE(d->EditDadozKUId->text(), QString::fromUtf8(c.written));
        QCOMPARE(d->EditDadozKUNaz->text(), QString::fromUtf8(c.name));
        QCOMPARE(ok, c.message == nullptr);
        QCOMPARE(m_dialogs->errors, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
    // Without areas of the municipality in the code list an address keeps none.
    m_fixture->dm->DetailKUCount = 0;
    d->EditDadozKUId->clear();
    d->btnUlozitClick();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(value("SELECT idku FROM adresy WHERE idadresa = 3"), QStringLiteral("<null>"));
}

// A second clerk saving the same PČD holds the address lock: the save waits for his commit
// and then finds the PČD taken.
void tst_AddressDetail::saveWaitsForTheAddressLock()
{
    auto d = newDetail();
    d->AComboBoxNazUlica->setCurrentIndex(d->AComboBoxNazUlica->findText(QStringLiteral("Hlavná")));
    emit d->AComboBoxNazUlica->activated(d->AComboBoxNazUlica->currentIndex());
    setText(d->EditDadozCisDomu, QStringLiteral("30"));
    setText(d->EditDadozKUId, QStringLiteral("833102"));
    setText(d->EditDadozPCD, QStringLiteral("555"));

    const QString schema = m_fixture->schema();
    // The second clerk uses its own named connection, opened inside the thread, since a Qt SQL
    // connection may be used only in the thread that created it. It takes the transaction lock
    // keyed on the adresy table's oid, inserts PČD 555 and holds the lock for 800 ms before
    // committing.
    QThread *other = QThread::create([schema] {
        {
            QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("other_clerk"), QStringLiteral("lindar14"), schema);
            QSqlQuery q(db);
            q.exec(QStringLiteral("BEGIN"));
            q.exec(QStringLiteral("SELECT pg_advisory_xact_lock('adresy'::regclass::oid::bigint)"));
            q.exec(QStringLiteral("INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, pcd) "
                                  "VALUES ('526390', '0002', 31, '0001', '0000000555')"));
            QThread::msleep(800);
            q.exec(QStringLiteral("COMMIT"));
        }
        // Runs after the inner scope has released the QSqlDatabase handle, so the connection is no
        // longer in use when it is closed.
        DbConnection::close(QStringLiteral("other_clerk"));
    });
    other->start();
    // 300 ms gives the thread time to take the lock first. The save then blocks until the commit,
    // about 500 ms later, so an elapsed time of at least 300 ms shows that it waited.
    QTest::qWait(300);
    QElapsedTimer waited;
    waited.start();
    d->btnUlozitClick();
    QVERIFY2(waited.elapsed() >= 300, qPrintable(QString::number(waited.elapsed())));
    other->wait();
    delete other;
    // After the commit, the save finds PČD 555 taken. The count of 1 shows that no second row was
    // written.
    QCOMPARE(m_dialogs->errors, QStringList{"Počítačové číslo domu \"0000000555\" už existuje !"});
    QCOMPARE(value("SELECT count(*) FROM adresy WHERE pcd = '0000000555'"), QStringLiteral("1"));
}

void tst_AddressDetail::buildingCard()
{
    // Each call opens the card for house 20 on Hlavná in Záhumnie. The first call finds no card,
    // and later calls find the card saved before them.
    auto open = [] {
        auto k = std::make_unique<TfKartaBudovy>();
        k->IdObce = QStringLiteral("526390");
        k->IdCObce = QStringLiteral("0002");
        k->NazCObce = QStringLiteral("Záhumnie");
        k->CObce_Obec = QStringLiteral("Záhumnie");
        k->IdUlica = QStringLiteral("0001");
        k->Ulica = QStringLiteral("Hlavná");
        k->CisDomu = 20;
        k->show();
        return k;
    };
    {
        auto k = open();
        QCOMPARE(k->windowTitle(), QStringLiteral("Registračná karta budovy - nový záznam"));
        QCOMPARE(k->EditDadozV_Rozhod->text(), QStringLiteral("Obecný úrad Dolná Ves"));
        // House 20 has four entrances, rows 4 to 7. They are listed by number with the lettered 5A
        // after plain 5.
        QCOMPARE(k->EditCislaOrien->text(), QStringLiteral("5, 5A, 7, 10"));
        // The area name comes from the addresses' idku 833102.
        QCOMPARE(k->EditKUNazov->text(), QStringLiteral("Dolná Ves II"));
        QVERIFY(k->chkVymazat->isHidden());
        QVERIFY(!k->btnUlozit->isEnabled());
        keepShot(k.get(), QStringLiteral("karta"));
        setText(k->EditDadozDrStavby, QStringLiteral("rodinný dom"));
        // 31.02.2020 is not a real date, so the first save keeps the card open.
        k->frDatumD_Rozhod->EditDadozDatum->setText(QStringLiteral("31.02.2020"));
        k->btnUlozitClick();
        QVERIFY(k->isVisible());   // a wrong date keeps the card open
        k->frDatumD_Rozhod->EditDadozDatum->setText(QStringLiteral("3.2.2020"));
        k->btnUlozitClick();
        QCOMPARE(k->result(), int(QDialog::Accepted));
    }
    // The stored row has the date in ISO form, the default office name, a NULL d_ozn and an empty,
    // non-NULL note.
    QCOMPARE(SchemaTestSupport::rows(m_fixture->dm->RAConnection(),
                                     "SELECT idobce, idcobce, cisdomu, drstavby, d_rozhod, v_rozhod, d_ozn, pozn FROM budovy"),
             QStringList{"526390|0002|20|rodinný dom|2020-02-03|Obecný úrad Dolná Ves|<null>|"});
    {
        auto k = open();
        QCOMPARE(k->windowTitle(), QStringLiteral("Registračná karta budovy - aktualizácia záznamu"));
        // The saved date comes back with leading zeros.
        QCOMPARE(k->frDatumD_Rozhod->EditDadozDatum->text(), QStringLiteral("03.02.2020"));
        QVERIFY(k->chkVymazat->isVisible());
        setText(k->EditDadozPozn, QStringLiteral("nová strecha"));
        k->btnUlozitClick();
    }
    QCOMPARE(value("SELECT pozn FROM budovy"), QStringLiteral("nová strecha"));
    {
        // Ticked, the box deletes; closing with Koniec asks the delete question first.
        auto k = open();
        // Ticking the box turns the save button into a delete button.
        k->chkVymazat->click();
        QCOMPARE(k->btnUlozit->text(), QStringLiteral("&Vymazať"));
        m_dialogs->answer = QMessageBox::No;
        // Answering No to the delete question on close keeps the card, and the count below stays
        // 1.
        k->btnKoniecClick();
        QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Vymazať kartu budovy ?"));
    }
    QCOMPARE(value("SELECT count(*) FROM budovy"), QStringLiteral("1"));
    const int firstLine = m_fixture->logCount();
    {
        auto k = open();
        k->chkVymazat->click();
        k->btnUlozitClick();
    }
    QCOMPARE(value("SELECT count(*) FROM budovy"), QStringLiteral("0"));
    // Only the opening and the delete of the last card are logged after firstLine.
    QCOMPARE(m_fixture->logLines(firstLine),
             QStringList({"Otváram kartu (Budovy) Záhumnie 20", "Mažem záznam (Budovy) - Záhumnie 20...[OK]"}));
}

void tst_AddressDetail::foreignCardIsReadOnly()
{
    TfKartaBudovy k;
    // 526391 is not the fixture's municipality, so the card reports a mismatch and opens
    // read-only.
    k.IdObce = QStringLiteral("526391");
    k.IdCObce = QStringLiteral("0002");
    k.CisDomu = 20;
    k.show();
    QCOMPARE(m_dialogs->errors, QStringList{"Nesúhlasí kód obce"});
    QVERIFY(k.btnUlozit->isHidden());
    QVERIFY(k.EditDadozDrStavby->isReadOnly());
    k.btnKoniecClick();
    // A read-only card closes without asking anything.
    QVERIFY(m_dialogs->questions.isEmpty());
    QVERIFY(k.isHidden());
}

void tst_AddressDetail::cardPrint()
{
    // The print form looks for its templates under the root folder, so both are copied there from
    // the source tree.
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    for (const char *name : {"karta_sup_pozadie.pts", "karta_sup_bezpoz.pts"})
        QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + QLatin1String(name),
                            m_root.filePath(QStringLiteral("DEFAULT/REPORT/")) + QLatin1String(name)));
    QSqlQuery q(m_fixture->dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO budovy(idobce, idcobce, cisdomu, drstavby, vlastnikr1, d_rozhod, v_rozhod, parcely, c_kolaud) "
        "VALUES ('526390', '0002', 12, 'bytový dom', 'Bytové družstvo Martin', '2019-05-06', 'Obecný úrad Dolná Ves', "
        "'1234/5', 'KR-77/2020')")));
    IniFile ini(Installation::lindarIni());
    // Stores 1 before the form opens. The checks expect "without background" on show, and 0 stored
    // after the background choice and reject.
    ini.setInt(QStringLiteral("KartaSup"), QStringLiteral("Pozadie"), 1);
    QVERIFY(ini.save());
    {
        TfTlacSupisne t;
        t.IdObce = QStringLiteral("526390");
        t.IdCObce = QStringLiteral("0002");
        t.CisDomu = 12;
        t.show();
        QVERIFY(t.rbBezPozadia->isChecked());
        keepShot(&t, QStringLiteral("tlac"));
        QCOMPARE(t.PanelPredloha->text(), QStringLiteral("REPORT\\karta_sup_bezpoz.pts"));
        QVERIFY(t.data());
        // The card saved above for house 12 gives one data row.
        QCOMPARE(t.data()->rowCount(), 1);
        // Both templates get the same data. Only index 0 prints "LIST EVIDENCIE", and both must
        // show every listed value.
        for (int index : {0, 1}) {
            Sestava s;
            s.ReportName = TfTlacSupisne::templateName(index);
            s.SetDataSource(t.data());
            s.DoplnChybajucuPredlohu();
            const QString pdf = m_root.filePath(QStringLiteral("karta%1.pdf").arg(index));
            ReportPainter::exportPdf(*s.prepareLayout(), pdf);
            if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
                QFile::copy(pdf, QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(QFileInfo(pdf).fileName()));
            // The PDF is flattened to plain text, so the checks use contains().
            const QString text = PdfCheck::flat(pdf);
            for (const char *shown : {"bytový dom", "Bytové družstvo Martin", "06.05.2019", "Obecný úrad Dolná Ves",
                                      "1234/5", "KR-77/2020", "Záhumnie", "Hlavná", "5A", "Dolná Ves II"})
                QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(QString::fromUtf8(shown) + " in " + text));
            QCOMPARE(text.contains(QStringLiteral("LIST EVIDENCIE")), index == 0);
        }
        t.rbPozadie->click();
        QCOMPARE(t.PanelPredloha->text(), QStringLiteral("REPORT\\karta_sup_pozadie.pts"));
        t.reject();
    }
    QVERIFY(ini.load());
    QCOMPARE(ini.intValue(QStringLiteral("KartaSup"), QStringLiteral("Pozadie"), -1), 0);

    // A house without a card: the form says so and closes once shown.
    TfTlacSupisne empty;
    empty.IdObce = QStringLiteral("526390");
    empty.IdCObce = QStringLiteral("0002");
    empty.CisDomu = 14;
    empty.show();
    // QTRY_VERIFY runs the event loop, because the form closes after it has been shown and not
    // inside show().
    QTRY_VERIFY(empty.isHidden());
    QCOMPARE(m_dialogs->infos, QStringList{"Karta budovy je prázdna"});
}

QTEST_MAIN(tst_AddressDetail)
#include "tst_AddressDetail.moc"
