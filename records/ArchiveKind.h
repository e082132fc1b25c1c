#pragma once

#include "RecordValues.h"

#include <QString>
#include <QVariantMap>

class QDate;
class QSqlQuery;

// One table of the archive of ended residences and deaths: "VyradUM" (the deceased, keyed by the
// birth number), "VyradTP", "VyradPP" and "VyradZP" (ended stays, keyed by the birth number and
// the start of the stay). The archive card and the archive lists take the table's name, key and
// statements from here; any other name is no archive table.
struct ArchiveKind
{
    QString table;        // "VyradTP"
    QString dateColumn;   // the start of the stay: "TP_DatPrihl", "PP_DatPrihl", "ZP_PobytOd"; empty for the deceased
    QString view;         // the list's view: "v_VyradTP"

    bool hasDate() const { return !dateColumn.isEmpty(); }

    // The whole row with its version (RowVersion) by its key (:RC1, :RC2 and, for a stay, :DatPrihl).
    QString selectRow() const;
    // The key alone, for the test that a corrected key is free (:Par0, :Par1, :Par2).
    QString selectKey() const;
    // The number of the person's rows (:RC1, :RC2).
    QString countRows() const;
    // Deletes the row by its key (:RC1, :RC2 and, for a stay, :PobytOd).
    QString deleteRow() const;
    // The bound values of selectRow() or deleteRow() (dateName ":DatPrihl" or ":PobytOd").
    QVariantMap keyBinds(const QString &rc1, const QString &rc2, const QDate &start,
                         const QString &dateName = QStringLiteral(":DatPrihl")) const;

    static const ArchiveKind *find(const QString &table);
};

// Reading an archive row (SELECT * of an archive table): texts trimmed, NULL as ''.
namespace ArchiveRow {
QString text(const QSqlQuery &q, const QString &field);
// A relative of prefix "Otec", "Matka" or "Manz" (the mother's birth surname is "MatkaRodena").
PersonRef personRef(const QSqlQuery &q, const QString &prefix);
// A text address of prefix "PrTP", "NvTP" or "TP".
TextAddress textAddress(const QSqlQuery &q, const QString &prefix);
} // namespace ArchiveRow
