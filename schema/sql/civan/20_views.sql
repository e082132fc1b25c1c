-- Views of the inhabitants dictionary: one flat row per record for every list, card, pick list,
-- print and statistic of the client. Column names and their order are the contract with the
-- client and the report templates, which bind fields by name. The views have no order of their
-- own. The code lists are read from schema linktokodrix, which must exist before this script runs.
--
-- Shared derivations: RC is RC1 "/" RC2; Pr_Meno is CeleMeno form 3; Vek is the age today (at
-- death in the views that cover the dead); CisBytI is the flat as a number for sorting; Nepl
-- marks an expired stay. A residence without address (TP_Bez) has empty address columns and the
-- office's municipality as its place.

-- Code lists ---------------------------------------------------------------------------------------

CREATE VIEW v_Kodrix_Kraje AS
SELECT k.IdKraj, k.NazKraj, k.Akr
  FROM linktokodrix.Kraje k
 WHERE lindar_txt(k.IdKraj) <> '9' AND lindar_txt(k.DatKP) = '';

CREATE VIEW v_Kodrix_Okresy AS
SELECT o.IdOkres, o.NazSkS, o.Akr, k.IdKraj, k.NazKraj
  FROM linktokodrix.Okresy o
  LEFT JOIN linktokodrix.Kraje k ON k.IdKraj = left(o.IdOkres, 1)
 WHERE lindar_txt(o.IdOkres) <> '999' AND lindar_txt(o.DatKP) = '';

CREATE VIEW v_Kodrix_Obce AS
SELECT b.IdObce, b.NazPlS AS Obec, b.PSC, b.IdOkres, o.NazSkS AS Okres
  FROM linktokodrix.Obce b
  LEFT JOIN linktokodrix.Okresy o ON o.IdOkres = b.IdOkres
 WHERE lindar_txt(b.IdObce) <> '999999' AND lindar_txt(b.DatKP) = '';

CREATE VIEW v_Kodrix_Obce_Detail AS
SELECT b.IdObce, b.NazPlS AS Obec, b.NazPlN, b.PSC, b.IdOkres, o.NazSkS AS Okres, b.IdKraj,
       k.NazSkS AS Kraj, CASE WHEN b.Mesto1 = '1' THEN 'Mesto' ELSE 'Obec' END AS Statut,
       b.Id2303, b.IdMatr, v.Popis, p.DPosta
  FROM linktokodrix.Obce b
  LEFT JOIN linktokodrix.Okresy o ON o.IdOkres = b.IdOkres
  LEFT JOIN linktokodrix.Kraje k ON k.IdKraj = b.IdKraj
  LEFT JOIN linktokodrix.VelkObce v ON v.Id2303 = b.Id2303
  LEFT JOIN linktokodrix.Posty p ON p.PSC = b.PSC;

CREATE VIEW v_Kodrix_KatUz AS
SELECT k.IdKU, k.NazSkS, k.IdObce, b.NazPlS AS Obec, b.IdOkres, o.NazSkS AS Okres
  FROM linktokodrix.KatUz k
  LEFT JOIN linktokodrix.Obce b ON b.IdObce = k.IdObce
  LEFT JOIN linktokodrix.Okresy o ON o.IdOkres = b.IdOkres
 WHERE lindar_txt(k.IdKU) NOT IN ('999999', '899999') AND lindar_txt(k.DatKP) = '';

CREATE VIEW v_Kodrix_KatUz_idKU AS
SELECT k.IdKU, k.IdObce FROM linktokodrix.KatUz k;

CREATE VIEW v_Kodrix_Posty AS
SELECT p.PSC, p.DPosta FROM linktokodrix.Posty p;

CREATE VIEW v_Kodrix_IdObcPSC AS
SELECT i.IdObcePSC, i.PSC FROM linktokodrix.IdObcPSC i;

CREATE VIEW v_Kodrix_StatyOSN AS
SELECT s.IdStat, s.NazPlS, s.NazSkS, s.Pozn, s.DatZP
  FROM linktokodrix.StatyOSN s
 WHERE lindar_txt(s.DatKP) = '';

-- Parts of the municipality, streets, addresses, buildings -------------------------------------------

CREATE VIEW v_Casti_Obce AS
SELECT c.IdCObce, c.NazCObce, c.TrPor, c.cKU, k.NazSkS, c.LenAKU, m.Mensiny,
       CASE WHEN m.Mensiny THEN lindar_txt(c.NazCObceMen) ELSE '' END AS NazCObceMen
  FROM CastiObc c
  LEFT JOIN linktokodrix.KatUz k ON k.IdKU = c.cKU
 CROSS JOIN (SELECT OcU_Mensiny() AS Mensiny) m;

CREATE VIEW v_Ulice_CObce AS
SELECT u.IdUlica, lindar_txt(u.NazUlica) AS NazUlica, u.LenACO, lindar_txt(c.NazCObce) AS NazCObce
  FROM Ulice u
  LEFT JOIN CastiObc c ON c.IdCObce = u.IdCObce;

CREATE VIEW v_Adresy AS
SELECT a.IdAdresa, a.IdObce, a.IdCObce, lindar_txt(c.NazCObce) AS NazCObce, c.TrPor, a.CisDomu,
       a.IdUlice, lindar_txt(u.NazUlica) AS NazUlica, a.CisOrien, a.CisOrienZn, a.PCD, a.PSC,
       CASE WHEN lindar_txt(u.NazUlica) <> ''
            THEN btrim(lindar_txt(u.NazUlica) || ' ' || cOr_Zn(a.CisOrien, a.CisOrienZn)) ELSE '' END AS Adresa,
       b.NazPlS AS Obec, p.DPosta AS Posta, o.NazSkS AS Okres,
       CASE WHEN lindar_txt(c.NazCObce) <> '' THEN lindar_txt(c.NazCObce) ELSE lindar_txt(b.NazPlS) END AS CObce_Obec,
       a.Okrsok, a.IdKU, k.NazSkS AS KUNazov
  FROM Adresy a
  LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice
  LEFT JOIN CastiObc c ON c.IdCObce = a.IdCObce
  LEFT JOIN linktokodrix.Obce b ON b.IdObce = a.IdObce
  LEFT JOIN linktokodrix.Posty p ON p.PSC = a.PSC
  LEFT JOIN linktokodrix.Okresy o ON o.IdOkres = b.IdOkres
  LEFT JOIN linktokodrix.KatUz k ON k.IdKU = a.IdKU;

CREATE VIEW v_Adresy_IdAdr AS
SELECT a.IdAdresa, a.PCD, a.IdCObce, a.IdUlice, lindar_num(a.CisDomu) AS cSup,
       lindar_num(a.CisOrien) AS cOrien, lindar_txt(a.CisOrienZn) AS cOrienZn, a.IdObce
  FROM Adresy a;

CREATE VIEW v_Adresy_exist AS
SELECT a.IdAdresa, lindar_txt(a.IdObce) AS IdObce, lindar_txt(a.IdCObce) AS IdCObce, lindar_txt(a.PCD) AS PCD,
       a.NazCObce, lindar_num(a.CisDomu) AS CisDomu, lindar_txt(a.IdUlice) AS IdUlice, a.NazUlica,
       lindar_num(a.CisOrien) AS CisOrien, lindar_txt(a.CisOrienZn) AS CisOrienZn, lindar_txt(a.PSC) AS PSC,
       lindar_txt(a.Obec) AS Obec
  FROM v_Adresy a;

CREATE VIEW v_Adresy_WithKU AS
SELECT a.IdCObce, a.CisDomu, lindar_num(a.CisDomu) AS cSup, lindar_num(a.CisOrien) AS cOrien,
       lindar_txt(a.CisOrienZn) AS cOrienZn, a.IdKU, k.NazSkS AS KUNazov
  FROM Adresy a
  LEFT JOIN linktokodrix.KatUz k ON k.IdKU = a.IdKU;

CREATE VIEW v_Adresy_Pocty AS
SELECT a.IdAdresa, a.IdObce, a.Obec, a.IdCObce, a.NazCObce, a.TrPor, a.CisDomu, a.IdUlice, a.NazUlica,
       a.CisOrien, a.CisOrienZn, a.PCD, a.PSC,
       (SELECT count(*) FROM TP t WHERE t.IdAdresa = a.IdAdresa AND t.TP_Bez IS NOT TRUE) AS PocetTP,
       (SELECT count(*) FROM PP p WHERE p.IdAdresa = a.IdAdresa) AS PocetPP
  FROM v_Adresy a;

CREATE VIEW v_Karta_Budovy AS
SELECT b.IdOkres, o.NazSkS AS Okres, b.IdKraj, k.NazSkS AS Kraj, b.NazPlS AS Obec, c.NazCObce,
       d.IdObce, d.IdCObce, d.CisDomu, Budova_Ulica(d.IdCObce, d.CisDomu) AS NazUlica,
       Vchody(d.IdCObce, d.CisDomu::text) AS CisOrien, d.DrStavby, d.VlastnikR1, d.VlastnikR2,
       d.VlastnikR3, d.D_Ozn, Budova_KatUz(d.IdCObce, d.CisDomu) AS KUNazov, d.Parcely, d.C_Rozhod,
       d.D_Rozhod, d.V_Rozhod, d.Zm_CisDomu, d.CisDomuPrev, d.C_Kolaud, d.D_Kolaud, d.V_Kolaud, d.Pozn
  FROM Budovy d
  LEFT JOIN v_Casti_Obce c ON c.IdCObce = d.IdCObce
  LEFT JOIN linktokodrix.Obce b ON b.IdObce = d.IdObce
  LEFT JOIN linktokodrix.Okresy o ON o.IdOkres = b.IdOkres
  LEFT JOIN linktokodrix.Kraje k ON k.IdKraj = b.IdKraj;

-- Persons and live residences --------------------------------------------------------------------
-- The residences' lists take the birth number from the person (equal to the residence's by the
-- join): ordered by name and birth number, their ranges are bounded by one index of Osoby.

CREATE VIEW v_LD_Osoby AS
SELECT o.RC1, o.RC2, o.TitulPred, o.Meno, o.Priezv, o.TitulZa, o.Rodeny,
       CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3) AS Pr_Meno, o.DatNar, o.TP, o.PP, o.ZP
  FROM Osoby o;

CREATE VIEW v_TP AS
SELECT o.Pr_Meno, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC, t.TP_Bez,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       a.CisDomu, a.Adresa, a.TrPor, a.NazUlica, a.CisOrien, a.CisOrienZn, a.NazCObce, a.IdCObce, a.IdUlice,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       CASE WHEN t.TP_Bez THEN NULL ELSE udf_StrToInt(t.CisByt) END AS CisBytI,
       a.IdAdresa,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS Obec,
       a.PSC, o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.DatNar, a.IdKU, a.KUNazov,
       Vek(o.DatNar, curdate()) AS Vek, o.TP, o.PP, o.ZP
  FROM TP t
  JOIN v_LD_Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa AND t.TP_Bez IS NOT TRUE;

CREATE VIEW v_PP AS
SELECT o.Pr_Meno, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC, a.CObce_Obec, a.CisDomu, a.Adresa, a.TrPor,
       a.NazUlica, a.CisOrien, a.CisOrienZn, p.PP_Do, coalesce(p.PP_Do < curdate(), false) AS Nepl,
       a.NazCObce, a.IdCObce, a.IdUlice, p.CisByt, udf_StrToInt(p.CisByt) AS CisBytI, a.IdAdresa, a.Obec,
       a.PSC, o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.DatNar, a.IdKU, a.KUNazov,
       Vek(o.DatNar, curdate()) AS Vek, o.TP, o.PP, o.ZP
  FROM PP p
  JOIN v_LD_Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa;

CREATE VIEW v_ZP AS
SELECT o.Pr_Meno, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC, z.Obec, z.Stat, z.PobytOd, z.PobytDo, o.TP,
       coalesce(z.PobytDo < curdate(), false) AS Nepl, o.PP, o.ZP, o.TitulPred, o.Meno, o.Priezv, o.TitulZa,
       Vek(o.DatNar, curdate()) AS Vek
  FROM ZP z
  JOIN v_LD_Osoby o ON o.RC1 = z.RC1 AND o.RC2 = z.RC2;

CREATE VIEW v_cTP AS
SELECT o.Pr_Meno, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC, t.TP_Bez,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       a.CisDomu, a.Adresa, a.TrPor, a.NazUlica, a.CisOrien, a.CisOrienZn, a.NazCObce, a.IdCObce, a.IdUlice,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       CASE WHEN t.TP_Bez THEN NULL ELSE udf_StrToInt(t.CisByt) END AS CisBytI,
       a.IdAdresa,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS Obec,
       a.PSC, o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.Rodeny, o.DatNar, Vek(o.DatNar, curdate()) AS Vek,
       t.Volby, t.VolbyEP, t.VolObvSt, t.ZiadostDna, t.PrveVolbyEP
  FROM cTP t
  JOIN v_LD_Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa AND t.TP_Bez IS NOT TRUE;

-- A person with both kinds is listed twice, once per address.
CREATE VIEW v_TP_PP AS
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_TP
UNION
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_PP;

-- Each resident once: the temporary residents only when they have no permanent residence. The two
-- parts never share a row, so nothing needs removing.
CREATE VIEW v_TP_PP_Dist AS
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       Obec, PSC, Priezv, Meno, TitulPred, TitulZa, TP, PP, ZP
  FROM v_TP
UNION ALL
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       Obec, PSC, Priezv, Meno, TitulPred, TitulZa, TP, PP, ZP
  FROM v_PP
 WHERE TP IS NOT TRUE;

CREATE VIEW v_TP_PP_NoTP_Bez AS
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, CisBytI, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_TP
 WHERE TP_Bez IS NOT TRUE
UNION
SELECT Pr_Meno, RC1, RC2, RC, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn, NazCObce,
       CisByt, CisBytI, IdAdresa, Obec, PSC, Priezv, Meno, TitulPred, TitulZa, DatNar, TP, PP, ZP
  FROM v_PP;

-- Every living resident of any kind once: a row per permanent residence, per temporary residence
-- of a person without a permanent one, per foreigner's residence (with false flags). Written as
-- the persons with their residences rather than a union of the residences' views, so that the
-- name index of Osoby gives its order and its ranges (a union of joins is sorted whole).
CREATE VIEW v_TP_PP_cTP_Dist AS
SELECT r.Pr_Meno, r.RC1, r.RC2, RC(r.RC1, r.RC2) AS RC,
       CASE WHEN r.Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       a.CisDomu, a.Adresa, a.TrPor, a.NazUlica, a.CisOrien, a.CisOrienZn,
       CASE WHEN r.Bez THEN NULL ELSE r.CisByt END AS CisByt,
       CASE WHEN r.Bez THEN NULL ELSE udf_StrToInt(r.CisByt) END AS CisBytI,
       a.NazCObce,
       CASE WHEN r.Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS Obec,
       a.PSC, r.Priezv, r.Meno, r.TitulPred, r.TitulZa, Vek(r.DatNar, curdate()) AS Vek,
       CASE WHEN r.Druh = 3 THEN false ELSE r.TP END AS TP,
       CASE WHEN r.Druh = 3 THEN false ELSE r.PP END AS PP,
       CASE WHEN r.Druh = 3 THEN false ELSE r.ZP END AS ZP
  FROM (SELECT o.*, k.Druh,
               CASE k.Druh WHEN 1 THEN t.IdAdresa WHEN 2 THEN p.IdAdresa ELSE c.IdAdresa END AS IdAdresa,
               CASE k.Druh WHEN 1 THEN t.CisByt WHEN 2 THEN p.CisByt ELSE c.CisByt END AS CisByt,
               CASE k.Druh WHEN 1 THEN t.TP_Bez WHEN 2 THEN false ELSE c.TP_Bez END AS Bez
          FROM v_LD_Osoby o
          LEFT JOIN TP t ON t.RC1 = o.RC1 AND t.RC2 = o.RC2
          LEFT JOIN PP p ON p.RC1 = o.RC1 AND p.RC2 = o.RC2 AND o.TP IS NOT TRUE
          LEFT JOIN cTP c ON c.RC1 = o.RC1 AND c.RC2 = o.RC2
         CROSS JOIN (VALUES (1), (2), (3)) AS k(Druh)
         WHERE CASE k.Druh WHEN 1 THEN t.RC1 IS NOT NULL WHEN 2 THEN p.RC1 IS NOT NULL ELSE c.RC1 IS NOT NULL END) r
  LEFT JOIN v_Adresy a ON a.IdAdresa = r.IdAdresa AND r.Bez IS NOT TRUE;

CREATE VIEW v_TP_PP_ZP_Je AS
SELECT o.RC1, o.RC2, o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.DatNar, o.OtecRC1, o.OtecRC2, o.MatkaRC1,
       o.MatkaRC2, o.ManzRC1, o.ManzRC2,
       EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = o.RC1 AND t.RC2 = o.RC2) AS TP_Je,
       EXISTS (SELECT 1 FROM PP p WHERE p.RC1 = o.RC1 AND p.RC2 = o.RC2) AS PP_Je,
       EXISTS (SELECT 1 FROM ZP z WHERE z.RC1 = o.RC1 AND z.RC2 = o.RC2) AS ZP_Je,
       EXISTS (SELECT 1 FROM cTP c WHERE c.RC1 = o.RC1 AND c.RC2 = o.RC2) AS cTP_Je
  FROM Osoby o;

CREATE VIEW v_RC_Pobyt AS
SELECT t.RC1, t.RC2, 'TP'::text AS Pobyt FROM TP t
UNION ALL
SELECT p.RC1, p.RC2, 'PP'::text FROM PP p;

CREATE VIEW v_PP_Hromadne AS
SELECT o.Pr_Meno, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC, a.CObce_Obec, a.CisDomu, a.TrPor, a.NazUlica,
       a.CisOrien, a.CisOrienZn, p.DatPrihl, p.PP_Do, coalesce(p.PP_Do < curdate(), false) AS Nepl,
       UlCOb_cDomu_cOrien(a.CObce_Obec, a.NazUlica, a.CisDomu, a.CisOrien, a.CisOrienZn) AS CastUl_cDomu,
       o.TitulPred, o.Meno, o.Priezv, o.TitulZa
  FROM PP p
  JOIN v_LD_Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa;

-- Archive lists --------------------------------------------------------------------------------------
-- The part's order (TrPor) comes from one grouped join with the parts, not a look-up per row, so
-- that sorting an archive list by house number stays fast.

CREATE VIEW v_VyradTP AS
SELECT CeleMeno(v.Priezv, v.Meno, v.TitulPred, v.TitulZa, 3) AS Pr_Meno, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       CASE WHEN v.TP_Bez THEN v.TP_Obec ELSE lindar_part_or_obec(v.TP_Obec, v.TP_Cast) END AS CObce_Obec,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisDomu END AS CisDomu,
       CASE WHEN v.TP_Bez THEN NULL ELSE btrim(lindar_txt(v.TP_Ulica) || ' ' || cOr_Zn(v.TP_CisOrien, v.TP_CisOrienZn)) END AS Adresa,
       CASE WHEN v.TP_Bez THEN NULL ELSE coalesce(p.TrPor, 0)::smallint END AS TrPor,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_Ulica END AS Ulica,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrien END AS CisOrien,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrienZn END AS CisOrienZn,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisByt END AS CisByt,
       CASE WHEN v.TP_Bez THEN NULL ELSE udf_StrToInt(v.TP_CisByt) END AS CisBytI,
       v.TP_DatPrihl AS DatPrihl, v.TP_DatSkonc AS DatSkonc, Vek(v.DatNar, coalesce(v.DatUmr, curdate())) AS Vek,
       v.NvTP_Obec, v.NvTP_Cast, v.NvTP_CisDomu, v.NvTP_Ulica, v.NvTP_CisOrien
  FROM VyradTP v
  LEFT JOIN (SELECT lower(lindar_txt(c.NazCObce)) AS NazCObce, min(c.TrPor) AS TrPor FROM CastiObc c GROUP BY 1) p
         ON p.NazCObce = lower(lindar_txt(v.TP_Cast));

CREATE VIEW v_VyradPP AS
SELECT CeleMeno(v.Priezv, v.Meno, v.TitulPred, v.TitulZa, 3) AS Pr_Meno, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       lindar_part_or_obec(v.PP_Obec, v.PP_Cast) AS CObce_Obec, v.PP_CisDomu AS CisDomu,
       btrim(lindar_txt(v.PP_Ulica) || ' ' || cOr_Zn(v.PP_CisOrien, v.PP_CisOrienZn)) AS Adresa,
       coalesce(p.TrPor, 0)::smallint AS TrPor, v.PP_Ulica AS Ulica, v.PP_CisOrien AS CisOrien,
       v.PP_CisOrienZn AS CisOrienZn, v.PP_CisByt AS CisByt, udf_StrToInt(v.PP_CisByt) AS CisBytI,
       Vek(v.DatNar, coalesce(v.DatUmr, curdate())) AS Vek, v.PP_DatPrihl AS DatPrihl, v.PP_DatSkonc AS DatSkonc
  FROM VyradPP v
  LEFT JOIN (SELECT lower(lindar_txt(c.NazCObce)) AS NazCObce, min(c.TrPor) AS TrPor FROM CastiObc c GROUP BY 1) p
         ON p.NazCObce = lower(lindar_txt(v.PP_Cast));

CREATE VIEW v_VyradZP AS
SELECT CeleMeno(v.Priezv, v.Meno, v.TitulPred, v.TitulZa, 3) AS Pr_Meno, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       v.ZP_Obec AS Obec, v.ZP_Stat AS Stat, Vek(v.DatNar, coalesce(v.DatUmr, curdate())) AS Vek,
       v.ZP_PobytOd AS DatPrihl, v.ZP_DatSkonc AS DatSkonc
  FROM VyradZP v;

CREATE VIEW v_VyradUM AS
SELECT CeleMeno(v.Priezv, v.Meno, v.TitulPred, v.TitulZa, 3) AS Pr_Meno, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       CASE WHEN v.TP_Bez THEN v.TP_Obec ELSE lindar_part_or_obec(v.TP_Obec, v.TP_Cast) END AS CObce_Obec,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisDomu END AS CisDomu,
       CASE WHEN v.TP_Bez THEN NULL ELSE btrim(lindar_txt(v.TP_Ulica) || ' ' || cOr_Zn(v.TP_CisOrien, v.TP_CisOrienZn)) END AS Adresa,
       CASE WHEN v.TP_Bez THEN NULL ELSE coalesce(p.TrPor, 0)::smallint END AS TrPor,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_Ulica END AS Ulica,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrien END AS CisOrien,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrienZn END AS CisOrienZn,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisByt END AS CisByt,
       CASE WHEN v.TP_Bez THEN NULL ELSE udf_StrToInt(v.TP_CisByt) END AS CisBytI,
       Vek(v.DatNar, coalesce(v.DatUmr, curdate())) AS Vek, v.TP_DatPrihl AS DatPrihl, v.DatUmr AS DatSkonc
  FROM VyradUM v
  LEFT JOIN (SELECT lower(lindar_txt(c.NazCObce)) AS NazCObce, min(c.TrPor) AS TrPor FROM CastiObc c GROUP BY 1) p
         ON p.NazCObce = lower(lindar_txt(v.TP_Cast));

-- Print rows of one person's residence ------------------------------------------------------------------
-- One column vocabulary for live and archived residences, so that one template serves both.

CREATE VIEW v_TlacTP AS
SELECT o.Priezv, o.Meno, o.Rodeny, lindar_txt(o.TitulPred) AS TitulPred, lindar_txt(o.TitulZa) AS TitulZa,
       Titul(o.TitulPred, o.TitulZa) AS Titul, o.DatNar, o.MiestoNar, o.OkresNar, o.StatNar, o.ZahrNar,
       o.Pohlavie, o.RodStav, o.Narodnost, o.COP, o.VydalOP, o.KodZastupca,
       lindar_zastupca(o.KodZastupca, o.Zastupca, o.OtecRC1, o.OtecRC2, o.MatkaRC1, o.MatkaRC2) AS Zastupca,
       o.DatUmr, o.MiestoUmr, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC,
       t.TP_Bez,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS Obec,
       a.NazCObce, a.CisDomu, a.NazUlica,
       CASE WHEN a.IdAdresa IS NULL THEN NULL ELSE cOr_Zn(a.CisOrien, a.CisOrienZn) END AS CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt, a.PCD, a.PSC,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Okres()) ELSE a.Okres END AS Okres,
       'Slovenská republika'::text AS Stat, false AS Zahr,
       t.DatPrihl, t.DatPrihl AS ObyvDatPrihl, t.DatSkonc, t.DatSkonc AS PotvrdDatSkonc, t.PrveTP,
       t.PrTP_Obec, t.PrTP_Cast, t.PrTP_Ulica, t.PrTP_CisDomu, t.PrTP_CisOrien, t.PrTP_CisByt, t.PrTP_Okres,
       t.PrTP_Stat, t.PrTP_PSC, t.PrTP_Zahr,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS NvTP_Obec,
       a.NazCObce AS NvTP_Cast, a.NazUlica AS NvTP_Ulica, a.CisDomu AS NvTP_CisDomu,
       CASE WHEN a.IdAdresa IS NULL THEN NULL ELSE cOr_Zn(a.CisOrien, a.CisOrienZn) END AS NvTP_CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS NvTP_CisByt,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Okres()) ELSE a.Okres END AS NvTP_Okres,
       'Slovenská republika'::text AS NvTP_Stat, false AS NvTP_Zahr,
       t.Vzdel, t.Dovod, t.PorCis, to_char(t.DatPrihl, 'MM') AS MM, year(t.DatPrihl) AS YYYY,
       t.Suhlas, t.ZaznamO,
       PohlavieText(o.Pohlavie) AS PohlavieText, RodStavText(o.RodStav) AS RodStavText, VzdelText(t.Vzdel) AS VzdelText,
       DovodText(t.Dovod) AS DovodText
  FROM TP t
  JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa AND t.TP_Bez IS NOT TRUE;

CREATE VIEW v_TlacPP AS
SELECT o.Priezv, o.Meno, o.Rodeny, lindar_txt(o.TitulPred) AS TitulPred, lindar_txt(o.TitulZa) AS TitulZa,
       Titul(o.TitulPred, o.TitulZa) AS Titul, o.DatNar, o.MiestoNar, o.OkresNar, o.StatNar,
       o.Pohlavie, o.RodStav, o.Narodnost, o.COP, o.VydalOP, o.KodZastupca,
       lindar_zastupca(o.KodZastupca, o.Zastupca, o.OtecRC1, o.OtecRC2, o.MatkaRC1, o.MatkaRC2) AS Zastupca,
       o.DatUmr, o.MiestoUmr, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC,
       a.Obec, a.NazCObce, a.CisDomu, a.NazUlica,
       CASE WHEN a.IdAdresa IS NULL THEN NULL ELSE cOr_Zn(a.CisOrien, a.CisOrienZn) END AS CisOrien,
       p.CisByt, a.PCD, a.Okres, 'Slovenská republika'::text AS Stat, false AS Zahr,
       p.DatPrihl, p.PP_Do, p.DatSkonc, coalesce(p.DatSkonc, p.PP_Do) AS PotvrdDatSkonc,
       p.TP_Obec, p.TP_Cast, p.TP_Ulica, p.TP_CisDomu, p.TP_CisOrien, p.TP_CisByt, p.TP_Okres, p.TP_Stat,
       p.TP_PSC, p.TP_Zahr, p.Suhlas, p.ZaznamO, a.PSC,
       PohlavieText(o.Pohlavie) AS PohlavieText, RodStavText(o.RodStav) AS RodStavText
  FROM PP p
  JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa;

CREATE VIEW v_TlacZP AS
SELECT o.Priezv, o.Meno, o.Rodeny, lindar_txt(o.TitulPred) AS TitulPred, lindar_txt(o.TitulZa) AS TitulZa,
       Titul(o.TitulPred, o.TitulZa) AS Titul, o.DatNar, o.MiestoNar, o.OkresNar, o.StatNar,
       o.Pohlavie, o.RodStav, o.Narodnost, o.COP, o.VydalOP, o.KodZastupca,
       lindar_zastupca(o.KodZastupca, o.Zastupca, o.OtecRC1, o.OtecRC2, o.MatkaRC1, o.MatkaRC2) AS Zastupca,
       o.DatUmr, o.MiestoUmr, o.RC1, o.RC2, RC(o.RC1, o.RC2) AS RC,
       z.Obec, ''::text AS NazCObce, ''::text AS CisDomu, ''::text AS NazUlica, ''::text AS CisOrien,
       ''::text AS CisByt, ''::text AS PCD, ''::text AS Okres, z.Stat, true AS Zahr,
       z.PobytOd AS DatPrihl, z.PobytDo AS PP_Do, z.DatSkonc, coalesce(z.DatSkonc, z.PobytDo) AS PotvrdDatSkonc,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS TP_Obec,
       a.NazCObce AS TP_Cast, a.NazUlica AS TP_Ulica, a.CisDomu AS TP_CisDomu,
       CASE WHEN a.IdAdresa IS NULL THEN NULL ELSE cOr_Zn(a.CisOrien, a.CisOrienZn) END AS TP_CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS TP_CisByt,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Okres()) ELSE a.Okres END AS TP_Okres,
       CASE WHEN t.RC1 IS NULL THEN NULL ELSE 'Slovenská republika'::text END AS TP_Stat,
       a.PSC AS TP_PSC, false AS TP_Zahr, ''::text AS Suhlas, ''::text AS ZaznamO, ''::text AS PSC,
       PohlavieText(o.Pohlavie) AS PohlavieText, RodStavText(o.RodStav) AS RodStavText
  FROM ZP z
  JOIN Osoby o ON o.RC1 = z.RC1 AND o.RC2 = z.RC2
  LEFT JOIN TP t ON t.RC1 = z.RC1 AND t.RC2 = z.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa AND t.TP_Bez IS NOT TRUE;

CREATE VIEW v_TlacVyradTP AS
SELECT v.Priezv, v.Meno, v.Rodeny, lindar_txt(v.TitulPred) AS TitulPred, lindar_txt(v.TitulZa) AS TitulZa,
       Titul(v.TitulPred, v.TitulZa) AS Titul, v.DatNar, v.MiestoNar, v.ZahrNar, v.OkresNar, v.StatNar,
       v.Pohlavie, coalesce(v.ObcanSR, false) AS ObcanSR, v.RodStav, v.Narodnost, v.COP, v.VydalOP,
       0::smallint AS KodZastupca, v.Zastupca, v.DatUmr, v.MiestoUmr, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       v.TP_Obec AS Obec, v.TP_Cast AS NazCObce, v.TP_CisDomu AS CisDomu, v.TP_Ulica AS NazUlica,
       CASE WHEN v.TP_Bez THEN NULL ELSE cOr_Zn(v.TP_CisOrien, v.TP_CisOrienZn) END AS CisOrien,
       v.TP_CisByt AS CisByt, v.TP_PCD AS PCD, v.TP_PSC AS PSC, v.TP_Okres AS Okres,
       'Slovenská republika'::text AS Stat, false AS Zahr,
       v.TP_DatPrihl AS DatPrihl, v.TP_DatSkonc AS ObyvDatPrihl, v.TP_DatSkonc AS DatSkonc,
       v.TP_DatSkonc AS PotvrdDatSkonc, v.PrveTP, v.PrveTPIdx,
       v.PrTP_Obec, v.PrTP_Cast, v.PrTP_Ulica, v.PrTP_CisDomu, v.PrTP_CisOrien, v.PrTP_CisByt, v.PrTP_Okres,
       v.PrTP_Stat, v.PrTP_PSC, v.PrTP_Zahr,
       v.NvTP_Obec, v.NvTP_Cast, v.NvTP_Ulica, v.NvTP_CisDomu, v.NvTP_CisOrien, v.NvTP_CisByt, v.NvTP_Okres,
       v.NvTP_Stat, v.NvTP_Zahr,
       v.Vzdel_Odst AS Vzdel, v.Dovod_Odst AS Dovod, v.PorCis_Odst AS PorCis,
       to_char(v.TP_DatSkonc, 'MM') AS MM, year(v.TP_DatSkonc) AS YYYY, v.Adopcia, v.Suhlas, v.ZaznamO,
       PohlavieText(v.Pohlavie) AS PohlavieText, RodStavText(v.RodStav) AS RodStavText, VzdelText(v.Vzdel_Odst) AS VzdelText,
       DovodText(v.Dovod_Odst) AS DovodText
  FROM VyradTP v;

CREATE VIEW v_TlacVyradPP AS
SELECT v.Priezv, v.Meno, v.Rodeny, lindar_txt(v.TitulPred) AS TitulPred, lindar_txt(v.TitulZa) AS TitulZa,
       Titul(v.TitulPred, v.TitulZa) AS Titul, v.DatNar, v.MiestoNar, v.OkresNar, v.StatNar,
       v.Pohlavie, v.RodStav, v.Narodnost, v.COP, v.VydalOP,
       0::smallint AS KodZastupca, v.Zastupca, v.DatUmr, v.MiestoUmr, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       v.PP_Obec AS Obec, v.PP_Cast AS NazCObce, v.PP_CisDomu AS CisDomu, v.PP_Ulica AS NazUlica,
       cOr_Zn(v.PP_CisOrien, v.PP_CisOrienZn) AS CisOrien, v.PP_CisByt AS CisByt, v.PP_PCD AS PCD,
       v.PP_Okres AS Okres, 'Slovenská republika'::text AS Stat, false AS Zahr,
       v.PP_DatPrihl AS DatPrihl, v.PP_Do, v.PP_DatSkonc AS DatSkonc, v.PP_DatSkonc AS PotvrdDatSkonc,
       v.TP_Obec, v.TP_Cast, v.TP_Ulica, v.TP_CisDomu, v.TP_CisOrien, v.TP_CisByt, v.TP_Okres, v.TP_Stat,
       v.TP_PSC, v.TP_Zahr, v.Suhlas, v.ZaznamO, v.PP_PSC AS PSC,
       PohlavieText(v.Pohlavie) AS PohlavieText, RodStavText(v.RodStav) AS RodStavText
  FROM VyradPP v;

CREATE VIEW v_TlacVyradZP AS
SELECT v.Priezv, v.Meno, v.Rodeny, lindar_txt(v.TitulPred) AS TitulPred, lindar_txt(v.TitulZa) AS TitulZa,
       Titul(v.TitulPred, v.TitulZa) AS Titul, v.DatNar, v.MiestoNar, v.OkresNar, v.StatNar,
       v.Pohlavie, v.RodStav, v.Narodnost, v.COP, v.VydalOP,
       0::smallint AS KodZastupca, v.Zastupca, v.DatUmr, v.MiestoUmr, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       v.ZP_Obec AS Obec, ''::text AS NazCObce, ''::text AS CisDomu, ''::text AS NazUlica, ''::text AS CisOrien,
       ''::text AS CisByt, ''::text AS PCD, ''::text AS Okres, v.ZP_Stat AS Stat, true AS Zahr,
       v.ZP_PobytOd AS DatPrihl, v.ZP_PobytDo AS PP_Do, v.ZP_DatSkonc,
       coalesce(v.ZP_DatSkonc, v.ZP_PobytDo) AS PotvrdDatSkonc,
       v.TP_Obec, v.TP_Cast, v.TP_Ulica, v.TP_CisDomu, cOr_Zn(v.TP_CisOrien, v.TP_CisOrienZn) AS TP_CisOrien,
       v.TP_CisByt, v.TP_Okres, v.TP_Stat, v.TP_PSC, false AS TP_Zahr, ''::text AS Suhlas, ''::text AS ZaznamO, ''::text AS PSC,
       v.ZP_DatSkonc AS DatSkonc,
       PohlavieText(v.Pohlavie) AS PohlavieText, RodStavText(v.RodStav) AS RodStavText
  FROM VyradZP v;

CREATE VIEW v_TlacVyradUM AS
SELECT v.Priezv, v.Meno, v.Rodeny, lindar_txt(v.TitulPred) AS TitulPred, lindar_txt(v.TitulZa) AS TitulZa,
       Titul(v.TitulPred, v.TitulZa) AS Titul, v.DatNar, v.MiestoNar, v.ZahrNar, v.OkresNar, v.StatNar,
       v.Pohlavie, v.RodStav, v.Narodnost, v.COP, v.VydalOP,
       0::smallint AS KodZastupca, v.Zastupca, v.DatUmr, v.MiestoUmr, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       v.TP_Obec AS Obec, v.TP_Cast AS NazCObce, v.TP_CisDomu AS CisDomu, v.TP_Ulica AS NazUlica,
       CASE WHEN v.TP_Bez THEN NULL ELSE cOr_Zn(v.TP_CisOrien, v.TP_CisOrienZn) END AS CisOrien,
       v.TP_CisByt AS CisByt, v.TP_PCD AS PCD, v.TP_Okres AS Okres,
       'Slovenská republika'::text AS Stat, false AS Zahr,
       v.TP_DatPrihl AS DatPrihl, v.TP_DatPrihl AS ObyvDatPrihl, v.DatUmr AS DatSkonc, v.DatUmr AS PotvrdDatSkonc,
       v.PrveTP, v.PrveTPIdx,
       v.PrTP_Obec, v.PrTP_Cast, v.PrTP_Ulica, v.PrTP_CisDomu, v.PrTP_CisOrien, v.PrTP_CisByt, v.PrTP_Okres,
       v.PrTP_Stat, v.PrTP_PSC, v.PrTP_Zahr,
       v.Vzdel, v.Dovod, v.PorCis, to_char(v.TP_DatPrihl, 'MM') AS MM, year(v.TP_DatPrihl) AS YYYY,
       v.Suhlas, v.ZaznamO, v.TP_PSC AS PSC,
       PohlavieText(v.Pohlavie) AS PohlavieText, RodStavText(v.RodStav) AS RodStavText, VzdelText(v.Vzdel) AS VzdelText,
       DovodText(v.Dovod) AS DovodText
  FROM VyradUM v;

-- Lists for printing ------------------------------------------------------------------------------------

CREATE VIEW v_TlacZozn_TP AS
SELECT o.Priezv, o.Meno, o.Rodeny, o.TitulPred, o.TitulZa, o.DatNar, o.MiestoNar, o.OkresNar, o.StatNar,
       o.Narodnost, o.Pohlavie, o.RodStav, o.DatZmRodStav, coalesce(o.Trest, 0)::smallint AS Trest, o.Svojpravny,
       o.COP, o.VydalOP, Vek(o.DatNar, coalesce(o.DatUmr, curdate())) AS Vek, t.RC1, t.RC2,
       a.IdCObce, a.NazCObce, a.TrPor, a.CisDomu, a.NazUlica, a.CisOrien, a.CisOrienZn,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       CASE WHEN t.TP_Bez THEN NULL ELSE udf_StrToInt(t.CisByt) END AS CisBytI,
       a.PCD, a.PSC, CASE WHEN t.TP_Bez THEN u.Obec ELSE a.Obec END AS Obec,
       a.IdKU, a.KUNazov, t.DatPrihl, t.DatSkonc, t.TP_Bez, o.TP, o.PP
  FROM TP t
  JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  CROSS JOIN (SELECT OcU_Obec() AS Obec) u
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa AND t.TP_Bez IS NOT TRUE;

CREATE VIEW v_TlacZozn_PP AS
SELECT o.Priezv, o.Meno, o.Rodeny, o.TitulPred, o.TitulZa, o.DatNar, o.MiestoNar, o.OkresNar, o.StatNar,
       o.Narodnost, o.Pohlavie, o.RodStav, o.DatZmRodStav, coalesce(o.Trest, 0)::smallint AS Trest, o.Svojpravny,
       o.COP, o.VydalOP, Vek(o.DatNar, coalesce(o.DatUmr, curdate())) AS Vek, p.RC1, p.RC2,
       a.IdCObce, a.NazCObce, a.TrPor, a.CisDomu, a.NazUlica, a.CisOrien, a.CisOrienZn, p.CisByt,
       udf_StrToInt(p.CisByt) AS CisBytI, a.PCD, a.PSC, a.Obec, a.IdKU, a.KUNazov,
       p.DatPrihl, p.PP_Do AS DatSkonc, coalesce(p.PP_Do < curdate(), false) AS Nepl, o.TP, o.PP
  FROM PP p
  JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa;

CREATE VIEW v_TlacZozn_TPP AS
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, IdCObce, NazCObce, TrPor, CisDomu,
       NazUlica, CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc,
       TP, PP, 'TP'::text AS Pobyt
  FROM v_TlacZozn_TP
UNION ALL
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, IdCObce, NazCObce, TrPor, CisDomu,
       NazUlica, CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc,
       TP, PP, 'PP'::text
  FROM v_TlacZozn_PP;

-- Each resident once, with the permanent address when there is one.
CREATE VIEW v_TlacZozn_TPP_Dist AS
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, NazCObce, TrPor, CisDomu,
       NazUlica, CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc, TP, PP
  FROM v_TlacZozn_TP
UNION ALL
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, MiestoNar, OkresNar, StatNar, Narodnost, Pohlavie,
       RodStav, DatZmRodStav, Trest, Svojpravny, COP, VydalOP, Vek, RC1, RC2, NazCObce, TrPor, CisDomu,
       NazUlica, CisOrien, CisOrienZn, CisByt, CisBytI, PCD, PSC, Obec, IdKU, KUNazov, DatPrihl, DatSkonc, TP, PP
  FROM v_TlacZozn_PP
 WHERE TP IS NOT TRUE;

-- Permanent residences, live and ended, for the change overviews.
CREATE VIEW v_Hlasenie AS
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, MiestoNar, OkresNar, StatNar,
       Vek(DatNar, coalesce(DatUmr, curdate())) AS Vek, RC1, RC2, coalesce(PrveTP, false) AS PrveTP,
       PrveTPIdx, NazCObce, CisDomu, NazUlica, CisOrien, CisByt, Obec, Okres, DatPrihl, DatSkonc,
       coalesce(PrTP_Obec, '') AS PrTP_Obec, PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt,
       PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, 'TP'::text AS Tabulka
  FROM (SELECT v.*, t.PrveTPIdx FROM v_TlacTP v JOIN TP t ON t.RC1 = v.RC1 AND t.RC2 = v.RC2) l
UNION
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, MiestoNar, OkresNar, StatNar,
       Vek(DatNar, coalesce(DatUmr, curdate())), RC1, RC2, coalesce(PrveTP, false), PrveTPIdx, NazCObce, CisDomu,
       NazUlica, CisOrien, CisByt, Obec, Okres, DatPrihl, DatSkonc, coalesce(PrTP_Obec, ''), PrTP_Cast,
       PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr,
       'VyradTP'
  FROM v_TlacVyradTP
UNION
SELECT Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, MiestoNar, OkresNar, StatNar,
       Vek(DatNar, coalesce(DatUmr, curdate())), RC1, RC2, coalesce(PrveTP, false), PrveTPIdx, NazCObce, CisDomu,
       NazUlica, CisOrien, CisByt, Obec, Okres, DatPrihl, DatSkonc, coalesce(PrTP_Obec, ''), PrTP_Cast,
       PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr,
       'VyradUM'
  FROM v_TlacVyradUM;

-- Migration report ------------------------------------------------------------------------------------

CREATE VIEW v_Obyv512_TP AS
SELECT o.Priezv, o.Meno, o.Rodeny, lindar_txt(o.TitulPred) AS TitulPred, lindar_txt(o.TitulZa) AS TitulZa,
       o.DatNar, o.MiestoNar, o.OkresNar, o.StatNar, o.ZahrNar, o.Pohlavie, o.RodStav, o.Narodnost, o.RC1, o.RC2,
       RC(o.RC1, o.RC2) AS RC, t.DatPrihl AS ObyvDatPrihl, t.PrveTP, t.PrTP_Obec, t.PrTP_Okres, t.PrTP_Stat,
       t.PrTP_Zahr,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS NvTP_Obec,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Okres()) ELSE a.Okres END AS NvTP_Okres,
       'Slovenská republika'::text AS NvTP_Stat, false AS NvTP_Zahr, t.Vzdel, t.Dovod, t.PorCis,
       'TP'::text AS Kartoteka, to_char(t.DatPrihl, 'MM') AS MM, year(t.DatPrihl) AS YYYY, t.DatPrihl
  FROM TP t
  JOIN Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa AND t.TP_Bez IS NOT TRUE;

CREATE VIEW v_TlacObyv512_All AS
WITH od AS (
    SELECT coalesce((SELECT CASE WHEN lindar_txt(o.Obyv512_Od) ~ '^[0-9]{1,4}$'
                                 THEN lindar_txt(o.Obyv512_Od)::integer END FROM OcU o LIMIT 1), 2012) AS Od,
           coalesce((SELECT CASE WHEN lindar_txt(o.Obyv512Deti_Od) ~ '^[0-9]{1,4}$'
                                 THEN lindar_txt(o.Obyv512Deti_Od)::integer END FROM OcU o LIMIT 1), 2016) AS DetiOd),
u AS (
SELECT v.Priezv, v.Meno, v.TitulPred, v.TitulZa, v.DatNar, v.MiestoNar, v.OkresNar, v.StatNar, v.ZahrNar,
       v.Pohlavie, v.RodStav, v.Narodnost, v.RC1, v.RC2, v.RC, v.ObyvDatPrihl, v.PrveTP, v.PrTP_Obec,
       v.PrTP_Okres, v.PrTP_Stat, v.PrTP_Zahr, v.NvTP_Obec, v.NvTP_Okres, v.NvTP_Stat, v.NvTP_Zahr, v.Vzdel,
       v.Dovod, v.PorCis, v.Kartoteka, v.MM, v.YYYY, v.DatPrihl
  FROM v_Obyv512_TP v, od
 WHERE lindar_obyv512_counts(v.PrveTP, v.ZahrNar, v.PrTP_Obec, v.PrTP_Okres, v.PrTP_Zahr, v.NvTP_Obec,
                             v.NvTP_Okres, v.YYYY, od.Od, od.DetiOd)
UNION
SELECT v.Priezv, v.Meno, v.TitulPred, v.TitulZa, v.DatNar, v.MiestoNar, v.OkresNar, v.StatNar, v.ZahrNar,
       v.Pohlavie, v.RodStav, v.Narodnost, v.RC1, v.RC2, v.RC, v.ObyvDatPrihl, v.PrveTP, v.PrTP_Obec,
       v.PrTP_Okres, v.PrTP_Stat, v.PrTP_Zahr, v.Obec, v.Okres, 'Slovenská republika', false, v.Vzdel,
       v.Dovod, v.PorCis, 'UM', v.MM, v.YYYY, v.DatPrihl
  FROM v_TlacVyradUM v, od
 WHERE lindar_obyv512_counts(v.PrveTP, v.ZahrNar, v.PrTP_Obec, v.PrTP_Okres, v.PrTP_Zahr, v.Obec,
                             v.Okres, v.YYYY, od.Od, od.DetiOd)
UNION
SELECT v.Priezv, v.Meno, lindar_txt(v.TitulPred), lindar_txt(v.TitulZa), v.DatNar, v.MiestoNar, v.OkresNar,
       v.StatNar, v.ZahrNar, v.Pohlavie, v.RodStav, v.Narodnost, v.RC1, v.RC2, RC(v.RC1, v.RC2),
       v.TP_DatPrihl, v.PrveTP, v.PrTP_Obec, v.PrTP_Okres, v.PrTP_Stat, v.PrTP_Zahr, v.TP_Obec, v.TP_Okres,
       'Slovenská republika', false, v.Vzdel_Prist, v.Dovod_Prist, v.PorCis_Prist, 'VP',
       to_char(v.TP_DatPrihl, 'MM'), year(v.TP_DatPrihl), v.TP_DatPrihl
  FROM VyradTP v, od
 WHERE lindar_obyv512_counts(v.PrveTP, v.ZahrNar, v.PrTP_Obec, v.PrTP_Okres, v.PrTP_Zahr, v.TP_Obec,
                             v.TP_Okres, year(v.TP_DatPrihl), od.Od, od.DetiOd)
UNION
SELECT v.Priezv, v.Meno, v.TitulPred, v.TitulZa, v.DatNar, v.MiestoNar, v.OkresNar, v.StatNar, v.ZahrNar,
       v.Pohlavie, v.RodStav, v.Narodnost, v.RC1, v.RC2, v.RC, v.ObyvDatPrihl, false, v.Obec, v.Okres, v.Stat,
       v.Zahr, v.NvTP_Obec, v.NvTP_Okres, v.NvTP_Stat, v.NvTP_Zahr, v.Vzdel, v.Dovod, v.PorCis, 'VO', v.MM,
       v.YYYY, v.DatPrihl
  FROM v_TlacVyradTP v, od
 WHERE v.NvTP_Zahr IS TRUE AND v.YYYY >= od.Od
)
SELECT u.*, PohlavieText(u.Pohlavie) AS PohlavieText, RodStavText(u.RodStav) AS RodStavText,
       VzdelText(u.Vzdel) AS VzdelText, DovodText(u.Dovod) AS DovodText
  FROM u;

-- Elections ----------------------------------------------------------------------------------------------
-- Voters without address carry an empty street and part name, the office's municipality and
-- district, and the district (electoral) of the address their residence is kept at.

CREATE VIEW v_Volici_SR AS
SELECT o.Pr_Meno, t.RC1, t.RC2, RC(t.RC1, t.RC2) AS RC, t.TP_Bez,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.Adresa END AS Adresa,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.TrPor END AS TrPor,
       CASE WHEN t.TP_Bez THEN '' ELSE a.NazUlica END AS NazUlica,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrien END AS CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrienZn END AS CisOrienZn,
       CASE WHEN t.TP_Bez THEN '' ELSE a.NazCObce END AS NazCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdCObce END AS IdCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdUlice END AS IdUlice,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       CASE WHEN t.TP_Bez THEN NULL ELSE udf_StrToInt(t.CisByt) END AS CisBytI,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdAdresa END AS IdAdresa,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.PSC END AS PSC,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.PCD END AS PCD,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS Obec,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Okres()) ELSE a.Okres END AS Okres,
       lindar_adresa_tlac(CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END,
                          CASE WHEN t.TP_Bez THEN NULL ELSE cOr_Zn(a.CisOrien, a.CisOrienZn) END,
                          CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END, '',
                          CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu::text END, NULL) AS AdresaTlac,
       o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.Rodeny, o.DatNar,
       coalesce(p.Svojpravny, true) AS Svojpravny, coalesce(p.Trest, 0)::smallint AS Trest,
       coalesce(p.ObcanSR, true) AS ObcanSR, coalesce(p.ObcanEU, false) AS ObcanEU,
       coalesce(a.Okrsok, 0)::smallint AS Okrsok, 'TP'::text AS Karta, coalesce(t.NevoliEP, false) AS NevoliEP
  FROM TP t
  JOIN Osoby p ON p.RC1 = t.RC1 AND p.RC2 = t.RC2
  JOIN v_LD_Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
 WHERE coalesce(p.ObcanSR, true);

CREATE VIEW v_Volici_Cudz AS
SELECT o.Pr_Meno, t.RC1, t.RC2, RC(t.RC1, t.RC2) AS RC, t.TP_Bez,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END AS CObce_Obec,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu END AS CisDomu,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.Adresa END AS Adresa,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.TrPor END AS TrPor,
       CASE WHEN t.TP_Bez THEN '' ELSE a.NazUlica END AS NazUlica,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrien END AS CisOrien,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.CisOrienZn END AS CisOrienZn,
       CASE WHEN t.TP_Bez THEN '' ELSE a.NazCObce END AS NazCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdCObce END AS IdCObce,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdUlice END AS IdUlice,
       CASE WHEN t.TP_Bez THEN NULL ELSE t.CisByt END AS CisByt,
       CASE WHEN t.TP_Bez THEN NULL ELSE udf_StrToInt(t.CisByt) END AS CisBytI,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.IdAdresa END AS IdAdresa,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.PSC END AS PSC,
       CASE WHEN t.TP_Bez THEN NULL ELSE a.PCD END AS PCD,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.Obec END AS Obec,
       CASE WHEN t.TP_Bez THEN (SELECT OcU_Okres()) ELSE a.Okres END AS Okres,
       lindar_adresa_tlac(CASE WHEN t.TP_Bez THEN NULL ELSE a.NazUlica END,
                          CASE WHEN t.TP_Bez THEN NULL ELSE cOr_Zn(a.CisOrien, a.CisOrienZn) END,
                          CASE WHEN t.TP_Bez THEN (SELECT OcU_Obec()) ELSE a.CObce_Obec END, '',
                          CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu::text END, NULL) AS AdresaTlac,
       o.Priezv, o.Meno, o.TitulPred, o.TitulZa, o.Rodeny, o.DatNar,
       coalesce(p.Svojpravny, true) AS Svojpravny, coalesce(p.Trest, 0)::smallint AS Trest,
       coalesce(p.ObcanSR, false) AS ObcanSR, coalesce(p.ObcanEU, false) AS ObcanEU,
       t.Volby, t.VolbyEP, t.PrveVolbyEP, coalesce(a.Okrsok, 0)::smallint AS Okrsok, 'cTP'::text AS Karta
  FROM cTP t
  JOIN Osoby p ON p.RC1 = t.RC1 AND p.RC2 = t.RC2
  JOIN v_LD_Osoby o ON o.RC1 = t.RC1 AND o.RC2 = t.RC2
  LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa;

-- Voters of municipal and regional elections and local referendums. The two parts never share a
-- row (Karta tells them apart, and each has one row per residence), so they are appended without
-- the sort that removing duplicates would cost a list of every voter.
CREATE VIEW v_Volici_Komun AS
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, PSC, PCD, Obec, Okres, AdresaTlac, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, Karta
  FROM v_Volici_SR
UNION ALL
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, PSC, PCD, Obec, Okres, AdresaTlac, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, Karta
  FROM v_Volici_Cudz
 WHERE Volby IS TRUE;

-- Voters of the European Parliament: the citizens, whose first election was 2004, and the
-- foreigners who asked to vote here.
CREATE VIEW v_Volici_EU AS
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, PSC, PCD, Obec, Okres, AdresaTlac, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, '2004'::text AS PrveVolbyEP,
       Karta, NevoliEP
  FROM v_Volici_SR
UNION
SELECT Pr_Meno, RC1, RC2, RC, TP_Bez, CObce_Obec, CisDomu, Adresa, TrPor, NazUlica, CisOrien, CisOrienZn,
       NazCObce, IdCObce, IdUlice, CisByt, CisBytI, IdAdresa, PSC, PCD, Obec, Okres, AdresaTlac, Priezv, Meno, TitulPred,
       TitulZa, Rodeny, DatNar, Svojpravny, Trest, ObcanSR, ObcanEU, Okrsok, PrveVolbyEP, Karta, false
  FROM v_Volici_Cudz
 WHERE VolbyEP IS TRUE;

CREATE VIEW v_Okrsky AS
SELECT k.Okrsok, k.NazVolM, k.NazVolMMen, a.CObce_Obec, a.CisDomu, a.Adresa, a.TrPor, a.NazUlica, a.CisOrien,
       a.CisOrienZn, a.NazCObce, a.IdCObce, a.IdUlice, a.Obec, a.PSC, a.PCD, a.Okres, k.IdAdresa
  FROM Okrsky k
  LEFT JOIN v_Adresy a ON a.IdAdresa = k.IdAdresa;

-- Polling stations with the minority-language names, or the Slovak ones where those are empty.
CREATE VIEW v_Okrsky_Men AS
SELECT k.Okrsok, k.NazVolM,
       CASE WHEN lindar_txt(k.NazVolMMen) <> '' THEN lindar_txt(k.NazVolMMen) ELSE lindar_txt(k.NazVolM) END AS NazVolM_Men,
       a.CisDomu, a.IdUlice, lindar_txt(u.NazUlica) AS NazUlica,
       CASE WHEN lindar_txt(u.NazUlicaMen) <> '' THEN lindar_txt(u.NazUlicaMen) ELSE lindar_txt(u.NazUlica) END AS NazUlica_Men,
       a.CisOrien, a.CisOrienZn, a.IdCObce, lindar_txt(c.NazCObce) AS NazCObce,
       CASE WHEN lindar_txt(c.NazCObceMen) <> '' THEN lindar_txt(c.NazCObceMen) ELSE lindar_txt(c.NazCObce) END AS NazCObce_Men,
       lindar_txt(b.NazPlS) AS Obec,
       CASE WHEN m.Obec_Men <> '' THEN m.Obec_Men ELSE lindar_txt(b.NazPlS) END AS Obec_Men,
       a.PSC, a.PCD, k.IdAdresa
  FROM Okrsky k
  LEFT JOIN Adresy a ON a.IdAdresa = k.IdAdresa
  LEFT JOIN Ulice u ON u.IdUlica = a.IdUlice
  LEFT JOIN CastiObc c ON c.IdCObce = a.IdCObce
  LEFT JOIN linktokodrix.Obce b ON b.IdObce = a.IdObce
 CROSS JOIN (SELECT Obec_Men() AS Obec_Men) m;

-- Issued voting certificates; ROWID identifies the row for editing (valid until the row changes).
CREATE VIEW v_VPreukaz AS
SELECT CeleMeno(v.Priezv, v.Meno, v.TitulPred, v.TitulZa, 3) AS Pr_Meno, v.RC1, v.RC2, RC(v.RC1, v.RC2) AS RC,
       CASE WHEN v.TP_Bez THEN v.TP_Obec ELSE lindar_part_or_obec(v.TP_Obec, v.TP_Cast) END AS CObce_Obec,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisDomu END AS CisDomu,
       CASE WHEN v.TP_Bez THEN NULL ELSE btrim(lindar_txt(v.TP_Ulica) || ' ' || cOr_Zn(v.TP_CisOrien, v.TP_CisOrienZn)) END AS Adresa,
       CASE WHEN v.TP_Bez THEN NULL ELSE lindar_trpor(v.TP_Cast) END AS TrPor,
       coalesce(v.TP_Bez, false) AS TP_Bez, v.TP_Obec,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_Ulica END AS Ulica,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrien END AS CisOrien,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisOrienZn END AS CisOrienZn,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_Cast END AS TP_Cast,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_CisByt END AS TP_CisByt,
       CASE WHEN v.TP_Bez THEN NULL ELSE udf_StrToInt(v.TP_CisByt) END AS TP_CisBytI,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_PSC END AS TP_PSC,
       CASE WHEN v.TP_Bez THEN NULL ELSE v.TP_PCD END AS TP_PCD,
       v.TP_Okres, v.Okrsok, v.DruhVolby, v.DatumVolby, v.CisloPreukazu, v.DatumVydania, v.Priezv, v.Meno,
       v.Rodeny, v.TitulPred, v.TitulZa, v.DatNar, v.ObcanSR, v.ctid::text AS ROWID
  FROM VPreukaz v;

-- Office and users ----------------------------------------------------------------------------------------

CREATE VIEW v_OcU AS
SELECT o.KodObce, o.vObci, coalesce(o.OkrskyDef, 0)::smallint AS OkrskyDef,
       coalesce(o.Obyv512_Od, '2012') AS Obyv512_Od, coalesce(o.Obyv512Deti_Od, '2016') AS Obyv512Deti_Od,
       coalesce(o.Mensiny, false) AS Mensiny, o.NazovMen, o.vObciMen, o.Starosta, o.Vybavuje,
       coalesce(o.SkoCis, false) AS SkoCis, coalesce(o.SkoNazT, 0)::smallint AS SkoNazT,
       coalesce(o.KodSkoZ, '') AS KodSkoZ, coalesce(o.SkoCudzB, false) AS SkoCudzB,
       CASE WHEN coalesce(o.SkoNazT, 0) = 0 THEN s.SNazov ELSE s.Nazov END AS ZS,
       a.IdAdresa IS NOT NULL AS AdrExist, o.IdAdresa, a.IdCObce, a.NazCObce, a.CisDomu, a.IdUlice, a.NazUlica,
       a.CisOrien, a.CisOrienZn, a.PSC, a.Posta, a.PCD, coalesce(o.BytCislo, false) AS BytCislo,
       d.Obec, d.IdOkres, d.Okres, d.IdKraj, d.Kraj, d.Statut, d.Id2303, d.IdMatr, d.Popis, d.PSC AS ObecPSC
  FROM OcU o
  LEFT JOIN v_Adresy a ON a.IdAdresa = o.IdAdresa
  LEFT JOIN v_Kodrix_Obce_Detail d ON d.IdObce = o.KodObce
  LEFT JOIN linktokodrix.skoly s ON s.KodSko = o.KodSkoZ;

-- Users of this municipality with their rights. Roles of municipality NNNNNN: its users are the
-- login roles "obec_NNNNNN_<name>" (the role's comment keeps the name as typed), its groups
-- "obec_NNNNNN:admin", ":backup", ":power" and ":public"; the database administrator has every right.
-- The name sorts as every name of the register does (the database's Slovak collation), not byte by
-- byte as the role names' type would make it.
CREATE VIEW v_Users AS
SELECT (CASE WHEN r.rolname = 'adssys' THEN 'AdsSys'
             ELSE coalesce(shobj_description(r.oid, 'pg_authid'), substr(r.rolname, length(g.prefix) + 2)) END)
           COLLATE "default" AS Name,
       NOT r.rolcanlogin AS Logins_Disabled,
       r.rolname = 'adssys' OR lindar_member(r.oid, g.prefix || ':admin') AS IsAdmin,
       r.rolname = 'adssys' OR lindar_member(r.oid, g.prefix || ':backup') AS IsBackup,
       r.rolname = 'adssys' OR lindar_member(r.oid, g.prefix || ':power') AS IsPower,
       r.rolname = 'adssys' OR lindar_member(r.oid, g.prefix || ':public') AS IsPublic
  FROM pg_roles r
 CROSS JOIN (SELECT 'obec_' || ${KODOBCE} AS prefix) g
 WHERE r.rolname = 'adssys' OR left(r.rolname, length(g.prefix) + 1) = g.prefix || '_';

-- Sort orders of the lists -------------------------------------------------------------------------
-- A list reads its first page from an index when one gives its order (the list's sort column, then
-- the birth number that breaks ties). Without one the server sorts the whole register first.
-- The name indexes carry the name's parts, so that counting the rows before a name (a row's
-- position in the list) reads the index alone instead of computing every name.

CREATE INDEX osoby_pr_meno ON Osoby (CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3), RC1, RC2)
    INCLUDE (Priezv, Meno, TitulPred, TitulZa);
CREATE INDEX vyradtp_pr_meno ON VyradTP (CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3), RC1, RC2)
    INCLUDE (Priezv, Meno, TitulPred, TitulZa);
CREATE INDEX vyradpp_pr_meno ON VyradPP (CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3), RC1, RC2)
    INCLUDE (Priezv, Meno, TitulPred, TitulZa);
CREATE INDEX vyradzp_pr_meno ON VyradZP (CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3), RC1, RC2)
    INCLUDE (Priezv, Meno, TitulPred, TitulZa);
CREATE INDEX vyradum_pr_meno ON VyradUM (CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3), RC1, RC2)
    INCLUDE (Priezv, Meno, TitulPred, TitulZa);
CREATE INDEX adresy_cisdomu ON Adresy (CisDomu, IdAdresa);
-- The residents' lists' other orders that one table gives, each with the birth number breaking
-- ties: the birth number as shown ("RC") and the flat ("Byt"; none where the permanent residence
-- is without address, as v_TP shows it). Not the residence flags ("TP", "PP"): an index of
-- Osoby by a flag starts with the persons the list does not show (the temporary residents'
-- list sorted by "PP" read 85,000 of them for its first page).
CREATE INDEX osoby_rc_text ON Osoby (RC(RC1, RC2), RC1, RC2);
CREATE INDEX tp_cisbyt ON TP ((CASE WHEN TP_Bez THEN NULL ELSE CisByt END), RC1, RC2);
CREATE INDEX pp_cisbyt ON PP (CisByt, RC1, RC2);

-- Searching by a part of the surname ---------------------------------------------------------------
-- The person search compares surnames with ILIKE '%part%' in every register. Trigram indexes
-- (pg_trgm, installed once per database into its own schema lindar_ext, which nobody else may use)
-- let it read only the matching persons instead of case-folding every surname. A server without
-- pg_trgm gets no such index: the search then reads the tables whole and finds the same rows.
-- The first dictionary of a database installs the extension under a lock; one created at the same
-- time waits for it and then sees it.

DO $$
DECLARE
    ext_schema text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm')
       AND EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm') THEN
        PERFORM pg_advisory_xact_lock(hashtext('lindar_ext.pg_trgm'));
        IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN
            CREATE SCHEMA IF NOT EXISTS lindar_ext;
            REVOKE ALL ON SCHEMA lindar_ext FROM PUBLIC;
            CREATE EXTENSION pg_trgm SCHEMA lindar_ext;
            REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA lindar_ext FROM PUBLIC;
        END IF;
    END IF;
    SELECT n.nspname INTO ext_schema
      FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
     WHERE e.extname = 'pg_trgm';
    IF ext_schema IS NOT NULL THEN
        EXECUTE format('CREATE INDEX osoby_priezv_trgm ON Osoby USING gin ((Priezv::text) %I.gin_trgm_ops)', ext_schema);
        EXECUTE format('CREATE INDEX vyradtp_priezv_trgm ON VyradTP USING gin ((Priezv::text) %I.gin_trgm_ops)', ext_schema);
        EXECUTE format('CREATE INDEX vyradpp_priezv_trgm ON VyradPP USING gin ((Priezv::text) %I.gin_trgm_ops)', ext_schema);
        EXECUTE format('CREATE INDEX vyradzp_priezv_trgm ON VyradZP USING gin ((Priezv::text) %I.gin_trgm_ops)', ext_schema);
        EXECUTE format('CREATE INDEX vyradum_priezv_trgm ON VyradUM USING gin ((Priezv::text) %I.gin_trgm_ops)', ext_schema);
    END IF;
END
$$;
