/*
 * Loads the conversion's SQL scripts from compiled-in resources and replaces each include line
 * with the text of the named resource. It then runs a script through ScriptRunner with the
 * dictionary creator's placeholders. createVersion13 builds a fresh dictionary with
 * DictionaryCreator. It then opens its own connection and applies layout13 in one transaction,
 * which yields a dictionary in the older layout.
 */
#include "ReinstScripts.h"

#include "CreatorConfig.h"
#include "DbConnection.h"
#include "DbTransaction.h"
#include "DictionaryCreator.h"
#include "DictionaryLocator.h"
#include "Secrets.h"
#include "ScriptRunner.h"

#include <QRegularExpression>
#include <QSqlQuery>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call lives in this file-level
// function.
static void initDbtoolsResources()
{
    Q_INIT_RESOURCE(dbtools);
}

namespace ReinstScripts {

namespace {

Script load(const QString &name)
{
    initDbtoolsResources();
    // This must happen before expandIncludes runs, because the include lines name the creator's
    // scripts.
    CreatorConfig::municipality();   // registers the creator's scripts
    return {name, expandIncludes(ScriptRunner::readResource(name))};
}

} // namespace

QString expandIncludes(const QString &text)
{
    // Matches a whole line made of a backslash, "include", blanks, one non-blank resource name and
    // optional trailing blanks. With MultilineOption, ^ and $ match at each line, so one script
    // can hold several includes.
    static const QRegularExpression include(QStringLiteral("^\\\\include[ \\t]+(\\S+)[ \\t]*$"),
                                            QRegularExpression::MultilineOption);
    QString result;
    qsizetype from = 0;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Copies the text between the end of the previous include and the start of this one. The
        // included text is inserted as is, so includes inside it are not expanded.
        result += text.mid(from, m.capturedStart() - from);
        result += ScriptRunner::readResource(m.captured(1));
        from = m.capturedEnd();
    }
    // Without any include, the text comes back unchanged.
    return result + text.mid(from);
}

Script layout13()
{
    return load(QStringLiteral(":/dbtools/sql/layout13.sql"));
}

Script upgrade13to14()
{
    return load(QStringLiteral(":/dbtools/sql/upgrade13to14.sql"));
}

void run(const QSqlDatabase &db, const Script &script, const QHash<QString, QString> &placeholders)
{
    ScriptRunner::run(db, script.text, placeholders, script.name);
}

void createVersion13(const QString &dictionaryPath, int connType)
{
    const CreatorConfig config = CreatorConfig::municipality();
    const DictionaryLocation location = DictionaryLocator::locate(dictionaryPath);
    DictionaryCreator creator(config, location, connType, Secrets::load());
    creator.createDatabase();
    // The creator first creates the database, connects, and runs every configured step before
    // finish. Only then is the separate connection below opened.
    creator.connect();
    for (const CreatorStep &step : config.steps)
        creator.runStep(step);
    creator.finish();

    const QString name = QStringLiteral("reiCivan_layout13");
    // Closer is declared before db and transaction, so it is destroyed after them. The connection
    // is therefore closed once no handle to it remains, also when the script throws.
    struct Closer { QString n; ~Closer() { DbConnection::close(n); } } closer{name};
    const QSqlDatabase db = DbConnection::open(
        ConnectionSettings::forDictionary(location, connType, QStringLiteral("adssys"), Secrets::load().adminPassword), name);
    DbTransaction transaction(db);
    // The creator's placeholders are reused so that the layout script refers to the same names the
    // creator used.
    run(db, layout13(), creator.placeholders());
    transaction.commit();
}

} // namespace ReinstScripts
