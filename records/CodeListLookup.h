#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>

// The look-ups of the person-entry frames in the code lists of municipalities, districts and UN
// states. Each runs on the caller's own query (closed before and after), binds the typed text and
// compares names case-insensitively; the rows give the code list's own spelling. A database
// failure throws DbException.
namespace CodeListLookup {

struct Obec
{
    QString idObce, Obec, PSC, idOkres, Okres;
};
struct Okres
{
    QString idOkres, NazSkS;
};
struct Stat
{
    QString IdStat, NazPlS;
};

QList<Obec> obce(QSqlQuery &query, const QString &obec);
QList<Obec> obceVOkrese(QSqlQuery &query, const QString &obec, const QString &okres);
QList<Okres> okresy(QSqlQuery &query, const QString &okres);
QList<Stat> staty(QSqlQuery &query, const QString &stat);

// Runs a statement of the frames' look-ups: prepared, every value bound; throws DbException.
void run(QSqlQuery &query, const QString &sql, const QVariantList &values);

// The state code of the Slovak Republic.
inline QString slovensko()
{
    return QStringLiteral("703");
}

inline const QString &slovenskaRepublika()
{
    static const QString text = QStringLiteral("Slovenská republika");
    return text;
}

} // namespace CodeListLookup
