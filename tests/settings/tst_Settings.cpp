/*
 * Drives the basic settings dialog TfoObci and the office dialog TfOcU over a freshly reset office
 * row. It checks year validation, the school code lookup, what a save writes to ocu, view-only
 * mode, the office address, the help pages and the calendar caption. initTestCase opens a session
 * for municipality 524320 with two schools in the code list. init rewrites the office, part,
 * street and address rows and resets the data module and the recorded dialogs before each test.
 * Messages land in RecordingDialogs, whose lists and preset answer the tests read and set.
 */
#include "AddressTestSupport.h"
#include "DialogService.h"
#include "HelpPages.h"
#include "IniFile.h"
#include "Installation.h"
#include "LogModel.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfOcU.h"
#include "TfoObci.h"
#include "TfrAdresa.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The basic settings dialog over a municipality's office row and two schools of the code list.
class tst_Settings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void yearChecks_data();
    void yearChecks();
    void schoolCode();
    void saveWritesOfficeRow();
    void viewOnly();
    void officeAddress();
    void officeOfTownViewOnly();
    void helpPagesShip();
    void calendarCaption_data();
    void calendarCaption();

private:
    void exec(const QStringList &statements);
    // Returns the query's value as text, read on the data module's connection.
    QString value(const QString &sql) { return SchemaTestSupport::value(m_dm->RAConnection(), sql); }
    // The dialog as the menu opens it, shown.
    void open(TfoObci &d);
    // setText alone does not emit textEdited, so the helper emits it as typing by the user would.
    static void type(QLineEdit *edit, const QString &text);

    QTemporaryDir m_root;
    AddressTestSession m_session;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {
// Two schools: the stored one, 000000456, and a second one, 000000123, for schoolCode to look up.
// The first two statements are the deletes reused by cleanupTestCase.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524320'",
    "DELETE FROM skoly WHERE kodsko IN ('000000123', '000000456')",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524320', 'Brezina', '512', '5', '2')",
    "INSERT INTO skoly(kodsko, snazov, nazov, obec, ulica, druhsk) VALUES"
    " ('000000123', 'ZŠ Brezina', 'Základná škola Brezina', 'Brezina', 'Školská 1', '211'),"
    " ('000000456', 'ZŠ Dolina', 'Základná škola Dolina', 'Dolina', 'Hlavná 5', '211')",
};
// The ocu row stores school 000000456, minority names and bytcislo. Triggers are off only for the
// renumbering UPDATE, which puts the address at 70000, above the 16-bit limit of 65535.
const QStringList kOffice{
    "DELETE FROM adresy", "DELETE FROM ulice", "DELETE FROM castiobc", "DELETE FROM ocu",
    "INSERT INTO ocu(kodobce, vobci, okrskydef, mensiny, nazovmen, vobcimen, bytcislo, starosta, udrzba, kodskoz)"
    " VALUES ('524320', 'v Brezine', 0, true, 'Nyírfalu', 'Nyírfaluban', true, 'Ján Novák', false, '000000456')",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Stred', 1)",
    "INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0001', 'Hlavná', 'U', '0001', true)",
    // Numbers are given by the insert trigger; this address needs one beyond 16 bits.
    "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, pcd) VALUES ('524320', '0001', 10, '0001', '1')",
    "ALTER TABLE adresy DISABLE TRIGGER USER", "UPDATE adresy SET idadresa = 70000", "ALTER TABLE adresy ENABLE TRIGGER USER",
};
}

void tst_Settings::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    QString error;
    QVERIFY2(m_session.open(QStringLiteral("524320"), kCodeLists, &error), qPrintable(error));
    m_dm = m_session.dm;
    m_form = m_session.form;
    m_dialogs = m_session.dialogs;
}

void tst_Settings::cleanupTestCase()
{
    m_session.close(QStringLiteral("524320"));
    QString error;
    AddressTestSession::exec(kCodeLists.mid(0, 2), &error);
}

void tst_Settings::init()
{
    exec(kOffice);
    m_dm->DetailId = QStringLiteral("524320");
    m_dm->DetailNazov = QStringLiteral("Brezina");
    m_dm->DetailStatut = QStringLiteral("Obec");
    m_dm->DetailEdit = true;
    m_dm->TestDBVer = true;
    m_dm->GetObecSpolParams();
    m_form->DataPath = TestSupport::dataPath();
    m_form->ConnType = 0;
    m_dialogs->errors.clear();
    m_dialogs->warnings.clear();
    m_dialogs->questions.clear();
    // Yes makes the save-on-close question in saveWritesOfficeRow save.
    m_dialogs->answer = QMessageBox::Yes;
}

void tst_Settings::cleanup()
{
    // Removes the picker hook that schoolCode installs.
    ModalRunner::setHook({});
}

void tst_Settings::exec(const QStringList &statements)
{
    // One query object runs the statements in order; the first failure stops the helper through
    // QVERIFY2.
    QSqlQuery q(m_dm->RAConnection());
    for (const QString &sql : statements)
        QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char(' ') + q.lastError().text()));
}

void tst_Settings::open(TfoObci &d)
{
    d.NaplnZDataModulu();
    d.NaplnAdsInfo();
    d.show();
}

void tst_Settings::type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Rows pair the first year of migration reports with the first year for children born abroad; an
// empty message means the save must pass. Years come from the current date, so next stays ahead of
// it; for example, children lower gives 2015 and 2014 and is refused.
void tst_Settings::yearChecks_data()
{
    const QString year = QString::number(QDate::currentDate().year());
    const QString next = QString::number(QDate::currentDate().year() + 1);
    QTest::addColumn<QString>("obyv512");
    QTest::addColumn<QString>("deti");
    QTest::addColumn<QString>("message");   // empty: saved
    QTest::newRow("before 2012") << "2011" << "2016" << "Hlásenia o sťahovaní od roku 2012";
    QTest::newRow("next year") << next << next << "Aktuálny rok je " + year;
    QTest::newRow("letters") << "201a" << "2016" << "Zadajte rok od ktorého má program evidovať Hlásenia o sťahovaní";
    QTest::newRow("empty") << "" << "2016" << "Zadajte rok od ktorého má program evidovať Hlásenia o sťahovaní";
    QTest::newRow("children empty") << "2015" << ""
                                    << "Zadajte rok od ktorého má program zaradiť deti narodené v zahraničí do hlásenia";
    QTest::newRow("children lower") << "2015" << "2014" << "Údaj nesmie byť nižší ako rok evidencie hlásení o sťahovaní";
    QTest::newRow("children next year") << "2015" << next << "Aktuálny rok je " + year;
    QTest::newRow("children equal") << "2015" << "2015" << "";
}

void tst_Settings::yearChecks()
{
    QFETCH(QString, obyv512);
    QFETCH(QString, deti);
    QFETCH(QString, message);
    TfoObci d;
    open(d);
    type(d.EditDadozRokObyv512, obyv512);
    type(d.EditDadozRokObyvDeti, deti);
    // The save starts from the school tab, so a failed check can be seen switching back to
    // tsParams.
    d.pgcNastavenia->setCurrentWidget(d.tsSkola);
    d.btnUloz->click();
    if (message.isEmpty()) {
        QVERIFY(m_dialogs->errors.isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(value("SELECT obyv512_od || '/' || obyv512deti_od FROM ocu"), obyv512 + '/' + deti);
        return;
    }
    QCOMPARE(m_dialogs->errors, QStringList{message});
    QVERIFY(d.isVisible());
    QCOMPARE(d.pgcNastavenia->currentWidget(), d.tsParams);
    // After a refusal, the stored year is still the value the fresh row holds; kOffice does not
    // set it.
    QCOMPARE(value("SELECT obyv512_od FROM ocu"), QStringLiteral("2012"));
}

void tst_Settings::schoolCode()
{
    TfoObci d;
    open(d);
    // The label shows the stored school 000000456 as its short name, then town and street on a
    // second line.
    QCOMPARE(d.LabelNazSkoZ->text(), QStringLiteral("ZŠ Dolina\nDolina, Hlavná 5"));
    d.pgcNastavenia->setCurrentWidget(d.tsSkola);
    QApplication::setActiveWindow(&d);
    d.EditDadozKodSkoZ->setFocus();
    type(d.EditDadozKodSkoZ, QStringLiteral("123"));
    int picked = 0;
    // Counts the pickers opened and rejects each one.
    ModalRunner::setHook([&picked](QDialog *) { ++picked; return int(QDialog::Rejected); });
    // Leaving the field pads 123 to nine digits, finds it in the code list, and fills the label
    // without a picker.
    QTest::keyClick(d.EditDadozKodSkoZ, Qt::Key_Tab);
    QCOMPARE(d.EditDadozKodSkoZ->text(), QStringLiteral("000000123"));
    QCOMPARE(d.LabelNazSkoZ->text(), QStringLiteral("ZŠ Brezina\nBrezina, Školská 1"));
    QCOMPARE(picked, 0);   // listed: no picker
    // Index 1 of the name form box switches the label to the school's full name.
    d.AComboBoxTvarNazov->setCurrentIndex(1);
    QCOMPARE(d.LabelNazSkoZ->text(), QStringLiteral("Základná škola Brezina\nBrezina, Školská 1"));

    // An unknown code: the picker on leaving it, the warning on saving.
    d.EditDadozKodSkoZ->setFocus();
    type(d.EditDadozKodSkoZ, QStringLiteral("999"));
    // 999 is not listed, so the picker opens once and, rejected, leaves the label empty.
    QTest::keyClick(d.EditDadozKodSkoZ, Qt::Key_Tab);
    QCOMPARE(picked, 1);
    QCOMPARE(d.LabelNazSkoZ->text(), QString());
    d.pgcNastavenia->setCurrentWidget(d.tsParams);
    // Saving from the parameters tab warns, switches to the school tab and stores nothing.
    d.btnUloz->click();
    QCOMPARE(m_dialogs->warnings, QStringList{QStringLiteral("Doplňte kód školy podľa číselníka")});
    QCOMPARE(d.pgcNastavenia->currentWidget(), d.tsSkola);
    QVERIFY(d.isVisible());
    QCOMPARE(value("SELECT kodskoz FROM ocu"), QStringLiteral("000000456"));
}

void tst_Settings::saveWritesOfficeRow()
{
    TfoObci d;
    open(d);
    QVERIFY(d.CheckBoxMensiny->isChecked());
    QCOMPARE(d.EditDadozObecMen->text(), QStringLiteral("Nyírfalu"));
    QVERIFY(d.LabelAdsVersion->text().startsWith(QStringLiteral("Verzia: 1")));
    QCOMPARE(d.LabelAdsConnection->text(), QStringLiteral("Typ servera: lokálna databáza"));
    // Save stays disabled until something changes.
    QVERIFY(!d.btnUloz->isEnabled());

    d.CheckBoxMensiny->setChecked(false);   // the names stay in the fields but are not stored
    QVERIFY(d.GroupBoxObecMen->isHidden());
    d.CheckBoxByt->setChecked(false);
    type(d.EditDadozStarosta, QStringLiteral("   "));
    // setCurrentIndex does not emit activated, so the signal is emitted by hand.
    d.AComboBoxOkrskyDef->setCurrentIndex(2);
    Q_EMIT d.AComboBoxOkrskyDef->activated(2);
    d.CheckBoxKalendar->setChecked(false);
    QVERIFY(d.btnUloz->isEnabled());
    const int line = m_form->logModel()->rowCount();
    m_dialogs->answer = QMessageBox::Yes;
    // Closing with unsaved changes asks whether to save; the preset Yes saves and closes.
    d.btnKoniec->click();
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Uložiť prevedené zmeny ?")});
    QVERIFY(!d.isVisible());
    // Worked result: minorities f, both minority names and bytcislo null although the fields kept
    // their text, the blank mayor stored as null, okrskydef 2, and udrzba t.
    QCOMPARE(value("SELECT concat_ws('|', mensiny, coalesce(nazovmen, 'NULL'), coalesce(vobcimen, 'NULL'),"
                   " coalesce(bytcislo::text, 'NULL'), coalesce(starosta, 'NULL'), okrskydef, udrzba) FROM ocu"),
             QStringLiteral("f|NULL|NULL|NULL|NULL|2|t"));
    QVERIFY(!m_form->iKalendar);
    QVERIFY(m_form->logModel()->index(line, 0).data().toString().startsWith(
        QStringLiteral("Aktualizujem základné parametre programu...")));
    QVERIFY(m_form->logModel()->index(line, 0).data().toString().contains(QStringLiteral("[OK]")));
    // The data module was reread after the save: Mensiny now follows the stored f.
    QVERIFY(!m_dm->Mensiny);   // parameters re-read
}

void tst_Settings::viewOnly()
{
    // View-only mode for a town: the expected caption and mayor title reflect Mesto.
    m_dm->DetailEdit = false;
    m_dm->DetailStatut = QStringLiteral("Mesto");
    TfoObci d;
    open(d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Základné nastavenie - prezeranie"));
    QCOMPARE(d.GroupBoxStarosta->title(), QStringLiteral("Primátor mesta"));
    QVERIFY(!d.pnlParams->isEnabled() && !d.pnlObci->isEnabled() && !d.pnlSkola->isEnabled());
    QVERIFY(d.btnUloz->isHidden());
    d.pgcNastavenia->setCurrentWidget(d.tsSkola);   // every tab can be browsed
    d.btnKoniec->click();
    QVERIFY(!d.isVisible());
    QVERIFY(m_dialogs->questions.isEmpty());
    QCOMPARE(value("SELECT starosta FROM ocu"), QStringLiteral("Ján Novák"));
}

// The office address: empty without one, then address 70000 chosen, stored and shown again.
void tst_Settings::officeAddress()
{
    // CreateObecnyUrad returns a dialog the test owns and deletes.
    std::unique_ptr<TfOcU> d(CreateObecnyUrad(nullptr));
    QCOMPARE(d->windowTitle(), QStringLiteral("Obecný úrad"));
    QCOMPARE(d->frAdresa1->PopisPanel->text().trimmed(), QStringLiteral("Adresa obecného úradu"));
    d->show();
    // ocu has no idadresa yet, so the address frame starts empty and no part is selected.
    QCOMPARE(d->frAdresa1->EditDadozCisDomu->text(), QString());
    QCOMPARE(d->frAdresa1->AComboBoxCObce->currentIndex(), -1);
    QVERIFY(!d->btnUloz->isEnabled() && d->btnUloz->isVisible());
    QVERIFY(d->frAdresa1->CheckBoxTPvObci->isHidden() && d->frAdresa1->EditDadozByt->isHidden()
            && d->frAdresa1->CheckBoxPrvyPobyt->isHidden());

    type(d->frAdresa1->EditDadozPCD, QStringLiteral("1"));   // the clerk finds the address by its PČD
    d->frAdresa1->SetAdrByPCD();
    QVERIFY(d->btnUloz->isEnabled());
    const int line = m_form->logModel()->rowCount();
    d->btnUloz->click();
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('|')));
    QVERIFY(!d->isVisible());
    // The chosen address id, 70000, is stored in ocu and copied into the data module.
    QCOMPARE(value("SELECT idadresa FROM ocu"), QStringLiteral("70000"));
    QCOMPARE(m_dm->DetailIdAdresa, 70000);
    QVERIFY(m_form->logModel()->index(line, 0).data().toString().contains(QStringLiteral("[OK]")));

    // A second dialog reads the stored address back into every field.
    std::unique_ptr<TfOcU> again(CreateObecnyUrad(nullptr));
    again->show();
    QCOMPARE(again->IdAdresa_OcU, 70000);
    QCOMPARE(again->frAdresa1->EditDadozCisDomu->text(), QStringLiteral("10"));
    QCOMPARE(again->frAdresa1->EditDadozPCD->text(), QStringLiteral("1"));
    QCOMPARE(again->frAdresa1->AComboBoxNazUlica->currentText().trimmed(), QStringLiteral("Hlavná"));
    // With nothing changed, closing asks no question.
    again->btnKoniec->click();   // nothing changed: no question
    QVERIFY(m_dialogs->questions.isEmpty());
}

void tst_Settings::officeOfTownViewOnly()
{
    QString error;
    // mesto1 is 1 only while the dialog is created and is restored right after. The town captions
    // checked afterwards show that they are set at creation.
    QVERIFY(AddressTestSession::exec({"UPDATE obce SET mesto1 = '1' WHERE idobce = '524320'"}, &error));
    m_dm->DetailEdit = false;
    std::unique_ptr<TfOcU> d(CreateObecnyUrad(nullptr));
    AddressTestSession::exec({"UPDATE obce SET mesto1 = '2' WHERE idobce = '524320'"}, &error);
    QCOMPARE(d->windowTitle(), QStringLiteral("Mestský úrad /prezeranie/"));
    QCOMPARE(d->frAdresa1->PopisPanel->text().trimmed(), QStringLiteral("Adresa mestského úradu"));
    d->show();
    QVERIFY(!d->frAdresa1->GroupBoxAdresa->isEnabled());
    QVERIFY(d->btnUloz->isHidden());
    d->btnKoniec->click();
    QVERIFY(!d->isVisible());
    QVERIFY(m_dialogs->questions.isEmpty());
}

// F1 of both dialogs opens a help page that ships with the programs.
void tst_Settings::helpPagesShip()
{
    // Each dialog's help keyword maps to a page file that must exist.
    const QString settings = HelpPages::pageForKeyword(TfoObci::helpKeyword());
    const QString office = HelpPages::pageForKeyword(TfOcU::helpKeyword());
    QCOMPARE(QFileInfo(settings).fileName(), QStringLiteral("zakladne-nastavenie.html"));
    QCOMPARE(QFileInfo(office).fileName(), QStringLiteral("obecny-urad.html"));
    QVERIFY2(QFileInfo::exists(settings), qPrintable(settings));
    QVERIFY2(QFileInfo::exists(office), qPrintable(office));
}

void tst_Settings::calendarCaption_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("caption");
    // An empty server gives the plain caption; otherwise the server name is appended between
    // slashes.
    QTest::newRow("no feed") << "" << "Zobraziť týždenný menný kalendár z internetu";
    QTest::newRow("feed") << "meniny.example.sk"
                          << "Zobraziť týždenný menný kalendár z internetu /meniny.example.sk/";
}

void tst_Settings::calendarCaption()
{
    QFETCH(QString, server);
    QFETCH(QString, caption);
    // The value is written to the installation ini before the dialog is built, because the caption
    // is checked without showing the dialog.
    IniFile ini(Installation::lindarIni());
    ini.load();
    ini.setValue(QStringLiteral("Internet"), QStringLiteral("KalendarServer"), server);
    QVERIFY(ini.save());
    TfoObci d;
    QCOMPARE(d.CheckBoxKalendar->text(), caption);
}

QTEST_MAIN(tst_Settings)
#include "tst_Settings.moc"
