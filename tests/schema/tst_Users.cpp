/*
 * Tests the users, groups and rights of municipality dictionaries against a running server.
 * initTestCase creates municipalities A and B in a fresh data root. Most tests log in through
 * login(), which maps the typed name through LoginRoles, opens a newly numbered connection and
 * records its name so cleanupTestCase can close it. The tests share server state and depend on the
 * declaration order in which QTest runs them. adminEmptyPasswordUntilChanged stores the password
 * that admin() needs afterwards, and users created earlier (Citatel, Editor, Blokovany, Neaktivny)
 * are checked later. error() turns a failing statement into a DbError, and value() turns a row
 * into one string, so both compare directly.
 */
#include "DbCall.h"
#include "DbConnection.h"
#include "DbError.h"
#include "LocalServer.h"
#include "LoginRoles.h"
#include "SchemaTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <QUuid>

// Users, groups and rights of a municipality, enforced by the server: every test logs in as the
// dictionary's own users through the client's login mapping and lets the server refuse or allow.
class tst_Users : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void loginNames_data();
    void loginNames();
    void creationRolesAndGrants();
    void adminEmptyPasswordUntilChanged();
    void viewerAndEditorRights();
    void updateUser();
    void disabledUserHasNoRights();
    void userListBeforeLogin();
    void unsafeNamesNeverExecuted_data();
    void unsafeNamesNeverExecuted();
    void namesWithDiacritics();
    void otherMunicipalityShutOut();
    void maintenanceProcedures();
    void clerkCannotSwitchOffPersonChecks();
    void noClearPasswordInServerLog();

private:
    // A and B; create() builds their schemas as "obec_" plus the code.
    static QString codeA() { return QStringLiteral("599901"); }
    static QString codeB() { return QStringLiteral("599902"); }
    static DictionaryLocation location(const QString &code)
    {
        // The dictionary location under the test data path, used both to create a municipality and
        // to log in to it.
        return DictionaryLocator::locate(DictionaryLocator::municipalityPath(TestSupport::dataPath(), code));
    }
    static void create(const QString &code, const Secrets &secrets);
    QSqlDatabase login(const QString &name, const QString &password, const QString &code = codeA());
    static DbError error(QSqlDatabase db, const QString &sql);
    static QString value(QSqlDatabase db, const QString &sql);
    static QString getUser(QSqlDatabase db);
    // The client sends sp_CreateNewUser and sp_SetUserPassword a verifier computed from the
    // password and the installation secrets, never the clear password.
    static QString verifier(const QString &password) { return LoginRoles::verifier(password, Secrets::load()); }
    void createUser(const QString &name, const QString &password, bool edit, bool disabled = false);
    // Opens a new connection on each call. It works only after adminEmptyPasswordUntilChanged has
    // set m_adminPassword.
    QSqlDatabase admin() { return login(QStringLiteral("Admin"), m_adminPassword); }

    QTemporaryDir m_root;
    // Every connection opened, so cleanupTestCase can close them; the list's size also numbers new
    // connections so that names never repeat.
    QStringList m_connections;
    // Empty until adminEmptyPasswordUntilChanged changes A's administrator password.
    QString m_adminPassword;
};

void tst_Users::create(const QString &code, const Secrets &secrets)
{
    // Drops any leftover schema so a rerun starts clean, then runs the whole municipality creation
    // in order: database, connect, each configured step, finish.
    SchemaTestSupport::ensureCodeLists();
    TestSupport::dropSchema(QStringLiteral("obec_") + code);
    const CreatorConfig config = CreatorConfig::municipality();
    DictionaryCreator creator(config, location(code), 0, secrets);
    creator.createDatabase();
    creator.connect();
    for (const CreatorStep &step : config.steps)
        creator.runStep(step);
    creator.finish();
}

void tst_Users::initTestCase()
{
    QVERIFY(m_root.isValid());
    TestSupport::useFreshRoot(m_root);
    create(codeA(), Secrets::load());
    create(codeB(), Secrets::load());
}

void tst_Users::cleanupTestCase()
{
    // Only closes connections; schemas stay until create() drops them on the next run.
    for (const QString &name : std::as_const(m_connections))
        DbConnection::close(name);
}

QSqlDatabase tst_Users::login(const QString &name, const QString &password, const QString &code)
{
    // Named from the count so far, so the fourth login gets users_3. The name is recorded before
    // open, so cleanupTestCase closes it even when open throws.
    const QString connection = QStringLiteral("users_%1").arg(m_connections.size());
    m_connections << connection;
    return DbConnection::open(LoginRoles::forLogin(location(code), 0, name, password, Secrets::load()), connection);
}

DbError tst_Users::error(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // A default DbError means success, so callers test !isValid() for an allowed statement.
    if (q.exec(sql))
        return {};
    return DbError::fromSqlError(q.lastError(), db);
}

QString tst_Users::value(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // Reads only the first row. A failed query or an empty result gives "<error: ...>", which
    // fails any comparison and shows the server's text.
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<error: %1>").arg(q.lastError().text());
    QStringList values;
    for (int i = 0; i < q.record().count(); ++i)
        values << q.value(i).toString().trimmed();
    return values.join(QLatin1Char('|'));
}

QString tst_Users::getUser(QSqlDatabase db)
{
    // Column order is IsAdmin, IsBackup, IsPublic, IsPower; note that the v_Users query in
    // creationRolesAndGrants puts IsPower before IsPublic.
    return value(db, QStringLiteral("SELECT UserName, IsAdmin, IsBackup, IsPublic, IsPower FROM GetUser()"));
}

void tst_Users::createUser(const QString &name, const QString &password, bool edit, bool disabled)
{
    // Runs as A's administrator and always sets isPublic.
    DbCall(admin(), QStringLiteral("sp_CreateNewUser"))
        .set(QStringLiteral("UserName"), name)
        .set(QStringLiteral("Password"), verifier(password))
        .set(QStringLiteral("isEdit"), edit)
        .set(QStringLiteral("isPublic"), true)
        .set(QStringLiteral("Disabled"), disabled)
        .exec();
}

void tst_Users::loginNames_data()
{
    // A row with an empty role means the name is refused. Names are trimmed and lowercased behind
    // the prefix, and the administrator maps to adssys with no prefix.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("role");
    QTest::newRow("mixed case") << "Jana.Nova-2" << "obec_599901_jana.nova-2";
    QTest::newRow("blanks around") << "  Admin " << "obec_599901_admin";
    QTest::newRow("administrator") << "AdsSYS" << "adssys";
    // The role's name holds 63 bytes: 12 of them are the prefix "obec_599901_".
    QTest::newRow("51 letters") << QString(51, QLatin1Char('a')) << "obec_599901_" + QString(51, QLatin1Char('a'));
    QTest::newRow("52 letters") << QString(52, QLatin1Char('a')) << "";
    // Ľ takes two bytes in UTF-8, so Ľ plus 49 letters is 51 bytes, the same as 51 plain letters;
    // ĽĽ plus 48 letters is 52 bytes and is refused.
    QTest::newRow("diacritics count twice") << QStringLiteral("Ľ") + QString(49, QLatin1Char('a'))
                                            << QStringLiteral("obec_599901_ľ") + QString(49, QLatin1Char('a'));
    QTest::newRow("diacritics beyond the limit") << QStringLiteral("ĽĽ") + QString(48, QLatin1Char('a')) << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("quote") << "x\"; DROP ROLE adssys; --" << "";
    QTest::newRow("digit first") << "1jana" << "";
    QTest::newRow("diacritics") << QStringLiteral("Ľubica") << QStringLiteral("obec_599901_ľubica");
    QTest::newRow("blank inside") << "Jana Nová" << "";
}

void tst_Users::loginNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, role);
    QCOMPARE(LoginRoles::role(location(codeA()), typed), role);
    // The code-list dictionary maps PUBLIC to its own role, with no municipality prefix.
    QCOMPARE(LoginRoles::role(DictionaryLocator::locate(DictionaryLocator::codeListPath(TestSupport::dataPath())),
                              QStringLiteral("PUBLIC")),
             QStringLiteral("kodrix_public"));

    // An empty name reaches no server; an empty password is sent as the stand-in.
    QVERIFY_THROWS_EXCEPTION(DbException, login(QString(), QString()));
    const Secrets secrets = Secrets::load();
    // The password sent for an empty one comes from the loaded secrets, and the test requires that
    // value to be non-empty.
    QCOMPARE(LoginRoles::password(QString(), secrets), secrets.emptyPasswordStandIn);
    QVERIFY(!secrets.emptyPasswordStandIn.isEmpty());
}

void tst_Users::creationRolesAndGrants()
{
    // Registered as users_owner, which updateUser fetches by name, so this test must run before
    // it.
    QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("users_owner"), QStringLiteral("lindar14"),
                                                   QStringLiteral("obec_599901"));
    m_connections << QStringLiteral("users_owner");
    // A fresh dictionary has exactly Admin, AdsSys and Public; the flags are concatenated as
    // IsAdmin, IsBackup, IsPower, IsPublic.
    QCOMPARE(value(db, QStringLiteral("SELECT string_agg(Name || ':' || IsAdmin || IsBackup || IsPower || IsPublic, ' ' "
                                      "ORDER BY Name) FROM v_Users")),
             QStringLiteral("Admin:truetruetruetrue AdsSys:truetruetruetrue Public:falsefalsefalsetrue"));

    // PUBLIC: no CONNECT or TEMP, no EXECUTE on any routine, no table, no schema.
    QCOMPARE(value(db, QStringLiteral("SELECT has_database_privilege('public', 'lindar14', 'CONNECT'), "
                                      "has_database_privilege('public', 'lindar14', 'TEMP'), "
                                      "has_schema_privilege('public', 'obec_599901', 'USAGE')")),
             QStringLiteral("false|false|false"));
    // A null proacl means the default ACL, which grants EXECUTE to PUBLIC (grantee 0). A count of
    // zero therefore means every function of the schema has PUBLIC's EXECUTE revoked.
    QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM pg_proc p, aclexplode(coalesce(p.proacl, acldefault('f', p.proowner))) a "
                                      "WHERE p.pronamespace = 'obec_599901'::regnamespace AND a.grantee = 0")),
             QStringLiteral("0"));
    // Only the owner creates objects in the schema; the municipality's users may make temporary tables.
    QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM pg_roles r WHERE r.rolname LIKE 'obec\\_599901%' "
                                      "AND has_schema_privilege(r.oid, 'obec_599901', 'CREATE')")),
             QStringLiteral("0"));
    // The Public login may make a temporary table and read v_TP and linktokodrix.obce; CREATE in
    // the schema fails with 42501, insufficient privilege.
    QSqlDatabase pub = login(QStringLiteral("public"), Secrets::load().publicPassword);
    QCOMPARE(getUser(pub), QStringLiteral("Public|false|false|true|false"));
    QVERIFY(!error(pub, QStringLiteral("CREATE TEMP TABLE t_scratch (a int)")).isValid());
    QCOMPARE(error(pub, QStringLiteral("CREATE TABLE obec_599901.t_own (a int)")).sqlState, QStringLiteral("42501"));
    QVERIFY(!error(pub, QStringLiteral("SELECT count(*) FROM v_TP")).isValid());
    QVERIFY(!error(pub, QStringLiteral("SELECT count(*) FROM linktokodrix.obce")).isValid());

    // The code lists' user Public reads them and writes nothing.
    const DictionaryLocation kodrix = DictionaryLocator::locate(DictionaryLocator::codeListPath(TestSupport::dataPath()));
    m_connections << QStringLiteral("users_kodrix");
    QSqlDatabase codeLists = DbConnection::open(
        LoginRoles::forLogin(kodrix, 0, QStringLiteral("Public"), Secrets::load().publicPassword, Secrets::load()),
        QStringLiteral("users_kodrix"));
    // The code lists' Public reads skoly, but a write, or a read of the municipality's table
    // osoby, gets NoRight.
    QVERIFY(!error(codeLists, QStringLiteral("SELECT count(*) FROM skoly")).isValid());
    QCOMPARE(error(codeLists, QStringLiteral("INSERT INTO kraje (idkraj) VALUES ('8')")).sqlCode, int(DbError::NoRight));
    QCOMPARE(error(codeLists, QStringLiteral("SELECT count(*) FROM obec_599901.osoby")).sqlCode, int(DbError::NoRight));
}

void tst_Users::adminEmptyPasswordUntilChanged()
{
    // Logging in as ADMIN reaches the same role, and the initial empty password works.
    QSqlDatabase first = login(QStringLiteral("ADMIN"), QString());
    QCOMPARE(getUser(first), QStringLiteral("Admin|true|true|true|true"));
    // A value passed in the clear instead of a verifier is refused with code 2555.
    QCOMPARE(error(first, QStringLiteral("SELECT sp_SetUserPassword(UserName => 'Admin', Password => 'clear')")).sqlCode,
             2555);
    DbCall(first, QStringLiteral("sp_SetUserPassword"))
        .set(QStringLiteral("UserName"), QStringLiteral("admin"))
        .set(QStringLiteral("Password"), verifier(QStringLiteral("Nové heslo 1")))
        .exec();
    // The empty password no longer works. From here on, admin() uses the new password.
    QVERIFY_THROWS_EXCEPTION(DbException, login(QStringLiteral("Admin"), QString()));
    m_adminPassword = QStringLiteral("Nové heslo 1");
    QCOMPARE(getUser(admin()), QStringLiteral("Admin|true|true|true|true"));
}

void tst_Users::viewerAndEditorRights()
{
    createUser(QStringLiteral("Citatel"), QStringLiteral("c1"), false);
    // Editor has an empty password. GetUser below shows it in the backup and power groups, while
    // the viewer is public only.
    createUser(QStringLiteral("Editor"), QString(), true);
    QSqlDatabase viewer = login(QStringLiteral("citatel"), QStringLiteral("c1"));
    QSqlDatabase editor = login(QStringLiteral("EDITOR"), QString());
    QCOMPARE(getUser(viewer), QStringLiteral("Citatel|false|false|true|false"));
    QCOMPARE(getUser(editor), QStringLiteral("Editor|false|true|true|true"));

    // An allowed call may still fail for its arguments (a real event procedure), never for rights.
    struct Case { const char *sql; bool viewerMay; bool editorMay; bool rightsOnly = false; };
    // The WHERE false statements touch no rows but still need the privilege, so they test the
    // grant without changing data. rightsOnly marks calls that may fail on their arguments, where
    // only NoRight counts as a failure.
    const Case cases[] = {
        {"SELECT count(*) FROM v_TP", true, true},
        {"SELECT count(*) FROM osoby", true, true},
        {"SELECT udf_StrToInt('12a')", true, true},
        // The serial numbers' draw takes a lock, the birth check writes: no viewer runs them.
        {"SELECT Get_New_Stahov_PorCis(current_date)", false, true},
        {"SELECT fc_RA_Narodenie()", false, true, true},
        {"SELECT sp_RA_TP(RC1 => '800101')", false, true, true},
        {"UPDATE osoby SET meno = meno WHERE false", false, true},
        {"UPDATE psd SET kodsko = kodsko WHERE false", false, true},
        {"INSERT INTO psd SELECT * FROM psd WHERE false", false, true},
        {"DELETE FROM tp WHERE false", false, true},
        {"SELECT sp_Reindex(TableName => 'Osoby')", false, true},
        {"SELECT sp_EnableTriggers()", false, true},
        {"SELECT sp_DisableTriggers()", false, false},
        {"SELECT * FROM EmptyTables()", false, false},
        {"SELECT sp_DropUser(UserName => 'Citatel')", false, false},
        {"SELECT sp_UpdateUser(UserName => 'Citatel', isEdit => true)", false, false},
        {"SELECT sp_CreateNewUser(UserName => 'Novy', Password => 'SCRAM-SHA-256$4096:YQ==$YQ==:YQ==')", false, false},
    };
    for (const Case &c : cases) {
        const DbError v = error(viewer, QString::fromUtf8(c.sql));
        const DbError e = error(editor, QString::fromUtf8(c.sql));
        // A forbidden call must fail with exactly NoRight. An allowed rightsOnly call may fail
        // with anything else. Any other allowed call must succeed, and the message then shows the
        // server's text.
        for (const auto &[err, may] : {std::pair{v, c.viewerMay}, std::pair{e, c.editorMay}}) {
            if (!may)
                QVERIFY2(err.sqlCode == DbError::NoRight, c.sql);
            else if (c.rightsOnly)
                QVERIFY2(err.sqlCode != DbError::NoRight, c.sql);
            else
                QVERIFY2(!err.isValid(), qPrintable(QString::fromUtf8(c.sql) + QLatin1Char(' ') + err.serverText));
        }
    }

    // Every user changes his own password, nobody else's.
    QCOMPARE(error(viewer, QStringLiteral("SELECT sp_SetUserPassword(UserName => 'Editor', Password => '%1')")
                               .arg(verifier(QStringLiteral("x")))).sqlCode,
             int(DbError::NoRight));
    // The viewer's own change succeeds, and logging in with c2 proves that it took effect.
    QVERIFY(!error(viewer, QStringLiteral("SELECT sp_SetUserPassword(UserName => 'Citatel', Password => '%1')")
                               .arg(verifier(QStringLiteral("c2")))).isValid());
    QVERIFY(login(QStringLiteral("Citatel"), QStringLiteral("c2")).isOpen());

    // An existing name, in any letter case, is refused; so is the administrator's.
    QCOMPARE(error(admin(), QStringLiteral("SELECT sp_CreateNewUser(UserName => 'CITATEL', Password => '%1')")
                                .arg(verifier(QStringLiteral("x")))).sqlCode,
             2556);
    QCOMPARE(error(admin(), QStringLiteral("SELECT sp_CreateNewUser(UserName => 'adsSys', Password => '%1')")
                                .arg(verifier(QStringLiteral("x")))).sqlCode,
             2554);

    // Dropping a user ends his logins.
    createUser(QStringLiteral("Docasny"), QStringLiteral("d"), false);
    // Dropped by its uppercase name. A second drop then gets 2551, the code for a user not found.
    DbCall(admin(), QStringLiteral("sp_DropUser")).set(QStringLiteral("UserName"), QStringLiteral("DOCASNY")).exec();
    QVERIFY_THROWS_EXCEPTION(DbException, login(QStringLiteral("Docasny"), QStringLiteral("d")));
    QCOMPARE(error(admin(), QStringLiteral("SELECT sp_DropUser(UserName => 'Docasny')")).sqlCode, 2551);
}

void tst_Users::updateUser()
{
    createUser(QStringLiteral("Zmena"), QStringLiteral("z"), true);
    // Reuses the connection that creationRolesAndGrants opened; run on its own, this test finds no
    // such connection.
    QSqlDatabase owner = QSqlDatabase::database(QStringLiteral("users_owner"));
    const QString flags = QStringLiteral("SELECT IsBackup, IsPower, Logins_Disabled FROM v_Users WHERE Name = 'Zmena'");
    auto update = [&](bool edit, bool disabled) {
        // The name with blanks around it must still reach the user Zmena.
        DbCall(admin(), QStringLiteral("sp_UpdateUser"))
            .set(QStringLiteral("UserName"), QStringLiteral(" zmena "))
            .set(QStringLiteral("isEdit"), edit)
            .set(QStringLiteral("isPublic"), true)
            .set(QStringLiteral("Disabled"), disabled)
            .exec();
    };
    update(false, false);
    QCOMPARE(value(owner, flags), QStringLiteral("false|false|false"));
    // In Power but not in backup: only the backup group is added.
    QVERIFY(!error(owner, QStringLiteral("GRANT \"obec_599901:power\" TO obec_599901_zmena")).isValid());
    update(true, false);
    QCOMPARE(value(owner, flags), QStringLiteral("true|true|false"));
    update(true, false);   // unchanged: nothing to write, no error
    // Disabling refuses the user's login, and enabling again restores it.
    update(true, true);
    QCOMPARE(value(owner, flags), QStringLiteral("true|true|true"));
    QVERIFY_THROWS_EXCEPTION(DbException, login(QStringLiteral("Zmena"), QStringLiteral("z")));
    update(true, false);
    QVERIFY(login(QStringLiteral("Zmena"), QStringLiteral("z")).isOpen());

    const DbError missing = error(admin(), QStringLiteral("SELECT sp_UpdateUser(UserName => 'Nikto', isEdit => true)"));
    QCOMPARE(missing.sqlCode, 2551);
    QVERIFY(missing.serverText.contains(QStringLiteral("Používateľské meno Nikto v databáze nenájdené")));
    // Only roles of this municipality: the administrator and other municipalities' users are not found.
    QCOMPARE(error(admin(), QStringLiteral("SELECT sp_UpdateUser(UserName => 'adssys')")).sqlCode, 2551);
}

void tst_Users::disabledUserHasNoRights()
{
    createUser(QStringLiteral("Blokovany"), QStringLiteral("b"), true);
    QSqlDatabase db = login(QStringLiteral("Blokovany"), QStringLiteral("b"));
    QCOMPARE(getUser(db), QStringLiteral("Blokovany|false|true|true|true"));
    DbCall(admin(), QStringLiteral("sp_UpdateUser"))
        .set(QStringLiteral("UserName"), QStringLiteral("Blokovany"))
        .set(QStringLiteral("isEdit"), true)
        .set(QStringLiteral("Disabled"), true)
        .exec();
    // The session opened before the update loses every group flag at once, so rights apply per
    // statement, not per login.
    QCOMPARE(getUser(db), QStringLiteral("Blokovany|false|false|false|false"));

    // A user created disabled cannot log in at all.
    createUser(QStringLiteral("Neaktivny"), QStringLiteral("n"), false, true);
    QVERIFY_THROWS_EXCEPTION(DbException, login(QStringLiteral("Neaktivny"), QStringLiteral("n")));
}

// The login dialog's user list, read before anybody logs in through the user-list role: the
// active users' names and nothing else of the dictionary.
void tst_Users::userListBeforeLogin()
{
    auto open = [this](const QString &code, const Secrets &secrets) {
        ConnectionSettings s = LoginRoles::forUserList(location(code), 0, secrets);
        // With the schema cleared, every query must name obec_599901 itself. Connections are
        // numbered from the same list as login's.
        s.schema.clear();
        const QString connection = QStringLiteral("users_list_%1").arg(m_connections.size());
        m_connections << connection;
        return DbConnection::open(s, connection);
    };
    QSqlDatabase list = open(codeA(), Secrets::load());
    QCOMPARE(value(list, QStringLiteral("SELECT session_user")), QStringLiteral("obec_599901:userlist"));
    // lindar_login_names is aggregated without ORDER BY, so its rows must already come in the
    // order of the sorted, trimmed names from v_Users; disabled users and Public are excluded.
    QCOMPARE(value(list, QStringLiteral("SELECT string_agg(Name, ',') FROM obec_599901.lindar_login_names()")),
             value(admin(), QStringLiteral("SELECT string_agg(btrim(Name), ',' ORDER BY btrim(Name)) FROM v_Users "
                                           "WHERE NOT Logins_Disabled AND Name <> 'Public'")));
    // Wrapping the list in commas makes ",Admin," match whole names only. Blokovany was disabled
    // in disabledUserHasNoRights, and Neaktivny was created disabled.
    const QString names = value(list, QStringLiteral("SELECT ',' || string_agg(Name, ',') || ',' FROM obec_599901.lindar_login_names()"));
    QVERIFY2(names.contains(QStringLiteral(",Admin,")) && names.contains(QStringLiteral(",Citatel,")), qPrintable(names));
    for (const char *absent : {",Public,", ",Blokovany,", ",Neaktivny,"})
        QVERIFY2(!names.contains(QLatin1String(absent)), absent);

    // Nothing else of the dictionary (the code lists are readable by every role that may connect):
    // no table, view or other routine, no temporary table, no other municipality.
    for (const char *sql : {"SELECT count(*) FROM obec_599901.osoby", "SELECT count(*) FROM obec_599901.v_Users",
                            "SELECT * FROM obec_599901.GetUser()",
                            "SELECT obec_599901.udf_StrToInt('1')", "CREATE TEMP TABLE t_scratch (a int)",
                            "SELECT * FROM obec_599902.lindar_login_names()"})
        QVERIFY2(error(list, QString::fromUtf8(sql)).sqlCode == DbError::NoRight, sql);
    QCOMPARE(error(list, QStringLiteral("SELECT obec_599901.sp_CreateNewUser(UserName => 'x')")).sqlCode,
             int(DbError::NoRight));

    // Its password is the Public password of the installation.
    Secrets wrong = Secrets::load();
    wrong.publicPassword = QStringLiteral("iné heslo");
    // A changed public password in the secrets makes the user-list login fail.
    QVERIFY_THROWS_EXCEPTION(DbException, open(codeA(), wrong));
}

void tst_Users::unsafeNamesNeverExecuted_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote and statement") << "x\"; DROP ROLE \"obec_599901:power\"; --";
    QTest::newRow("single quote") << "o'brien";
    QTest::newRow("52 letters") << QString(52, QLatin1Char('b'));
    // 26 copies of ľ make 52 bytes, one over the limit.
    QTest::newRow("diacritics beyond the limit") << QStringLiteral("ľ").repeated(26);
    QTest::newRow("empty") << "";
    QTest::newRow("group name") << ":power";
}

void tst_Users::unsafeNamesNeverExecuted()
{
    QFETCH(QString, name);
    QSqlDatabase db = admin();
    // The role count before and after must match, and the power group must still exist exactly
    // once; this shows that a name carrying DROP ROLE ran nothing.
    const QString roles = value(db, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE 'obec\\_599901%'"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT sp_CreateNewUser(UserName => :n, Password => :p, isEdit => true)"));
    q.bindValue(QStringLiteral(":n"), name);
    q.bindValue(QStringLiteral(":p"), verifier(QStringLiteral("x")));
    // Bound parameters pass each name as data, so the procedure itself must refuse it: 2554 on
    // creation, 2551 on update.
    QVERIFY(!q.exec());
    QCOMPARE(DbError::fromSqlError(q.lastError(), db).sqlCode, 2554);
    QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE 'obec\\_599901%'")), roles);
    QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'obec_599901:power'")),
             QStringLiteral("1"));
    q.prepare(QStringLiteral("SELECT sp_UpdateUser(UserName => :n, isEdit => false)"));
    q.bindValue(QStringLiteral(":n"), name);
    QVERIFY(!q.exec());
    QCOMPARE(DbError::fromSqlError(q.lastError(), db).sqlCode, 2551);
}

void tst_Users::namesWithDiacritics()
{
    // Letters with diacritics, up to what the server's role name holds; the login maps the name in
    // any letter case.
    const QString longest = QStringLiteral("Ľ") + QString(49, QLatin1Char('a'));
    for (const QString &name : {QStringLiteral("Ľubica"), longest}) {
        createUser(name, QStringLiteral("heslo"), true);
        QVERIFY(login(name.toUpper(), QStringLiteral("heslo")).isOpen());
        QCOMPARE(value(admin(), QStringLiteral("SELECT count(*) FROM v_Users WHERE Name = '%1'").arg(name)), QStringLiteral("1"));
        // Dropped after each check, so the loop leaves no user behind.
        DbCall(admin(), QStringLiteral("sp_DropUser")).set(QStringLiteral("UserName"), name).exec();
    }
    // One byte more: the message says why.
    const DbError e = error(admin(), QStringLiteral("SELECT sp_CreateNewUser(UserName => 'ĽĽ%1', Password => '%2')")
                                         .arg(QString(48, QLatin1Char('a')), verifier(QStringLiteral("x"))));
    QCOMPARE(e.sqlCode, 2554);
    QVERIFY2(e.serverText.contains(QStringLiteral("je príliš dlhé: databázový server pripúšťa najviac 51 znakov bez "
                                                  "diakritiky (znak s diakritikou sa počíta za dva)")),
             qPrintable(e.serverText));
}

void tst_Users::otherMunicipalityShutOut()
{
    // A user of B: his name means nothing in A, and his own login reads nothing of A.
    QSqlDatabase adminB = login(QStringLiteral("Admin"), QString(), codeB());
    DbCall(adminB, QStringLiteral("sp_CreateNewUser"))
        .set(QStringLiteral("UserName"), QStringLiteral("Susedka"))
        .set(QStringLiteral("Password"), verifier(QStringLiteral("s")))
        .set(QStringLiteral("isEdit"), true)
        .exec();
    QVERIFY_THROWS_EXCEPTION(DbException, login(QStringLiteral("Susedka"), QStringLiteral("s"), codeA()));
    QSqlDatabase b = login(QStringLiteral("Susedka"), QStringLiteral("s"), codeB());
    for (const char *sql : {"SELECT count(*) FROM obec_599901.osoby", "SELECT count(*) FROM obec_599901.v_Users",
                            "SELECT * FROM obec_599901.GetUser()", "DELETE FROM obec_599901.tp"})
        QCOMPARE(error(b, QString::fromUtf8(sql)).sqlCode, int(DbError::NoRight));
    // B's administrator cannot reach A's users either.
    QCOMPARE(error(adminB, QStringLiteral("SELECT sp_DropUser(UserName => 'Citatel')")).sqlCode, 2551);
    QCOMPARE(error(adminB, QStringLiteral("SELECT obec_599901.sp_DropUser(UserName => 'Citatel')")).sqlCode,
             int(DbError::NoRight));
    // Connecting as B's user with A's schema first on the path is refused too.
    ConnectionSettings s = LoginRoles::forLogin(location(codeA()), 0, QStringLiteral("x"), QStringLiteral("s"), Secrets::load());
    s.user = LoginRoles::role(location(codeB()), QStringLiteral("Susedka"));
    m_connections << QStringLiteral("users_cross");
    QVERIFY_THROWS_EXCEPTION(DbException, DbConnection::open(s, QStringLiteral("users_cross")));
}

void tst_Users::maintenanceProcedures()
{
    QSqlDatabase db = admin();
    // The triggers are switched off so the raw inserts below pass without trigger checks.
    QVERIFY(!error(db, QStringLiteral("SELECT sp_DisableTriggers()")).isValid());
    QCOMPARE(value(db, QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("true"));
    for (const char *sql : {
             "INSERT INTO ocu (kodobce, okrskydef) VALUES ('599901', 0)",
             "INSERT INTO castiobc (idcobce, nazcobce) VALUES ('0001', 'Stred')",
             "INSERT INTO adresy (idadresa, idobce, idcobce, cisdomu, okrsok) VALUES (1, '599901', '0001', 10, 5)",
             "INSERT INTO osoby (rc1, rc2, priezv, meno, tp, pp, zp, ctp) VALUES "
             "('800101', '1234', '  Cudzinec', ' Jan', false, false, false, false), "
             "('800101', '1235', 'Novak', 'Peter', true, false, false, false)",
             "INSERT INTO ctp (rc1, rc2, idadresa) VALUES ('800101', '1234', 1)",
             "INSERT INTO psd (rc1, rc2, obdod) VALUES ('800101', '1235', '01.09.2020')"})
        QVERIFY2(!error(db, QString::fromUtf8(sql)).isValid(), sql);

    // Flags follow the residences, names are trimmed, a person without residence goes.
    QVERIFY(!error(db, QStringLiteral("SELECT sp_Udrzba_Osoby()")).isValid());
    QCOMPARE(value(db, QStringLiteral("SELECT string_agg(rc2 || ':' || priezv || ':' || meno || ':' || tp || ctp, ' ') FROM osoby")),
             QStringLiteral("1234:Cudzinec:Jan:falsetrue"));

    // Power switches the triggers on again; computed districts are assigned anew, typed ones stay.
    QSqlDatabase editor = login(QStringLiteral("Editor"), QString());
    QVERIFY(!error(editor, QStringLiteral("SELECT sp_EnableTriggers()")).isValid());
    QCOMPARE(value(db, QStringLiteral("SELECT lindar_triggers_disabled()")), QStringLiteral("false"));
    // With okrskydef 0, the address's okrsok 5 is reassigned to 1. After okrskydef is set to 2 and
    // okrsok to 7, the same call keeps 7.
    QVERIFY(!error(editor, QStringLiteral("SELECT sp_Okrsky_Def()")).isValid());
    QCOMPARE(value(db, QStringLiteral("SELECT okrsok FROM adresy")), QStringLiteral("1"));
    QVERIFY(!error(db, QStringLiteral("SELECT sp_DisableTriggers()")).isValid());
    QVERIFY(!error(db, QStringLiteral("UPDATE ocu SET okrskydef = 2")).isValid());
    QVERIFY(!error(db, QStringLiteral("UPDATE adresy SET okrsok = 7")).isValid());
    QVERIFY(!error(db, QStringLiteral("SELECT sp_EnableTriggers()")).isValid());
    QVERIFY(!error(editor, QStringLiteral("SELECT sp_Okrsky_Def()")).isValid());
    QCOMPARE(value(db, QStringLiteral("SELECT okrsok FROM adresy")), QStringLiteral("7"));

    // The office row: its code is set, or the row is made.
    QVERIFY(!error(db, QStringLiteral("SELECT sp_DisableTriggers()")).isValid());
    // The row for 599901 already exists, so the count stays 1.
    QVERIFY(!error(editor, QStringLiteral("SELECT sp_UPSERT_OcU(IdObce => '599901')")).isValid());
    QCOMPARE(value(db, QStringLiteral("SELECT count(*) || ':' || min(kodobce) FROM ocu")), QStringLiteral("1:599901"));

    // Emptying before a restore (administrators only, with the triggers off as the restore has them).
    QCOMPARE(value(db, QStringLiteral("SELECT OK FROM EmptyTables()")), QStringLiteral("true"));
    QCOMPARE(value(db, QStringLiteral("SELECT (SELECT count(*) FROM osoby) + (SELECT count(*) FROM adresy) + "
                                      "(SELECT count(*) FROM ctp) + (SELECT count(*) FROM ocu) + "
                                      "(SELECT count(*) FROM castiobc) + (SELECT count(*) FROM psd)")),
             QStringLiteral("0"));
    QVERIFY(!error(db, QStringLiteral("SELECT sp_UPSERT_OcU(IdObce => '599901')")).isValid());
    QCOMPARE(value(db, QStringLiteral("SELECT count(*) || ':' || min(kodobce) FROM ocu")), QStringLiteral("1:599901"));
    QVERIFY(!error(db, QStringLiteral("SELECT sp_EnableTriggers()")).isValid());
    // The name is a view, not a table, so the call fails with 42P01, undefined table.
    QCOMPARE(error(db, QStringLiteral("SELECT sp_Reindex(TableName => 'v_TP')")).sqlState, QStringLiteral("42P01"));
}

void tst_Users::clerkCannotSwitchOffPersonChecks()
{
    // The register's own code writes past the person checks under a mark any session could set
    // for itself; set by a clerk in her own session, it lets nothing past them.
    QSqlDatabase owner = TestSupport::adminConnection(QStringLiteral("users_owner"), QStringLiteral("lindar14"),
                                                      QStringLiteral("obec_599901"));
    // The owner inserts a deceased 700101/1111, a living father 700101/2222 and a son referring to
    // him.
    for (const char *sql : {"INSERT INTO vyradum (rc1, rc2, priezv, meno, datumr) VALUES ('700101', '1111', 'Zosnulý', 'Ján', '2020-01-01')",
                            "INSERT INTO osoby (rc1, rc2, priezv, meno) VALUES ('700101', '2222', 'Otec', 'Pavol')",
                            "INSERT INTO osoby (rc1, rc2, priezv, meno, otecrc1, otecrc2) "
                            "VALUES ('050505', '5555', 'Syn', 'Peter', '700101', '2222')"})
        QVERIFY2(!error(owner, QString::fromUtf8(sql)).isValid(), sql);
    createUser(QStringLiteral("Referentka"), QStringLiteral("r"), true);
    QSqlDatabase clerk = login(QStringLiteral("Referentka"), QStringLiteral("r"));
    QCOMPARE(getUser(clerk), QStringLiteral("Referentka|false|true|true|true"));
    // The mark is set both ways; set_config with false is session-wide like SET, and neither may
    // open the checks.
    for (const char *mark : {"SET lindar.osoby_self_write = on", "SELECT set_config('lindar.osoby_self_write', 'on', false)"}) {
        QVERIFY2(!error(clerk, QString::fromUtf8(mark)).isValid(), mark);
        // A deceased person's number, as a new person and as a corrected number: refused (2531).
        QCOMPARE(error(clerk, QStringLiteral("INSERT INTO osoby (rc1, rc2, priezv, meno) VALUES ('700101', '1111', 'Iný', 'Ján')"))
                     .sqlCode,
                 2531);
        QCOMPARE(error(clerk, QStringLiteral("UPDATE osoby SET rc2 = '1111' WHERE rc1 = '700101' AND rc2 = '2222'")).sqlCode,
                 2531);
    }
    // The register's own rewrites still pass: a corrected number reaches the child's reference,
    // and the maintenance runs.
    QVERIFY(!error(clerk, QStringLiteral("UPDATE osoby SET rc2 = '3333' WHERE rc1 = '700101' AND rc2 = '2222'")).isValid());
    QCOMPARE(value(owner, QStringLiteral("SELECT otecrc2 FROM osoby WHERE rc1 = '050505'")), QStringLiteral("3333"));
    QVERIFY(!error(clerk, QStringLiteral("SELECT sp_Udrzba_Osoby()")).isValid());
    // Neither remaining person has a residence row, so maintenance removes both. The vyradum row
    // is deleted afterwards by the owner.
    QCOMPARE(value(owner, QStringLiteral("SELECT count(*) FROM osoby WHERE rc1 IN ('700101', '050505')")), QStringLiteral("0"));
    QVERIFY(!error(owner, QStringLiteral("DELETE FROM vyradum WHERE rc1 = '700101'")).isValid());
}

void tst_Users::noClearPasswordInServerLog()
{
    // Twelve characters of a random UUID make the passwords and the marker unique per run, so text
    // from an older log cannot match.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString publicPassword = QStringLiteral("Pub-") + tag;
    const QString adminPassword = QStringLiteral("Adm-") + tag;
    const QString userPassword = QStringLiteral("Usr-") + tag;
    const QString changedPassword = QStringLiteral("Chg-") + tag;
    const QString marker = QStringLiteral("log-marker-") + tag;

    QSqlDatabase owner = TestSupport::adminConnection(QStringLiteral("users_log"));
    m_connections << QStringLiteral("users_log");
    QVERIFY(!error(owner, QStringLiteral("ALTER SYSTEM SET log_statement = 'all'")).isValid());
    QVERIFY(!error(owner, QStringLiteral("SELECT pg_reload_conf()")).isValid());
    // Gives the reloaded configuration time to take effect before the statements that are meant to
    // be logged.
    QThread::msleep(500);
    // Its destructor restores log_statement even when a check leaves the test early.
    struct Reset {
        QSqlDatabase db;
        ~Reset() { error(db, QStringLiteral("ALTER SYSTEM RESET log_statement")); error(db, QStringLiteral("SELECT pg_reload_conf()")); }
    } reset{owner};

    // A third municipality, created with known public and initial administrator passwords, so both
    // can be looked for in the log.
    Secrets secrets = Secrets::load();
    secrets.publicPassword = publicPassword;
    secrets.adminInitialPassword = adminPassword;
    const QString code = QStringLiteral("599903");
    create(code, secrets);
    QSqlDatabase db = login(QStringLiteral("Admin"), adminPassword, code);
    DbCall(db, QStringLiteral("sp_CreateNewUser"))
        .set(QStringLiteral("UserName"), QStringLiteral("Heslar"))
        .set(QStringLiteral("Password"), LoginRoles::verifier(userPassword, secrets))
        .exec();
    QVERIFY(login(QStringLiteral("Heslar"), userPassword, code).isOpen());
    DbCall(db, QStringLiteral("sp_SetUserPassword"))
        .set(QStringLiteral("UserName"), QStringLiteral("Heslar"))
        .set(QStringLiteral("Password"), LoginRoles::verifier(changedPassword, secrets))
        .exec();
    QVERIFY(login(QStringLiteral("Heslar"), changedPassword, code).isOpen());
    QVERIFY(login(QStringLiteral("Public"), publicPassword, code).isOpen());
    // The marker is the last statement, so finding it means the earlier ones were written too.
    QVERIFY(!error(db, QStringLiteral("SELECT '%1'").arg(marker)).isValid());

    const QString logDir = LocalServer(LocalServerConfig::fromSettings(TestSupport::dataPath(), Secrets::load().adminPassword))
                               .clusterDir() + QStringLiteral("/log");
    QString log;
    QElapsedTimer wait;
    wait.start();
    // Rereads every log file each pass, every 200 ms, for up to 10 seconds, until the marker
    // shows.
    while (!log.contains(marker) && wait.elapsed() < 10000) {
        log.clear();
        for (const QFileInfo &f : QDir(logDir).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                log += QString::fromUtf8(file.readAll());
        }
        if (!log.contains(marker))
            QThread::msleep(200);
    }
    QVERIFY2(log.contains(marker), "the statements were not logged");
    // Proves the procedure calls themselves were logged before checking that none of the four
    // passwords appears.
    QVERIFY(log.contains(QStringLiteral("sp_CreateNewUser"), Qt::CaseInsensitive));
    for (const QString &password : {publicPassword, adminPassword, userPassword, changedPassword})
        QVERIFY2(!log.contains(password), qPrintable(password));
}

QTEST_MAIN(tst_Users)
#include "tst_Users.moc"
