#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The four link files the local-tax program takes its register of taxpayers from, and the
// statements behind them. Element names are the statements' quoted column names.
namespace TaxLinkFiles {

inline QString obyvatelFile() { return QStringLiteral("Obyvatel.xml"); }   // aged 15 and over
inline QString deti08File() { return QStringLiteral("Deti08.xml"); }       // children under 15
inline QString vyradTPFile() { return QStringLiteral("VyradTP.xml"); }     // moved away since a date
inline QString vyradUMFile() { return QStringLiteral("VyradUM.xml"); }     // always without rows

struct Statement
{
    QString sql;
    QVariantMap binds;
};

// Residents (permanent or temporary) aged 15 or more today, with both residences, by birth number.
Statement obyvatel();
// Persons younger than 15 today with their parents, by birth number.
Statement deti08();
// Citizens whose permanent residence ended on or after the date by a move out of the
// municipality, by birth number and end of residence.
Statement vyradTP(const QDate &od);

// Runs the statement and writes its rows to the file; returns the number of rows. Throws
// DbException when the statement fails and LinkFileError when the file cannot be written; the
// old file stays in both cases.
int writeDataFile(const QSqlDatabase &db, const Statement &statement, const QString &path);

} // namespace TaxLinkFiles
