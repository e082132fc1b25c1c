#include "DbConnection.h"
#include "LogModel.h"
#include "PrivateServerFixture.h"
#include "SchemaTestSupport.h"
#include "Secrets.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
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
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A registration wizard left open on its summary while the private server is stopped and started
// again: the first "Uložiť" after the restart saves, once, without an error box, whether the press
// reaches the button as a click of the mouse (the clerk's action) or as the button's own click
// (no event passes the application first).
class tst_LostServerWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void saveAfterRestart_data();
    void saveAfterRestart();

private:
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
              "SET session_replication_role = DEFAULT"})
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

void tst_LostServerWizard::saveAfterRestart_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<QString>("rc1");
    QTest::addColumn<QString>("rc2");
    QTest::newRow("mouse press") << true << "880808" << "0006";
    QTest::newRow("button click") << false << "930909" << "0010";
}

void tst_LostServerWizard::saveAfterRestart()
{
    QFETCH(bool, mouse);
    QFETCH(QString, rc1);
    QFETCH(QString, rc2);
    TfPrihlaseniePP w;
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
    QPushButton *save = w.button(WizardBase::NextButton);
    QCOMPARE(save->text(), QStringLiteral("&Uložiť"));
    QCOMPARE(m_dialogs->errors, QStringList());

    QString error;
    QVERIFY2(server().stop(&error), qPrintable(error));
    QVERIFY2(server().ensureRunning(&error), qPrintable(error));
    const int lines = m_form->logModel()->rowCount();
    if (mouse)
        QTest::mouseClick(save, Qt::LeftButton);
    else
        save->click();
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageKoniec);
    QCOMPARE(value("SELECT count(*) FROM pp WHERE rc1 = '" + rc1 + "'"), QStringLiteral("1"));
    QCOMPARE(value("SELECT count(*) FROM osoby WHERE rc1 = '" + rc1 + "'"), QStringLiteral("1"));
    QStringList log;
    for (int i = lines; i < m_form->logModel()->rowCount(); ++i)
        log << m_form->logModel()->index(i, 0).data().toString();
    QCOMPARE(log.filter(QStringLiteral("Spojenie s databázovým serverom bolo obnovené")).size(), 1);
    QCOMPARE(log.filter(QStringLiteral("[OK]")).size(), 1);
}

QTEST_MAIN(tst_LostServerWizard)
#include "tst_LostServerWizard.moc"
