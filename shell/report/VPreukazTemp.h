#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>

class QWidget;

// The print table of the voting-certificate prints: the connection's temporary table Temp01
// (private to the connection, gone with it). Failures are shown as error boxes.
namespace VPreukazTemp {
QString tableName();   // "temp01"
bool CreateTemporaryTable_VPreukaz(const QSqlDatabase &db, QWidget *parent = nullptr);
// One row from a record of a certificate or voter; its Ulica, CisDomu, CisOrien and CisOrienZn
// go to TP_Ulica, TP_CisDomu, TP_CisOrien and TP_CisOrienZn.
bool InsertToTemp_VPreukaz(const QSqlDatabase &db, const QSqlRecord &record, QWidget *parent = nullptr);
bool VymazTemp_NoIndex(const QSqlDatabase &db, QWidget *parent = nullptr);
}
