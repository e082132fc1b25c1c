/*
 * Builds and runs the main menu's four direct prints. tlac holds each print's template, caption,
 * help context and flat-number switch; aktualneVolby reads the election kind and date from the
 * main window; prikaz turns a print kind and that election into SQL with bound values. spusti ties
 * them together: it names the report, sets its parameters, reads the rows through
 * PrintAkcie::nacitaj, hands them to the shared report object from fDM and opens the print dialog.
 * The SQL builders alias every column with the views' spelling in double quotes, so the templates
 * see that casing.
 */
#include "PriameTlace.h"

#include "DialogService.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfDadozForm.h"

#include <QCoreApplication>
#include <QStringList>

namespace PriameTlace {

namespace {

// The translation context is the namespace's name, so these strings are looked up under
// "PriameTlace".
QString tr(const char *text)
{
    return QCoreApplication::translate("PriameTlace", text);
}

// "x.Name AS "Name"" for each column: the templates and the template editor see the views'
// spelling.
QString stlpce(const QString &alias, const QStringList &names)
{
    // Example: stlpce("a", {"PSC", "Obec"}) gives a.PSC AS "PSC", a.Obec AS "Obec". The double
    // quotes keep the mixed case, which PostgreSQL would otherwise fold to lower case.
    QStringList out;
    for (const QString &n : names)
        out << QStringLiteral("%1.%2 AS \"%2\"").arg(alias, n);
    return out.join(QStringLiteral(", "));
}

const QStringList kAdresa{"CObce_Obec", "CisDomu", "Adresa", "TrPor", "NazUlica", "CisOrien", "CisOrienZn",
                          "NazCObce", "IdCObce", "IdUlice", "PSC", "PCD", "Obec", "Okres"};
const QStringList kOsoba{"Priezv", "Meno", "TitulPred", "TitulZa", "Rodeny", "DatNar"};

// One residence kind of the voters registered on the municipality only: the permanent residence
// of citizens (TP) or of the foreigners who take part in the election (cTP). Citizen and
// foreigner are told apart as the voters' views tell them (a missing citizenship of a permanent
// resident counts as Slovak).
QString voliciBezAdresy(bool cudzinci, const QString &ucast)
{
    // karta names both the table read and the literal "Karta" column, so each row of the union
    // tells which of the two tables it came from.
    const QString karta = cudzinci ? QStringLiteral("cTP") : QStringLiteral("TP");
    // The same expression is both the ObcanSR column and, in the WHERE below, the filter. It is
    // compared with true for TP and with false for cTP, so a null citizenship ends up in the half
    // that its coalesce default selects.
    const QString obcan = cudzinci ? QStringLiteral("coalesce(o.ObcanSR, false)") : QStringLiteral("coalesce(o.ObcanSR, true)");
    QString sql = QStringLiteral(
        "SELECT CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3) AS \"Pr_Meno\", t.RC1 AS \"RC1\", "
        "t.RC2 AS \"RC2\", RC(t.RC1, t.RC2) AS \"RC\", t.TP_Bez AS \"TP_Bez\", ");
    sql += stlpce(QStringLiteral("a"), kAdresa);
    sql += QStringLiteral(", t.CisByt AS \"CisByt\", udf_StrToInt(t.CisByt) AS \"CisBytI\", t.IdAdresa AS \"IdAdresa\", ");
    sql += stlpce(QStringLiteral("o"), kOsoba);
    sql += QStringLiteral(
        ", coalesce(o.Svojpravny, true) AS \"Svojpravny\", coalesce(o.Trest, 0)::smallint AS \"Trest\", "
        "%1 AS \"ObcanSR\", coalesce(o.ObcanEU, false) AS \"ObcanEU\", o.StatObc AS \"StatObc\", "
        "coalesce(a.Okrsok, 0)::smallint AS \"Okrsok\", k.NazVolM AS \"NazVolM\", k.Obec AS \"VM_Obec\", "
        "k.IdCObce AS \"VM_IdCObce\", k.NazCObce AS \"VM_Cast\", k.IdUlice AS \"VM_IdUlica\", "
        "k.NazUlica AS \"VM_Ulica\", k.CisDomu AS \"VM_CisDomu\", k.CisOrien AS \"VM_CisOrien\", "
        "k.CisOrienZn AS \"VM_CisOrienZn\", k.PSC AS \"VM_PSC\", "
        "lindar_adresa_tlac(k.NazUlica, cOr_Zn(k.CisOrien, k.CisOrienZn), k.NazCObce, '', k.CisDomu::text, NULL) "
        "AS \"VM_Adresa\", '%2'::text AS \"Karta\", ")
               .arg(obcan, karta);
    // Both halves of the union need the same columns in the same order. The citizens' half states
    // the election flags as constants, while the foreigners' half reads its stored Volby and
    // VolbyEP and never carries NevoliEP.
    sql += cudzinci ? QStringLiteral("coalesce(t.Volby, false) AS \"Volby\", coalesce(t.VolbyEP, false) AS \"VolbyEP\", "
                                     "false AS \"NevoliEP\" ")
                    : QStringLiteral("true AS \"Volby\", true AS \"VolbyEP\", coalesce(t.NevoliEP, false) AS \"NevoliEP\" ");
    // The LEFT JOINs keep a voter whose address or district has no matching view row. A missing
    // district joins to district 0 through the same coalesce that fills the "Okrsok" column.
    // :Datum is bound by prikaz to the election date.
    sql += QStringLiteral(
        "FROM %1 t JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2 "
        "LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa "
        "LEFT JOIN v_Okrsky k ON k.Okrsok = coalesce(a.Okrsok, 0) "
        "WHERE t.TP_Bez IS TRUE AND %2 = %3 AND Vek(o.DatNar, :Datum) >= 18")
               .arg(karta, obcan, cudzinci ? QStringLiteral("false") : QStringLiteral("true"));
    // ucast is only ever one of the two fixed column names that prikaz passes.
    if (!ucast.isEmpty())
        sql += QStringLiteral(" AND t.%1 IS TRUE").arg(ucast);
    return sql;
}

// The view's columns for the permanent list. prikaz appends "StatObc" itself.
const QStringList kStalyZoznam{"Pr_Meno",  "RC1",      "RC2",     "RC",        "TP_Bez",  "CObce_Obec", "CisDomu",
                               "Adresa",   "TrPor",    "NazUlica", "CisOrien", "CisOrienZn", "NazCObce", "IdCObce",
                               "IdUlice",  "CisByt",   "IdAdresa", "Obec",     "PSC",     "Priezv",     "Meno",
                               "TitulPred", "TitulZa", "DatNar",  "Svojpravny", "Trest",  "ObcanSR",    "ObcanEU",
                               "Okrsok",   "Karta"};

// The permanent and the temporary address: the permanent one's place within the municipality is
// empty for a residence kept without an address.
QString tpPp()
{
    // Masks a permanent-address column for rows kept without an address. Example: tp("CisDomu",
    // "ta.CisDomu", "NULL") gives CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE ta.CisDomu END AS
    // "TP_CisDomu". Numeric columns get NULL and text columns ''.
    auto tp = [](const QString &column, const QString &value, const QString &empty) {
        return QStringLiteral("CASE WHEN t.TP_Bez IS TRUE THEN %1 ELSE %2 END AS \"TP_%3\"").arg(empty, value, column);
    };
    const QString nothing = QStringLiteral("NULL");
    const QString blank = QStringLiteral("''");
    // TP_Obec is not masked like the other columns: for a row without an address it takes ta.Obec,
    // or the value of OcU_Obec() when ta.Obec is null.
    QStringList cols{
        QStringLiteral("o.Priezv AS \"Priezv\""),
        QStringLiteral("o.Meno AS \"Meno\""),
        QStringLiteral("btrim(o.TitulPred) AS \"TitulPred\""),
        QStringLiteral("btrim(o.TitulZa) AS \"TitulZa\""),
        QStringLiteral("o.DatNar AS \"DatNar\""),
        QStringLiteral("o.RC1 AS \"RC1\""),
        QStringLiteral("o.RC2 AS \"RC2\""),
        tp(QStringLiteral("CisDomu"), QStringLiteral("ta.CisDomu"), nothing),
        tp(QStringLiteral("NazUlica"), QStringLiteral("ta.NazUlica"), blank),
        tp(QStringLiteral("CisOrien"), QStringLiteral("ta.CisOrien"), nothing),
        tp(QStringLiteral("CisOrienZn"), QStringLiteral("ta.CisOrienZn"), blank),
        tp(QStringLiteral("NazCObce"), QStringLiteral("ta.NazCObce"), blank),
        tp(QStringLiteral("CisByt"), QStringLiteral("t.CisByt"), blank),
        QStringLiteral("CASE WHEN t.TP_Bez IS TRUE THEN coalesce(ta.Obec, (SELECT OcU_Obec())) ELSE ta.Obec END "
                       "AS \"TP_Obec\""),
    };
    // The PP columns pass through unmasked.
    for (const char *c : {"CisDomu", "NazUlica", "CisOrien", "CisOrienZn", "NazCObce"})
        cols << QStringLiteral("pa.%1 AS \"PP_%1\"").arg(QLatin1String(c));
    cols << QStringLiteral("p.CisByt AS \"PP_CisByt\"") << QStringLiteral("pa.Obec AS \"PP_Obec\"");
    // The inner joins on TP and PP, together with the WHERE, keep only persons who have rows in
    // both.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", "))
           + QStringLiteral(" FROM Osoby o JOIN TP t ON t.RC1 = o.RC1 AND t.RC2 = o.RC2 "
                            "JOIN PP p ON p.RC1 = o.RC1 AND p.RC2 = o.RC2 "
                            "LEFT JOIN v_Adresy ta ON ta.IdAdresa = t.IdAdresa "
                            "LEFT JOIN v_Adresy pa ON pa.IdAdresa = p.IdAdresa "
                            "WHERE o.TP IS TRUE AND o.PP IS TRUE "
                            "ORDER BY o.Priezv, o.Meno");
}

} // namespace

const Tlac &tlac(Druh druh)
{
    // The table is indexed by the enum's integer value, so its entries must follow Druh's
    // declaration order. The two voters' prints are the ones with cisBytParam set.
    static const Tlac prints[] = {
        {QStringLiteral("REPORT\\volici-bez-adresy.pts"), tr("Zoznam voličov na trvalom pobyte len na obci"), 15600, true},
        {QStringLiteral("REPORT\\pocet-podla-domov.pts"), tr("Prehľad o počte obyvateľov podľa domov"), 15000, false},
        {QStringLiteral("REPORT\\tp-pp.pts"), tr("Trvalý aj prechodný pobyt v obci"), 15000, false},
        {QStringLiteral("REPORT\\staly-zoznam.pts"), tr("Stály zoznam voličov"), 15600, true},
    };
    return prints[int(druh)];
}

Volby aktualneVolby()
{
    Volby v;
    v.dnes = PrintAkcie::dnes();
    // Without a main window, druh stays 0 and the date falls back to today below.
    if (MainForm) {
        v.druh = MainForm->Druh_Volieb;
        // After trimming, the text must match the dd.MM.yyyy pattern. Any other text gives an
        // invalid date.
        v.datum = QDate::fromString(MainForm->Datum_Volieb.trimmed(), QStringLiteral("dd.MM.yyyy"));
    }
    if (!v.datum.isValid())
        v.datum = v.dnes;
    return v;
}

PrehladySql::Statement prikaz(Druh druh, const Volby &volby)
{
    PrehladySql::Statement s;
    switch (druh) {
    // When ucast stays empty (any kind but 2, 3 and 5), only the citizens' half is read.
    case Druh::VoliciBezAdresy: {
        // Foreigners with permanent residence vote in municipal and regional elections (kinds 2
        // and 3) when registered for them, and for the European Parliament (kind 5) when they asked.
        const QString ucast = volby.druh == 2 || volby.druh == 3 ? QStringLiteral("Volby")
                              : volby.druh == 5                  ? QStringLiteral("VolbyEP")
                                                                 : QString();
        s.sql = voliciBezAdresy(false, {});
        if (!ucast.isEmpty())
            s.sql += QStringLiteral(" UNION ALL ") + voliciBezAdresy(true, ucast);
        // The ORDER BY uses the quoted output names because it sorts the result of the whole
        // union. A single :Datum binding serves both halves.
        s.sql += QStringLiteral(" ORDER BY \"Priezv\", \"Meno\"");
        s.values = {{QStringLiteral(":Datum"), volby.datum}};
        break;
    }
    case Druh::PocetPodlaDomov:
        // This print has no bound values; each row is one address with its PocetTP and PocetPP.
        s.sql = QStringLiteral("SELECT ")
                + stlpce(QStringLiteral("v"), {"IdAdresa", "IdObce", "Obec", "IdCObce", "NazCObce", "TrPor", "CisDomu",
                                               "IdUlice", "NazUlica", "CisOrien", "CisOrienZn", "PCD", "PSC", "PocetTP",
                                               "PocetPP"})
                + QStringLiteral(" FROM v_Adresy_Pocty v "
                                 "ORDER BY v.IdObce, v.TrPor, v.IdCObce, v.NazUlica, v.CisOrien, v.CisOrienZn, v.CisDomu");
        break;
    case Druh::TpPp:
        s.sql = tpPp();
        break;
    case Druh::StalyZoznam:
        // The age is counted to today (:Dnes) rather than to the election date. Citizens get the
        // translated :SR text.
        s.sql = QStringLiteral("SELECT ") + stlpce(QStringLiteral("v"), kStalyZoznam)
                // The state is looked up for the few foreigners only.
                + QStringLiteral(", CASE WHEN v.ObcanSR THEN :SR ELSE coalesce((SELECT btrim(o.StatObc) FROM Osoby o "
                                 "WHERE o.RC1 = v.RC1 AND o.RC2 = v.RC2), '') END AS \"StatObc\" "
                                 "FROM v_Volici_Komun v WHERE Vek(v.DatNar, :Dnes) >= 18 ORDER BY v.Priezv, v.Meno");
        s.values = {{QStringLiteral(":SR"), tr("Slovenská republika")}, {QStringLiteral(":Dnes"), volby.dnes}};
        break;
    }
    return s;
}

void spusti(Druh druh, QWidget *owner)
{
    const Tlac &t = tlac(druh);
    // The report object is shared with other prints. The guard's destructor detaches the rows on
    // every way out, including the early return and an exception.
    Sestava &sestava = *fDM->sestava();
    // The rows are the report's only while this print runs.
    struct Uvolni
    {
        Sestava &sestava;
        ~Uvolni() { sestava.SetDataSource(nullptr); }
    } uvolni{sestava};

    sestava.SetReportName(t.report);
    // The standard parameters must be set first, so that the flat switch appended next becomes
    // parameter 3.
    fDM->SetSestavaStandardParam();
    if (t.cisBytParam)
        sestava.Parametry << ((MainForm && MainForm->Volby_CisByt) ? QStringLiteral("1") : QStringLiteral("0"));
    // On a failed statement nacitaj has already shown its error box and returns null, so nothing
    // is printed.
    const std::shared_ptr<ReportData> data = PrintAkcie::nacitaj(owner, prikaz(druh, aktualneVolby()));
    if (!data)
        return;
    sestava.SetDataSource(data);

    // Without a main window both rights are false.
    const PrintRights rights{MainForm && MainForm->Predlohy, MainForm && MainForm->User_isPower};
    try {
        // The callback runs on the dialog's form before it is shown: it positions the form and
        // gives it the print's help context.
        TfDadozForm::run(sestava, rights, t.caption, owner, [&t](QWidget *form) {
            if (MainForm)
                MainForm->SetPosition(form);
            form->setProperty("helpContext", t.helpContext);
        });
    } catch (const ReportError &e) {
        // The statement ran: what failed is the template or its preview.
        DialogService::instance().error(owner, t.caption, e.message());
    }
}

} // namespace PriameTlace
