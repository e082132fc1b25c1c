-- The view that version 1.4 of the dictionary added. The creator runs this script after the other
-- views; the conversion of a version 1.3 dictionary runs it again.

-- The permanent address from the first source that has one: the permanent residence, the copy of
-- it kept with a temporary residence, the foreigner's residence.
CREATE VIEW v_Osoby_Adresy AS
SELECT o.RC1, o.RC2, o.DatNar, o.Priezv, o.Meno, o.TitulPred, o.TitulZa,
       CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3) AS Pr_Meno, Vek(o.DatNar, curdate()) AS Vek,
       s.TP_Bez, s.TP_Obec, s.TP_Cast, s.TP_CisDomu, s.TP_Ulica, s.TP_CisOrienInt, s.TP_CisOrienZnak,
       cOr_Zn(s.TP_CisOrienInt, s.TP_CisOrienZnak) AS TP_CisOrien, s.TP_CisByt,
       udf_StrToInt(s.TP_CisByt) AS TP_CisBytInt, replace(s.TP_PSC, ' ', '') AS TP_PSC,
       pa.Obec AS PP_Obec, pa.NazCObce AS PP_Cast, pa.CisDomu AS PP_CisDomu, pa.NazUlica AS PP_Ulica,
       pa.CisOrien AS PP_CisOrienInt, pa.CisOrienZn AS PP_CisOrienZnak,
       CASE WHEN p.RC1 IS NULL THEN NULL ELSE cOr_Zn(pa.CisOrien, pa.CisOrienZn) END AS PP_CisOrien,
       p.CisByt AS PP_CisByt,
       CASE WHEN p.RC1 IS NULL THEN NULL ELSE udf_StrToInt(p.CisByt) END AS PP_CisBytInt,
       replace(pa.PSC, ' ', '') AS PP_PSC, p.PP_Do, o.TP, o.PP, o.cTP, o.ManzRC1, o.ManzRC2
  FROM Osoby o
  LEFT JOIN TP t ON t.RC1 = o.RC1 AND t.RC2 = o.RC2
  LEFT JOIN v_Adresy ta ON ta.IdAdresa = t.IdAdresa
  LEFT JOIN PP p ON p.RC1 = o.RC1 AND p.RC2 = o.RC2
  LEFT JOIN v_Adresy pa ON pa.IdAdresa = p.IdAdresa
  LEFT JOIN cTP c ON c.RC1 = o.RC1 AND c.RC2 = o.RC2
  LEFT JOIN v_Adresy ca ON ca.IdAdresa = c.IdAdresa
 CROSS JOIN LATERAL (
       SELECT coalesce(t.TP_Bez, false) AS TP_Bez,
              (SELECT OcU_Obec()) AS TP_Obec, ''::text AS TP_Cast, NULL::integer AS TP_CisDomu,
              ''::text AS TP_Ulica, NULL::integer AS TP_CisOrienInt, ''::text AS TP_CisOrienZnak,
              ''::text AS TP_CisByt, ''::text AS TP_PSC
        WHERE t.RC1 IS NOT NULL AND t.TP_Bez
       UNION ALL
       SELECT false, ta.Obec, ta.NazCObce, ta.CisDomu, ta.NazUlica, ta.CisOrien, lindar_txt(ta.CisOrienZn),
              lindar_txt(t.CisByt), lindar_txt(ta.PSC)
        WHERE t.RC1 IS NOT NULL AND t.TP_Bez IS NOT TRUE
       UNION ALL
       SELECT false, lindar_txt(p.TP_Obec), lindar_txt(p.TP_Cast),
              CASE WHEN lindar_txt(p.TP_CisDomu) ~ '^[0-9]{1,9}$' THEN lindar_txt(p.TP_CisDomu)::integer END,
              lindar_txt(p.TP_Ulica),
              CASE WHEN lindar_txt(p.TP_CisOrien) <> '' THEN udf_CisOrienInt(p.TP_CisOrien) END,
              udf_CisOrienZn(p.TP_CisOrien), lindar_txt(p.TP_CisByt), lindar_txt(p.TP_PSC)
        WHERE t.RC1 IS NULL AND p.RC1 IS NOT NULL
       UNION ALL
       SELECT coalesce(c.TP_Bez, false),
              CASE WHEN c.TP_Bez THEN (SELECT OcU_Obec()) ELSE ca.Obec END,
              CASE WHEN c.TP_Bez THEN '' ELSE ca.NazCObce END,
              CASE WHEN c.TP_Bez THEN NULL ELSE ca.CisDomu END,
              CASE WHEN c.TP_Bez THEN '' ELSE ca.NazUlica END,
              CASE WHEN c.TP_Bez THEN NULL ELSE ca.CisOrien END,
              CASE WHEN c.TP_Bez THEN '' ELSE lindar_txt(ca.CisOrienZn) END,
              CASE WHEN c.TP_Bez THEN '' ELSE lindar_txt(c.CisByt) END,
              CASE WHEN c.TP_Bez THEN '' ELSE lindar_txt(ca.PSC) END
        WHERE t.RC1 IS NULL AND p.RC1 IS NULL AND c.RC1 IS NOT NULL
       UNION ALL
       SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
        WHERE t.RC1 IS NULL AND p.RC1 IS NULL AND c.RC1 IS NULL) s
 WHERE o.TP OR o.PP OR o.cTP;
