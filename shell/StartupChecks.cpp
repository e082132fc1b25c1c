/*
 * Runs Lindar's start-up chain against the main window: the connection wizard when no connection
 * is set, the code-list alias in the ADS ini, a check of the data folder and server, the version
 * record compared with the program's own, the code-list dictionary (created by an external program
 * when missing), its version and tables, then the seeding of empty tables and the login dialog.
 * Each step writes to the main window's log and returns false or throws to stop the chain. LogIn
 * catches everything, then closes both connections and rebuilds the menu. The kodrix connection
 * and Tables are shared between OtestujKodrix and TestPrazdnKodrix.
 */
#include "StartupChecks.h"

#include "DateText.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DialogService.h"
#include "DictionaryInfo.h"
#include "DictionaryLocator.h"
#include "DictionaryNames.h"
#include "IniFile.h"
#include "Installation.h"
#include "KodrixSeeder.h"
#include "Secrets.h"
#include "SqlQuote.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QSqlQuery>

namespace {

// The schema that holds the code-list tables.
const QString kSchema = QStringLiteral("linktokodrix");
// The account used for every administrator connection in this file.
const QString kAdmin = QStringLiteral("adssys");

// Undoes the disabling done before an external program runs, and puts the main window in front
// again.
void bringBack(TMainForm &main)
{
    main.setEnabled(true);
    main.raise();
    main.activateWindow();
}

} // namespace

StartupChecks::StartupChecks(TMainForm &mainForm, ProgramIdentity program)
    : kodrixConnectionName(TfDM::kodrixConnectionName()), adsSysConnectionName(TfDM::adsSysConnectionName()),
      m_main(mainForm), m_program(std::move(program))
{
}

StartupChecks::~StartupChecks() = default;

QString StartupChecks::kodrixCreatorProgram() const
{
    // Example: major 1 and minor 4 give "crKodrix14".
    return QStringLiteral("crKodrix%1%2").arg(m_program.major).arg(m_program.minor);
}

QString StartupChecks::tableDisplayName(const QString &name)
{
    // The comparison ignores case, so "posty" read from the database comes back as "POSTY"; a name
    // not in the list is returned unchanged.
    for (const QString &n : DictionaryNames::codeListTables())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

void StartupChecks::SpustiKelmor(TMainForm &mainForm, const Launcher &launcher)
{
    // The wizard is skipped only when a non-blank data path is set and the connection type is 0 or
    // 1; any other type, negative ones included, runs it.
    if (!mainForm.DataPath.trimmed().isEmpty() && mainForm.ConnType >= 0 && mainForm.ConnType < 2)
        return;
    const QString program = ProgramLauncher::programPath(kelmorProgram());
    // The window is disabled here too, so that a custom launcher also leaves it inert during the
    // run.
    mainForm.setEnabled(false);
    if (launcher)
        launcher(&mainForm, program, {});
    else
        ProgramLauncher::runAndWait(&mainForm, program, {});
    bringBack(mainForm);
    // The settings are read again because the wizard may have changed them.
    mainForm.OtvorIni();
}

void StartupChecks::DataModuleCreate()
{
    if (fDM)
        fDM->FirstLogin = true;
    KodrixToIni();
    // Clearing Tables leaves no names from an earlier run for the chain to reuse.
    Tables.clear();
    LogIn();
}

void StartupChecks::KodrixToIni()
{
    IniFile ini(TfDM::adsIniPath());
    ini.load();
    ini.setValue(QStringLiteral("Databases"), QStringLiteral("Kodrix"),
                 DictionaryLocator::codeListPath(m_main.DataPath, m_program.major, m_program.minor)
                     + QStringLiteral(";D"));
    ini.save();
}

void StartupChecks::disconnectAll()
{
    // Only connections that were registered are closed, so a first run with none open passes
    // through.
    for (const QString &name : {kodrixConnectionName, adsSysConnectionName})
        if (QSqlDatabase::contains(name))
            DbConnection::close(name);
    if (closeRAConnection)
        closeRAConnection();
}

bool StartupChecks::firstLogin()
{
    // With no data module the chain is treated as a first login.
    return !fDM || fDM->FirstLogin;
}

void StartupChecks::LogIn()
{
    WaitCursor cursor;
    m_main.SetCaption();
    const QDate today = QDate::currentDate();
    m_main.PanelDatum->setText(DateText::formatDateWithDay(today));
    m_main.PanelDnesJe->show();
    m_main.PanelDatum->show();

    // The name-day panel is optional; any exception from it only logs the host and does not stop
    // the chain.
    if (SetPanelMeniny) {
        try {
            SetPanelMeniny();
        } catch (...) {
            m_main.ListBoxLogAdd(QStringLiteral("[Chyba]...Nepodarilo sa nadviazať spojenie so serverom ") + meninyHost
                                 + QStringLiteral(" !"));
        }
    }

    try {
        // Starting from closed connections lets each step open its own connection with the
        // credentials it needs.
        disconnectAll();
        if (firstLogin()) {
            QString text;
            // A data folder that is missing (a typing error, a disk not mounted) or that the program
            // may not use stops the chain before anything is created or started there.
            const QString folder = ZqFunctions::DataFolderProblem(m_main.DataPath, m_main.ConnType);
            if (!folder.isEmpty()) {
                m_main.ListBoxLogAdd(QStringLiteral("[Chyba]...Nepodarilo sa nadviazať spojenie s databázou ! ") + folder);
                DialogService::instance().error(
                    &m_main, DialogService::titleOf(&m_main),
                    folder + QStringLiteral("\n\nCestu k údajom nastavuje program Kelmor (DataPath v súbore Lindar.ini)."));
            } else if (!ZqFunctions::TestAdsConnection(m_main.DataPath, m_main.ConnType, text)) {
                // TestAdsConnection fills text with its own message; a blank text falls back to
                // the generic line.
                m_main.ListBoxLogAdd(text.trimmed().isEmpty()
                                         ? QStringLiteral("[Chyba]...Nepodarilo sa nadviazať spojenie s databázou !")
                                         : text);
            } else if (GetVersionInfo() && OtestujKodrix()) {
                SaveVersionInfo();
                if (TestPrazdnKodrix() && DBOpen)
                    DBOpen();
            }
        }
    } catch (...) {
        // The log shows the last step reached.
    }

    // These are closed on every path, after success and after an exception alike, so no
    // administrator connection stays open once start-up is over.
    if (QSqlDatabase::contains(kodrixConnectionName))
        DbConnection::close(kodrixConnectionName);
    if (QSqlDatabase::contains(adsSysConnectionName))
        DbConnection::close(adsSysConnectionName);
    // The menu is set last, whatever the chain's result.
    m_main.SetMainMenu();
}

// ---- Version record ----

VersionRecord StartupChecks::versionRecord(bool *available)
{
    *available = true;
    // For any connection type but 1 the record is a file in the data path; no connection is opened
    // and available stays true.
    if (m_main.ConnType != 1)
        return VersionRecord::file(m_main.DataPath);
    // With a remote server the record lives in the installation's database, which does not
    // exist before the first code-list dictionary is created.
    if (!QSqlDatabase::contains(adsSysConnectionName)
        || !QSqlDatabase::database(adsSysConnectionName, false).isOpen()) {
        const DictionaryLocation location =
            DictionaryLocator::locate(DictionaryLocator::codeListPath(m_main.DataPath, m_program.major, m_program.minor));
        ConnectionSettings s = ConnectionSettings::forDictionary(location, 1, kAdmin, Secrets::load().adminPassword);
        // The schema is cleared so the connection does not depend on the code-list schema, which
        // may not exist yet.
        s.schema.clear();
        try {
            DbConnection::open(s, adsSysConnectionName);
        } catch (const DbException &e) {
            // Only NoDatabase is tolerated: it marks the record unavailable, which GetVersionInfo
            // reads as no record and SaveVersionInfo as nothing to write. Every other error
            // propagates.
            if (e.error().aceCode != DbError::NoDatabase)
                throw;
            *available = false;
        }
    }
    // After a NoDatabase failure the record is built on a connection that is not open; callers use
    // it only when available is true.
    return VersionRecord::database(QSqlDatabase::database(adsSysConnectionName, false));
}

bool StartupChecks::GetVersionInfo()
{
    bool available = false;
    // When the record is unavailable this stays default-constructed, and that is what LastVer and
    // LastDat receive.
    VersionStamp record;
    try {
        const VersionRecord r = versionRecord(&available);
        if (available)
            record = r.read();
    } catch (const DbException &e) {
        m_main.ListBoxLogAdd(QStringLiteral("[Chyba]...") + e.error().aceMessage());
        return false;
    }
    m_main.LastVer = record.version;
    m_main.LastDat = record.date;

    const VersionStamp program{m_program.fileVersion, m_program.buildDate};
    // A program no older than the record passes with no message.
    if (!VersionInfo::isOlder(program, record))
        return true;
    const QString title = DialogService::titleOf(&m_main);
    // Example: program 1.3.x against record 1.4.x is lower in major.minor, so a warning is shown
    // and the chain stops. Program 1.4.2 against record 1.4.5 only shows an information box and
    // continues.
    if (VersionInfo::compareMajorMinor(program.version, record.version) < 0) {
        DialogService::instance().warning(
            &m_main, title,
            QStringLiteral("Pre otvorenie aktuálnej databázy obyvateľov je potrebné mať inštalovaný program "
                           "Tarvo - Kavendra min. vo verzii %1.x.x")
                .arg(VersionInfo::majorMinor(record.version)));
        return false;
    }
    DialogService::instance().information(
        &m_main, title,
        QStringLiteral("Databáza bola otvorená vo vyššej verzii programu: \nTarvo - Kavendra %1 zo dňa %2")
            .arg(record.version, record.date));
    return true;
}

void StartupChecks::SaveVersionInfo()
{
    const VersionStamp program{m_program.fileVersion, m_program.buildDate};
    const VersionStamp record{m_main.LastVer, m_main.LastDat};
    const int c = VersionInfo::compareVersions(program.version, record.version);
    // The record is rewritten only for a higher program version, or for the same version with a
    // later build date.
    const bool newer = c > 0 || (c == 0 && VersionInfo::parseDate(program.date) > VersionInfo::parseDate(record.date));
    if (!newer)
        return;
    try {
        bool available = false;
        const VersionRecord r = versionRecord(&available);
        if (available)
            r.write(program);
    } catch (const DbException &e) {
        // A failed write is only logged; the chain continues.
        m_main.ListBoxLogAdd(QStringLiteral("[Chyba]...") + e.error().sqlMessage());
    }
}

// ---- Code-list dictionary ----

QString StartupChecks::errorText(const DbError &error) const
{
    // A non-zero ACE code takes precedence over the SQL message.
    return error.aceCode ? error.aceMessage() : error.sqlMessage();
}

bool StartupChecks::kodrixConnected() const
{
    return QSqlDatabase::contains(kodrixConnectionName)
        && QSqlDatabase::database(kodrixConnectionName, false).isOpen();
}

// Connects the code-list dictionary as its administrator; a database without the dictionary
// counts as a missing dictionary file.
bool StartupChecks::connectKodrix(const QString &path, bool okWithBrackets)
{
    // The index of the log line is kept so the result can be appended to that same line.
    const int line = m_main.ListBoxLogAdd(QStringLiteral("Pripájam databázu ") + path + QStringLiteral(" ... "));
    try {
        const DictionaryLocation location = DictionaryLocator::locate(path);
        // A path that does not point at code lists raises the same NoDatabase error as a missing
        // dictionary, so both give the same log text.
        if (location.kind != DictionaryLocation::Kind::CodeLists) {
            DbError e;
            e.aceCode = DbError::NoDatabase;
            throw DbException(e);
        }
        const QSqlDatabase db = DbConnection::open(
            ConnectionSettings::forDictionary(location, m_main.ConnType, kAdmin, Secrets::load().adminPassword),
            kodrixConnectionName);
        if (!DictionaryInfo::exists(db, kSchema)) {
            // The connection is closed before throwing, so a failed attempt leaves kodrixConnected
            // false.
            DbConnection::close(kodrixConnectionName);
            DbError e;
            e.aceCode = DbError::NoDatabase;
            throw DbException(e);
        }
    } catch (const DbException &e) {
        m_main.ListBoxLogUpdLineEnd(line, errorText(e.error()));
        return false;
    }
    m_main.ListBoxLogUpdLineEnd(line, okWithBrackets ? QStringLiteral("[OK]") : QStringLiteral("OK"));
    return true;
}

void StartupChecks::fetchTables(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // The escaped underscore makes the pattern exclude only names that start with a literal
    // "dict_"; unescaped, "_" would match any character.
    q.prepare(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = :schema "
                             "AND tablename NOT LIKE 'dict\\_%'"));
    q.bindValue(QStringLiteral(":schema"), kSchema);
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
    Tables.clear();
    while (q.next())
        Tables << tableDisplayName(q.value(0).toString());
    // The sort is applied to the display names and ignores case.
    std::sort(Tables.begin(), Tables.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

// Where a table of the code lists is shown to people: the dictionary's folder and the table.
QString StartupChecks::tableFilePath(const QString &table) const
{
    const QString dictionary = DictionaryLocator::pathBeforeSemicolon(m_kodrixPath);
    // Joins the table name onto the dictionary file's folder. Example: "D:/data/kodrix.add" with
    // "POSTY" gives "D:\data\POSTY" on Windows.
    return QDir::toNativeSeparators(QDir(QFileInfo(dictionary).path()).filePath(table));
}

bool StartupChecks::OtestujKodrix()
{
    // Stored so that TestPrazdnKodrix and tableFilePath work from the same path.
    m_kodrixPath = DictionaryLocator::pathBeforeSemicolon(TfDM::DataBasePath(QStringLiteral("Kodrix")));
    const QString path = m_kodrixPath;

    // Does the dictionary exist? Asked as the administrator, in the installation's database.
    bool exists = false;
    {
        const DictionaryLocation location = DictionaryLocator::locate(path);
        if (location.kind == DictionaryLocation::Kind::CodeLists) {
            try {
                const QSqlDatabase db = DbConnection::open(
                    ConnectionSettings::forDictionary(location, m_main.ConnType, kAdmin, Secrets::load().adminPassword),
                    kodrixConnectionName);
                exists = DictionaryInfo::exists(db, kSchema);
            } catch (const DbException &) {
                exists = false;
            }
            // The connection step below connects (and logs) as it always has.
            if (QSqlDatabase::contains(kodrixConnectionName))
                DbConnection::close(kodrixConnectionName);
        }
    }
    if (!exists) {
        // The wait cursor is removed while the creator program runs and is set again afterwards.
        QGuiApplication::restoreOverrideCursor();
        m_main.DisableMainMenu();
        m_main.setEnabled(false);
        const QString program = ProgramLauncher::programPath(kodrixCreatorProgram());
        // The creator receives the dictionary path, the connection type as a number, and the
        // calling program's name.
        const QStringList arguments{path, QString::number(m_main.ConnType), QStringLiteral("Lindar")};
        if (launcher)
            launcher(&m_main, program, arguments);
        else
            ProgramLauncher::runAndWait(&m_main, program, arguments);
        bringBack(m_main);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }

    // The probe above closed its connection, so this normally connects, and logs, afresh.
    if (!kodrixConnected() && !connectKodrix(path, true))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(kodrixConnectionName, false);

    m_main.ListBoxLogAdd(QStringLiteral("Kontrola verzie databázy Kodrix..."));
    const QPair<int, int> version = DictionaryInfo::version(db, kSchema);
    // Both parts must match exactly. Example: a v1.3 dictionary with program 1.4 stops the chain
    // with an error box.
    if (version.first != m_program.major || version.second != m_program.minor) {
        const QString text = QStringLiteral("[Chyba] - nesúhlasí číslo verzie databázy (v%1.%2) !")
                                 .arg(version.first)
                                 .arg(version.second);
        m_main.ListBoxLogUpdLastEnd(text);
        DialogService::instance().error(&m_main, DialogService::titleOf(&m_main), text);
        return false;
    }
    m_main.ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
    m_main.ListBoxLogAdd(QStringLiteral("Databáza: %1 v%2.%3").arg(QStringLiteral("Kodrix")).arg(version.first).arg(version.second));

    fetchTables(db);
    for (const QString &table : std::as_const(Tables)) {
        // Names starting with "v_" skip the read test but stay in Tables, so they are still passed
        // to the seeder.
        if (table.startsWith(QLatin1String("v_"), Qt::CaseInsensitive))
            continue;
        const int line = m_main.ListBoxLogAdd(QStringLiteral("Testujem: (") + table + QStringLiteral(")..."));
        QSqlQuery q(db);
        // LIMIT 0 reads no rows; it only shows that the table can be queried. The name is
        // lowercased and quoted because the display name may differ in case from the stored one.
        if (q.exec(QStringLiteral("SELECT * FROM %1.%2 LIMIT 0")
                       .arg(SqlQuote::identifier(kSchema), SqlQuote::identifier(table.toLower())))) {
            m_main.ListBoxLogUpdLine(line, QStringLiteral("Testujem: (") + table + QStringLiteral(") ")
                                               + tableFilePath(table) + QStringLiteral("...OK"));
        } else {
            // A table that fails the test is logged but does not stop the chain.
            m_main.ListBoxLogUpdLineEnd(line, errorText(DbError::fromSqlError(q.lastError(), db)));
        }
    }
    m_main.SetMainMenu();
    return true;
}

bool StartupChecks::TestPrazdnKodrix()
{
    m_main.ListBoxLogAdd(QStringLiteral("Test naplnenia štatistických číselníkov..."));
    // When OtestujKodrix has not run first, the path is looked up the same way here.
    if (m_kodrixPath.isEmpty())
        m_kodrixPath = DictionaryLocator::pathBeforeSemicolon(TfDM::DataBasePath(QStringLiteral("Kodrix")));
    if (!kodrixConnected() && !connectKodrix(m_kodrixPath, false))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(kodrixConnectionName, false);

    // Tables is reused from OtestujKodrix when it is already filled. Otherwise it is fetched here
    // and its size is logged, e.g. "(12)".
    if (Tables.isEmpty()) {
        m_main.ListBoxLogAdd(QStringLiteral("Zisťujem zoznam tabuliek pre Kodrix..."));
        try {
            fetchTables(db);
        } catch (const DbException &e) {
            m_main.ListBoxLogUpdLastEnd(errorText(e.error()));
            return false;
        }
        m_main.ListBoxLogUpdLastEnd(QStringLiteral("(%1)").arg(Tables.size()));
    }

    // A table that cannot be read ends the chain (the exception leaves through LogIn).
    KodrixSeeder::fillEmptyTables(m_main, db, kSchema, Tables, Installation::filePath(QStringLiteral("DEFAULT/Kodrix")),
                                  [this](const QString &table) { return tableFilePath(table); });
    // Seeding exceptions are not caught here; true means every table passed.
    return true;
}
