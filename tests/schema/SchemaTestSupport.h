#pragma once

#include "CreatorConfig.h"
#include "DbConnection.h"
#include "DictionaryCreator.h"
#include "DictionaryInfo.h"
#include "DictionaryLocator.h"
#include "Secrets.h"
#include "TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Dictionaries made by the creators' own run code, for tests that need them without the windows.
// The municipality's views read the code lists, so the code-list dictionary comes first; tests
// that create or drop it hold the ctest resource lock "kodrix".
namespace SchemaTestSupport {

inline void runCreator(const CreatorConfig &config, const QString &path)
{
    DictionaryCreator creator(config, DictionaryLocator::locate(path), 0, Secrets::load());
    creator.createDatabase();
    creator.connect();
    for (const CreatorStep &step : config.steps)
        creator.runStep(step);
    creator.finish();
}

inline void ensureCodeLists()
{
    TestSupport::ensureDatabase();
    bool exists = false;
    {
        QSqlDatabase db = TestSupport::adminConnection(QStringLiteral("sts_probe"));
        exists = DictionaryInfo::exists(db, QStringLiteral("linktokodrix"));
    }
    DbConnection::close(QStringLiteral("sts_probe"));
    if (!exists) {
        TestSupport::dropSchema(QStringLiteral("linktokodrix"));
        runCreator(CreatorConfig::codeLists(), DictionaryLocator::codeListPath(TestSupport::dataPath()));
    }
}

// A fresh municipality dictionary obec_<code>; any earlier one is dropped first.
inline void createMunicipality(const QString &code)
{
    ensureCodeLists();
    TestSupport::dropSchema(QStringLiteral("obec_") + code);
    runCreator(CreatorConfig::municipality(), DictionaryLocator::municipalityPath(TestSupport::dataPath(), code));
}

// A Char value comes padded; its trailing blanks carry no meaning.
inline QString rtrim(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The first column of the first row ("<null>" for NULL, "<no row>", or "<error> " and the text).
inline QString value(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return QStringLiteral("<error> ") + q.lastError().text();
    if (!q.next())
        return QStringLiteral("<no row>");
    return q.isNull(0) ? QStringLiteral("<null>") : rtrim(q.value(0).toString());
}

// Each row's columns joined by "|", NULL as "<null>".
inline QStringList rows(const QSqlDatabase &db, const QString &sql)
{
    QStringList result;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {QStringLiteral("<error> ") + q.lastError().text()};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.isNull(i) ? QStringLiteral("<null>") : rtrim(q.value(i).toString()));
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

} // namespace SchemaTestSupport
