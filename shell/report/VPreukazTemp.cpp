/*
 * Manages the connection's temporary print table of the voting-certificate prints: it creates the
 * table from one column list, fills it one record at a time and drops it. Create and insert both
 * walk kColumns, so a column's name, type and position are set in that single list. Record fields
 * are matched by name, with four address fields taken under shorter names. Each failure shows the
 * database's error text in a box and returns false.
 */
#include "VPreukazTemp.h"

#include "DialogService.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct Column
{
    const char *name;
    const char *type;
};

// Order here is the column order of both the CREATE and the INSERT; adding a column here adds it
// to both.
const Column kColumns[] = {
    {"DatumVolby", "date"},        {"DruhVolby", "integer"},     {"RC1", "varchar(6)"},
    {"RC2", "varchar(4)"},         {"TitulPred", "varchar(10)"}, {"TitulZa", "varchar(10)"},
    {"Priezv", "varchar(36)"},     {"Meno", "varchar(24)"},      {"Rodeny", "varchar(36)"},
    {"DatNar", "date"},            {"ObcanSR", "boolean"},       {"TP_Obec", "varchar(50)"},
    {"TP_Cast", "varchar(40)"},    {"TP_Ulica", "varchar(30)"},  {"TP_CisDomu", "integer"},
    {"TP_CisOrien", "integer"},    {"TP_CisOrienZn", "varchar(1)"}, {"TP_PSC", "varchar(6)"},
    {"Okrsok", "integer"},         {"CisloPreukazu", "varchar(10)"}, {"DatumVydania", "date"}};

QString title()
{
    return QCoreApplication::translate("VPreukazTemp", "Dočasná tabuľka");
}

// The record's field that fills a column: the same name, or the address names without TP_.
QString sourceField(const QString &column)
{
    static const QStringList renamed = {QStringLiteral("TP_Ulica"), QStringLiteral("TP_CisDomu"),
                                        QStringLiteral("TP_CisOrien"), QStringLiteral("TP_CisOrienZn")};
    // Only the four listed columns lose their first three characters: "TP_Ulica" reads "Ulica",
    // while "TP_Obec" and "Meno" read fields of the same name.
    return renamed.contains(column) ? column.mid(3) : column;
}

} // namespace

namespace VPreukazTemp {

QString tableName()
{
    return QStringLiteral("temp01");
}

bool CreateTemporaryTable_VPreukaz(const QSqlDatabase &db, QWidget *parent)
{
    QStringList columns;
    for (const Column &c : kColumns)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type));
    QSqlQuery q(db);
    // Dropping first makes a repeated create start empty; the pg_temp qualifier limits the drop to
    // the session's temporary schema, so a permanent table of the same name is not touched.
    if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.%1").arg(tableName()))
        || !q.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(tableName(), columns.join(QStringLiteral(", "))))) {
        DialogService::instance().error(parent, title(), q.lastError().text());
        return false;
    }
    return true;
}

bool InsertToTemp_VPreukaz(const QSqlDatabase &db, const QSqlRecord &record, QWidget *parent)
{
    QStringList names, holders;
    for (const Column &c : kColumns) {
        names << QLatin1String(c.name);
        // Each placeholder is the column name after a colon, for example ":DatumVolby", matching
        // the bindValue calls below.
        holders << QLatin1Char(':') + QLatin1String(c.name);
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO pg_temp.%1 (%2) VALUES (%3)")
                  .arg(tableName(), names.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))));
    for (const Column &c : kColumns) {
        const QString column = QLatin1String(c.name);
        // The shorter source name is tried first and the column's own name as a fallback; a field
        // found under neither is bound as a null QVariant.
        int i = record.indexOf(sourceField(column));
        if (i < 0)
            i = record.indexOf(column);
        q.bindValue(QLatin1Char(':') + column, i >= 0 ? record.value(i) : QVariant());
    }
    if (!q.exec()) {
        DialogService::instance().error(parent, title(), q.lastError().text());
        return false;
    }
    return true;
}

bool VymazTemp_NoIndex(const QSqlDatabase &db, QWidget *parent)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.%1").arg(tableName()))) {
        DialogService::instance().error(parent, title(), q.lastError().text());
        return false;
    }
    return true;
}

} // namespace VPreukazTemp
