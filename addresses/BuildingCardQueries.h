#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The building card of one house (table Budovy) and what the card shows of the house's
// addresses. Every value is bound; failures throw DbException.
namespace BuildingCardQueries {

struct Karta
{
    qint32 idCisDomu = 0;    // 0: a new card, the server assigns the key
    QString idObce, idCObce;
    int cisDomu = 0;
    QString drStavby, vlastnikR1, vlastnikR2, vlastnikR3, c_Rozhod, v_Rozhod, c_Kolaud, v_Kolaud, pozn, zm_CisDomu,
        parcely, cisDomuPrev;
    QDate d_Rozhod, d_Kolaud, d_Ozn;   // null: no date
    QString rowVer;          // the version the card was read with (RowVersion); "" for a new card
};

// The card of the house, none when the house has none.
std::optional<Karta> load(const QSqlDatabase &db, const QString &idObce, const QString &idCObce, int cisDomu);
// One MERGE on the card's key: updates the card, or inserts it when it has no key yet. A card read
// with a version is written, or deleted, only in that version: one changed or deleted by another
// user since is refused (DbException, DbError::isRowChanged).
void save(const QSqlDatabase &db, const Karta &karta);
void remove(const QSqlDatabase &db, qint32 idCisDomu, const QString &rowVer);

struct Adresy
{
    QString kuNazov;         // the cadastral area of the house's first address
    QString cislaOrien;      // the orientation numbers with their letters, joined by ", "
};
// The addresses of the house (v_Adresy_WithKU), by orientation number and letter.
Adresy adresy(const QSqlDatabase &db, const QString &idCObce, int cisDomu);

} // namespace BuildingCardQueries
