// The data module's part of the login: alias, connection, version and table checks, the office
// record of a new dictionary and the trigger check.
#include "TfDM.h"

#include "DbError.h"
#include "DialogService.h"
#include "DictionaryInfo.h"
#include "DictionaryLocator.h"
#include "IniFile.h"
#include "LogListView.h"
#include "ProgramLauncher.h"
#include "SqlQuote.h"
#include "TMainForm.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace {
void exec(QSqlQuery &q, const QSqlDatabase &db)
{
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}
} // namespace

// Loads the ini file at adsIniPath() and rewrites the Databases/Lindar entry with the municipality
// dictionary path, built from the data path, DetailKodObce and the program's major and minor
// version, followed by ";D"; pathBeforeSemicolon later strips that suffix again. A failed save is
// only logged, so the login goes on with whatever the file already held.
void TfDM::DatabaseToIni()
{
    IniFile ini(adsIniPath());
    ini.load();
    // With no main form an empty data path goes to municipalityPath.
    const QString dataPath = MainForm ? MainForm->DataPath : QString();
    ini.setValue(QStringLiteral("Databases"), QStringLiteral("Lindar"),
                 DictionaryLocator::municipalityPath(dataPath, DetailKodObce, m_version.majorVersion(),
                                                     m_version.minorVersion())
                     + QStringLiteral(";D"));
    if (!ini.save())
        logAdd(QStringLiteral("[Chyba] Súbor %1 sa nepodarilo zapísať").arg(QDir::toNativeSeparators(adsIniPath())));
}

// The order matters: the ini entry is written first, then the connection and version are tested,
// then the office record. The parameters are read last, once DetailId can come from it. A
// DbException from a failed connection in OtestujData is not caught here and reaches the caller.
void TfDM::OpenICO()
{
    WaitCursor wait;
    DatabaseToIni();
    bool ok = false;
    OtestujData(ok);          // a failed connection ends here, without a second attempt
    if (ok)
        TestPrazdnOcU(ok);
    // Parameters only for a dictionary whose version matched and whose office record is there:
    // otherwise no municipality is logged in and the caller disconnects.
    if (ok)
        GetObecSpolParams();
}

void TfDM::OtestujData(bool &ok)
{
    // Every connection is dropped before the test. AdsSysConnectPath is emptied, so
    // AComboBoxUName_Napln falls back to the path from DataBasePath("Lindar") until a new
    // administrator path is set.
    KodrixDisconnect();
    if (QSqlDatabase::contains(raConnectionName()))
        closeRAConnection();
    AdsSysDisconnect();
    AdsSysConnectPath.clear();

    // For example, "X;D" becomes "X".
    const QString path = DictionaryLocator::pathBeforeSemicolon(DataBasePath(QStringLiteral("Lindar")));
    const DictionaryLocation location = DictionaryLocator::locate(path);

    // A missing dictionary is created by crCivan first. Whether it exists is asked as the database
    // administrator; when that cannot be asked, the connection below reports the problem.
    bool missing = false;
    // An invalid location skips the existence check, so missing stays false and no dictionary is
    // created.
    if (location.isValid()) {
        try {
            AdsSysConnect();
            missing = !DictionaryInfo::exists(AdsSysConnection(), location.schema);
        } catch (const DbException &e) {
            logAdd(QStringLiteral("[Chyba] ") + ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Ace));
        }
        // Runs after the try block, so the administrator connection is closed whether the check
        // succeeded or threw.
        AdsSysDisconnect();
    }
    if (missing) {
        QWidget *caller = MainForm;
        const QString program = ProgramLauncher::programPath(
            QStringLiteral("crCivan%1%2").arg(m_version.majorVersion()).arg(m_version.minorVersion()));
        const QStringList arguments{path, QString::number(connType()), QStringLiteral("Lindar")};
        // The wait cursor is lifted while crCivan runs and set again afterwards. The injected
        // launcher is used when set; otherwise runAndWait runs the program.
        QGuiApplication::restoreOverrideCursor();
        if (launcher)
            launcher(caller, program, arguments);
        else
            ProgramLauncher::runAndWait(caller, program, arguments);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ok = true;
    }

    // TestDBVer starts true and Tables starts empty, so a failed connect leaves no list of tables
    // from an earlier login.
    TestDBVer = true;
    Tables.clear();
    try {
        RAConnect(RAUsername, RAPassword);
    } catch (const DbException &) {
        TestDBVer = false;
        ok = false;
        if (MainForm)
            MainForm->SetMainMenu();
        // Before rethrowing, TestDBVer and ok are reset and the menu is rebuilt, so the caller
        // sees the exception with the flags already cleared.
        throw;
    }
    logEnd(QStringLiteral("[OK]"));

    QSqlDatabase db = RAConnection();
    logAdd(QStringLiteral("Kontrola verzie databázy Lindar..."));
    // Both parts must match. For example, a dictionary at 3.1 with a program at 3.2 fails: ok and
    // TestDBVer become false, and GetObecSpolParams later returns without reading anything.
    const QPair<int, int> version = DictionaryInfo::version(db, location.schema);
    if (version.first != m_version.majorVersion() || version.second != m_version.minorVersion()) {
        const QString text =
            QStringLiteral("[Chyba] - nesúhlasí číslo verzie databázy (v%1.%2) !").arg(version.first).arg(version.second);
        logEnd(text);
        showError(text);
        ok = false;
        TestDBVer = false;
        return;
    }
    logEnd(QStringLiteral("[OK]"));
    ok = true;
    // Tables is filled only after the versions match.
    Tables = listTables();
    logAdd(QStringLiteral("Databáza: %1 v%2.%3").arg(DataBasePath(QStringLiteral("Lindar"))).arg(version.first).arg(version.second));

    // The folder is used only to print each table as a .adt file name in the log.
    const QString folder = QFileInfo(path).absolutePath();
    for (const QString &table : std::as_const(Tables)) {
        // Names starting with "v_" in any case are skipped and not probed.
        if (table.startsWith(QLatin1String("v_"), Qt::CaseInsensitive))
            continue;
        logAdd(QStringLiteral("Testujem: (") + table + QLatin1Char(')'));
        QSqlQuery q(db);
        // LIMIT 0 checks that the table can be read without fetching any rows. On success the last
        // log line is replaced; on failure the translated error is appended.
        if (q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(SqlQuote::identifier(table))))
            logUpdLast(QStringLiteral("Testujem: (") + table + QStringLiteral(") ")
                       + QDir::toNativeSeparators(folder + QLatin1Char('/') + table + QStringLiteral(".adt"))
                       + QStringLiteral("...OK"));
        else
            logEnd(QStringLiteral("...") + ZqFunctions::GetAdsErrorText(DbError::fromSqlError(q.lastError(), db),
                                                                         ZqFunctions::AdsCode::AceOrSql));
    }
    if (MainForm)
        MainForm->ListBoxLog->scrollToBottom();
}

// Returns at once when an earlier step failed. If OcU already has a row, nothing is written.
// Otherwise a municipality code is chosen, checked against v_Kodrix_Obce_Detail, and one row is
// inserted.
void TfDM::TestPrazdnOcU(bool &ok)
{
    if (!ok)
        return;
    logAdd(QStringLiteral("Kontrola naplnenia tabuľky OcU..."));
    // Reconnects only when the connection is down, and ends the login with ok false if that fails.
    if (!isRAConnected()) {
        logAdd(QStringLiteral("Pripájam databázu ") + DataBasePath(QStringLiteral("Lindar")) + QStringLiteral(" ... "));
        try {
            RAReconnect();
            logEnd(QStringLiteral("OK"));
        } catch (const DbException &e) {
            const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::Ace);
            logEnd(text);
            showError(text);
            ok = false;
            return;
        }
    }
    QSqlDatabase db = RAConnection();
    // The table path is used only in the error log line at the end.
    const QString tablePath = QDir::toNativeSeparators(
        QFileInfo(DictionaryLocator::pathBeforeSemicolon(DataBasePath(QStringLiteral("Lindar")))).absolutePath()
        + QStringLiteral("/OcU.adt"));
    try {
        QSqlQuery count(db);
        count.prepare(QStringLiteral("SELECT count(*) FROM OcU"));
        exec(count, db);
        if (count.next() && count.value(0).toInt() > 0) {
            logEnd(QStringLiteral("[OK]"));
            return;
        }

        logAdd(QStringLiteral("Aktualizujem záznam v tabuľke OcU..."));
        QString code = DetailKodObce;
        // The code "000000" asks the user to pick a municipality. btn_OK is true only while
        // pickObec runs and is reset on both paths. With no pickObec the result is 0, which is not
        // Accepted, so the login is cancelled. Otherwise the code is taken from Current_Obec.
        if (code == QLatin1String("000000")) {
            int result = 0;
            try {
                btn_OK = true;
                result = pickObec ? pickObec() : 0;
                btn_OK = false;
            } catch (...) {
                btn_OK = false;
                logEnd(QStringLiteral("[Chyba]"));
                ok = false;
                return;
            }
            if (result != QDialog::Accepted) {
                logEnd(QStringLiteral("[Chyba] - Prerušené používateľom !"));
                ok = false;
                return;
            }
            code = Current_Obec;
        }

        QSqlQuery find(db);
        find.prepare(QStringLiteral("SELECT IdObce, Obec, NazPlN FROM v_Kodrix_Obce_Detail WHERE IdObce = :pIdObce"));
        find.bindValue(QStringLiteral(":pIdObce"), code);
        exec(find, db);
        // An unknown code ends the login with a message, and nothing is inserted.
        if (!find.next()) {
            const QString text = QStringLiteral("Neplatný kód obce [%1] !").arg(code);
            logEnd(QStringLiteral("[Chyba] - ") + text);
            DialogService::instance().information(MainForm, TMainForm::applicationTitle(), text);
            ok = false;
            return;
        }
        const QString obec = find.value(1).toString().trimmed();
        const QString men = find.value(2).toString().trimmed();
        QSqlQuery insert(db);
        // The fixed values are AdresaOK false, IdAdresa 0 and OkrskyDef 0. The two years are the
        // current year as text, but never below '2012' and '2016'; four-digit strings compare like
        // numbers.
        insert.prepare(QStringLiteral(
            "INSERT INTO OcU (KodObce, vObci, AdresaOK, IdAdresa, OkrskyDef, Mensiny, NazovMen, vObciMen, "
            "Obyv512_Od, Obyv512Deti_Od) VALUES (:kod, :vobci, false, 0, 0, :mensiny, :men, :men2, "
            "greatest(to_char(current_date, 'YYYY'), '2012'), greatest(to_char(current_date, 'YYYY'), '2016'))"));
        insert.bindValue(QStringLiteral(":kod"), code);
        insert.bindValue(QStringLiteral(":vobci"), obec);
        // Mensiny is true only when NazPlN is not empty. Both minority names go as NULL when it is
        // empty, and as the same text otherwise.
        insert.bindValue(QStringLiteral(":mensiny"), !men.isEmpty());
        insert.bindValue(QStringLiteral(":men"), men.isEmpty() ? QVariant() : QVariant(men));
        insert.bindValue(QStringLiteral(":men2"), men.isEmpty() ? QVariant() : QVariant(men));
        exec(insert, db);
        logEnd(QStringLiteral("[OK]"));
        ok = true;
    } catch (const DbException &e) {
        // Reading or writing the office record failed: the login cannot go on.
        const QString text = ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::SqlOrServerText);
        logAdd(tablePath + QStringLiteral("...") + text);
        ok = false;
    }
}

// Leaves ok untouched when there is no connection. Disabled triggers are switched back on only for
// a power user; for anyone else ok becomes false with a warning.
void TfDM::TestTriggers(bool &ok)
{
    if (!isRAConnected())
        return;
    logAdd(QStringLiteral("Kontrola stavu zapnutia spúšťačov (triggerov) DB..."));
    try {
        QSqlDatabase db = RAConnection();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT lindar_triggers_disabled()"));
        exec(q, db);
        // A missing row counts as not disabled, so the check passes.
        const bool disabled = q.next() && q.value(0).toBool();
        if (!disabled) {
            logEnd(QStringLiteral("[OK]"));
            ok = true;
        } else if (MainForm && MainForm->User_isPower) {
            EnableTriggers();
            logEnd(QStringLiteral("spúšťanie triggerov zapnuté"));
            DialogService::instance().information(MainForm, TMainForm::applicationTitle(),
                                                  QStringLiteral("Automatické spúšťanie triggerov obnovené."));
            ok = true;
        } else {
            logEnd(QStringLiteral("[Chyba] - Triggery sú vypnuté"));
            DialogService::instance().warning(
                MainForm, TMainForm::applicationTitle(),
                QStringLiteral("Automatické spúšťanie triggerov databázy je vypnuté\r\n"
                               "Pre odstránenie problému sa prihláste do databázy ako \"Admin\""));
            ok = false;
        }
    } catch (const DbException &e) {
        logEnd(QStringLiteral("[Chyba] ") + ZqFunctions::GetAdsErrorText(e.error(), ZqFunctions::AdsCode::SqlOrAce));
        ok = false;
    }
}
