/*
 * Drives the version-check window against a loopback HTTP server that serves the published version
 * file. Each test gets its own temporary root, an ini whose Internet section points at that
 * server, recording dialogs and a main form whose log the window writes to. runCheck shows the
 * window with a fixed own version and date and waits until the comparison line and the note are
 * both filled. Tests then check the note, which edit is bold, the log line and the stored copy of
 * the downloaded file. The numeric version comparison, the home-page link and a window deleted
 * before its check are tested separately.
 */
#include "IniFile.h"
#include "LogModel.h"
#include "LoopbackHttpServer.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfInetVersion.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// The path the window requests below the server base.
const QByteArray kPath = "/LINDWIN/VERSION/versioninfo.inf";
const QString kFailed = QStringLiteral("Nepodarilo sa získať informácie o aktuálnej verzii programu");

// Stands in for the desktop as URL handler, so a click records its URL and opens nothing.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};
} // namespace

class tst_VersionCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void verdicts_data();
    void verdicts();
    void downloadFailure();
    void numericComparison_data();
    void numericComparison();
    void homePageOnlyForWebAddresses();
    void closedWindowIsNotTouched();

private:
    void setIni(const QString &key, const QString &value);
    void runCheck();

    // Allocated in init and deleted in cleanup, so every test gets a new, empty directory.
    QTemporaryDir *m_root = nullptr;
    LoopbackHttpServer *m_server = nullptr;
    TMainForm *m_main = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    // A test may replace it. Cleanup deletes whatever window is left.
    TfInetVersion *m_window = nullptr;
};

void tst_VersionCheck::init()
{
    m_root = new QTemporaryDir;
    // Points the program root at this test's directory, the same place setIni writes Lindar.ini.
    qputenv("LINDAR_ROOT", m_root->path().toUtf8());
    m_server = new LoopbackHttpServer;
    setIni(QStringLiteral("AktualizacieServer"), m_server->base());
    m_dialogs = new RecordingDialogs;
    m_main = new TMainForm;
}

void tst_VersionCheck::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_main;
    delete m_dialogs;
    delete m_server;
    delete m_root;
}

void tst_VersionCheck::setIni(const QString &key, const QString &value)
{
    IniFile ini(m_root->filePath(QStringLiteral("Lindar.ini")));
    // Loaded first, so keys written by earlier setIni calls in the same test are kept.
    ini.load();
    ini.setValue(QStringLiteral("Internet"), key, value);
    QVERIFY(ini.save());
}

void tst_VersionCheck::runCheck()
{
    m_window = new TfInetVersion;
    m_window->FileVersion = QStringLiteral("1.4.0.0");
    m_window->FileDatum = QStringLiteral("15.03.2025");
    m_window->show();
    // qWait(0) lets queued work start. QTRY then polls until both fields are filled, failing at
    // its default timeout.
    QTest::qWait(0);
    QTRY_VERIFY(!m_window->EditVerComp->text().isEmpty() && !m_window->MemoPozn->toPlainText().isEmpty());
}

void tst_VersionCheck::verdicts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("bold");   // 0 none, 1 own version, 2 published version
    // The date may be in brackets or parentheses. A date line missing its closing bracket, a
    // missing date line, or a first line that is not a version all end in the failure note.
    QTest::newRow("same version and date") << QByteArray("v1.4.0.0\r\n[15.03.2025]\r\n") << "Používate aktuálnu verziu programu." << 0;
    QTest::newRow("published later") << QByteArray("v1.4.0.0\n(20.03.2025)") << "Na Vašom počítači je verzia so starším dátumom ako na internete." << 2;
    QTest::newRow("published earlier") << QByteArray("v1.4.0.0\n[01.03.2025]") << "Na Vašom počítači je verzia s vyšším dátumom ako na internete.\nProsím, informujte o tom autora programu: podpora@example.sk" << 1;
    QTest::newRow("newer version, older date") << QByteArray("v1.4.0.10\n[01.01.2025]") << "Na Vašom počítači je staršia verzia programu ako na internete." << 2;
    QTest::newRow("older version published") << QByteArray("v1.3.9.9\n[01.06.2025]") << "Na Vašom počítači je vyššie číslo verzie ako na internete.\nProsím, informujte o tom autora programu: podpora@example.sk" << 1;
    QTest::newRow("date line of 11") << QByteArray("v1.4.0.0\n[15.03.2025") << kFailed << 0;
    QTest::newRow("no date line") << QByteArray("v1.4.0.0") << kFailed << 0;
    QTest::newRow("not a version") << QByteArray("<html>\n[15.03.2025]") << kFailed << 0;
}

void tst_VersionCheck::verdicts()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, note);
    QFETCH(int, bold);
    setIni(QStringLiteral("Podpora"), QStringLiteral("podpora@example.sk"));
    m_server->answer(kPath, file);
    runCheck();
    // A timeout inside runCheck has already failed the test, so nothing else is checked.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_window->MemoPozn->toPlainText(), note);
    QCOMPARE(m_window->EditVerComp->text(), QStringLiteral("v1.4.0.0 zo dňa 15.03.2025"));
    QCOMPARE(m_window->EditVerComp->font().bold(), bold == 1);
    QCOMPARE(m_window->EditVerInet->font().bold(), bold == 2);
    if (note == kFailed)
        QVERIFY(m_window->EditVerInet->text().isEmpty());
    else
        QVERIFY(m_window->EditVerInet->text().startsWith(QString::fromLatin1(file.left(file.indexOf('\n')).trimmed()) + QStringLiteral(" zo dňa ")));
    QCOMPARE(m_main->logModel()->lines().constLast(),
             QStringLiteral("Kontaktujem server %1...[OK]").arg(m_server->base()));
    QFile stored(TfInetVersion::versionFile());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // The downloaded file is stored byte for byte, CRLF line ends included.
    QCOMPARE(stored.readAll(), file);
}

void tst_VersionCheck::downloadFailure()
{
    setIni(QStringLiteral("DomovskaStranka"), QStringLiteral("https://lindar.example.sk/"));
    runCheck();   // nothing published: 404
    QCOMPARE(m_main->logModel()->lines().constLast(),
             QStringLiteral("Kontaktujem server %1...[Chyba] - 404: Not Found").arg(m_server->base()));
    // The error line of the log is coloured red.
    QCOMPARE(LogModel::lineColor(m_main->logModel()->lines().constLast()), QColor(255, 0, 0));
    QCOMPARE(m_window->MemoPozn->toPlainText(), kFailed);
    QVERIFY(m_window->EditVerInet->text().isEmpty());
    // After a failed download the home-page label stays disabled, even though the ini names a
    // page.
    QVERIFY(!m_window->LabelHomePage->isEnabled());
    QVERIFY(m_window->LabelHomePage->toolTip().isEmpty());
    QVERIFY(!QFile::exists(TfInetVersion::versionFile()));
}

void tst_VersionCheck::numericComparison_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("verdict");
    using V = TfInetVersion::Verdict;
    // Parts are compared as numbers: 10 ranks above 9, and missing parts count as 0.
    QTest::newRow("1.10 above 1.9") << "v1.10.0.0" << "v1.9.0.0" << int(V::VyssiaVerzia);
    QTest::newRow("0.0.0.9 below 0.0.0.10") << "v0.0.0.9" << "v0.0.0.10" << int(V::StarsiaVerzia);
    QTest::newRow("missing parts count as 0") << "v1.4" << "v1.4.0.0" << int(V::Aktualna);
}

void tst_VersionCheck::numericComparison()
{
    QFETCH(QString, local);
    QFETCH(QString, remote);
    QFETCH(int, verdict);
    // Both dates are the same, so only the version numbers decide.
    const QDate d(2025, 3, 15);
    QCOMPARE(int(TfInetVersion::compare(local, d, remote, d)), verdict);
}

void tst_VersionCheck::homePageOnlyForWebAddresses()
{
    UrlCatcher catcher;
    // Both schemes are caught, so a click on a file address would be recorded too.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    m_server->answer(kPath, "v1.4.0.0\n[15.03.2025]");

    setIni(QStringLiteral("DomovskaStranka"), QStringLiteral("https://lindar.example.sk/"));
    runCheck();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_window->LabelHomePage->isEnabled());
    QCOMPARE(m_window->LabelHomePage->toolTip(), QStringLiteral("https://lindar.example.sk/"));
    QTest::mouseClick(m_window->LabelHomePage, Qt::LeftButton);
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://lindar.example.sk/"))});
    delete m_window;
    m_window = nullptr;

    // A file address is not taken as a home page: the label stays disabled and the click adds
    // nothing.
    setIni(QStringLiteral("DomovskaStranka"), QStringLiteral("file:///etc/passwd"));
    runCheck();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!m_window->LabelHomePage->isEnabled());
    QTest::mouseClick(m_window->LabelHomePage, Qt::LeftButton);
    QCOMPARE(catcher.opened.size(), 1);
    // The handlers are removed so they do not outlive this test's catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void tst_VersionCheck::closedWindowIsNotTouched()
{
    m_server->answer(kPath, "v1.4.0.0\n[15.03.2025]");
    auto *w = new TfInetVersion;
    w->show();
    const int lines = m_main->logModel()->rowCount();
    delete w;                        // before the queued check runs
    QTest::qWait(100);
    QCOMPARE(m_main->logModel()->rowCount(), lines);
    // No request reached the server and no line was added to the log.
    QVERIFY(m_server->requests.isEmpty());
}

QTEST_MAIN(tst_VersionCheck)
#include "tst_VersionCheck.moc"
