-- Event procedures of the register: registrations (permanent, temporary, abroad, foreigner), the
-- birth of a child, the endings of residences, death, loss of citizenship, adoption, marriage
-- and divorce, and voting certificates.
--
-- Each is one call per person and clerk action, in named notation, returning nothing. A call is
-- one statement, so it is atomic: any error (a check here, a trigger's refusal, a failed nested
-- procedure, a key violation) undoes every write of the call and reaches the client with its
-- code and text. The writes go through the upsert and archive procedures and the residence-state
-- rule of the procedures script, so the person's flags are current when the call returns.
--
-- Parameters carry the names the clients bind; columns are always qualified by their table's
-- alias, and a bare name is the parameter (#variable_conflict use_variable).

-- Serial numbers of the migration report are drawn by year: an arrival or departure dated in a
-- given year reads the largest number of that year; a transaction lock per year (taken by
-- Get_New_Stahov_PorCis) makes concurrent registrations wait for each other. Each index holds
-- the year of a date and the number given in it, so the largest number of a year is the last
-- entry of the year: one index entry read, however many registrations the year has.
CREATE INDEX tp_rokprihl_porcis ON TP ((extract(year FROM DatPrihl)::integer), PorCis);
CREATE INDEX vyradtp_rokprihl_porcis ON VyradTP ((extract(year FROM TP_DatPrihl)::integer), PorCis_Prist);
CREATE INDEX vyradtp_rokskonc_porcis ON VyradTP ((extract(year FROM TP_DatSkonc)::integer), PorCis_Odst);
CREATE INDEX vyradum_rokprihl_porcis ON VyradUM ((extract(year FROM TP_DatPrihl)::integer), PorCis);

-- The stored number of a person: the original birth number when the caller gave one.
CREATE FUNCTION lindar_orig(Value text, Fallback text) RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE WHEN coalesce(btrim(Value), '') = '' THEN Fallback ELSE Value END
$$;

-- The orientation number as text with its letter, NULL when there is none.
CREATE FUNCTION lindar_orien_text(CisOrien integer, CisOrienZn text) RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE WHEN CisOrien IS NULL THEN NULL ELSE CisOrien::text || coalesce(btrim(CisOrienZn), '') END
$$;

-- Registrations ----------------------------------------------------------------------------------

-- A registration of a residence the person has not got yet: registrations of one birth number
-- wait for each other here (until the transaction ends), so the later one sees the earlier one's
-- row and is refused as for a person registered before. Takes a lock: writers only.
CREATE FUNCTION lindar_claim_new_residence(rc1_new char(6), rc2_new char(4), register text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM pg_advisory_xact_lock('Osoby'::regclass::oid::integer, hashtext(rc_text(rc1_new, rc2_new)));
    IF register = 'TP' AND EXISTS (SELECT 1 FROM TP x WHERE x.RC1 = rc1_new AND x.RC2 = rc2_new) THEN
        PERFORM raise_dict_error(2522, 'Rodné číslo ' || rc_text(rc1_new, rc2_new) || ' už existuje v tabuľke TP');
    ELSIF register = 'PP' AND EXISTS (SELECT 1 FROM PP x WHERE x.RC1 = rc1_new AND x.RC2 = rc2_new) THEN
        PERFORM raise_dict_error(2523, 'Rodné číslo ' || rc_text(rc1_new, rc2_new) || ' už existuje v tabuľke PP');
    ELSIF register = 'ZP' AND EXISTS (SELECT 1 FROM ZP x WHERE x.RC1 = rc1_new AND x.RC2 = rc2_new) THEN
        PERFORM raise_dict_error(2524, 'Rodné číslo ' || rc_text(rc1_new, rc2_new) || ' už existuje v tabuľke ZP');
    ELSIF register = 'Osoby' AND EXISTS (SELECT 1 FROM Osoby x WHERE x.RC1 = rc1_new AND x.RC2 = rc2_new) THEN
        PERFORM raise_dict_error(2521, 'Rodné číslo ' || rc_text(rc1_new, rc2_new) || ' už existuje v tabuľke Osoby');
    END IF;
END
$$;


-- A move inside the municipality: the current permanent residence goes to the archive with the
-- new address as its next one. The live row stays; the registration then overwrites it.
CREATE FUNCTION sp_RA_TP_StahVObci(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, TP_Bez boolean DEFAULT NULL,
    IdAdresa integer DEFAULT NULL, CisByt char(3) DEFAULT NULL, NvTP_DatPrihl date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    nv_obec text;
    nv_cast text;
    nv_ulica text;
    nv_cisdomu text;
    nv_cisorien text;
    nv_cisbyt text;
    nv_okres text;
    nv_psc text;
BEGIN
    IF TP_Bez IS TRUE THEN
        nv_obec := OcU_Obec();
        nv_okres := OcU_Okres();
    ELSE
        SELECT nullif(btrim(a.Obec), ''), nullif(btrim(a.NazCObce), ''), nullif(btrim(a.NazUlica), ''),
               a.CisDomu::text, lindar_orien_text(a.CisOrien, a.CisOrienZn), nullif(btrim(a.PSC), ''),
               nullif(btrim(a.Okres), '')
          INTO nv_obec, nv_cast, nv_ulica, nv_cisdomu, nv_cisorien, nv_psc, nv_okres
          FROM v_Adresy a
         WHERE a.IdAdresa = IdAdresa;
        nv_cisbyt := nullif(btrim(CisByt), '');
    END IF;
    PERFORM sp_TP_VyradTP(RC1 => RC1, RC2 => RC2,
                          NvTP_Obec => nv_obec, NvTP_Cast => nv_cast, NvTP_Ulica => nv_ulica,
                          NvTP_CisDomu => nv_cisdomu, NvTP_CisOrien => nv_cisorien, NvTP_CisByt => nv_cisbyt,
                          NvTP_Okres => nv_okres, NvTP_Stat => 'Slovenská republika', NvTP_PSC => nv_psc,
                          NvTP_Zahr => false, Vzdel_Odst => NULL::smallint, Dovod_Odst => NULL::smallint,
                          SetPorCis_Odst => false, PorCis_Odst => NULL::integer, DatSkonc => NvTP_DatPrihl,
                          StrataObc => false, Adopcia => false);
END;
$$;

-- Permanent residence: a first registration, a move into or inside the municipality, or a
-- correction from the person's card (the residence row is overwritten, not archived).
CREATE FUNCTION sp_RA_TP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL, TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL, DatNar date DEFAULT NULL, ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL, OkresNar char(24) DEFAULT NULL, MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL, Pohlavie char(1) DEFAULT NULL, RodStav char(1) DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL, ObcanEU boolean DEFAULT NULL, StatObc char(70) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL, Trest smallint DEFAULT NULL, COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL, ManzRC1 char(6) DEFAULT NULL, ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL, ManzMeno char(24) DEFAULT NULL, ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL, ManzTitulZa char(10) DEFAULT NULL, DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL, OtecRC2 char(4) DEFAULT NULL, OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL, OtecRodeny char(36) DEFAULT NULL, OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL, MatkaRC1 char(6) DEFAULT NULL, MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL, MatkaMeno char(24) DEFAULT NULL, MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL, MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL, Zastupca char(100) DEFAULT NULL,
    TP_Bez boolean DEFAULT NULL, IdAdresa integer DEFAULT NULL, CisByt char(3) DEFAULT NULL,
    DatPrihl date DEFAULT NULL, PrveTP boolean DEFAULT NULL, PrveTPIdx smallint DEFAULT NULL,
    PrTP_Zahr boolean DEFAULT NULL, PrTP_Obec char(50) DEFAULT NULL, PrTP_Cast char(40) DEFAULT NULL,
    PrTP_CisDomu char(5) DEFAULT NULL, PrTP_Ulica char(30) DEFAULT NULL, PrTP_CisOrien char(5) DEFAULT NULL,
    PrTP_CisByt char(3) DEFAULT NULL, PrTP_Okres char(30) DEFAULT NULL, PrTP_Stat char(70) DEFAULT NULL,
    PrTP_PSC char(6) DEFAULT NULL, TP_Pozn char(100) DEFAULT NULL, Vzdel smallint DEFAULT NULL,
    Dovod smallint DEFAULT NULL, SetPorCis boolean DEFAULT NULL, PorCis integer DEFAULT NULL,
    StahVObci boolean DEFAULT NULL, Suhlas text DEFAULT NULL, ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL, NevoliEP boolean DEFAULT NULL,
    RC1_Orig char(6) DEFAULT NULL, RC2_Orig char(4) DEFAULT NULL,
    NovyPobyt boolean DEFAULT NULL, ver_osoby text DEFAULT NULL, ver_tp text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    stored_rc1 char(6) := lindar_orig(RC1_Orig, RC1);
    stored_rc2 char(4) := lindar_orig(RC2_Orig, RC2);
    serial integer;
BEGIN
    IF NovyPobyt IS TRUE THEN
        PERFORM lindar_claim_new_residence(RC1, RC2, 'TP');
    END IF;
    -- A card's save: the person and the residence it read must be unchanged (locked until the
    -- call's transaction ends, so a concurrent write waits and is compared with the newest row).
    IF nullif(ver_osoby, '') IS NOT NULL OR nullif(ver_tp, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_osoby, (SELECT o.xmin FROM Osoby o WHERE o.RC1 = stored_rc1 AND o.RC2 = stored_rc2 FOR UPDATE)),
                check_row_version(ver_tp, (SELECT r.xmin FROM TP r WHERE r.RC1 = stored_rc1 AND r.RC2 = stored_rc2 FOR UPDATE));
    END IF;
    -- A registered foreigner may take a permanent residence only on acquiring citizenship.
    IF StahVObci IS NOT TRUE AND NOT (PrveTP IS TRUE AND PrveTPIdx = 1)
       AND EXISTS (SELECT 1 FROM cTP c WHERE c.RC1 = stored_rc1 AND c.RC2 = stored_rc2) THEN
        PERFORM raise_dict_error(2543, 'Osoba je evidovaná ako cudzinec');
    END IF;

    IF StahVObci IS TRUE THEN
        PERFORM sp_RA_TP_StahVObci(RC1 => stored_rc1, RC2 => stored_rc2, TP_Bez => TP_Bez,
                                   IdAdresa => IdAdresa, CisByt => CisByt, NvTP_DatPrihl => DatPrihl);
    ELSIF PrveTP IS TRUE AND PrveTPIdx = 1 THEN
        -- A foreigner who acquired citizenship leaves the register of foreigners. He has no other
        -- residence, so the state rule would drop his person row, and with it his school
        -- attendance; the person is kept until his permanent residence is stored below.
        PERFORM set_config('lindar.keep_person', rc_text(stored_rc1, stored_rc2), true);
        DELETE FROM cTP c
         WHERE (c.RC1 = RC1 AND c.RC2 = RC2) OR (c.RC1 = stored_rc1 AND c.RC2 = stored_rc2);
    END IF;

    PERFORM sp_RA_UPSERT_Osoby(
        RC1 => RC1, RC2 => RC2, Priezv => Priezv, Meno => Meno, Rodeny => Rodeny, TitulPred => TitulPred,
        TitulZa => TitulZa, DatNar => DatNar, ZahrNar => ZahrNar, StatNar => StatNar, OkresNar => OkresNar,
        MiestoNar => MiestoNar, Narodnost => Narodnost, Pohlavie => Pohlavie, RodStav => RodStav,
        ObcanSR => ObcanSR, ObcanEU => ObcanEU, StatObc => StatObc, Svojpravny => Svojpravny, Trest => Trest,
        COP => COP, VydalOP => VydalOP, ManzRC1 => ManzRC1, ManzRC2 => ManzRC2, ManzPriezv => ManzPriezv,
        ManzMeno => ManzMeno, ManzRodeny => ManzRodeny, ManzTitulPred => ManzTitulPred,
        ManzTitulZa => ManzTitulZa, DatZmRodStav => DatZmRodStav, OtecRC1 => OtecRC1, OtecRC2 => OtecRC2,
        OtecPriezv => OtecPriezv, OtecMeno => OtecMeno, OtecRodeny => OtecRodeny,
        OtecTitulPred => OtecTitulPred, OtecTitulZa => OtecTitulZa, MatkaRC1 => MatkaRC1,
        MatkaRC2 => MatkaRC2, MatkaPriezv => MatkaPriezv, MatkaMeno => MatkaMeno, MatkaRodena => MatkaRodena,
        MatkaTitulPred => MatkaTitulPred, MatkaTitulZa => MatkaTitulZa, KodZastupca => KodZastupca,
        Zastupca => Zastupca, RC1_Orig => RC1_Orig, RC2_Orig => RC2_Orig);

    IF SetPorCis IS TRUE THEN
        serial := Get_New_Stahov_PorCis(DatPrihl);
    ELSE
        serial := PorCis;
    END IF;

    PERFORM sp_RA_UPSERT_TP(
        RC1 => RC1, RC2 => RC2, TP_Bez => TP_Bez, IdAdresa => IdAdresa, CisByt => CisByt,
        DatPrihl => DatPrihl, PrveTP => PrveTP, PrveTPIdx => PrveTPIdx, PrTP_Zahr => PrTP_Zahr,
        PrTP_Obec => PrTP_Obec, PrTP_Cast => PrTP_Cast, PrTP_CisDomu => PrTP_CisDomu, PrTP_Ulica => PrTP_Ulica,
        PrTP_CisOrien => PrTP_CisOrien, PrTP_CisByt => PrTP_CisByt, PrTP_Okres => PrTP_Okres,
        PrTP_Stat => PrTP_Stat, PrTP_PSC => PrTP_PSC, TP_Pozn => TP_Pozn, Vzdel => Vzdel, Dovod => Dovod,
        PorCis => serial, Suhlas => nullif(Suhlas, ''), ZaznamO => nullif(ZaznamO, ''),
        PoznI => nullif(PoznI, ''), NevoliEP => NevoliEP);

    PERFORM set_config('lindar.keep_person', '', true);
    PERFORM sp_RA_Pobyty(RC1 => RC1, RC2 => RC2);
    PERFORM sp_RA_PP_PrTP(RC1 => RC1, RC2 => RC2);
END;
$$;

-- Temporary residence: a registration, an extension (the current one goes to the archive first)
-- or a correction from the card.
CREATE FUNCTION sp_RA_PP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL, TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL, DatNar date DEFAULT NULL, ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL, OkresNar char(24) DEFAULT NULL, MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL, Pohlavie char(1) DEFAULT NULL, RodStav char(1) DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL, ObcanEU boolean DEFAULT NULL, StatObc char(70) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL, Trest smallint DEFAULT NULL, COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL, ManzRC1 char(6) DEFAULT NULL, ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL, ManzMeno char(24) DEFAULT NULL, ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL, ManzTitulZa char(10) DEFAULT NULL, DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL, OtecRC2 char(4) DEFAULT NULL, OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL, OtecRodeny char(36) DEFAULT NULL, OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL, MatkaRC1 char(6) DEFAULT NULL, MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL, MatkaMeno char(24) DEFAULT NULL, MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL, MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL, Zastupca char(100) DEFAULT NULL,
    IdAdresa integer DEFAULT NULL, CisByt char(3) DEFAULT NULL, DatPrihl date DEFAULT NULL,
    PP_Do date DEFAULT NULL, TP_Zahr boolean DEFAULT NULL, TP_Obec char(50) DEFAULT NULL,
    TP_Cast char(40) DEFAULT NULL, TP_CisDomu char(5) DEFAULT NULL, TP_Ulica char(30) DEFAULT NULL,
    TP_CisOrien char(5) DEFAULT NULL, TP_CisByt char(3) DEFAULT NULL, TP_Okres char(30) DEFAULT NULL,
    TP_Stat char(70) DEFAULT NULL, TP_PSC char(6) DEFAULT NULL, PP_Pozn char(100) DEFAULT NULL,
    PredlzPP boolean DEFAULT NULL, Suhlas text DEFAULT NULL, ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL, RC1_Orig char(6) DEFAULT NULL, RC2_Orig char(4) DEFAULT NULL,
    NovyPobyt boolean DEFAULT NULL, ver_osoby text DEFAULT NULL, ver_pp text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    stored_rc1 char(6) := lindar_orig(RC1_Orig, RC1);
    stored_rc2 char(4) := lindar_orig(RC2_Orig, RC2);
BEGIN
    IF NovyPobyt IS TRUE THEN
        PERFORM lindar_claim_new_residence(RC1, RC2, 'PP');
    END IF;
    -- A card's save: the person and the residence it read must be unchanged (locked until the
    -- call's transaction ends, so a concurrent write waits and is compared with the newest row).
    IF nullif(ver_osoby, '') IS NOT NULL OR nullif(ver_pp, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_osoby, (SELECT o.xmin FROM Osoby o WHERE o.RC1 = stored_rc1 AND o.RC2 = stored_rc2 FOR UPDATE)),
                check_row_version(ver_pp, (SELECT r.xmin FROM PP r WHERE r.RC1 = stored_rc1 AND r.RC2 = stored_rc2 FOR UPDATE));
    END IF;
    IF PredlzPP IS TRUE THEN
        -- An already expired residence ends on its own expected end.
        PERFORM sp_PP_VyradPP(RC1 => stored_rc1, RC2 => stored_rc2,
                              Datum => DatPrihl, AjNepl => false, StrataObc => false, Adopcia => false);
    END IF;

    PERFORM sp_RA_UPSERT_Osoby(
        RC1 => RC1, RC2 => RC2, Priezv => Priezv, Meno => Meno, Rodeny => Rodeny, TitulPred => TitulPred,
        TitulZa => TitulZa, DatNar => DatNar, ZahrNar => ZahrNar, StatNar => StatNar, OkresNar => OkresNar,
        MiestoNar => MiestoNar, Narodnost => Narodnost, Pohlavie => Pohlavie, RodStav => RodStav,
        ObcanSR => ObcanSR, ObcanEU => ObcanEU, StatObc => StatObc, Svojpravny => Svojpravny, Trest => Trest,
        COP => COP, VydalOP => VydalOP, ManzRC1 => ManzRC1, ManzRC2 => ManzRC2, ManzPriezv => ManzPriezv,
        ManzMeno => ManzMeno, ManzRodeny => ManzRodeny, ManzTitulPred => ManzTitulPred,
        ManzTitulZa => ManzTitulZa, DatZmRodStav => DatZmRodStav, OtecRC1 => OtecRC1, OtecRC2 => OtecRC2,
        OtecPriezv => OtecPriezv, OtecMeno => OtecMeno, OtecRodeny => OtecRodeny,
        OtecTitulPred => OtecTitulPred, OtecTitulZa => OtecTitulZa, MatkaRC1 => MatkaRC1,
        MatkaRC2 => MatkaRC2, MatkaPriezv => MatkaPriezv, MatkaMeno => MatkaMeno, MatkaRodena => MatkaRodena,
        MatkaTitulPred => MatkaTitulPred, MatkaTitulZa => MatkaTitulZa, KodZastupca => KodZastupca,
        Zastupca => Zastupca, RC1_Orig => RC1_Orig, RC2_Orig => RC2_Orig);

    PERFORM sp_RA_UPSERT_PP(
        RC1 => RC1, RC2 => RC2, IdAdresa => IdAdresa, CisByt => CisByt, DatPrihl => DatPrihl, PP_Do => PP_Do,
        TP_Zahr => TP_Zahr, TP_Obec => TP_Obec, TP_Cast => TP_Cast, TP_CisDomu => TP_CisDomu,
        TP_Ulica => TP_Ulica, TP_CisOrien => TP_CisOrien, TP_CisByt => TP_CisByt, TP_Okres => TP_Okres,
        TP_Stat => TP_Stat, TP_PSC => TP_PSC, PP_Pozn => PP_Pozn, Suhlas => nullif(Suhlas, ''),
        ZaznamO => nullif(ZaznamO, ''), PoznI => nullif(PoznI, ''));
END;
$$;

-- Residence abroad of a person with permanent residence in the municipality.
CREATE FUNCTION sp_RA_ZP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, UpdOsoby boolean DEFAULT NULL,
    Priezv char(36) DEFAULT NULL, Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL, TitulZa char(10) DEFAULT NULL, DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL, StatNar char(70) DEFAULT NULL, OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL, Narodnost char(20) DEFAULT NULL, Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL, ObcanSR boolean DEFAULT NULL, ObcanEU boolean DEFAULT NULL,
    StatObc char(70) DEFAULT NULL, Svojpravny boolean DEFAULT NULL, Trest smallint DEFAULT NULL,
    COP char(10) DEFAULT NULL, VydalOP char(20) DEFAULT NULL, ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL, ManzPriezv char(36) DEFAULT NULL, ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL, ManzTitulPred char(10) DEFAULT NULL, ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL, OtecRC1 char(6) DEFAULT NULL, OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL, OtecMeno char(24) DEFAULT NULL, OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL, OtecTitulZa char(10) DEFAULT NULL, MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL, MatkaPriezv char(36) DEFAULT NULL, MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL, MatkaTitulPred char(10) DEFAULT NULL, MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL, Zastupca char(100) DEFAULT NULL,
    PobytOd date DEFAULT NULL, PobytDo date DEFAULT NULL, Obec char(50) DEFAULT NULL,
    Stat char(70) DEFAULT NULL, ZP_Pozn char(100) DEFAULT NULL, PoznI text DEFAULT NULL,
    RC1_Orig char(6) DEFAULT NULL, RC2_Orig char(4) DEFAULT NULL,
    NovyPobyt boolean DEFAULT NULL, ver_osoby text DEFAULT NULL, ver_zp text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    stored_rc1 char(6) := lindar_orig(RC1_Orig, RC1);
    stored_rc2 char(4) := lindar_orig(RC2_Orig, RC2);
BEGIN
    IF NovyPobyt IS TRUE THEN
        PERFORM lindar_claim_new_residence(RC1, RC2, 'ZP');
    END IF;
    -- A card's save: the person and the residence it read must be unchanged (locked until the
    -- call's transaction ends, so a concurrent write waits and is compared with the newest row).
    IF nullif(ver_osoby, '') IS NOT NULL OR nullif(ver_zp, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_osoby, (SELECT o.xmin FROM Osoby o WHERE o.RC1 = stored_rc1 AND o.RC2 = stored_rc2 FOR UPDATE)),
                check_row_version(ver_zp, (SELECT r.xmin FROM ZP r WHERE r.RC1 = stored_rc1 AND r.RC2 = stored_rc2 FOR UPDATE));
    END IF;
    IF UpdOsoby IS TRUE THEN
        PERFORM sp_RA_UPSERT_Osoby(
            RC1 => RC1, RC2 => RC2, Priezv => Priezv, Meno => Meno, Rodeny => Rodeny, TitulPred => TitulPred,
            TitulZa => TitulZa, DatNar => DatNar, ZahrNar => ZahrNar, StatNar => StatNar, OkresNar => OkresNar,
            MiestoNar => MiestoNar, Narodnost => Narodnost, Pohlavie => Pohlavie, RodStav => RodStav,
            ObcanSR => ObcanSR, ObcanEU => ObcanEU, StatObc => StatObc, Svojpravny => Svojpravny,
            Trest => Trest, COP => COP, VydalOP => VydalOP, ManzRC1 => ManzRC1, ManzRC2 => ManzRC2,
            ManzPriezv => ManzPriezv, ManzMeno => ManzMeno, ManzRodeny => ManzRodeny,
            ManzTitulPred => ManzTitulPred, ManzTitulZa => ManzTitulZa, DatZmRodStav => DatZmRodStav,
            OtecRC1 => OtecRC1, OtecRC2 => OtecRC2, OtecPriezv => OtecPriezv, OtecMeno => OtecMeno,
            OtecRodeny => OtecRodeny, OtecTitulPred => OtecTitulPred, OtecTitulZa => OtecTitulZa,
            MatkaRC1 => MatkaRC1, MatkaRC2 => MatkaRC2, MatkaPriezv => MatkaPriezv, MatkaMeno => MatkaMeno,
            MatkaRodena => MatkaRodena, MatkaTitulPred => MatkaTitulPred, MatkaTitulZa => MatkaTitulZa,
            KodZastupca => KodZastupca, Zastupca => Zastupca, RC1_Orig => RC1_Orig, RC2_Orig => RC2_Orig);
    END IF;

    PERFORM sp_RA_UPSERT_ZP(RC1 => RC1, RC2 => RC2, PobytOd => PobytOd, PobytDo => PobytDo, Obec => Obec,
                            Stat => Stat, ZP_Pozn => ZP_Pozn, PoznI => nullif(PoznI, ''));
END;
$$;

-- Permanent residence of a foreigner. His person row holds only the values given here; every
-- other column of the person is cleared on each save.
CREATE FUNCTION sp_RA_cTP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL, TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL, DatNar date DEFAULT NULL, ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL, OkresNar char(24) DEFAULT NULL, MiestoNar char(50) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL, ObcanSR boolean DEFAULT NULL, ObcanEU boolean DEFAULT NULL,
    StatObc char(70) DEFAULT NULL, COP char(10) DEFAULT NULL, TP_Bez boolean DEFAULT NULL,
    IdAdresa integer DEFAULT NULL, CisByt char(3) DEFAULT NULL, Volby boolean DEFAULT NULL,
    VolbyEP boolean DEFAULT NULL, VolObvSt char(70) DEFAULT NULL, ZiadostDna date DEFAULT NULL,
    PrveVolbyEP char(4) DEFAULT NULL, RC1_Orig char(6) DEFAULT NULL, RC2_Orig char(4) DEFAULT NULL,
    NovyPobyt boolean DEFAULT NULL, ver_osoby text DEFAULT NULL, ver_ctp text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    stored_rc1 char(6) := lindar_orig(RC1_Orig, RC1);
    stored_rc2 char(4) := lindar_orig(RC2_Orig, RC2);
BEGIN
    IF NovyPobyt IS TRUE THEN
        PERFORM lindar_claim_new_residence(RC1, RC2, 'Osoby');
    END IF;
    -- A card's save: the person and the residence it read must be unchanged (locked until the
    -- call's transaction ends, so a concurrent write waits and is compared with the newest row).
    IF nullif(ver_osoby, '') IS NOT NULL OR nullif(ver_ctp, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_osoby, (SELECT o.xmin FROM Osoby o WHERE o.RC1 = stored_rc1 AND o.RC2 = stored_rc2 FOR UPDATE)),
                check_row_version(ver_ctp, (SELECT r.xmin FROM cTP r WHERE r.RC1 = stored_rc1 AND r.RC2 = stored_rc2 FOR UPDATE));
    END IF;
    -- Refused before the person is written, so that the refusal names the residence rather than
    -- the person's birth number taken in TP or PP.
    IF EXISTS (SELECT 1 FROM TP t WHERE (t.RC1 = RC1 AND t.RC2 = RC2) OR (t.RC1 = stored_rc1 AND t.RC2 = stored_rc2))
       OR EXISTS (SELECT 1 FROM PP p WHERE (p.RC1 = RC1 AND p.RC2 = RC2) OR (p.RC1 = stored_rc1 AND p.RC2 = stored_rc2)) THEN
        PERFORM raise_dict_error(2553, 'Občan je prihlásený na trvalý alebo prechodný pobyt');
    END IF;

    PERFORM sp_RA_UPSERT_Osoby(
        RC1 => RC1, RC2 => RC2, Priezv => Priezv, Meno => Meno, Rodeny => Rodeny, TitulPred => TitulPred,
        TitulZa => TitulZa, DatNar => DatNar, ZahrNar => ZahrNar, StatNar => StatNar, OkresNar => OkresNar,
        MiestoNar => MiestoNar, Narodnost => NULL::text, Pohlavie => Pohlavie, RodStav => NULL::text,
        ObcanSR => ObcanSR, ObcanEU => ObcanEU, StatObc => StatObc, Svojpravny => NULL::boolean,
        Trest => NULL::smallint, COP => COP, VydalOP => NULL::text, ManzRC1 => NULL::text,
        ManzRC2 => NULL::text, ManzPriezv => NULL::text, ManzMeno => NULL::text, ManzRodeny => NULL::text,
        ManzTitulPred => NULL::text, ManzTitulZa => NULL::text, DatZmRodStav => NULL::date,
        OtecRC1 => NULL::text, OtecRC2 => NULL::text, OtecPriezv => NULL::text, OtecMeno => NULL::text,
        OtecRodeny => NULL::text, OtecTitulPred => NULL::text, OtecTitulZa => NULL::text,
        MatkaRC1 => NULL::text, MatkaRC2 => NULL::text, MatkaPriezv => NULL::text, MatkaMeno => NULL::text,
        MatkaRodena => NULL::text, MatkaTitulPred => NULL::text, MatkaTitulZa => NULL::text,
        KodZastupca => NULL::smallint, Zastupca => NULL::text, RC1_Orig => RC1_Orig, RC2_Orig => RC2_Orig);

    PERFORM sp_RA_UPSERT_cTP(RC1 => RC1, RC2 => RC2, TP_Bez => TP_Bez, IdAdresa => IdAdresa, CisByt => CisByt,
                             Volby => Volby, VolbyEP => VolbyEP, VolObvSt => VolObvSt,
                             ZiadostDna => ZiadostDna, PrveVolbyEP => PrveVolbyEP);
    PERFORM sp_RA_Pobyty(RC1 => RC1, RC2 => RC2);
END;
$$;

-- Birth of a child: a new person with his first permanent residence. Nothing is written when
-- the birth number is taken or the address does not exist.
CREATE FUNCTION sp_RA_Narodenie(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL, DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL, StatNar char(70) DEFAULT NULL, OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL, Narodnost char(20) DEFAULT NULL, Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL, StatObc char(70) DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL, OtecRC2 char(4) DEFAULT NULL, OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL, OtecRodeny char(36) DEFAULT NULL, OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL, MatkaRC1 char(6) DEFAULT NULL, MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL, MatkaMeno char(24) DEFAULT NULL, MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL, MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL, IdAdresa integer DEFAULT NULL, TP_Bez boolean DEFAULT NULL,
    DatPrihl date DEFAULT NULL, CisByt char(3) DEFAULT NULL, PrveTP boolean DEFAULT NULL,
    Vzdel smallint DEFAULT NULL, Dovod smallint DEFAULT NULL, SetPorCis boolean DEFAULT NULL,
    PorCis integer DEFAULT NULL, Suhlas text DEFAULT NULL, ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    first_tp boolean := coalesce(PrveTP, false);
    first_reason smallint := CASE WHEN coalesce(PrveTP, false) THEN 0 END;
    serial integer;
BEGIN
    -- Births of one birth number wait for each other here, so the later one sees the earlier
    -- one's person and is refused below.
    PERFORM pg_advisory_xact_lock('Osoby'::regclass::oid::integer, hashtext(rc_text(RC1, RC2)));
    IF EXISTS (SELECT 1 FROM Osoby o WHERE o.RC1 = RC1 AND o.RC2 = RC2) THEN
        PERFORM raise_dict_error(2511, 'Rodné číslo ' || rc_text(RC1, RC2) || ' už existuje v tabuľke Osoby');
    END IF;
    IF EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2) THEN
        PERFORM raise_dict_error(2512, 'Rodné číslo ' || rc_text(RC1, RC2) || ' už existuje v tabuľke TP');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Adresy a WHERE a.IdAdresa = IdAdresa) THEN
        PERFORM raise_dict_error(2513, 'Neplatný interný identifikačný kód adresy: ' || coalesce(IdAdresa::text, ''));
    END IF;

    INSERT INTO Osoby (RC1, RC2, Priezv, Meno, Rodeny, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar,
                       Narodnost, Pohlavie, RodStav, StatObc,
                       OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
                       MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
                       KodZastupca, ObcanSR, ObcanEU, Trest, Svojpravny)
    VALUES (RC1, RC2, Priezv, Meno, Rodeny, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar,
            Narodnost, Pohlavie, RodStav, StatObc,
            OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa,
            MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa,
            KodZastupca, true, false, 0, true);

    IF SetPorCis IS TRUE THEN
        serial := Get_New_Stahov_PorCis(DatPrihl);
    ELSE
        serial := PorCis;
    END IF;

    INSERT INTO TP (RC1, RC2, DatPrihl, IdAdresa, TP_Bez, CisByt, PrveTP, PrveTPIdx, Vzdel, Dovod, PorCis,
                    Suhlas, ZaznamO, PoznI)
    VALUES (RC1, RC2, DatPrihl, IdAdresa, TP_Bez, CisByt, first_tp, first_reason, Vzdel, Dovod, serial,
            nullif(Suhlas, ''), nullif(ZaznamO, ''), nullif(PoznI, ''));

    PERFORM sp_RA_Pobyty(RC1 => RC1, RC2 => RC2);
END;
$$;

-- Endings of residences ----------------------------------------------------------------------------
--
-- Every ending archives the live residence and deletes it, residence abroad first (it hangs on
-- the permanent residence), then temporary, then permanent. Each delete runs the state rule,
-- which drops the person from Osoby when no residence is left.

-- Ends all three residences on one date, marked as loss of citizenship or as adoption.
CREATE FUNCTION lindar_end_all_residences(RC1 char(6), RC2 char(4), DatSkonc date, StrataObc boolean,
                                          Adopcia boolean) RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    has_tp boolean := EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2);
    has_pp boolean := EXISTS (SELECT 1 FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2);
    has_zp boolean := EXISTS (SELECT 1 FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2);
BEGIN
    IF has_zp THEN
        PERFORM sp_ZP_VyradZP(RC1 => RC1, RC2 => RC2, DatSkonc => DatSkonc, StrataObc => StrataObc,
                              Adopcia => Adopcia);
        DELETE FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2;
    END IF;
    IF has_pp THEN
        PERFORM sp_PP_VyradPP(RC1 => RC1, RC2 => RC2, Datum => DatSkonc, AjNepl => true,
                              StrataObc => StrataObc, Adopcia => Adopcia);
        DELETE FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2;
    END IF;
    IF has_tp THEN
        PERFORM sp_TP_VyradTP(RC1 => RC1, RC2 => RC2, NvTP_Obec => NULL::text, NvTP_Cast => NULL::text,
                              NvTP_Ulica => NULL::text, NvTP_CisDomu => NULL::text, NvTP_CisOrien => NULL::text,
                              NvTP_CisByt => NULL::text, NvTP_Okres => NULL::text, NvTP_Stat => NULL::text,
                              NvTP_PSC => NULL::text, NvTP_Zahr => NULL::boolean, Vzdel_Odst => NULL::smallint,
                              Dovod_Odst => NULL::smallint, SetPorCis_Odst => NULL::boolean,
                              PorCis_Odst => NULL::integer, DatSkonc => DatSkonc, StrataObc => StrataObc,
                              Adopcia => Adopcia);
        DELETE FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2;
    END IF;
END;
$$;

-- Deregistration of the permanent residence: the person moves away (to the new address given).
-- A residence abroad ends with it; a temporary residence stays and takes the new address as the
-- person's permanent address.
CREATE FUNCTION sp_RA_OdhlasenieTP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, NvTP_Obec char(50) DEFAULT NULL,
    NvTP_Cast char(40) DEFAULT NULL, NvTP_Ulica char(30) DEFAULT NULL, NvTP_CisDomu char(5) DEFAULT NULL,
    NvTP_CisOrien char(5) DEFAULT NULL, NvTP_CisByt char(3) DEFAULT NULL, NvTP_Okres char(30) DEFAULT NULL,
    NvTP_Stat char(70) DEFAULT NULL, NvTP_PSC char(6) DEFAULT NULL, NvTP_Zahr boolean DEFAULT NULL,
    Vzdel_Odst smallint DEFAULT NULL, Dovod_Odst smallint DEFAULT NULL, SetPorCis_Odst boolean DEFAULT NULL,
    PorCis_Odst integer DEFAULT NULL, DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    has_tp boolean := EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2);
    has_zp boolean := EXISTS (SELECT 1 FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2);
BEGIN
    IF has_zp THEN
        PERFORM sp_ZP_VyradZP(RC1 => RC1, RC2 => RC2, DatSkonc => DatSkonc, StrataObc => false, Adopcia => false);
        DELETE FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2;
    END IF;
    IF has_tp THEN
        PERFORM sp_TP_VyradTP(RC1 => RC1, RC2 => RC2, NvTP_Obec => NvTP_Obec, NvTP_Cast => NvTP_Cast,
                              NvTP_Ulica => NvTP_Ulica, NvTP_CisDomu => NvTP_CisDomu,
                              NvTP_CisOrien => NvTP_CisOrien, NvTP_CisByt => NvTP_CisByt,
                              NvTP_Okres => NvTP_Okres, NvTP_Stat => NvTP_Stat, NvTP_PSC => NvTP_PSC,
                              NvTP_Zahr => NvTP_Zahr, Vzdel_Odst => Vzdel_Odst, Dovod_Odst => Dovod_Odst,
                              SetPorCis_Odst => SetPorCis_Odst, PorCis_Odst => PorCis_Odst,
                              DatSkonc => DatSkonc, StrataObc => false, Adopcia => false);
        DELETE FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2;
        -- Most who leave have no temporary residence to take the new address.
        IF EXISTS (SELECT 1 FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2) THEN
            PERFORM sp_RA_PP_NvTP(RC1 => RC1, RC2 => RC2, NvTP_Obec => NvTP_Obec, NvTP_Cast => NvTP_Cast,
                                  NvTP_Ulica => NvTP_Ulica, NvTP_CisDomu => NvTP_CisDomu,
                                  NvTP_CisOrien => NvTP_CisOrien, NvTP_CisByt => NvTP_CisByt,
                                  NvTP_Okres => NvTP_Okres, NvTP_Stat => NvTP_Stat, NvTP_PSC => NvTP_PSC,
                                  NvTP_Zahr => NvTP_Zahr);
        END IF;
    END IF;
END;
$$;

-- Deregistration of the temporary residence. With AjNepl false an already expired residence
-- ends on its own expected end.
CREATE FUNCTION sp_RA_OdhlaseniePP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Datum date DEFAULT NULL, AjNepl boolean DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    IF EXISTS (SELECT 1 FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2) THEN
        PERFORM sp_PP_VyradPP(RC1 => RC1, RC2 => RC2, Datum => Datum, AjNepl => AjNepl, StrataObc => false,
                              Adopcia => false);
        DELETE FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2;
    END IF;
END;
$$;

-- End of the residence abroad.
CREATE FUNCTION sp_RA_OdhlasenieZP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    IF EXISTS (SELECT 1 FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2) THEN
        PERFORM sp_ZP_VyradZP(RC1 => RC1, RC2 => RC2, DatSkonc => DatSkonc, StrataObc => false, Adopcia => false);
        DELETE FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2;
    END IF;
END;
$$;

-- Cancellation of the permanent address: the old residence goes to the archive and the person
-- stays registered in the municipality without an address (at the office's address).
CREATE FUNCTION sp_RA_ZrusenieTP(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    prev record;
BEGIN
    SELECT t.TP_Bez, t.CisByt, t.Pozn, t.NevoliEP,
           CASE WHEN t.TP_Bez THEN AktObec() ELSE nullif(btrim(a.Obec), '') END AS Obec,
           CASE WHEN t.TP_Bez THEN NULL ELSE nullif(btrim(a.NazCObce), '') END AS Cast,
           CASE WHEN t.TP_Bez THEN NULL ELSE nullif(btrim(a.NazUlica), '') END AS Ulica,
           CASE WHEN t.TP_Bez THEN NULL ELSE a.CisDomu::text END AS CisDomu,
           CASE WHEN t.TP_Bez THEN NULL ELSE lindar_orien_text(a.CisOrien, a.CisOrienZn) END AS CisOrien,
           CASE WHEN t.TP_Bez THEN NULL ELSE nullif(btrim(a.PSC), '') END AS PSC,
           CASE WHEN t.TP_Bez THEN AktOkres() ELSE nullif(btrim(a.Okres), '') END AS Okres
      INTO prev
      FROM TP t
      LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
     WHERE t.RC1 = RC1 AND t.RC2 = RC2;
    IF NOT FOUND THEN
        RETURN;
    END IF;

    PERFORM sp_TP_VyradTP(RC1 => RC1, RC2 => RC2, NvTP_Obec => OcU_Obec(), NvTP_Cast => NULL::text,
                          NvTP_Ulica => NULL::text, NvTP_CisDomu => NULL::text, NvTP_CisOrien => NULL::text,
                          NvTP_CisByt => NULL::text, NvTP_Okres => OcU_Okres(),
                          NvTP_Stat => 'Slovenská republika', NvTP_PSC => NULL::text, NvTP_Zahr => false,
                          Vzdel_Odst => NULL::smallint, Dovod_Odst => NULL::smallint, SetPorCis_Odst => false,
                          PorCis_Odst => NULL::integer, DatSkonc => DatSkonc, StrataObc => false,
                          Adopcia => false);

    PERFORM sp_RA_UPSERT_TP(
        RC1 => RC1, RC2 => RC2, TP_Bez => true, IdAdresa => OcU_IdAdresa(), CisByt => NULL::text,
        DatPrihl => DatSkonc, PrveTP => false, PrveTPIdx => NULL::smallint, PrTP_Zahr => false,
        PrTP_Obec => prev.Obec, PrTP_Cast => prev.Cast, PrTP_CisDomu => prev.CisDomu, PrTP_Ulica => prev.Ulica,
        PrTP_CisOrien => prev.CisOrien,
        PrTP_CisByt => CASE WHEN prev.TP_Bez THEN NULL ELSE nullif(btrim(prev.CisByt), '') END,
        PrTP_Okres => prev.Okres, PrTP_Stat => 'Slovenská republika', PrTP_PSC => prev.PSC,
        TP_Pozn => prev.Pozn, Vzdel => NULL::smallint, Dovod => NULL::smallint, PorCis => NULL::integer,
        Suhlas => NULL::text, ZaznamO => NULL::text, PoznI => NULL::text, NevoliEP => prev.NevoliEP);
END;
$$;

-- Death. Nothing happens without a date of death. A married spouse becomes widowed on that date;
-- the residences go to the archive (the permanent one to the register of the deceased, which
-- then refuses the birth number for good). A foreigner's residence is not touched.
CREATE FUNCTION sp_RA_Umrtie(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    has_tp boolean := EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2);
    has_pp boolean := EXISTS (SELECT 1 FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2);
    has_zp boolean := EXISTS (SELECT 1 FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2);
BEGIN
    IF DatUmr IS NULL THEN
        RETURN;
    END IF;

    -- Written first, so that every archive row carries them.
    UPDATE Osoby o SET DatUmr = DatUmr, MiestoUmr = MiestoUmr WHERE o.RC1 = RC1 AND o.RC2 = RC2;
    UPDATE Osoby o SET RodStav = '4', DatZmRodStav = DatUmr
     WHERE o.ManzRC1 = RC1 AND o.ManzRC2 = RC2 AND o.RodStav = '2';

    IF has_zp THEN
        PERFORM sp_ZP_VyradZP(RC1 => RC1, RC2 => RC2, DatSkonc => DatUmr, StrataObc => false, Adopcia => false);
        DELETE FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2;
    END IF;
    IF has_pp THEN
        PERFORM sp_PP_VyradPP(RC1 => RC1, RC2 => RC2, Datum => DatUmr, AjNepl => true, StrataObc => false,
                              Adopcia => false);
        DELETE FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2;
    END IF;
    IF has_tp THEN
        PERFORM sp_TP_VyradUM(RC1 => RC1, RC2 => RC2);
        DELETE FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2;
    END IF;
END;
$$;

-- Loss of citizenship: every residence ends on the date; the archive rows show the person as
-- no longer a citizen.
CREATE FUNCTION sp_RA_Obcianstvo(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    PERFORM lindar_end_all_residences(RC1, RC2, DatSkonc, true, false);
END;
$$;

-- Adoption: every residence ends on the date, marked as adoption; the child is then registered
-- under his new birth number.
CREATE FUNCTION sp_RA_Adopcia(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    PERFORM lindar_end_all_residences(RC1, RC2, DatSkonc, false, true);
END;
$$;

-- Family -------------------------------------------------------------------------------------------

-- Marriage or divorce of one person: names, marital status and spouse as given (an empty value
-- clears the column). Called once for each spouse with a card in the municipality.
CREATE FUNCTION sp_RA_Sobas_Rozvod(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL, TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL, RodStav char(1) DEFAULT NULL, DatZmRodStav date DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL, ManzRC2 char(4) DEFAULT NULL, ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL, ManzRodeny char(36) DEFAULT NULL, ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    UPDATE Osoby o
       SET Priezv = Priezv, Meno = Meno, Rodeny = Rodeny, TitulPred = TitulPred, TitulZa = TitulZa,
           RodStav = RodStav, DatZmRodStav = DatZmRodStav, ManzRC1 = ManzRC1, ManzRC2 = ManzRC2,
           ManzPriezv = ManzPriezv, ManzMeno = ManzMeno, ManzRodeny = ManzRodeny,
           ManzTitulPred = ManzTitulPred, ManzTitulZa = ManzTitulZa
     WHERE o.RC1 = RC1 AND o.RC2 = RC2;
END;
$$;

-- Voting certificates ------------------------------------------------------------------------------

-- Writes one certificate: a certificate with the old key (RC1_Orig, RC2_Orig, DruhVolby_Orig,
-- DatumVolby_Orig) is overwritten, key included; otherwise, also when the old key is empty, a
-- new one is stored.
CREATE FUNCTION sp_UPSERT_VPreukaz(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL, Rodeny char(36) DEFAULT NULL, TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL, DatNar date DEFAULT NULL, ObcanSR boolean DEFAULT NULL,
    TP_Bez boolean DEFAULT NULL, TP_Obec char(50) DEFAULT NULL, TP_Cast char(40) DEFAULT NULL,
    TP_CisDomu integer DEFAULT NULL, TP_Ulica char(30) DEFAULT NULL, TP_CisOrien integer DEFAULT NULL,
    TP_CisOrienZn char(1) DEFAULT NULL, TP_CisByt char(3) DEFAULT NULL, TP_PCD char(10) DEFAULT NULL,
    TP_PSC char(6) DEFAULT NULL, TP_Okres char(30) DEFAULT NULL, Okrsok smallint DEFAULT NULL,
    DatumVolby date DEFAULT NULL, DruhVolby smallint DEFAULT NULL, CisloPreukazu char(10) DEFAULT NULL,
    DatumVydania date DEFAULT NULL, RC1_Orig char(6) DEFAULT NULL, RC2_Orig char(4) DEFAULT NULL,
    DatumVolby_Orig date DEFAULT NULL, DruhVolby_Orig smallint DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO VPreukaz v
    USING (SELECT 1) s
       ON v.RC1 = RC1_Orig AND v.RC2 = RC2_Orig AND v.DruhVolby = DruhVolby_Orig
      AND v.DatumVolby = DatumVolby_Orig
    WHEN MATCHED THEN
        UPDATE SET DruhVolby = DruhVolby, DatumVolby = DatumVolby, RC1 = RC1, RC2 = RC2, TitulPred = TitulPred,
                   TitulZa = TitulZa, Priezv = Priezv, Meno = Meno, Rodeny = Rodeny, DatNar = DatNar,
                   ObcanSR = ObcanSR, TP_Bez = TP_Bez, TP_Obec = TP_Obec, TP_Cast = TP_Cast, TP_Ulica = TP_Ulica,
                   TP_CisDomu = TP_CisDomu, TP_CisOrien = TP_CisOrien, TP_CisOrienZn = TP_CisOrienZn,
                   TP_CisByt = TP_CisByt, TP_PSC = TP_PSC, TP_PCD = TP_PCD, TP_Okres = TP_Okres,
                   Okrsok = Okrsok, CisloPreukazu = CisloPreukazu, DatumVydania = DatumVydania
    WHEN NOT MATCHED THEN
        INSERT (DruhVolby, DatumVolby, RC1, RC2, TitulPred, TitulZa, Priezv, Meno, Rodeny, DatNar, ObcanSR,
                TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC,
                TP_PCD, TP_Okres, Okrsok, CisloPreukazu, DatumVydania)
        VALUES (DruhVolby, DatumVolby, RC1, RC2, TitulPred, TitulZa, Priezv, Meno, Rodeny, DatNar, ObcanSR,
                TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC,
                TP_PCD, TP_Okres, Okrsok, CisloPreukazu, DatumVydania);
END;
$$;

-- Issues a voting certificate to a voter of the municipality: a citizen with permanent residence
-- or a registered foreigner. The certificate keeps the voter's name and address as they are now.
CREATE FUNCTION sp_VPreukaz(
    RC1 char(6) DEFAULT NULL, RC2 char(4) DEFAULT NULL, DruhVolby smallint DEFAULT NULL,
    DatumVolby date DEFAULT NULL, CisloPreukazu char(10) DEFAULT NULL, DatumVydania date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    p record;
    r record;
BEGIN
    SELECT o.Priezv, o.Meno, o.Rodeny, o.TitulPred, o.TitulZa, o.DatNar, o.ObcanSR, o.TP, o.cTP
      INTO p
      FROM Osoby o
     WHERE o.RC1 = RC1 AND o.RC2 = RC2;
    IF NOT FOUND THEN
        PERFORM raise_dict_error(2501, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' v databáze nenájdená');
    END IF;
    IF p.ObcanSR IS TRUE THEN
        IF p.TP IS NOT TRUE THEN
            PERFORM raise_dict_error(2502, 'Osoba s rodným číslom ' || rc_text(RC1, RC2)
                                           || ' nie je prihlásená na trvalý pobyt v obci');
        END IF;
        SELECT t.TP_Bez, t.CisByt, a.Obec, a.NazCObce, a.CisDomu, a.NazUlica, a.CisOrien, a.CisOrienZn, a.PCD,
               a.PSC, a.Okres, a.Okrsok
          INTO r
          FROM TP t
          LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
         WHERE t.RC1 = RC1 AND t.RC2 = RC2;
    ELSE
        IF p.cTP IS NOT TRUE THEN
            PERFORM raise_dict_error(2502, 'Osoba s rodným číslom ' || rc_text(RC1, RC2)
                                           || ' nie je evidovaná v evidencii cudzincov');
        END IF;
        SELECT c.TP_Bez, c.CisByt, a.Obec, a.NazCObce, a.CisDomu, a.NazUlica, a.CisOrien, a.CisOrienZn, a.PCD,
               a.PSC, a.Okres, a.Okrsok
          INTO r
          FROM cTP c
          LEFT JOIN v_Adresy a ON a.IdAdresa = c.IdAdresa
         WHERE c.RC1 = RC1 AND c.RC2 = RC2;
    END IF;

    IF r.TP_Bez IS TRUE THEN
        PERFORM sp_UPSERT_VPreukaz(
            RC1 => RC1, RC2 => RC2, Priezv => p.Priezv, Meno => p.Meno, Rodeny => p.Rodeny,
            TitulPred => p.TitulPred, TitulZa => p.TitulZa, DatNar => p.DatNar, ObcanSR => p.ObcanSR,
            TP_Bez => true, TP_Obec => AktObec(), TP_Cast => NULL::text, TP_CisDomu => NULL::integer,
            TP_Ulica => NULL::text, TP_CisOrien => NULL::integer, TP_CisOrienZn => NULL::text,
            TP_CisByt => NULL::text, TP_PCD => NULL::text, TP_PSC => NULL::text, TP_Okres => AktOkres(),
            Okrsok => coalesce(r.Okrsok, 0)::smallint, DatumVolby => DatumVolby, DruhVolby => DruhVolby,
            CisloPreukazu => CisloPreukazu, DatumVydania => DatumVydania, RC1_Orig => RC1, RC2_Orig => RC2,
            DatumVolby_Orig => DatumVolby, DruhVolby_Orig => DruhVolby);
    ELSE
        PERFORM sp_UPSERT_VPreukaz(
            RC1 => RC1, RC2 => RC2, Priezv => p.Priezv, Meno => p.Meno, Rodeny => p.Rodeny,
            TitulPred => p.TitulPred, TitulZa => p.TitulZa, DatNar => p.DatNar, ObcanSR => p.ObcanSR,
            TP_Bez => r.TP_Bez, TP_Obec => nullif(btrim(r.Obec), ''), TP_Cast => nullif(btrim(r.NazCObce), ''),
            TP_CisDomu => r.CisDomu, TP_Ulica => nullif(btrim(r.NazUlica), ''), TP_CisOrien => r.CisOrien,
            TP_CisOrienZn => r.CisOrienZn, TP_CisByt => r.CisByt, TP_PCD => r.PCD, TP_PSC => r.PSC,
            TP_Okres => nullif(btrim(r.Okres), ''), Okrsok => coalesce(r.Okrsok, 0)::smallint,
            DatumVolby => DatumVolby, DruhVolby => DruhVolby, CisloPreukazu => CisloPreukazu,
            DatumVydania => DatumVydania, RC1_Orig => RC1, RC2_Orig => RC2, DatumVolby_Orig => DatumVolby,
            DruhVolby_Orig => DruhVolby);
    END IF;
END;
$$;
