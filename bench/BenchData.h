#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

struct CreatorConfig;

// Synthetic register data for benchmarks: fills one municipality's dictionary, written directly
// through SQL, with a given number of inhabitants and everything around them.
namespace BenchData {

struct Counts
{
    int inhabitants = 100000;   // persons of Osoby
};

// Starts the private server of the data path when needed, creates the code-list dictionary and
// the municipality's dictionary when they are missing. Throws DbException or std::runtime_error.
void prepareDictionaries(const QString &dataPath, const QString &kodObce);

// The two steps of prepareDictionaries: the private server of the data path started, and one
// dictionary created by the creators' run code when it is missing.
void startServer(const QString &dataPath);
void createDictionary(const CreatorConfig &config, const QString &path);

// Replaces the municipality's register with generated data: parts, streets and addresses (one
// address per 25 inhabitants), persons with valid birth numbers and Slovak names, permanent,
// temporary and foreign residences, stays abroad, and archive rows of ended residences and of
// the deceased; adds the municipality, its district and region to the code lists when missing.
// The rows are written with the triggers off; the residence flags are set consistently.
void generate(const QSqlDatabase &db, const QString &kodObce, const Counts &counts);

// Where a benchmark works: the data path given on its command line, or else a temporary folder
// whose private server is stopped when the workspace ends. Settings and secrets come from an
// empty installation root of its own (their defaults).
class Workspace
{
public:
    explicit Workspace(const QString &givenDataPath = {});
    ~Workspace();
    QString dataPath() const { return m_dataPath; }
    // Prepares the dictionaries and connects to the municipality as the administrator.
    QSqlDatabase open(const QString &kodObce, const QString &connectionName);

private:
    QTemporaryDir m_root;
    QTemporaryDir m_temporary;
    QString m_dataPath;
    bool m_own = false;
};

// The frame of a benchmark's main over a generated municipality: "[inhabitants] [DataPath]" from
// the command line (usage names the program), the workspace, the generated register, then 'body'
// with the connection and the output. Failures go to stderr; returns the exit code.
// The connection gets the given name (forms that open their own statements need the data
// module's name).
int runGenerated(const QStringList &arguments, const QString &usage,
                 const std::function<void(const QSqlDatabase &db, QTextStream &out)> &body,
                 const QString &connectionName = QStringLiteral("bench"));

// Valid ten-digit birth numbers of the given year and month ("yymm", days 1 to 28) that nobody in
// Osoby has; as many as can be found up to count. Throws DbException on a failed read.
QList<QPair<QString, QString>> absentBirthNumbers(const QSqlDatabase &db, const QString &yymm, int count);

} // namespace BenchData
