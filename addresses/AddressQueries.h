#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The look-ups and writes of the address dialog on the municipality's connection, every value
// bound. Failures throw DbException.
namespace AddressQueries {

struct UlicaCObce
{
    bool lenACO = false;     // the street lies in one part only
    QString nazCObce;        // that part's name
};
// The street whose trimmed name equals the trimmed text (v_Ulice_CObce).
std::optional<UlicaCObce> ulicaCObce(const QSqlDatabase &db, const QString &nazUlica);

struct CastObceKU
{
    bool lenAKU = false;     // the part lies in one cadastral area only
    QString cKU;             // that area's code
    QString nazSkS;          // and name
};
// The part of the municipality whose trimmed name equals the trimmed text (v_Casti_Obce).
std::optional<CastObceKU> castObceKU(const QSqlDatabase &db, const QString &nazCObce);

// Code and name of the street (Ulice) or part (CastiObc) whose trimmed name equals the text.
std::optional<QPair<QString, QString>> ulica(const QSqlDatabase &db, const QString &nazUlica);
std::optional<QPair<QString, QString>> castObce(const QSqlDatabase &db, const QString &nazCObce);

// The id of the first address with the PČD (v_Adresy_IdAdr), none when no address has it.
std::optional<qint32> idAdresyPCD(const QSqlDatabase &db, const QString &pcd);

struct AdresaKey
{
    QString idCObce, idUlice, cisDomu, cisOrien, cisOrienZn;   // trimmed texts
};
// The id of the first address with the part, street and numbers (v_Adresy_IdAdr).
std::optional<qint32> idAdresy(const QSqlDatabase &db, const AdresaKey &key);

// Makes two saves of addresses wait for each other: the transaction-level lock on the address
// table that the insert trigger takes too. Only inside a transaction.
void lockAdresy(const QSqlDatabase &db);

struct Adresa
{
    qint32 idAdresa = 0;     // 0 for a new address: the server assigns the id
    QString idObce, idCObce, idUlice;
    int cisDomu = 0;
    QVariant cisOrien;       // int or NULL
    QVariant cisOrienZn;     // text or NULL
    QString psc, pcd;        // "" when none
    QVariant okrsok;         // int or NULL
    QVariant idKU;           // text or NULL
    QString rowVer;          // the version the address was read with (RowVersion); "" checks nothing
};
// Updates the address with the id; when none matches, inserts it. Returns the address's id. An
// address read with a version is written only in that version: one changed or deleted since is
// refused (DbException, DbError::isRowChanged).
qint32 save(const QSqlDatabase &db, const Adresa &adresa);

} // namespace AddressQueries
