/*
 * Checks that an administrator who logs in to a remote database server over TLS is warned at every
 * login while the server still accepts the built-in adssys and Public passwords, and is not warned
 * once those passwords are changed. initTestCase starts a private cluster, restarts it on a free
 * loopback port with a certificate made here, writes the ini file for connection type 1 and
 * inserts the municipality row. init and cleanup build and delete the dialog recorder, main form
 * and data module around each test. The tests share one server and run in declaration order, so
 * changedPasswordsNotWarned must stay last: it replaces the passwords the other two rely on.
 */
#include "DbConnection.h"
#include "DefaultPasswords.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "LocalServer.h"
#include "LoginFixture.h"
#include "LogModel.h"
#include "LoginRoles.h"
#include "PrivateServerFixture.h"
#include "Scram.h"
#include "Secrets.h"
#include "SqlQuote.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

// An administrator's login to a remote server (connection type 1) that still accepts the suite's
// built-in passwords. The remote server is a private cluster of the test's own, made with the
// built-in passwords and then opened on 127.0.0.1 with TLS (a certificate made here), as a
// remote server must be.
class tst_DefaultPasswords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void builtInPasswordsWarnedAtEveryLogin();
    void onlyAdministratorsOfRemoteServersAsked();
    void changedPasswordsNotWarned();

private:
    // The municipality code used for the dictionary path, the ZoznamObci ini entry and the
    // inserted office row.
    static QString kod() { return QStringLiteral("524500"); }
    // Derived from m_data on each call; the test keeps no server object of its own, so every use
    // reaches the same cluster.
    LocalServer server() const { return PrivateServerFixture::server(m_data); }
    void openOnTcpWithTls();
    void login(const QString &user, const QString &password);
    DictionaryLocation location() const
    {
        return DictionaryLocator::locate(DictionaryLocator::municipalityPath(m_data.path(), kod()));
    }
    // The whole log as one string, which the checks search for expected lines and for leaked
    // passwords.
    QString log() const { return m_form->logModel()->lines().join(QLatin1Char('\n')); }
    // Only the last eight log lines; these go into failure messages so they stay short.
    QString tail() const { return m_form->logModel()->lines().mid(m_form->logModel()->rowCount() - 8).join(QLatin1Char('\n')); }

    QTemporaryDir m_root;
    // The cluster, its configuration and the certificate live here, and the directory is removed
    // when the test object is destroyed.
    QTemporaryDir m_data{QStringLiteral("/tmp/lindar-tls-XXXXXX")};
    // Chosen in openOnTcpWithTls, then written both to postgresql.conf and to the ini file, so the
    // client and the server agree.
    quint16 m_port = 0;
    TMainForm *m_form = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

// Merges stdout and stderr and waits up to two minutes. The result is true only for a normal exit
// with code 0. The output is returned even on failure so it can go into the failure message.
bool run(const QStringList &command, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return ok;
}

// Rewrites the whole file with text placed at its end, or at its start when atStart is set. A
// failing QVERIFY here returns only from this helper, so callers must check
// QTest::currentTestFailed themselves.
void append(const QString &path, const QByteArray &text, bool atStart = false)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(atStart ? text + old : old + text);
}

} // namespace

void tst_DefaultPasswords::openOnTcpWithTls()
{
    // Lets the system pick a free loopback port, then releases it so the server can bind it.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    m_port = probe.serverPort();
    probe.close();

    QString error;
    // The cluster is stopped before its configuration and key files change, and it is started
    // again at the end so the new settings take effect.
    QVERIFY2(server().stop(&error), qPrintable(error));
    const QString cluster = server().clusterDir();
    // The certificate and its key belong to the server's user, who alone may read the key.
    QStringList openssl{QStringLiteral("/usr/bin/openssl"), QStringLiteral("req"), QStringLiteral("-x509"),
                        QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                        QStringLiteral("-keyout"), cluster + QStringLiteral("/server.key"),
                        QStringLiteral("-out"), cluster + QStringLiteral("/server.crt")};
    // As root, the command is prefixed with runuser so that the key and certificate files belong
    // to the configured server user.
    if (::geteuid() == 0)
        openssl = QStringList{QStringLiteral("/usr/sbin/runuser"), QStringLiteral("-u"),
                              LocalServerConfig::fromSettings(m_data.path(), {}).serverUser, QStringLiteral("--")}
                  + openssl;
    QString output;
    QVERIFY2(run(openssl, &output), qPrintable(output));
    // The server rejects a private key that others can read, so the key is limited to owner read
    // and write.
    QVERIFY(QFile::setPermissions(cluster + QStringLiteral("/server.key"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // In postgresql.conf a later setting overrides an earlier one, so appending is enough to set
    // the address, port and TLS.
    append(cluster + QStringLiteral("/postgresql.conf"),
           QStringLiteral("\nlisten_addresses = '127.0.0.1'\nport = %1\nssl = on\nssl_cert_file = 'server.crt'\n"
                          "ssl_key_file = 'server.key'\n").arg(m_port).toUtf8());
    // pg_hba.conf is matched from the top, so this rule goes first. Loopback connections must then
    // use TLS and SCRAM passwords.
    append(cluster + QStringLiteral("/pg_hba.conf"), "hostssl all all 127.0.0.1/32 scram-sha-256\n", true);
    // The server's log is added to the failure message, so a rejected setting shows up there.
    QVERIFY2(server().ensureRunning(&error), qPrintable(error + server().lastLog()));
}

void tst_DefaultPasswords::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    PrivateServerFixture::start(m_data, kod());
    // Each step needs the one before it. Because helpers only return on failure, the failure state
    // is checked here and setup stops early.
    if (QTest::currentTestFailed())
        return;
    openOnTcpWithTls();
    if (QTest::currentTestFailed())
        return;
    IniFile ini(m_root.filePath(QStringLiteral("Lindar.ini")));
    ini.setBool(QStringLiteral("Form"), QStringLiteral("Maximized"), false);
    ini.setValue(QStringLiteral("Params"), QStringLiteral("DataPath"), m_data.path());
    ini.setInt(QStringLiteral("Params"), QStringLiteral("ConnType"), 1);
    ini.setValue(QStringLiteral("Params"), QStringLiteral("ServerHost"), QStringLiteral("127.0.0.1"));
    ini.setInt(QStringLiteral("Params"), QStringLiteral("ServerPort"), m_port);
    // require encrypts the connection but does not verify the certificate, so the self-signed one
    // made above is accepted.
    ini.setValue(QStringLiteral("Params"), QStringLiteral("ServerSslMode"), QStringLiteral("require"));
    ini.setValue(QStringLiteral("Params"), QStringLiteral("iKalendar"), QStringLiteral("0"));
    ini.setValue(QStringLiteral("ZoznamObci"), kod(), QStringLiteral("Heslovo;00123456"));
    QVERIFY(ini.save());
    {
        // The municipality in the code lists, for its office record at the first login.
        QSqlDatabase db = DbConnection::open(
            ConnectionSettings::forDictionary(location(), 1, QStringLiteral("adssys"), Secrets::load().adminPassword),
            QStringLiteral("obce"));
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("INSERT INTO linktokodrix.obce (idobce, datkp, nazpls, nazpln, idokres, idkraj, psc, "
                                       "mesto1) VALUES ('524500', NULL, 'Heslovo', NULL, '101', '1', '90001', '0')")),
                 qPrintable(q.lastError().text()));
    }
    // The block ends first, so the local QSqlDatabase and QSqlQuery are destroyed before the named
    // connection is closed.
    DbConnection::close(QStringLiteral("obce"));
}

void tst_DefaultPasswords::cleanupTestCase()
{
    QString error;
    // Stops the cluster before the temporary directories are removed; a stop error is not checked.
    server().stop(&error);
}

void tst_DefaultPasswords::init()
{
    m_dialogs = new RecordingDialogs;
    m_form = new TMainForm;
    // Confirms the new form picked up the remote connection type written in initTestCase.
    QCOMPARE(m_form->ConnType, 1);
    m_dm = new TfDM;
}

void tst_DefaultPasswords::cleanup()
{
    // Deleted in the reverse order of creation.
    delete m_dm;
    delete m_form;
    delete m_dialogs;
}

void tst_DefaultPasswords::login(const QString &user, const QString &password)
{
    LoginFixture::login(*m_form, *m_dm, kod(), user, password);
}

void tst_DefaultPasswords::builtInPasswordsWarnedAtEveryLogin()
{
    const QString warning = QStringLiteral(
        "Databázový server v sieti stále prijíma pôvodné heslá používateľov adssys (správca databázy) a Public, ktoré sú "
        "rovnaké v každej inštalácii programu. Kto ich pozná, môže sa k serveru prihlásiť.\r\n\r\n"
        "Požiadajte správcu servera, aby heslá zmenil, a nové heslá zadajte na každom počítači v sprievodcovi "
        "nastavením pripojenia (Kelmor).");
    // Both logins happen in the same test with the same recorder, so the count of the exact
    // warning must reach 1 and then 2. This shows the check repeats after the warning has been
    // shown once.
    for (int i = 0; i < 2; ++i) {
        login(QStringLiteral("Admin"), QString());
        QVERIFY2(m_dm->isMunicipalityLoggedIn(), qPrintable(tail() + m_dialogs->errors.join(QLatin1Char('|'))));
        QVERIFY(m_form->User_IsAdmin);
        QCOMPARE(m_dialogs->warnings.count(warning), i + 1);
        QVERIFY2(log().contains(QStringLiteral("Kontrola pôvodných hesiel databázového servera...[Upozornenie] - server "
                                               "prijíma pôvodné heslo (adssys, Public)")),
                 qPrintable(log()));
    }
    // The secret is told by its account only.
    QVERIFY(!log().contains(Secrets::defaults().adminPassword));
    QVERIFY(!log().contains(Secrets::defaults().publicPassword));

    // Only when LINDAR_SHOTS names a folder. The timer fires inside the modal loop of
    // QMessageBox::warning, saves each visible message box as povodne-hesla.png in that folder and
    // accepts the box, which ends the modal call.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS")) {   // the box as the administrator sees it
        m_form->show();
        QTimer::singleShot(300, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    box->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(QStringLiteral("povodne-hesla.png")));
                    box->accept();
                }
        });
        QMessageBox::warning(m_form, m_form->applicationTitle(), warning);
    }
}

void tst_DefaultPasswords::onlyAdministratorsOfRemoteServersAsked()
{
    // The server accepts the built-in passwords, but only an administrator of a remote server asks.
    QCOMPARE(DefaultPasswords::stillAccepted(location(), 1), (QStringList{"adssys", "Public"}));
    QCOMPARE(DefaultPasswords::stillAccepted(location(), 0), QStringList());
    login(QStringLiteral("Admin"), QString());
    QVERIFY(m_dm->isMunicipalityLoggedIn());
    // The warnings from this login are dropped and the log length is noted, so only the two direct
    // TestPovodneHesla calls below are measured.
    m_dialogs->warnings.clear();
    const int lines = m_form->logModel()->rowCount();
    // First a non-administrator on the remote connection, then an administrator with ConnType 0.
    // Neither call may warn or add a log line.
    m_form->User_IsAdmin = false;
    m_form->TestPovodneHesla();
    m_form->User_IsAdmin = true;
    m_form->ConnType = 0;
    m_form->TestPovodneHesla();
    QCOMPARE(m_dialogs->warnings, QStringList());
    QCOMPARE(m_form->logModel()->rowCount(), lines);
}

void tst_DefaultPasswords::changedPasswordsNotWarned()
{
    // The server's administrator sets the installation's own passwords; the clerk enters them.
    Secrets own = Secrets::load();
    own.adminPassword = QStringLiteral("Správca servera 1");
    own.publicPassword = QStringLiteral("Verejné heslo 2");
    {
        // Connects with the admin password still stored in the secrets file. The roles must be
        // altered before that file is overwritten, or this login would fail.
        QSqlDatabase db = DbConnection::open(
            ConnectionSettings::forDictionary(location(), 1, QStringLiteral("adssys"), Secrets::load().adminPassword),
            QStringLiteral("heslá"));
        QSqlQuery q(db);
        // One verifier made from the new Public password is set on three roles: the code lists'
        // view group, the location's Public role and its user list role. adssys gets a SCRAM
        // verifier of the new admin password.
        const QString publicVerifier = SqlQuote::literal(LoginRoles::verifier(own.publicPassword, own));
        const DictionaryLocation codeLists =
            DictionaryLocator::locate(DictionaryLocator::codeListPath(m_data.path()));
        for (const QString &role : {LoginRoles::viewGroup(codeLists), LoginRoles::role(location(), QStringLiteral("Public")),
                                    LoginRoles::userListRole(location())})
            QVERIFY2(q.exec(QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(SqlQuote::identifier(role), publicVerifier)),
                     qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("ALTER ROLE adssys PASSWORD %1")
                           .arg(SqlQuote::literal(Scram::verifier(own.adminPassword)))));
    }
    DbConnection::close(QStringLiteral("heslá"));
    // Saved only after the server holds the new passwords, so the login below finds them in the
    // secrets file.
    QVERIFY(own.save(Secrets::defaultFile()));

    login(QStringLiteral("Admin"), QString());
    QVERIFY2(m_dm->isMunicipalityLoggedIn(), qPrintable(tail() + m_dialogs->errors.join(QLatin1Char('|'))));
    QCOMPARE(m_dialogs->warnings, QStringList());
    QVERIFY2(log().contains(QStringLiteral("Kontrola pôvodných hesiel databázového servera...[OK]")), qPrintable(log()));
    // After the change, neither account's built-in password is accepted.
    QCOMPARE(DefaultPasswords::stillAccepted(location(), 1), QStringList());
}

QTEST_MAIN(tst_DefaultPasswords)
#include "tst_DefaultPasswords.moc"
