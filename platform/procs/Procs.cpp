#include "Procs.h"

#include <QSqlRecord>

namespace Procs {

const QList<Info> &all()
{
#define LINDAR_PROCS_INFO_W(P) Info{#P, false, P::fields()},
#define LINDAR_PROCS_INFO_R(P) Info{#P, true, P::fields()},
    static const QList<Info> list{LINDAR_PROCEDURES(LINDAR_PROCS_INFO_W, LINDAR_PROCS_INFO_R)};
#undef LINDAR_PROCS_INFO_W
#undef LINDAR_PROCS_INFO_R
    return list;
}

namespace detail {

// Result columns come back in lower case, as the dictionary's names are unquoted.
QVariant column(const QSqlQuery &q, const char *name)
{
    return q.value(QString::fromLatin1(name).toLower());
}

QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace detail
} // namespace Procs
