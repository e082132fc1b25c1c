/*
 * Builds a benchmark database and fills it with a synthetic register. A Workspace supplies the
 * data folder and an empty installation root. prepareDictionaries starts the local server and
 * creates the code-list and municipality dictionaries. generate then replaces the municipality's
 * register in one transaction, using SQL scripts that read their sizes from a one-row temporary
 * parameter table, so the script needs no bindings. runGenerated ties these steps together for a
 * benchmark's main: it parses the count, opens the connection, generates, runs the body and turns
 * exceptions into exit codes. absentBirthNumbers finds ten-digit numbers divisible by 11 that the
 * generated Osoby lacks.
 */
#include "BenchData.h"

#include "CreatorConfig.h"
#include "DbConnection.h"
#include "DbError.h"
#include "DbTransaction.h"
#include "DictionaryCreator.h"
#include "DictionaryInfo.h"
#include "DictionaryLocator.h"
#include "LocalServer.h"
#include "Secrets.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace BenchData {

namespace {

// Runs one statement without parameters. A failure becomes a DbException carrying the driver's
// error, so a step inside generate leaves before the transaction's commit.
void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

// Prepares the statement and binds each map entry by its placeholder name, e.g. ":psc". An empty
// map runs the statement as prepared. Failures throw like exec.
void bound(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        throw DbException(DbError::fromSqlError(q.lastError(), db));
}

} // namespace

// Does nothing when the dictionary at path already exists, so repeated runs reuse it. Otherwise it
// creates the database, connects to it, runs the configuration's steps in their listed order and
// then calls finish.
void createDictionary(const CreatorConfig &config, const QString &path)
{
    DictionaryCreator creator(config, DictionaryLocator::locate(path), 0, Secrets::load());
    if (creator.dictionaryExists())
        return;
    creator.createDatabase();
    creator.connect();
    for (const CreatorStep &step : config.steps)
        creator.runStep(step);
    creator.finish();
}

namespace {

// Names of the generated register: Slovak first names and surnames, streets and parts.
const char *const kNames = R"SQL(
CREATE TEMP TABLE bench_names ON COMMIT DROP AS SELECT
    ARRAY['Ján','Peter','Jozef','Michal','Martin','Tomáš','Marek','Lukáš','Juraj','Milan','Pavol','Štefan',
          'Ľubomír','Dušan','Vladimír','Miroslav','Ondrej','Matej','Filip','Šimon']::text[] AS men,
    ARRAY['Mária','Anna','Zuzana','Katarína','Eva','Jana','Lucia','Monika','Veronika','Martina','Ľudmila',
          'Helena','Soňa','Dagmar','Alžbeta','Terézia','Simona','Kristína','Barbora','Ema']::text[] AS women,
    ARRAY['Horváth','Kováč','Varga','Tóth','Nagy','Baláž','Szabó','Molnár','Novák','Lukáč','Gajdoš','Kollár',
          'Hudák','Oravec','Švec','Polák','Kučera','Bartoš','Mráz','Sloboda','Kráľ','Rusnák','Vlček','Čierny']::text[] AS surnames,
    ARRAY['Hlavná','Školská','Záhradná','Krátka','Dlhá','Mlynská','Poľná','Lipová','Agátová','Jarná','Hviezdoslavova',
          'Štúrova','Nová','Cintorínska','Pod Hájom','Družstevná','Slnečná','Lúčna','Potočná','Kostolná',
          'Orgovánová','Jabloňová','Hurbanova','Kalinčiakova','Partizánska','SNP','Sadová','Horná','Dolná','Ružová']::text[] AS streets,
    ARRAY['Dolná Ves','Horná Ves','Stred','Kopanice','Záhradky']::text[] AS parts;
)SQL";

// This script runs statement by statement and reads every size from bench_params. bench_people
// holds inhabitants + inhabitants / 20 people: those with i up to inhabitants go to Osoby, the
// rest only to vyradum. From 1954 on, rc2 is the remainder that makes rc1 followed by rc2
// divisible by 11, plus 11 times j, the index among people sharing rc1. For example, rc1 900101
// gives 9001010000 mod 11 = 4, so rc2 is 0007 for j = 0 and 0018 for j = 1.
const char *const kRegister = R"SQL(
INSERT INTO castiobc (idcobce, nazcobce, trpor, cku)
SELECT lpad(i::text, 4, '0'), (SELECT parts[i] FROM bench_names), i, (SELECT idku FROM bench_params) FROM generate_series(1, 5) i;

INSERT INTO ulice (idulica, nazulica, idcobce)
SELECT lpad(i::text, 4, '0'),
       (SELECT streets[1 + (i - 1) % 30] FROM bench_names) || CASE WHEN i > 30 THEN ' ' || ((i - 1) / 30 + 1) ELSE '' END,
       lpad((1 + (i - 1) % 5)::text, 4, '0')
  FROM generate_series(1, (SELECT streets FROM bench_params)) i;

-- Addresses: every street has its houses; every fifth address lies in a part without street.
INSERT INTO adresy (idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd, okrsok, idku)
SELECT i, (SELECT kodobce FROM bench_params), lpad((1 + (i - 1) % 5)::text, 4, '0'), i,
       CASE WHEN i % 5 = 0 THEN NULL ELSE lpad((1 + (i - 1) % (SELECT streets FROM bench_params))::text, 4, '0') END,
       CASE WHEN i % 5 = 0 THEN NULL ELSE 1 + (i - 1) / (SELECT streets FROM bench_params) END,
       CASE WHEN i % 17 = 0 THEN 'a' END,
       (SELECT psc FROM bench_params), lpad(i::text, 10, '0'), 1 + i % 6, (SELECT idku FROM bench_params)
  FROM generate_series(1, (SELECT addresses FROM bench_params)) i;

INSERT INTO ocu (kodobce, vobci, idadresa, okrskydef, starosta) VALUES ((SELECT kodobce FROM bench_params), 'v obci', 1, 0, 'Ján Starosta');

-- Persons: birth dates from 1925 on, women with month + 50, ten-digit birth numbers divisible
-- by 11 from 1954 on.
CREATE TEMP TABLE bench_people ON COMMIT DROP AS
WITH born AS (
    SELECT i, DATE '1925-01-01' + ((i::bigint * 7919) % 35000)::integer AS datnar, i % 2 = 1 AS woman
      FROM generate_series(1, (SELECT inhabitants + inhabitants / 20 FROM bench_params)) i),
coded AS (
    SELECT i, datnar, woman,
           to_char(datnar, 'YY') || lpad((extract(month FROM datnar)::integer + CASE WHEN woman THEN 50 ELSE 0 END)::text, 2, '0')
           || to_char(datnar, 'DD') AS rc1
      FROM born),
numbered AS (
    SELECT *, row_number() OVER (PARTITION BY rc1 ORDER BY i) - 1 AS j FROM coded)
SELECT i, datnar, woman, rc1,
       CASE WHEN datnar < DATE '1954-01-01' THEN lpad(j::text, 3, '0')
            ELSE lpad(((11 - (rc1::bigint * 10000) % 11) % 11 + 11 * j)::text, 4, '0') END AS rc2
  FROM numbered;

INSERT INTO osoby (rc1, rc2, titulpred, priezv, meno, rodeny, datnar, zahrnar, statnar, okresnar, miestonar,
                   narodnost, pohlavie, rodstav, trest, svojpravny, obcansr, obcaneu, tp, pp, zp, ctp)
SELECT p.rc1, p.rc2, CASE WHEN p.i % 23 = 0 THEN 'Ing.' WHEN p.i % 31 = 0 THEN 'Mgr.' END,
       n.surnames[1 + p.i % 24] || CASE WHEN p.woman THEN 'ová' ELSE '' END,
       CASE WHEN p.woman THEN n.women[1 + (p.i / 2) % 20] ELSE n.men[1 + (p.i / 2) % 20] END,
       n.surnames[1 + (p.i / 7) % 24] || CASE WHEN p.woman THEN 'ová' ELSE '' END,
       p.datnar, p.i % 97 = 0, CASE WHEN p.i % 97 = 0 THEN 'Česká republika' ELSE 'Slovenská republika' END,
       'Prvý', 'Dolná Obec', 'slovenská', CASE WHEN p.woman THEN 'Z' ELSE 'M' END,
       (p.i % 5)::text, 0, true, p.i % 50 <> 0, p.i % 50 = 0,
       p.i % 100 < 85, p.i % 100 BETWEEN 80 AND 94, p.i % 100 = 3, p.i % 50 = 0
  FROM bench_people p, bench_names n
 WHERE p.i <= (SELECT inhabitants FROM bench_params);

-- Residences belong to the inhabitants of Osoby only (the rest of the people are archive rows).
-- Permanent residences (85 %), 1 in 200 without address; temporary residences (15 %, a third
-- of them besides a permanent one); foreigners (2 %); stays abroad (1 %); only of the living
-- (the deceased are in the archive alone, as the references of the register require).
INSERT INTO tp (rc1, rc2, idadresa, cisbyt, tp_bez, datprihl, prvetp, prtp_obec, prtp_okres, vzdel, dovod, porcis)
SELECT p.rc1, p.rc2, CASE WHEN p.i % 200 = 7 THEN 1 ELSE 1 + p.i % (SELECT addresses FROM bench_params) END,
       CASE WHEN p.i % 3 = 0 THEN (1 + p.i % 40)::text END, p.i % 200 = 7,
       DATE '2000-01-01' + (p.i % 9000), p.i % 4 = 0,
       -- A residence without address was cancelled at an address of the municipality itself.
       CASE WHEN p.i % 200 = 7 THEN 'Dolná Obec' WHEN p.i % 4 <> 0 THEN 'Iná Obec' END,
       CASE WHEN p.i % 4 <> 0 THEN 'Druhý' END, 1, 2, 1 + p.i % 900
  FROM bench_people p WHERE p.i % 100 < 85 AND p.i <= (SELECT inhabitants FROM bench_params);

INSERT INTO pp (rc1, rc2, idadresa, cisbyt, datprihl, pp_do, tp_obec, tp_cisdomu, tp_okres)
SELECT p.rc1, p.rc2, 1 + (p.i * 7) % (SELECT addresses FROM bench_params), CASE WHEN p.i % 2 = 0 THEN (1 + p.i % 12)::text END,
       DATE '2015-01-01' + (p.i % 3000), DATE '2020-01-01' + (p.i % 3000), 'Iná Obec', (p.i % 300)::text, 'Druhý'
  FROM bench_people p WHERE p.i % 100 BETWEEN 80 AND 94 AND p.i <= (SELECT inhabitants FROM bench_params);

INSERT INTO ctp (rc1, rc2, idadresa, tp_bez, volby, volbyep, prvevolbyep)
SELECT p.rc1, p.rc2, 1 + (p.i * 11) % (SELECT addresses FROM bench_params), false, p.i % 3 = 0, p.i % 4 = 0, '2019'
  FROM bench_people p WHERE p.i % 50 = 0 AND p.i <= (SELECT inhabitants FROM bench_params);

INSERT INTO zp (rc1, rc2, obec, stat, pobytod, pobytdo)
SELECT p.rc1, p.rc2, 'Wien', 'Rakúsko', DATE '2020-01-01' + (p.i % 1000), DATE '2024-01-01' + (p.i % 1000)
  FROM bench_people p WHERE p.i % 100 = 3 AND p.i <= (SELECT inhabitants FROM bench_params);

-- The archive: ended permanent residences (10 %), ended temporary residences (5 %), the deceased (5 %).
INSERT INTO vyradtp (rc1, rc2, priezv, meno, datnar, pohlavie, tp_datprihl, tp_datskonc, tp_bez, tp_obec, tp_cast,
                     tp_ulica, tp_cisdomu, tp_cisorien, tp_okres, prvetp, nvtp_obec, nvtp_okres, nvtp_zahr,
                     porcis_prist, porcis_odst)
SELECT p.rc1, p.rc2, o.priezv, o.meno, p.datnar, o.pohlavie, DATE '1995-01-01' + (p.i % 3000),
       DATE '2005-01-01' + (p.i % 3000), false, 'Dolná Obec', (SELECT parts[1 + p.i % 5] FROM bench_names),
       (SELECT streets[1 + p.i % 30] FROM bench_names), p.i % 500, 1 + p.i % 40, 'Prvý', false,
       CASE WHEN p.i % 9 = 0 THEN 'Wien' ELSE 'Iná Obec' END, 'Druhý', p.i % 9 = 0, 1 + p.i % 700, 1 + p.i % 800
  FROM bench_people p JOIN osoby o ON o.rc1 = p.rc1 AND o.rc2 = p.rc2 WHERE p.i % 10 = 1;

INSERT INTO vyradpp (rc1, rc2, priezv, meno, datnar, pp_datprihl, pp_do, pp_datskonc, pp_obec, pp_cast, pp_ulica,
                     pp_cisdomu, pp_cisorien, tp_obec)
SELECT p.rc1, p.rc2, o.priezv, o.meno, p.datnar, DATE '2001-01-01' + (p.i % 3000), DATE '2010-01-01' + (p.i % 3000),
       DATE '2009-01-01' + (p.i % 3000), 'Dolná Obec', (SELECT parts[1 + p.i % 5] FROM bench_names),
       (SELECT streets[1 + p.i % 30] FROM bench_names), p.i % 500, 1 + p.i % 40, 'Iná Obec'
  FROM bench_people p JOIN osoby o ON o.rc1 = p.rc1 AND o.rc2 = p.rc2 WHERE p.i % 20 = 2;

INSERT INTO vyradum (rc1, rc2, priezv, meno, datnar, datumr, miestoumr, tp_datprihl, tp_bez, tp_obec, tp_cast,
                     tp_ulica, tp_cisdomu, tp_okres, prvetp, porcis)
SELECT p.rc1, p.rc2, n.surnames[1 + p.i % 24] || CASE WHEN p.woman THEN 'ová' ELSE '' END,
       CASE WHEN p.woman THEN n.women[1 + (p.i / 2) % 20] ELSE n.men[1 + (p.i / 2) % 20] END, p.datnar,
       greatest(p.datnar + 365, DATE '2000-01-01' + (p.i % 8000)), 'Dolná Obec', p.datnar + 30, false, 'Dolná Obec',
       n.parts[1 + p.i % 5], n.streets[1 + p.i % 30], p.i % 500, 'Prvý', false, 1 + p.i % 600
  FROM bench_people p, bench_names n
 WHERE p.i > (SELECT inhabitants FROM bench_params);

-- School attendance: every child born from 2006 on from the school year it turned 6, a third of
-- them with a change of school four years later; 1 in 7 schools typed by hand, 1 in 40 postponed.
INSERT INTO psd (rc1, rc2, obdod, druh, rucne, nazov, obec, ulica, psc, stat, zahr)
SELECT p.rc1, p.rc2, make_date(extract(year FROM p.datnar)::integer + 6 + k, 9, 1),
       CASE WHEN p.i % 40 = 0 AND k = 0 THEN 2 ELSE 0 END, p.i % 7 = 0,
       'Základná škola ' || (1 + p.i % 3)::text, 'Dolná Obec', 'Školská ' || (1 + p.i % 3)::text, '90001',
       'Slovenská republika', false
  FROM bench_people p, (VALUES (0), (4)) AS v(k)
 WHERE p.datnar >= DATE '2006-01-01' AND p.i <= (SELECT inhabitants FROM bench_params) AND (k = 0 OR p.i % 3 = 0);
)SQL";

} // namespace

// Asks the local server of dataPath to be running, using the administrator password from the
// secrets. A failure throws std::runtime_error with the reported text.
void startServer(const QString &dataPath)
{
    LocalServer server(LocalServerConfig::fromSettings(dataPath, Secrets::load().adminPassword));
    QString error;
    if (!server.ensureRunning(&error))
        throw std::runtime_error(error.toStdString());
}

void prepareDictionaries(const QString &dataPath, const QString &kodObce)
{
    // The server is started first because both dictionaries below are created through it. The code
    // lists come before the municipality's dictionary.
    startServer(dataPath);
    createDictionary(CreatorConfig::codeLists(), DictionaryLocator::codeListPath(dataPath));
    createDictionary(CreatorConfig::municipality(), DictionaryLocator::municipalityPath(dataPath, kodObce));
}

void generate(const QSqlDatabase &db, const QString &kodObce, const Counts &counts)
{
    // One address per 25 inhabitants, at least 10: 100000 inhabitants give 4000 addresses, and 100
    // give 10.
    const int addresses = qMax(10, counts.inhabitants / 25);
    // One street per 30 addresses, kept between 5 and 150: 4000 addresses give 133 streets, 40
    // give 5 and 9000 give 150.
    const int streets = qMax(5, qMin(150, addresses / 30));
    // These are the script parameters. idku is "8" plus the code's last five characters, so 599999
    // gives 899999. The same map fills bench_params below.
    const QVariantMap values{{QStringLiteral(":kodobce"), kodObce}, {QStringLiteral(":psc"), QStringLiteral("90001")},
                             {QStringLiteral(":idku"), QStringLiteral("8") + kodObce.right(5)},
                             {QStringLiteral(":inhabitants"), counts.inhabitants},
                             {QStringLiteral(":addresses"), addresses}, {QStringLiteral(":streets"), streets}};
    // Everything up to commit is one transaction: a throw from any step leaves before commit. The
    // ON COMMIT DROP temporary tables live only until the transaction ends.
    DbTransaction transaction(db);
    // In PostgreSQL the replica role keeps ordinary triggers, foreign-key checks included, from
    // firing. LOCAL limits this to the current transaction.
    exec(db, QStringLiteral("SET LOCAL session_replication_role = replica"));
    // Empties the register tables so the generated rows replace the old ones. vyradzp, vpreukaz,
    // okrsky, okr_def and budovy are only emptied, because the script writes none of them.
    for (const char *table : {"vyradum", "vyradtp", "vyradpp", "vyradzp", "psd", "vpreukaz", "zp", "ctp", "pp", "tp",
                              "osoby", "okrsky", "okr_def", "budovy", "ocu", "adresy", "ulice", "castiobc"})
        exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));

    // The municipality in the code lists, with its district, region, post office and cadastral area.
    bound(db, QStringLiteral("INSERT INTO linktokodrix.kraje (idkraj, nazkraj, nazsks, akr) "
                             "VALUES ('1', 'Bratislavský kraj', 'Bratislavský', 'BA') ON CONFLICT DO NOTHING"), {});
    // ON CONFLICT DO NOTHING keeps code-list rows that already exist, so another run over the same
    // code lists adds nothing.
    bound(db, QStringLiteral("INSERT INTO linktokodrix.okresy (idokres, nazpls, nazsks, akr) "
                             "VALUES ('101', 'Okres Prvý', 'Prvý', 'P1') ON CONFLICT DO NOTHING"), {});
    bound(db, QStringLiteral("INSERT INTO linktokodrix.obce (idobce, nazpls, idokres, idkraj, psc, mesto1) "
                             "VALUES (:kodobce, 'Dolná Obec', '101', '1', :psc, '0') ON CONFLICT DO NOTHING"),
          {{QStringLiteral(":kodobce"), kodObce}, {QStringLiteral(":psc"), QStringLiteral("90001")}});
    bound(db, QStringLiteral("INSERT INTO linktokodrix.posty (psc, dposta) VALUES (:psc, 'Dolná Obec') ON CONFLICT DO NOTHING"),
          {{QStringLiteral(":psc"), QStringLiteral("90001")}});
    // Takes idku from values so that this cadastral area matches the one the script reads from
    // bench_params.
    bound(db, QStringLiteral("INSERT INTO linktokodrix.katuz (idku, nazsks, idobce) VALUES (:idku, 'Dolná Obec', :kodobce) "
                             "ON CONFLICT DO NOTHING"),
          {{QStringLiteral(":idku"), values.value(QStringLiteral(":idku"))}, {QStringLiteral(":kodobce"), kodObce}});

    // The names table must exist before kRegister, which reads its arrays. It is dropped at
    // commit.
    exec(db, QString::fromUtf8(kNames));
    // A single row of parameters. The script's statements are sent without bindings and read their
    // sizes from this table by subselect.
    exec(db, QStringLiteral("CREATE TEMP TABLE bench_params (kodobce text, psc text, idku text, inhabitants integer, "
                            "addresses integer, streets integer) ON COMMIT DROP"));
    bound(db, QStringLiteral("INSERT INTO bench_params VALUES (:kodobce, :psc, :idku, :inhabitants, :addresses, :streets)"),
          values);
    // Splits the script at each semicolon that ends a line and sends the pieces in order. Later
    // inserts read rows of earlier ones, such as bench_people and osoby.
    for (const QString &statement : QString::fromUtf8(kRegister).split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        // Skips the whitespace left after the last semicolon.
        if (!statement.trimmed().isEmpty())
            exec(db, statement);
    }
    // Commits the rows; the temporary tables are dropped here.
    transaction.commit();
    // Runs after the commit so the planner's statistics reflect the generated volume.
    exec(db, QStringLiteral("ANALYZE"));
}

// With no path given, the workspace owns a fresh folder under /tmp and the server in it. Otherwise
// it works in the given data path and leaves that server running.
Workspace::Workspace(const QString &givenDataPath)
    : m_temporary(QStringLiteral("/tmp/lindar-bench-XXXXXX")), m_own(givenDataPath.isEmpty())
{
    // m_root is built before the body runs, so the variable points at an empty folder before open
    // or the destructor load the secrets. The variable stays set for the whole process.
    qputenv("LINDAR_ROOT", m_root.path().toUtf8());
    m_dataPath = m_own ? m_temporary.path() : givenDataPath;
    if (m_own)   // the server may run as another user: it must be able to enter the folder
        QFile::setPermissions(m_dataPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

// Stops the server only for a folder the workspace owns, and a failed stop is ignored. The body
// runs before the QTemporaryDir members are destroyed, so the server stops before its folder is
// removed.
Workspace::~Workspace()
{
    if (!m_own)
        return;
    LocalServer server(LocalServerConfig::fromSettings(m_dataPath, Secrets::load().adminPassword));
    QString error;
    server.stop(&error);
}

// Calls prepareDictionaries on every call, leaving existing dictionaries as they are. Then it
// connects to the municipality as adssys with the administrator password, under connectionName.
QSqlDatabase Workspace::open(const QString &kodObce, const QString &connectionName)
{
    prepareDictionaries(m_dataPath, kodObce);
    const DictionaryLocation location = DictionaryLocator::locate(DictionaryLocator::municipalityPath(m_dataPath, kodObce));
    return DbConnection::open(
        ConnectionSettings::forDictionary(location, 0, QStringLiteral("adssys"), Secrets::load().adminPassword),
        connectionName);
}

} // namespace BenchData

namespace BenchData {

// arguments.at(0) is the program. For example, "bench 5000 /data" generates 5000 inhabitants in
// /data, while "bench" alone generates the default 100000 in a temporary folder.
int runGenerated(const QStringList &arguments, const QString &usage,
                 const std::function<void(const QSqlDatabase &db, QTextStream &out)> &body,
                 const QString &connectionName)
{
    QTextStream out(stdout), err(stderr);
    Counts counts;
    if (arguments.size() > 1)
        counts.inhabitants = arguments.at(1).toInt();
    // A non-numeric count (toInt gives 0), a zero or negative count, or more than two arguments
    // prints the usage and returns 2.
    if (counts.inhabitants <= 0 || arguments.size() > 3) {
        err << "usage: " << usage << '\n';
        return 2;
    }
    Workspace workspace(arguments.size() > 2 ? arguments.at(2) : QString());
    // Every run generates the same municipality code.
    const QString kodObce = QStringLiteral("599999");
    int status = 0;
    try {
        {
            // db lives in this inner block so that no handle to the named connection remains when
            // it is closed below.
            QSqlDatabase db = workspace.open(kodObce, connectionName);
            generate(db, kodObce, counts);
            body(db, out);
        }
        // Reached only when opening, generating and the body all succeed.
        DbConnection::close(connectionName);
    } catch (const DbException &e) {
        // Database failures print the server's text and other std::exception types print what();
        // both return exit code 1.
        err << e.error().serverText << '\n';
        status = 1;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        status = 1;
    }
    // The workspace is destroyed after this point, which stops an owned server.
    return status;
}

// Walks days 1 to 28 of yymm and suffixes 0000 to 9999 in order. It keeps each ten-digit number
// divisible by 11 that has no Osoby row, stopping once count are found. A count of 0 or less
// returns an empty list.
QList<QPair<QString, QString>> absentBirthNumbers(const QSqlDatabase &db, const QString &yymm, int count)
{
    QList<QPair<QString, QString>> numbers;
    QSqlQuery q(db);
    // Prepared once, then bound and run for each candidate.
    q.prepare(QStringLiteral("SELECT 1 FROM osoby WHERE rc1 = :rc1 AND rc2 = :rc2"));
    for (int day = 1; day <= 28 && numbers.size() < count; ++day)
        for (int n = 0; n < 10000 && numbers.size() < count; ++n) {
            // yymm "9001" and day 1 give rc1 "900101", whose first passing suffix is "0007".
            const QString rc1 = yymm + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
            const QString rc2 = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            // Only multiples of 11 pass, about one suffix in eleven; for example, 9001010007
            // passes.
            if ((rc1 + rc2).toLongLong() % 11 != 0)
                continue;
            q.bindValue(QStringLiteral(":rc1"), rc1);
            q.bindValue(QStringLiteral(":rc2"), rc2);
            if (!q.exec())
                throw DbException(DbError::fromSqlError(q.lastError(), db));
            // No row means that nobody in Osoby has the number.
            if (!q.next())
                numbers << qMakePair(rc1, rc2);
        }
    return numbers;
}

} // namespace BenchData
