#pragma once

#include "DbConnection.h"
#include "TSMVersionInfo.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GridModel;
class QComboBox;
class QSqlQuery;
class Sestava;
struct OcuAdresa;

// The values forms hand to each other through the data module: the current person, the value
// picked in a list and the election record a form works on. A picker snapshots them and puts
// them back when the list is not closed with OK.
struct TfDMCurrentValues
{
    QString Current_KU, Current_KUNaz;
    QString Current_Obec, Current_ObecNaz;
    QString Current_Okr, Current_OkrNaz;
    QString Current_Kr;
    QString Current_IdUlica;
    QString Current_IdCObce;
    QString Current_PCD;
    qint32 Current_IdAdr = 0;
    QString Current_RC1, Current_RC2;
    QDate Current_DatPrihl;
    QString Current_IdStat, Current_Stat;
    QString Current_IdSkoly;
    int Current_Okrsok = 0;
    QString Current_Pravidlo;
    int Current_DruhVolby = 0;
    QDate Current_DatumVolby;
    QString Current_Ulica, Current_NazCObce, Current_CisDomu, Current_CisOrien, Current_CisOrienZn;
};

// The data module of Lindar (one instance, global fDM): the three connections, the shared state
// forms pass to each other, the municipality's parameters read after login, the shared look-ups,
// the report object, and the maintenance run. Only the main thread uses it.
//
// Connections: RAConnection to the logged-in municipality's dictionary, KodrixConnection to the
// code lists (start-up checks only) and AdsSysConnection as the database administrator (the
// start-up tests and whether a municipality's dictionary exists). The login dialog's user list
// comes through a short connection of the municipality's user-list role. Each caller runs its own statements on them; no
// statement object is shared between forms.
class TfDM : public QObject, public TfDMCurrentValues
{
    Q_OBJECT
public:
    explicit TfDM(QObject *parent = nullptr);
    ~TfDM() override;

    // ---- Connections ----
    static QString raConnectionName() { return QStringLiteral("RAConnection"); }
    static QString kodrixConnectionName() { return QStringLiteral("KodrixConnection"); }
    static QString adsSysConnectionName() { return QStringLiteral("AdsSysConnection"); }
    QSqlDatabase RAConnection() const;
    QSqlDatabase KodrixConnection() const;
    QSqlDatabase AdsSysConnection() const;
    bool isRAConnected() const;
    static bool isConnected(const QString &connectionName);

    // Connects RAConnection to the dictionary of the alias "Lindar" as the given user (throws
    // DbException); then RAConnectionAfterConnect. The credentials are kept for reconnecting.
    void RAConnect(const QString &user, const QString &password);
    // Disconnects and connects again with the same user (reindexing, restore); throws DbException.
    void RAReconnect();
    // A user changed his password: when he is the one logged in, reconnecting uses the new one.
    void passwordChanged(const QString &user, const QString &password);
    // The logged-in user as typed at login (trimmed).
    QString raUser() const { return m_raUser; }
    void RAConnectionAfterConnect();
    // After the server went away (stopped, restarted, a network drop): on the clerk's next action
    // (a key or mouse button pressed anywhere but in a message box, whose answer is no new action)
    // each broken connection, and each idle one whose server closed it meanwhile, is opened again
    // once with its own login, the private server started first when it is not running; one line
    // is logged and the action runs on the new link, its release and whatever else is queued
    // after it in their order: nothing here runs the event loop. The rights are read again and
    // the counts refreshed once the program is idle. A statement that failed when the link broke
    // under it is not repeated. While the
    // server is still away nothing is shown here: the action's own statement tells (6420), and
    // the next action tries again. Returns true when every connection of the module is usable.
    // Statements that come without a press (a message box's answer, a timer) find a closed idle
    // link through the accessors below (DbConnection::ensureLive), which reopen it the same way.
    bool RecoverConnections();
    // Runs the work from the event loop once no statement or transaction is under way on the
    // inhabitants connection (never inside the handling of the input that asked for it); dropped
    // when the context is gone.
    void whenIdle(QObject *context, std::function<void()> work);
    bool hasBrokenConnection() const;
    void RAConnectionAfterDisconnect();
    // Logs "Odpájam databázu <path>" when connected, disconnects, clears the municipality data
    // and lets the main window rebuild its caption.
    void RADisconnect();
    // Closes the inhabitants connection without a log line (program end).
    void closeRAConnection();
    // KodrixConnection to the alias "Kodrix" and AdsSysConnection to the alias "Lindar", both as
    // the database administrator; throw DbException.
    void KodrixConnect();
    // The dictionary AdsSysConnection opens; empty: the alias "Lindar" (the login dialog points it
    // at the municipality shown before the alias is written).
    QString AdsSysConnectPath;
    void AdsSysConnect();
    void KodrixDisconnect();
    void AdsSysDisconnect();
    // Disconnects KodrixConnection and AdsSysConnection; RAConnection stays.
    void ZatvorVsetkoOkremRA();

    // The value of an alias in section Databases of ads.ini ('' when missing).
    static QString DataBasePath(const QString &DBName);
    static QString adsIniPath();
    // The connection type of the installation (the main window's setting; 0 without it).
    int connType() const;

    // A municipality counts as logged in while DetailId is not empty.
    bool isMunicipalityLoggedIn() const { return !DetailId.isEmpty(); }
    QString GetIdObce() const { return DetailId; }
    QString Read_DetailPSC() const { return DetailPSC; }

    // ---- Picker and current-record protocols ----
    TfDMCurrentValues &currentValues() { return *this; }
    // Runs a list as a picker: btn_OK := true, then showList() (which returns the modal result);
    // unless the result is QDialog::Accepted every current-value field is put back as it was.
    int Pick(const std::function<int()> &showList);

    // Store operations: the row of the list's model ('row' < 0 stores nothing).
    void SaveCurrentKU(const GridModel &list, int row);
    void SaveCurrentObec(const GridModel &list, int row);
    void SaveCurrentOkr(const GridModel &list, int row);
    void SaveCurrentKr(const GridModel &list, int row);
    void SaveCurrentIdUlica(const GridModel &list, int row);
    void SaveCurrentIdCastiObce(const GridModel &list, int row);
    void SaveCurrentPCD(const GridModel &list, int row);
    void SaveCurrentIdAdr(const GridModel &list, int row);
    void SaveCurrentRC(const GridModel &list, int row);
    void SaveCurrentDPr(const GridModel &list, int row);
    // Locate operations: the row found, -1 when nothing matches (the list stays where it is).
    int LocateCurrentKU(const GridModel &list) const;
    int LocateCurrentKUByName(const GridModel &list) const;
    int LocateCurrentKUByIdObce(const GridModel &list) const;
    int LocateCurrentObec(const GridModel &list) const;
    int LocateCurrentOkr(const GridModel &list) const;
    int LocateCurrentKr(const GridModel &list) const;
    int LocateCurrentIdUlica(const GridModel &list) const;
    int LocateCurrentIdCastiObce(const GridModel &list) const;
    int LocateCurrentPCD(const GridModel &list) const;
    int LocateCurrentIdAdr(const GridModel &list) const;
    int LocateCurrentRC(const GridModel &list) const;
    int LocateCurrentRCDatPr(const GridModel &list) const;
    // The first row whose fields equal the values (case-insensitive; with 'partial' a field
    // only has to begin with its value); -1 when none.
    static int locate(const GridModel &list, const QStringList &fields, const QVariantList &values, bool partial);

    // The selects of the shared code-list and register lists, as the list forms show them.
    static QString kuSelect();
    static QString obceSelect();
    static QString krajeSelect();
    static QString okresySelect();
    static QString uliceSelect();
    static QString castiObceSelect();
    static QString adresySelect();

    // ---- Municipality parameters and look-ups ----
    void GetObecSpolParams();
    void GetParamsFromKodrixObce();
    void GetLocalParams();
    void GetParamIdKU();
    void GetParamCountIdKU();
    void GetDetailPSC();
    qint32 Ocu_IdAdresa();
    void Update_OcUKodObce();
    void SetUdrzba_Ano();
    void ClearPublicDetails();
    std::optional<OcuAdresa> Adresa_OcU();

    void TestPostaValidity(const QString &psc, QString &posta, bool &valid, QString &message);
    void SaveCurrentIdAdrByAdr(const QString &idCObce, const QString &cisDomu, const QString &idUlica,
                               const QString &cisOrien, const QString &cisOrienZn);
    void FirstIdUlicaCO(QString &idUlica, QString &idCObce);

    void AComboBoxCObce_NaplnDadoz(QComboBox *combo, const QString &idCObce, QString &nazCObce);
    void AComboBoxNazUlica_NaplnDadoz(QComboBox *combo, const QString &idUlica, QString &nazUlica);
    // Passes a read failure on after setting close.
    void AComboBoxOkrsok_Napln(QComboBox *combo, bool &close);
    void AComboBoxUName_Napln(QComboBox *combo, bool &close);

    // Residence tests: nothing happens when either part of the birth number is empty.
    void TPP_ExistOld(const QString &table, const QString &rc1, const QString &rc2, bool &found);
    void TP_Exist(const QString &rc1, const QString &rc2, bool &found, bool &tpBez, QString &cisByt);
    void cTP_Exist(const QString &rc1, const QString &rc2, bool &found, bool &tpBez, QString &cisByt);
    void TPcTP_Exist(const QString &rc1, const QString &rc2, bool &found, bool &tpBez, QString &cisByt);
    void ZP_Exist(const QString &rc1, const QString &rc2, bool &found);
    // Opens the query on the person's row of v_LD_Osoby and leaves it for the caller.
    void RC_Osoby_Exist(const QString &rc1, const QString &rc2, QSqlQuery &query);

    // ---- Login ----
    // The typed login; OtestujData connects RAConnection with it.
    QString RAUsername;
    QString RAPassword;
    // Starts a creator and waits (default: ProgramLauncher::runAndWait).
    std::function<void(QWidget *caller, const QString &program, const QStringList &arguments)> launcher;
    // The municipality picker for a new dictionary of the placeholder code "000000": returns the
    // modal result and leaves the choice in Current_Obec.
    std::function<int()> pickObec;
    void DatabaseToIni();
    // Connects, checks the version and the tables, creates the office record of a new dictionary and
    // reads the municipality's parameters. A failed connection passes its DbException on.
    void OpenICO();
    void OtestujData(bool &ok);
    void TestPrazdnOcU(bool &ok);
    void TestTriggers(bool &ok);

    // ---- Maintenance ----
    // Nothing without DetailEdit. A failure of the person repair, the flat numbers or the school
    // attendance is logged and shown, then thrown on as DbException; the districts and clearing
    // the request report their failure and the run goes on to reindexing.
    void Udrzba_RA();
    void UpdateAdresy(bool silent);
    void DeletePSD(bool silent);
    void Reindex_RA();
    // How long reindexing waits for a table another user holds before it reports the table (ms).
    int ReindexLockWaitMs = 10000;
    void DisableTriggers(bool &ok);
    void EnableTriggers();
    // The dictionary's table names, sorted, without views and the dictionary's own metadata.
    QStringList listTables();

    // ---- Report object ----
    Sestava *sestava() const { return m_sestava; }
    void SetSestavaStandardParam();
    void SestavaAppendOcuAdresa();
    QString ObceMesta() const;

    // ---- Program version ----
    const TSMVersionInfo &SMVersionInfo1() const { return m_version; }

    // ---- Shared state ----
    bool btn_OK = false;
    QString CallKUFrom;
    bool FirstLogin = true;
    bool TestDBVer = false;
    bool PrazdnyZoznVol = false;
    int Current_PocOby = 0;        // residents with permanent or temporary residence plus foreigners
    QStringList Tables;            // kept sorted
    QStringList PSC_StringList;

    QString DetailId, DetailKodObce, DetailICO;
    bool DetailEdit = false;
    QString DetailNazov, DetailNazovSkl, DetailNazMen, DetailNazMenSkl;
    QString DetailIdOkr, DetailOkres, DetailIdKr, DetailKraj, DetailVObce, DetailStatut;
    QString DetailPSC, DetailPSC_OcU, DetailPosta_OcU;
    QString DetailIdMatr;
    bool MatrikaAN = false;
    QString DetailKU;
    int DetailKUCount = 0;
    qint32 DetailIdAdresa = 0;
    bool DetailIdAdresaOK = false;
    QString DetailIdCObce, DetailNazCObce, DetailIdUlica, DetailNazUlica, DetailCisDomu, DetailCisOrien,
        DetailCisOrienZn, DetailPCD;
    // The version of the office record OcU (RowVersion) read with the values above: the settings
    // forms that write OcU back are refused when another user changed it since.
    QString DetailOcURowVer;

    QString Obyv512_Od, Obyv512Deti_Od;
    int OkrskyDef = 0;
    bool BytAkoCislo = false;
    bool Mensiny = false;
    bool Udrzba = false;
    QString Starosta;
    bool SkoCis = false;
    int SkoNazT = 0;
    QString KodSkoZ;
    bool SkoCudzB = false;

Q_SIGNALS:
    void raConnectionClosed();
    // Reindexing reconnected: the main window shows the logged-in user again (VypisUserName).
    void vypisUserName();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_recovering = false;
    void runWhenIdle(QObject *context, std::function<void()> work, int delay);
    // The named connection, opened again first when the server closed its idle link.
    static QSqlDatabase liveConnection(const QString &name);
    // A statement path reopened a connection: the module's others too, one log line, the counts.
    void connectionReopened(const QString &name);
    ConnectionSettings settingsFor(const QString &alias, const QString &user, const QString &password) const;
    ConnectionSettings loginSettings(const QString &user, const QString &password) const;
    void logAdd(const QString &text);
    void logEnd(const QString &text);
    void logUpdLast(const QString &text);
    void showError(const QString &text);
    // Runs one maintenance statement; its failure completes the log line, is shown and rethrown.
    void maintenanceStep(const QString &line, const QString &sql, bool silent);
    void residenceTest(const QString &sql, const QString &rc1, const QString &rc2, bool &found, bool &tpBez,
                       QString &cisByt);
    void fillCombo(QComboBox *combo, const QString &sql, const QString &id, QString &name);

    QString m_raUser;
    QString m_raPassword;
    Sestava *m_sestava = nullptr;
    TSMVersionInfo m_version;
};

extern TfDM *fDM;
