#include "IniFile.h"
#include "LogModel.h"
#include "SchemaTestSupport.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDBOpen.h"
#include "TfDM.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "TAComboBox.h"

namespace {
const QString kKod = QStringLiteral("523592");
const QString kSchema = QStringLiteral("obec_523592");
}

class tst_Login : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newDictionaryIsCreatedAndLoggedIn();
    void wrongPasswordStaysLoggedOut();

private:
    void login(const QString &user, const QString &password);
    QString log() const { return m_form->logModel()->lines().join(QLatin1Char('\n')); }
    QString tail() const { return m_form->logModel()->lines().mid(m_form->logModel()->rowCount() - 8).join(QLatin1Char('\n')); }

    QTemporaryDir m_root;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    int m_creatorRuns = 0;
};

void tst_Login::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::ensureCodeLists();
    TestSupport::dropSchema(kSchema);
    IniFile ini(m_root.filePath(QStringLiteral("Lindar.ini")));
    ini.setBool(QStringLiteral("Form"), QStringLiteral("Maximized"), false);
    ini.setValue(QStringLiteral("Params"), QStringLiteral("DataPath"), TestSupport::dataPath());
    ini.setInt(QStringLiteral("Params"), QStringLiteral("ConnType"), 0);
    ini.setValue(QStringLiteral("Params"), QStringLiteral("iKalendar"), QStringLiteral("0"));
    ini.setValue(QStringLiteral("ZoznamObci"), kKod, QStringLiteral("Testovo;00123456"));
    QVERIFY(ini.save());
    {
        QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("login_seed"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO linktokodrix.obce (idobce, datkp, nazpls, nazpln, idokres, idkraj, psc, mesto1) "
            "VALUES ('523592', NULL, 'Testovo', NULL, '101', '1', '90001', '0') ON CONFLICT DO NOTHING")));
    }
    DbConnection::close(QStringLiteral("login_seed"));
}

void tst_Login::init()
{
    m_creatorRuns = 0;
    m_dialogs = new RecordingDialogs;
    m_form = new TMainForm;
    m_dm = new TfDM;
    // The creator runs in-process here, through the creators' own run code.
    m_dm->launcher = [this](QWidget *, const QString &program, const QStringList &arguments) {
        QVERIFY(program.endsWith(QStringLiteral("crCivan14")));
        QCOMPARE(arguments.value(2), QStringLiteral("Lindar"));
        ++m_creatorRuns;
        SchemaTestSupport::runCreator(CreatorConfig::municipality(), arguments.value(0));
    };
}

void tst_Login::cleanup()
{
    delete m_dm;
    delete m_form;
    delete m_dialogs;
}

void tst_Login::login(const QString &user, const QString &password)
{
    m_form->runLoginDialog = [&](TfDBOpen *dialog) {
        if (dialog->AComboBoxOrg->count() != 1)
            return int(QDialog::Rejected);
        dialog->AComboBoxUName->setEditText(user);
        dialog->EditDadozPwrd->setText(password);
        dialog->SetfDMIdObce();
        m_dm->DatabaseToIni();
        return int(QDialog::Accepted);
    };
    m_form->DBOpen();
}

void tst_Login::newDictionaryIsCreatedAndLoggedIn()
{
    login(QStringLiteral("Admin"), QString());
    QCOMPARE(m_creatorRuns, 1);
    QVERIFY2(m_dm->isMunicipalityLoggedIn(), qPrintable(tail() + m_dialogs->errors.join(QLatin1Char('|')) + m_dialogs->infos.join(QLatin1Char('|'))));
    QCOMPARE(m_dm->DetailKodObce, kKod);
    QCOMPARE(m_dm->DetailICO, QStringLiteral("00123456"));
    QVERIFY2(m_dm->DetailEdit, qPrintable(tail() + QStringLiteral(" P%1A%2").arg(m_form->User_isPower).arg(m_form->User_IsAdmin)));
    QCOMPARE(m_form->pnlUserName->text(), QStringLiteral("Admin"));
    QVERIFY(log().contains(QStringLiteral("Aktualizujem záznam v tabuľke OcU...[OK]")));
    QVERIFY(log().contains(QStringLiteral("Kontrola stavu zapnutia spúšťačov (triggerov) DB...[OK]")));
    QCOMPARE(m_dialogs->questions, QStringList{QStringLiteral("Spustiť údržbu databázy ?")});   // new office record
    QSqlQuery q(m_dm->RAConnection());
    QVERIFY(q.exec(QStringLiteral("SELECT KodObce, Obyv512_Od >= '2012', Obyv512Deti_Od >= '2016' FROM OcU")) && q.next());
    QCOMPARE(q.value(0).toString(), kKod);
    QVERIFY(q.value(1).toBool() && q.value(2).toBool());
    QVERIFY(m_form->miBeznaEvidencia->menuAction()->isEnabled());
    QTRY_VERIFY(log().contains(QStringLiteral("Aktualizujem panel počtu obyvateľov... [OK]")));
    QCOMPARE(m_form->lblTP->text(), QStringLiteral("0"));
    QVERIFY(m_form->pnlcTP->isHidden());
}

void tst_Login::wrongPasswordStaysLoggedOut()
{
    login(QStringLiteral("Admin"), QStringLiteral("zle-heslo"));
    QCOMPARE(m_creatorRuns, 0);
    const QStringList lines = m_form->logModel()->lines();
    const QString line = *std::find_if(lines.rbegin(), lines.rend(), [](const QString &l) {
        return l.startsWith(QStringLiteral("Pripájam databázu "));
    });
    QVERIFY2(line.endsWith(QStringLiteral("Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo "
                                          "nie je správne ! [Kód: 7078]")),
             qPrintable(line));
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY(!m_dm->isRAConnected());
    QVERIFY(!m_dm->isMunicipalityLoggedIn());
    QVERIFY2(!m_form->miBeznaEvidencia->menuAction()->isEnabled(), qPrintable(m_dm->DetailId + QString::number(m_dm->isRAConnected()) + QString::number(m_form->miBeznaEvidencia->isEnabled())));
    // One connection attempt only: no later step reconnects.
    QCOMPARE(log().count(QStringLiteral("Pripájam databázu ")), 1);
}

QTEST_MAIN(tst_Login)
#include "tst_Login.moc"
