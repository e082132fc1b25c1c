#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The tables of the election notices on the notice form's own connection: "tempozn", one voter
// per household (the oldest voter of each address and flat), and "temp01", the print table of
// the households chosen. Both are temporary tables of that connection. Every function throws
// DbException with the translated error.
namespace VOznameniaSql {

QString householdTable();   // "tempozn"
QString printTable();       // "temp01"

// Drops and creates both tables.
void createTables(const QSqlDatabase &db);
void dropTables(const QSqlDatabase &db);

// The statement that fills tempozn from the kind's voter view (bound: :datum, :druh).
QString fillStatement(int druhVolby);
// Empties tempozn and fills it for the election; returns the number of households.
int fillHouseholds(const QSqlDatabase &db, int druhVolby, const QDate &datumVolby);

// What the print table takes besides the households.
struct PrintOptions
{
    bool cisByt = false;     // Volby_CisByt: the flat number is printed
    bool mensina = false;    // a minority-language notice
    QString obecMen;         // the municipality's minority name (DetailNazMen)
};
// Empties temp01 and copies the households with these birth numbers ("RC1/RC2", in this
// order) from tempozn; returns the number of rows.
int fillPrintTable(const QSqlDatabase &db, const QStringList &rc, const PrintOptions &options);
// The polling stations by district (v_Okrsky, or v_Okrsky_Men for a minority notice) into the
// print table; false when there is no polling station at all.
bool addPollingStations(const QSqlDatabase &db, bool mensina);
// The minority names of the parts of the municipality and of the streets (the name where the
// minority one is blank).
void addMinorityNames(const QSqlDatabase &db);
void clearPrintTable(const QSqlDatabase &db);

} // namespace VOznameniaSql
