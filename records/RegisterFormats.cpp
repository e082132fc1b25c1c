/*
 * Maps register field names to the widest sample text of their format, and fills that text into
 * visible grid columns that have none.
 */
#include "RegisterFormats.h"

#include <QSet>

namespace RegisterFormats {

QString widest(const QString &field)
{
    static const QSet<QString> dates{
        QStringLiteral("datprihl"), QStringLiteral("datskonc"), QStringLiteral("pobytod"), QStringLiteral("pobytdo"),
        QStringLiteral("pp_do"),    QStringLiteral("datnar"),   QStringLiteral("datumr"),  QStringLiteral("tp_datprihl"),
        QStringLiteral("pp_datprihl")};
    // Matching ignores case, so "DatPrihl" and "datprihl" both give the date format.
    const QString f = field.toLower();
    if (dates.contains(f))
        return GridColumn::dateFormat();
    if (f == QLatin1String("rc"))
        return GridColumn::birthNumberFormat();
    if (f == QLatin1String("vek") || f == QLatin1String("cisbyt") || f == QLatin1String("cisbyti"))
        return QStringLiteral("000");
    if (f == QLatin1String("cisdomu"))
        return QStringLiteral("00000");
    return {};
}

void apply(QList<GridColumn> &columns)
{
    // Hidden columns are skipped, and so are columns whose widest text is already set, so a value
    // set by hand wins.
    for (GridColumn &c : columns)
        if (c.visible && c.widest.isEmpty())
            c.widest = widest(c.fieldName);
}

} // namespace RegisterFormats
