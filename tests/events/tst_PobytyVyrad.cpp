/*
 * Widget tests for TfrPobytyVyrad: which tabs NastavSheets leaves visible for each mix of the
 * TP_Je, PP_Je and ZP_Je flags, the read-only look of its edits and buttons, and what its card
 * buttons do. initTestCase starts one MunicipalityFixture seeded with one resident at Hlavná 12/5,
 * and every test reuses it. The card tests install a ModalRunner hook that receives the dialog a
 * button opens, and cleanup empties it after each test.
 */
#include "EditColors.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfKarta.h"
#include "TfrPobytyVyrad.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Municipality code for the fixture and DetailId; both SQL lists repeat it as a literal, so a
// change must be made in all three places.
const QString kKod = QStringLiteral("529293");

// The delete comes first so the insert does not meet a row with the same idobce already in the
// table.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('529293')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('529293', 'Lúčky', '603', '97701')",
};

// A resident with permanent residence at Hlavná 12/5 and a note on it.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529293', 1, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '529293', '0001', 12, '0001', 5, '97701')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp) VALUES"
    " ('800115', '0003', 'Novák', 'Ján', '1980-01-15', true, true, '1', 'M', true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp, pozn) VALUES"
    " ('800115', '0003', 1, '1', false, '2020-03-01', true, 'pôvodná')",
    "SET session_replication_role = DEFAULT",
};

} // namespace

// QTEST_MAIN runs the private slots in declaration order: initTestCase once before all, cleanup
// after each test, cleanupTestCase at the end; each _data slot feeds rows to the test of the same
// name.
class tst_PobytyVyrad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void tabsByFlags_data();
    void tabsByFlags();
    void readOnlyLook();
    void cardChangedMark_data();
    void cardChangedMark();
    void blankNumberOpensNothing_data();
    void blankNumberOpensNothing();

private:
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    // Owned here, and deleted in cleanupTestCase only after the fixture is gone.
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_PobytyVyrad::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    // Set once, and holds for every test in this file.
    m_fixture->dm->DetailId = kKod;
    m_fixture->dm->DetailEdit = true;
}

void tst_PobytyVyrad::cleanupTestCase()
{
    // The fixture is released before the dialogs it was created after, reversing creation order.
    m_fixture.reset();
    delete m_dialogs;
}

void tst_PobytyVyrad::cleanup()
{
    // The hooks capture a test's locals by reference, so leaving one installed would let a later
    // dialog call into a finished test's stack.
    ModalRunner::setHook({});
}

void tst_PobytyVyrad::tabsByFlags_data()
{
    QTest::addColumn<bool>("tp");
    QTest::addColumn<bool>("pp");
    QTest::addColumn<bool>("zp");
    QTest::addColumn<QStringList>("tabs");
    // Each row gives the three flags and the captions expected visible, in tab order; an empty
    // list means the tab widget hides and LabelPanel1 shows instead.
    QTest::newRow("none") << false << false << false << QStringList();
    QTest::newRow("PP only") << false << true << false << QStringList{"Prechodný pobyt"};
    QTest::newRow("TP and ZP") << true << false << true << QStringList{"Trvalý pobyt", "Pobyt v zahraničí"};
    QTest::newRow("all") << true << true << true
                         << QStringList{"Trvalý pobyt", "Prechodný pobyt", "Pobyt v zahraničí"};
}

void tst_PobytyVyrad::tabsByFlags()
{
    QFETCH(bool, tp);
    QFETCH(bool, pp);
    QFETCH(bool, zp);
    QFETCH(QStringList, tabs);
    TfrPobytyVyrad f;
    f.resize(600, 140);
    // A host that had all three and then shows a person with fewer.
    f.TP_Je = f.PP_Je = f.ZP_Je = true;
    f.NastavSheets();
    // The TP tab is made current while all three are visible, so rows without TP show that the
    // current tab moves to the first visible one.
    f.pgcPobyty->setCurrentWidget(f.tsTP);
    f.TP_Je = tp;
    f.PP_Je = pp;
    f.ZP_Je = zp;
    f.NastavSheets();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // With LINDAR_SHOTS set, each row saves a picture named after its data tag, e.g. pobyty-PP
    // only.png.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS"))
        f.grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                          .filePath(QStringLiteral("pobyty-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
    // Hidden tabs stay in the widget and are still counted by count(), so only those reported
    // visible are collected.
    QStringList shown;
    for (int i = 0; i < f.pgcPobyty->count(); ++i)
        if (f.pgcPobyty->isTabVisible(i))
            shown << f.pgcPobyty->tabText(i);
    QCOMPARE(shown, tabs);
    QCOMPARE(f.pgcPobyty->isVisible(), !tabs.isEmpty());
    QCOMPARE(f.LabelPanel1->isVisible(), tabs.isEmpty());
    // The label text is checked on every row, also where the label is hidden.
    QCOMPARE(f.LabelPanel1->text(), QStringLiteral("Aktuálny občan nie je prihlásený na pobyt v obci"));
    if (!tabs.isEmpty())
        QCOMPARE(f.pgcPobyty->tabText(f.pgcPobyty->currentIndex()), tabs.first());
}

void tst_PobytyVyrad::readOnlyLook()
{
    TfrPobytyVyrad f;
    // findChildren searches recursively, so every TEditDadoz at any depth must be read-only, out
    // of the Tab chain and painted in the read-only color.
    for (TEditDadoz *e : f.findChildren<TEditDadoz *>()) {
        QVERIFY(e->isReadOnly());
        QVERIFY(!(e->focusPolicy() & Qt::TabFocus));
        QCOMPARE(EditColors::background(e), EditColors::readOnlyColor());
    }
    for (QPushButton *b : {f.btnKartaTP, f.btnKartaPP, f.btnKartaZP})
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.pgcPobyty->focusPolicy(), Qt::NoFocus);
    // Pins the maximum lengths of four edits, one from each tab.
    QCOMPARE(f.EditDadozObecCObce_TP->maxLength(), 40);
    QCOMPARE(f.EditDadozCisDomu_PP->maxLength(), 5);
    QCOMPARE(f.EditDadozObec_ZP->maxLength(), 50);
    QCOMPARE(f.EditDadozStat_ZP->maxLength(), 70);
}

// The real card on the current person: closed untouched it leaves the mark clear; a typed note
// closed without saving counts as a change.
void tst_PobytyVyrad::cardChangedMark_data()
{
    QTest::addColumn<bool>("type");
    QTest::newRow("unchanged") << false;
    QTest::newRow("changed") << true;
}

void tst_PobytyVyrad::cardChangedMark()
{
    QFETCH(bool, type);
    TfDM *dm = m_fixture->dm;
    dm->Current_RC1 = QStringLiteral("800115");
    dm->Current_RC2 = QStringLiteral("0003");
    // Set true first, so the last check proves the card run turned it false.
    dm->btn_OK = true;
    TfrPobytyVyrad f;
    f.TP_Je = true;
    f.NastavSheets();
    f.KartaZmenena = !type;   // the card clears it first
    QString from;
    // Any dialog other than TfKarta is rejected. For the card, the hook records its number and
    // From, shows it, optionally types X into the note, answers No to the question, closes it with
    // btnKoniec and returns the card's own result.
    ModalRunner::setHook([&](QDialog *d) {
        auto *k = qobject_cast<TfKarta *>(d);
        if (!k)
            return int(QDialog::Rejected);
        from = k->RC1 + QLatin1Char('/') + k->RC2 + QLatin1Char(' ') + k->From;
        k->show();
        QApplication::processEvents();
        if (type) {
            k->EditDadozPoznTP->setFocus();
            QTest::keyClick(k->EditDadozPoznTP, Qt::Key_X);
        }
        m_dialogs->answer = QMessageBox::No;
        QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
        return k->result();
    });
    f.btnKartaTP->click();
    // The TP button opened the card on Current_RC1/Current_RC2 with From set to TP.
    QCOMPARE(from, QStringLiteral("800115/0003 TP"));
    QCOMPARE(f.KartaZmenena, type);
    QCOMPARE(dm->btn_OK, false);
}

void tst_PobytyVyrad::blankNumberOpensNothing_data()
{
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    // A second part made of three spaces must count as blank, just like an empty first part.
    QTest::newRow("blank second part") << "800115" << "   ";
    QTest::newRow("blank first part") << "" << "0003";
}

void tst_PobytyVyrad::blankNumberOpensNothing()
{
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    m_fixture->dm->Current_RC1 = rc1;
    m_fixture->dm->Current_RC2 = rc2;
    int opened = 0;
    // Counts every dialog opened; Accepted is returned so an opened card would not look cancelled.
    ModalRunner::setHook([&](QDialog *) { return ++opened, int(QDialog::Accepted); });
    TfrPobytyVyrad f;
    f.TP_Je = f.PP_Je = f.ZP_Je = true;
    f.NastavSheets();
    // Starts true, so the final check shows that no button cleared it.
    f.KartaZmenena = true;
    for (QPushButton *b : {f.btnKartaTP, f.btnKartaPP, f.btnKartaZP})
        b->click();
    QCOMPARE(opened, 0);
    QCOMPARE(f.KartaZmenena, true);
}

// QTEST_MAIN supplies main and the QApplication; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tst_PobytyVyrad)
#include "tst_PobytyVyrad.moc"
