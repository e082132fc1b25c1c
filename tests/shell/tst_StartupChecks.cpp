/*
 * Drives the start-up chain on a private data path: start() shows a main form, runs SpustiKelmor
 * and then DataModuleCreate with a launcher that records each program asked for and runs the
 * code-list creator's wizard in-process. After each pass the log lines, launched programs, enabled
 * top menus and LastVer are gathered for the checks. init rewrites the settings file and removes
 * the version file before every case. The slots run in declared order, so missingCreator sees no
 * code lists, while the later cases rely on those freshDataPath created.
 */
#include "CreatorArgs.h"
#include "DbConnection.h"
#include "IniFile.h"
#include "Installation.h"
#include "LocalServer.h"
#include "LogModel.h"
#include "Secrets.h"
#include "StartupChecks.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfcrKodrix14.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

// The start-up chain of Lindar on a data path of its own: a private cluster that the chain brings
// up itself, the code-list creator run in-process when the launcher is asked for it, and seed files
// in the installation root.
class tst_StartupChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void notConfigured();
    void missingCreator();
    void freshDataPath();
    void unusableDataFolder_data();
    void unusableDataFolder();
    void versionRecord_data();
    void versionRecord();
    void codeListVersionMismatch();
    void databaseVersionRecord();

private:
    // What one pass of the start-up chain left behind, collected before the form is destroyed.
    struct Start
    {
        QStringList log;
        QStringList launched;      // program, then its arguments joined by "|"
        QStringList menusEnabled;
        // The form's LastVer after the pass.
        QString lastVer;
    };
    // An empty launcher selects the recording one that start() builds.
    Start start(const StartupChecks::Launcher &custom = {});
    ProgramLauncher::Outcome launch(const QString &file, const QStringList &arguments, QStringList &launched);
    // One connection named admin, opened on first use and reused afterwards; count() and the SQL
    // checks go through it.
    QSqlDatabase admin();
    QString dataPath() const { return m_data.path() + QLatin1Char('/'); }
    QString versionFile() const { return m_data.filePath(QStringLiteral("versioninfo.inf")); }
    void writeLindarIni(const QString &text);
    qint64 count(const QString &table);

    QTemporaryDir m_root;
    QTemporaryDir m_data{QStringLiteral("/tmp/lindar-startup-XXXXXX")};
    RecordingDialogs *m_dialogs = nullptr;
    const ProgramIdentity m_program = ProgramIdentity::fromVersion(QStringLiteral("1.4.0.0"), QStringLiteral("01.06.2024"));
};

void tst_StartupChecks::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    // The server runs as an unprivileged user when the tests run as root; it must reach the folder.
    QFile::setPermissions(m_data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther
                                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    // Seed files are looked up under DEFAULT/Kodrix in the installation root; five real ones are
    // copied from the source tree.
    const QDir seeds(QDir(m_root.path()).filePath(QStringLiteral("DEFAULT/Kodrix")));
    QVERIFY(QDir().mkpath(seeds.path()));
    for (const char *name : {"Kraje.csv", "Oblasti.csv", "Okresy.csv", "KatUz.csv", "skoly.csv"})
        QVERIFY(QFile::copy(QStringLiteral(SEED_DIR "/") + QLatin1String(name), seeds.filePath(QLatin1String(name))));
    // A seed file whose second line does not fit the table: the table must stay empty.
    QFile bad(seeds.filePath(QStringLiteral("VelkObce.csv")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Only the second line is wrong, yet freshDataPath expects velkobce to stay empty, so a file
    // loads whole or not at all.
    bad.write("\"1\";\"do 199\"\r\n\"22\";\"od 200\"\r\n");
}

void tst_StartupChecks::cleanupTestCase()
{
    // Every connection, including those the chain opened, is closed before the server stops.
    for (const QString &name : QSqlDatabase::connectionNames())
        DbConnection::close(name);
    LocalServer server(LocalServerConfig::fromSettings(m_data.path(), Secrets::load().adminPassword));
    QString error;
    server.stop(&error);
}

void tst_StartupChecks::init()
{
    // Each case starts from a settings file that points at the private data path with ConnType 0
    // and with no version file, so a record written by one case cannot reach the next.
    writeLindarIni(QStringLiteral("[Params]\nDataPath=%1\nConnType=0\n").arg(dataPath()));
    QFile::remove(versionFile());
}

void tst_StartupChecks::writeLindarIni(const QString &text)
{
    QFile f(Installation::lindarIni());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

QSqlDatabase tst_StartupChecks::admin()
{
    if (QSqlDatabase::contains(QStringLiteral("admin")))
        return QSqlDatabase::database(QStringLiteral("admin"));
    ConnectionSettings s;
    s.dataPath = m_data.path();
    s.database = QStringLiteral("lindar14");
    s.user = QStringLiteral("adssys");
    s.password = Secrets::load().adminPassword;
    return DbConnection::open(s, QStringLiteral("admin"));
}

qint64 tst_StartupChecks::count(const QString &table)
{
    QSqlQuery q(admin());
    // Returns -1 when the query fails or yields no row, for example before the schema exists.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM linktokodrix.%1").arg(table)) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// The creator is run in-process, driven through its window as a clerk would.
ProgramLauncher::Outcome tst_StartupChecks::launch(const QString &file, const QStringList &arguments,
                                                   QStringList &launched)
{
    // Recorded first, so the list also shows programs that are not actually run here.
    launched << file << arguments.join(QLatin1Char('|'));
    // Every program but the creator counts as finished without starting anything.
    if (!file.endsWith(QLatin1String("/crKodrix14")))
        return ProgramLauncher::Outcome::Finished;
    TfcrKodrix14 creator(CreatorArgs::parse(arguments, DictionaryLocation::Kind::CodeLists));
    creator.show();
    QSignalSpy finished(&creator, &CreatorWizard::runFinished);
    creator.button(WizardBase::NextButton)->click();
    // The spy already holds the signal if the run finished inside the click; otherwise wait up to
    // two minutes.
    if (finished.isEmpty())
        finished.wait(120000);
    creator.button(WizardBase::FinishButton)->click();
    return ProgramLauncher::Outcome::Finished;
}

tst_StartupChecks::Start tst_StartupChecks::start(const StartupChecks::Launcher &custom)
{
    Start s;
    TMainForm form;
    form.show();
    // SpustiKelmor and the checks get the same launcher, so s.launched lists every program the
    // chain asked for, in order.
    const StartupChecks::Launcher launcher = custom ? custom : [&](QWidget *, const QString &file, const QStringList &arguments) {
        return launch(file, arguments, s.launched);
    };
    StartupChecks::SpustiKelmor(form, launcher);
    StartupChecks checks(form, m_program);
    checks.launcher = launcher;
    checks.DataModuleCreate();
    // Read here, since the form is destroyed when this call returns.
    s.log = form.logModel()->lines();
    // Only menus whose action is enabled are named; the failing cases expect exactly two.
    for (QMenu *m : form.topMenus())
        if (m->menuAction()->isEnabled())
            s.menusEnabled << m->objectName();
    s.lastVer = form.LastVer;
    return s;
}

void tst_StartupChecks::notConfigured()
{
    RecordingDialogs dialogs;
    QFile::remove(Installation::lindarIni());
    const Start s = start();
    // Without the settings file the chain asks for the settings program with no arguments; the
    // joined empty list compares equal to QString().
    QCOMPARE(s.launched, (QStringList{ProgramLauncher::programPath(QStringLiteral("Kelmor")), QString()}));
    QVERIFY(s.log.contains(QStringLiteral("[Chyba]...Nie sú nastavené parametre pripojenia k databáze !")));
    // The error line is the log's last and is drawn pure red.
    QCOMPARE(LogModel::lineColor(s.log.last()), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(s.menusEnabled.size(), 2);   // Služby and Parametre only
    QVERIFY(dialogs.errors.isEmpty() && dialogs.warnings.isEmpty());
}

// Runs before the code lists exist: a creator that is not installed gives the launcher's message,
// and the connection that follows fails with its own line.
void tst_StartupChecks::missingCreator()
{
    RecordingDialogs dialogs;
    QString started;
    // Appends -missing to whatever the chain asks for and runs it for real, so the launcher's own
    // not-found box names the altered path.
    const Start s = start([&](QWidget *caller, const QString &file, const QStringList &arguments) {
        started = file + QStringLiteral("-missing");
        return ProgramLauncher::runAndWait(caller, started, arguments);
    });
    QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Súbor %1 nenájdený !\nPravdepodobne nekompletná inštalácia "
                                                        "programu !").arg(started)});
    const QStringList connecting = s.log.filter(QStringLiteral("Pripájam databázu "));
    // The chain still tries to connect once, and that line ends with code 5004; no version check
    // follows.
    QCOMPARE(connecting.size(), 1);
    QVERIFY2(connecting.first().endsWith(QStringLiteral("[Kód: 5004]")), qPrintable(connecting.first()));
    QVERIFY(s.log.filter(QStringLiteral("Kontrola verzie")).isEmpty());
    QCOMPARE(s.menusEnabled.size(), 2);
}

void tst_StartupChecks::freshDataPath()
{
    RecordingDialogs dialogs;
    {
        // A Lindar entry set beforehand must survive the chain adding its Kodrix entry.
        IniFile ads(Installation::filePath(QStringLiteral("ads.ini")));
        ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"), QStringLiteral("/x/Lindar.add;D"));
        QVERIFY(ads.save());
    }
    const QString dictionary = DictionaryLocator::codeListPath(dataPath());
    const QString folder = QFileInfo(dictionary).path() + QLatin1Char('/');
    const QString seeds = QDir(m_root.path()).filePath(QStringLiteral("DEFAULT/Kodrix/"));

    const Start first = start();
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(QLatin1Char('\n'))));
    // Only the creator is launched, given the dictionary path, 0 and Lindar as its arguments.
    QCOMPARE(first.launched, (QStringList{ProgramLauncher::programPath(QStringLiteral("crKodrix14")),
                                          dictionary + QStringLiteral("|0|Lindar")}));
    IniFile ads(Installation::filePath(QStringLiteral("ads.ini")));
    ads.load();
    QCOMPARE(ads.value(QStringLiteral("Databases"), QStringLiteral("Kodrix")), dictionary + QStringLiteral(";D"));
    QCOMPARE(ads.value(QStringLiteral("Databases"), QStringLiteral("Lindar")), QStringLiteral("/x/Lindar.add;D"));

    const QStringList &log = first.log;
    for (const QString &line : {QStringLiteral("Pripájam databázu ") + dictionary + QStringLiteral(" ... [OK]"),
                                QStringLiteral("Kontrola verzie databázy Kodrix...[OK]"),
                                QStringLiteral("Databáza: Kodrix v1.4"),
                                QStringLiteral("Testujem: (Kraje) ") + folder + QStringLiteral("Kraje...OK"),
                                QStringLiteral("Testujem: (IdO_BaKe) ") + folder + QStringLiteral("IdO_BaKe...OK"),
                                QStringLiteral("Test naplnenia štatistických číselníkov..."),
                                QStringLiteral("Tabuľka ") + folder + QStringLiteral("Kraje...8 záznamov"),
                                QStringLiteral("Tabuľka ") + folder + QStringLiteral("Oblasti...4 záznamy"),
                                QStringLiteral("Tabuľka ") + folder + QStringLiteral("Okresy...79 záznamov"),
                                QStringLiteral("Tabuľka ") + folder + QStringLiteral("KatUz...3559 záznamov"),
                                QStringLiteral("Tabuľka ") + folder + QStringLiteral("skoly...3407 záznamov"),
                                QStringLiteral("[Chyba]: Súbor ") + seeds + QStringLiteral("Obce.csv nenájdený...")})
        QVERIFY2(log.contains(line), qPrintable(line + QStringLiteral("\n---\n") + log.join(QLatin1Char('\n'))));
    // Sixteen table tests and ten not-found lines, next to the six seed files initTestCase placed.
    QCOMPARE(log.filter(QStringLiteral("Testujem: (")).size(), 16);
    QCOMPARE(log.filter(QStringLiteral("nenájdený...")).size(), 10);
    // Matches both the announcement, which begins with the table word, and the error line, which
    // begins with the folder itself.
    const QStringList failed = log.filter(QRegularExpression(QStringLiteral("^(Tabuľka )?") + QRegularExpression::escape(folder)
                                                             + QStringLiteral("VelkObce\\.\\.\\.")));
    QCOMPARE(failed.size(), 2);   // the announcement, then the error line
    QCOMPARE(failed.first(), QStringLiteral("Tabuľka ") + folder + QStringLiteral("VelkObce..."));
    QVERIFY2(failed.last().contains(QStringLiteral("[Kód:")), qPrintable(failed.last()));

    QCOMPARE(count(QStringLiteral("kraje")), 8);
    QCOMPARE(count(QStringLiteral("velkobce")), 0);   // the failed file left nothing behind
    QSqlQuery q(admin());
    // Values are trimmed before comparing, so any padding of the stored text does not matter.
    QVERIFY(q.exec(QStringLiteral("SELECT nazkraj, nazpla FROM linktokodrix.kraje WHERE idkraj = '8'")) && q.next());
    QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("Košický kraj"));
    QVERIFY(q.value(1).isNull());
    // Bratislava-Staré Mesto has its area.
    QVERIFY(q.exec(QStringLiteral("SELECT nazsks, idobce FROM linktokodrix.katuz WHERE idku = '804096'")) && q.next());
    QCOMPARE(q.value(0).toString().trimmed() + QLatin1Char('/') + q.value(1).toString(), QStringLiteral("Staré Mesto/528595"));
    // On a fresh data path the chain writes m_program's version and date into the record.
    QCOMPARE(VersionRecord::file(dataPath()).read().version, QStringLiteral("1.4.0.0"));
    QCOMPARE(VersionRecord::file(dataPath()).read().date, QStringLiteral("01.06.2024"));

    // The second start creates nothing and seeds only what is still empty.
    const Start second = start();
    // The creator is not run again because the code lists now exist.
    QVERIFY(second.launched.isEmpty());
    // Only velkobce is still empty, so it alone is loaded again and fails again; the unchanged
    // counts show nothing was loaded twice.
    QCOMPARE(second.log.filter(QStringLiteral("Tabuľka ")).size(), 1);
    QVERIFY(second.log.filter(QStringLiteral("Tabuľka ")).first().contains(QStringLiteral("VelkObce")));
    QCOMPARE(count(QStringLiteral("kraje")), 8);
    QCOMPARE(count(QStringLiteral("okresy")), 79);
}

void tst_StartupChecks::unusableDataFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    // Each row gives the folder under a fresh temporary directory, how to spoil it, and the
    // expected message, whose %1 receives the folder's native path.
    QTest::newRow("missing") << "chyba/data" << "" << "Priečinok s údajmi %1 neexistuje.";
    // A regular file named subor stands where a directory must be, so subor/data can never be
    // created.
    QTest::newRow("under a file") << "subor/data" << "file" << "Priečinok s údajmi %1 neexistuje.";
    // Root ignores the mode bits, but the server runs as its own user, and a protected folder
    // stops root too.
    QTest::newRow("another owner") << "cudzi" << "nobody"
                                   << "Databázový server (používateľ postgres) nemá prístup k priečinku %1: chýba právo na "
                                      "vstup (vlastník nobody, práva 0700).";
    QTest::newRow("protected") << "chraneny" << "chattr"
                               << "Program nemá prístup k priečinku s údajmi %1: chýba právo na zápis (súbor alebo "
                                  "priečinok je chránený proti zmenám).";
    // The data folder itself is usable, but its pgsql subfolder belongs to nobody with mode 0700.
    QTest::newRow("server folder of another owner") << "klaster" << "pgsql nobody"
                                                     << "Priečinok databázového servera %1/pgsql nemôže server použiť: patrí "
                                                        "inému používateľovi (vlastník nobody, práva 0700).";
}

// A data path whose folder is missing (a typing error, a disk not mounted) or cannot be used: the
// chain stops with the reason in the log and a box, and nothing is created or started there.
void tst_StartupChecks::unusableDataFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, how);
    QFETCH(QString, message);
    QTemporaryDir other(QStringLiteral("/tmp/lindar-datafolder-XXXXXX"));
    // Lets the server's own user pass through the temporary directory, so only the spoiled folder
    // can be the cause.
    QFile::setPermissions(other.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                            | QFileDevice::ExeGroup);
    const QString path = other.filePath(folder);
    // Gives a path to nobody with mode 0700; true only if both the chown and the mode change
    // succeed.
    const auto own = [](const QString &p) {
        return QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody"), p}) == 0
               && QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    if (how == QLatin1String("file")) {
        // Opening for writing creates the empty file; it is closed when f leaves the block.
        QFile f(other.filePath(QStringLiteral("subor")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (!how.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
        // Changing an owner to another user needs root, so those rows are skipped otherwise.
        if (how.contains(QLatin1String("nobody")) && geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        if (how == QLatin1String("nobody"))
            QVERIFY(own(path));
        if (how == QLatin1String("pgsql nobody")) {
            QVERIFY(QDir(path).mkdir(QStringLiteral("pgsql")));
            QVERIFY(own(path + QStringLiteral("/pgsql")));
        }
        // An immutable folder stops even root from writing; file systems without the flag skip the
        // row.
        if (how == QLatin1String("chattr") && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
            QSKIP("chattr +i is not available on this file system");
    }
    // Replaces the settings file written by init so that DataPath names the spoiled folder.
    writeLindarIni(QStringLiteral("[Params]\nDataPath=%1/\nConnType=0\n").arg(path));
    RecordingDialogs dialogs;
    const Start s = start();
    // Cleared before any check can fail and return early, so the temporary directory can still be
    // removed.
    if (how == QLatin1String("chattr"))
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});

    const QString text = message.arg(QDir::toNativeSeparators(path));
    QVERIFY2(s.log.contains(QStringLiteral("[Chyba]...Nepodarilo sa nadviazať spojenie s databázou ! ") + text),
             qPrintable(s.log.join(QLatin1Char('\n'))));
    QCOMPARE(LogModel::lineColor(s.log.filter(QStringLiteral("[Chyba]")).last()), QColor(0xFF, 0x00, 0x00));
    // The box repeats the log's reason and adds where the data path is set.
    QCOMPARE(dialogs.errors, QStringList{text + QStringLiteral("\n\nCestu k údajom nastavuje program Kelmor (DataPath v "
                                                                "súbore Lindar.ini).")});
    QVERIFY(s.launched.isEmpty());
    QCOMPARE(s.menusEnabled.size(), 2);
    // Nothing was made: no folder, no cluster, and no server runs on it.
    if (how.isEmpty() || how == QLatin1String("file"))
        QVERIFY(!QFileInfo::exists(path) && !QFileInfo::exists(other.filePath(QStringLiteral("chyba"))));
    else if (how != QLatin1String("pgsql nobody"))
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("/pgsql")));
    // No server may run on the path, checked through the server's own status and by scanning every
    // process's command line for the path.
    QVERIFY(!LocalServer(LocalServerConfig::fromSettings(path, Secrets::load().adminPassword)).isRunning());
    for (const QFileInfo &proc : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs)) {
        QFile cmdline(proc.filePath() + QStringLiteral("/cmdline"));
        // Only numeric entries under /proc are processes; unreadable command lines are skipped.
        if (proc.fileName().toInt() > 0 && cmdline.open(QIODevice::ReadOnly))
            QVERIFY2(!cmdline.readAll().contains(path.toLocal8Bit()), qPrintable(proc.fileName()));
    }
}

void tst_StartupChecks::versionRecord_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QString>("versionAfter");
    QTest::addColumn<QString>("dateAfter");
    const QString needs = QStringLiteral("Pre otvorenie aktuálnej databázy obyvateľov je potrebné mať inštalovaný "
                                         "program Tarvo - Kavendra min. vo verzii %1.x.x");
    const QString opened = QStringLiteral("Databáza bola otvorená vo vyššej verzii programu: \nTarvo - Kavendra %1 zo dňa %2");
    QTest::newRow("newer minor") << "1.5.0.0" << "01.01.2024" << needs.arg("1.5") << QString() << false
                                 << "1.5.0.0" << "01.01.2024";
    // Parts compare as numbers: as text, 1.10 would sort before 1.4.
    QTest::newRow("1.10 is newer than 1.4") << "1.10.0.0" << "01.01.2024" << needs.arg("1.10") << QString() << false
                                            << "1.10.0.0" << "01.01.2024";
    // A higher last part, or the same version with a later date, only informs, lets the chain go
    // on and keeps the record.
    QTest::newRow("newer last part") << "1.4.0.1" << "01.01.2024" << QString() << opened.arg("1.4.0.1", "01.01.2024")
                                     << true << "1.4.0.1" << "01.01.2024";
    QTest::newRow("same, later build") << "1.4.0.0" << "01.01.2025" << QString()
                                       << opened.arg("1.4.0.0", "01.01.2025") << true << "1.4.0.0" << "01.01.2025";
    // An equal version with an earlier date, or an older version, goes on silently and the record
    // is overwritten with the program's own version and date.
    QTest::newRow("same, earlier build") << "1.4.0.0" << "01.01.2020" << QString() << QString() << true << "1.4.0.0"
                                         << "01.06.2024";
    QTest::newRow("older") << "1.3.9.9" << "01.01.2030" << QString() << QString() << true << "1.4.0.0"
                           << "01.06.2024";
}

void tst_StartupChecks::versionRecord()
{
    QFETCH(QString, version);
    QFETCH(QString, date);
    QFETCH(QString, warning);
    QFETCH(QString, info);
    QFETCH(bool, goesOn);
    QFETCH(QString, versionAfter);
    QFETCH(QString, dateAfter);
    RecordingDialogs dialogs;
    QVERIFY(VersionRecord::file(dataPath()).write({version, date}));
    const Start s = start();
    // LastVer is the stored version as read, before the chain may overwrite the record.
    QCOMPARE(s.lastVer, version);
    QCOMPARE(dialogs.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(dialogs.infos, info.isEmpty() ? QStringList() : QStringList{info});
    // Whether the chain went on is seen from the statistics test line.
    QCOMPARE(s.log.contains(QStringLiteral("Test naplnenia štatistických číselníkov...")), goesOn);
    const VersionStamp after = VersionRecord::file(dataPath()).read();
    QCOMPARE(after.version, versionAfter);
    QCOMPARE(after.date, dateAfter);
}

void tst_StartupChecks::codeListVersionMismatch()
{
    RecordingDialogs dialogs;
    start();   // the code lists exist
    QSqlQuery q(admin());
    // With the minor part set to 3 the code lists read as v1.3, which differs from the expected
    // v1.4.
    QVERIFY(q.exec(QStringLiteral("UPDATE linktokodrix.dict_properties SET value = '3' WHERE name = 'Version_Minor'")));
    const Start s = start();
    // Restored right after the run and before any check, so a failing check cannot leave later
    // cases with the wrong version.
    QVERIFY(q.exec(QStringLiteral("UPDATE linktokodrix.dict_properties SET value = '4' WHERE name = 'Version_Minor'")));
    const QString text = QStringLiteral("[Chyba] - nesúhlasí číslo verzie databázy (v1.3) !");
    QVERIFY(s.log.contains(QStringLiteral("Kontrola verzie databázy Kodrix...") + text));
    QCOMPARE(dialogs.errors, QStringList{text});
    // The mismatch stops the chain before the statistics test.
    QVERIFY(!s.log.contains(QStringLiteral("Test naplnenia štatistických číselníkov...")));
}

// With a remote server the record lives in the database: the same reads and writes there.
void tst_StartupChecks::databaseVersionRecord()
{
    start();   // the database exists
    QSqlQuery q(admin());
    // Without the schema the database record must start from nothing.
    QVERIFY(q.exec(QStringLiteral("DROP SCHEMA IF EXISTS lindar_sys CASCADE")));
    const VersionRecord record = VersionRecord::database(admin());
    // A missing record reads as 0.0.0.0.
    QCOMPARE(record.read().version, QStringLiteral("0.0.0.0"));
    QVERIFY(record.write({QStringLiteral("1.4.0.0"), QStringLiteral("01.06.2024")}));
    QVERIFY(record.write({QStringLiteral("1.4.0.2"), QStringLiteral("02.06.2024")}));
    const VersionStamp back = record.read();
    QCOMPARE(back.version, QStringLiteral("1.4.0.2"));
    QCOMPARE(back.date, QStringLiteral("02.06.2024"));
    // The public role gets no USAGE on the schema that holds the record.
    QVERIFY(q.exec(QStringLiteral("SELECT has_schema_privilege('public', 'lindar_sys', 'USAGE')")) && q.next());
    QVERIFY(!q.value(0).toBool());
}

QTEST_MAIN(tst_StartupChecks)
#include "tst_StartupChecks.moc"
