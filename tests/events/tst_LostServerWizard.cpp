#include "DbConnection.h"
#include "LogModel.h"
#include "PrivateServerFixture.h"
#include "RealInput.h"
#include "SchemaTestSupport.h"
#include "Secrets.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfKarta.h"
#include "TfPrihlaseniePP.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrPrMeno.h"
#include "TfrPrihl.h"
#include "TfrRCDadoz.h"
#include "TfrRCPrihl.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

// A registration wizard or a card left open while the private server is stopped or killed and
// started again: the first "Uložiť" after the restart saves, once, without an error box, and the
// button is up again, whether the press reaches the button as the window system delivers a real
// mouse or key (press and release queued together before the program handles the press), as
// QTest's synchronous click, or as the button's own click (no event passes the application first).
class tst_LostServerWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void saveAfterRestart_data();
    void saveAfterRestart();
    void saveAfterWriteLostWaiting();
    void nextAfterRestart();
    void cardSaveAfterRestart();

private:
    // The wizard of temporary residence on its summary, all filled in for the person.
    void toSummary(TfPrihlaseniePP &w, const QString &rc1, const QString &rc2);
    void restart(bool killed);
    QStringList logFrom(int line) const;
    static QStringList writes(const QStringList &log);
    static QString kodObce() { return QStringLiteral("529293"); }
    LocalServer server() const { return PrivateServerFixture::server(m_data); }
    QString value(const QString &sql) { return SchemaTestSupport::value(m_dm->RAConnection(), sql); }

    QTemporaryDir m_root;
    QTemporaryDir m_data{QStringLiteral("/tmp/lindar-lostwiz-XXXXXX")};
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

void tst_LostServerWizard::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    PrivateServerFixture::start(m_data, kodObce());
    if (QTest::currentTestFailed())
        return;
    {
        const ConnectionSettings s = ConnectionSettings::forDictionary(
            DictionaryLocator::locate(DictionaryLocator::municipalityPath(m_data.path(), kodObce())), 0,
            QStringLiteral("adssys"), Secrets::load().adminPassword);
        QSqlDatabase db = DbConnection::open(s, QStringLiteral("seed"));
        QSqlQuery q(db);
        for (const char *sql :
             {"INSERT INTO linktokodrix.obce(idobce, nazpls, idokres, psc) VALUES ('529293', 'Lúčky', '603', '97701')",
              "SET session_replication_role = replica",
              "INSERT INTO ocu(kodobce, idadresa, vobci) VALUES ('529293', 1, 'v obci')",
              "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Dolná Ves', 1)",
              "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
              "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
              " (1, '529293', '0001', 12, '0001', 5, '97701'), (2, '529293', '0001', 13, '0001', 7, '97701')",
              "SET session_replication_role = DEFAULT",
              "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, rodstav, pohlavie, tp)"
              " VALUES ('500615', '123', 'Novák', 'Ján', '1950-06-15', true, true, '1', 'M', true)",
              "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp, pozn)"
              " VALUES ('500615', '123', 1, '1', false, '1990-01-01', true, 'pôvodná')"})
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
    }
    DbConnection::close(QStringLiteral("seed"));
    m_dialogs = new RecordingDialogs;
    m_form = new TMainForm;
    m_form->ConnType = 0;
    m_dm = new TfDM;
    m_dm->RAConnect(QStringLiteral("adssys"), Secrets::load().adminPassword);
    m_dm->DetailId = kodObce();
    m_dm->DetailNazov = QStringLiteral("Lúčky");
    m_dm->DetailEdit = true;
}

void tst_LostServerWizard::cleanupTestCase()
{
    delete m_dm;
    delete m_form;
    delete m_dialogs;
    QString error;
    server().stop(&error);
}

void tst_LostServerWizard::init()
{
    m_dialogs->errors.clear();
}

void tst_LostServerWizard::toSummary(TfPrihlaseniePP &w, const QString &rc1, const QString &rc2)
{
    w.show();
    QApplication::setActiveWindow(&w);
    bool stop = false;
    w.JvWizardUvodNextButtonClick(nullptr, stop);
    TfrRCDadoz *rc = w.frPrihl1->frRCPrihl1->frRC1;
    rc->EditDadozRC1->setText(rc1);
    rc->EditDadozRC2->setText(rc2);
    rc->SetDatNar();
    w.frPrihl1->frRCPrihl1->frRC1EditDadozRC1Exit();
    w.frRCPrihl1GroupBoxRCExit();
    w.frPrihl1->frPrMeno1->setValue({"Nový", "Igor", "", "", ""});
    w.frDatumPP1->frDatum1->EditDadozDatum->setText(QStringLiteral("01.05.2025"));
    w.frAdresa1->IdAdresa = 2;
    w.frAdresaPred1->setValue({false, "Martin", "", "Dlhá", "8", "", "", "", "", ""});
    w.setCurrentIndex(w.indexOf(w.JvWzrdIntrPageRekap));
    QCOMPARE(w.button(WizardBase::NextButton)->text(), QStringLiteral("&Uložiť"));
    QCOMPARE(m_dialogs->errors, QStringList());
}

void tst_LostServerWizard::restart(bool killed)
{
    if (killed) {
        PrivateServerFixture::killAndStart(m_data);
        return;
    }
    QString error;
    QVERIFY2(server().stop(&error), qPrintable(error));
    QVERIFY2(server().ensureRunning(&error), qPrintable(error));
}

// The lines of the log that tell a write done: all done lines but the panels' refreshes.
QStringList tst_LostServerWizard::writes(const QStringList &log)
{
    QStringList done;
    for (const QString &line : log)
        if (line.endsWith(QLatin1String("[OK]")) && !line.startsWith(QLatin1String("Aktualizujem panel")))
            done << line;
    return done;
}

QStringList tst_LostServerWizard::logFrom(int line) const
{
    QStringList log;
    for (int i = line; i < m_form->logModel()->rowCount(); ++i)
        log << m_form->logModel()->index(i, 0).data().toString();
    return log;
}

void tst_LostServerWizard::saveAfterRestart_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::newRow("real mouse, server stopped") << "mouse" << false << "880808" << "0006";
    QTest::newRow("real mouse, server killed") << "mouse" << true << "890909" << "0007";
    QTest::newRow("real space key, server killed") << "key" << true << "900101" << "0003";
    QTest::newRow("QTest click") << "qtest" << false << "910202" << "0004";
    QTest::newRow("button's own click") << "click" << false << "930909" << "0010";
}

void tst_LostServerWizard::saveAfterRestart()
{
    QFETCH(QString, press);
    QFETCH(bool, killed);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    TfPrihlaseniePP w;
    toSummary(w, rc1, rc2);
    if (QTest::currentTestFailed())
        return;
    QPushButton *save = w.button(WizardBase::NextButton);
    save->setFocus();

    restart(killed);
    if (QTest::currentTestFailed())
        return;
    const int lines = m_form->logModel()->rowCount();
    if (press == QLatin1String("mouse"))
        RealInput::click(save);
    else if (press == QLatin1String("key"))
        RealInput::key(&w, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    else if (press == QLatin1String("qtest"))
        QTest::mouseClick(save, Qt::LeftButton);
    else
        save->click();
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageKoniec);
    QVERIFY(!save->isDown());
    QCOMPARE(value("SELECT count(*) FROM pp WHERE rc1 = '" + rc1 + "'"), QStringLiteral("1"));
    QCOMPARE(value("SELECT count(*) FROM osoby WHERE rc1 = '" + rc1 + "'"), QStringLiteral("1"));
    const QStringList log = logFrom(lines);
    QCOMPARE(log.filter(QStringLiteral("Spojenie s databázovým serverom bolo obnovené")).size(), 1);
    QCOMPARE(writes(log).size(), 1);
    // The panels are renewed after the action, from the event loop.
    if (press == QLatin1String("mouse") || press == QLatin1String("key")) {
        const qsizetype panel = log.indexOf(QRegularExpression(QStringLiteral("Aktualizujem panel.*")));
        QVERIFY2(panel > log.indexOf(writes(log).first()), qPrintable(log.join('\n')));
    }
}

// The server is killed while the wizard's write waits for a lock another session holds: the write
// is told as a lost server, once; after the restart the first real click on "Uložiť" saves once.
void tst_LostServerWizard::saveAfterWriteLostWaiting()
{
    const QString rc1 = QStringLiteral("940303");
    TfPrihlaseniePP w;
    toSummary(w, rc1, QStringLiteral("0011"));
    if (QTest::currentTestFailed())
        return;
    QPushButton *save = w.button(WizardBase::NextButton);
    {
        const ConnectionSettings s = ConnectionSettings::forDictionary(
            DictionaryLocator::locate(DictionaryLocator::municipalityPath(m_data.path(), kodObce())), 0,
            QStringLiteral("adssys"), Secrets::load().adminPassword);
        QSqlDatabase other = DbConnection::open(s, QStringLiteral("other"));
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(q.exec(QStringLiteral("LOCK TABLE pp IN ACCESS EXCLUSIVE MODE")));
    }
    // The write waits on the lock when the server goes: killed from outside the program.
    const qint64 pid = PrivateServerFixture::postmasterPid(m_data);
    QVERIFY(pid > 0);
    std::thread killer([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ::kill(pid_t(pid), SIGKILL);
    });
    RealInput::click(save);
    killer.join();
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("[Kód: 6420]")), qPrintable(m_dialogs->errors.first()));
    QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageRekap);
    QVERIFY(!save->isDown());
    DbConnection::close(QStringLiteral("other"));

    for (int i = 0; i < 100 && server().isRunning(); ++i)
        QTest::qWait(50);
    PrivateServerFixture::startAfterKill(m_data);
    if (QTest::currentTestFailed())
        return;
    m_dialogs->errors.clear();
    const int lines = m_form->logModel()->rowCount();
    RealInput::click(save);
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageKoniec);
    QVERIFY(!save->isDown());
    QCOMPARE(value("SELECT count(*) FROM pp WHERE rc1 = '" + rc1 + "'"), QStringLiteral("1"));
    const QStringList log = logFrom(lines);
    QCOMPARE(log.filter(QStringLiteral("Spojenie s databázovým serverom bolo obnovené")).size(), 1);
    QCOMPARE(writes(log).size(), 1);
}

// "Ďalej >" on the person's page after the server was killed and started again: the first real
// click reads the person's residences on the new link and goes on to the address page.
void tst_LostServerWizard::nextAfterRestart()
{
    TfPrihlaseniePP w;
    toSummary(w, QStringLiteral("950404"), QStringLiteral("0012"));
    if (QTest::currentTestFailed())
        return;
    w.setCurrentIndex(w.indexOf(w.JvWzrdIntrPageRCMeno));
    QPushButton *next = w.button(WizardBase::NextButton);
    QCOMPARE(next->text(), QStringLiteral("&Ďalej >"));
    restart(true);
    if (QTest::currentTestFailed())
        return;
    RealInput::click(next);
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageAdresa);
    QVERIFY(!next->isDown());
}

// The inhabitant's card open with a change while the server is killed and started again: the
// first real click on its "Uložiť" saves the change and closes the card, without a box.
void tst_LostServerWizard::cardSaveAfterRestart()
{
    TfKarta k(nullptr, true);
    k.RC1 = QStringLiteral("500615");
    k.RC2 = QStringLiteral("123");
    k.From = QStringLiteral("TP");
    k.setModal(true);
    k.show();
    QApplication::processEvents();
    QCOMPARE(m_dialogs->errors, QStringList());
    k.EditDadozPoznTP->setText(QStringLiteral("po reštarte"));
    QVERIFY(k.btnUloz->isEnabled());

    restart(true);
    if (QTest::currentTestFailed())
        return;
    const int lines = m_form->logModel()->rowCount();
    RealInput::click(k.btnUloz);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join('\n')));
    QVERIFY(!k.btnUloz->isDown());
    QVERIFY(!k.isVisible());
    QCOMPARE(k.result(), int(QDialog::Accepted));
    QCOMPARE(value("SELECT pozn FROM tp WHERE rc1 = '500615'"), QStringLiteral("po reštarte"));
    QCOMPARE(logFrom(lines).filter(QStringLiteral("Spojenie s databázovým serverom bolo obnovené")).size(), 1);
}

QTEST_MAIN(tst_LostServerWizard)
#include "tst_LostServerWizard.moc"
