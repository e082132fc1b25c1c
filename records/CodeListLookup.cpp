/*
 * Runs the code-list look-ups of the person frames on a query the caller owns. Each look-up wraps
 * the query in a Closer, then has run() replace it with a fresh statement on the data module's RA
 * connection, bind the trimmed text positionally and execute it. The matching rows are read into
 * plain structs with every column trimmed. Closer finishes the query when the look-up returns or
 * run() throws, so the caller's query never stays open after a call.
 */
#include "CodeListLookup.h"

#include "DbError.h"
#include "TfDM.h"

#include <QApplication>
#include <QSqlError>

namespace CodeListLookup {

namespace {

QString text(const QSqlQuery &q, int column)
{
    // Trimming keeps padding in the returned names and codes out of later comparisons.
    return q.value(column).toString().trimmed();
}

// Finishes the query in its destructor, so the result set is released on a normal return and also
// when run() throws DbException.
struct Closer
{
    QSqlQuery &q;
    ~Closer() { q.finish(); }
};

} // namespace

void run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // The old result set is finished before the query object is replaced by one bound to the RA
    // connection.
    query.finish();
    query = QSqlQuery(fDM->RAConnection());
    query.prepare(sql);
    // Values bind by position, so their order must match the "?" marks in the statement.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw DbException(DbError::fromSqlError(query.lastError(), fDM->RAConnection()));
}

QList<Obec> obce(QSqlQuery &query, const QString &obec)
{
    Closer closer{query};
    // Matches the name exactly but case-insensitively, so a name found in several districts gives
    // several rows and an unknown name gives an empty list.
    run(query,
        QStringLiteral("SELECT idObce, Obec, PSC, idOkres, Okres FROM v_Kodrix_Obce WHERE lower(Obec) = lower(?)"),
        {obec.trimmed()});
    QList<Obec> rows;
    while (query.next())
        rows.append({text(query, 0), text(query, 1), text(query, 2), text(query, 3), text(query, 4)});
    return rows;
}

QList<Obec> obceVOkrese(QSqlQuery &query, const QString &obec, const QString &okres)
{
    Closer closer{query};
    run(query,
        QStringLiteral("SELECT idObce, Obec, PSC, idOkres, Okres FROM v_Kodrix_Obce "
                       "WHERE lower(Obec) = lower(?) AND lower(Okres) = lower(?)"),
        {obec.trimmed(), okres.trimmed()});
    QList<Obec> rows;
    while (query.next())
        rows.append({text(query, 0), text(query, 1), text(query, 2), text(query, 3), text(query, 4)});
    return rows;
}

QList<Okres> okresy(QSqlQuery &query, const QString &okres)
{
    Closer closer{query};
    // Each row keeps only the district's id and name, from the first two selected columns.
    run(query,
        QStringLiteral("SELECT idOkres, NazSkS, Akr, IdKraj, NazKraj FROM v_Kodrix_Okresy WHERE lower(NazSkS) = lower(?)"),
        {okres.trimmed()});
    QList<Okres> rows;
    while (query.next())
        rows.append({text(query, 0), text(query, 1)});
    return rows;
}

QList<Stat> staty(QSqlQuery &query, const QString &stat)
{
    Closer closer{query};
    run(query, QStringLiteral("SELECT IdStat, NazPlS FROM v_Kodrix_StatyOSN WHERE lower(NazPlS) = lower(?)"),
        {stat.trimmed()});
    QList<Stat> rows;
    while (query.next())
        rows.append({text(query, 0), text(query, 1)});
    return rows;
}

} // namespace CodeListLookup
