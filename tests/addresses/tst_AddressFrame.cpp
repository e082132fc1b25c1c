/*
 * Qt Test cases check the address-entry frame TfrAdresa under each host setup, and the address
 * list TfAdresyZozn with its sorting, deleting, the forms it opens and its print, on municipality
 * 526392. Modal dialogs opened by the code under test go through ModalRunner. A test installs a
 * hook that inspects or drives the dialog and returns its result, and cleanup clears the hook
 * after each test. init resets the recorded messages and the data module's current values. Sort
 * tests store their choice in the main ini before opening the list. All tests share one database
 * in declaration order; deleting removes address 1, which listPrint relies on.
 */
#include "EditButton.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ListPrintHandler.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "Installation.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TAEdit.h"
#include "TfrButtons.h"
#include "TfAdresyDetail.h"
#include "TfAdresyZozn.h"
#include "TfDomoveZoznamy.h"
#include "TfKartaBudovy.h"
#include "TfrAdresa.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

// The address-entry frame under every host's setup and the address list, over a small register:
// two parts, a street lying in one part, a street without a name, a few addresses and a resident.
class tst_AddressFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs these slots in declaration order, with init and cleanup around each one.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void numbers_data();
    void numbers();
    void wholeAddress();
    void officeAddressOnly();
    void pcdPicker();
    void pcdButtonOpensOneList_data();
    void pcdButtonOpensOneList();
    void hostSetups_data();
    void hostSetups();
    void listSort_data();
    void listSort();
    void listSortEmptyValues_data();
    void listSortEmptyValues();
    void deleting();
    void formsOfTheRow();
    void listPrint();

private:
    // The default host is KartaTP; hostSetups builds each host itself.
    std::unique_ptr<TfrAdresa> frame(TfrAdresa::Host host = TfrAdresa::Host::KartaTP);
    void pick(TfrAdresa &f, const QString &street, const QString &part);
    static QStringList column(ListFormDialog &l, const char *field);

    // Ini files and the copied report template for listPrint go under this folder for the whole
    // run.
    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// District 963 and the municipality row make the frame show "Dolný Kubín" for a found address. For
// the office address, officeAddressOnly expects DetailOkres, "Martin".
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('526392')",
    "DELETE FROM okresy WHERE idokres IN ('963')",
    "INSERT INTO okresy(idokres, nazsks, nazpls, akr) VALUES ('963', 'Dolný Kubín', 'Dolný Kubín', 'DK')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('526392', 'Dolná Ves', '963', '03698')",
};

// Address 3 is the office's address, and address 4 has a resident in tp. Street 0002 has no name
// and lies in part 0001. Agátová and Hlavná lie in Záhumnie.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa, okrskydef) VALUES ('526392', 3, 1)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1), ('0002', 'Záhumnie', 2)",
    "INSERT INTO ulice(idulica, nazulica, idcobce, lenaco) VALUES ('0001', 'Hlavná', '0002', true),"
    " ('0002', '', '0001', false), ('0003', 'Agátová', '0002', false)",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, okrsok) VALUES"
    " (1, '526392', '0002', 12, '0001', 5, 'A', '03698', '0000000123', 1),"
    " (2, '526392', '0002', 13, '0001', 1, NULL, '03698', '0000000124', 1),"
    " (3, '526392', '0001', 1, '0002', NULL, NULL, '03698', '0000000001', 1),"
    " (4, '526392', '0002', 2, '0003', 12, NULL, '03698', NULL, 1),"
    " (5, '526392', '0001', 7, '0002', NULL, NULL, '03698', NULL, 1)",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, tp) VALUES ('850101', '1234', 'Novák', 'Ján', '1985-01-01', true, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, datprihl) VALUES ('850101', '1234', 4, '2000-01-01')",
    "SET session_replication_role = DEFAULT",
};

} // namespace

void tst_AddressFrame::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("526392"), kCodeLists, kRegister);
    m_fixture->start();
    TfDM *dm = m_fixture->dm;
    dm->DetailId = QStringLiteral("526392");
    dm->DetailNazov = QStringLiteral("Dolná Ves");
    dm->DetailOkres = QStringLiteral("Martin");
    dm->DetailEdit = true;
    m_fixture->form->User_isPublic = true;
}

void tst_AddressFrame::cleanupTestCase()
{
    m_fixture.reset();
    delete m_dialogs;
}

void tst_AddressFrame::init()
{
    m_dialogs->infos.clear();
    m_dialogs->errors.clear();
    m_dialogs->questions.clear();
    m_dialogs->answer = QMessageBox::Yes;
    // Assigns a default-constructed TfDMCurrentValues to that base of the data module. This clears
    // the Current_* values that an earlier test's list or frame left; pcdPicker expects
    // Current_PCD empty.
    static_cast<TfDMCurrentValues &>(*m_fixture->dm) = TfDMCurrentValues();
    m_fixture->dm->btn_OK = false;
}

void tst_AddressFrame::cleanup()
{
    // A hook captures the test's locals by reference, so it is removed before those locals go out
    // of scope.
    ModalRunner::setHook({});
}

std::unique_ptr<TfrAdresa> tst_AddressFrame::frame(TfrAdresa::Host host)
{
    auto f = std::make_unique<TfrAdresa>();
    f->setup(host);
    // Fills the part and street combos as the host forms do; without this, findText in pick finds
    // nothing.
    fDM->AComboBoxCObce_NaplnDadoz(f->AComboBoxCObce, f->IdCObce, f->Cast_obce);
    fDM->AComboBoxNazUlica_NaplnDadoz(f->AComboBoxNazUlica, f->IdUlica, f->Ulica);
    f->show();
    return f;
}

void tst_AddressFrame::pick(TfrAdresa &f, const QString &street, const QString &part)
{
    // Sets the indexes without emitting activated, so the checks read the combos' current choice.
    f.AComboBoxNazUlica->setCurrentIndex(f.AComboBoxNazUlica->findText(street));
    f.AComboBoxCObce->setCurrentIndex(f.AComboBoxCObce->findText(part));
}

QStringList tst_AddressFrame::column(ListFormDialog &l, const char *field)
{
    QStringList out;
    // Values come in grid order and are trimmed, so padding is ignored in comparisons.
    for (int r = 0; r < l.recordCount(); ++r)
        out << l.frSMDBGrid1->SMDBGridDataSource->value(r, QString::fromLatin1(field)).toString().trimmed();
    return out;
}

void tst_AddressFrame::numbers_data()
{
    // The written column joins house|orien|letter after the checks. "007" becomes "7", and "b"
    // becomes "B". A digit given as the letter, or a letter with no orientation number, is refused
    // and left as typed. An empty house number is refused.
    QTest::addColumn<QString>("house");
    QTest::addColumn<QString>("orien");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("written");   // house|orien|letter after the checks
    QTest::addColumn<QString>("message");
    QTest::newRow("leading zeros") << "007" << "" << "" << "7||" << "";
    QTest::newRow("small letter") << "12" << "5" << "b" << "12|5|B" << "";
    QTest::newRow("digit as letter") << "12" << "5" << "1" << "12|5|1"
                                     << "Zadajte znak orientačného čísla (veľké písmeno A..Z)";
    QTest::newRow("letter alone") << "12" << "" << "a" << "12||a"
                                  << "Znak orientačného čísla len k platnému orientačnému číslu";
    QTest::newRow("no house number") << "" << "" << "" << "||" << "Zadajte súpisné číslo";
}

void tst_AddressFrame::numbers()
{
    QFETCH(QString, house);
    QFETCH(QString, orien);
    QFETCH(QString, letter);
    QFETCH(QString, written);
    QFETCH(QString, message);
    auto f = frame();
    pick(*f, QStringLiteral("Hlavná"), QStringLiteral("Záhumnie"));
    f->EditDadozCisDomu->setText(house);
    f->EditDadozCisOrien->setText(orien);
    f->EditDadozCisOrienZn->setText(letter);
    bool ok = true;
    // Each check runs only if the previous one passed, so at most one message is shown.
    f->TestCisDomu(ok, f->EditDadozCisDomu);
    if (ok)
        f->TestCisOrien(ok, f->EditDadozCisOrien);
    if (ok)
        f->TestCisOrienZn(ok, f->EditDadozCisOrienZn);
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(QStringList({f->EditDadozCisDomu->text(), f->EditDadozCisOrien->text(), f->EditDadozCisOrienZn->text()})
                 .join(QLatin1Char('|')),
             written);
    QCOMPARE(m_dialogs->errors, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_AddressFrame::wholeAddress()
{
    auto f = frame();
    pick(*f, QStringLiteral("Hlavná"), QStringLiteral("Záhumnie"));
    f->EditDadozCisDomu->setText(QStringLiteral("12"));
    f->EditDadozCisOrien->setText(QStringLiteral("6"));
    // The preset 99 shows that a failed search leaves IdAdresa untouched.
    f->IdAdresa = 99;
    bool ok = true;
    // Hlavná 12/6 is not in the register, which produces the first error.
    f->frAdresaTest(ok);
    QVERIFY(!ok);
    f->EditDadozCisOrien->setText(QStringLiteral("5"));
    f->EditDadozCisOrienZn->setText(QStringLiteral("a"));
    // 12/5A exists, but PČD "X" does not match it, which produces the second error.
    f->EditDadozPCD->setText(QStringLiteral("X"));
    f->frAdresaTest(ok);
    QVERIFY(!ok);
    QCOMPARE(f->IdAdresa, 99);
    QCOMPARE(m_dialogs->errors, QStringList({"Aktuálna adresa sa nenachádza v zozname adries!",
                                             "Nesúhlasí adresa s PČD [X] v evidencii..."}));
    // The municipality, postal code and district are still empty here; the successful test fills
    // them from address 1.
    f->EditDadozPCD->setText(QStringLiteral("0000000123"));
    QCOMPARE(f->EditDadozObec->text() + f->EditDadozPSC->text() + f->EditDadozOkres->text(), QString());
    f->frAdresaTest(ok);
    QVERIFY(ok);
    QCOMPARE(f->IdAdresa, 1);
    // The address found shows its municipality, postal code and district.
    QCOMPARE(QStringList({f->EditDadozObec->text(), f->EditDadozPSC->text(), f->EditDadozOkres->text()}),
             QStringList({"Dolná Ves", "03698", "Dolný Kubín"}));

    // The street without a name: a blank street choice means that row.
    auto g = frame();
    // No street is chosen, so the nameless street 0002 of part Dolná Ves is meant. House 7 on it
    // is address 5.
    g->AComboBoxCObce->setCurrentIndex(g->AComboBoxCObce->findText(QStringLiteral("Dolná Ves")));
    g->EditDadozCisDomu->setText(QStringLiteral("7"));
    g->frAdresaTest(ok);
    QVERIFY(ok);
    QCOMPARE(g->IdAdresa, 5);
    QCOMPARE(g->AComboBoxNazUlica->currentText(), QString());
}

void tst_AddressFrame::officeAddressOnly()
{
    auto f = frame();
    // The checkbox loads the office's address, id 3 from ocu, and locks the number and street
    // fields. The municipality and district come from the Detail* values.
    f->CheckBoxTPvObci->click();
    QCOMPARE(f->IdAdresa, 3);
    QVERIFY(f->EditDadozCisDomu->isReadOnly());
    QVERIFY(!f->AComboBoxNazUlica->isEnabled());
    QCOMPARE(f->EditDadozObec->text(), QStringLiteral("Dolná Ves"));
    QCOMPARE(f->EditDadozOkres->text(), QStringLiteral("Martin"));
    bool ok = false;
    f->frAdresaTest(ok);
    QVERIFY(ok);
    QCOMPARE(f->IdAdresa, 3);

    // Without the office's address the test fails rather than hand on no address.
    QSqlQuery q(m_fixture->dm->RAConnection());
    // With no office address in ocu, the frame test fails with an error instead of passing without
    // an address.
    QVERIFY(q.exec(QStringLiteral("UPDATE ocu SET idadresa = NULL")));
    auto g = frame();
    g->CheckBoxTPvObci->click();
    g->frAdresaTest(ok);
    QVERIFY(!ok);
    QCOMPARE(m_dialogs->errors, QStringList{"Adresa obecného úradu nie je v zozname adries !"});
    // After the address is restored, unticking the box unlocks the street combo and leaves it
    // filled.
    QVERIFY(q.exec(QStringLiteral("UPDATE ocu SET idadresa = 3")));
    g->CheckBoxTPvObci->click();
    QVERIFY(g->AComboBoxNazUlica->isEnabled());
    QVERIFY(g->AComboBoxNazUlica->count() > 0);
}

void tst_AddressFrame::pcdPicker()
{
    auto f = frame();
    f->EditDadozPCD->setText(QStringLiteral("0000000124"));
    QString standsOn;
    bool accept = true;
    // Other dialogs are rejected. For the list, the hook records the PČD of the row it opened on,
    // and whether OK was enabled as 1 or 0, then accepts or rejects according to accept.
    ModalRunner::setHook([&](QDialog *d) {
        auto *list = qobject_cast<TfAdresyZozn *>(d);
        if (!list)
            return int(QDialog::Rejected);
        list->show();
        standsOn = list->currentValue("PCD").toString().trimmed() + QLatin1Char('|')
                   + QString::number(list->frButtons1->btnOK->isEnabled());
        if (accept) {
            list->btnOKClick();
            return list->result();
        }
        list->reject();
        return int(QDialog::Rejected);
    });
    // Cancelled, the frame and every current value stay as they were.
    accept = false;
    // A preset value that a cancelled pick must leave as it is.
    m_fixture->dm->Current_Stat = QStringLiteral("703");
    f->EditDadozPCDClickButton(f->EditDadozPCD);
    // The list opened on the row whose PČD was typed in the frame.
    QCOMPARE(standsOn, QStringLiteral("0000000124|1"));
    QCOMPARE(f->IdAdresa, 0);
    QCOMPARE(f->EditDadozCisDomu->text(), QString());
    QCOMPARE(m_fixture->dm->Current_PCD, QString());
    QCOMPARE(m_fixture->dm->Current_Stat, QStringLiteral("703"));

    accept = true;
    f->EditDadozPCDClickButton(f->EditDadozPCD);
    // Accepting copies address 2 into the frame: street, part, numbers and postal code.
    QCOMPARE(f->IdAdresa, 2);
    QCOMPARE(f->EditDadozPCD->text(), QStringLiteral("0000000124"));
    QCOMPARE(f->AComboBoxNazUlica->currentText(), QStringLiteral("Hlavná"));
    QCOMPARE(f->AComboBoxCObce->currentText(), QStringLiteral("Záhumnie"));
    QCOMPARE(f->EditDadozCisDomu->text(), QStringLiteral("13"));
    QCOMPARE(f->EditDadozCisOrien->text(), QStringLiteral("1"));
    QCOMPARE(f->EditDadozPSC->text(), QStringLiteral("03698"));

    // With a PČD nobody has, the list stands on the street's orientation number 1, not on 12.
    auto g = frame();
    pick(*g, QStringLiteral("Hlavná"), QStringLiteral("Záhumnie"));
    g->EditDadozCisDomu->setText(QStringLiteral("13"));
    g->EditDadozCisOrien->setText(QStringLiteral("1"));
    // PČD 9 matches no address, so the list positions by the typed address, Hlavná 13/1. That is
    // address 2 with PČD 124.
    g->EditDadozPCD->setText(QStringLiteral("9"));
    accept = false;
    g->EditDadozPCDClickButton(g->EditDadozPCD);
    QCOMPARE(standsOn, QStringLiteral("0000000124|1"));
}

void tst_AddressFrame::pcdButtonOpensOneList_data()
{
    QTest::addColumn<QString>("house");
    QTest::addColumn<QString>("pcd");   // the PČD the entry's look-up finds
    // House 99 matches nothing, so the PČD is still empty when the list opens. House 13/1 is
    // address 2, whose PČD the entry look-up fills in first.
    QTest::newRow("address not in the list") << "99" << "";
    QTest::newRow("address found on entry") << "13" << "0000000124";
}

void tst_AddressFrame::pcdButtonOpensOneList()
{
    // A press on the PČD button while the focus is elsewhere: the entry into the PČD looks the
    // address up, and the list opens once, by the button.
    QFETCH(QString, house);
    QFETCH(QString, pcd);
    auto f = frame();
    // The window must be active so that setFocus and the mouse clicks produce real focus changes.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    pick(*f, QStringLiteral("Hlavná"), QStringLiteral("Záhumnie"));
    f->EditDadozCisDomu->setText(house);
    f->EditDadozCisOrien->setText(QStringLiteral("1"));
    f->EditDadozCisDomu->setFocus();
    QTRY_VERIFY(f->EditDadozCisDomu->hasFocus());
    int lists = 0;
    QString pcdWhenOpened;
    ModalRunner::setHook([&](QDialog *d) {
        if (qobject_cast<TfAdresyZozn *>(d))
            ++lists;
        pcdWhenOpened = f->EditDadozPCD->text();
        return int(QDialog::Rejected);
    });
    EditButton *button = f->EditDadozPCD->button();
    // The click moves focus into the PČD, which runs the look-up, and the button then opens the
    // list. The count of 1 shows the list opened only once.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCoreApplication::processEvents();
    QCOMPARE(lists, 1);
    QCOMPARE(pcdWhenOpened, pcd);
    QVERIFY(f->EditDadozPCD->hasFocus());
    // A click into the PČD's text (the focus elsewhere again) still looks up and opens the list
    // for an address it does not find.
    f->EditDadozCisDomu->setFocus();
    QTRY_VERIFY(f->EditDadozCisDomu->hasFocus());
    lists = 0;
    // Clicking the text runs the look-up on entry. The list opens only when the look-up found
    // nothing.
    QTest::mouseClick(f->EditDadozPCD, Qt::LeftButton, {}, QPoint(3, f->EditDadozPCD->height() / 2));
    QCoreApplication::processEvents();
    QCOMPARE(lists, pcd.isEmpty() ? 1 : 0);
}

void tst_AddressFrame::hostSetups_data()
{
    using H = TfrAdresa::Host;
    QTest::addColumn<int>("host");
    QTest::addColumn<QString>("caption");
    // The four characters stand for the TP-in-municipality box, the first-stay box, the flat field
    // and the slash label, in that order. Example: "1d10" means the first box is shown, the second
    // is hidden and disabled, the flat field is shown and the slash is hidden.
    QTest::addColumn<QString>("shown");   // TP len v obci, Prvé prihlásenie, flat, "/": 1 shown, 0 hidden, d hidden and disabled
    QTest::addColumn<bool>("freeText");
    QTest::addColumn<bool>("pcdPscEditable");
    const QString own = QStringLiteral("     Adresa nového trvalého pobytu");
    const QString pp = QStringLiteral("     Adresa prechodného pobytu");
    const QString tpVObci = QStringLiteral("     Adresa trvalého pobytu v obci");
    QTest::newRow("TfKarta TP") << int(H::KartaTP) << own << "1110" << false << false;
    QTest::newRow("TfKarta PP") << int(H::KartaPP) << pp << "0010" << false << false;
    QTest::newRow("TfKarta TP v obci") << int(H::KartaTPvObci) << tpVObci << "1010" << true << false;
    QTest::newRow("TfKartaOdkl first") << int(H::KartaOdklTP1) << tpVObci << "1110" << true << true;
    QTest::newRow("TfKartaOdkl second") << int(H::KartaOdklTP2) << tpVObci << "1010" << true << true;
    QTest::newRow("TfKartaOdkl PP") << int(H::KartaOdklPP) << pp << "0010" << true << true;
    QTest::newRow("TfKartaCudzWithSkola") << int(H::KartaCudzWithSkola) << "     Adresa trvalého pobytu" << "1d10" << false << false;
    QTest::newRow("TfPrihlasenieTP") << int(H::PrihlasenieTP) << own << "1110" << false << false;
    QTest::newRow("TfPrihlaseniePP") << int(H::PrihlaseniePP) << pp << "0010" << false << false;
    QTest::newRow("TfOcU") << int(H::OcU) << "    Adresa obecného úradu" << "ddd1" << false << false;
    QTest::newRow("TfOkrsokDetail") << int(H::OkrsokDetail) << "    Adresa volebnej miestnosti" << "ddd1" << false << false;
    QTest::newRow("TfUPSVaR") << int(H::UPSVaR) << "     Adresa pobytu" << "dd10" << false << false;
}

void tst_AddressFrame::hostSetups()
{
    QFETCH(int, host);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(bool, freeText);
    QFETCH(bool, pcdPscEditable);
    // A host dialog embeds the frame as the forms do.
    QDialog hostDialog;
    // The dialog parents the frame and deletes it on scope exit.
    auto *f = new TfrAdresa(&hostDialog);
    (new QVBoxLayout(&hostDialog))->addWidget(f);
    f->setup(TfrAdresa::Host(host));
    hostDialog.show();
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS")) {
        // The combos are filled only for the screenshot; the checks below do not use their
        // contents.
        fDM->AComboBoxCObce_NaplnDadoz(f->AComboBoxCObce, f->IdCObce, f->Cast_obce);
        fDM->AComboBoxNazUlica_NaplnDadoz(f->AComboBoxNazUlica, f->IdUlica, f->Ulica);
        hostDialog.grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(QStringLiteral("frame%1.png").arg(host)));
    }
    QString states;
    // A visible widget gives '1' whether or not it is enabled. A hidden one gives '0' if enabled
    // and 'd' if disabled.
    for (QWidget *w : {static_cast<QWidget *>(f->CheckBoxTPvObci), static_cast<QWidget *>(f->CheckBoxPrvyPobyt),
                       static_cast<QWidget *>(f->EditDadozByt), static_cast<QWidget *>(f->LabelLomitko)})
        states += w->isHidden() ? (w->isEnabled() ? QLatin1Char('0') : QLatin1Char('d')) : QLatin1Char('1');
    QCOMPARE(states, shown);
    QCOMPARE(f->PopisPanel->text(), caption);
    QCOMPARE(f->AComboBoxNazUlica->isEditable(), freeText);
    QCOMPARE(f->AComboBoxCObce->isEditable(), freeText);
    QCOMPARE(!f->EditDadozPCD->isReadOnly(), pcdPscEditable);
    // The postal code is editable in the hosts where the PČD is editable, and also under
    // KartaTPvObci.
    QCOMPARE(!f->EditDadozPSC->isReadOnly(), pcdPscEditable || host == int(TfrAdresa::Host::KartaTPvObci));
}

void tst_AddressFrame::listSort_data()
{
    QTest::addColumn<int>("trieditId");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");
    // trieditId picks the sort and sortType its direction (1 ascending, 2 descending). The
    // nameless street sorts first. Index 1 orders by part and then by house number, which gives 2,
    // 1, 4 in Záhumnie, then 5, 3. Index 9 gives 3, 5, 4, 1, 2, the reverse of that descending
    // order, and is written back as 1.
    QTest::newRow("street, orientation number and letter")
        << 2 << 1 << "Adresa" << QStringList{"", "", "Agátová 12", "Hlavná 1", "Hlavná 5A"};
    QTest::newRow("part order and house number, descending") << 1 << 2 << "IdAdresa" << QStringList{"2", "1", "4", "5", "3"};
    QTest::newRow("index out of range") << 9 << 1 << "IdAdresa" << QStringList{"3", "5", "4", "1", "2"};
}

void tst_AddressFrame::listSort()
{
    QFETCH(int, trieditId);
    QFETCH(int, sortType);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    IniFile ini(Installation::lindarIni());
    ini.setInt(QStringLiteral("Adresy"), QStringLiteral("Adresy_TrieditId"), trieditId);
    ini.setInt(QStringLiteral("Adresy"), QStringLiteral("Adresy_SortType"), sortType);
    QVERIFY(ini.save());
    TfAdresyZozn list;
    list.show();
    QCOMPARE(column(list, qPrintable(field)), values);
    // A list opened on its own, not to pick an address, keeps OK disabled.
    QVERIFY(!list.frButtons1->btnOK->isEnabled());
    list.frButtons1->btnKoniec->click();
    QVERIFY(ini.load());
    // An index above 5 is stored back as 1.
    QCOMPARE(ini.intValue(QStringLiteral("Adresy"), QStringLiteral("Adresy_TrieditId"), -1), trieditId > 5 ? 1 : trieditId);
}

void tst_AddressFrame::listSortEmptyValues_data()
{
    QTest::addColumn<int>("trieditId");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");
    const QStringList streets{"", "", "Agátová 12", "Hlavná 1", "Hlavná 5A", "Podhorská 5", "Podhorská 5A", "Podhorská 7"};
    QStringList reversed = streets;
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("street ascending: no letter first") << 2 << 1 << "Adresa" << streets;
    QTest::newRow("street descending") << 2 << 2 << "Adresa" << reversed;
    // Addresses 4, 5, 20, 21 and 22 have no PČD and come first; then 0000000001, 0123 and 0124
    // give 3, 1, 2.
    QTest::newRow("PČD ascending: none first")
        << 3 << 1 << "IdAdresa" << QStringList{"4", "5", "20", "21", "22", "3", "1", "2"};
    QTest::newRow("PČD descending: none last")
        << 3 << 2 << "IdAdresa" << QStringList{"2", "1", "3", "22", "21", "20", "5", "4"};
    // Sorting is by part and then by house number. In part 0001, address 23, which has no number,
    // comes before houses 1 and 7, which are 3 and 5; then Záhumnie's houses 2, 12, 13 and 20.
    QTest::newRow("house numbers ascending: none first")
        << 1 << 1 << "IdAdresa" << QStringList{"23", "3", "5", "4", "1", "2", "20", "21", "22"};
    // The district 2 rows come first, then district 1, and address 23, which has no district,
    // comes last.
    QTest::newRow("district descending: none last")
        << 5 << 2 << "IdAdresa" << QStringList{"22", "21", "20", "5", "4", "3", "2", "1", "23"};
}

void tst_AddressFrame::listSortEmptyValues()
{
    // Empty sort values (no letter, no PČD, no house number, no district) come first ascending
    // and last descending.
    QFETCH(int, trieditId);
    QFETCH(int, sortType);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    // The rows are deleted before the comparison, so a failing comparison does not leave them for
    // later tests. The list's scope ends first, which releases its query.
    QStringList added{
        "SET session_replication_role = replica",
        "INSERT INTO ulice(idulica, nazulica, idcobce, lenaco) VALUES ('0004', 'Podhorská', '0002', true)",
        "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, okrsok) VALUES"
        " (20, '526392', '0002', 20, '0004', 5, NULL, '03698', 2), (21, '526392', '0002', 20, '0004', 5, 'A', '03698', 2),"
        " (22, '526392', '0002', 20, '0004', 7, NULL, '03698', 2)"};
    // A house without a number (a converted register) only where the house numbers sort.
    if (trieditId == 1 || trieditId == 5)
        added << "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, psc, pcd, okrsok) VALUES"
                 " (23, '526392', '0001', NULL, '0002', '03698', '0000000099', NULL)";
    added << "SET session_replication_role = DEFAULT";
    QSqlQuery q(fDM->RAConnection());
    for (const QString &sql : added)
        QVERIFY2(q.exec(sql), qPrintable(sql + ' ' + q.lastError().text()));
    IniFile ini(Installation::lindarIni());
    ini.setInt(QStringLiteral("Adresy"), QStringLiteral("Adresy_TrieditId"), trieditId);
    ini.setInt(QStringLiteral("Adresy"), QStringLiteral("Adresy_SortType"), sortType);
    QVERIFY(ini.save());
    QStringList shown;
    {
        TfAdresyZozn list;
        list.show();
        shown = column(list, qPrintable(field));
    }
    QVERIFY(q.exec("DELETE FROM adresy WHERE idadresa >= 20") && q.exec("DELETE FROM ulice WHERE idulica = '0004'"));
    QCOMPARE(shown, values);
}

void tst_AddressFrame::deleting()
{
    TfAdresyZozn list;
    list.show();
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        list.grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(QStringLiteral("zoznam.png")));
    auto standOn = [&list](int id) {
        for (int r = 0; r < list.recordCount(); ++r)
            if (list.frSMDBGrid1->SMDBGridDataSource->value(r, QStringLiteral("IdAdresa")).toInt() == id)
                list.frSMDBGrid1->SMDBGrid->setCurrentRow(r);
        list.updateMenus();
    };
    const int firstLine = m_fixture->logCount();
    // The default answer is Yes, so address 1 is deleted and leaves the list.
    standOn(1);
    list.mnuVymazatClick();
    QCOMPARE(m_dialogs->questions, QStringList{"Vymazať záznam \"Hlavná 12/5A\" ?"});
    QVERIFY(!column(list, "IdAdresa").contains("1"));
    // Address 4 stays: the refusal shows one error and writes a log line with that error's text.
    standOn(4);   // a resident lives there
    list.mnuVymazatClick();
    QVERIFY(column(list, "IdAdresa").contains("4"));
    QCOMPARE(m_dialogs->errors.size(), 1);
    // The office's address is refused outright, and no log line is written, so there are only two.
    standOn(3);   // the office's address
    list.mnuVymazatClick();
    QCOMPARE(m_dialogs->errors.last(), QStringLiteral("Adresu obecného úradu nemožno vymazať !"));
    const QStringList lines = m_fixture->logLines(firstLine);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Mažem záznam (Adresy) Hlavná 12/5A...[OK]"));
    QCOMPARE(lines.at(1), QStringLiteral("Mažem záznam (Adresy) Agátová 2/12...") + m_dialogs->errors.first());
}

// The forms the list opens take the current row's address.
void tst_AddressFrame::formsOfTheRow()
{
    TfAdresyZozn list;
    list.show();
    // Selects the row of address 2, and updateMenus refreshes the menu states for it.
    for (int r = 0; r < list.recordCount(); ++r)
        if (list.frSMDBGrid1->SMDBGridDataSource->value(r, QStringLiteral("IdAdresa")).toInt() == 2)
            list.frSMDBGrid1->SMDBGrid->setCurrentRow(r);
    list.updateMenus();
    QStringList opened;
    // Each form is recorded with the values it received from the row and then rejected, so nothing
    // is saved.
    ModalRunner::setHook([&opened](QDialog *d) {
        if (auto *detail = qobject_cast<TfAdresyDetail *>(d))
            opened << detail->windowTitle() + QLatin1Char('|') + QString::number(detail->idAdrPrev()) + QLatin1Char('|')
                          + detail->EditDadozPCD->text() + QLatin1Char('|') + detail->AComboBoxPSC->currentText();
        else if (auto *karta = qobject_cast<TfKartaBudovy *>(d))
            opened << karta->IdCObce + QLatin1Char('|') + QString::number(karta->CisDomu) + QLatin1Char('|') + karta->Ulica;
        else if (auto *zoznam = qobject_cast<TfDomoveZoznamy *>(d))
            opened << zoznam->EditDadozCisDomu_Od->text() + QLatin1Char('-') + zoznam->EditDadozCisDomu_Do->text()
                          + QLatin1Char('|') + zoznam->EditDadozCisOrien_Od->text() + QLatin1Char('|') + zoznam->Ulica;
        return int(QDialog::Rejected);
    });
    list.mnuEditovatClick();
    list.mnuKartaBudovyClick();
    list.mnuDomovyZoznamClick();
    // The detail opens as an update of id 2 with its PČD and postal code. The card gets part 0002,
    // house 13 and the street. The house list gets the range 13–13 and orientation number 1.
    QCOMPARE(opened, QStringList({"Adresa - aktualizácia záznamu|2|0000000124|03698", "0002|13|Hlavná", "13-13|1|Hlavná"}));
    QCOMPARE(list.currentValue("IdAdresa").toInt(), 2);
    // F3 with the find box switched off says so.
    list.frButtons1->EditDadozFindRecord->setEnabled(false);
    // With the find box disabled, F3 only reports that search is switched off.
    QTest::keyClick(&list, Qt::Key_F3);
    QCOMPARE(m_dialogs->infos, QStringList{"Vyhľadávanie (F3) je vypnuté"});
}

// The list's print over the grid, filtered: the house number is written with "=". (The deleting test removed 12/5A.)
void tst_AddressFrame::listPrint()
{
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/adresy.pts"), m_root.filePath(QStringLiteral("DEFAULT/REPORT/adresy.pts")));
    TfAdresyZozn list;
    list.show();
    // Only house 13, address 2, passes the filter, because deleting removed 12/5A.
    list.frSMDBGrid1->SMDBGridAdsQuery->setFilter(QStringLiteral("CisDomu"), QStringLiteral("13"));
    list.frSMDBGrid1->reopen();
    QCOMPARE(list.subsetText(), QStringLiteral("Podmnožina: CisDomu=13"));
    // Supplies the print's report and header lines. The handler is removed again right after the
    // print.
    ListPrintHandler::install([] {
        ListPrintHandler::Context c;
        c.sestava = fDM->sestava();
        c.standard = {QStringLiteral("Obec"), QStringLiteral("Dolná Ves")};
        return c;
    });
    const QString pdf = m_root.filePath(QStringLiteral("adresy.pdf"));
    // Saves the preview as a PDF and then rejects it, so no window stays open.
    ModalRunner::setHook([&pdf](QDialog *d) {
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(d))
            preview->savePdf(pdf);
        return int(QDialog::Rejected);
    });
    list.mnuZoznamAdries->trigger();
    ListPrintHandler::install({});
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Obec Dolná Ves Zoznam adries Podmnožina: CisDomu=13")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Záhumnie 13 Hlavná 1 0000000124")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Počet záznamov: 1")), qPrintable(text));
}

QTEST_MAIN(tst_AddressFrame)
#include "tst_AddressFrame.moc"
