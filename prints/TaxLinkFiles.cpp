/*
 * Builds the SQL statements behind the local-tax link files and runs one of them into a file. Each
 * statement is a Statement value: the SQL text and the values for its named placeholders. obyvatel
 * and vyradTP put the StatyCte state-code table in front of their SELECT so they can turn a typed
 * state name into a code. deti08 needs no such table. writeDataFile runs whichever statement the
 * caller picks and streams its rows through LinkFileWriter.
 */
#include "TaxLinkFiles.h"

#include "DbQuery.h"
#include "LinkFileWriter.h"

#include <QSqlError>
#include <QSqlQuery>

namespace TaxLinkFiles {

namespace {

// One state code per full name, compared as the code list always compared names (without regard
// to case or the padding): the entry still valid comes first, and an empty name matches nothing,
// so no person's row is repeated by a name listed twice.
const QString StatyCte = QStringLiteral(
    "WITH stat AS (\n"
    "  SELECT DISTINCT ON (lower(btrim(NazPlS))) lower(btrim(NazPlS)) AS nazov, IdStat\n"
    "    FROM LinkToKodrix.StatyOSN\n"
    "   WHERE btrim(coalesce(NazPlS, '')) <> ''\n"
    "   ORDER BY lower(btrim(NazPlS)), btrim(coalesce(DatKP, '')) <> '', IdStat)\n");

} // namespace

// Every person of 15 or more with a permanent (TP) or temporary (PP) residence flag, with one set
// of TP columns and one set of PP columns.
Statement obyvatel()
{
    // With Os.TP set, the permanent address comes from the TP row through v_Adresy, and TP_Bez
    // blanks its parts except the municipality and postcode. Without it, the address comes from
    // the PP row's typed TP_* fields. The citizenship and TP state codes are looked up by name in
    // stat, which keeps only the row without a DatKP (false sorts before true), then the lowest
    // IdStat. A name with no match gives NULL. The PP_Zahr, PP_Stat and PP_Stat_Id CASEs have no
    // ELSE, so they are NULL when Os.PP is not set.
    return {StatyCte + QStringLiteral(
        "SELECT Os.RC1 AS \"RC1\", Os.RC2 AS \"RC2\", Os.DatNar AS \"DatNar\",\n"
        "       Os.Priezv AS \"Priezv\", Os.Meno AS \"Meno\", Titul(Os.TitulPred, Os.TitulZa) AS \"Titul\",\n"
        "       Os.ObcanSR AS \"ObcanSR\", CASE WHEN Os.ObcanSR THEN '703' ELSE sObc.IdStat END AS \"StatObc\",\n"
        "       Os.ManzRC1 AS \"ManzRC1\", Os.ManzRC2 AS \"ManzRC2\",\n"
        "       Os.TP AS \"TP\",\n"
        "       CASE WHEN Os.TP THEN CASE WHEN t.TP_Bez THEN NULL ELSE aT.IdCObce END ELSE '' END AS \"TP_IdCObce\",\n"
        "       CASE WHEN Os.TP THEN CASE WHEN t.TP_Bez THEN NULL ELSE aT.NazCObce END ELSE p.TP_Cast END AS \"TP_NazCObce\",\n"
        "       CASE WHEN Os.TP THEN CASE WHEN t.TP_Bez THEN NULL ELSE aT.NazUlica END ELSE p.TP_Ulica END AS \"TP_NazUlica\",\n"
        "       CASE WHEN Os.TP THEN CASE WHEN t.TP_Bez THEN NULL ELSE aT.CisDomu END\n"
        "            ELSE udf_StrToInt(p.TP_CisDomu) END AS \"TP_CisDomu\",\n"
        "       CASE WHEN Os.TP THEN CASE WHEN t.TP_Bez THEN NULL ELSE cOr_Zn(aT.CisOrien, aT.CisOrienZn) END\n"
        "            ELSE p.TP_CisOrien END AS \"TP_CisOrien\",\n"
        "       CASE WHEN Os.TP THEN CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END ELSE p.TP_CisByt END AS \"TP_CisByt\",\n"
        "       CASE WHEN Os.TP THEN aT.Obec ELSE p.TP_Obec END AS \"TP_Obec\",\n"
        "       CASE WHEN Os.TP THEN aT.PSC ELSE p.TP_PSC END AS \"TP_PSC\",\n"
        "       CASE WHEN Os.TP THEN t.TP_Bez ELSE FALSE END AS \"TP_Bez\",\n"
        "       CASE WHEN Os.TP THEN FALSE ELSE p.TP_Zahr END AS \"TP_Zahr\",\n"
        "       CASE WHEN Os.TP THEN 'Slovenská republika' ELSE p.TP_Stat END AS \"TP_Stat\",\n"
        "       CASE WHEN Os.TP THEN '703' ELSE sTP.IdStat END AS \"TP_Stat_Id\",\n"
        "       Os.PP AS \"PP\",\n"
        "       aP.IdCObce AS \"PP_IdCObce\", aP.NazCObce AS \"PP_NazCObce\", aP.NazUlica AS \"PP_NazUlica\",\n"
        "       aP.CisDomu AS \"PP_CisDomu\", cOr_Zn(aP.CisOrien, aP.CisOrienZn) AS \"PP_CisOrien\",\n"
        "       p.CisByt AS \"PP_CisByt\", aP.Obec AS \"PP_Obec\", aP.PSC AS \"PP_PSC\",\n"
        "       CASE WHEN Os.PP THEN FALSE END AS \"PP_Zahr\",\n"
        "       CASE WHEN Os.PP THEN 'Slovenská republika' END AS \"PP_Stat\",\n"
        "       CASE WHEN Os.PP THEN '703' END AS \"PP_Stat_Id\"\n"
        "  FROM Osoby Os\n"
        "  LEFT JOIN TP t ON t.RC1 = Os.RC1 AND t.RC2 = Os.RC2\n"
        "  LEFT JOIN v_Adresy aT ON aT.IdAdresa = t.IdAdresa\n"
        "  LEFT JOIN PP p ON p.RC1 = Os.RC1 AND p.RC2 = Os.RC2\n"
        "  LEFT JOIN v_Adresy aP ON aP.IdAdresa = p.IdAdresa\n"
        "  LEFT JOIN stat sObc ON sObc.nazov = lower(btrim(Os.StatObc))\n"
        "  LEFT JOIN stat sTP ON sTP.nazov = lower(btrim(p.TP_Stat))\n"
        " WHERE Vek(Os.DatNar, curdate()) >= 15 AND (Os.TP OR Os.PP)\n"
        " ORDER BY Os.RC1, Os.RC2"), {}};
}

// Every person under 15 today, whatever their residence flags, with the parents' birth numbers.
Statement deti08()
{
    // No state lookup and no placeholders, so the binds are empty.
    return {QStringLiteral(
        "SELECT Os.Meno AS \"Meno\", Os.Priezv AS \"Priezv\", Os.RC1 AS \"RC1\", Os.RC2 AS \"RC2\",\n"
        "       Os.DatNar AS \"DatNar\", Os.OtecRC1 AS \"OtecRC1\", Os.OtecRC2 AS \"OtecRC2\",\n"
        "       Os.MatkaRC1 AS \"MatkaRC1\", Os.MatkaRC2 AS \"MatkaRC2\", Os.KodZastupca AS \"KodZastupca\"\n"
        "  FROM Osoby Os\n"
        " WHERE Vek(Os.DatNar, curdate()) < 15\n"
        " ORDER BY Os.RC1, Os.RC2"), {}};
}

// Each ended permanent residence of a citizen that is a move, from the date od on.
Statement vyradTP(const QDate &od)
{
    // A row counts as a move when the municipality or district differs (ignoring case) or the new
    // residence is abroad. A comparison with a NULL side is not true, so such a row passes only
    // through NvTP_Zahr. TP_DatSkonc >= :od includes od itself: with od of 1 May, a residence
    // ended on 1 May is listed. A person with several ended residences appears once per residence,
    // sorted by the end date.
    return {StatyCte + QStringLiteral(
        "SELECT v.RC1 AS \"RC1\", v.RC2 AS \"RC2\", v.DatNar AS \"DatNar\",\n"
        "       CeleMeno(v.Priezv, v.Meno, v.TitulPred, v.TitulZa, 3) AS \"NazOrg\",\n"
        "       v.Priezv AS \"Priezv\", v.Meno AS \"Meno\", Titul(v.TitulPred, v.TitulZa) AS \"Titul\",\n"
        "       IIF(COALESCE(v.ObcanSR, TRUE) = TRUE, FALSE, TRUE) AS \"Cudzinec\",\n"
        "       IIF(COALESCE(v.ObcanSR, TRUE) = TRUE, '703', '000') AS \"StatObc\",\n"
        "       v.NvTP_Cast AS \"NvTP_Cast\", v.NvTP_Ulica AS \"NvTP_Ulica\", v.NvTP_CisDomu AS \"NvTP_CisDomu\",\n"
        "       v.NvTP_CisOrien AS \"NvTP_CisOrien\", v.NvTP_CisByt AS \"NvTP_CisByt\", v.NvTP_Obec AS \"NvTP_Obec\",\n"
        "       v.NvTP_PSC AS \"NvTP_PSC\", v.NvTP_Zahr AS \"NvTP_Zahr\", v.NvTP_Stat AS \"NvTP_Stat\",\n"
        "       s.IdStat AS \"NvTP_Stat_Id\"\n"
        "  FROM VyradTP v\n"
        "  LEFT JOIN stat s ON s.nazov = lower(btrim(v.NvTP_Stat))\n"
        " WHERE v.ObcanSR = TRUE\n"
        "   AND (lower(v.TP_Obec) <> lower(v.NvTP_Obec) OR lower(v.TP_Okres) <> lower(v.NvTP_Okres) OR v.NvTP_Zahr = TRUE)\n"
        "   AND v.TP_DatSkonc >= :od\n"
        " ORDER BY v.RC1, v.RC2, v.TP_DatSkonc"),
            {{QStringLiteral(":od"), od}}};
}

// The statement is executed before the writer is created, so a failing statement throws before
// anything is opened for writing.
int writeDataFile(const QSqlDatabase &db, const Statement &statement, const QString &path)
{
    // Rows come one by one from the server and go straight to the file.
    QSqlQuery query = DbQuery::exec(db, statement.sql, statement.binds);
    LinkFileWriter writer(path);
    writer.open();
    // The count returned is what writeRows reports for the rows it wrote.
    const int rows = writer.writeRows(query);
    // commit comes only after every row is written. An exception from writeRows skips it and
    // propagates to the caller.
    writer.commit();
    return rows;
}

} // namespace TaxLinkFiles
