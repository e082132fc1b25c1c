-- SQL functions of the inhabitants dictionary: names, birth numbers, addresses, the office's own
-- municipality, residence tests for the triggers, electoral districts and the serial number of the
-- migration report, and a few small helpers the client's statements use.
--
-- Runs with search_path set to the municipality's schema and linktokodrix, with function bodies
-- not checked: functions may read views that the next script creates.
--
-- Pure helpers are single-expression SQL functions, so the planner inlines them into the views.
-- Text parameters are text: a Char value passed in loses its trailing blanks, as Char values
-- compare anyway. Results that were fixed-length Char have no trailing blanks.
-- Functions that read tables pin search_path to their own schema and the code lists.

-- Helpers for the client's SQL ------------------------------------------------------------------

CREATE FUNCTION curdate() RETURNS date
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN current_date;

CREATE FUNCTION year(d date) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN extract(year FROM d)::integer;

CREATE FUNCTION month(d date) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN extract(month FROM d)::integer;

CREATE FUNCTION dayofmonth(d date) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN extract(day FROM d)::integer;

CREATE FUNCTION iif(condition boolean, when_true anyelement, when_false anyelement) RETURNS anyelement
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT CASE WHEN condition THEN when_true ELSE when_false END $$;

-- Quoted literals on both sides are texts.
CREATE FUNCTION iif(condition boolean, when_true text, when_false text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN condition THEN when_true ELSE when_false END;

-- Text of a trimmed value, empty for a missing one.
CREATE FUNCTION lindar_txt(value text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN coalesce(btrim(value), '');

-- Text of a number, empty for a missing one.
CREATE FUNCTION lindar_num(value integer) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN coalesce(value::text, '');

-- Number of a run of digits, capped to the integer range; 0 for no digits.
CREATE FUNCTION lindar_digits_int(digits text) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN coalesce(digits, '') = '' THEN 0
                ELSE least(digits::numeric, 2147483647)::integer END;

-- Texts of the coded person fields, as the forms offer them: the slips print these ---------------

CREATE FUNCTION PohlavieText(Kod text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE upper(lindar_txt(Kod)) WHEN 'M' THEN 'muž' WHEN 'Z' THEN 'žena' END;

CREATE FUNCTION RodStavText(Kod text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE lindar_txt(Kod) WHEN '0' THEN 'nezistený' WHEN '1' THEN 'slobodný(á)' WHEN '2' THEN 'ženatý-vydatá'
                                WHEN '3' THEN 'rozvedený(á)' WHEN '4' THEN 'vdovec-vdova' WHEN '5' THEN 'druh-družka' END;

-- Highest education (from 15 years of age) and the reason of a move, of the Obyv 5-12 report.
CREATE FUNCTION VzdelText(Kod integer) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN (ARRAY['bez vzdelania', 'základné', 'stredné bez maturity (vrátane vyučenia)', 'stredné s maturitou',
                  'vysokoškolské'])[Kod + 1];

CREATE FUNCTION DovodText(Kod integer) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN (ARRAY['neuvedený', 'zmena pracoviska', 'priblíženie k pracovisku', 'učenie, štúdium', 'zdravotné dôvody',
                  'sobáš', 'rozvod', 'bytové dôvody', 'nasledovanie rod. príslušníka', 'iné dôvody'])[Kod + 1];

-- Names and birth numbers ------------------------------------------------------------------------

CREATE FUNCTION Titul(TitulPred text, TitulZa text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN btrim(lindar_txt(TitulPred) || ' ' || lindar_txt(TitulZa));

CREATE FUNCTION CeleMeno(Priezv text, Meno text, TitulPred text, TitulZa text, TvarMena integer) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN rtrim(ltrim(CASE TvarMena
        WHEN 0 THEN lindar_txt(TitulPred) || ' ' || lindar_txt(Meno) || ' ' || lindar_txt(Priezv)
                    || CASE WHEN lindar_txt(TitulZa) <> '' THEN ', ' || lindar_txt(TitulZa) ELSE '' END
        WHEN 1 THEN lindar_txt(TitulPred) || ' ' || lindar_txt(Priezv) || ' ' || lindar_txt(Meno)
                    || CASE WHEN lindar_txt(TitulZa) <> '' THEN ', ' || lindar_txt(TitulZa) ELSE '' END
        WHEN 2 THEN lindar_txt(Meno) || ' ' || lindar_txt(Priezv)
                    || CASE WHEN Titul(TitulPred, TitulZa) <> '' THEN ', ' || Titul(TitulPred, TitulZa) ELSE '' END
        WHEN 3 THEN lindar_txt(Priezv) || ' ' || lindar_txt(Meno)
                    || CASE WHEN Titul(TitulPred, TitulZa) <> '' THEN ', ' || Titul(TitulPred, TitulZa) ELSE '' END
        ELSE 'Neplatný kód (' || coalesce(TvarMena::text, '') || ') pre funkciu "CeleMeno"'
    END));

CREATE FUNCTION RC(RC1 text, RC2 text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN coalesce(btrim(RC1), '      ') || '/' || lindar_txt(RC2);

-- Computed in double precision: the numeric of extract() costs a list of 100,000 persons
-- noticeably more.
CREATE FUNCTION Vek(DatOd date, DatDo date) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN (date_part('year', DatDo) - date_part('year', DatOd))::integer
           - CASE WHEN date_part('month', DatOd) * 100 + date_part('day', DatOd)
                       > date_part('month', DatDo) * 100 + date_part('day', DatDo) THEN 1 ELSE 0 END;

-- Address texts ------------------------------------------------------------------------------------

CREATE FUNCTION cOr_Zn(cOrien integer, cOrienZn text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN cOrien IS NULL THEN '' ELSE cOrien::text || lindar_txt(cOrienZn) END;

-- The printed form of an address, the one rule of every print: the street with the orientation
-- number (and its letter, composed by cOr_Zn), then the house number, then the flat; the part of
-- the municipality stands before the house number, or, where the print names the house number
-- with a word of its own ("súp. č."), as a piece of its own. Pieces are joined with ", " and an
-- empty value leaves its piece (and its word) out:
--   Hlavná 5A, Centrum 12 / Hlavná 5A, Centrum, súp. č. 12, byt 3 / Krátka, súp. č. 44 / Centrum 10
CREATE FUNCTION lindar_adresa_tlac(Ulica text, CisOrien text, CastObce text, Slovo text, CisDomu text,
                                   CisByt text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN concat_ws(', ',
        nullif(concat_ws(' ', nullif(lindar_txt(Ulica), ''), nullif(lindar_txt(CisOrien), '')), ''),
        CASE WHEN lindar_txt(Slovo) <> '' THEN nullif(lindar_txt(CastObce), '') END,
        nullif(concat_ws(' ', CASE WHEN lindar_txt(Slovo) = '' THEN nullif(lindar_txt(CastObce), '') END,
                         CASE WHEN lindar_txt(CisDomu) <> '' THEN nullif(lindar_txt(Slovo), '') END,
                         nullif(lindar_txt(CisDomu), '')), ''),
        CASE WHEN lindar_txt(CisByt) <> '' THEN 'byt ' || lindar_txt(CisByt) END);

CREATE FUNCTION UlCOb_cDomu_cOrien(CObce_Obec text, Ulica text, cDomu integer, cOrien integer, cOrienZn text)
    RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN rtrim(ltrim(
        CASE WHEN lindar_txt(Ulica) <> '' THEN lindar_txt(Ulica) ELSE lindar_txt(CObce_Obec) END
        || ' ' || lindar_num(cDomu)
        || CASE WHEN cDomu IS NOT NULL AND cOr_Zn(cOrien, cOrienZn) <> '' THEN '/' ELSE '' END
        || cOr_Zn(cOrien, cOrienZn)));

CREATE FUNCTION Ul_cOr(Ulica text, cOrien text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN btrim(lindar_txt(Ulica) || ' ' || lindar_txt(cOrien));

CREATE FUNCTION Ul_cDomu_cOrien(Ulica text, cDomu integer, cOrien text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN btrim(lindar_txt(Ulica) || ' ' || lindar_num(cDomu)
                 || CASE WHEN cDomu IS NOT NULL AND lindar_txt(cOrien) <> '' THEN '/' ELSE '' END
                 || lindar_txt(cOrien));

CREATE FUNCTION CastObce_Obec(Obec text, CastObce text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN lindar_txt(CastObce) <> '' THEN lindar_txt(CastObce)
                WHEN lindar_txt(Obec) <> '' THEN 'Obec' || lindar_txt(Obec)
                ELSE 'Názov obce / časti obce' END;

-- House number "/" orientation number and letter (whichever is present), then "[flat]".
CREATE FUNCTION lindar_house_part(CisDomu integer, CisOrien integer, CisOrienZn text, CisByt text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN CisDomu IS NOT NULL AND CisOrien IS NOT NULL
                THEN CisDomu::text || '/' || cOr_Zn(CisOrien, CisOrienZn)
                ELSE lindar_num(CisDomu) || cOr_Zn(CisOrien, CisOrienZn) END
           || CASE WHEN lindar_txt(CisByt) <> '' THEN '[' || lindar_txt(CisByt) || ']' ELSE '' END;

-- Name and address of a legal representative: a resident of any kind.
CREATE FUNCTION udf_Zastupca(RC1 text, RC2 text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((
        SELECT left(rtrim(CeleMeno(z.Priezv, z.Meno, z.TitulPred, z.TitulZa, 0)) || ', ' || rtrim(
                   CASE WHEN lindar_txt(z.NazUlica) <> ''
                        THEN btrim(Ul_cDomu_cOrien(z.NazUlica, z.CisDomu, cOr_Zn(z.CisOrien, z.CisOrienZn))
                                   || CASE WHEN lindar_txt(z.PSC) <> '' THEN ',' ELSE '' END
                                   || ' ' || lindar_txt(z.PSC) || '  ' || lindar_txt(z.Obec))
                        WHEN lindar_txt(z.NazCObce) <> ''
                        THEN btrim(lindar_txt(z.NazCObce) || ' ' || lindar_num(z.CisDomu)
                                   || CASE WHEN lindar_txt(z.PSC) <> '' THEN ',' ELSE '' END
                                   || ' ' || lindar_txt(z.PSC) || '  ' || lindar_txt(z.Obec))
                        ELSE btrim(lindar_txt(z.Obec) || ' ' || lindar_num(z.CisDomu)
                                   || CASE WHEN lindar_txt(z.PSC) <> '' THEN ',' ELSE '' END
                                   || lindar_txt(z.PSC))
                   END), 100)
          FROM v_TP_PP_cTP_Dist z
         WHERE z.RC1 = udf_Zastupca.RC1 AND z.RC2 = udf_Zastupca.RC2
         ORDER BY z.TP DESC, z.PP DESC
         LIMIT 1), '')
$$;

-- Orientation numbers of a building's entrances: " 12, 14a"; empty when none.
CREATE FUNCTION Vchody(IdCObce text, CisDomu text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce(' ' || string_agg(w.cOrien || w.cOrienZn, ', '
                                      ORDER BY w.IdCObce, w.CisDomu, udf_StrToInt(w.cOrien), w.cOrienZn), '')
      FROM v_Adresy_WithKU w
     WHERE w.IdCObce = $1 AND w.cSup = lindar_txt($2) AND w.cOrien <> ''
$$;

CREATE FUNCTION Budova_Ulica(IdCObce text, CisDomu integer) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((
        SELECT a.NazUlica FROM v_Adresy a
         WHERE a.IdCObce = Budova_Ulica.IdCObce AND a.CisDomu = Budova_Ulica.CisDomu
         ORDER BY a.IdCObce, a.CisDomu, a.CisOrien, a.CisOrienZn
         LIMIT 1), '')
$$;

CREATE FUNCTION Budova_KatUz(IdCObce text, CisDomu integer) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((
        SELECT a.KUNazov FROM v_Adresy a
         WHERE a.IdCObce = Budova_KatUz.IdCObce AND a.CisDomu = Budova_KatUz.CisDomu
         ORDER BY a.IdCObce, a.CisDomu, a.CisOrien, a.CisOrienZn
         LIMIT 1), '')
$$;

-- Helpers of the views ------------------------------------------------------------------------------

-- The part of the municipality, or the municipality when the part has no name.
CREATE FUNCTION lindar_part_or_obec(Obec text, CastObce text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN lindar_txt(CastObce) <> '' THEN lindar_txt(CastObce) ELSE lindar_txt(Obec) END;

-- The legal representative of a live person: the father's or mother's name and address for code
-- 1 or 2, else the stored text.
CREATE FUNCTION lindar_zastupca(KodZastupca smallint, Zastupca text, OtecRC1 text, OtecRC2 text,
                                MatkaRC1 text, MatkaRC2 text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN CASE KodZastupca WHEN 1 THEN udf_Zastupca(OtecRC1, OtecRC2)
                            WHEN 2 THEN udf_Zastupca(MatkaRC1, MatkaRC2)
                            ELSE Zastupca END;

-- The archive keeps only the name of the part of the municipality: its order number is looked up
-- by that name (letter case ignored, empty names equal), 0 when no part has it any more.
CREATE FUNCTION lindar_trpor(NazCObce text) RETURNS smallint
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((SELECT min(c.TrPor) FROM CastiObc c
                      WHERE lower(lindar_txt(c.NazCObce)) = lower(lindar_txt($1))), 0)::smallint
$$;

-- A move counts when the person came from another district or municipality or from abroad (from
-- the office's first reporting year), or is a child born abroad registered for the first time
-- (from the first reporting year for children); a departure abroad counts from the first year.
CREATE FUNCTION lindar_obyv512_counts(PrveTP boolean, ZahrNar boolean, PrTP_Obec text, PrTP_Okres text,
                                      PrTP_Zahr boolean, NvTP_Obec text, NvTP_Okres text, YYYY integer,
                                      Od integer, DetiOd integer) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN coalesce(
        (PrveTP IS NOT TRUE
         AND (lower(lindar_txt(NvTP_Okres)) <> lower(lindar_txt(PrTP_Okres))
              OR lower(lindar_txt(NvTP_Obec)) <> lower(lindar_txt(PrTP_Obec))
              OR PrTP_Zahr IS TRUE)
         AND YYYY >= Od)
        OR (PrveTP IS TRUE AND ZahrNar IS TRUE AND YYYY >= DetiOd), false);

-- Whether a role belongs, directly or through other groups, to the named group.
CREATE FUNCTION lindar_member(member oid, grp text) RETURNS boolean
    LANGUAGE sql STABLE
    RETURN coalesce((SELECT pg_has_role(member, g.oid, 'MEMBER') FROM pg_roles g WHERE g.rolname = grp), false);

-- Numbers from text --------------------------------------------------------------------------------

-- Leading digits of the trimmed text; 0 when it does not begin with a digit.
CREATE FUNCTION udf_StrToInt(CharInput text) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN lindar_digits_int(substring(btrim(CharInput) FROM '^[0-9]+'));

-- The office and its municipality ----------------------------------------------------------------

CREATE FUNCTION OcU_IdAdresa() RETURNS integer
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((SELECT o.IdAdresa FROM OcU o LIMIT 1), 0)
$$;

CREATE FUNCTION OcU_Obec() RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT (SELECT btrim(a.Obec) FROM OcU o JOIN v_Adresy a ON a.IdAdresa = o.IdAdresa LIMIT 1)
$$;

CREATE FUNCTION OcU_Okres() RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT (SELECT btrim(a.Okres) FROM OcU o JOIN v_Adresy a ON a.IdAdresa = o.IdAdresa LIMIT 1)
$$;

CREATE FUNCTION AktObec() RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT (SELECT btrim(k.Obec) FROM OcU o JOIN v_Kodrix_Obce k ON k.idObce = o.KodObce LIMIT 1)
$$;

CREATE FUNCTION AktOkres() RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT (SELECT btrim(k.Okres) FROM OcU o JOIN v_Kodrix_Obce k ON k.idObce = o.KodObce LIMIT 1)
$$;

CREATE FUNCTION OcU_Mensiny() RETURNS boolean
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((SELECT o.Mensiny FROM OcU o LIMIT 1), false)
$$;

CREATE FUNCTION Obec_Men() RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((SELECT btrim(o.NazovMen) FROM OcU o LIMIT 1), '')
$$;

-- Residence tests of the triggers -------------------------------------------------------------------
-- The birth number is compared as Char, so that the lookup uses the table's key. PL/pgSQL keeps
-- the plan of the lookup for the session: the triggers run these on every registration.

-- True: the permanent residence is at this address and flat; false: it is a residence without
-- address; NULL: no permanent residence, or another address or flat.
CREATE FUNCTION udf_IdAdresaPP_TP(RC1 text, RC2 text, IdAdresa integer, CisByt text) RETURNS boolean
    LANGUAGE plpgsql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
BEGIN
    RETURN (SELECT CASE WHEN t.TP_Bez THEN false
                        WHEN t.IdAdresa = udf_IdAdresaPP_TP.IdAdresa
                             AND lindar_txt(t.CisByt) = lindar_txt(udf_IdAdresaPP_TP.CisByt) THEN true
                   END
              FROM TP t
             WHERE t.RC1 = udf_IdAdresaPP_TP.RC1::bpchar AND t.RC2 = udf_IdAdresaPP_TP.RC2::bpchar);
END;
$$;

-- The same test against the temporary residence.
CREATE FUNCTION udf_IdAdresaTP_PP(RC1 text, RC2 text, IdAdresa integer, CisByt text) RETURNS boolean
    LANGUAGE plpgsql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
BEGIN
    RETURN (SELECT CASE WHEN p.IdAdresa = udf_IdAdresaTP_PP.IdAdresa
                             AND lindar_txt(p.CisByt) = lindar_txt(udf_IdAdresaTP_PP.CisByt) THEN true
                   END
              FROM PP p
             WHERE p.RC1 = udf_IdAdresaTP_PP.RC1::bpchar AND p.RC2 = udf_IdAdresaTP_PP.RC2::bpchar);
END;
$$;

CREATE FUNCTION udf_TP_PP(RC1 text, RC2 text) RETURNS boolean
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT (SELECT true FROM v_TP_PP v
             WHERE v.RC1 = udf_TP_PP.RC1::bpchar AND v.RC2 = udf_TP_PP.RC2::bpchar AND (v.TP OR v.PP)
             LIMIT 1)
$$;

-- Oldest resident of a flat ------------------------------------------------------------------------

CREATE FUNCTION udf_Najstarsi_TP(IdAdresa integer, CisByt text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((SELECT v.Pr_Meno FROM v_TP v
                      WHERE v.IdAdresa = udf_Najstarsi_TP.IdAdresa
                        AND lindar_txt(v.CisByt) = lindar_txt(udf_Najstarsi_TP.CisByt)
                      ORDER BY v.DatNar NULLS LAST LIMIT 1), '')
$$;

CREATE FUNCTION udf_Najstarsi_PP(IdAdresa integer, CisByt text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((SELECT v.Pr_Meno FROM v_PP v
                      WHERE v.IdAdresa = udf_Najstarsi_PP.IdAdresa
                        AND lindar_txt(v.CisByt) = lindar_txt(udf_Najstarsi_PP.CisByt)
                      ORDER BY v.DatNar NULLS LAST LIMIT 1), '')
$$;

CREATE FUNCTION udf_Najstarsi_TP_PP(IdAdresa integer, CisByt text) RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT coalesce((SELECT v.Pr_Meno FROM v_TP_PP v
                      WHERE v.IdAdresa = udf_Najstarsi_TP_PP.IdAdresa
                        AND lindar_txt(v.CisByt) = lindar_txt(udf_Najstarsi_TP_PP.CisByt)
                      ORDER BY v.DatNar NULLS LAST LIMIT 1), '')
$$;

-- An even number needs the rule's even flag, an odd one its odd flag.
CREATE FUNCTION lindar_parity_allowed(number integer, even boolean, odd boolean) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN number % 2 = 0 THEN coalesce(even, false) ELSE coalesce(odd, false) END;

-- Electoral district of an address ------------------------------------------------------------------

-- OkrskyDef 0: one district; 1: the rules of Okr_Def in the order of Pc, the last matching rule
-- wins; anything else: the district typed on the address.
CREATE FUNCTION udf_Okrsok(IdCObce text, CisDomu integer, IdUlica text, CisOrien integer, Okrsok integer)
    RETURNS smallint
    LANGUAGE plpgsql STABLE PARALLEL SAFE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
DECLARE
    definition smallint;
    rule record;
    result smallint;
BEGIN
    SELECT coalesce(o.OkrskyDef, 0) INTO definition FROM OcU o LIMIT 1;
    definition := coalesce(definition, 0);
    IF definition = 0 THEN
        RETURN 1;
    ELSIF definition <> 1 THEN
        RETURN udf_Okrsok.Okrsok::smallint;
    END IF;
    FOR rule IN SELECT * FROM Okr_Def d ORDER BY d.Pc LOOP
        IF rule.IdentUl = 0 THEN
            IF rule.IdCObce = udf_Okrsok.IdCObce
               AND rule.CisDomu_Od <= udf_Okrsok.CisDomu AND udf_Okrsok.CisDomu <= rule.CisDomu_Do
               AND lindar_parity_allowed(udf_Okrsok.CisDomu, rule.CisDomu_P, rule.CisDomu_N) THEN
                result := rule.Okrsok;
            END IF;
        ELSIF rule.IdentUl = 1 THEN
            IF rule.IdUlica = udf_Okrsok.IdUlica
               AND ((udf_Okrsok.CisOrien IS NULL AND rule.CisDomu_Od IS NULL)
                    OR (udf_Okrsok.CisOrien IS NOT NULL
                        AND (rule.CisDomu_Od IS NULL OR rule.CisDomu_Od <= udf_Okrsok.CisOrien)
                        AND rule.CisDomu_Do IS NOT NULL AND rule.CisDomu_Do >= udf_Okrsok.CisOrien
                        AND lindar_parity_allowed(udf_Okrsok.CisOrien, rule.CisDomu_P, rule.CisDomu_N))) THEN
                result := rule.Okrsok;
            END IF;
        ELSIF rule.IdentUl = 2 THEN
            IF rule.IdUlica = udf_Okrsok.IdUlica
               AND rule.CisDomu_Od <= udf_Okrsok.CisDomu AND udf_Okrsok.CisDomu <= rule.CisDomu_Do
               AND lindar_parity_allowed(udf_Okrsok.CisDomu, rule.CisDomu_P, rule.CisDomu_N) THEN
                result := rule.Okrsok;
            END IF;
        ELSE
            result := NULL;
        END IF;
    END LOOP;
    RETURN result;
END;
$$;

-- Serial number of the migration report ------------------------------------------------------------

-- Next free serial number of the year of Datum, across arrivals and departures. A transaction
-- lock per municipality and year keeps two registrations saved at the same moment from drawing
-- the same number: the second waits until the first commits its row, then reads it.
-- Each of the four look-ups reads one entry of an index on the year of its date and its number
-- (created with the event procedures), so the cost does not grow with the year's registrations.
-- The year is written exactly as in those indexes. The look-ups take the first number in the
-- index's order rather than max(): with max() a plan made while the statistics knew few rows of
-- the year (a new year, a table not analysed since) reads every entry of the year.
CREATE FUNCTION Get_New_Stahov_PorCis(Datum date) RETURNS integer
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
DECLARE
    y integer := extract(year FROM Datum)::integer;
    largest integer;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Get_New_Stahov_PorCis:' || current_schema()), coalesce(y, 0));
    IF y IS NULL THEN
        RETURN 1;
    END IF;
    SELECT greatest(0,
                    (SELECT t.PorCis FROM TP t
                      WHERE extract(year FROM t.DatPrihl)::integer = y AND t.PorCis IS NOT NULL
                      ORDER BY t.PorCis DESC LIMIT 1),
                    (SELECT v.PorCis_Prist FROM VyradTP v
                      WHERE extract(year FROM v.TP_DatPrihl)::integer = y AND v.PorCis_Prist IS NOT NULL
                      ORDER BY v.PorCis_Prist DESC LIMIT 1),
                    (SELECT v.PorCis_Odst FROM VyradTP v
                      WHERE extract(year FROM v.TP_DatSkonc)::integer = y AND v.PorCis_Odst IS NOT NULL
                      ORDER BY v.PorCis_Odst DESC LIMIT 1),
                    (SELECT u.PorCis FROM VyradUM u
                      WHERE extract(year FROM u.TP_DatPrihl)::integer = y AND u.PorCis IS NOT NULL
                      ORDER BY u.PorCis DESC LIMIT 1))
      INTO largest;
    RETURN largest + 1;
END;
$$;

-- Older birth registration ---------------------------------------------------------------------------

-- Returns 2511 (person exists), 2512 (permanent residence exists), 2513 (no permanent residence
-- at the address), 5154 (the writes failed and were undone) or 0.
CREATE FUNCTION fc_RA_Narodenie(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL, DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL, StatNar char(50) DEFAULT NULL, OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL, Narodnost char(20) DEFAULT NULL, Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL, StatObc char(30) DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL, OtecRC2 char(4) DEFAULT NULL, OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL, OtecRodeny char(36) DEFAULT NULL, OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL, MatkaRC2 char(4) DEFAULT NULL, MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL, MatkaRodena char(36) DEFAULT NULL, MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL, IdAdresa integer DEFAULT NULL, TP_Bez boolean DEFAULT NULL,
    DatPrihl date DEFAULT NULL, CisByt char(3) DEFAULT NULL, PrveTP boolean DEFAULT NULL)
    RETURNS integer
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    IF EXISTS (SELECT 1 FROM Osoby o WHERE o.RC1 = RC1 AND o.RC2 = RC2) THEN
        RETURN 2511;
    END IF;
    IF EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2) THEN
        RETURN 2512;
    END IF;
    IF IdAdresa > 0 AND NOT EXISTS (SELECT 1 FROM TP t WHERE t.IdAdresa = IdAdresa) THEN
        RETURN 2513;
    END IF;
    BEGIN
        INSERT INTO Osoby (RC1, RC2, Priezv, Meno, Rodeny, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar,
                           Narodnost, Pohlavie, RodStav, StatObc,
                           OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
                           MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
                           KodZastupca)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar,
                Narodnost, Pohlavie, RodStav, StatObc,
                OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
                MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
                KodZastupca);
        INSERT INTO TP (RC1, RC2, DatPrihl, IdAdresa, TP_Bez, CisByt, PrveTP)
        VALUES (RC1, RC2, DatPrihl, IdAdresa, TP_Bez, CisByt, PrveTP);
    EXCEPTION WHEN OTHERS THEN
        RETURN 5154;
    END;
    RETURN 0;
END;
$$;
