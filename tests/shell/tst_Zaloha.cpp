/*
 * Integration tests that drive the backup form against one municipality schema filled with a small
 * register. They write zip archives into a temporary target and restore from them. init builds a
 * fresh main form, data module, recording dialogs and backup form with a fixed clock, so each test
 * can predict its archive name; cleanup deletes them and empties the target. Helpers compare
 * per-table checksums before and after a restore, read the log model from the row recorded at
 * init, and check that no user trigger is left disabled. Refused-archive cases rebuild a valid
 * archive with one change and check that the register is untouched.
 */
#include "AppSetup.h"
#include "BackupStore.h"
#include "DbConnection.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "LindarIni.h"
#include "LogModel.h"
#include "SchemaTestSupport.h"
#include "Secrets.h"
#include "TMainForm.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfZaloha.h"
#include "ZipArchive.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "TEditDadoz.h"

#include <sys/stat.h>

// Backup and restore of municipality 123456, logged in as its Admin: the archive and its
// manifest, protected archives, the round trip, and archives the restore refuses without touching
// the register.
class tst_Zaloha : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void archiveName();
    void workFolderAsTarget_data();
    void workFolderAsTarget();
    void backupArchive();
    void firstBackupIntoProposedFolder();
    void protectedArchive();
    void roundTrip();
    void ownerOnlyFiles();
    void changedArchivePassword();
    void refusedArchive_data();
    void refusedArchive();

private:
    static QString kod() { return QStringLiteral("123456"); }
    static QString schema() { return QStringLiteral("obec_123456"); }
    QSqlDatabase admin();
    void exec(const QStringList &statements);
    QString backup(bool protect);                 // the archive's path
    void restore(const QString &archive);
    QStringList checksums();                      // per table: md5 of its ordered rows
    bool triggersOff();
    QStringList logSince(int from) const;

    // Holds the fresh root set up once for the whole run.
    QTemporaryDir m_root;
    // The backup folder chosen in every test; cleanup empties and recreates it, because the
    // directory lives for the whole run.
    QTemporaryDir m_target;
    TMainForm *m_main = nullptr;
    TfDM *m_dm = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
    TfZaloha *m_form = nullptr;
    // Log row count taken at init, so logSince sees only the lines the current test produced.
    int m_logStart = 0;
};

namespace {

// NULL beside empty text, Slovak letters, dates, RTF notes with quotes, commas and line breaks,
// building cards numbered out of order.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, vobci, idadresa, starosta, udrzba, okrskydef, version_major, version_minor)"
    " VALUES ('123456', 'v Testove', 1, 'Ján Starý', false, 1, 1, 4)",
    "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Dolná Ves'), ('0002', 'Záhumnie')",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0003', 'Hlavná', '0002'), ('0004', 'Krátka', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, okrsok) VALUES"
    " (1, '123456', '0001', 12, '0004', NULL, NULL, '03608', '1', 1),"
    " (2, '123456', '0001', 13, '0004', 5, 'a', '03608', '2', 1),"
    " (70000, '123456', '0002', 40, '0003', NULL, '', '03608', '3', 2)",
    "INSERT INTO osoby(rc1, rc2, titulpred, priezv, meno, rodeny, datnar, obcansr, tp) VALUES"
    " ('850101', '1234', NULL, 'Šťastný', 'Ľubomír', '', '1985-01-01', true, true),"
    " ('905101', '2222', '', 'Schmidt, \"Anna\"', 'Anna', NULL, '1990-01-01', false, false),"
    " ('535101', '111', 'Ing.', 'Čížová', 'Žofia', 'Ďurišová', '1953-01-01', true, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, cisbyt, datprihl, suhlas, pozni) VALUES"
    " ('850101', '1234', 1, ' 12 ', '2000-01-01', E'{\\\\rtf1\\\\ansi S\\\\''fahlas, \"vlastn\\\\''edka\"\\\\par\\n riadok 2}', ''),"
    " ('535101', '111', 2, NULL, '1960-05-31', NULL, NULL)",
    "INSERT INTO pp(rc1, rc2, idadresa, cisbyt, datprihl) VALUES ('850101', '1234', 70000, NULL, '2020-01-01')",
    "INSERT INTO ctp(rc1, rc2, idadresa, cisbyt, tp_bez) VALUES ('905101', '2222', 2, '3', false)",
    "INSERT INTO budovy(idcisdomu, idobce, idcobce, cisdomu, pozn, d_kolaud) VALUES"
    " (17, '123456', '0001', 12, 'Stará škola', '1931-10-01'), (5, '123456', '0002', 40, '', NULL)",
    "INSERT INTO vyradum(rc1, rc2, priezv, meno, datumr) VALUES ('400101', '111', 'Starý', 'Peter', '2010-05-05')",
    "INSERT INTO psd(rc1, rc2, obdod) VALUES ('400101', '111', '1950-09-01'), ('850101', '1234', '1991-09-01')",
    "SET session_replication_role = DEFAULT",
};

// Returns the permission bits, including setuid, setgid and sticky, or -1 when stat fails. Tests
// compare it with octal modes such as 0600 and 0700.
int mode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Files created while it is set would be readable by everybody unless made owner-only on purpose.
struct OpenUmask
{
    // umask(0) returns the mask that was in force, and the destructor puts it back when the object
    // leaves scope.
    OpenUmask() : saved(::umask(0)) {}
    ~OpenUmask() { ::umask(saved); }
    mode_t saved;
};

// Waits at most 60 seconds. A process that does not exit normally reports -1. stdout and stderr
// are joined so a failure message shows both.
QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

// One named connection, opened on the first call and reused afterwards; cleanupTestCase closes it
// before dropping the schema.
QSqlDatabase tst_Zaloha::admin()
{
    const QString name = QStringLiteral("zaloha_admin");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    return TestSupport::adminConnection(name, QStringLiteral("lindar14"), schema());
}

// The first statement that fails stops the loop; its SQL and the server's error go into the
// failure message.
void tst_Zaloha::exec(const QStringList &statements)
{
    QSqlQuery q(admin());
    for (const QString &sql : statements)
        QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1Char(' ') + q.lastError().text()));
}

// Order matters: the schema must exist before the register rows go in. The ads ini file then gets
// the municipality's dictionary path under Databases, so the data module can find it when each
// test connects.
void tst_Zaloha::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    SchemaTestSupport::createMunicipality(kod());
    exec(kRegister);

    IniFile ads(TfDM::adsIniPath());
    ads.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"),
                 DictionaryLocator::municipalityPath(TestSupport::dataPath(), kod()) + QStringLiteral(";D"));
    QVERIFY(ads.save());
}

void tst_Zaloha::cleanupTestCase()
{
    DbConnection::close(QStringLiteral("zaloha_admin"));
    TestSupport::dropSchema(schema());
}

// RecordingDialogs collects what the forms show, read back as warnings, errors, infos and
// questions. The data module logs in as Admin for the municipality code, and the form gets a clock
// frozen at one minute.
void tst_Zaloha::init()
{
    m_dialogs = new RecordingDialogs;
    m_main = new TMainForm;
    m_main->ConnType = 0;
    m_dm = new TfDM;
    m_dm->RAConnect(QStringLiteral("Admin"), QString());
    m_dm->DetailId = kod();
    m_dm->TestDBVer = true;
    m_form = new TfZaloha(m_main);
    m_form->now = [] { return QDateTime(QDate(2024, 1, 31), QTime(15, 30)); };
    m_form->FormShow();
    // Set after FormShow, so it replaces the folder the form proposed on showing.
    m_form->EditDadozZalohaPath->setText(m_target.path());
    m_logStart = m_main->logModel()->rowCount();
}

// Objects are deleted in the reverse order of creation. The secrets file is removed so a password
// saved by changedArchivePassword does not reach later tests.
void tst_Zaloha::cleanup()
{
    delete m_form;
    delete m_dm;
    delete m_main;
    delete m_dialogs;
    QDir(m_target.path()).removeRecursively();
    QDir().mkpath(m_target.path());
    QFile::remove(Secrets::defaultFile());
}

QStringList tst_Zaloha::logSince(int from) const
{
    return m_main->logModel()->lines().mid(from);
}

// Returns the name the archive should have, computed from version 1.4 and the form's clock. It
// does not check that the file exists; callers do.
QString tst_Zaloha::backup(bool protect)
{
    m_form->setMode(TfZaloha::Mode::Zaloha);
    m_form->CheckBoxHeslovat->setChecked(protect);
    m_form->Zalohuj();
    return TfZaloha::archiveName(m_target.path(), kod(), 1, 4, m_form->now());
}

void tst_Zaloha::restore(const QString &archive)
{
    m_form->setMode(TfZaloha::Mode::Obnova);
    m_form->setArchive(archive);
    m_form->Obnov();
}

// For each table in restore order, this computes the md5 of its rows cast to text, sorted and
// joined by newlines, so row order in storage does not matter. coalesce makes an empty table hash
// the empty string instead of giving NULL. Names like "Osoby" are lowercased to match the SQL
// tables.
QStringList tst_Zaloha::checksums()
{
    QStringList sums;
    for (const QString &table : BackupStore::restoreOrder())
        sums << table + QLatin1Char(' ')
                    + SchemaTestSupport::value(
                        admin(), QStringLiteral("SELECT md5(coalesce(string_agg(x::text, E'\\n' ORDER BY x::text), '')) "
                                                "FROM %1 x")
                                     .arg(table.toLower()));
    return sums;
}

// Counts the non-internal triggers in the schema whose tgenabled is 'D', meaning disabled. Every
// restore test expects this to be false afterwards, whether the restore succeeded or was refused.
bool tst_Zaloha::triggersOff()
{
    return SchemaTestSupport::value(admin(), QStringLiteral("SELECT count(*) FROM pg_trigger g JOIN pg_class c ON "
                                                            "c.oid = g.tgrelid WHERE c.relnamespace = '%1'::regnamespace "
                                                            "AND NOT g.tgisinternal AND g.tgenabled = 'D'")
                                                 .arg(schema()))
           != QLatin1String("0");
}

// With minute 15:30 on the fixed day, the name is arc_oby_, the code, v plus major and minor
// digits (v14), then yymmdd_hhmm. bytesText groups thousands with no-break spaces. A new form
// shows version 1.4 and has protection checked. Restore mode hides page 0 and renames the execute
// button.
void tst_Zaloha::archiveName()
{
    QCOMPARE(TfZaloha::archiveName(QStringLiteral("/zalohy/"), kod(), 1, 4, QDateTime(QDate(2024, 1, 31), QTime(15, 30))),
             QStringLiteral("/zalohy/arc_oby_123456_v14_240131_1530.zip"));
    QCOMPARE(TfZaloha::bytesText(1234567), QStringLiteral("1\u00a0234\u00a0567 bajtov"));
    QCOMPARE(m_form->LabelDBVersion->text(), QStringLiteral("1.4"));
    QVERIFY(m_form->LabelDirectorySize->text().endsWith(QLatin1String(" bajtov")));
    QVERIFY(m_form->CheckBoxHeslovat->isChecked());
    m_form->setMode(TfZaloha::Mode::Obnova);
    QVERIFY(!m_form->pgcAO->isTabVisible(0));
    QCOMPARE(m_form->pgcAO->currentWidget(), m_form->tsObnova);
    QCOMPARE(m_form->btnExecute->text(), QStringLiteral("Spustiť obnovu"));
}

// Covers both the work folder itself and a folder inside it; both must be refused.
void tst_Zaloha::workFolderAsTarget_data()
{
    QTest::addColumn<QString>("sub");
    QTest::newRow("the work folder") << QString();
    QTest::newRow("a folder in it") << QStringLiteral("vnutri");
}

// A refused target gives exactly one warning, writes no file into it, and adds no log line.
void tst_Zaloha::workFolderAsTarget()
{
    QFETCH(QString, sub);
    const QString target = QDir(TfZaloha::workFolder()).filePath(sub);
    QVERIFY(QDir().mkpath(target));
    m_form->EditDadozZalohaPath->setText(target);
    m_form->Zalohuj();
    QCOMPARE(m_dialogs->warnings,
             QStringList{QStringLiteral("Adresár %1 je určený pre dočasné súbory vytvorené pri archivácii alebo obnove. "
                                        "Vyberte iný priečinok")
                             .arg(TfZaloha::workFolder())});
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList());
    QVERIFY(logSince(m_logStart).isEmpty());
}

// An unprotected backup must pass unzip -t with exit code 0. It holds the manifest plus one CSV
// per table in restore order, named table + "_14" after version 1.4. The info message and the name
// label both name the archive.
void tst_Zaloha::backupArchive()
{
    const QString archive = backup(false);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Bezpečnostná kópia %1 úspešne vytvorená!").arg(archive)});
    QCOMPARE(QDir(m_target.path()).entryList(QDir::Files), QStringList{QFileInfo(archive).fileName()});
    QCOMPARE(m_form->LabelZalohaName->text(), QFileInfo(archive).fileName());

    int code = -1;
    const QString test = runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), archive}, &code);
    QVERIFY2(code == 0, qPrintable(test));
    // -Z1 lists one entry name per line.
    QStringList names = runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    QStringList expected{BackupManifest::fileName()};
    for (const QString &t : BackupStore::restoreOrder())
        expected << t + QStringLiteral("_14.csv");
    expected.sort();
    QCOMPARE(names, expected);

    // The manifest: municipality, version, and per table its columns, rows and hash.
    const BackupManifest manifest = BackupManifest::fromJson(
        runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, BackupManifest::fileName()}).toUtf8());
    QCOMPARE(manifest.kodObce, kod());
    QCOMPARE(manifest.dictionaryVersion, QStringLiteral("1.4"));
    QCOMPARE(manifest.created, m_form->now());
    QCOMPARE(manifest.find(QStringLiteral("Osoby"))->rows, 3);
    QCOMPARE(manifest.find(QStringLiteral("Budovy"))->rows, 2);
    QVERIFY(manifest.find(QStringLiteral("TP"))->columns.contains(QStringLiteral("suhlas")));
    const QByteArray osoby = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QStringLiteral("Osoby_14.csv")}).toUtf8();
    // The hash of the raw CSV bytes must equal the one recorded in the manifest; the refused byte
    // case below depends on this.
    QCOMPARE(QCryptographicHash::hash(osoby, QCryptographicHash::Sha256), manifest.find(QStringLiteral("Osoby"))->sha256);
    QVERIFY(osoby.contains("Šťastný"));

    const QStringList log = logSince(m_logStart);
    QVERIFY2(log.contains(QStringLiteral("Kopírujem: (Osoby) %1...OK").arg(QDir(TfZaloha::workFolder()).filePath(QStringLiteral("Osoby_14.csv")))),
             qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.contains(QStringLiteral("Vytváram archív %1...[OK]").arg(archive)));
    // The work folder is its owner's only and is left empty.
    QCOMPARE(QFile::permissions(TfZaloha::workFolder()) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QDir(TfZaloha::workFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_Zaloha::firstBackupIntoProposedFolder()
{
    // A new installation: no folder chosen yet, the proposed one made by the program's start.
    const QString proposed = LindarIni::defaultBackUpDir();
    // The proposed folder lies outside the target, so it is removed first and again at the end,
    // letting AppSetup::start create it.
    QDir(proposed).removeRecursively();
    AppSetup::start(*qApp);
    // The form from init has the target typed in, so a new one is shown to pick up the proposed
    // folder. It gets a different clock to give a different name.
    delete m_form;
    m_form = new TfZaloha(m_main);
    m_form->now = [] { return QDateTime(QDate(2024, 2, 1), QTime(8, 0)); };
    m_form->FormShow();
    QCOMPARE(QDir::cleanPath(m_form->EditDadozZalohaPath->text()), QDir::cleanPath(proposed));
    m_form->setMode(TfZaloha::Mode::Zaloha);
    m_form->Zalohuj();
    QVERIFY2(m_dialogs->warnings.isEmpty() && m_dialogs->errors.isEmpty(),
             qPrintable(m_dialogs->warnings.join(QLatin1Char('|')) + m_dialogs->errors.join(QLatin1Char('|'))));
    QVERIFY(QFile::exists(TfZaloha::archiveName(proposed, kod(), 1, 4, m_form->now())));
    QDir(proposed).removeRecursively();
}

// Entries of a protected archive are encrypted. Extraction with an empty or a wrong password must
// throw ZipArchive::Error, while the password from Secrets::load extracts the one requested entry
// with content.
void tst_Zaloha::protectedArchive()
{
    const QString archive = backup(true);
    QVERIFY(QFile::exists(archive));
    QVERIFY(ZipArchive::isEncrypted(archive, QStringLiteral("Osoby_14.csv")));
    QTemporaryDir out;
    const QStringList names{QStringLiteral("OcU_14.csv")};
    for (const QString &password : {QString(), QStringLiteral("zle-heslo")}) {
        bool refused = false;
        try {
            ZipArchive::extract(archive, names, out.path(), password);
        } catch (const ZipArchive::Error &) {
            refused = true;
        }
        QVERIFY2(refused, qPrintable(password));
    }
    QCOMPARE(ZipArchive::extract(archive, names, out.path(), Secrets::load().archivePassword).size(), 1);
    QVERIFY(QFile(out.filePath(names.first())).size() > 0);
}

// The checksums are taken before the backup, so equality after the restore proves every table came
// back exactly.
void tst_Zaloha::roundTrip()
{
    const QStringList before = checksums();
    const QString archive = backup(true);
    QVERIFY(QFile::exists(archive));

    // Under replica role, PostgreSQL fires no ordinary triggers and checks no foreign keys, so the
    // register can be changed freely. These edits cover each kind of difference: a deleted row,
    // changed and NULLed columns, and inserted rows.
    exec({"SET session_replication_role = replica", "DELETE FROM tp WHERE rc1 = '535101'",
          "UPDATE osoby SET rodeny = NULL, meno = 'Iné'", "INSERT INTO budovy(idobce, idcobce, cisdomu) VALUES ('123456', '0001', 99)",
          "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0009', 'Nová')", "SET session_replication_role = DEFAULT"});
    QVERIFY(checksums() != before);

    m_dialogs->infos.clear();
    restore(archive);
    QVERIFY2(m_dialogs->errors.isEmpty() && m_dialogs->warnings.isEmpty(),
             qPrintable(m_dialogs->errors.join(QLatin1Char('|')) + m_dialogs->warnings.join(QLatin1Char('|'))
                        + logSince(m_logStart).join(QLatin1Char('\n'))));
    // The restore asks for confirmation naming the archive; the last recorded question is that
    // one.
    QCOMPARE(m_dialogs->questions.last(), QStringLiteral("Skutočne obnoviť databázu zo zálohy %1").arg(archive));
    QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Obnova údajov zo zálohy úspešne dokončená")});
    QCOMPARE(checksums(), before);
    QVERIFY(!triggersOff());

    const QStringList log = logSince(m_logStart);
    QVERIFY(log.contains(QStringLiteral("Mažem pôvodné údaje z databázy Lindar...[OK]")));
    QVERIFY2(log.contains(QStringLiteral("Kopírujem údaje do tabuľky Osoby...3 záznamy")), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.contains(QStringLiteral("Kopírujem údaje do tabuľky VyradZP...0 záznamov")));
    QCOMPARE(log.last(), QStringLiteral("Koniec obnovy údajov..."));
    // When the environment variable names a folder, screenshots of the restore and backup pages
    // are saved there; the test does not depend on them.
    if (qEnvironmentVariableIsSet("LINDAR_SHOTS")) {   // a look at both pages after a run
        m_form->show();
        m_form->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(QStringLiteral("zaloha-obnova.png")));
        m_form->setMode(TfZaloha::Mode::Zaloha);
        m_form->grab().save(QDir(qEnvironmentVariable("LINDAR_SHOTS")).filePath(QStringLiteral("zaloha.png")));
    }

    // A new building card is numbered past the restored ones; the rights stayed.
    QSqlQuery q(m_dm->RAConnection());
    // The insert goes through the Admin login rather than the test's connection. It checks that
    // the login can still write and that the generated idcisdomu lands above 17, the highest
    // restored card. The row is then removed through the admin connection.
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO budovy(idobce, idcobce, cisdomu) VALUES ('123456', '0001', 7) RETURNING idcisdomu"))
                 && q.next(),
             qPrintable(q.lastError().text()));
    QVERIFY2(q.value(0).toInt() > 17, qPrintable(q.value(0).toString()));
    exec({"DELETE FROM budovy WHERE cisdomu = 7"});
}

// The archive and every file of the backup and the restore are their owner's only from the start,
// whatever the process's umask.
void tst_Zaloha::ownerOnlyFiles()
{
    // With umask 0, any file created without an explicit mode would get the mode its creator asked
    // for. The work folder is removed so the backup creates it anew and its mode counts from
    // creation.
    OpenUmask open;
    QDir(TfZaloha::workFolder()).removeRecursively();
    const QString archive = backup(true);
    QVERIFY2(m_dialogs->errors.isEmpty(), qPrintable(m_dialogs->errors.join(QLatin1Char('|'))));
    QCOMPARE(mode(archive), 0600);
    QCOMPARE(mode(TfZaloha::workFolder()), 0700);

    // The copies of the tables and the extracted entries.
    QTemporaryDir work;
    QStringList written;
    // The callback receives the path of each CSV copyOut writes; its mode is recorded in octal, so
    // two tables give two entries of 600.
    BackupStore::copyOut(m_dm->RAConnection(), {QStringLiteral("OcU"), QStringLiteral("Osoby")}, work.path(), 1, 4, {},
                         [&](int, const QString &file) { written << QString::number(mode(file), 8); });
    QCOMPARE(written, (QStringList{"600", "600"}));
    QTemporaryDir out;
    const QStringList names{QStringLiteral("OcU_14.csv"), BackupManifest::fileName()};
    // Extracted entries, the manifest included, must also come out as 0600.
    QCOMPARE(ZipArchive::extract(archive, names, out.path(), Secrets::load().archivePassword).size(), 2);
    for (const QString &name : names)
        QCOMPARE(mode(out.filePath(name)), 0600);
}

// An installation with its own archive password protects new archives with it and still restores
// the archives made with the built-in one.
void tst_Zaloha::changedArchivePassword()
{
    // After cleanup there is no secrets file, so the first archive uses the built-in password. The
    // second is made after a custom one is saved, with a later clock so its name differs.
    const QString old = backup(true);
    QVERIFY(QFile::exists(old));
    Secrets secrets = Secrets::load();
    secrets.archivePassword = QStringLiteral("Vlastné heslo 2024");
    QVERIFY(secrets.save(Secrets::defaultFile()));
    m_form->now = [] { return QDateTime(QDate(2024, 2, 2), QTime(9, 0)); };
    const QString fresh = backup(true);
    QVERIFY(QFile::exists(fresh));
    QTemporaryDir out;
    const QStringList names{QStringLiteral("OcU_14.csv")};
    // The built-in password must no longer open the new archive; only the saved one does.
    QVERIFY_THROWS_EXCEPTION(ZipArchive::Error, ZipArchive::extract(fresh, names, out.path(), Secrets::defaults().archivePassword));
    QCOMPARE(ZipArchive::extract(fresh, names, out.path(), secrets.archivePassword).size(), 1);

    // Taken after both backups and before either restore, since restoring both must leave the
    // register exactly as it was.
    const QStringList before = checksums();
    for (const QString &archive : {old, fresh}) {
        m_dialogs->infos.clear();
        restore(archive);
        QVERIFY2(m_dialogs->errors.isEmpty() && m_dialogs->warnings.isEmpty(),
                 qPrintable(archive + m_dialogs->errors.join(QLatin1Char('|')) + m_dialogs->warnings.join(QLatin1Char('|'))));
        QCOMPARE(m_dialogs->infos, QStringList{QStringLiteral("Obnova údajov zo zálohy úspešne dokončená")});
        QCOMPARE(checksums(), before);
    }
}

// The archive is taken apart, one thing changed, and put together again.
void tst_Zaloha::refusedArchive_data()
{
    // The columns are: the kind of change; the expected dialog message, where %1 is the rebuilt
    // archive's path; and the log line that must appear. An empty message means the server's own
    // text is shown, and that text is appended to the expected line.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failedLine");
    QTest::newRow("another municipality") << "kod"
                                          << "Nesúhlasí kód obce v súbore archívu. Obnova bude prerušená !"
                                          << "Kontrolujem číslo verzie a kód obce...[Chyba]";
    QTest::newRow("one byte changed") << "byte" << "Pri rozbaľovaní archívu %1 došlo k chybe" << "Rozbaľujem archív %1...[Chyba]";
    QTest::newRow("duplicate key") << "duplicate" << "" << "Kopírujem údaje do tabuľky TP...[Chyba] ";
    QTest::newRow("a residence without its person") << "orphan" << ""
                                                    << "Kontrolujem odkazy medzi tabuľkami...[Chyba] ";
    QTest::newRow("older version") << "version" << "Kontrola čísla verzie a kódu obce v archíve bola neúspešná"
                                   << "Kontrolujem číslo verzie a kód obce...[Chyba]";
    QTest::newRow("no manifest") << "manifest" << "Kontrola archívu bola neúspešná. Obnova bude prerušená !"
                                 << "Kontrolujem číslo verzie a kód obce...[Chyba]";
}

void tst_Zaloha::refusedArchive()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(QString, failedLine);
    // An unprotected backup is extracted with an empty password and its manifest read, so single
    // entries can be changed and repacked.
    const QString good = backup(false);
    QTemporaryDir parts;
    QStringList names = ZipArchive::entryNames(good);
    ZipArchive::extract(good, names, parts.path(), {});
    BackupManifest manifest = BackupManifest::fromJson([&] {
        QFile f(parts.filePath(BackupManifest::fileName()));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    // Rewrites one extracted entry in place. With rehash, its manifest hash is updated, so only
    // the intended check can fail; without it, the content no longer matches the manifest.
    auto edit = [&](const QString &entry, const std::function<void(QByteArray &)> &change, bool rehash) {
        QFile f(parts.filePath(entry));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray data = f.readAll();
        change(data);
        f.resize(0);
        f.write(data);
        f.close();
        for (BackupTable &t : manifest.tables)
            if (t.entry == entry && rehash)
                t.sha256 = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    };
    if (change == QLatin1String("kod"))
        edit(QStringLiteral("OcU_14.csv"), [](QByteArray &d) { d.replace("123456", "654321"); }, true);
    else if (change == QLatin1String("byte"))
        edit(QStringLiteral("Adresy_14.csv"), [](QByteArray &d) { d[d.size() - 3] = d.at(d.size() - 3) == 'x' ? 'y' : 'x'; }, false);
    else if (change == QLatin1String("duplicate"))
        edit(QStringLiteral("TP_14.csv"), [](QByteArray &d) { d += d.mid(d.indexOf('\n') + 1); }, true);
    else if (change == QLatin1String("orphan")) {
        edit(QStringLiteral("TP_14.csv"), [](QByteArray &d) {
            // Copies the row that starts with 535101 under a person number that is not in osoby.
            // The TP row count is raised so the manifest still matches the file.
            const qsizetype at = d.indexOf("\n535101") + 1;   // a one-line row; its copy names nobody
            d += d.mid(at, d.indexOf('\n', at) + 1 - at).replace("535101", "990101");
        }, true);
        for (BackupTable &t : manifest.tables)
            if (t.table == QLatin1String("TP"))
                t.rows += 1;
    } else if (change == QLatin1String("version")) {
        // Renaming the entry to _13 makes it look like an export of an older version.
        QVERIFY(QFile::rename(parts.filePath(QStringLiteral("OcU_14.csv")), parts.filePath(QStringLiteral("OcU_13.csv"))));
        names.replaceInStrings(QStringLiteral("OcU_14.csv"), QStringLiteral("OcU_13.csv"));
    } else if (change == QLatin1String("manifest"))
        names.removeAll(BackupManifest::fileName());
    {
        // The possibly edited manifest is written back in every case; in the manifest case, it
        // just isn't packed.
        QFile f(parts.filePath(BackupManifest::fileName()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(manifest.toJson());
    }
    QList<ZipArchive::Entry> entries;
    for (const QString &n : names) {
        QFile f(parts.filePath(n));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each entry carries its name in the archive, the source file, and the SHA-256 of its
        // content.
        entries << ZipArchive::Entry{n, f.fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)};
    }
    const QString changed = m_target.filePath(QStringLiteral("zmenena.zip"));
    ZipArchive::write(changed, entries, {});

    const QStringList before = checksums();
    // This change comes after "before", so a refused restore must leave changedSums. A restore
    // that went partly through would move the tables away from them.
    exec({"SET session_replication_role = replica", "UPDATE osoby SET meno = 'Zmenené' WHERE rc1 = '850101'",
          "SET session_replication_role = DEFAULT"});
    const QStringList changedSums = checksums();
    // Reset here so the lines from the backup above are not searched.
    m_logStart = m_main->logModel()->rowCount();
    m_dialogs->infos.clear();
    restore(changed);
    const QStringList log = logSince(m_logStart);
    const QStringList shown = m_dialogs->warnings + m_dialogs->errors;
    // The refused row's message is the server's duplicate-key text, also at the end of its line.
    QCOMPARE(shown.size(), 1);
    if (!message.isEmpty())
        QCOMPARE(shown.first(), QString(message).replace(QLatin1String("%1"), changed));
    else
        failedLine += shown.first();
    QVERIFY2(log.contains(failedLine.replace(QLatin1String("%1"), changed)), qPrintable(shown.first() + QLatin1Char('\n') + log.join(QLatin1Char('\n'))));
    QCOMPARE(m_dialogs->infos, QStringList());
    QCOMPARE(checksums(), changedSums);
    QVERIFY(!triggersOff());
    // The work folder must be empty even after a refused restore.
    QCOMPARE(QDir(TfZaloha::workFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Undoes the change made above, and the final comparison confirms the register is back to its
    // state before the test.
    exec({"SET session_replication_role = replica", "UPDATE osoby SET meno = 'Ľubomír' WHERE rc1 = '850101'",
          "SET session_replication_role = DEFAULT"});
    QCOMPARE(checksums(), before);
}

QTEST_MAIN(tst_Zaloha)
#include "tst_Zaloha.moc"
