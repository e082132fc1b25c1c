/*
 * Drives the archive record card TfKartaOdkl through Qt Test against a register that is seeded
 * once per run. initTestCase loads the code lists and the archive rows, each test opens a fresh
 * card through open(), and cleanup deletes it. RecordingDialogs collects error and question texts,
 * and a test sets its answer before the click that asks. Checks cover the window title, which tabs
 * are visible, field texts, new rows in the form's log model and, through value(), what the
 * database holds after saving. m_form and m_dm live for the whole run, while m_card and m_dialogs
 * are renewed for each test.
 */
#include "LogModel.h"
#include "RecordsTestSupport.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfKartaOdkl.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrKartaStred.h"
#include "TfrObcanSR.h"
#include "TfrPrMeno.h"
#include "TfrRCDadoz.h"
#include "TfrRichEditButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

// Archive rows written by the archive upserts: two ended permanent residences of one man, a dead
// man, an ended temporary residence and an ended stay abroad.
class tst_KartaOdkl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once: useFreshRoot gives the run an empty root first, then setUp fills m_form and m_dm
    // from kKod, kCodeLists and kRegister, so a failed setup stops every test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Deletes the card before the dialog recorder, so the card is gone before the object that
    // holds its error and question texts.
    void cleanup();

    void unchangedCardCloses_data();
    void unchangedCardCloses();
    void movedStartIsCheckedAndRenames();
    void deathAfterTodayRefused_data();
    void deathAfterTodayRefused();
    void registrationAfterDeathRefused();
    void keptNumberOnNo();
    void deceasedTabs();
    void departureReportByYear();
    void viewOnly();
    void freeTextAddressKept();
    void failedLoadCloses();

private:
    // from names the archive table, rc1/rc2 the person and start the row's registration date; edit
    // false opens the card for viewing only.
    TfKartaOdkl *open(const QString &from, const QString &rc1, const QString &rc2, const QDate &start = {},
                      bool edit = true);
    // Returns the first column of the first row as text, so counts come back as "0" and dates in
    // ISO form such as "1990-01-01".
    QString value(const QString &sql);
    // Checks whether the tab exists in the tab bar, not whether it is the current page.
    bool shown(QWidget *page) const;

    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    // Owned by the fixture: open() replaces it and cleanup deletes it, so a pointer kept from an
    // earlier open() is stale after the next one.
    TfKartaOdkl *m_card = nullptr;
};

namespace {

// Municipality code passed to both setUp and tearDown; it must match the obce row inserted by
// kCodeLists.
const QString kKod = QStringLiteral("599027");

// The delete runs before the insert so a row left from an earlier run cannot clash with the new
// one.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce IN ('599027')",
    "INSERT INTO obce(idobce, nazpls, idokres, psc) VALUES ('599027', 'Lúčky', '603', '97701')",
};

// Computed once at start-up and formatted as dd.MM.yyyy, the format the card's date edits accept.
const QString kTomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy"));

// Person 800101/0001 gets three archived permanent stays that begin on 2010-02-01, 2015-03-01 and
// 2021-05-01. Tests pick one of them by its start date. The first stay names the street "Stará
// cesta", which the ulice table does not contain.
const QStringList kRegister{
    "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('599027', 1, 'v obci')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "SELECT sp_RA_UPSERT_VyradTP(rc1 => '800101', rc2 => '0001', priezv => 'Novák', meno => 'Peter',"
    " datnar => '1980-01-01', pohlavie => 'M', obcansr => true, kodzastupca => 2::smallint, zastupca => 'matka',"
    " tp_datprihl => '2010-02-01', tp_datskonc => '2011-06-30', tp_bez => false, tp_obec => 'Lúčky',"
    " tp_cast => 'Dolná Ves', tp_ulica => 'Stará cesta', tp_cisdomu => 12, tp_psc => '977 01', prvetp => true,"
    " prvetpidx => 0::smallint, nvtp_zahr => true, nvtp_obec => 'Wien', nvtp_stat => 'Rakúsko')",
    "SELECT sp_RA_UPSERT_VyradTP(rc1 => '800101', rc2 => '0001', priezv => 'Novák', meno => 'Peter',"
    " datnar => '1980-01-01', pohlavie => 'M', obcansr => true, kodzastupca => 2::smallint, zastupca => 'matka',"
    " tp_datprihl => '2015-03-01', tp_datskonc => '2020-01-01', tp_bez => false, tp_obec => 'Lúčky',"
    " tp_cast => 'Dolná Ves', tp_ulica => 'Hlavná', tp_cisdomu => 7, prvetp => false, prtp_obec => 'Žilina',"
    " nvtp_zahr => true, nvtp_obec => 'Wien', nvtp_stat => 'Rakúsko')",
    "SELECT sp_RA_UPSERT_VyradTP(rc1 => '800101', rc2 => '0001', priezv => 'Novák', meno => 'Peter',"
    " datnar => '1980-01-01', pohlavie => 'M', obcansr => true, tp_datprihl => '2021-05-01',"
    " tp_datskonc => '2022-02-01', tp_bez => true, tp_obec => 'Lúčky', nvtp_zahr => true, nvtp_obec => 'Wien',"
    " nvtp_stat => 'Rakúsko')",
    "SELECT sp_RA_UPSERT_VyradUM(rc1 => '450101', rc2 => '001', priezv => 'Starý', meno => 'Jozef',"
    " datnar => '1945-01-01', pohlavie => 'M', obcansr => true, datumr => '2020-05-05', miestoumr => 'Lúčky',"
    " tp_datprihl => '1990-01-01', tp_bez => true, tp_obec => 'Lúčky', prvetp => true, prvetpidx => 0::smallint)",
    "SELECT sp_RA_UPSERT_VyradPP(rc1 => '900202', rc2 => '0002', priezv => 'Malý', meno => 'Ivan',"
    " datnar => '1990-02-02', pohlavie => 'M', obcansr => true, pp_datprihl => '2018-01-01',"
    " pp_datskonc => '2019-01-01', pp_obec => 'Lúčky', pp_cast => 'Dolná Ves', pp_ulica => 'Hlavná',"
    " pp_cisdomu => 3, tp_obec => 'Žilina')",
    "SELECT sp_RA_UPSERT_VyradZP(rc1 => '910303', rc2 => '0003', priezv => 'Veľký', meno => 'Adam',"
    " datnar => '1991-03-03', pohlavie => 'M', obcansr => true, zp_pobytod => '2017-01-01',"
    " zp_datskonc => '2018-06-01', zp_obec => 'Wien', zp_stat => 'Rakúsko', tp_bez => true, tp_obec => 'Lúčky',"
    " tp_stat => 'Slovenská republika')",
};

// Shorthand that keeps the data tables and open() calls short.
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

} // namespace

void tst_KartaOdkl::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QVERIFY(RecordsTestSupport::setUp(kKod, kCodeLists, kRegister, m_form, m_dm));
    m_dm->DetailEdit = true;
}

void tst_KartaOdkl::cleanupTestCase()
{
    delete m_dm;
    delete m_form;
    RecordsTestSupport::tearDown(kKod, kCodeLists);
}

void tst_KartaOdkl::init()
{
    m_dialogs = new RecordingDialogs;
}

void tst_KartaOdkl::cleanup()
{
    // With LINDAR_SHOTS set and the card still visible, the card is saved as an image named after
    // the test; for example, viewOnly writes viewOnly.png into that directory.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS") && m_card && m_card->isVisible())
        m_card->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS"))
                                .filePath(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png")));
    delete m_card;
    // Reset so that the next open() and the screenshot check never touch a deleted card.
    m_card = nullptr;
    delete m_dialogs;
}

TfKartaOdkl *tst_KartaOdkl::open(const QString &from, const QString &rc1, const QString &rc2, const QDate &start,
                                 bool edit)
{
    // Deleting the previous card lets one test open twice; the pointer returned by the earlier
    // call is dangling after that.
    delete m_card;
    m_card = new TfKartaOdkl(nullptr, edit);
    m_card->RC1 = rc1;
    m_card->RC2 = rc2;
    m_card->From = from;
    // The key fields are set before show(), and tests read loaded values right after open(), so
    // the card picks them up when it is shown.
    m_card->DatPrihl = start;
    m_card->setModal(true);
    m_card->show();
    // Lets the events queued by show() run, so the fields are filled before the first check.
    QApplication::processEvents();
    return m_card;
}

QString tst_KartaOdkl::value(const QString &sql)
{
    return TestSupport::scalar(m_dm->RAConnection(), sql);
}

bool tst_KartaOdkl::shown(QWidget *page) const
{
    return m_card->PageControlKarta->isTabVisible(m_card->PageControlKarta->indexOf(page));
}

void tst_KartaOdkl::unchangedCardCloses_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("caption");
    // The dead man has only one archive row, so UM is opened without a start date; the other kinds
    // pass the start of the row they mean.
    QTest::newRow("UM") << "VyradUM" << "450101" << "001" << QDate()
                        << "Odkladacia evidencia zomrelých - aktualizácia záznamu";
    QTest::newRow("TP") << "VyradTP" << "800101" << "0001" << d(2015, 3, 1)
                        << "Odkladacia evidencia prihlásených na trvalý pobyt - aktualizácia záznamu";
    QTest::newRow("PP") << "VyradPP" << "900202" << "0002" << d(2018, 1, 1)
                        << "Odkladacia evidencia prihlásených na prechodný pobyt - aktualizácia záznamu";
    QTest::newRow("ZP") << "VyradZP" << "910303" << "0003" << d(2017, 1, 1)
                        << "Odkladacia evidencia prihlásených na pobyt v zahraničí - aktualizácia záznamu";
}

// Every kind opens with its caption and log line and, untouched, closes without a question.
void tst_KartaOdkl::unchangedCardCloses()
{
    QFETCH(QString, from);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QDate, start);
    QFETCH(QString, caption);
    // The row count is taken before open(), so index(log, 0) is the first log line the card
    // writes.
    const int log = m_form->logModel()->rowCount();
    TfKartaOdkl *k = open(from, rc1, rc2, start);
    QCOMPARE(k->windowTitle(), caption);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    // An untouched card keeps the save button disabled.
    QVERIFY(!k->btnUloz->isEnabled());
    const QString line = m_form->logModel()->index(log, 0).data().toString();
    // Only the prefix is compared, and the name in it is read back from the card's own fields.
    QVERIFY2(line.startsWith(QStringLiteral("Otváram kartu (%1) %2 %3 (%4/%5)")
                                 .arg(from, k->frPrMeno1->EditDadozMeno->text(), k->frPrMeno1->EditDadozPriezv->text(),
                                      rc1, rc2)),
             qPrintable(line));
    QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
    QVERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Rejected));
    // An empty question list shows that closing without changes did not ask whether to save.
    QCOMPARE(m_dialogs->questions, QStringList());
}

// A start date moved onto another stay of the person is refused; onto a free date the row is
// renamed, and what the card does not show is kept.
void tst_KartaOdkl::movedStartIsCheckedAndRenames()
{
    TfKartaOdkl *k = open(QStringLiteral("VyradTP"), QStringLiteral("800101"), QStringLiteral("0001"), d(2015, 3, 1));
    // The 2015 row names the street Hlavná, which the register knows.
    QCOMPARE(k->frAdresa1->AComboBoxNazUlica->currentText(), QStringLiteral("Hlavná"));
    // 01.02.2010 is the start of the same person's first stay, so saving hits the existing key,
    // reports the duplicate and keeps the card open.
    k->frDatum1->EditDadozDatum->setText(QStringLiteral("01.02.2010"));
    QVERIFY(k->btnUloz->isEnabled());
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Duplicitný kľúč v tabuľke VyradTP")});

    const int log = m_form->logModel()->rowCount();
    // 01.04.2015 is free, so the same card saves and closes with Accepted.
    k->frDatum1->EditDadozDatum->setText(QStringLiteral("01.04.2015"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Accepted));
    QCOMPARE(m_form->logModel()->index(log, 0).data().toString(),
             QStringLiteral("Aktualizujem údaje na karte (VyradTP) Peter Novák (800101/0001)...[OK]"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM vyradtp WHERE rc1 = '800101' AND tp_datprihl = '2015-03-01'")),
             QStringLiteral("0"));
    // The fields are joined into one string: kodzastupca 2, zastupca matka, tp_ulica Hlavná and
    // today's date as datzmeny give "2matkaHlavná" plus the ISO date.
    QCOMPARE(value(QStringLiteral("SELECT kodzastupca || zastupca || tp_ulica || datzmeny FROM vyradtp "
                                  "WHERE rc1 = '800101' AND tp_datprihl = '2015-04-01'")),
             QStringLiteral("2matkaHlavná") + QDate::currentDate().toString(Qt::ISODate));
}

void tst_KartaOdkl::deathAfterTodayRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::addColumn<QDate>("start");
    QTest::newRow("UM") << "VyradUM" << "450101" << "001" << QDate();
    // The TP case uses the 2010 row here; any row of the person would serve, because only the
    // death date is changed.
    QTest::newRow("TP") << "VyradTP" << "800101" << "0001" << d(2010, 2, 1);
    QTest::newRow("PP") << "VyradPP" << "900202" << "0002" << d(2018, 1, 1);
    QTest::newRow("ZP") << "VyradZP" << "910303" << "0003" << d(2017, 1, 1);
}

void tst_KartaOdkl::deathAfterTodayRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    QFETCH(QDate, start);
    TfKartaOdkl *k = open(from, rc1, rc2, start);
    // One day after today is the smallest date the check must refuse.
    k->frDatumUmr->EditDadozDatum->setText(kTomorrow);
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(k->isVisible());
    QCOMPARE(m_dialogs->errors.size(), 1);
    const QDate today = QDate::currentDate();
    // The expected text is rebuilt from today's date, the short Slovak day name and a CRLF line
    // break, so it matches on any day the test runs.
    QCOMPARE(m_dialogs->errors.first(),
             QStringLiteral("Dnes je len ") + today.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" (")
                 + QLocale(QLocale::Slovak).dayName(today.dayOfWeek(), QLocale::ShortFormat)
                 + QStringLiteral(")\r\nDátum úmrtia je vyšší ako dnešný dátum !"));
    // The card stays open with the question for the next closing.
    m_dialogs->answer = QMessageBox::Cancel;
    QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
    // The card is still changed, so closing asks to save; answering Cancel keeps it open.
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Uložiť prevedené zmeny ?")});
    QVERIFY(k->isVisible());
}

void tst_KartaOdkl::registrationAfterDeathRefused()
{
    // The dead man was registered on 1990-01-01 and died on 2020-05-05, so 06.05.2020 is one day
    // after death.
    TfKartaOdkl *k = open(QStringLiteral("VyradUM"), QStringLiteral("450101"), QStringLiteral("001"));
    k->frDatum1->EditDadozDatum->setText(QStringLiteral("06.05.2020"));
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QCOMPARE(m_dialogs->errors, QStringList{QStringLiteral("Dátum prihlásenia je vyšší ako dátum úmrtia!")});
    QCOMPARE(k->PageControlKarta->currentWidget(), k->TabSheetUmrtie);
    QCOMPARE(value(QStringLiteral("SELECT tp_datprihl FROM vyradum WHERE rc1 = '450101'")), QStringLiteral("1990-01-01"));
}

// No to the number question: the number goes back and the other change is saved under it.
void tst_KartaOdkl::keptNumberOnNo()
{
    TfKartaOdkl *k = open(QStringLiteral("VyradPP"), QStringLiteral("900202"), QStringLiteral("0002"), d(2018, 1, 1));
    // The second part of the birth number changes from 0002 to 0013, together with a name change.
    k->frKartaStred1->frRCDadoz1->EditDadozRC2->setText(QStringLiteral("0013"));
    k->frPrMeno1->EditDadozMeno->setText(QStringLiteral("Ivo"));
    m_dialogs->answer = QMessageBox::No;
    QTest::mouseClick(k->btnUloz, Qt::LeftButton);
    QVERIFY(!k->isVisible());
    QCOMPARE(m_dialogs->questions.size(), 1);
    QVERIFY(m_dialogs->questions.first().startsWith(
        QStringLiteral("Chystáte sa zmeniť RČ z 900202/0002 na 900202/0013.\r\nSkutočne zmeniť rodné číslo ?")));
    // string_agg over all rows of 900202 returns only "0002Ivo", which shows that the row kept its
    // old number, got the new name and was not duplicated.
    QCOMPARE(value(QStringLiteral("SELECT string_agg(rc2 || meno, ',') FROM vyradpp WHERE rc1 = '900202'")),
             QStringLiteral("0002Ivo"));
}

void tst_KartaOdkl::deceasedTabs()
{
    TfKartaOdkl *k = open(QStringLiteral("VyradUM"), QStringLiteral("450101"), QStringLiteral("001"));
    QVERIFY(shown(k->TabSheetTP));
    QVERIFY(shown(k->TabSheetUmrtie));
    QVERIFY(!shown(k->TabSheetVolbyEP));
    QVERIFY(!shown(k->TabSheetPP));
    // For the dead man the end of the permanent stay shows the death date and cannot be edited.
    QCOMPARE(k->frDatumOdhl_TP->EditDadozDatum->text(), QStringLiteral("05.05.2020"));
    QVERIFY(!k->frDatumOdhl_TP->EditDadozDatum->isEnabled());
    QCOMPARE(k->lblVek->text(), QStringLiteral("Vek ku 05.05.2020"));
    // Born 1945-01-01 and dead 2020-05-05, so the age at death is 75.
    QCOMPARE(k->editDadozVek->text(), QStringLiteral("75"));
    // Leaving the death date copies it to the end date.
    k->frDatumUmr->EditDadozDatum->setText(QStringLiteral("04.05.2020"));
    // setText does not leave the field, so the exited signal is emitted by hand to run the copy.
    emit k->frDatumUmr->EditDadozDatum->exited();
    QCOMPARE(k->frDatumOdhl_TP->EditDadozDatum->text(), QStringLiteral("04.05.2020"));
    // A birth number without a date shows no age.
    k->frKartaStred1->frRCDadoz1->EditDadozDatNar->setText(QStringLiteral("31.02.1945"));
    QCOMPARE(k->editDadozVek->text(), QString());
}

// The departure report needs a move abroad ending in a year from Obyv512_Od (2012) on.
void tst_KartaOdkl::departureReportByYear()
{
    // The 2010 row ended in 2011 with a move to Wien, so the new-address tab shows the abroad box
    // ticked. The report tab stays hidden because 2011 is before 2012.
    TfKartaOdkl *k = open(QStringLiteral("VyradTP"), QStringLiteral("800101"), QStringLiteral("0001"), d(2010, 2, 1));
    QVERIFY(shown(k->TabSheetNovaAdresa));
    QVERIFY(k->frAdresaPred4->CheckBoxZahr->isChecked());
    QVERIFY(!shown(k->TabSheetObyv512_Odst));
    // The 2021 row ends in 2022, so the report tab is shown; m_card is used because k was deleted
    // by this second open().
    open(QStringLiteral("VyradTP"), QStringLiteral("800101"), QStringLiteral("0001"), d(2021, 5, 1));
    QVERIFY(shown(m_card->TabSheetObyv512_Odst));
    // Without citizenship there is no new address and so no departure report.
    m_card->frObcanSR1->CheckBoxObcanSR->click();
    QVERIFY(!shown(m_card->TabSheetNovaAdresa));
    QVERIFY(!shown(m_card->TabSheetObyv512_Odst));
}

void tst_KartaOdkl::viewOnly()
{
    TfKartaOdkl *k = open(QStringLiteral("VyradZP"), QStringLiteral("910303"), QStringLiteral("0003"), d(2017, 1, 1),
                          false);
    QCOMPARE(k->windowTitle(),
             QStringLiteral("Odkladacia evidencia prihlásených na pobyt v zahraničí - prezeranie záznamu"));
    // In view-only mode the save button is hidden, the abroad panel is disabled and the notes are
    // read-only.
    QVERIFY(k->btnUloz->isHidden());
    QVERIFY(!k->PanelPodZahr->isEnabled());
    QVERIFY(k->frRichEditButtons->RdOnly);
    // The notes page is the one shown first.
    QCOMPARE(k->frRichEditButtons->PageControlRT->currentWidget(), k->frRichEditButtons->tsPozn);
    QTest::mouseClick(k->btnKoniec, Qt::LeftButton);
    QVERIFY(!k->isVisible());
    QCOMPARE(m_dialogs->questions, QStringList());
}

// An archived address is text: a street the register does not know stays, and "TP len v obci"
// ticked and unticked gives the texts back.
void tst_KartaOdkl::freeTextAddressKept()
{
    // The 2010 row has street "Stará cesta", number 12 and postcode "977 01", stored as text.
    TfKartaOdkl *k = open(QStringLiteral("VyradTP"), QStringLiteral("800101"), QStringLiteral("0001"), d(2010, 2, 1));
    TfrAdresa *a = k->frAdresa1;
    QCOMPARE(a->AComboBoxNazUlica->currentText(), QStringLiteral("Stará cesta"));
    QCOMPARE(a->AComboBoxCObce->currentText(), QStringLiteral("Dolná Ves"));
    QCOMPARE(a->EditDadozCisDomu->text(), QStringLiteral("12"));
    QCOMPARE(a->EditDadozPSC->text(), QStringLiteral("977 01"));
    a->AComboBoxNazUlica->setFocus();
    // Leaving the street box with an unknown street keeps the text and does not reset the part to
    // another value.
    emit a->AComboBoxNazUlica->exited();
    QCOMPARE(a->AComboBoxCObce->currentText(), QStringLiteral("Dolná Ves"));
    a->CheckBoxTPvObci->click();
    QCOMPARE(a->EditDadozCisDomu->text(), QString());
    a->CheckBoxTPvObci->click();
    QCOMPARE(a->AComboBoxNazUlica->currentText(), QStringLiteral("Stará cesta"));
    QCOMPARE(a->EditDadozCisDomu->text(), QStringLiteral("12"));
    QCOMPARE(a->EditDadozObec->text(), QStringLiteral("Lúčky"));
    // A postcode typed without its space is written as "977 02" when the field is left.
    a->EditDadozPSC->setText(QStringLiteral("97702"));
    emit a->EditDadozPSC->exited();
    QCOMPARE(a->EditDadozPSC->text(), QStringLiteral("977 02"));
}

void tst_KartaOdkl::failedLoadCloses()
{
    // "Osoby" is none of the four archive kinds the other tests use, so loading fails with one
    // error and the card closes as Rejected.
    open(QStringLiteral("Osoby"), QStringLiteral("800101"), QStringLiteral("0001"));
    // QTRY_VERIFY polls because the card may close only after open() has returned.
    QTRY_VERIFY(!m_card->isVisible());
    QCOMPARE(m_card->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QCOMPARE(m_dialogs->questions, QStringList());
}

// Builds the QApplication that the widgets need and runs every private slot in order of
// declaration.
QTEST_MAIN(tst_KartaOdkl)
#include "tst_KartaOdkl.moc"
