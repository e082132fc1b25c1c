#pragma once

#include <QString>

// The fixed pieces of the population list's statement: the source by residence choice with its
// columns under the names the templates and exports use, the sort clauses and the table of the
// register's state on a past date. Nothing typed by the clerk ever becomes part of these texts.
namespace BeznEvidSql {

// Residence choice of the list ("Výber pobytu v obci:").
enum Pobyt { Vsetky = 0, TpAleboPp = 1, Trvaly = 2, Prechodny = 3 };

// "SELECT <columns> FROM <view>" of the current register, or of the past-date table.
QString baseSelect(int pobyt, bool byDate);
// The sort clause of the list's item (0-8); descending only for the "Ako" item 1; flat numbers
// as numbers when bytAkoCislo.
QString orderBy(int item, int ako, bool bytAkoCislo);

inline const QString TmpTable = QStringLiteral("tmp_be");
QString dropTmpTable();
// One CREATE TEMPORARY TABLE ... AS SELECT making the table for the bound :Datum from the sources
// of the residence choice: a row per birth number and residence kind, or per birth number alone
// (the permanent residence first) for "TP alebo PP".
QString createTmpTable(int pobyt);

}
