/*
 * Drives the conversion of each municipality's dictionary from the old version to the new one, and
 * the emptying of the new dictionaries, writing every step to the window's log. Import first logs
 * in, checking the Kodrix dictionary, then runs a fixed chain of steps for each municipality in
 * Lindar.ini. The steps share one bool: each runs only while it is true, and a failing step clears
 * it. The new side uses the connection named by conAdsSysName inside one transaction, m_newTx,
 * which is committed only after every step succeeds. The old side uses conOldName with a read-only
 * repeatable-read transaction, and m_newChanged records whether anything was written on the new
 * side.
 */
#include "TdmReinstDB14.h"

#include "CreatorConfig.h"
#include "DbCall.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DbTransaction.h"
#include "DialogService.h"
#include "DictionaryCreator.h"
#include "DictionaryInfo.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "Installation.h"
#include "KodrixSeeder.h"
#include "ReinstScripts.h"
#include "ReiCivanVersionBlock.h"
#include "Secrets.h"
#include "SqlQuote.h"
#include "StartupChecks.h"
#include "TSMVersionInfo.h"
#include "TableCopy.h"
#include "TfReinstDB14.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

namespace {

const QString kAdmin = QStringLiteral("adssys");
const QString kKodrixSchema = QStringLiteral("linktokodrix");
// A line of 88 '=' characters separates the log's sections.
const QString kSeparator(88, QLatin1Char('='));

void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

// Invalid locations and absent schemas are reported with the NoDatabase code, so they are logged
// the same way as server errors.
DbException missingDictionary()
{
    DbError e;
    e.aceCode = DbError::NoDatabase;
    return DbException(e);
}

QString aceText(const DbError &e)
{
    return ZqFunctions::GetAdsErrorText(e, ZqFunctions::AdsCode::AceOrSql);
}

// Dates in the log follow the system's short date format, times and durations its long time format.
QString dateText(const QDateTime &t)
{
    return QLocale::system().toString(t.date(), QLocale::ShortFormat);
}

QString timeText(const QTime &t)
{
    // A duration is written the same way, so the format carries no time zone.
    static const QString format =
        QLocale::system().timeFormat(QLocale::LongFormat).remove(QRegularExpression(QStringLiteral("\\s*t+"))).trimmed();
    return QLocale::system().toString(t, format);
}

} // namespace

// The program's major and minor version are taken from the version block before KodrixToIni,
// because the alias it writes depends on them.
TdmReinstDB14::TdmReinstDB14(TfReinstDB14 &window, QObject *parent)
    : QObject(parent), m_window(window)
{
    const TSMVersionInfo version(ReiCivanVersionBlock());
    m_program = ProgramIdentity::fromVersion(version.FileVersion(), version.FileDatum());
    FirstLogin = true;
    m_window.SetStatus(QStringLiteral("Tarvo - Kavendra: Reinštalácia DB v%1 zo dňa %2 ")
                           .arg(version.FileVersion(), version.FileDatum()),
                       QStringLiteral("© 2008-%1 Tarvo - Kavendra").arg(QDate::currentDate().year()));
    KodrixToIni();
    Tables.clear();
}

// The transaction is released before the connections close. Re-enabling triggers is best effort
// here, because a destructor must not let an exception escape.
TdmReinstDB14::~TdmReinstDB14()
{
    m_newTx.reset();
    closeOld();
    try {
        EnableTriggers();
    } catch (const std::exception &) {
    }
    if (QSqlDatabase::contains(conAdsSysName()))
        DbConnection::close(conAdsSysName());
}

// ImpThread copies the first two tables with triggers on and the rest with triggers off.
// ReindexOldTables reindexes in this same order.
const QStringList &TdmReinstDB14::copyOrder()
{
    static const QStringList order{
        QStringLiteral("CastiObc"), QStringLiteral("Ulice"), QStringLiteral("OcU"), QStringLiteral("Adresy"),
        QStringLiteral("Budovy"), QStringLiteral("Okrsky"), QStringLiteral("Okr_Def"), QStringLiteral("Osoby"),
        QStringLiteral("TP"), QStringLiteral("PP"), QStringLiteral("ZP"), QStringLiteral("cTP"),
        QStringLiteral("VPreukaz"), QStringLiteral("VyradUM"), QStringLiteral("VyradTP"), QStringLiteral("VyradPP"),
        QStringLiteral("VyradZP"), QStringLiteral("PSD")};
    return order;
}

// The deletion order used by clearNewTables and EmptyDataBase, which differs from the copy order.
const QStringList &TdmReinstDB14::emptyOrder()
{
    static const QStringList order{
        QStringLiteral("PSD"), QStringLiteral("VyradZP"), QStringLiteral("VyradUM"), QStringLiteral("VyradTP"),
        QStringLiteral("VyradPP"), QStringLiteral("VPreukaz"), QStringLiteral("Okr_Def"), QStringLiteral("Okrsky"),
        QStringLiteral("cTP"), QStringLiteral("ZP"), QStringLiteral("PP"), QStringLiteral("Budovy"),
        QStringLiteral("TP"), QStringLiteral("Adresy"), QStringLiteral("Ulice"), QStringLiteral("CastiObc"),
        QStringLiteral("OcU"), QStringLiteral("Osoby")};
    return order;
}

// ---- Helpers ----

void TdmReinstDB14::add(const QString &text)
{
    m_window.ListBoxLogAdd(text);
}

void TdmReinstDB14::last(const QString &text)
{
    m_window.ListBoxLogUpdLast(text);
}

void TdmReinstDB14::end(const QString &text)
{
    m_window.ListBoxLogUpdLastEnd(text);
}

QString TdmReinstDB14::oldFolder() const
{
    return QDir(m_window.DataPath).filePath(TfReinstDB14::versionFolder(TfReinstDB14::OldMajor, TfReinstDB14::OldMinor));
}

QString TdmReinstDB14::newFolder() const
{
    return QDir(m_window.DataPath).filePath(TfReinstDB14::versionFolder(TfReinstDB14::NewMajor, TfReinstDB14::NewMinor));
}

int TdmReinstDB14::connType() const
{
    // Any ConnType other than 1 is treated as the local type 0.
    return m_window.ConnType == 1 ? 1 : 0;
}

QList<LindarIni::Obec> TdmReinstDB14::municipalities() const
{
    return LindarIni::load(Installation::lindarIni()).zoznamObci;
}

QSqlDatabase TdmReinstDB14::conAdsSys() const
{
    // The false argument means the connection is looked up but not opened. An unknown name gives
    // an invalid handle.
    return QSqlDatabase::database(conAdsSysName(), false);
}

QSqlDatabase TdmReinstDB14::conOld() const
{
    return QSqlDatabase::database(conOldName(), false);
}

bool TdmReinstDB14::connected(const QString &name) const
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

// "The dictionary file exists": its schema carries its version. A server or database that
// cannot be reached counts as missing.
bool TdmReinstDB14::dictionaryExists(const QString &path)
{
    // The probe connects without a schema, so a missing schema shows up as a false result and not
    // as a failed login. Every DbException also counts as missing.
    const DictionaryLocation location = DictionaryLocator::locate(path);
    if (!location.isValid())
        return false;
    const QString name = QStringLiteral("reiCivan_probe");
    bool found = false;
    try {
        ConnectionSettings s = ConnectionSettings::forDictionary(location, connType(), kAdmin, Secrets::load().adminPassword);
        s.schema.clear();
        found = DictionaryInfo::exists(DbConnection::open(s, name), location.schema);
    } catch (const DbException &) {
        found = false;
    }
    // The probe connection is closed on every path, including after a failure.
    DbConnection::close(name);
    return found;
}

// Where people see a table: its file in the dictionary's folder.
QString TdmReinstDB14::tableFile(const QString &folder, const QString &table) const
{
    // The .adt file name is only shown in the log. No such file is read.
    return QDir::toNativeSeparators(QDir(folder).filePath(table + QStringLiteral(".adt")));
}

// A table's file relative to the data folder.
QString TdmReinstDB14::place(const QString &file) const
{
    // Example: with DataPath "/d", the path "/d/x/Osoby.adt" becomes "x/Osoby.adt" in native
    // separators.
    const QString relative = QDir(m_window.DataPath).relativeFilePath(QDir::fromNativeSeparators(file));
    return QDir::toNativeSeparators(relative);
}

void TdmReinstDB14::logError(const DbError &error, bool aceCode)
{
    // aceCode selects which of the two error codes GetAdsErrorText puts first.
    end(aceCode ? aceText(error) : ZqFunctions::GetAdsErrorText(error, ZqFunctions::AdsCode::SqlOrAce));
}

QString TdmReinstDB14::header(const QString &kind) const
{
    const QDateTime now = QDateTime::currentDateTime();
    return QStringLiteral("%1 zo dňa : %2 %3").arg(kind, dateText(now), timeText(now.time()));
}

// ---- Aliases ----

void TdmReinstDB14::KodrixToIni()
{
    // Points the Kodrix alias in [Databases] of ads.ini at the code-list path for the program's
    // version.
    IniFile ini(Installation::filePath(QStringLiteral("ads.ini")));
    ini.load();
    ini.setValue(QStringLiteral("Databases"), QStringLiteral("Kodrix"),
                 DictionaryLocator::codeListPath(m_window.DataPath, m_program.major, m_program.minor) + QStringLiteral(";D"));
    ini.save();
}

void TdmReinstDB14::DatabaseToIni()
{
    IniFile ini(Installation::filePath(QStringLiteral("ads.ini")));
    ini.load();
    // Reads DetailKodObce, so callers set the municipality's code first.
    ini.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"),
                 DictionaryLocator::municipalityPath(m_window.DataPath, DetailKodObce, m_program.major, m_program.minor)
                     + QStringLiteral(";D"));
    ini.save();
}

// ---- Triggers ----

void TdmReinstDB14::EnableTriggers()
{
    // Does nothing without the new-side connection or before ConnectNewDatabase has set
    // m_newSchema. The function is looked up first, so a dictionary without it is skipped instead
    // of failing.
    if (!connected(conAdsSysName()) || m_newSchema.isEmpty())
        return;
    const QSqlDatabase db = conAdsSys();
    QSqlQuery probe(db);
    probe.prepare(QStringLiteral("SELECT to_regprocedure(:f) IS NOT NULL"));
    probe.bindValue(QStringLiteral(":f"), SqlQuote::identifier(m_newSchema) + QStringLiteral(".sp_enabletriggers()"));
    if (!probe.exec() || !probe.next())
        throw DbException(DbError::fromSqlError(probe.lastError(), db));
    if (probe.value(0).toBool())
        exec(db, QStringLiteral("SELECT %1.sp_EnableTriggers()").arg(SqlQuote::identifier(m_newSchema)));
}

// Marks the new side as changed even before the call succeeds. The unqualified function name
// resolves through the connection's search path. A failure only clears ok, but inside a
// transaction a failed statement aborts it, which is why EmptyDataBase wraps this call in a
// savepoint.
void TdmReinstDB14::DisableTriggers(bool &ok)
{
    if (!connected(conAdsSysName()))
        return;
    QSqlQuery q(conAdsSys());
    m_newChanged = true;
    if (!q.exec(QStringLiteral("SELECT sp_DisableTriggers()")))
        ok = false;
}

// ---- The run ----

void TdmReinstDB14::Import()
{
    m_window.UpdateControls(true);
    // The question is asked only when ImportDotaz is set. Answering No restores the controls and
    // leaves the log untouched.
    if (m_window.ImportDotaz
        && DialogService::instance().question(&m_window, DialogService::titleOf(&m_window),
                                              QStringLiteral("Spustiť prevod údajov ?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               != QMessageBox::Yes) {
        m_window.UpdateControls(false);
        return;
    }
    m_window.ClearLog();
    QElapsedTimer elapsed;
    elapsed.start();
    add(kSeparator);
    add(header(QStringLiteral("REINŠTALÁCIA ÚDAJOV")));
    add(QStringLiteral("Vstupný adresár dazabázy   : %1").arg(oldFolder()));
    add(QStringLiteral("Výstupný adresár databázy  : %1").arg(newFolder()));
    add(kSeparator);
    try {
        LogIn();
        if (GlobalOK) {
            for (const LindarIni::Obec &obec : municipalities()) {
                add(kSeparator);
                add(QStringLiteral("ORGANIZÁCIA : [%1] %2").arg(obec.kodObce, obec.nazov));
                add(kSeparator);
                // Set before the conversion, because DatabaseToIni reads it during the steps.
                DetailKodObce = obec.kodObce;
                convertMunicipality(obec.kodObce);
                // Runs after every municipality, including a failed one, whenever the connection
                // and m_newSchema are still set.
                EnableTriggers();
            }
        }
    } catch (const std::exception &e) {
        add(QStringLiteral("[Chyba]: ") + ZqFunctions::GetAdsErrorText(e));
    }
    add(kSeparator);
    // The elapsed time is formatted as a time of day from midnight. For example, 75 seconds shows
    // as 00:01:15.
    add(QStringLiteral("REINŠTALÁCIA UKONČENÁ : %1 %2 (%3)")
            .arg(dateText(QDateTime::currentDateTime()), timeText(QTime::currentTime()),
                 timeText(QTime(0, 0).addMSecs(int(elapsed.elapsed())))));
    add(kSeparator);
    // The import button comes back also after a failed connection test.
    m_window.UpdateControls(false);
}

// One municipality: every step while the flag holds, all of the new side in one transaction.
void TdmReinstDB14::convertMunicipality(const QString &kodObce)
{
    bool ok = true;
    // Per-municipality state is reset, so nothing from the previous municipality carries over.
    m_newChanged = false;
    m_newSchema.clear();
    m_newPath = DictionaryLocator::municipalityPath(m_window.DataPath, kodObce, TfReinstDB14::NewMajor,
                                                    TfReinstDB14::NewMinor);
    try {
        // The order matters. PrepareNewDictionary opens m_newTx, and ConnectNewDatabase then works
        // inside it. AlterStructure upgrades a layout-1.3 dictionary before CheckNewVersion
        // demands the new version. The old side is connected only after the new side passes its
        // checks.
        const std::vector<std::function<void(bool &)>> steps{
            [&](bool &f) { PrepareNewDictionary(kodObce, f); }, [&](bool &f) { ConnectNewDatabase(kodObce, f); },
            [&](bool &f) { AlterStructure(f); },                  [&](bool &f) { CheckNewVersion(f); },
            [&](bool &f) { TestAdsTables(f); },                   [&](bool &f) { CheckPreviousVersion(f); },
            [&](bool &f) { ConnectOldDatabase(f); },              [&](bool &f) { CheckOldVersion(f); },
            [&](bool &f) { ReindexOldTables(f); },                [&](bool &f) { ImpThread(f); },
        };
        for (const auto &step : steps)
            if (ok)
                step(ok);
        // Triggers are re-enabled inside the transaction, so the commit includes them.
        if (ok && m_newTx) {
            EnableTriggers();
            m_newTx->commit();
        }
    } catch (const std::exception &e) {
        ok = false;
        add(QStringLiteral("[Chyba]: ") + ZqFunctions::GetAdsErrorText(e, ZqFunctions::AdsCode::AceOrSql));
    }
    closeOld();
    // m_newTx is still active only when it was not committed. If something was written, the log
    // then reports the municipality's changes as undone.
    const bool rolledBack = m_newTx && m_newTx->isActive() && m_newChanged;
    m_newTx.reset();
    if (rolledBack)
        add(QStringLiteral("[Chyba] - Reinštalácia prerušená, zmeny v databáze %1 boli vrátené.")
                .arg(QDir::toNativeSeparators(m_newPath)));
}

void TdmReinstDB14::closeOld()
{
    // The transaction is released before its connection is closed.
    m_oldTx.reset();
    if (QSqlDatabase::contains(conOldName()))
        DbConnection::close(conOldName());
}

void TdmReinstDB14::LogIn()
{
    WaitCursor cursor;
    bool ok = true;
    // Any earlier new-side connection is dropped, so the Kodrix check opens its own.
    m_newTx.reset();
    if (QSqlDatabase::contains(conAdsSysName()))
        DbConnection::close(conAdsSysName());
    try {
        // When FirstLogin is false, nothing is checked and ok stays true.
        if (FirstLogin) {
            QString text;
            if (ZqFunctions::TestAdsConnection(m_window.DataPath, connType(), text)) {
                OtestujKodrix(ok);
                if (ok)
                    TestPrazdnKodrix(ok);
            } else {
                add(text.trimmed().isEmpty() ? QStringLiteral("[Chyba]...Nepodarilo sa nadviazať spojenie s databázou !")
                                             : text.trimmed());
                // A failed connection test also disables the import button.
                m_window.ButtonImport->setEnabled(false);
                ok = false;
            }
        }
    } catch (const std::exception &) {
        ok = false;
    }
    GlobalOK = ok;
}

void TdmReinstDB14::OtestujKodrix(bool &ok)
{
    const QString path = newFolder() + QStringLiteral("Kodrix.add");
    const DictionaryLocation location = DictionaryLocator::locate(path);
    // When the Kodrix dictionary is missing, the creating program is run with the path, the
    // connection type and "Lindar", and the window stays disabled until it ends. The launcher
    // hook, when set, replaces runAndWait.
    if (!dictionaryExists(path)) {
        m_window.setEnabled(false);
        const QString program = ProgramLauncher::programPath(
            QStringLiteral("crKodrix%1%2").arg(m_program.major).arg(m_program.minor));
        const QStringList arguments{path, QString::number(connType()), QStringLiteral("Lindar")};
        if (launcher)
            launcher(&m_window, program, arguments);
        else
            ProgramLauncher::runAndWait(&m_window, program, arguments);
        m_window.setEnabled(true);
        m_window.raise();
        m_window.activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // ok is set regardless of the program's outcome. The connection attempt below decides.
        ok = true;
    }
    if (!connected(conAdsSysName())) {
        add(QStringLiteral("Pripájam databázu ") + path + QStringLiteral(" ... "));
        try {
            if (!location.isValid())
                throw missingDictionary();
            const QSqlDatabase db = DbConnection::open(
                ConnectionSettings::forDictionary(location, connType(), kAdmin, Secrets::load().adminPassword),
                conAdsSysName());
            if (!DictionaryInfo::exists(db, kKodrixSchema))
                throw missingDictionary();
        } catch (const DbException &e) {
            if (QSqlDatabase::contains(conAdsSysName()))
                DbConnection::close(conAdsSysName());
            end(aceText(e.error()));
            ok = false;
            return;
        }
        end(QStringLiteral("[OK]"));
    }
    const QSqlDatabase db = conAdsSys();
    add(QStringLiteral("Kontrola verzie databázy Kodrix..."));
    const QPair<int, int> version = DictionaryInfo::version(db, kKodrixSchema);
    // The Kodrix version must equal the program's own major and minor exactly.
    if (version.first != m_program.major || version.second != m_program.minor) {
        const QString text =
            QStringLiteral("[Chyba] - nesúhlasí číslo verzie databázy (v%1.%2) !").arg(version.first).arg(version.second);
        end(text);
        DialogService::instance().error(&m_window, DialogService::titleOf(&m_window), text);
        ok = false;
        return;
    }
    end(QStringLiteral("[OK]"));
    ok = true;
    add(QStringLiteral("Databáza: %1 v%2.%3").arg(QStringLiteral("Kodrix")).arg(version.first).arg(version.second));

    QSqlQuery q(db);
    // In LIKE, the backslash escapes the underscore, so only table names that begin with "dict_"
    // are excluded.
    q.prepare(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = :schema AND tablename NOT LIKE 'dict\\_%'"));
    q.bindValue(QStringLiteral(":schema"), kKodrixSchema);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    Tables.clear();
    while (q.next())
        Tables << StartupChecks::tableDisplayName(q.value(0).toString());
    std::sort(Tables.begin(), Tables.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &table : std::as_const(Tables)) {
        // Names starting with "v_" are skipped from the probe.
        if (table.startsWith(QLatin1String("v_"), Qt::CaseInsensitive))
            continue;
        add(QStringLiteral("Testujem: (") + table + QStringLiteral(")..."));
        QSqlQuery t(db);
        // LIMIT 0 fetches no rows and only shows whether the table can be queried. A failing table
        // is logged but leaves ok unchanged.
        if (t.exec(QStringLiteral("SELECT * FROM %1.%2 LIMIT 0")
                       .arg(SqlQuote::identifier(kKodrixSchema), SqlQuote::identifier(table.toLower()))))
            last(QStringLiteral("Testujem: (") + table + QStringLiteral(") ") + tableFile(newFolder(), table)
                 + QStringLiteral("...OK"));
        else
            end(aceText(DbError::fromSqlError(t.lastError(), db)));
    }
}

void TdmReinstDB14::TestPrazdnKodrix(bool &ok)
{
    try {
        // Empty Kodrix tables are filled from the installation's DEFAULT/Kodrix data. Only a
        // DbException clears ok.
        KodrixSeeder::fillEmptyTables(m_window, conAdsSys(), kKodrixSchema, Tables,
                                      Installation::filePath(QStringLiteral("DEFAULT/Kodrix")),
                                      [this](const QString &table) { return tableFile(newFolder(), table); });
    } catch (const DbException &e) {
        add(QStringLiteral("[Chyba]: ") + aceText(e.error()));
        ok = false;
    }
}

void TdmReinstDB14::beginNewSide(const QString &path)
{
    const DictionaryLocation location = DictionaryLocator::locate(path);
    m_newTx.reset();
    if (QSqlDatabase::contains(conAdsSysName()))
        DbConnection::close(conAdsSysName());
    // The connection opens without a schema, because the new dictionary's schema may not exist
    // yet. ConnectNewDatabase sets the search path later.
    ConnectionSettings s = ConnectionSettings::forDictionary(location, connType(), kAdmin, Secrets::load().adminPassword);
    s.schema.clear();
    m_newTx = std::make_unique<DbTransaction>(DbConnection::open(s, conAdsSysName()));
    m_newChanged = false;
}

void TdmReinstDB14::PrepareNewDictionary(const QString &kodObce, bool &ok)
{
    const QString oldDir = oldFolder() + kodObce + QLatin1Char('/');
    const QString newDir = newFolder() + kodObce + QLatin1Char('/');
    const QString oldFile = oldDir + QStringLiteral("Lindar.add");
    const QString newFile = newDir + QStringLiteral("Lindar.add");
    // An existing new dictionary is reused as it is. Only a missing one is created from scratch.
    if (dictionaryExists(newFile)) {
        beginNewSide(newFile);
        ok = true;
        return;
    }
    if (!dictionaryExists(oldFile)) {
        add(QStringLiteral("Databáza %1 nenájdená ! Reinštalácia prerušená.").arg(QDir::toNativeSeparators(oldFile)));
        ok = false;
        return;
    }
    const DictionaryLocation location = DictionaryLocator::locate(newFile);
    DictionaryCreator creator(CreatorConfig::municipality(), location, connType(), Secrets::load());
    try {
        // The database is created before any transaction begins. Any failure here is logged as a
        // missing folder.
        creator.createDatabase();   // the new "folder": the version's database
    } catch (const DbException &) {
        add(QStringLiteral("Adresár %1 neexistuje ! Reinštalácia prerušená.").arg(QDir::toNativeSeparators(newFile)));
        ok = false;
        return;
    }
    beginNewSide(newFile);
    // The dictionary's companion files have no counterpart: the dictionary is one schema.
    add(QStringLiteral("Kopírujem %1%2 do %3...")
            .arg(QDir::toNativeSeparators(oldDir), QStringLiteral("Lindar.add"), QDir::toNativeSeparators(newDir)));
    try {
        const QSqlDatabase db = conAdsSys();
        m_newChanged = true;
        creator.setKeepRoles(true);
        // The new dictionary is created inside the municipality's transaction and then laid out as
        // version 1.3. AlterStructure can then raise it the same way as an existing old-version
        // dictionary.
        creator.createIn(db);
        ReinstScripts::run(db, ReinstScripts::layout13(), creator.placeholders());
        end(QStringLiteral("[OK]"));
    } catch (const DbException &e) {
        end(QStringLiteral("[Chyba] ") + ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::SqlOrAce));
        ok = false;
    }
    // Excluding user input lets the log repaint without letting the user act during the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TdmReinstDB14::ConnectNewDatabase(const QString &kodObce, bool &ok)
{
    DetailKodObce = kodObce;
    DatabaseToIni();
    m_newPath = DictionaryLocator::municipalityPath(m_window.DataPath, kodObce, TfReinstDB14::NewMajor,
                                                    TfReinstDB14::NewMinor);
    const DictionaryLocation location = DictionaryLocator::locate(m_newPath);
    m_newSchema = location.schema;
    add(QStringLiteral("Pripájam databázu %1...").arg(QDir::toNativeSeparators(m_newPath)));
    try {
        if (!location.isValid())
            throw missingDictionary();
        if (m_newTx && m_newTx->isActive()) {
            // Inside the municipality's transaction the connection stays; the dictionary becomes
            // the first schema of its search path.
            const QSqlDatabase db = conAdsSys();
            if (!DictionaryInfo::exists(db, location.schema))
                throw missingDictionary();
            // SET LOCAL lasts only until the transaction ends, so the search path falls back after
            // a commit or rollback.
            exec(db, QStringLiteral("SET LOCAL search_path TO %1").arg(DbConnection::searchPath(location.schema)));
            DbRules::load(db, location.schema);
        } else {
            // Without an active transaction, as in DeleteAll, a fresh connection is opened with
            // the dictionary's own settings.
            if (QSqlDatabase::contains(conAdsSysName()))
                DbConnection::close(conAdsSysName());
            const QSqlDatabase db = DbConnection::open(
                ConnectionSettings::forDictionary(location, connType(), kAdmin, Secrets::load().adminPassword),
                conAdsSysName());
            if (!DictionaryInfo::exists(db, location.schema))
                throw missingDictionary();
        }
    } catch (const DbException &e) {
        end(aceText(e.error()));
        ok = false;
        return;
    }
    ok = true;
    end(QStringLiteral("[OK]"));
}

void TdmReinstDB14::AlterStructure(bool &ok)
{
    const QSqlDatabase db = conAdsSys();
    const QPair<int, int> version = DictionaryInfo::version(db, m_newSchema);
    // Only a dictionary still at the old version is upgraded. Any other version leaves ok
    // untouched, and CheckNewVersion then decides.
    if (version != qMakePair(int(TfReinstDB14::OldMajor), int(TfReinstDB14::OldMinor)))
        return;
    add(QStringLiteral("Zmena štruktúry a verzie databázy Lindar na v%1.%2...")
            .arg(TfReinstDB14::NewMajor)
            .arg(TfReinstDB14::NewMinor));
    {
        WaitCursor cursor;
        try {
            m_newChanged = true;
            // The creator is built only for its placeholders. It creates nothing here.
            const DictionaryCreator creator(CreatorConfig::municipality(), DictionaryLocator::locate(m_newPath), connType(),
                                            Secrets::load());
            ReinstScripts::run(db, ReinstScripts::upgrade13to14(), creator.placeholders());
            end(QStringLiteral("[OK]"));
            ok = true;
        } catch (const DbException &e) {
            logError(e.error(), false);
            ok = false;
        }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TdmReinstDB14::CheckNewVersion(bool &ok)
{
    add(QStringLiteral("Kontrola čísla verzie DB %1...").arg(QDir::toNativeSeparators(m_newPath)));
    const QPair<int, int> version = DictionaryInfo::version(conAdsSys(), m_newSchema);
    if (version == qMakePair(int(TfReinstDB14::NewMajor), int(TfReinstDB14::NewMinor))) {
        end(QStringLiteral("(v%1.%2)...[OK]").arg(version.first).arg(version.second));
        return;
    }
    end(QStringLiteral("[Chyba] - nesúhlasí číslo verzie databázy (v%1.%2) !").arg(version.first).arg(version.second));
    ok = false;
}

void TdmReinstDB14::TestAdsTables(bool &ok)
{
    // ok is cleared first, so every early return counts as a failure.
    ok = false;
    if (!connected(conAdsSysName()))
        return;
    add(QStringLiteral("Kontrola tabuľky Osoby..."));
    try {
        // The conversion stops when Osoby already holds rows.
        if (TableCopy::recordCount(conAdsSys(), m_newSchema, QStringLiteral("Osoby")) > 0) {
            end(QStringLiteral("Reinštalácia prerušená, tabuľka Osoby.adt nie je prázdna !"));
            return;
        }
    } catch (const DbException &e) {
        end(aceText(e.error()));
        return;
    }
    end(QStringLiteral("[OK]"));
    ok = true;
}

void TdmReinstDB14::CheckPreviousVersion(bool &ok)
{
    add(QStringLiteral("Kontrola existencie predchádzajúcej verzie DB..."));
    // The old path is the new path with the new version folder replaced by the old one, compared
    // case-sensitively. For example, ".../<new>/001/Lindar.add" becomes
    // ".../<old>/001/Lindar.add".
    m_oldPath = m_newPath;
    m_oldPath.replace(TfReinstDB14::versionFolder(TfReinstDB14::NewMajor, TfReinstDB14::NewMinor),
                      TfReinstDB14::versionFolder(TfReinstDB14::OldMajor, TfReinstDB14::OldMinor), Qt::CaseSensitive);
    m_oldSchema = DictionaryLocator::locate(m_oldPath).schema;
    if (dictionaryExists(m_oldPath)) {
        end(QStringLiteral("[OK]"));
        return;
    }
    end(QStringLiteral("[Chyba] - súbor %1 nenájdený").arg(QDir::toNativeSeparators(m_oldPath)));
    ok = false;
}

void TdmReinstDB14::ConnectOldDatabase(bool &ok)
{
    closeOld();
    add(QStringLiteral("Pripájam databázu %1 ... ").arg(QDir::toNativeSeparators(m_oldPath)));
    WaitCursor cursor;
    try {
        const DictionaryLocation location = DictionaryLocator::locate(m_oldPath);
        if (!location.isValid())
            throw missingDictionary();
        DbConnection::open(ConnectionSettings::forDictionary(location, connType(), kAdmin, Secrets::load().adminPassword),
                           conOldName());
    } catch (const DbException &e) {
        end(aceText(e.error()));
        ok = false;
        return;
    }
    end(QStringLiteral("[OK]"));
}

void TdmReinstDB14::CheckOldVersion(bool &ok)
{
    add(QStringLiteral("Kontrola čísla verzie DB %1 ...").arg(QDir::toNativeSeparators(m_oldPath)));
    const QPair<int, int> version = DictionaryInfo::version(conOld(), m_oldSchema);
    if (version == qMakePair(int(TfReinstDB14::OldMajor), int(TfReinstDB14::OldMinor))) {
        end(QStringLiteral("(v%1.%2)...[OK]").arg(version.first).arg(version.second));
        return;
    }
    end(QStringLiteral("[Chyba] - nesúhlasí číslo verzie databázy (v%1.%2) !").arg(version.first).arg(version.second));
    ok = false;
}

void TdmReinstDB14::ReindexOldTables(bool &ok)
{
    const QString folder = QFileInfo(m_oldPath).path();
    // Every table is tried even after a failure, so the log lists them all. The snapshot
    // transaction starts only when all of them succeed.
    for (const QString &table : copyOrder()) {
        add(QStringLiteral("Indexujem: (") + table + QLatin1Char(')'));
        try {
            DbCall(conOld(), QStringLiteral("sp_Reindex")).set(QStringLiteral("TableName"), table).exec();
            last(QStringLiteral("Indexujem: (") + table + QStringLiteral(") ") + tableFile(folder, table)
                 + QStringLiteral("...[OK]"));
        } catch (const DbException &e) {
            last(QStringLiteral("Indexujem: (") + table + QStringLiteral(")...") + aceText(e.error()));
            ok = false;
        }
    }
    if (!ok)
        return;
    // Every table is read from one snapshot taken now, and nothing is written on the old side.
    m_oldTx = std::make_unique<DbTransaction>(conOld());
    // SET TRANSACTION has to be the first statement of the transaction, before any table is read.
    exec(conOld(), QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
}

// Rows the new tables already hold (typed in before the conversion) go first, children before
// their parents, so that no table is refused its emptying by the rows of another.
void TdmReinstDB14::clearNewTables(bool &ok)
{
    const QSqlDatabase db = conAdsSys();
    QStringList filled;
    for (const QString &table : emptyOrder())
        if (TableCopy::recordCount(db, m_newSchema, table) > 0)
            filled << table;
    if (filled.isEmpty())
        return;
    DisableTriggers(ok);
    if (!ok)
        return;
    for (const QString &table : std::as_const(filled))
        exec(db, QStringLiteral("DELETE FROM %1.%2").arg(SqlQuote::identifier(m_newSchema), SqlQuote::identifier(table.toLower())));
    EnableTriggers();
}

void TdmReinstDB14::ImpThread(bool &ok)
{
    ok = true;
    add(QStringLiteral("PREVOD ÚDAJOV:"));
    clearNewTables(ok);
    const QStringList &order = copyOrder();
    // With the 18 tables of copyOrder, the first two (CastiObc, Ulice) are copied with triggers
    // on. OcU through VyradZP follow with triggers off, and PSD comes last, still with triggers
    // off.
    for (const QString &table : order.mid(0, 2))
        if (ok)
            CopyTable(table, ok);
    if (ok)
        DisableTriggers(ok);
    for (const QString &table : order.mid(2, order.size() - 3))
        if (ok)
            CopyTable(table, ok);
    if (ok) {
        CopyTable(order.last(), ok);
        // The alias is rewritten only after the last table was copied.
        DatabaseToIni();
    }
}

void TdmReinstDB14::CopyTable(const QString &table, bool &ok)
{
    const QString file = tableFile(QFileInfo(m_newPath).path(), table);
    // A field width of -8 left-aligns the table name in eight characters.
    add(QStringLiteral("%1 ... ").arg(table, -8));
    try {
        if (!connected(conOldName()))
            throw DbException(DbError::connectionFailure(QStringLiteral("not connected")));
        const QSqlDatabase target = conAdsSys();
        const qint64 oldCount = TableCopy::recordCount(conOld(), m_oldSchema, table);
        // Rows already present are deleted inside the transaction before copying, so the counts
        // compared below refer to the copied rows only.
        if (TableCopy::recordCount(target, m_newSchema, table) > 0) {
            m_newChanged = true;
            exec(target, QStringLiteral("DELETE FROM %1.%2")
                             .arg(SqlQuote::identifier(m_newSchema), SqlQuote::identifier(table.toLower())));
        }
        // The old count is right-aligned in five characters.
        last(QStringLiteral("%1 (%2 zázn.) -> ").arg(table, -8).arg(oldCount, 5));
        TableCopy::Overrides overrides;
        if (table == QLatin1String("OcU")) {
            // The row is copied with the triggers off: it takes the maintenance flag and the
            // dictionary's version (by then the new one) as its insert trigger would set them.
            const QString schema = SqlQuote::identifier(m_newSchema);
            overrides.append({QStringLiteral("Udrzba"), QStringLiteral("true")});
            overrides.append({QStringLiteral("Version_Major"), schema + QStringLiteral(".dict_version('Major')")});
            overrides.append({QStringLiteral("Version_Minor"), schema + QStringLiteral(".dict_version('Minor')")});
        }
        m_newChanged = true;
        TableCopy::copy({conOld(), m_oldSchema}, target, m_newSchema, table, overrides);
        const qint64 newCount = TableCopy::recordCount(target, m_newSchema, table);
        const bool same = newCount == oldCount;
        // Each arg fills the lowest remaining placeholder, so the calls fill %1 through %4 in
        // order.
        end(QStringLiteral("...%1%2 (%3 zázn.)...%4")
                .arg(QDir::separator())
                .arg(place(file), -28)
                .arg(newCount, 5)
                .arg(same ? QStringLiteral("[OK]") : QStringLiteral("[Chyba] - nesúhlasí počet záznamov !")));
        // The step succeeds only when the new table ends up with exactly as many rows as the old
        // one.
        ok = same;
    } catch (const DbException &e) {
        end(QStringLiteral("[Chyba]: ") + file + QStringLiteral("...") + aceText(e.error()));
        ok = false;
    }
}

// ---- Emptying ----

void TdmReinstDB14::DeleteAll()
{
    // Nothing happens unless OtvorVersionInfo returns true.
    if (!m_window.OtvorVersionInfo())
        return;
    m_window.UpdateControls(true);
    if (DialogService::instance().question(&m_window, DialogService::titleOf(&m_window),
                                           QStringLiteral("Vymazať údaje z tabuliek a tým sprístupniť prevod údajov ?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes) {
        m_window.ClearLog();
        QElapsedTimer elapsed;
        elapsed.start();
        add(kSeparator);
        add(header(QStringLiteral("VYMAZANIE ÚDAJOV")));
        add(QStringLiteral("Adresár databázy        : %1").arg(newFolder()));
        // Without m_newTx, ConnectNewDatabase opens a fresh connection for each municipality
        // instead of working inside a transaction.
        m_newTx.reset();
        try {
            for (const LindarIni::Obec &obec : municipalities()) {
                add(kSeparator);
                add(QStringLiteral("ORGANIZÁCIA : [%1] %2").arg(obec.kodObce, obec.nazov));
                add(kSeparator);
                bool ok = true;
                ConnectNewDatabase(obec.kodObce, ok);
                if (ok)
                    CheckNewVersion(ok);
                if (ok)
                    EmptyDataBase();
            }
        } catch (const std::exception &e) {
            add(QStringLiteral("[Chyba]: ") + ZqFunctions::GetAdsErrorText(e));
        }
        // The connection may still be open when a step threw before EmptyDataBase closed it.
        if (QSqlDatabase::contains(conAdsSysName()))
            DbConnection::close(conAdsSysName());
        add(kSeparator);
        add(QStringLiteral("VYMAZANIE ÚDAJOV UKONČENÉ : %1 %2 (%3)")
                .arg(dateText(QDateTime::currentDateTime()), timeText(QTime::currentTime()),
                     timeText(QTime(0, 0).addMSecs(int(elapsed.elapsed())))));
        add(kSeparator);
    }
    m_window.UpdateControls(false);
}

// Every table of the municipality's new dictionary emptied, children first. One transaction with
// the triggers off; a table whose rows cannot be deleted keeps them and the next one follows.
void TdmReinstDB14::EmptyDataBase()
{
    const QSqlDatabase db = conAdsSys();
    const QString folder = QFileInfo(m_newPath).path();
    // Closer is declared before the transaction, so it outlives it. It closes the connection after
    // the transaction has ended, whether the function returns or throws.
    struct Closer
    {
        ~Closer()
        {
            if (QSqlDatabase::contains(TdmReinstDB14::conAdsSysName()))
                DbConnection::close(TdmReinstDB14::conAdsSysName());
        }
    } closer;
    DbTransaction transaction(db);
    // A failed sp_DisableTriggers would abort the whole transaction. Rolling back to this
    // savepoint keeps the transaction usable, and deletion then continues with triggers on.
    exec(db, QStringLiteral("SAVEPOINT lindar_triggers"));
    bool triggersOff = true;
    DisableTriggers(triggersOff);
    exec(db, triggersOff ? QStringLiteral("RELEASE SAVEPOINT lindar_triggers")
                         : QStringLiteral("ROLLBACK TO SAVEPOINT lindar_triggers"));
    for (const QString &table : emptyOrder()) {
        add(QStringLiteral("Kontrola tabuľky: (") + table + QStringLiteral(")..."));
        // A table whose rows cannot be deleted is rolled back to its own savepoint, so the other
        // tables' deletions stand.
        exec(db, QStringLiteral("SAVEPOINT lindar_table"));
        try {
            if (TableCopy::recordCount(db, m_newSchema, table) == 0) {
                end(QStringLiteral("tabuľka je prázdna."));
            } else {
                last(QStringLiteral("Mažem údaje v tabuľke: ") + tableFile(folder, table) + QStringLiteral("..."));
                // The table name is unqualified and resolves through the connection's search path.
                exec(db, QStringLiteral("DELETE FROM %1;").arg(SqlQuote::identifier(table.toLower())));
                end(QStringLiteral("[OK]"));
            }
            exec(db, QStringLiteral("RELEASE SAVEPOINT lindar_table"));
        } catch (const DbException &e) {
            exec(db, QStringLiteral("ROLLBACK TO SAVEPOINT lindar_table"));
            end(aceText(e.error()));
        }
    }
    // Triggers are re-enabled before the commit, so the commit includes them.
    EnableTriggers();
    transaction.commit();
}
