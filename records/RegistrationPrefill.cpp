/*
 * Reads one archived residence row of a returning person and maps its columns into a
 * RegistrationPrefill. Codes outside their ranges are reset on the way in. The archive kind is
 * looked up as "Vyrad" plus the kind, so "TP" gives "VyradTP". The address columns come from the
 * kind's prefix.
 */
#include "RegistrationPrefill.h"

#include "ArchiveKind.h"
#include "DbQuery.h"

#include <QSqlQuery>

using ArchiveRow::text;

std::optional<RegistrationPrefill> RegistrationPrefill::read(const QSqlDatabase &db, const QString &kind,
                                                             const QString &rc1, const QString &rc2,
                                                             const QDate &datPrihl)
{
    const ArchiveKind *archive = ArchiveKind::find(QStringLiteral("Vyrad") + kind);
    // The row is found by birth number and start date, so an unknown kind or a kind whose key has
    // no date gives nullopt.
    if (!archive || !archive->hasDate())
        return std::nullopt;
    QSqlQuery q = DbQuery::exec(db, archive->selectRow(), archive->keyBinds(rc1, rc2, datPrihl));
    // Only the first matching row is read.
    if (!q.next())
        return std::nullopt;

    RegistrationPrefill p;
    p.kind = kind;
    PersonBlock &o = p.person;
    o.RC1 = rc1;
    o.RC2 = rc2;
    o.DatNar = q.value(QStringLiteral("DatNar")).toDate();
    const QString pohlavie = text(q, QStringLiteral("Pohlavie"));
    // Any other stored value, such as "X" or null, becomes empty, so the wizard shows no choice.
    o.Pohlavie = pohlavie == QLatin1String("M") || pohlavie == QLatin1String("Z") ? pohlavie : QString();
    o.name = {text(q, QStringLiteral("Priezv")), text(q, QStringLiteral("Meno")), text(q, QStringLiteral("Rodeny")),
              text(q, QStringLiteral("TitulPred")), text(q, QStringLiteral("TitulZa"))};
    o.birth = {q.value(QStringLiteral("ZahrNar")).toBool(), text(q, QStringLiteral("MiestoNar")),
               text(q, QStringLiteral("OkresNar")), text(q, QStringLiteral("StatNar"))};
    o.Narodnost = text(q, QStringLiteral("Narodnost"));
    bool ok = false;
    const int rodStav = text(q, QStringLiteral("RodStav")).toInt(&ok);
    // A text that does not parse as a number gives code 0.
    o.RodStav = ok ? rodStav : 0;
    // The citizen box is ticked whatever the archive held. The archived ObcanSR is used further
    // down only to decide first registration.
    o.ObcanSR = true;
    // A null value keeps the PersonBlock defaults: Svojpravny true and Trest 0.
    if (!q.value(QStringLiteral("Svojpravny")).isNull())
        o.Svojpravny = q.value(QStringLiteral("Svojpravny")).toBool();
    if (!q.value(QStringLiteral("Trest")).isNull())
        o.Trest = q.value(QStringLiteral("Trest")).toInt();
    o.COP = text(q, QStringLiteral("COP"));
    o.VydalOP = text(q, QStringLiteral("VydalOP"));

    p.spouse = ArchiveRow::personRef(q, QStringLiteral("Manz"));
    p.DatZmRodStav = q.value(QStringLiteral("DatZmRodStav")).toDate();
    p.family.Otec = ArchiveRow::personRef(q, QStringLiteral("Otec"));
    p.family.Matka = ArchiveRow::personRef(q, QStringLiteral("Matka"));
    const QVariant kod = q.value(QStringLiteral("KodZastupca"));
    // Example: null gives 0, 2 gives 2, and 7 gives -1. The header documents -1 as "no choice".
    p.family.KodZastupca = kod.isNull() ? 0 : (kod.toInt() >= 0 && kod.toInt() <= 3 ? kod.toInt() : -1);
    // Only code 3 carries a representative's name, so Zastupca stays empty for the other codes.
    if (p.family.KodZastupca == 3)
        p.family.Zastupca = text(q, QStringLiteral("Zastupca"));
    p.Suhlas = q.value(QStringLiteral("Suhlas"));
    p.ZaznamO = q.value(QStringLiteral("ZaznamO"));
    p.PoznI = q.value(QStringLiteral("PoznI"));

    // For "TP" the columns are read as TP_Ulica and so on. Any other kind reads PP_Ulica and so
    // on.
    const QString a = kind == QLatin1String("TP") ? QStringLiteral("TP_") : QStringLiteral("PP_");
    p.Ulica = text(q, a + QStringLiteral("Ulica"));
    p.Cast = text(q, a + QStringLiteral("Cast"));
    if (kind == QLatin1String("TP"))
        p.TPvObci = q.value(QStringLiteral("TP_Bez")).toBool();
    // With "TP len v obci" only the street and part are taken, and the numbers, postcode,
    // municipality and district stay empty. For "PP" TPvObci stays false, so they are always read.
    if (!p.TPvObci) {
        p.CisDomu = text(q, a + QStringLiteral("CisDomu"));
        p.CisOrien = text(q, a + QStringLiteral("CisOrien"));
        p.CisOrienZn = text(q, a + QStringLiteral("CisOrienZn"));
        p.CisByt = text(q, a + QStringLiteral("CisByt"));
        p.PCD = text(q, a + QStringLiteral("PCD"));
        p.PSC = text(q, a + QStringLiteral("PSC"));
        p.Obec = text(q, a + QStringLiteral("Obec"));
        p.Okres = text(q, a + QStringLiteral("Okres"));
    }
    if (kind == QLatin1String("TP")) {
        // Null citizenship counts as none: the person comes back by acquiring it.
        p.PrvePrihlasenie = !q.value(QStringLiteral("ObcanSR")).toBool();
        p.Obcianstvo = p.PrvePrihlasenie;
        // A first registration gets no previous address, so "previous" stays empty.
        if (!p.PrvePrihlasenie)
            p.previous = ArchiveRow::textAddress(q, QStringLiteral("NvTP"));
        p.NevoliEP = q.value(QStringLiteral("NevoliEP")).toBool();
    } else {
        // For "PP" the permanent address held together with the stay comes from the TP_ columns.
        p.previous = ArchiveRow::textAddress(q, QStringLiteral("TP"));
    }
    return p;
}
