#pragma once

#include <QSqlDatabase>
#include <QString>

// Moves the rows of one table of a municipality's old dictionary into the same table of its new
// dictionary as one stream: COPY out of the old table, COPY into a staging table on the new side,
// one INSERT ... SELECT from there. Fields are matched by name regardless of case; a field the old
// table lacks, or an old NULL, leaves the new field its default; an old field the new table lacks
// is dropped. Key values are kept, and identity sequences are set past the highest key.
namespace TableCopy {

struct Source
{
    QSqlDatabase db;
    QString schema;
};

// Field name -> value expression of the new side that replaces the old value (the office's
// maintenance flag is always set on a copied office row).
using Overrides = QList<QPair<QString, QString>>;

qint64 recordCount(const QSqlDatabase &db, const QString &schema, const QString &table);

// Copies every row of table from source into the same table of schema on target, inside
// whatever transaction target holds. Throws DbException.
void copy(const Source &source, const QSqlDatabase &target, const QString &schema, const QString &table,
          const Overrides &overrides = {});

}
