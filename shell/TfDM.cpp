/*
 * The data module manages three named SQL connections and, once the server went away, reopens them
 * on the clerk's next key or mouse press or through the accessors. Follow-up work is deferred
 * until the logged-in connection is idle. The constructor marks the connections recoverable,
 * installs an application-wide event filter and a reopen handler; the destructor undoes these
 * before closing. Every form fetches a connection through an accessor that revives an open but
 * dropped link. The module also keeps the shared current values, with snapshot and restore around
 * pickers, and stores them from list rows and finds them again. It further supplies the lists'
 * SELECT texts and thin wrappers over the report object.
 */
#include "TfDM.h"

#include "DbError.h"
#include "DialogService.h"
#include "DictionaryLocator.h"
#include "GridModel.h"
#include "IniFile.h"
#include "Installation.h"
#include "ListConnections.h"
#include "LoginRoles.h"
#include "LindarVersionBlock.h"
#include "Secrets.h"
#include "Sestava.h"
#include "TMainForm.h"
#include "TPoctyVlakno.h"
#include "ZqFunctions.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>

// Set by each constructor and cleared only by the destructor of the instance it points to.
TfDM *fDM = nullptr;

TfDM::TfDM(QObject *parent) : QObject(parent), m_version(LindarVersionBlock())
{
    setObjectName(QStringLiteral("fDM"));
    m_sestava = new Sestava(this);
    fDM = this;
    // The main window shows the logged-in user again whenever the module reconnected.
    if (MainForm)
        connect(this, &TfDM::vypisUserName, MainForm, &TMainForm::VypisUserName, Qt::UniqueConnection);
    // Filtering on the application object sees presses in every window, which is how any action
    // can trigger recovery. Without an application instance, nothing is installed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    // The module's connections recover by themselves before a statement (DbConnection::ensureLive).
    for (const QString &name : {raConnectionName(), kodrixConnectionName(), adsSysConnectionName()})
        DbConnection::setRecoverable(name, true);
    // The handler captures this; the destructor removes it first, so no reopen can call into a
    // destroyed module.
    DbConnection::setReopenedHandler([this](const QString &name) { connectionReopened(name); });
}

TfDM::~TfDM()
{
    // The order matters: the handler is removed, then the connections are unmarked as recoverable,
    // then each existing one is closed.
    DbConnection::setReopenedHandler({});
    for (const QString &name : {raConnectionName(), kodrixConnectionName(), adsSysConnectionName()})
        DbConnection::setRecoverable(name, false);
    for (const QString &name : {raConnectionName(), kodrixConnectionName(), adsSysConnectionName()})
        if (QSqlDatabase::contains(name))
            DbConnection::close(name);
    // A newer module that replaced fDM keeps its pointer.
    if (fDM == this)
        fDM = nullptr;
}

// ---- Connections ----

// Every form takes the connection here right before its statements: a link that the server
// closed meanwhile is opened again first (DbConnection::ensureLive), so the statement runs.
QSqlDatabase TfDM::RAConnection() const
{
    return liveConnection(raConnectionName());
}

QSqlDatabase TfDM::KodrixConnection() const
{
    return liveConnection(kodrixConnectionName());
}

QSqlDatabase TfDM::AdsSysConnection() const
{
    return liveConnection(adsSysConnectionName());
}

QSqlDatabase TfDM::liveConnection(const QString &name)
{
    // The false argument does not open a closed connection. A closed or unknown name is returned
    // as is, and only an open link is checked and revived.
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isOpen())
        DbConnection::ensureLive(db);
    return db;
}

bool TfDM::isConnected(const QString &connectionName)
{
    // contains is tested first, so a name never added reports false without being looked up.
    return QSqlDatabase::contains(connectionName) && QSqlDatabase::database(connectionName, false).isOpen();
}

bool TfDM::isRAConnected() const
{
    return isConnected(raConnectionName());
}

QString TfDM::adsIniPath()
{
    return Installation::filePath(QStringLiteral("ads.ini"));
}

QString TfDM::DataBasePath(const QString &DBName)
{
    // ads.ini is loaded afresh on every call; nothing is cached.
    IniFile ini(adsIniPath());
    ini.load();
    return ini.value(QStringLiteral("Databases"), DBName);
}

int TfDM::connType() const
{
    // Any setting other than 1 maps to 0; for example, ConnType 2 gives 0, as does a missing main
    // window.
    return MainForm && MainForm->ConnType == 1 ? 1 : 0;
}

ConnectionSettings TfDM::settingsFor(const QString &alias, const QString &user, const QString &password) const
{
    const DictionaryLocation location = DictionaryLocator::locate(DataBasePath(alias));
    if (!location.isValid()) {
        DbError e = DbError::connectionFailure(QStringLiteral("no dictionary for alias ") + alias);
        e.aceCode = DbError::NoDatabase;
        // An alias that locates no dictionary is thrown as a connection failure with aceCode
        // NoDatabase, before anything is opened.
        throw DbException(e);
    }
    ConnectionSettings s = ConnectionSettings::forDictionary(location, connType(), user, password);
    s.applicationName = QStringLiteral("Lindar");
    return s;
}

// A login as typed: the name maps to the municipality's role, an empty password to the stand-in.
ConnectionSettings TfDM::loginSettings(const QString &user, const QString &password) const
{
    const DictionaryLocation location = DictionaryLocator::locate(DataBasePath(QStringLiteral("Lindar")));
    if (!location.isValid()) {
        DbError e = DbError::connectionFailure(QStringLiteral("no dictionary for alias Lindar"));
        e.aceCode = DbError::NoDatabase;
        throw DbException(e);
    }
    // Unlike settingsFor, the typed name and password go through LoginRoles with the loaded
    // secrets rather than straight into the settings.
    ConnectionSettings s = LoginRoles::forLogin(location, connType(), user, password, Secrets::load());
    s.applicationName = QStringLiteral("Lindar");
    return s;
}

void TfDM::RAConnect(const QString &user, const QString &password)
{
    // An open link is closed through closeRAConnection, which also clears the stored password and
    // the municipality details and emits raConnectionClosed.
    if (isRAConnected())
        closeRAConnection();
    DbConnection::open(loginSettings(user, password), raConnectionName());
    // The credentials are stored only after open succeeded, so a failed login never keeps the
    // typed name or password.
    m_raUser = user.trimmed();
    m_raPassword = password;
    RAConnectionAfterConnect();
}

void TfDM::RAReconnect()
{
    // Unlike closeRAConnection, this keeps the password and the details and emits nothing; the
    // stored credentials are reused.
    if (QSqlDatabase::contains(raConnectionName())) {
        DbConnection::close(raConnectionName());
        RAConnectionAfterDisconnect();
    }
    DbConnection::open(loginSettings(m_raUser, m_raPassword), raConnectionName());
    RAConnectionAfterConnect();
}

bool TfDM::hasBrokenConnection() const
{
    for (const QString &name : {raConnectionName(), kodrixConnectionName(), adsSysConnectionName()})
        if (DbConnection::isBroken(name))
            return true;
    return false;
}

bool TfDM::RecoverConnections()
{
    QStringList broken;
    for (const QString &name : {raConnectionName(), kodrixConnectionName(), adsSysConnectionName()})
        if (DbConnection::isBroken(name))
            broken << name;
    // Nothing broken means success without touching any connection.
    if (broken.isEmpty())
        return true;
    // A recovery already under way (re-entered from the event filter or a nested press) reports
    // false instead of reopening twice.
    if (m_recovering)
        return false;
    // While m_recovering is set, connectionReopened returns at once, so the reopens below log one
    // line only, here.
    m_recovering = true;
    try {
        // The first failing reopen ends the loop; the connections after it are not tried.
        for (const QString &name : std::as_const(broken))
            DbConnection::reopen(name);
    } catch (const DbException &) {
        // Told once, by the statement of the action that needs the server (its form's box).
        m_recovering = false;
        return false;
    }
    logAdd(QStringLiteral("Spojenie s databázovým serverom bolo obnovené"));
    // The press or key that found the link closed is still being handled, and what follows it
    // (its release) waits in the queue: the panels are refreshed once the program is idle, never
    // by running the event loop here.
    if (MainForm && broken.contains(raConnectionName()))
        whenIdle(MainForm, [this] {
            Q_EMIT vypisUserName();
            if (MainForm && isMunicipalityLoggedIn())
                TPoctyVlakno::Execute(*MainForm);
        });
    m_recovering = false;
    return true;
}

void TfDM::whenIdle(QObject *context, std::function<void()> work)
{
    runWhenIdle(context, std::move(work), 0);
}

void TfDM::runWhenIdle(QObject *context, std::function<void()> work, int delay)
{
    // The QPointer drops the work if the module is destroyed while waiting. Passing context to
    // singleShot drops it when the context is gone.
    QPointer<TfDM> self(this);
    QTimer::singleShot(delay, context, [self, context, work = std::move(work)]() mutable {
        if (!self)
            return;
        // A form's statement or transaction is under way on the connection (its progress window
        // lets the screen repaint meanwhile): the work waits for it to end.
        if (QSqlDatabase::contains(raConnectionName())
            && DbConnection::isBusy(QSqlDatabase::database(raConnectionName(), false))) {
            // A busy connection retries every 50 ms with no limit; only the first attempt runs
            // with the caller's delay, 0 from whenIdle.
            self->runWhenIdle(context, std::move(work), 50);
            return;
        }
        work();
    });
}

void TfDM::connectionReopened(const QString &name)
{
    if (m_recovering)
        return;
    m_recovering = true;
    // The module's other connections went with the same server: opened again now as well.
    bool ra = name == raConnectionName();
    for (const QString &other : {raConnectionName(), kodrixConnectionName(), adsSysConnectionName()}) {
        if (other == name || !DbConnection::isBroken(other))
            continue;
        try {
            DbConnection::reopen(other);
            ra = ra || other == raConnectionName();
        } catch (const DbException &) {
            // Its own next statement tells.
        }
    }
    m_recovering = false;
    // A statement is about to run: the line neither takes the place of a line its form announced
    // nor moves the log; the counts follow once the statement is done. The login is the same, so
    // the rights stand.
    if (MainForm)
        MainForm->ListBoxLogAddLine(QStringLiteral("Spojenie s databázovým serverom bolo obnovené"));
    if (MainForm && ra && isMunicipalityLoggedIn())
        whenIdle(MainForm, [this] {
            // Conditions are checked again at run time, since a logout or disconnect may happen
            // before the program is idle.
            if (MainForm && isMunicipalityLoggedIn() && isRAConnected())
                TPoctyVlakno::Execute(*MainForm);
        });
}

bool TfDM::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The press that closes a message box answers the box (often the one telling that the server
    // went away): it is no new action, and the failure it answers is told once. Any other press
    // opens again what the server closed, before the action it starts reads or writes.
    if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && !m_recovering && watched->isWidgetType()
        && !qobject_cast<QMessageBox *>(static_cast<QWidget *>(watched)->window()) && hasBrokenConnection())
        RecoverConnections();
    // The event is always passed on, so the press is handled normally after any reopening.
    return QObject::eventFilter(watched, event);
}

void TfDM::passwordChanged(const QString &user, const QString &password)
{
    // The comparison trims the given name and ignores case; for example, " abc " matches a stored
    // "ABC". Any other user's change is ignored.
    if (user.trimmed().compare(m_raUser, Qt::CaseInsensitive) != 0)
        return;
    m_raPassword = password;
    // Both the private copy used by RAReconnect and the public RAPassword take the new password.
    RAPassword = password;
}

void TfDM::RAConnectionAfterConnect()
{
    if (MainForm)
        MainForm->Current_User = m_raUser.trimmed();
    // A session for the first list, connected now and with the catalog of the residents' views
    // read (the lists the clerks open first), so that the first list opens at once.
    ListConnections::prepare(RAConnection(), {QStringLiteral("SELECT * FROM v_TP_PP_cTP_Dist LIMIT 0"),
                                              QStringLiteral("SELECT 'a'::text < 'b'::text")});
}

void TfDM::RAConnectionAfterDisconnect()
{
    // Leaving edit mode and clearing the rights run even without a main window; the panels are
    // hidden only when one exists.
    DetailEdit = false;
    if (MainForm) {
        MainForm->ClearRights();
        MainForm->pnlUserHead->hide();
        MainForm->pnlUserName->hide();
    }
}

void TfDM::closeRAConnection()
{
    // The password and the details are cleared and the signal emitted even when no connection
    // existed.
    if (QSqlDatabase::contains(raConnectionName())) {
        DbConnection::close(raConnectionName());
        RAConnectionAfterDisconnect();
    }
    m_raPassword.clear();
    ClearPublicDetails();
    Q_EMIT raConnectionClosed();
}

void TfDM::RADisconnect()
{
    // The path is logged before closing, and only when a link was open.
    if (isRAConnected())
        logAdd(QStringLiteral("Odpájam databázu ") + DataBasePath(QStringLiteral("Lindar")));
    closeRAConnection();
    if (MainForm)
        MainForm->SetCaption();
}

void TfDM::KodrixConnect()
{
    // An open connection is left as is; nothing is reconnected.
    if (isConnected(kodrixConnectionName()))
        return;
    DbConnection::open(settingsFor(QStringLiteral("Kodrix"), QStringLiteral("adssys"), Secrets::load().adminPassword),
                       kodrixConnectionName());
}

void TfDM::AdsSysConnect()
{
    if (isConnected(adsSysConnectionName()))
        return;
    // A set path is located directly, bypassing the alias lookup of settingsFor.
    if (!AdsSysConnectPath.isEmpty()) {
        const DictionaryLocation location = DictionaryLocator::locate(AdsSysConnectPath);
        ConnectionSettings s = ConnectionSettings::forDictionary(location, connType(), QStringLiteral("adssys"),
                                                                 Secrets::load().adminPassword);
        s.applicationName = QStringLiteral("Lindar");
        DbConnection::open(s, adsSysConnectionName());
        return;
    }
    DbConnection::open(settingsFor(QStringLiteral("Lindar"), QStringLiteral("adssys"), Secrets::load().adminPassword),
                       adsSysConnectionName());
}

void TfDM::KodrixDisconnect()
{
    if (QSqlDatabase::contains(kodrixConnectionName()))
        DbConnection::close(kodrixConnectionName());
}

void TfDM::AdsSysDisconnect()
{
    if (QSqlDatabase::contains(adsSysConnectionName()))
        DbConnection::close(adsSysConnectionName());
}

void TfDM::ZatvorVsetkoOkremRA()
{
    KodrixDisconnect();
    AdsSysDisconnect();
}

// ---- Log list and messages ----

void TfDM::logAdd(const QString &text)
{
    // The log helpers silently do nothing without a main window.
    if (MainForm)
        MainForm->ListBoxLogAdd(text);
}

void TfDM::logEnd(const QString &text)
{
    if (MainForm)
        MainForm->ListBoxLogUpdLastEnd(text);
}

void TfDM::logUpdLast(const QString &text)
{
    if (MainForm)
        MainForm->ListBoxLogUpdLast(text);
}

void TfDM::showError(const QString &text)
{
    DialogService::instance().error(MainForm, QStringLiteral("Chyba"), text);
}

// ---- Picker and current-record protocols ----

int TfDM::Pick(const std::function<int()> &showList)
{
    // The whole set of current values is copied by value before the list opens.
    const TfDMCurrentValues before = currentValues();
    // btn_OK is not part of the snapshot, so it keeps whatever the list left in it.
    btn_OK = true;
    int result = QDialog::Rejected;
    try {
        result = showList();
    } catch (...) {
        currentValues() = before;
        throw;
    }
    if (result != QDialog::Accepted)
        currentValues() = before;
    return result;
}

namespace {

bool hasRow(const GridModel &list, int row)
{
    return row >= 0 && row < list.rowCount();
}

QString text(const GridModel &list, int row, const QString &field)
{
    // A NULL cell gives an empty string; any other value is converted and trimmed.
    const QVariant v = list.value(row, field);
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

void TfDM::SaveCurrentKU(const GridModel &list, int row)
{
    if (!hasRow(list, row))
        return;
    Current_KU = text(list, row, QStringLiteral("idKU"));
    Current_KUNaz = text(list, row, QStringLiteral("NazSkS"));
}

void TfDM::SaveCurrentObec(const GridModel &list, int row)
{
    if (!hasRow(list, row))
        return;
    Current_Obec = text(list, row, QStringLiteral("idObce"));
    // Storing a municipality also overwrites the district id and name from the same row.
    Current_ObecNaz = text(list, row, QStringLiteral("Obec"));
    Current_Okr = text(list, row, QStringLiteral("idOkres"));
    Current_OkrNaz = text(list, row, QStringLiteral("Okres"));
}

void TfDM::SaveCurrentOkr(const GridModel &list, int row)
{
    if (!hasRow(list, row))
        return;
    Current_Okr = text(list, row, QStringLiteral("idOkres"));
    Current_OkrNaz = text(list, row, QStringLiteral("NazSkS"));
}

void TfDM::SaveCurrentKr(const GridModel &list, int row)
{
    if (hasRow(list, row))
        Current_Kr = text(list, row, QStringLiteral("idKraj"));
}

void TfDM::SaveCurrentIdUlica(const GridModel &list, int row)
{
    if (hasRow(list, row))
        Current_IdUlica = text(list, row, QStringLiteral("idUlica"));
}

void TfDM::SaveCurrentIdCastiObce(const GridModel &list, int row)
{
    if (hasRow(list, row))
        Current_IdCObce = text(list, row, QStringLiteral("IdCObce"));
}

void TfDM::SaveCurrentPCD(const GridModel &list, int row)
{
    if (hasRow(list, row))
        Current_PCD = text(list, row, QStringLiteral("PCD"));
}

void TfDM::SaveCurrentIdAdr(const GridModel &list, int row)
{
    if (hasRow(list, row))
        Current_IdAdr = list.value(row, QStringLiteral("IdAdresa")).toInt();
}

void TfDM::SaveCurrentRC(const GridModel &list, int row)
{
    if (!hasRow(list, row))
        return;
    Current_RC1 = text(list, row, QStringLiteral("RC1"));
    Current_RC2 = text(list, row, QStringLiteral("RC2"));
}

void TfDM::SaveCurrentDPr(const GridModel &list, int row)
{
    if (hasRow(list, row))
        Current_DatPrihl = list.value(row, QStringLiteral("DatPrihl")).toDate();
}

int TfDM::locate(const GridModel &list, const QStringList &fields, const QVariantList &values, bool partial)
{
    return list.locate(fields, values, partial);
}

int TfDM::LocateCurrentKU(const GridModel &list) const
{
    return locate(list, {QStringLiteral("idKU")}, {Current_KU}, false);
}

int TfDM::LocateCurrentKUByName(const GridModel &list) const
{
    return locate(list, {QStringLiteral("NazSkS")}, {DetailNazov}, false);
}

int TfDM::LocateCurrentKUByIdObce(const GridModel &list) const
{
    return locate(list, {QStringLiteral("IdObce")}, {Current_Obec}, false);
}

int TfDM::LocateCurrentObec(const GridModel &list) const
{
    if (!Current_Obec.isEmpty())
        return locate(list, {QStringLiteral("idObce")}, {Current_Obec}, false);
    if (!Current_OkrNaz.trimmed().isEmpty()) {
        // Without an id, name and district are matched by prefix, with a fallback to the name
        // alone. For example, with Current_Obec empty and Current_OkrNaz set, a row starting with
        // both names wins. If there is none, the first row whose Obec starts with Current_ObecNaz
        // is taken.
        const int row = locate(list, {QStringLiteral("Obec"), QStringLiteral("Okres")}, {Current_ObecNaz, Current_OkrNaz}, true);
        if (row >= 0)
            return row;
    }
    return locate(list, {QStringLiteral("Obec")}, {Current_ObecNaz}, true);
}

int TfDM::LocateCurrentOkr(const GridModel &list) const
{
    if (!Current_Okr.isEmpty())
        return locate(list, {QStringLiteral("idOkres")}, {Current_Okr}, false);
    return locate(list, {QStringLiteral("NazSkS")}, {Current_OkrNaz}, false);
}

int TfDM::LocateCurrentKr(const GridModel &list) const
{
    return locate(list, {QStringLiteral("idKraj")}, {Current_Kr}, false);
}

int TfDM::LocateCurrentIdUlica(const GridModel &list) const
{
    return locate(list, {QStringLiteral("idUlica")}, {Current_IdUlica}, false);
}

int TfDM::LocateCurrentIdCastiObce(const GridModel &list) const
{
    return locate(list, {QStringLiteral("IdCObce")}, {Current_IdCObce}, false);
}

int TfDM::LocateCurrentPCD(const GridModel &list) const
{
    return locate(list, {QStringLiteral("PCD")}, {Current_PCD}, false);
}

int TfDM::LocateCurrentIdAdr(const GridModel &list) const
{
    // The id is compared as text, so an unset address (0) is searched as "0".
    return locate(list, {QStringLiteral("IdAdresa")}, {QString::number(Current_IdAdr)}, false);
}

int TfDM::LocateCurrentRC(const GridModel &list) const
{
    if (Current_RC2.trimmed().isEmpty())
        return locate(list, {QStringLiteral("RC1")}, {Current_RC1}, false);
    // A list with a combined RC column is searched by the joined form; for example, RC1 "123456"
    // and RC2 "7890" search for "123456/7890".
    if (list.query().columnIndex(QStringLiteral("RC")) >= 0)
        return locate(list, {QStringLiteral("RC")}, {Current_RC1.trimmed() + QLatin1Char('/') + Current_RC2.trimmed()}, false);
    return locate(list, {QStringLiteral("RC1"), QStringLiteral("RC2")}, {Current_RC1, Current_RC2}, false);
}

int TfDM::LocateCurrentRCDatPr(const GridModel &list) const
{
    // Prefix matching applies to all three fields, the date of registration included.
    return locate(list, {QStringLiteral("RC1"), QStringLiteral("RC2"), QStringLiteral("DatPrihl")},
                  {Current_RC1, Current_RC2, Current_DatPrihl}, true);
}

QString TfDM::kuSelect()
{
    // These column names are the ones SaveCurrentKU, SaveCurrentObec and SaveCurrentOkr read, so
    // renaming a column breaks storing from those lists.
    return QStringLiteral("SELECT idKU, NazSkS, Okres, idObce, Obec FROM v_Kodrix_KatUz");
}

QString TfDM::obceSelect()
{
    return QStringLiteral("SELECT idObce, Obec, PSC, idOkres, Okres FROM v_Kodrix_Obce");
}

QString TfDM::krajeSelect()
{
    return QStringLiteral("SELECT idKraj, NazKraj, Akr FROM v_Kodrix_Kraje");
}

QString TfDM::okresySelect()
{
    return QStringLiteral("SELECT idOkres, NazSkS, Akr, IdKraj, NazKraj FROM v_Kodrix_Okresy");
}

QString TfDM::uliceSelect()
{
    // The LEFT JOIN keeps streets without a part of the municipality. NazUlicaMen is empty unless
    // OcU_Mensiny() is true.
    return QStringLiteral("SELECT ul.IdUlica, ul.NazUlica, ul.TypU, ul.IdCObce, co.NazCObce, ul.LenACO, "
                          "OcU_Mensiny() AS Mensiny, "
                          "CASE WHEN OcU_Mensiny() THEN lindar_txt(ul.NazUlicaMen) ELSE '' END AS NazUlicaMen "
                          "FROM Ulice ul LEFT JOIN CastiObc co ON co.IdCObce = ul.IdCObce");
}

QString TfDM::castiObceSelect()
{
    return QStringLiteral("SELECT IdCObce, NazCObce, TrPor, cKU, NazSkS, LenAKU, Mensiny, NazCObceMen FROM v_Casti_Obce");
}

QString TfDM::adresySelect()
{
    return QStringLiteral("SELECT IdAdresa, IdCObce, NazCObce, TrPor, CisDomu, IdUlice, NazUlica, CisOrien, "
                          "CisOrienZn, PCD, Adresa, CObce_Obec FROM v_Adresy");
}

// ---- Report object ----

void TfDM::SetSestavaStandardParam()
{
    // The report's standard parameters come from the logged-in municipality's status and name.
    m_sestava->SetSestavaStandardParam({DetailStatut, DetailNazov});
}

void TfDM::SestavaAppendOcuAdresa()
{
    // Adresa_OcU returns an optional, so the report may receive no address.
    m_sestava->SestavaAppendOcuAdresa(Adresa_OcU());
}

QString TfDM::ObceMesta() const
{
    return Sestava::ObceMesta(DetailStatut);
}
