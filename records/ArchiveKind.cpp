/*
 * Keeps the four archive tables in one static list and builds their SQL text from each entry's
 * table and date column. find matches a table name exactly and returns a pointer into that list.
 * The statement builders add the date condition only for entries with a date column, so VyradUM is
 * keyed by RC1 and RC2 alone. ArchiveRow reads trimmed texts from a query by column name and
 * builds a relative or a text address from a column prefix.
 */
#include "ArchiveKind.h"

#include "RowVersion.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>

namespace {

const QList<ArchiveKind> &kinds()
{
    // Built once on first use and kept for the program's life, so pointers returned by find stay
    // valid.
    static const QList<ArchiveKind> all{
        {QStringLiteral("VyradUM"), QString(), QStringLiteral("v_VyradUM")},
        {QStringLiteral("VyradTP"), QStringLiteral("TP_DatPrihl"), QStringLiteral("v_VyradTP")},
        {QStringLiteral("VyradPP"), QStringLiteral("PP_DatPrihl"), QStringLiteral("v_VyradPP")},
        {QStringLiteral("VyradZP"), QStringLiteral("ZP_PobytOd"), QStringLiteral("v_VyradZP")},
    };
    return all;
}

} // namespace

const ArchiveKind *ArchiveKind::find(const QString &table)
{
    // QString comparison is case-sensitive: "vyradtp" yields nullptr.
    for (const ArchiveKind &k : kinds())
        if (k.table == table)
            return &k;
    return nullptr;
}

QString ArchiveKind::selectRow() const
{
    QString sql = QStringLiteral("SELECT *, %1 FROM %2 WHERE RC1 = :RC1 AND RC2 = :RC2").arg(RowVersion::select(), table);
    // For example, VyradTP appends " AND TP_DatPrihl = :DatPrihl".
    if (hasDate())
        sql += QStringLiteral(" AND %1 = :DatPrihl").arg(dateColumn);
    return sql;
}

QString ArchiveKind::selectKey() const
{
    // Uses the placeholders :Par0, :Par1 and :Par2, unlike the other statements.
    QString sql = QStringLiteral("SELECT RC1, RC2 FROM %1 WHERE RC1 = :Par0 AND RC2 = :Par1").arg(table);
    if (hasDate())
        sql += QStringLiteral(" AND %1 = :Par2").arg(dateColumn);
    return sql;
}

QString ArchiveKind::countRows() const
{
    // No date condition even for stays, so the count covers all of the person's rows in the table.
    return QStringLiteral("SELECT count(*) FROM %1 WHERE RC1 = :RC1 AND RC2 = :RC2").arg(table);
}

QString ArchiveKind::deleteRow() const
{
    QString sql = QStringLiteral("DELETE FROM %1 WHERE (RC1 = :RC1) AND (RC2 = :RC2)").arg(table);
    // The date placeholder is :PobytOd, which is why keyBinds takes dateName.
    if (hasDate())
        sql += QStringLiteral(" AND (%1 = :PobytOd)").arg(dateColumn);
    return sql;
}

QVariantMap ArchiveKind::keyBinds(const QString &rc1, const QString &rc2, const QDate &start,
                                  const QString &dateName) const
{
    QVariantMap binds{{QStringLiteral(":RC1"), rc1}, {QStringLiteral(":RC2"), rc2}};
    // An invalid start binds a typed null date; for VyradUM no date entry is added and dateName is
    // ignored.
    if (hasDate())
        binds.insert(dateName, start.isValid() ? QVariant(start) : QVariant(QMetaType::fromType<QDate>()));
    return binds;
}

namespace ArchiveRow {

QString text(const QSqlQuery &q, const QString &field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : v.toString().trimmed();
}

PersonRef personRef(const QSqlQuery &q, const QString &p)
{
    // The mother's birth surname column ends in "Rodena", every other prefix's in "Rodeny":
    // "MatkaRodena", "OtecRodeny".
    const QString rodeny = p == QLatin1String("Matka") ? QStringLiteral("Rodena") : QStringLiteral("Rodeny");
    return {text(q, p + QStringLiteral("RC1")),
            text(q, p + QStringLiteral("RC2")),
            {text(q, p + QStringLiteral("Priezv")), text(q, p + QStringLiteral("Meno")), text(q, p + rodeny),
             text(q, p + QStringLiteral("TitulPred")), text(q, p + QStringLiteral("TitulZa"))}};
}

TextAddress textAddress(const QSqlQuery &q, const QString &p)
{
    TextAddress a;
    // Zahr is read as a boolean, not through text().
    a.Zahr = q.value(p + QStringLiteral("_Zahr")).toBool();
    // Each suffix is appended to the prefix; for example, "TP" gives "TP_Obec".
    for (const auto &[field, value] : {std::pair{"_Obec", &a.Obec}, std::pair{"_Cast", &a.Cast},
                                       std::pair{"_Ulica", &a.Ulica}, std::pair{"_CisDomu", &a.CisDomu},
                                       std::pair{"_CisOrien", &a.CisOrien}, std::pair{"_CisByt", &a.CisByt},
                                       std::pair{"_Okres", &a.Okres}, std::pair{"_Stat", &a.Stat},
                                       std::pair{"_PSC", &a.PSC}})
        *value = text(q, p + QLatin1String(field));
    return a;
}

} // namespace ArchiveRow
