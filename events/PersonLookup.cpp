/*
 * Finds what the register knows of a birth number, trying three sources in order. It checks the
 * person's own record, then another record naming the number as spouse, then one naming it as
 * father or mother. The first hit decides the Source and stops the search. Database errors are not
 * caught here.
 */
#include "PersonLookup.h"

#include "DbQuery.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

QString text(const QSqlQuery &q, const char *field)
{
    return q.value(QLatin1String(field)).toString().trimmed();
}

// The comparisons leave the columns as they are (char columns ignore trailing blanks), so that
// the indexes on the spouse's and the parents' birth numbers serve them.
const char *const kSpouseSql =
    "SELECT RC1, RC2, TitulPred, Meno, Priezv, TitulZa, Rodeny, RodStav, DatZmRodStav, ManzRC1, ManzRC2,"
    " ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, Pohlavie"
    " FROM Osoby WHERE ManzRC1 = :pRC1 AND ManzRC2 = :pRC2 LIMIT 1";
const char *const kFatherSql =
    "SELECT OtecMeno, OtecPriezv, OtecRodeny, OtecTitulPred, OtecTitulZa FROM Osoby"
    " WHERE OtecRC1 = :pRC1 AND OtecRC2 = :pRC2 LIMIT 1";
const char *const kMotherSql =
    "SELECT MatkaMeno, MatkaPriezv, MatkaRodena, MatkaTitulPred, MatkaTitulZa FROM Osoby"
    " WHERE MatkaRC1 = :pRC1 AND MatkaRC2 = :pRC2 LIMIT 1";

} // namespace

PersonLookup PersonLookup::find(const QSqlDatabase &db, const QString &rc1In, const QString &rc2In,
                                const QString &pohlavie)
{
    PersonLookup result;
    // Both parts are trimmed; if either is blank afterwards the result stays Source::None with no
    // query run.
    const QString rc1 = rc1In.trimmed();
    const QString rc2 = rc2In.trimmed();
    if (rc1.isEmpty() || rc2.isEmpty())
        return result;

    Procs::GetObcan::In in;
    in.RC1 = rc1;
    in.RC2 = rc2;
    in.Silent = true;
    // An empty optional from GetObcan means no own record, so the search falls through to the
    // other records.
    result.person = Procs::GetObcan::call(db, in);
    if (result.person) {
        result.source = Source::Person;
        return result;
    }

    const QVariantMap binds{{QStringLiteral(":pRC1"), rc1}, {QStringLiteral(":pRC2"), rc2}};
    // Because of LIMIT 1, only the first record that names the number as spouse is used.
    QSqlQuery q = DbQuery::exec(db, QString::fromLatin1(kSpouseSql), binds);
    if (q.next()) {
        result.source = Source::Spouse;
        // The Manz* columns describe the searched person as another record sees him. The record's
        // own person becomes the spouse only when RodStav is "2".
        result.names = {text(q, "ManzPriezv"), text(q, "ManzMeno"), text(q, "ManzRodeny"), text(q, "ManzTitulPred"),
                        text(q, "ManzTitulZa")};
        if (text(q, "RodStav") == QLatin1String("2")) {
            result.married = true;
            result.spouse = {text(q, "RC1"), text(q, "RC2"),
                             {text(q, "Priezv"), text(q, "Meno"), text(q, "Rodeny"), text(q, "TitulPred"),
                              text(q, "TitulZa")}};
            result.DatZmRodStav = q.value(QStringLiteral("DatZmRodStav")).toDate();
        }
        return result;
    }

    // Only "M" searches fathers and only "Z" searches mothers; any other sex, "" included, returns
    // Source::None here.
    const bool father = pohlavie == QLatin1String("M");
    if (!father && pohlavie != QLatin1String("Z"))
        return result;
    q = DbQuery::exec(db, QString::fromLatin1(father ? kFatherSql : kMotherSql), binds);
    if (q.next()) {
        result.source = Source::Parent;
        const QString p = father ? QStringLiteral("Otec") : QStringLiteral("Matka");
        auto field = [&](const char *name) { return q.value(p + QLatin1String(name)).toString().trimmed(); };
        // Column names are built from the prefix, for example "Otec" + "Priezv" gives
        // "OtecPriezv". The mother's maiden-name column is spelled "Rodena", so it is picked
        // separately.
        result.names = {field("Priezv"), field("Meno"), father ? field("Rodeny") : field("Rodena"),
                        field("TitulPred"), field("TitulZa")};
    }
    return result;
}
