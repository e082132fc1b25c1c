-- Stored procedures of the inhabitants dictionary: the residence-state rule, the upserts of the live
-- and archive tables, the archiving of ended residences and of the deceased, the helpers that keep
-- derived copies current, and the read procedures.
--
-- Every procedure is a function with every parameter DEFAULT NULL, called in named notation
-- (SELECT * FROM sp_ra_upsert_tp(rc1 => ..., ...)); a read procedure returns no row or one. The
-- parameters keep the names the clients bind; inside, a bare name is the parameter
-- (#variable_conflict use_variable) and every column is qualified by its table's alias.
-- No procedure commits: a procedure runs inside its caller's statement, so a failure anywhere in it
-- undoes everything it wrote and reaches the client with the dictionary's code and text.
-- Runs with search_path set to the municipality's schema and linktokodrix, with function bodies not
-- checked; each procedure pins its search path.

-- Residence state ---------------------------------------------------------------------------------

-- The residence flags of a person follow his rows in TP, PP, ZP and cTP; a person with none of them
-- leaves Osoby (the archive keeps him). While the transaction-local setting lindar.keep_person holds
-- the person's birth number ("RC1/RC2"), the flags are set but the person is kept: a procedure that
-- replaces one residence by another sets it for the moment between the two.
CREATE FUNCTION sp_RA_Pobyty(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    s record;
BEGIN
    SELECT j.TP_Je, j.PP_Je, j.ZP_Je, j.cTP_Je INTO s
      FROM v_TP_PP_ZP_Je j WHERE j.RC1 = RC1 AND j.RC2 = RC2;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    -- A person who leaves is deleted at once: setting his flags first would only write a row
    -- version (and run the person's checks) for the delete to remove.
    IF NOT (s.TP_Je OR s.PP_Je OR s.ZP_Je OR s.cTP_Je)
       AND coalesce(current_setting('lindar.keep_person', true), '') <> rc_text(RC1, RC2) THEN
        DELETE FROM Osoby o WHERE o.RC1 = RC1 AND o.RC2 = RC2;
        RETURN;
    END IF;
    UPDATE Osoby o SET TP = s.TP_Je, PP = s.PP_Je, ZP = s.ZP_Je, cTP = s.cTP_Je
     WHERE o.RC1 = RC1 AND o.RC2 = RC2;
END;
$$;

-- School attendance stays while the person is in Osoby or in any archive table.
CREATE FUNCTION sp_DeletePSD(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    IF EXISTS (SELECT 1 FROM Osoby t WHERE t.RC1 = RC1 AND t.RC2 = RC2)
       OR EXISTS (SELECT 1 FROM VyradUM t WHERE t.RC1 = RC1 AND t.RC2 = RC2)
       OR EXISTS (SELECT 1 FROM VyradTP t WHERE t.RC1 = RC1 AND t.RC2 = RC2)
       OR EXISTS (SELECT 1 FROM VyradPP t WHERE t.RC1 = RC1 AND t.RC2 = RC2)
       OR EXISTS (SELECT 1 FROM VyradZP t WHERE t.RC1 = RC1 AND t.RC2 = RC2) THEN
        RETURN;
    END IF;
    DELETE FROM PSD p WHERE p.RC1 = RC1 AND p.RC2 = RC2;
END;
$$;

-- Upserts of the live tables ----------------------------------------------------------------------

-- The person under the birth number he is stored with (RC1_Orig/RC2_Orig): every value of the block is
-- written, the birth number included, so a corrected number renames him and the referential rules carry
-- it into his residences. Without a stored person a new row is inserted.
CREATE FUNCTION sp_RA_UPSERT_Osoby(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    ObcanEU boolean DEFAULT NULL,
    StatObc char(70) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest smallint DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL,
    RC1_Orig char(6) DEFAULT NULL,
    RC2_Orig char(4) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO Osoby t
    USING (SELECT 1) s ON t.RC1 = RC1_Orig AND t.RC2 = RC2_Orig
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               Priezv = Priezv,
               Meno = Meno,
               Rodeny = Rodeny,
               TitulPred = TitulPred,
               TitulZa = TitulZa,
               DatNar = DatNar,
               ZahrNar = ZahrNar,
               StatNar = StatNar,
               OkresNar = OkresNar,
               MiestoNar = MiestoNar,
               Narodnost = Narodnost,
               Pohlavie = Pohlavie,
               RodStav = RodStav,
               ObcanSR = ObcanSR,
               ObcanEU = ObcanEU,
               StatObc = StatObc,
               Svojpravny = Svojpravny,
               Trest = Trest,
               COP = COP,
               VydalOP = VydalOP,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               ManzPriezv = ManzPriezv,
               ManzMeno = ManzMeno,
               ManzRodeny = ManzRodeny,
               ManzTitulPred = ManzTitulPred,
               ManzTitulZa = ManzTitulZa,
               DatZmRodStav = DatZmRodStav,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               OtecPriezv = OtecPriezv,
               OtecMeno = OtecMeno,
               OtecRodeny = OtecRodeny,
               OtecTitulPred = OtecTitulPred,
               OtecTitulZa = OtecTitulZa,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               MatkaPriezv = MatkaPriezv,
               MatkaMeno = MatkaMeno,
               MatkaRodena = MatkaRodena,
               MatkaTitulPred = MatkaTitulPred,
               MatkaTitulZa = MatkaTitulZa,
               KodZastupca = KodZastupca,
               Zastupca = Zastupca
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, ObcanSR, ObcanEU, StatObc, Svojpravny, Trest, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, ObcanSR, ObcanEU, StatObc, Svojpravny, Trest, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca);
END;
$$;

-- The permanent residence of a person, by his (possibly new) birth number.
CREATE FUNCTION sp_RA_UPSERT_TP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    TP_Bez boolean DEFAULT NULL,
    IdAdresa integer DEFAULT NULL,
    CisByt char(3) DEFAULT NULL,
    DatPrihl date DEFAULT NULL,
    PrveTP boolean DEFAULT NULL,
    PrveTPIdx smallint DEFAULT NULL,
    PrTP_Zahr boolean DEFAULT NULL,
    PrTP_Obec char(50) DEFAULT NULL,
    PrTP_Cast char(40) DEFAULT NULL,
    PrTP_CisDomu char(5) DEFAULT NULL,
    PrTP_Ulica char(30) DEFAULT NULL,
    PrTP_CisOrien char(5) DEFAULT NULL,
    PrTP_CisByt char(3) DEFAULT NULL,
    PrTP_Okres char(30) DEFAULT NULL,
    PrTP_Stat char(70) DEFAULT NULL,
    PrTP_PSC char(6) DEFAULT NULL,
    TP_Pozn char(100) DEFAULT NULL,
    Vzdel smallint DEFAULT NULL,
    Dovod smallint DEFAULT NULL,
    PorCis integer DEFAULT NULL,
    Suhlas text DEFAULT NULL,
    ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL,
    NevoliEP boolean DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO TP t
    USING (SELECT 1) s ON t.RC1 = RC1 AND t.RC2 = RC2
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               TP_Bez = TP_Bez,
               IdAdresa = IdAdresa,
               CisByt = CisByt,
               DatPrihl = DatPrihl,
               PrveTP = PrveTP,
               PrveTPIdx = PrveTPIdx,
               PrTP_Zahr = PrTP_Zahr,
               PrTP_Obec = PrTP_Obec,
               PrTP_Cast = PrTP_Cast,
               PrTP_CisDomu = PrTP_CisDomu,
               PrTP_Ulica = PrTP_Ulica,
               PrTP_CisOrien = PrTP_CisOrien,
               PrTP_CisByt = PrTP_CisByt,
               PrTP_Okres = PrTP_Okres,
               PrTP_Stat = PrTP_Stat,
               PrTP_PSC = PrTP_PSC,
               Pozn = TP_Pozn,
               Vzdel = Vzdel,
               Dovod = Dovod,
               PorCis = PorCis,
               Suhlas = Suhlas,
               ZaznamO = ZaznamO,
               PoznI = PoznI,
               NevoliEP = NevoliEP
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, TP_Bez, IdAdresa, CisByt, DatPrihl, PrveTP, PrveTPIdx, PrTP_Zahr, PrTP_Obec, PrTP_Cast, PrTP_CisDomu, PrTP_Ulica, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, Pozn, Vzdel, Dovod, PorCis, Suhlas, ZaznamO, PoznI, NevoliEP)
        VALUES (RC1, RC2, TP_Bez, IdAdresa, CisByt, DatPrihl, PrveTP, PrveTPIdx, PrTP_Zahr, PrTP_Obec, PrTP_Cast, PrTP_CisDomu, PrTP_Ulica, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, TP_Pozn, Vzdel, Dovod, PorCis, Suhlas, ZaznamO, PoznI, NevoliEP);
END;
$$;

-- The temporary residence of a person; its after-triggers run the state rule.
CREATE FUNCTION sp_RA_UPSERT_PP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    IdAdresa integer DEFAULT NULL,
    CisByt char(3) DEFAULT NULL,
    DatPrihl date DEFAULT NULL,
    PP_Do date DEFAULT NULL,
    TP_Zahr boolean DEFAULT NULL,
    TP_Obec char(50) DEFAULT NULL,
    TP_Cast char(40) DEFAULT NULL,
    TP_CisDomu char(5) DEFAULT NULL,
    TP_Ulica char(30) DEFAULT NULL,
    TP_CisOrien char(5) DEFAULT NULL,
    TP_CisByt char(3) DEFAULT NULL,
    TP_Okres char(30) DEFAULT NULL,
    TP_Stat char(70) DEFAULT NULL,
    TP_PSC char(6) DEFAULT NULL,
    PP_Pozn char(100) DEFAULT NULL,
    Suhlas text DEFAULT NULL,
    ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO PP t
    USING (SELECT 1) s ON t.RC1 = RC1 AND t.RC2 = RC2
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               IdAdresa = IdAdresa,
               CisByt = CisByt,
               DatPrihl = DatPrihl,
               PP_Do = PP_Do,
               TP_Zahr = TP_Zahr,
               TP_Obec = TP_Obec,
               TP_Cast = TP_Cast,
               TP_CisDomu = TP_CisDomu,
               TP_Ulica = TP_Ulica,
               TP_CisOrien = TP_CisOrien,
               TP_CisByt = TP_CisByt,
               TP_Okres = TP_Okres,
               TP_Stat = TP_Stat,
               TP_PSC = TP_PSC,
               Pozn = PP_Pozn,
               Suhlas = Suhlas,
               ZaznamO = ZaznamO,
               PoznI = PoznI
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Zahr, TP_Obec, TP_Cast, TP_CisDomu, TP_Ulica, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, Pozn, Suhlas, ZaznamO, PoznI)
        VALUES (RC1, RC2, IdAdresa, CisByt, DatPrihl, PP_Do, TP_Zahr, TP_Obec, TP_Cast, TP_CisDomu, TP_Ulica, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, PP_Pozn, Suhlas, ZaznamO, PoznI);
END;
$$;

-- The residence abroad of a person; its after-triggers run the state rule.
CREATE FUNCTION sp_RA_UPSERT_ZP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    PobytOd date DEFAULT NULL,
    PobytDo date DEFAULT NULL,
    Obec char(50) DEFAULT NULL,
    Stat char(70) DEFAULT NULL,
    ZP_Pozn char(100) DEFAULT NULL,
    PoznI text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO ZP t
    USING (SELECT 1) s ON t.RC1 = RC1 AND t.RC2 = RC2
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               PobytOd = PobytOd,
               PobytDo = PobytDo,
               Obec = Obec,
               Stat = Stat,
               Pozn = ZP_Pozn,
               PoznI = PoznI
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, PobytOd, PobytDo, Obec, Stat, Pozn, PoznI)
        VALUES (RC1, RC2, PobytOd, PobytDo, Obec, Stat, ZP_Pozn, PoznI);
END;
$$;

-- The permanent residence of a foreigner.
CREATE FUNCTION sp_RA_UPSERT_cTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    TP_Bez boolean DEFAULT NULL,
    IdAdresa integer DEFAULT NULL,
    CisByt char(3) DEFAULT NULL,
    Volby boolean DEFAULT NULL,
    VolbyEP boolean DEFAULT NULL,
    VolObvSt char(70) DEFAULT NULL,
    ZiadostDna date DEFAULT NULL,
    PrveVolbyEP char(4) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO cTP t
    USING (SELECT 1) s ON t.RC1 = RC1 AND t.RC2 = RC2
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               TP_Bez = TP_Bez,
               IdAdresa = IdAdresa,
               CisByt = CisByt,
               Volby = Volby,
               VolbyEP = VolbyEP,
               VolObvSt = VolObvSt,
               ZiadostDna = ZiadostDna,
               PrveVolbyEP = PrveVolbyEP
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, TP_Bez, IdAdresa, CisByt, Volby, VolbyEP, VolObvSt, ZiadostDna, PrveVolbyEP)
        VALUES (RC1, RC2, TP_Bez, IdAdresa, CisByt, Volby, VolbyEP, VolObvSt, ZiadostDna, PrveVolbyEP);
END;
$$;

-- Upserts of the archive --------------------------------------------------------------------------

-- An ended permanent residence, by the birth number and start date it is stored with (RC1_Orig,
-- RC2_Orig, Datum_Orig when given, else the new values); a match gets every value, its key included.
CREATE FUNCTION sp_RA_UPSERT_VyradTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest smallint DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL,
    TP_DatPrihl date DEFAULT NULL,
    TP_DatSkonc date DEFAULT NULL,
    TP_Bez boolean DEFAULT NULL,
    TP_Obec char(50) DEFAULT NULL,
    TP_Cast char(40) DEFAULT NULL,
    TP_Ulica char(30) DEFAULT NULL,
    TP_CisDomu integer DEFAULT NULL,
    TP_CisOrien integer DEFAULT NULL,
    TP_CisOrienZn char(1) DEFAULT NULL,
    TP_CisByt char(3) DEFAULT NULL,
    TP_Okres char(30) DEFAULT NULL,
    TP_PSC char(6) DEFAULT NULL,
    TP_PCD char(10) DEFAULT NULL,
    PrveTP boolean DEFAULT NULL,
    PrveTPIdx smallint DEFAULT NULL,
    PrTP_Obec char(50) DEFAULT NULL,
    PrTP_Cast char(40) DEFAULT NULL,
    PrTP_Ulica char(30) DEFAULT NULL,
    PrTP_CisDomu char(5) DEFAULT NULL,
    PrTP_CisOrien char(5) DEFAULT NULL,
    PrTP_CisByt char(3) DEFAULT NULL,
    PrTP_Okres char(30) DEFAULT NULL,
    PrTP_Stat char(70) DEFAULT NULL,
    PrTP_PSC char(6) DEFAULT NULL,
    PrTP_Zahr boolean DEFAULT NULL,
    NvTP_Obec char(50) DEFAULT NULL,
    NvTP_Cast char(40) DEFAULT NULL,
    NvTP_Ulica char(30) DEFAULT NULL,
    NvTP_CisDomu char(5) DEFAULT NULL,
    NvTP_CisOrien char(5) DEFAULT NULL,
    NvTP_CisByt char(3) DEFAULT NULL,
    NvTP_Okres char(30) DEFAULT NULL,
    NvTP_Stat char(70) DEFAULT NULL,
    NvTP_PSC char(6) DEFAULT NULL,
    NvTP_Zahr boolean DEFAULT NULL,
    DatZmeny date DEFAULT NULL,
    TP_Pozn char(100) DEFAULT NULL,
    Vzdel_Prist smallint DEFAULT NULL,
    Dovod_Prist smallint DEFAULT NULL,
    PorCis_Prist integer DEFAULT NULL,
    Vzdel_Odst smallint DEFAULT NULL,
    Dovod_Odst smallint DEFAULT NULL,
    PorCis_Odst integer DEFAULT NULL,
    Adopcia boolean DEFAULT NULL,
    Suhlas text DEFAULT NULL,
    ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL,
    NevoliEP boolean DEFAULT NULL,
    RC1_Orig char(6) DEFAULT NULL,
    RC2_Orig char(4) DEFAULT NULL,
    Datum_Orig date DEFAULT NULL,
    ver_vyradtp text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    k1 char(6);
    k2 char(4);
    kd date := coalesce(Datum_Orig, TP_DatPrihl);
    found_row tid;
    found_ver xid;
BEGIN
    IF coalesce(RC1_Orig, '') <> '' OR coalesce(RC2_Orig, '') <> '' THEN
        k1 := RC1_Orig;
        k2 := RC2_Orig;
    ELSE
        k1 := RC1;
        k2 := RC2;
    END IF;
    -- The key is found first: by the index when it is complete, else with empty parts equal.
    IF k1 IS NOT NULL AND k2 IS NOT NULL AND kd IS NOT NULL THEN
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradTP v WHERE v.RC1 = k1 AND v.RC2 = k2 AND v.TP_DatPrihl = kd FOR UPDATE;
    ELSE
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradTP v WHERE v.RC1 IS NOT DISTINCT FROM k1 AND v.RC2 IS NOT DISTINCT FROM k2 AND v.TP_DatPrihl IS NOT DISTINCT FROM kd FOR UPDATE;
    END IF;
    -- A card's save: the row it read must be the one stored (a changed or deleted row is refused).
    IF nullif(ver_vyradtp, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_vyradtp, found_ver);
    END IF;
    MERGE INTO VyradTP v
    USING (SELECT 1) s ON v.ctid = found_row
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               Priezv = Priezv,
               Meno = Meno,
               Rodeny = Rodeny,
               TitulPred = TitulPred,
               TitulZa = TitulZa,
               DatNar = DatNar,
               ZahrNar = ZahrNar,
               StatNar = StatNar,
               OkresNar = OkresNar,
               MiestoNar = MiestoNar,
               Narodnost = Narodnost,
               Pohlavie = Pohlavie,
               RodStav = RodStav,
               DatUmr = DatUmr,
               MiestoUmr = MiestoUmr,
               Svojpravny = Svojpravny,
               Trest = Trest,
               ObcanSR = ObcanSR,
               COP = COP,
               VydalOP = VydalOP,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               ManzPriezv = ManzPriezv,
               ManzMeno = ManzMeno,
               ManzRodeny = ManzRodeny,
               ManzTitulPred = ManzTitulPred,
               ManzTitulZa = ManzTitulZa,
               DatZmRodStav = DatZmRodStav,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               OtecPriezv = OtecPriezv,
               OtecMeno = OtecMeno,
               OtecRodeny = OtecRodeny,
               OtecTitulPred = OtecTitulPred,
               OtecTitulZa = OtecTitulZa,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               MatkaPriezv = MatkaPriezv,
               MatkaMeno = MatkaMeno,
               MatkaRodena = MatkaRodena,
               MatkaTitulPred = MatkaTitulPred,
               MatkaTitulZa = MatkaTitulZa,
               KodZastupca = KodZastupca,
               Zastupca = Zastupca,
               TP_DatPrihl = TP_DatPrihl,
               TP_DatSkonc = TP_DatSkonc,
               TP_Bez = TP_Bez,
               TP_Obec = TP_Obec,
               TP_Cast = TP_Cast,
               TP_Ulica = TP_Ulica,
               TP_CisDomu = TP_CisDomu,
               TP_CisOrien = TP_CisOrien,
               TP_CisOrienZn = TP_CisOrienZn,
               TP_CisByt = TP_CisByt,
               TP_Okres = TP_Okres,
               TP_PSC = TP_PSC,
               TP_PCD = TP_PCD,
               PrveTP = PrveTP,
               PrveTPIdx = PrveTPIdx,
               PrTP_Obec = PrTP_Obec,
               PrTP_Cast = PrTP_Cast,
               PrTP_Ulica = PrTP_Ulica,
               PrTP_CisDomu = PrTP_CisDomu,
               PrTP_CisOrien = PrTP_CisOrien,
               PrTP_CisByt = PrTP_CisByt,
               PrTP_Okres = PrTP_Okres,
               PrTP_Stat = PrTP_Stat,
               PrTP_PSC = PrTP_PSC,
               PrTP_Zahr = PrTP_Zahr,
               NvTP_Obec = NvTP_Obec,
               NvTP_Cast = NvTP_Cast,
               NvTP_Ulica = NvTP_Ulica,
               NvTP_CisDomu = NvTP_CisDomu,
               NvTP_CisOrien = NvTP_CisOrien,
               NvTP_CisByt = NvTP_CisByt,
               NvTP_Okres = NvTP_Okres,
               NvTP_Stat = NvTP_Stat,
               NvTP_PSC = NvTP_PSC,
               NvTP_Zahr = NvTP_Zahr,
               DatZmeny = DatZmeny,
               TP_Pozn = TP_Pozn,
               Vzdel_Prist = Vzdel_Prist,
               Dovod_Prist = Dovod_Prist,
               PorCis_Prist = PorCis_Prist,
               Vzdel_Odst = Vzdel_Odst,
               Dovod_Odst = Dovod_Odst,
               PorCis_Odst = PorCis_Odst,
               Adopcia = Adopcia,
               Suhlas = Suhlas,
               ZaznamO = ZaznamO,
               PoznI = PoznI,
               NevoliEP = NevoliEP
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, TP_DatPrihl, TP_DatSkonc, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, NvTP_Obec, NvTP_Cast, NvTP_Ulica, NvTP_CisDomu, NvTP_CisOrien, NvTP_CisByt, NvTP_Okres, NvTP_Stat, NvTP_PSC, NvTP_Zahr, DatZmeny, TP_Pozn, Vzdel_Prist, Dovod_Prist, PorCis_Prist, Vzdel_Odst, Dovod_Odst, PorCis_Odst, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, TP_DatPrihl, TP_DatSkonc, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, NvTP_Obec, NvTP_Cast, NvTP_Ulica, NvTP_CisDomu, NvTP_CisOrien, NvTP_CisByt, NvTP_Okres, NvTP_Stat, NvTP_PSC, NvTP_Zahr, DatZmeny, TP_Pozn, Vzdel_Prist, Dovod_Prist, PorCis_Prist, Vzdel_Odst, Dovod_Odst, PorCis_Odst, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP);
END;
$$;

-- An ended temporary residence, keyed as sp_RA_UPSERT_VyradTP.
CREATE FUNCTION sp_RA_UPSERT_VyradPP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest smallint DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL,
    PP_DatPrihl date DEFAULT NULL,
    PP_Do date DEFAULT NULL,
    PP_DatSkonc date DEFAULT NULL,
    PP_Obec char(50) DEFAULT NULL,
    PP_Cast char(40) DEFAULT NULL,
    PP_Ulica char(30) DEFAULT NULL,
    PP_CisDomu integer DEFAULT NULL,
    PP_CisOrien integer DEFAULT NULL,
    PP_CisOrienZn char(1) DEFAULT NULL,
    PP_CisByt char(3) DEFAULT NULL,
    PP_Okres char(30) DEFAULT NULL,
    PP_PSC char(6) DEFAULT NULL,
    PP_PCD char(10) DEFAULT NULL,
    TP_Obec char(50) DEFAULT NULL,
    TP_Cast char(40) DEFAULT NULL,
    TP_Ulica char(30) DEFAULT NULL,
    TP_CisDomu char(5) DEFAULT NULL,
    TP_CisOrien char(5) DEFAULT NULL,
    TP_CisByt char(3) DEFAULT NULL,
    TP_Okres char(30) DEFAULT NULL,
    TP_Stat char(70) DEFAULT NULL,
    TP_PSC char(6) DEFAULT NULL,
    TP_Zahr boolean DEFAULT NULL,
    DatZmeny date DEFAULT NULL,
    PP_Pozn char(100) DEFAULT NULL,
    Adopcia boolean DEFAULT NULL,
    Suhlas text DEFAULT NULL,
    ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL,
    RC1_Orig char(6) DEFAULT NULL,
    RC2_Orig char(4) DEFAULT NULL,
    Datum_Orig date DEFAULT NULL,
    ver_vyradpp text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    k1 char(6);
    k2 char(4);
    kd date := coalesce(Datum_Orig, PP_DatPrihl);
    found_row tid;
    found_ver xid;
BEGIN
    IF coalesce(RC1_Orig, '') <> '' OR coalesce(RC2_Orig, '') <> '' THEN
        k1 := RC1_Orig;
        k2 := RC2_Orig;
    ELSE
        k1 := RC1;
        k2 := RC2;
    END IF;
    -- The key is found first: by the index when it is complete, else with empty parts equal.
    IF k1 IS NOT NULL AND k2 IS NOT NULL AND kd IS NOT NULL THEN
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradPP v WHERE v.RC1 = k1 AND v.RC2 = k2 AND v.PP_DatPrihl = kd FOR UPDATE;
    ELSE
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradPP v WHERE v.RC1 IS NOT DISTINCT FROM k1 AND v.RC2 IS NOT DISTINCT FROM k2 AND v.PP_DatPrihl IS NOT DISTINCT FROM kd FOR UPDATE;
    END IF;
    -- A card's save: the row it read must be the one stored (a changed or deleted row is refused).
    IF nullif(ver_vyradpp, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_vyradpp, found_ver);
    END IF;
    MERGE INTO VyradPP v
    USING (SELECT 1) s ON v.ctid = found_row
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               Priezv = Priezv,
               Meno = Meno,
               Rodeny = Rodeny,
               TitulPred = TitulPred,
               TitulZa = TitulZa,
               DatNar = DatNar,
               ZahrNar = ZahrNar,
               StatNar = StatNar,
               OkresNar = OkresNar,
               MiestoNar = MiestoNar,
               Narodnost = Narodnost,
               Pohlavie = Pohlavie,
               RodStav = RodStav,
               DatUmr = DatUmr,
               MiestoUmr = MiestoUmr,
               Svojpravny = Svojpravny,
               Trest = Trest,
               ObcanSR = ObcanSR,
               COP = COP,
               VydalOP = VydalOP,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               ManzPriezv = ManzPriezv,
               ManzMeno = ManzMeno,
               ManzRodeny = ManzRodeny,
               ManzTitulPred = ManzTitulPred,
               ManzTitulZa = ManzTitulZa,
               DatZmRodStav = DatZmRodStav,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               OtecPriezv = OtecPriezv,
               OtecMeno = OtecMeno,
               OtecRodeny = OtecRodeny,
               OtecTitulPred = OtecTitulPred,
               OtecTitulZa = OtecTitulZa,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               MatkaPriezv = MatkaPriezv,
               MatkaMeno = MatkaMeno,
               MatkaRodena = MatkaRodena,
               MatkaTitulPred = MatkaTitulPred,
               MatkaTitulZa = MatkaTitulZa,
               KodZastupca = KodZastupca,
               Zastupca = Zastupca,
               PP_DatPrihl = PP_DatPrihl,
               PP_Do = PP_Do,
               PP_DatSkonc = PP_DatSkonc,
               PP_Obec = PP_Obec,
               PP_Cast = PP_Cast,
               PP_Ulica = PP_Ulica,
               PP_CisDomu = PP_CisDomu,
               PP_CisOrien = PP_CisOrien,
               PP_CisOrienZn = PP_CisOrienZn,
               PP_CisByt = PP_CisByt,
               PP_Okres = PP_Okres,
               PP_PSC = PP_PSC,
               PP_PCD = PP_PCD,
               TP_Obec = TP_Obec,
               TP_Cast = TP_Cast,
               TP_Ulica = TP_Ulica,
               TP_CisDomu = TP_CisDomu,
               TP_CisOrien = TP_CisOrien,
               TP_CisByt = TP_CisByt,
               TP_Okres = TP_Okres,
               TP_Stat = TP_Stat,
               TP_PSC = TP_PSC,
               TP_Zahr = TP_Zahr,
               DatZmeny = DatZmeny,
               PP_Pozn = PP_Pozn,
               Adopcia = Adopcia,
               Suhlas = Suhlas,
               ZaznamO = ZaznamO,
               PoznI = PoznI
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec, PP_Cast, PP_Ulica, PP_CisDomu, PP_CisOrien, PP_CisOrienZn, PP_CisByt, PP_Okres, PP_PSC, PP_PCD, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, TP_Zahr, DatZmeny, PP_Pozn, Adopcia, Suhlas, ZaznamO, PoznI)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec, PP_Cast, PP_Ulica, PP_CisDomu, PP_CisOrien, PP_CisOrienZn, PP_CisByt, PP_Okres, PP_PSC, PP_PCD, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, TP_Zahr, DatZmeny, PP_Pozn, Adopcia, Suhlas, ZaznamO, PoznI);
END;
$$;

-- An ended residence abroad, keyed as sp_RA_UPSERT_VyradTP.
CREATE FUNCTION sp_RA_UPSERT_VyradZP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest smallint DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL,
    ZP_PobytOd date DEFAULT NULL,
    ZP_PobytDo date DEFAULT NULL,
    ZP_DatSkonc date DEFAULT NULL,
    ZP_Obec char(50) DEFAULT NULL,
    ZP_Stat char(70) DEFAULT NULL,
    TP_Obec char(50) DEFAULT NULL,
    TP_Cast char(40) DEFAULT NULL,
    TP_Ulica char(30) DEFAULT NULL,
    TP_CisDomu integer DEFAULT NULL,
    TP_CisOrien integer DEFAULT NULL,
    TP_CisOrienZn char(1) DEFAULT NULL,
    TP_CisByt char(3) DEFAULT NULL,
    TP_PSC char(6) DEFAULT NULL,
    TP_PCD char(10) DEFAULT NULL,
    TP_Stat char(70) DEFAULT NULL,
    TP_Okres char(30) DEFAULT NULL,
    TP_Bez boolean DEFAULT NULL,
    DatZmeny date DEFAULT NULL,
    ZP_Pozn char(100) DEFAULT NULL,
    Adopcia boolean DEFAULT NULL,
    PoznI text DEFAULT NULL,
    RC1_Orig char(6) DEFAULT NULL,
    RC2_Orig char(4) DEFAULT NULL,
    Datum_Orig date DEFAULT NULL,
    ver_vyradzp text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    k1 char(6);
    k2 char(4);
    kd date := coalesce(Datum_Orig, ZP_PobytOd);
    found_row tid;
    found_ver xid;
BEGIN
    IF coalesce(RC1_Orig, '') <> '' OR coalesce(RC2_Orig, '') <> '' THEN
        k1 := RC1_Orig;
        k2 := RC2_Orig;
    ELSE
        k1 := RC1;
        k2 := RC2;
    END IF;
    -- The key is found first: by the index when it is complete, else with empty parts equal.
    IF k1 IS NOT NULL AND k2 IS NOT NULL AND kd IS NOT NULL THEN
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradZP v WHERE v.RC1 = k1 AND v.RC2 = k2 AND v.ZP_PobytOd = kd FOR UPDATE;
    ELSE
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradZP v WHERE v.RC1 IS NOT DISTINCT FROM k1 AND v.RC2 IS NOT DISTINCT FROM k2 AND v.ZP_PobytOd IS NOT DISTINCT FROM kd FOR UPDATE;
    END IF;
    -- A card's save: the row it read must be the one stored (a changed or deleted row is refused).
    IF nullif(ver_vyradzp, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_vyradzp, found_ver);
    END IF;
    MERGE INTO VyradZP v
    USING (SELECT 1) s ON v.ctid = found_row
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               Priezv = Priezv,
               Meno = Meno,
               Rodeny = Rodeny,
               TitulPred = TitulPred,
               TitulZa = TitulZa,
               DatNar = DatNar,
               ZahrNar = ZahrNar,
               StatNar = StatNar,
               OkresNar = OkresNar,
               MiestoNar = MiestoNar,
               Narodnost = Narodnost,
               Pohlavie = Pohlavie,
               RodStav = RodStav,
               DatUmr = DatUmr,
               MiestoUmr = MiestoUmr,
               Svojpravny = Svojpravny,
               Trest = Trest,
               ObcanSR = ObcanSR,
               COP = COP,
               VydalOP = VydalOP,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               ManzPriezv = ManzPriezv,
               ManzMeno = ManzMeno,
               ManzRodeny = ManzRodeny,
               ManzTitulPred = ManzTitulPred,
               ManzTitulZa = ManzTitulZa,
               DatZmRodStav = DatZmRodStav,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               OtecPriezv = OtecPriezv,
               OtecMeno = OtecMeno,
               OtecRodeny = OtecRodeny,
               OtecTitulPred = OtecTitulPred,
               OtecTitulZa = OtecTitulZa,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               MatkaPriezv = MatkaPriezv,
               MatkaMeno = MatkaMeno,
               MatkaRodena = MatkaRodena,
               MatkaTitulPred = MatkaTitulPred,
               MatkaTitulZa = MatkaTitulZa,
               KodZastupca = KodZastupca,
               Zastupca = Zastupca,
               ZP_PobytOd = ZP_PobytOd,
               ZP_PobytDo = ZP_PobytDo,
               ZP_DatSkonc = ZP_DatSkonc,
               ZP_Obec = ZP_Obec,
               ZP_Stat = ZP_Stat,
               TP_Obec = TP_Obec,
               TP_Cast = TP_Cast,
               TP_Ulica = TP_Ulica,
               TP_CisDomu = TP_CisDomu,
               TP_CisOrien = TP_CisOrien,
               TP_CisOrienZn = TP_CisOrienZn,
               TP_CisByt = TP_CisByt,
               TP_PSC = TP_PSC,
               TP_PCD = TP_PCD,
               TP_Stat = TP_Stat,
               TP_Okres = TP_Okres,
               TP_Bez = TP_Bez,
               DatZmeny = DatZmeny,
               ZP_Pozn = ZP_Pozn,
               Adopcia = Adopcia,
               PoznI = PoznI
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec, ZP_Stat, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, TP_PCD, TP_Stat, TP_Okres, TP_Bez, DatZmeny, ZP_Pozn, Adopcia, PoznI)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec, ZP_Stat, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, TP_PCD, TP_Stat, TP_Okres, TP_Bez, DatZmeny, ZP_Pozn, Adopcia, PoznI);
END;
$$;

-- The record of a deceased person, by the birth number he is stored with.
CREATE FUNCTION sp_RA_UPSERT_VyradUM(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest smallint DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL,
    TP_DatPrihl date DEFAULT NULL,
    TP_Bez boolean DEFAULT NULL,
    TP_Obec char(50) DEFAULT NULL,
    TP_Cast char(40) DEFAULT NULL,
    TP_Ulica char(30) DEFAULT NULL,
    TP_CisDomu integer DEFAULT NULL,
    TP_CisOrien integer DEFAULT NULL,
    TP_CisOrienZn char(1) DEFAULT NULL,
    TP_CisByt char(3) DEFAULT NULL,
    TP_Okres char(30) DEFAULT NULL,
    TP_PSC char(6) DEFAULT NULL,
    TP_PCD char(10) DEFAULT NULL,
    PrveTP boolean DEFAULT NULL,
    PrveTPIdx smallint DEFAULT NULL,
    PrTP_Obec char(50) DEFAULT NULL,
    PrTP_Cast char(40) DEFAULT NULL,
    PrTP_Ulica char(30) DEFAULT NULL,
    PrTP_CisDomu char(5) DEFAULT NULL,
    PrTP_CisOrien char(5) DEFAULT NULL,
    PrTP_CisByt char(3) DEFAULT NULL,
    PrTP_Okres char(30) DEFAULT NULL,
    PrTP_Stat char(70) DEFAULT NULL,
    PrTP_PSC char(6) DEFAULT NULL,
    PrTP_Zahr boolean DEFAULT NULL,
    DatZmeny date DEFAULT NULL,
    TP_Pozn char(100) DEFAULT NULL,
    Vzdel smallint DEFAULT NULL,
    Dovod smallint DEFAULT NULL,
    PorCis integer DEFAULT NULL,
    Adopcia boolean DEFAULT NULL,
    Suhlas text DEFAULT NULL,
    ZaznamO text DEFAULT NULL,
    PoznI text DEFAULT NULL,
    NevoliEP boolean DEFAULT NULL,
    RC1_Orig char(6) DEFAULT NULL,
    RC2_Orig char(4) DEFAULT NULL,
    ver_vyradum text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    k1 char(6);
    k2 char(4);
    found_row tid;
    found_ver xid;
BEGIN
    IF coalesce(RC1_Orig, '') <> '' OR coalesce(RC2_Orig, '') <> '' THEN
        k1 := RC1_Orig;
        k2 := RC2_Orig;
    ELSE
        k1 := RC1;
        k2 := RC2;
    END IF;
    -- The key is found first: by the index when it is complete, else with empty parts equal.
    IF k1 IS NOT NULL AND k2 IS NOT NULL THEN
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradUM v WHERE v.RC1 = k1 AND v.RC2 = k2 FOR UPDATE;
    ELSE
        SELECT v.ctid, v.xmin INTO found_row, found_ver FROM VyradUM v WHERE v.RC1 IS NOT DISTINCT FROM k1 AND v.RC2 IS NOT DISTINCT FROM k2 FOR UPDATE;
    END IF;
    -- A card's save: the row it read must be the one stored (a changed or deleted row is refused).
    IF nullif(ver_vyradum, '') IS NOT NULL THEN
        PERFORM check_row_version(ver_vyradum, found_ver);
    END IF;
    MERGE INTO VyradUM v
    USING (SELECT 1) s ON v.ctid = found_row
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               Priezv = Priezv,
               Meno = Meno,
               Rodeny = Rodeny,
               TitulPred = TitulPred,
               TitulZa = TitulZa,
               DatNar = DatNar,
               ZahrNar = ZahrNar,
               StatNar = StatNar,
               OkresNar = OkresNar,
               MiestoNar = MiestoNar,
               Narodnost = Narodnost,
               Pohlavie = Pohlavie,
               RodStav = RodStav,
               DatUmr = DatUmr,
               MiestoUmr = MiestoUmr,
               Svojpravny = Svojpravny,
               Trest = Trest,
               ObcanSR = ObcanSR,
               COP = COP,
               VydalOP = VydalOP,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               ManzPriezv = ManzPriezv,
               ManzMeno = ManzMeno,
               ManzRodeny = ManzRodeny,
               ManzTitulPred = ManzTitulPred,
               ManzTitulZa = ManzTitulZa,
               DatZmRodStav = DatZmRodStav,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               OtecPriezv = OtecPriezv,
               OtecMeno = OtecMeno,
               OtecRodeny = OtecRodeny,
               OtecTitulPred = OtecTitulPred,
               OtecTitulZa = OtecTitulZa,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               MatkaPriezv = MatkaPriezv,
               MatkaMeno = MatkaMeno,
               MatkaRodena = MatkaRodena,
               MatkaTitulPred = MatkaTitulPred,
               MatkaTitulZa = MatkaTitulZa,
               KodZastupca = KodZastupca,
               Zastupca = Zastupca,
               TP_DatPrihl = TP_DatPrihl,
               TP_Bez = TP_Bez,
               TP_Obec = TP_Obec,
               TP_Cast = TP_Cast,
               TP_Ulica = TP_Ulica,
               TP_CisDomu = TP_CisDomu,
               TP_CisOrien = TP_CisOrien,
               TP_CisOrienZn = TP_CisOrienZn,
               TP_CisByt = TP_CisByt,
               TP_Okres = TP_Okres,
               TP_PSC = TP_PSC,
               TP_PCD = TP_PCD,
               PrveTP = PrveTP,
               PrveTPIdx = PrveTPIdx,
               PrTP_Obec = PrTP_Obec,
               PrTP_Cast = PrTP_Cast,
               PrTP_Ulica = PrTP_Ulica,
               PrTP_CisDomu = PrTP_CisDomu,
               PrTP_CisOrien = PrTP_CisOrien,
               PrTP_CisByt = PrTP_CisByt,
               PrTP_Okres = PrTP_Okres,
               PrTP_Stat = PrTP_Stat,
               PrTP_PSC = PrTP_PSC,
               PrTP_Zahr = PrTP_Zahr,
               DatZmeny = DatZmeny,
               TP_Pozn = TP_Pozn,
               Vzdel = Vzdel,
               Dovod = Dovod,
               PorCis = PorCis,
               Adopcia = Adopcia,
               Suhlas = Suhlas,
               ZaznamO = ZaznamO,
               PoznI = PoznI,
               NevoliEP = NevoliEP
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, TP_DatPrihl, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, DatZmeny, TP_Pozn, Vzdel, Dovod, PorCis, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, DatUmr, MiestoUmr, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, TP_DatPrihl, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_Okres, TP_PSC, TP_PCD, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, DatZmeny, TP_Pozn, Vzdel, Dovod, PorCis, Adopcia, Suhlas, ZaznamO, PoznI, NevoliEP);
END;
$$;

-- Read procedures ---------------------------------------------------------------------------------

-- The person's values; a legal representative given as the father or mother is his name and address.
-- A missing person is no row, or error 2501 when Silent is false.
CREATE FUNCTION GetObcan(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (Priezv char(36),
             Meno char(24),
             Rodeny char(36),
             TitulPred char(10),
             TitulZa char(10),
             DatNar date,
             ZahrNar boolean,
             StatNar char(70),
             OkresNar char(24),
             MiestoNar char(50),
             DatUmr date,
             MiestoUmr char(50),
             Narodnost char(20),
             Pohlavie char(1),
             RodStav char(1),
             ObcanSR boolean,
             ObcanEU boolean,
             StatObc char(70),
             Svojpravny boolean,
             Trest smallint,
             COP char(10),
             VydalOP char(20),
             ManzRC1 char(6),
             ManzRC2 char(4),
             ManzPriezv char(36),
             ManzMeno char(24),
             ManzRodeny char(36),
             ManzTitulPred char(10),
             ManzTitulZa char(10),
             DatZmRodStav date,
             OtecRC1 char(6),
             OtecRC2 char(4),
             OtecPriezv char(36),
             OtecMeno char(24),
             OtecRodeny char(36),
             OtecTitulPred char(10),
             OtecTitulZa char(10),
             MatkaRC1 char(6),
             MatkaRC2 char(4),
             MatkaPriezv char(36),
             MatkaMeno char(24),
             MatkaRodena char(36),
             MatkaTitulPred char(10),
             MatkaTitulZa char(10),
             KodZastupca smallint,
             Zastupca char(100),
             DatZmeny date,
             ver_osoby text)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (o.Priezv)::char(36),
           (o.Meno)::char(24),
           (o.Rodeny)::char(36),
           (o.TitulPred)::char(10),
           (o.TitulZa)::char(10),
           (o.DatNar)::date,
           (o.ZahrNar)::boolean,
           (o.StatNar)::char(70),
           (o.OkresNar)::char(24),
           (o.MiestoNar)::char(50),
           (o.DatUmr)::date,
           (o.MiestoUmr)::char(50),
           (o.Narodnost)::char(20),
           (o.Pohlavie)::char(1),
           (o.RodStav)::char(1),
           (o.ObcanSR)::boolean,
           (o.ObcanEU)::boolean,
           (o.StatObc)::char(70),
           (o.Svojpravny)::boolean,
           (o.Trest)::smallint,
           (o.COP)::char(10),
           (o.VydalOP)::char(20),
           (o.ManzRC1)::char(6),
           (o.ManzRC2)::char(4),
           (o.ManzPriezv)::char(36),
           (o.ManzMeno)::char(24),
           (o.ManzRodeny)::char(36),
           (o.ManzTitulPred)::char(10),
           (o.ManzTitulZa)::char(10),
           (o.DatZmRodStav)::date,
           (o.OtecRC1)::char(6),
           (o.OtecRC2)::char(4),
           (o.OtecPriezv)::char(36),
           (o.OtecMeno)::char(24),
           (o.OtecRodeny)::char(36),
           (o.OtecTitulPred)::char(10),
           (o.OtecTitulZa)::char(10),
           (o.MatkaRC1)::char(6),
           (o.MatkaRC2)::char(4),
           (o.MatkaPriezv)::char(36),
           (o.MatkaMeno)::char(24),
           (o.MatkaRodena)::char(36),
           (o.MatkaTitulPred)::char(10),
           (o.MatkaTitulZa)::char(10),
           (o.KodZastupca)::smallint,
           (lindar_zastupca(o.KodZastupca, o.Zastupca, o.OtecRC1, o.OtecRC2, o.MatkaRC1, o.MatkaRC2))::char(100),
           (o.DatZmeny)::date,
           o.xmin::text
      FROM Osoby o
     WHERE o.RC1 = RC1 AND o.RC2 = RC2;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2501, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' v databáze nenájdená');
    END IF;
END;
$$;

-- The permanent residence with its address; without address it lies in the office's municipality.
CREATE FUNCTION GetObcanTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (TP_Je boolean,
             TP_IdAdresa integer,
             TP_Bez boolean,
             TP_Obec char(50),
             TP_NazCObce char(40),
             TP_CisDomu integer,
             TP_NazUlica char(30),
             TP_CisOrien integer,
             TP_CisOrienZn char(1),
             TP_CisByt char(3),
             TP_PCD char(10),
             TP_PSC char(6),
             TP_Okres char(24),
             TP_DatPrihl date,
             TP_Stat char(70),
             TP_Zahr boolean,
             PrveTP boolean,
             PrveTPIdx smallint,
             PrTP_Obec char(50),
             PrTP_Cast char(40),
             PrTP_CisDomu char(5),
             PrTP_Ulica char(30),
             PrTP_CisOrien char(5),
             PrTP_CisByt char(3),
             PrTP_Okres char(30),
             PrTP_Stat char(70),
             PrTP_PSC char(6),
             PrTP_Zahr boolean,
             TP_Pozn char(100),
             Vzdel smallint,
             Dovod smallint,
             PorCis integer,
             Suhlas text,
             ZaznamO text,
             PoznI text,
             NevoliEP boolean)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (true)::boolean,
           (t.IdAdresa)::integer,
           (t.TP_Bez)::boolean,
           (CASE WHEN t.TP_Bez IS TRUE THEN AktObec() ELSE a.Obec END)::char(50),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.NazCObce END)::char(40),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.CisDomu END)::integer,
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.NazUlica END)::char(30),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.CisOrien END)::integer,
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.CisOrienZn END)::char(1),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE t.CisByt END)::char(3),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.PCD END)::char(10),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.PSC END)::char(6),
           (CASE WHEN t.TP_Bez IS TRUE THEN AktOkres() ELSE a.Okres END)::char(24),
           (t.DatPrihl)::date,
           ('Slovenská republika')::char(70),
           (false)::boolean,
           (t.PrveTP)::boolean,
           (t.PrveTPIdx)::smallint,
           (t.PrTP_Obec)::char(50),
           (t.PrTP_Cast)::char(40),
           (t.PrTP_CisDomu)::char(5),
           (t.PrTP_Ulica)::char(30),
           (t.PrTP_CisOrien)::char(5),
           (t.PrTP_CisByt)::char(3),
           (t.PrTP_Okres)::char(30),
           (t.PrTP_Stat)::char(70),
           (t.PrTP_PSC)::char(6),
           (t.PrTP_Zahr)::boolean,
           (t.Pozn)::char(100),
           (t.Vzdel)::smallint,
           (t.Dovod)::smallint,
           (t.PorCis)::integer,
           (t.Suhlas)::text,
           (t.ZaznamO)::text,
           (t.PoznI)::text,
           (t.NevoliEP)::boolean
      FROM TP t
      LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
     WHERE t.RC1 = RC1 AND t.RC2 = RC2;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2502, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' nie je prihlásená na trvalý pobyt v obci');
    END IF;
END;
$$;

-- The temporary residence with its address and the copy of the permanent address kept with it.
CREATE FUNCTION GetObcanPP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (PP_Je boolean,
             PP_IdAdresa integer,
             PP_Obec char(50),
             PP_NazCObce char(40),
             PP_CisDomu integer,
             PP_NazUlica char(30),
             PP_CisOrien integer,
             PP_CisOrienZn char(1),
             PP_CisByt char(3),
             PP_PCD char(10),
             PP_PSC char(6),
             PP_Okres char(30),
             PP_DatPrihl date,
             PP_Do date,
             TP_Je boolean,
             TP_Obec char(50),
             TP_NazCObce char(40),
             TP_CisDomu char(5),
             TP_NazUlica char(30),
             TP_CisOrienAll char(6),
             TP_CisByt char(3),
             TP_PSC char(6),
             TP_Okres char(30),
             TP_Stat char(70),
             TP_Zahr boolean,
             PP_Pozn char(100),
             Suhlas text,
             ZaznamO text,
             PoznI text)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (true)::boolean,
           (p.IdAdresa)::integer,
           (a.Obec)::char(50),
           (a.NazCObce)::char(40),
           (a.CisDomu)::integer,
           (a.NazUlica)::char(30),
           (a.CisOrien)::integer,
           (a.CisOrienZn)::char(1),
           (p.CisByt)::char(3),
           (a.PCD)::char(10),
           (a.PSC)::char(6),
           (a.Okres)::char(30),
           (p.DatPrihl)::date,
           (p.PP_Do)::date,
           (CASE WHEN EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = p.RC1 AND t.RC2 = p.RC2) THEN true END)::boolean,
           (p.TP_Obec)::char(50),
           (p.TP_Cast)::char(40),
           (p.TP_CisDomu)::char(5),
           (p.TP_Ulica)::char(30),
           (p.TP_CisOrien)::char(6),
           (p.TP_CisByt)::char(3),
           (p.TP_PSC)::char(6),
           (p.TP_Okres)::char(30),
           (p.TP_Stat)::char(70),
           (p.TP_Zahr)::boolean,
           (p.Pozn)::char(100),
           (p.Suhlas)::text,
           (p.ZaznamO)::text,
           (p.PoznI)::text
      FROM PP p
      LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa
     WHERE p.RC1 = RC1 AND p.RC2 = RC2;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2502, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' nie je prihlásená na prechodný pobyt v obci');
    END IF;
END;
$$;

-- The residence abroad with the permanent address in the municipality; both must exist.
CREATE FUNCTION GetObcanZP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (ZP_Je boolean,
             ZP_Obec char(50),
             ZP_Stat char(70),
             ZP_PobytOd date,
             ZP_PobytDo date,
             ZP_Pozn char(100),
             TP_Obec char(50),
             TP_NazCObce char(40),
             TP_CisDomu integer,
             TP_NazUlica char(30),
             TP_CisOrien integer,
             TP_CisOrienZn char(1),
             TP_CisByt char(3),
             TP_PSC char(6),
             TP_PCD char(10),
             TP_Okres char(30),
             TP_Stat char(70),
             TP_Bez boolean,
             TP_Zahr boolean,
             PoznI text)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (true)::boolean,
           (z.Obec)::char(50),
           (z.Stat)::char(70),
           (z.PobytOd)::date,
           (z.PobytDo)::date,
           (z.Pozn)::char(100),
           (CASE WHEN t.TP_Bez IS TRUE THEN OcU_Obec() ELSE a.Obec END)::char(50),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.NazCObce END)::char(40),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.CisDomu END)::integer,
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.NazUlica END)::char(30),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.CisOrien END)::integer,
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.CisOrienZn END)::char(1),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE t.CisByt END)::char(3),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.PSC END)::char(6),
           (CASE WHEN t.TP_Bez IS TRUE THEN NULL ELSE a.PCD END)::char(10),
           (a.Okres)::char(30),
           ('Slovenská republika')::char(70),
           (t.TP_Bez)::boolean,
           (false)::boolean,
           (z.PoznI)::text
      FROM ZP z
      JOIN TP t ON t.RC1 = z.RC1 AND t.RC2 = z.RC2
      LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
     WHERE z.RC1 = RC1 AND z.RC2 = RC2;
    IF NOT FOUND AND Silent IS FALSE THEN
        IF NOT EXISTS (SELECT 1 FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2) THEN
            PERFORM raise_dict_error(2502, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' nie je prihlásená na trvalý pobyt v obci');
        END IF;
        PERFORM raise_dict_error(2503, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' nemá ohlásený prechodný pobyt v zahraničí');
    END IF;
END;
$$;

-- The permanent residence of a foreigner, with the address rule of GetObcanTP.
CREATE FUNCTION GetObcanCTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (TP_IdAdresa integer,
             TP_Bez boolean,
             TP_Obec char(50),
             TP_NazCObce char(40),
             TP_CisDomu integer,
             TP_NazUlica char(30),
             TP_CisOrien integer,
             TP_CisOrienZn char(1),
             TP_CisByt char(3),
             TP_PCD char(10),
             TP_PSC char(6),
             TP_Okres char(24),
             Volby boolean,
             VolbyEP boolean,
             VolObvSt char(70),
             ZiadostDna date,
             PrveVolbyEP char(4),
             ver_ctp text)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (c.IdAdresa)::integer,
           (c.TP_Bez)::boolean,
           (CASE WHEN c.TP_Bez IS TRUE THEN AktObec() ELSE a.Obec END)::char(50),
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE a.NazCObce END)::char(40),
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE a.CisDomu END)::integer,
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE a.NazUlica END)::char(30),
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE a.CisOrien END)::integer,
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE a.CisOrienZn END)::char(1),
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE c.CisByt END)::char(3),
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE a.PCD END)::char(10),
           (CASE WHEN c.TP_Bez IS TRUE THEN NULL ELSE a.PSC END)::char(6),
           (CASE WHEN c.TP_Bez IS TRUE THEN AktOkres() ELSE a.Okres END)::char(24),
           (c.Volby)::boolean,
           (c.VolbyEP)::boolean,
           (c.VolObvSt)::char(70),
           (c.ZiadostDna)::date,
           (c.PrveVolbyEP)::char(4),
           c.xmin::text
      FROM cTP c
      LEFT JOIN v_Adresy a ON a.IdAdresa = c.IdAdresa
     WHERE c.RC1 = RC1 AND c.RC2 = RC2;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2502, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' nie je prihlásená na trvalý pobyt v obci');
    END IF;
END;
$$;

-- One archived record of vyradtp; a missing one is no row, or error 2501 when Silent is false.
CREATE FUNCTION GetVyradTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    TP_DatPrihl date DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (Priezv char(36),
             Meno char(24),
             Rodeny char(36),
             TitulPred char(10),
             TitulZa char(10),
             DatNar date,
             ZahrNar boolean,
             StatNar char(70),
             OkresNar char(24),
             MiestoNar char(50),
             DatUmr date,
             MiestoUmr char(50),
             Narodnost char(20),
             Pohlavie char(1),
             RodStav char(1),
             Svojpravny boolean,
             Trest smallint,
             ObcanSR boolean,
             COP char(10),
             VydalOP char(20),
             ManzRC1 char(6),
             ManzRC2 char(4),
             ManzPriezv char(36),
             ManzMeno char(24),
             ManzRodeny char(36),
             ManzTitulPred char(10),
             ManzTitulZa char(10),
             DatZmRodStav date,
             OtecRC1 char(6),
             OtecRC2 char(4),
             OtecPriezv char(36),
             OtecMeno char(24),
             OtecRodeny char(36),
             OtecTitulPred char(10),
             OtecTitulZa char(10),
             MatkaRC1 char(6),
             MatkaRC2 char(4),
             MatkaPriezv char(36),
             MatkaMeno char(24),
             MatkaRodena char(36),
             MatkaTitulPred char(10),
             MatkaTitulZa char(10),
             KodZastupca smallint,
             Zastupca char(100),
             TP_DatSkonc date,
             TP_Bez boolean,
             TP_Obec char(50),
             TP_Cast char(40),
             TP_Ulica char(30),
             TP_CisDomu integer,
             TP_CisOrien integer,
             TP_CisOrienZn char(1),
             TP_CisByt char(3),
             TP_PSC char(6),
             TP_PCD char(10),
             TP_Okres char(30),
             PrveTP boolean,
             PrveTPIdx smallint,
             PrTP_Obec char(50),
             PrTP_Cast char(40),
             PrTP_Ulica char(30),
             PrTP_CisDomu char(5),
             PrTP_CisOrien char(5),
             PrTP_CisByt char(3),
             PrTP_Okres char(30),
             PrTP_Stat char(70),
             PrTP_PSC char(6),
             PrTP_Zahr boolean,
             NvTP_Obec char(50),
             NvTP_Cast char(40),
             NvTP_Ulica char(30),
             NvTP_CisDomu char(5),
             NvTP_CisOrien char(5),
             NvTP_CisByt char(3),
             NvTP_Okres char(30),
             NvTP_Stat char(70),
             NvTP_PSC char(6),
             NvTP_Zahr boolean,
             DatZmeny date,
             TP_Pozn char(100),
             Vzdel_Prist smallint,
             Dovod_Prist smallint,
             PorCis_Prist integer,
             Vzdel_Odst smallint,
             Dovod_Odst smallint,
             PorCis_Odst integer,
             Adopcia boolean,
             Suhlas text,
             ZaznamO text,
             PoznI text,
             NevoliEP boolean)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (v.Priezv)::char(36),
           (v.Meno)::char(24),
           (v.Rodeny)::char(36),
           (v.TitulPred)::char(10),
           (v.TitulZa)::char(10),
           (v.DatNar)::date,
           (v.ZahrNar)::boolean,
           (v.StatNar)::char(70),
           (v.OkresNar)::char(24),
           (v.MiestoNar)::char(50),
           (v.DatUmr)::date,
           (v.MiestoUmr)::char(50),
           (v.Narodnost)::char(20),
           (v.Pohlavie)::char(1),
           (v.RodStav)::char(1),
           (v.Svojpravny)::boolean,
           (v.Trest)::smallint,
           (v.ObcanSR)::boolean,
           (v.COP)::char(10),
           (v.VydalOP)::char(20),
           (v.ManzRC1)::char(6),
           (v.ManzRC2)::char(4),
           (v.ManzPriezv)::char(36),
           (v.ManzMeno)::char(24),
           (v.ManzRodeny)::char(36),
           (v.ManzTitulPred)::char(10),
           (v.ManzTitulZa)::char(10),
           (v.DatZmRodStav)::date,
           (v.OtecRC1)::char(6),
           (v.OtecRC2)::char(4),
           (v.OtecPriezv)::char(36),
           (v.OtecMeno)::char(24),
           (v.OtecRodeny)::char(36),
           (v.OtecTitulPred)::char(10),
           (v.OtecTitulZa)::char(10),
           (v.MatkaRC1)::char(6),
           (v.MatkaRC2)::char(4),
           (v.MatkaPriezv)::char(36),
           (v.MatkaMeno)::char(24),
           (v.MatkaRodena)::char(36),
           (v.MatkaTitulPred)::char(10),
           (v.MatkaTitulZa)::char(10),
           (v.KodZastupca)::smallint,
           (v.Zastupca)::char(100),
           (v.TP_DatSkonc)::date,
           (v.TP_Bez)::boolean,
           (v.TP_Obec)::char(50),
           (v.TP_Cast)::char(40),
           (v.TP_Ulica)::char(30),
           (v.TP_CisDomu)::integer,
           (v.TP_CisOrien)::integer,
           (v.TP_CisOrienZn)::char(1),
           (v.TP_CisByt)::char(3),
           (v.TP_PSC)::char(6),
           (v.TP_PCD)::char(10),
           (v.TP_Okres)::char(30),
           (v.PrveTP)::boolean,
           (v.PrveTPIdx)::smallint,
           (v.PrTP_Obec)::char(50),
           (v.PrTP_Cast)::char(40),
           (v.PrTP_Ulica)::char(30),
           (v.PrTP_CisDomu)::char(5),
           (v.PrTP_CisOrien)::char(5),
           (v.PrTP_CisByt)::char(3),
           (v.PrTP_Okres)::char(30),
           (v.PrTP_Stat)::char(70),
           (v.PrTP_PSC)::char(6),
           (v.PrTP_Zahr)::boolean,
           (v.NvTP_Obec)::char(50),
           (v.NvTP_Cast)::char(40),
           (v.NvTP_Ulica)::char(30),
           (v.NvTP_CisDomu)::char(5),
           (v.NvTP_CisOrien)::char(5),
           (v.NvTP_CisByt)::char(3),
           (v.NvTP_Okres)::char(30),
           (v.NvTP_Stat)::char(70),
           (v.NvTP_PSC)::char(6),
           (v.NvTP_Zahr)::boolean,
           (v.DatZmeny)::date,
           (v.TP_Pozn)::char(100),
           (v.Vzdel_Prist)::smallint,
           (v.Dovod_Prist)::smallint,
           (v.PorCis_Prist)::integer,
           (v.Vzdel_Odst)::smallint,
           (v.Dovod_Odst)::smallint,
           (v.PorCis_Odst)::integer,
           (v.Adopcia)::boolean,
           (v.Suhlas)::text,
           (v.ZaznamO)::text,
           (v.PoznI)::text,
           (v.NevoliEP)::boolean
      FROM vyradtp v
     WHERE v.RC1 = RC1 AND v.RC2 = RC2 AND v.TP_DatPrihl IS NOT DISTINCT FROM TP_DatPrihl;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2501, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' v tabuľke nenájdená');
    END IF;
END;
$$;

-- One archived record of vyradpp; a missing one is no row, or error 2501 when Silent is false.
CREATE FUNCTION GetVyradPP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    PP_DatPrihl date DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (Priezv char(36),
             Meno char(24),
             Rodeny char(36),
             TitulPred char(10),
             TitulZa char(10),
             DatNar date,
             ZahrNar boolean,
             StatNar char(70),
             OkresNar char(24),
             MiestoNar char(50),
             DatUmr date,
             MiestoUmr char(50),
             Narodnost char(20),
             Pohlavie char(1),
             RodStav char(1),
             Svojpravny boolean,
             Trest smallint,
             ObcanSR boolean,
             COP char(10),
             VydalOP char(20),
             ManzRC1 char(6),
             ManzRC2 char(4),
             ManzPriezv char(36),
             ManzMeno char(24),
             ManzRodeny char(36),
             ManzTitulPred char(10),
             ManzTitulZa char(10),
             DatZmRodStav date,
             OtecRC1 char(6),
             OtecRC2 char(4),
             OtecPriezv char(36),
             OtecMeno char(24),
             OtecRodeny char(36),
             OtecTitulPred char(10),
             OtecTitulZa char(10),
             MatkaRC1 char(6),
             MatkaRC2 char(4),
             MatkaPriezv char(36),
             MatkaMeno char(24),
             MatkaRodena char(36),
             MatkaTitulPred char(10),
             MatkaTitulZa char(10),
             KodZastupca smallint,
             Zastupca char(100),
             PP_Do date,
             PP_DatSkonc date,
             PP_Obec char(50),
             PP_Cast char(40),
             PP_Ulica char(30),
             PP_CisDomu integer,
             PP_CisOrien integer,
             PP_CisOrienZn char(1),
             PP_CisByt char(3),
             PP_PSC char(6),
             PP_PCD char(10),
             PP_Okres char(30),
             TP_Obec char(50),
             TP_Cast char(40),
             TP_Ulica char(30),
             TP_CisDomu char(5),
             TP_CisOrien char(5),
             TP_CisByt char(3),
             TP_Okres char(30),
             TP_Stat char(70),
             TP_PSC char(6),
             TP_Zahr boolean,
             DatZmeny date,
             PP_Pozn char(100),
             Adopcia boolean,
             Suhlas text,
             ZaznamO text,
             PoznI text)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (v.Priezv)::char(36),
           (v.Meno)::char(24),
           (v.Rodeny)::char(36),
           (v.TitulPred)::char(10),
           (v.TitulZa)::char(10),
           (v.DatNar)::date,
           (v.ZahrNar)::boolean,
           (v.StatNar)::char(70),
           (v.OkresNar)::char(24),
           (v.MiestoNar)::char(50),
           (v.DatUmr)::date,
           (v.MiestoUmr)::char(50),
           (v.Narodnost)::char(20),
           (v.Pohlavie)::char(1),
           (v.RodStav)::char(1),
           (v.Svojpravny)::boolean,
           (v.Trest)::smallint,
           (v.ObcanSR)::boolean,
           (v.COP)::char(10),
           (v.VydalOP)::char(20),
           (v.ManzRC1)::char(6),
           (v.ManzRC2)::char(4),
           (v.ManzPriezv)::char(36),
           (v.ManzMeno)::char(24),
           (v.ManzRodeny)::char(36),
           (v.ManzTitulPred)::char(10),
           (v.ManzTitulZa)::char(10),
           (v.DatZmRodStav)::date,
           (v.OtecRC1)::char(6),
           (v.OtecRC2)::char(4),
           (v.OtecPriezv)::char(36),
           (v.OtecMeno)::char(24),
           (v.OtecRodeny)::char(36),
           (v.OtecTitulPred)::char(10),
           (v.OtecTitulZa)::char(10),
           (v.MatkaRC1)::char(6),
           (v.MatkaRC2)::char(4),
           (v.MatkaPriezv)::char(36),
           (v.MatkaMeno)::char(24),
           (v.MatkaRodena)::char(36),
           (v.MatkaTitulPred)::char(10),
           (v.MatkaTitulZa)::char(10),
           (v.KodZastupca)::smallint,
           (v.Zastupca)::char(100),
           (v.PP_Do)::date,
           (v.PP_DatSkonc)::date,
           (v.PP_Obec)::char(50),
           (v.PP_Cast)::char(40),
           (v.PP_Ulica)::char(30),
           (v.PP_CisDomu)::integer,
           (v.PP_CisOrien)::integer,
           (v.PP_CisOrienZn)::char(1),
           (v.PP_CisByt)::char(3),
           (v.PP_PSC)::char(6),
           (v.PP_PCD)::char(10),
           (v.PP_Okres)::char(30),
           (v.TP_Obec)::char(50),
           (v.TP_Cast)::char(40),
           (v.TP_Ulica)::char(30),
           (v.TP_CisDomu)::char(5),
           (v.TP_CisOrien)::char(5),
           (v.TP_CisByt)::char(3),
           (v.TP_Okres)::char(30),
           (v.TP_Stat)::char(70),
           (v.TP_PSC)::char(6),
           (v.TP_Zahr)::boolean,
           (v.DatZmeny)::date,
           (v.PP_Pozn)::char(100),
           (v.Adopcia)::boolean,
           (v.Suhlas)::text,
           (v.ZaznamO)::text,
           (v.PoznI)::text
      FROM vyradpp v
     WHERE v.RC1 = RC1 AND v.RC2 = RC2 AND v.PP_DatPrihl IS NOT DISTINCT FROM PP_DatPrihl;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2501, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' v tabuľke nenájdená');
    END IF;
END;
$$;

-- One archived record of vyradzp; a missing one is no row, or error 2501 when Silent is false.
CREATE FUNCTION GetVyradZP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    ZP_PobytOd date DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (Priezv char(36),
             Meno char(24),
             Rodeny char(36),
             TitulPred char(10),
             TitulZa char(10),
             DatNar date,
             ZahrNar boolean,
             StatNar char(70),
             OkresNar char(24),
             MiestoNar char(50),
             DatUmr date,
             MiestoUmr char(50),
             Narodnost char(20),
             Pohlavie char(1),
             RodStav char(1),
             Svojpravny boolean,
             Trest smallint,
             ObcanSR boolean,
             COP char(10),
             VydalOP char(20),
             ManzRC1 char(6),
             ManzRC2 char(4),
             ManzPriezv char(36),
             ManzMeno char(24),
             ManzRodeny char(36),
             ManzTitulPred char(10),
             ManzTitulZa char(10),
             DatZmRodStav date,
             OtecRC1 char(6),
             OtecRC2 char(4),
             OtecPriezv char(36),
             OtecMeno char(24),
             OtecRodeny char(36),
             OtecTitulPred char(10),
             OtecTitulZa char(10),
             MatkaRC1 char(6),
             MatkaRC2 char(4),
             MatkaPriezv char(36),
             MatkaMeno char(24),
             MatkaRodena char(36),
             MatkaTitulPred char(10),
             MatkaTitulZa char(10),
             KodZastupca smallint,
             Zastupca char(100),
             ZP_PobytDo date,
             ZP_DatSkonc date,
             ZP_Obec char(50),
             ZP_Stat char(70),
             DatZmeny date,
             ZP_Pozn char(100),
             TP_Obec char(50),
             TP_Cast char(40),
             TP_CisDomu integer,
             TP_Ulica char(30),
             TP_CisOrien integer,
             TP_CisOrienZn char(1),
             TP_CisByt char(3),
             TP_PSC char(6),
             TP_PCD char(10),
             TP_Okres char(30),
             TP_Stat char(70),
             TP_Bez boolean,
             TP_Zahr boolean,
             Adopcia boolean,
             PoznI text)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (v.Priezv)::char(36),
           (v.Meno)::char(24),
           (v.Rodeny)::char(36),
           (v.TitulPred)::char(10),
           (v.TitulZa)::char(10),
           (v.DatNar)::date,
           (v.ZahrNar)::boolean,
           (v.StatNar)::char(70),
           (v.OkresNar)::char(24),
           (v.MiestoNar)::char(50),
           (v.DatUmr)::date,
           (v.MiestoUmr)::char(50),
           (v.Narodnost)::char(20),
           (v.Pohlavie)::char(1),
           (v.RodStav)::char(1),
           (v.Svojpravny)::boolean,
           (v.Trest)::smallint,
           (v.ObcanSR)::boolean,
           (v.COP)::char(10),
           (v.VydalOP)::char(20),
           (v.ManzRC1)::char(6),
           (v.ManzRC2)::char(4),
           (v.ManzPriezv)::char(36),
           (v.ManzMeno)::char(24),
           (v.ManzRodeny)::char(36),
           (v.ManzTitulPred)::char(10),
           (v.ManzTitulZa)::char(10),
           (v.DatZmRodStav)::date,
           (v.OtecRC1)::char(6),
           (v.OtecRC2)::char(4),
           (v.OtecPriezv)::char(36),
           (v.OtecMeno)::char(24),
           (v.OtecRodeny)::char(36),
           (v.OtecTitulPred)::char(10),
           (v.OtecTitulZa)::char(10),
           (v.MatkaRC1)::char(6),
           (v.MatkaRC2)::char(4),
           (v.MatkaPriezv)::char(36),
           (v.MatkaMeno)::char(24),
           (v.MatkaRodena)::char(36),
           (v.MatkaTitulPred)::char(10),
           (v.MatkaTitulZa)::char(10),
           (v.KodZastupca)::smallint,
           (v.Zastupca)::char(100),
           (v.ZP_PobytDo)::date,
           (v.ZP_DatSkonc)::date,
           (v.ZP_Obec)::char(50),
           (v.ZP_Stat)::char(70),
           (v.DatZmeny)::date,
           (v.ZP_Pozn)::char(100),
           (v.TP_Obec)::char(50),
           (v.TP_Cast)::char(40),
           (v.TP_CisDomu)::integer,
           (v.TP_Ulica)::char(30),
           (v.TP_CisOrien)::integer,
           (v.TP_CisOrienZn)::char(1),
           (v.TP_CisByt)::char(3),
           (v.TP_PSC)::char(6),
           (v.TP_PCD)::char(10),
           (v.TP_Okres)::char(30),
           (v.TP_Stat)::char(70),
           (v.TP_Bez)::boolean,
           (false)::boolean,
           (v.Adopcia)::boolean,
           (v.PoznI)::text
      FROM vyradzp v
     WHERE v.RC1 = RC1 AND v.RC2 = RC2 AND v.ZP_PobytOd IS NOT DISTINCT FROM ZP_PobytOd;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2501, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' v tabuľke nenájdená');
    END IF;
END;
$$;

-- One archived record of vyradum; a missing one is no row, or error 2501 when Silent is false.
CREATE FUNCTION GetVyradUM(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Silent boolean DEFAULT NULL)
    RETURNS TABLE (Priezv char(36),
             Meno char(24),
             Rodeny char(36),
             TitulPred char(10),
             TitulZa char(10),
             DatNar date,
             ZahrNar boolean,
             StatNar char(70),
             OkresNar char(24),
             MiestoNar char(50),
             DatUmr date,
             MiestoUmr char(50),
             Narodnost char(20),
             Pohlavie char(1),
             RodStav char(1),
             Svojpravny boolean,
             Trest smallint,
             ObcanSR boolean,
             COP char(10),
             VydalOP char(20),
             ManzRC1 char(6),
             ManzRC2 char(4),
             ManzPriezv char(36),
             ManzMeno char(24),
             ManzRodeny char(36),
             ManzTitulPred char(10),
             ManzTitulZa char(10),
             DatZmRodStav date,
             OtecRC1 char(6),
             OtecRC2 char(4),
             OtecPriezv char(36),
             OtecMeno char(24),
             OtecRodeny char(36),
             OtecTitulPred char(10),
             OtecTitulZa char(10),
             MatkaRC1 char(6),
             MatkaRC2 char(4),
             MatkaPriezv char(36),
             MatkaMeno char(24),
             MatkaRodena char(36),
             MatkaTitulPred char(10),
             MatkaTitulZa char(10),
             KodZastupca smallint,
             Zastupca char(100),
             TP_DatPrihl date,
             TP_Bez boolean,
             TP_Obec char(50),
             TP_Cast char(40),
             TP_Ulica char(30),
             TP_CisDomu integer,
             TP_CisOrien integer,
             TP_CisOrienZn char(1),
             TP_CisByt char(3),
             TP_PSC char(6),
             TP_PCD char(10),
             TP_Okres char(30),
             PrveTP boolean,
             PrveTPIdx smallint,
             PrTP_Obec char(50),
             PrTP_Cast char(40),
             PrTP_Ulica char(30),
             PrTP_CisDomu char(5),
             PrTP_CisOrien char(5),
             PrTP_CisByt char(3),
             PrTP_Okres char(30),
             PrTP_Stat char(70),
             PrTP_PSC char(6),
             PrTP_Zahr boolean,
             DatZmeny date,
             TP_Pozn char(100),
             Vzdel smallint,
             Dovod smallint,
             PorCis integer,
             Adopcia boolean,
             Suhlas text,
             ZaznamO text,
             PoznI text,
             NevoliEP boolean)
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    RETURN QUERY
    SELECT (v.Priezv)::char(36),
           (v.Meno)::char(24),
           (v.Rodeny)::char(36),
           (v.TitulPred)::char(10),
           (v.TitulZa)::char(10),
           (v.DatNar)::date,
           (v.ZahrNar)::boolean,
           (v.StatNar)::char(70),
           (v.OkresNar)::char(24),
           (v.MiestoNar)::char(50),
           (v.DatUmr)::date,
           (v.MiestoUmr)::char(50),
           (v.Narodnost)::char(20),
           (v.Pohlavie)::char(1),
           (v.RodStav)::char(1),
           (v.Svojpravny)::boolean,
           (v.Trest)::smallint,
           (v.ObcanSR)::boolean,
           (v.COP)::char(10),
           (v.VydalOP)::char(20),
           (v.ManzRC1)::char(6),
           (v.ManzRC2)::char(4),
           (v.ManzPriezv)::char(36),
           (v.ManzMeno)::char(24),
           (v.ManzRodeny)::char(36),
           (v.ManzTitulPred)::char(10),
           (v.ManzTitulZa)::char(10),
           (v.DatZmRodStav)::date,
           (v.OtecRC1)::char(6),
           (v.OtecRC2)::char(4),
           (v.OtecPriezv)::char(36),
           (v.OtecMeno)::char(24),
           (v.OtecRodeny)::char(36),
           (v.OtecTitulPred)::char(10),
           (v.OtecTitulZa)::char(10),
           (v.MatkaRC1)::char(6),
           (v.MatkaRC2)::char(4),
           (v.MatkaPriezv)::char(36),
           (v.MatkaMeno)::char(24),
           (v.MatkaRodena)::char(36),
           (v.MatkaTitulPred)::char(10),
           (v.MatkaTitulZa)::char(10),
           (v.KodZastupca)::smallint,
           (v.Zastupca)::char(100),
           (v.TP_DatPrihl)::date,
           (v.TP_Bez)::boolean,
           (v.TP_Obec)::char(50),
           (v.TP_Cast)::char(40),
           (v.TP_Ulica)::char(30),
           (v.TP_CisDomu)::integer,
           (v.TP_CisOrien)::integer,
           (v.TP_CisOrienZn)::char(1),
           (v.TP_CisByt)::char(3),
           (v.TP_PSC)::char(6),
           (v.TP_PCD)::char(10),
           (v.TP_Okres)::char(30),
           (v.PrveTP)::boolean,
           (v.PrveTPIdx)::smallint,
           (v.PrTP_Obec)::char(50),
           (v.PrTP_Cast)::char(40),
           (v.PrTP_Ulica)::char(30),
           (v.PrTP_CisDomu)::char(5),
           (v.PrTP_CisOrien)::char(5),
           (v.PrTP_CisByt)::char(3),
           (v.PrTP_Okres)::char(30),
           (v.PrTP_Stat)::char(70),
           (v.PrTP_PSC)::char(6),
           (v.PrTP_Zahr)::boolean,
           (v.DatZmeny)::date,
           (v.TP_Pozn)::char(100),
           (v.Vzdel)::smallint,
           (v.Dovod)::smallint,
           (v.PorCis)::integer,
           (v.Adopcia)::boolean,
           (v.Suhlas)::text,
           (v.ZaznamO)::text,
           (v.PoznI)::text,
           (v.NevoliEP)::boolean
      FROM vyradum v
     WHERE v.RC1 = RC1 AND v.RC2 = RC2;
    IF NOT FOUND AND Silent IS FALSE THEN
        PERFORM raise_dict_error(2501, 'Osoba s rodným číslom ' || rc_text(RC1, RC2) || ' v tabuľke nenájdená');
    END IF;
END;
$$;

-- Residents by kind; TPP counts a person with both a permanent and a temporary residence once.
CREATE FUNCTION GetPocty()
    RETURNS TABLE (TP integer,
             PP integer,
             TPP integer,
             cTP integer)
    LANGUAGE sql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT (SELECT count(*) FROM TP t)::integer,
           (SELECT count(*) FROM PP p)::integer,
           ((SELECT count(*) FROM TP t)
            + (SELECT count(*) FROM PP p JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
                WHERE o.TP IS NOT TRUE))::integer,
           (SELECT count(*) FROM cTP c)::integer
$$;

-- An address as text; no row when it does not exist.
CREATE FUNCTION GetAdresa(
    IdAdresa integer DEFAULT NULL)
    RETURNS TABLE (Obec char(50),
             "cast" char(40),
             Ulica char(30),
             CisDomu integer,
             CisOrien integer,
             CisOrienZn char(1),
             PSC char(6),
             Okres char(30),
             Stat char(70))
    LANGUAGE sql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT a.Obec::char(50), a.NazCObce::char(40), a.NazUlica::char(30), a.CisDomu, a.CisOrien, a.CisOrienZn::char(1),
           a.PSC::char(6), a.Okres::char(30), 'Slovenská republika'::char(70)
      FROM v_Adresy a
     WHERE a.IdAdresa = GetAdresa.IdAdresa
$$;

-- A taxpayer's name and permanent address for the local-tax link: from the register, the deceased or
-- the last ended permanent residence; DBT names the table that answered. Always one row.
CREATE FUNCTION GetDanovnik(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    UpdAdr boolean DEFAULT NULL)
    RETURNS TABLE (Priezv char(36),
             Meno char(24),
             TitulPred char(10),
             TitulZa char(10),
             DatNar date,
             DatUmr date,
             TP_Bez boolean,
             TP_Obec char(50),
             TP_NazCObce char(40),
             TP_CisDomu char(5),
             TP_NazUlica char(30),
             TP_CisOrien char(5),
             TP_CisByt char(3),
             TP_PSC char(6),
             TP_Stat char(70),
             TP_Zahr boolean,
             DBT char(10))
    LANGUAGE plpgsql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    o record;
    r record;
    a record;
BEGIN
    DBT := '';
    IF (SELECT count(*) FROM Osoby x WHERE x.RC1 = RC1 AND x.RC2 = RC2) = 1 THEN
        SELECT * INTO o FROM Osoby x WHERE x.RC1 = RC1 AND x.RC2 = RC2;
        Priezv := o.Priezv; Meno := o.Meno; TitulPred := o.TitulPred; TitulZa := o.TitulZa;
        DatNar := o.DatNar; DatUmr := o.DatUmr;
        DBT := 'Osoby';
        IF UpdAdr IS NOT TRUE THEN
            NULL;
        ELSIF o.TP IS TRUE AND (SELECT count(*) FROM TP x WHERE x.RC1 = RC1 AND x.RC2 = RC2) = 1 THEN
            SELECT x.IdAdresa, x.TP_Bez, x.CisByt INTO r FROM TP x WHERE x.RC1 = RC1 AND x.RC2 = RC2;
            DBT := 'TP';
        ELSIF o.PP IS TRUE AND (SELECT count(*) FROM PP x WHERE x.RC1 = RC1 AND x.RC2 = RC2) = 1 THEN
            SELECT * INTO r FROM PP x WHERE x.RC1 = RC1 AND x.RC2 = RC2;
            TP_Bez := false; TP_Obec := r.TP_Obec; TP_NazCObce := r.TP_Cast; TP_CisDomu := r.TP_CisDomu;
            TP_NazUlica := r.TP_Ulica; TP_CisOrien := r.TP_CisOrien; TP_CisByt := r.TP_CisByt; TP_PSC := r.TP_PSC;
            TP_Stat := r.TP_Stat; TP_Zahr := r.TP_Zahr;
            DBT := 'PP';
        ELSIF o.cTP IS TRUE AND (SELECT count(*) FROM cTP x WHERE x.RC1 = RC1 AND x.RC2 = RC2) = 1 THEN
            SELECT x.IdAdresa, x.TP_Bez, x.CisByt INTO r FROM cTP x WHERE x.RC1 = RC1 AND x.RC2 = RC2;
            DBT := 'cTP';
        END IF;
        IF DBT IN ('TP', 'cTP') THEN
            -- A residence without address lies at the office.
            SELECT * INTO a FROM v_Adresy x
             WHERE x.IdAdresa = CASE WHEN r.TP_Bez IS TRUE THEN OcU_IdAdresa() ELSE r.IdAdresa END;
            TP_Bez := r.TP_Bez; TP_Obec := a.Obec; TP_NazCObce := a.NazCObce; TP_CisDomu := a.CisDomu::text;
            TP_NazUlica := a.NazUlica; TP_CisOrien := left(cOr_Zn(a.CisOrien, a.CisOrienZn), 5);
            TP_CisByt := r.CisByt; TP_PSC := a.PSC; TP_Stat := 'Slovenská republika'; TP_Zahr := false;
        END IF;
    ELSIF (SELECT count(*) FROM VyradUM x WHERE x.RC1 = RC1 AND x.RC2 = RC2) = 1 THEN
        SELECT * INTO r FROM VyradUM x WHERE x.RC1 = RC1 AND x.RC2 = RC2;
        Priezv := r.Priezv; Meno := r.Meno; TitulPred := r.TitulPred; TitulZa := r.TitulZa;
        DatNar := r.DatNar; DatUmr := r.DatUmr;
        TP_Bez := r.TP_Bez; TP_Obec := r.TP_Obec; TP_NazCObce := r.TP_Cast; TP_CisDomu := r.TP_CisDomu::text;
        TP_NazUlica := r.TP_Ulica; TP_CisOrien := left(cOr_Zn(r.TP_CisOrien, r.TP_CisOrienZn), 5);
        TP_CisByt := r.TP_CisByt; TP_PSC := r.TP_PSC; TP_Stat := 'Slovenská republika'; TP_Zahr := false;
        DBT := 'VyradUM';
    ELSE
        SELECT * INTO r FROM VyradTP x WHERE x.RC1 = RC1 AND x.RC2 = RC2
         ORDER BY x.TP_DatSkonc DESC NULLS LAST LIMIT 1;
        IF FOUND THEN
            Priezv := r.Priezv; Meno := r.Meno; TitulPred := r.TitulPred; TitulZa := r.TitulZa;
            DatNar := r.DatNar; DatUmr := r.DatUmr;
            TP_Bez := false; TP_Obec := r.NvTP_Obec; TP_NazCObce := r.NvTP_Cast; TP_CisDomu := r.NvTP_CisDomu;
            TP_NazUlica := r.NvTP_Ulica; TP_CisOrien := r.NvTP_CisOrien; TP_CisByt := r.NvTP_CisByt;
            TP_PSC := r.NvTP_PSC; TP_Stat := r.NvTP_Stat; TP_Zahr := r.NvTP_Zahr;
            DBT := 'VyradTP';
        END IF;
    END IF;
    RETURN NEXT;
END;
$$;

-- Archiving ---------------------------------------------------------------------------------------

-- Copies the permanent residence with the person's values into VyradTP; the caller then deletes the
-- live row. NvTP_ is the new address after the move; PorCis_Odst is drawn from the year of DatSkonc when
-- SetPorCis_Odst is true.
CREATE FUNCTION sp_TP_VyradTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    NvTP_Obec char(50) DEFAULT NULL,
    NvTP_Cast char(40) DEFAULT NULL,
    NvTP_Ulica char(30) DEFAULT NULL,
    NvTP_CisDomu char(5) DEFAULT NULL,
    NvTP_CisOrien char(5) DEFAULT NULL,
    NvTP_CisByt char(3) DEFAULT NULL,
    NvTP_Okres char(30) DEFAULT NULL,
    NvTP_Stat char(70) DEFAULT NULL,
    NvTP_PSC char(6) DEFAULT NULL,
    NvTP_Zahr boolean DEFAULT NULL,
    Vzdel_Odst smallint DEFAULT NULL,
    Dovod_Odst smallint DEFAULT NULL,
    SetPorCis_Odst boolean DEFAULT NULL,
    PorCis_Odst integer DEFAULT NULL,
    DatSkonc date DEFAULT NULL,
    StrataObc boolean DEFAULT NULL,
    Adopcia boolean DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    o record;
    t record;
BEGIN
    SELECT * INTO o FROM GetObcan(RC1 => RC1, RC2 => RC2, Silent => false);
    SELECT * INTO t FROM GetObcanTP(RC1 => RC1, RC2 => RC2, Silent => false);
    PERFORM sp_RA_UPSERT_VyradTP(
        RC1 => RC1,
        RC2 => RC2,
        Priezv => o.Priezv,
        Meno => o.Meno,
        Rodeny => o.Rodeny,
        TitulPred => o.TitulPred,
        TitulZa => o.TitulZa,
        DatNar => o.DatNar,
        ZahrNar => o.ZahrNar,
        StatNar => o.StatNar,
        OkresNar => o.OkresNar,
        MiestoNar => o.MiestoNar,
        Narodnost => o.Narodnost,
        Pohlavie => o.Pohlavie,
        RodStav => o.RodStav,
        DatUmr => o.DatUmr,
        MiestoUmr => o.MiestoUmr,
        Svojpravny => o.Svojpravny,
        Trest => o.Trest,
        ObcanSR => CASE WHEN StrataObc IS TRUE THEN false ELSE o.ObcanSR END,
        COP => o.COP,
        VydalOP => o.VydalOP,
        ManzRC1 => o.ManzRC1,
        ManzRC2 => o.ManzRC2,
        ManzPriezv => o.ManzPriezv,
        ManzMeno => o.ManzMeno,
        ManzRodeny => o.ManzRodeny,
        ManzTitulPred => o.ManzTitulPred,
        ManzTitulZa => o.ManzTitulZa,
        DatZmRodStav => o.DatZmRodStav,
        OtecRC1 => o.OtecRC1,
        OtecRC2 => o.OtecRC2,
        OtecPriezv => o.OtecPriezv,
        OtecMeno => o.OtecMeno,
        OtecRodeny => o.OtecRodeny,
        OtecTitulPred => o.OtecTitulPred,
        OtecTitulZa => o.OtecTitulZa,
        MatkaRC1 => o.MatkaRC1,
        MatkaRC2 => o.MatkaRC2,
        MatkaPriezv => o.MatkaPriezv,
        MatkaMeno => o.MatkaMeno,
        MatkaRodena => o.MatkaRodena,
        MatkaTitulPred => o.MatkaTitulPred,
        MatkaTitulZa => o.MatkaTitulZa,
        KodZastupca => o.KodZastupca,
        Zastupca => o.Zastupca,
        TP_DatPrihl => t.TP_DatPrihl,
        TP_DatSkonc => DatSkonc,
        TP_Bez => t.TP_Bez,
        TP_Obec => t.TP_Obec,
        TP_Cast => t.TP_NazCObce,
        TP_Ulica => t.TP_NazUlica,
        TP_CisDomu => t.TP_CisDomu,
        TP_CisOrien => t.TP_CisOrien,
        TP_CisOrienZn => t.TP_CisOrienZn,
        TP_CisByt => t.TP_CisByt,
        TP_Okres => t.TP_Okres,
        TP_PSC => t.TP_PSC,
        TP_PCD => t.TP_PCD,
        PrveTP => t.PrveTP,
        PrveTPIdx => t.PrveTPIdx,
        PrTP_Obec => t.PrTP_Obec,
        PrTP_Cast => t.PrTP_Cast,
        PrTP_Ulica => t.PrTP_Ulica,
        PrTP_CisDomu => t.PrTP_CisDomu,
        PrTP_CisOrien => t.PrTP_CisOrien,
        PrTP_CisByt => t.PrTP_CisByt,
        PrTP_Okres => t.PrTP_Okres,
        PrTP_Stat => t.PrTP_Stat,
        PrTP_PSC => t.PrTP_PSC,
        PrTP_Zahr => t.PrTP_Zahr,
        NvTP_Obec => NvTP_Obec,
        NvTP_Cast => NvTP_Cast,
        NvTP_Ulica => NvTP_Ulica,
        NvTP_CisDomu => NvTP_CisDomu,
        NvTP_CisOrien => NvTP_CisOrien,
        NvTP_CisByt => NvTP_CisByt,
        NvTP_Okres => NvTP_Okres,
        NvTP_Stat => NvTP_Stat,
        NvTP_PSC => NvTP_PSC,
        NvTP_Zahr => NvTP_Zahr,
        DatZmeny => o.DatZmeny,
        TP_Pozn => t.TP_Pozn,
        Vzdel_Prist => t.Vzdel,
        Dovod_Prist => t.Dovod,
        PorCis_Prist => t.PorCis,
        Vzdel_Odst => Vzdel_Odst,
        Dovod_Odst => Dovod_Odst,
        PorCis_Odst => CASE WHEN SetPorCis_Odst IS TRUE THEN Get_New_Stahov_PorCis(DatSkonc) ELSE PorCis_Odst END,
        Adopcia => Adopcia,
        Suhlas => t.Suhlas,
        ZaznamO => t.ZaznamO,
        PoznI => t.PoznI,
        NevoliEP => t.NevoliEP);
END;
$$;

-- Copies the temporary residence into VyradPP. A residence that had already expired ends on its own
-- end date unless AjNepl asks for the given one.
CREATE FUNCTION sp_PP_VyradPP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Datum date DEFAULT NULL,
    AjNepl boolean DEFAULT NULL,
    StrataObc boolean DEFAULT NULL,
    Adopcia boolean DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    o record;
    p record;
BEGIN
    SELECT * INTO o FROM GetObcan(RC1 => RC1, RC2 => RC2, Silent => false);
    SELECT * INTO p FROM GetObcanPP(RC1 => RC1, RC2 => RC2, Silent => false);
    PERFORM sp_RA_UPSERT_VyradPP(
        RC1 => RC1,
        RC2 => RC2,
        Priezv => o.Priezv,
        Meno => o.Meno,
        Rodeny => o.Rodeny,
        TitulPred => o.TitulPred,
        TitulZa => o.TitulZa,
        DatNar => o.DatNar,
        ZahrNar => o.ZahrNar,
        StatNar => o.StatNar,
        OkresNar => o.OkresNar,
        MiestoNar => o.MiestoNar,
        Narodnost => o.Narodnost,
        Pohlavie => o.Pohlavie,
        RodStav => o.RodStav,
        DatUmr => o.DatUmr,
        MiestoUmr => o.MiestoUmr,
        Svojpravny => o.Svojpravny,
        Trest => o.Trest,
        ObcanSR => CASE WHEN StrataObc IS TRUE THEN false ELSE o.ObcanSR END,
        COP => o.COP,
        VydalOP => o.VydalOP,
        ManzRC1 => o.ManzRC1,
        ManzRC2 => o.ManzRC2,
        ManzPriezv => o.ManzPriezv,
        ManzMeno => o.ManzMeno,
        ManzRodeny => o.ManzRodeny,
        ManzTitulPred => o.ManzTitulPred,
        ManzTitulZa => o.ManzTitulZa,
        DatZmRodStav => o.DatZmRodStav,
        OtecRC1 => o.OtecRC1,
        OtecRC2 => o.OtecRC2,
        OtecPriezv => o.OtecPriezv,
        OtecMeno => o.OtecMeno,
        OtecRodeny => o.OtecRodeny,
        OtecTitulPred => o.OtecTitulPred,
        OtecTitulZa => o.OtecTitulZa,
        MatkaRC1 => o.MatkaRC1,
        MatkaRC2 => o.MatkaRC2,
        MatkaPriezv => o.MatkaPriezv,
        MatkaMeno => o.MatkaMeno,
        MatkaRodena => o.MatkaRodena,
        MatkaTitulPred => o.MatkaTitulPred,
        MatkaTitulZa => o.MatkaTitulZa,
        KodZastupca => o.KodZastupca,
        Zastupca => o.Zastupca,
        PP_DatPrihl => p.PP_DatPrihl,
        PP_Do => p.PP_Do,
        PP_DatSkonc => CASE WHEN AjNepl IS NOT TRUE AND p.PP_Do < current_date THEN p.PP_Do ELSE Datum END,
        PP_Obec => p.PP_Obec,
        PP_Cast => p.PP_NazCObce,
        PP_Ulica => p.PP_NazUlica,
        PP_CisDomu => p.PP_CisDomu,
        PP_CisOrien => p.PP_CisOrien,
        PP_CisOrienZn => p.PP_CisOrienZn,
        PP_CisByt => p.PP_CisByt,
        PP_Okres => p.PP_Okres,
        PP_PSC => p.PP_PSC,
        PP_PCD => p.PP_PCD,
        TP_Obec => p.TP_Obec,
        TP_Cast => p.TP_NazCObce,
        TP_Ulica => p.TP_NazUlica,
        TP_CisDomu => p.TP_CisDomu,
        TP_CisOrien => left(p.TP_CisOrienAll, 5),
        TP_CisByt => p.TP_CisByt,
        TP_Okres => p.TP_Okres,
        TP_Stat => p.TP_Stat,
        TP_PSC => p.TP_PSC,
        TP_Zahr => p.TP_Zahr,
        DatZmeny => o.DatZmeny,
        PP_Pozn => p.PP_Pozn,
        Adopcia => Adopcia,
        Suhlas => p.Suhlas,
        ZaznamO => p.ZaznamO,
        PoznI => p.PoznI);
END;
$$;

-- Copies the residence abroad with the permanent address in the municipality into VyradZP.
CREATE FUNCTION sp_ZP_VyradZP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    DatSkonc date DEFAULT NULL,
    StrataObc boolean DEFAULT NULL,
    Adopcia boolean DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    o record;
    z record;
BEGIN
    SELECT * INTO o FROM GetObcan(RC1 => RC1, RC2 => RC2, Silent => false);
    SELECT * INTO z FROM GetObcanZP(RC1 => RC1, RC2 => RC2, Silent => false);
    PERFORM sp_RA_UPSERT_VyradZP(
        RC1 => RC1,
        RC2 => RC2,
        Priezv => o.Priezv,
        Meno => o.Meno,
        Rodeny => o.Rodeny,
        TitulPred => o.TitulPred,
        TitulZa => o.TitulZa,
        DatNar => o.DatNar,
        ZahrNar => o.ZahrNar,
        StatNar => o.StatNar,
        OkresNar => o.OkresNar,
        MiestoNar => o.MiestoNar,
        Narodnost => o.Narodnost,
        Pohlavie => o.Pohlavie,
        RodStav => o.RodStav,
        DatUmr => o.DatUmr,
        MiestoUmr => o.MiestoUmr,
        Svojpravny => o.Svojpravny,
        Trest => o.Trest,
        ObcanSR => CASE WHEN StrataObc IS TRUE THEN false ELSE o.ObcanSR END,
        COP => o.COP,
        VydalOP => o.VydalOP,
        ManzRC1 => o.ManzRC1,
        ManzRC2 => o.ManzRC2,
        ManzPriezv => o.ManzPriezv,
        ManzMeno => o.ManzMeno,
        ManzRodeny => o.ManzRodeny,
        ManzTitulPred => o.ManzTitulPred,
        ManzTitulZa => o.ManzTitulZa,
        DatZmRodStav => o.DatZmRodStav,
        OtecRC1 => o.OtecRC1,
        OtecRC2 => o.OtecRC2,
        OtecPriezv => o.OtecPriezv,
        OtecMeno => o.OtecMeno,
        OtecRodeny => o.OtecRodeny,
        OtecTitulPred => o.OtecTitulPred,
        OtecTitulZa => o.OtecTitulZa,
        MatkaRC1 => o.MatkaRC1,
        MatkaRC2 => o.MatkaRC2,
        MatkaPriezv => o.MatkaPriezv,
        MatkaMeno => o.MatkaMeno,
        MatkaRodena => o.MatkaRodena,
        MatkaTitulPred => o.MatkaTitulPred,
        MatkaTitulZa => o.MatkaTitulZa,
        KodZastupca => o.KodZastupca,
        Zastupca => o.Zastupca,
        ZP_PobytOd => z.ZP_PobytOd,
        ZP_PobytDo => z.ZP_PobytDo,
        ZP_DatSkonc => DatSkonc,
        ZP_Obec => z.ZP_Obec,
        ZP_Stat => z.ZP_Stat,
        TP_Obec => z.TP_Obec,
        TP_Cast => z.TP_NazCObce,
        TP_Ulica => z.TP_NazUlica,
        TP_CisDomu => z.TP_CisDomu,
        TP_CisOrien => z.TP_CisOrien,
        TP_CisOrienZn => z.TP_CisOrienZn,
        TP_CisByt => z.TP_CisByt,
        TP_PSC => z.TP_PSC,
        TP_PCD => z.TP_PCD,
        TP_Stat => 'Slovenská republika',
        TP_Okres => z.TP_Okres,
        TP_Bez => z.TP_Bez,
        DatZmeny => o.DatZmeny,
        ZP_Pozn => z.ZP_Pozn,
        Adopcia => Adopcia,
        PoznI => z.PoznI);
END;
$$;

-- Copies a deceased person (his death already written) with his last permanent residence into VyradUM.
CREATE FUNCTION sp_TP_VyradUM(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    o record;
    t record;
BEGIN
    SELECT * INTO o FROM GetObcan(RC1 => RC1, RC2 => RC2, Silent => false);
    SELECT * INTO t FROM GetObcanTP(RC1 => RC1, RC2 => RC2, Silent => false);
    PERFORM sp_RA_UPSERT_VyradUM(
        RC1 => RC1,
        RC2 => RC2,
        Priezv => o.Priezv,
        Meno => o.Meno,
        Rodeny => o.Rodeny,
        TitulPred => o.TitulPred,
        TitulZa => o.TitulZa,
        DatNar => o.DatNar,
        ZahrNar => o.ZahrNar,
        StatNar => o.StatNar,
        OkresNar => o.OkresNar,
        MiestoNar => o.MiestoNar,
        Narodnost => o.Narodnost,
        Pohlavie => o.Pohlavie,
        RodStav => o.RodStav,
        DatUmr => o.DatUmr,
        MiestoUmr => o.MiestoUmr,
        Svojpravny => o.Svojpravny,
        Trest => o.Trest,
        ObcanSR => o.ObcanSR,
        COP => o.COP,
        VydalOP => o.VydalOP,
        ManzRC1 => o.ManzRC1,
        ManzRC2 => o.ManzRC2,
        ManzPriezv => o.ManzPriezv,
        ManzMeno => o.ManzMeno,
        ManzRodeny => o.ManzRodeny,
        ManzTitulPred => o.ManzTitulPred,
        ManzTitulZa => o.ManzTitulZa,
        DatZmRodStav => o.DatZmRodStav,
        OtecRC1 => o.OtecRC1,
        OtecRC2 => o.OtecRC2,
        OtecPriezv => o.OtecPriezv,
        OtecMeno => o.OtecMeno,
        OtecRodeny => o.OtecRodeny,
        OtecTitulPred => o.OtecTitulPred,
        OtecTitulZa => o.OtecTitulZa,
        MatkaRC1 => o.MatkaRC1,
        MatkaRC2 => o.MatkaRC2,
        MatkaPriezv => o.MatkaPriezv,
        MatkaMeno => o.MatkaMeno,
        MatkaRodena => o.MatkaRodena,
        MatkaTitulPred => o.MatkaTitulPred,
        MatkaTitulZa => o.MatkaTitulZa,
        KodZastupca => o.KodZastupca,
        Zastupca => o.Zastupca,
        TP_DatPrihl => t.TP_DatPrihl,
        TP_Bez => t.TP_Bez,
        TP_Obec => t.TP_Obec,
        TP_Cast => t.TP_NazCObce,
        TP_Ulica => t.TP_NazUlica,
        TP_CisDomu => t.TP_CisDomu,
        TP_CisOrien => t.TP_CisOrien,
        TP_CisOrienZn => t.TP_CisOrienZn,
        TP_CisByt => t.TP_CisByt,
        TP_Okres => t.TP_Okres,
        TP_PSC => t.TP_PSC,
        TP_PCD => t.TP_PCD,
        PrveTP => t.PrveTP,
        PrveTPIdx => t.PrveTPIdx,
        PrTP_Obec => t.PrTP_Obec,
        PrTP_Cast => t.PrTP_Cast,
        PrTP_Ulica => t.PrTP_Ulica,
        PrTP_CisDomu => t.PrTP_CisDomu,
        PrTP_CisOrien => t.PrTP_CisOrien,
        PrTP_CisByt => t.PrTP_CisByt,
        PrTP_Okres => t.PrTP_Okres,
        PrTP_Stat => t.PrTP_Stat,
        PrTP_PSC => t.PrTP_PSC,
        PrTP_Zahr => t.PrTP_Zahr,
        DatZmeny => o.DatZmeny,
        TP_Pozn => t.TP_Pozn,
        Vzdel => t.Vzdel,
        Dovod => t.Dovod,
        PorCis => t.PorCis,
        Adopcia => false,
        Suhlas => t.Suhlas,
        ZaznamO => t.ZaznamO,
        PoznI => t.PoznI,
        NevoliEP => t.NevoliEP);
END;
$$;

-- Derived copies ----------------------------------------------------------------------------------

-- After a permanent registration: the copy of the permanent address kept with the temporary residence
-- follows the new permanent residence.
CREATE FUNCTION sp_RA_PP_PrTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
DECLARE
    t record;
    a record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM PP x WHERE x.RC1 = RC1 AND x.RC2 = RC2) THEN
        RETURN;
    END IF;
    SELECT x.TP_Bez, x.IdAdresa, x.CisByt INTO t FROM TP x WHERE x.RC1 = RC1 AND x.RC2 = RC2;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF t.TP_Bez IS TRUE THEN
        UPDATE PP p
           SET TP_Obec = OcU_Obec(), TP_Cast = NULL, TP_CisDomu = NULL, TP_Ulica = NULL, TP_CisOrien = NULL,
               TP_CisByt = NULL, TP_PSC = NULL, TP_Okres = OcU_Okres(), TP_Stat = 'Slovenská republika',
               TP_Zahr = false
         WHERE p.RC1 = RC1 AND p.RC2 = RC2;
    ELSE
        SELECT * INTO a FROM v_Adresy x WHERE x.IdAdresa = t.IdAdresa;
        UPDATE PP p
           SET TP_Obec = a.Obec, TP_Cast = a.NazCObce, TP_CisDomu = a.CisDomu::text, TP_Ulica = a.NazUlica,
               TP_CisOrien = nullif(left(cOr_Zn(a.CisOrien, a.CisOrienZn), 5), ''), TP_CisByt = t.CisByt,
               TP_PSC = a.PSC, TP_Okres = a.Okres, TP_Stat = 'Slovenská republika', TP_Zahr = false
         WHERE p.RC1 = RC1 AND p.RC2 = RC2;
    END IF;
END;
$$;

-- After a permanent residence ended: the temporary residence keeps the new permanent address.
CREATE FUNCTION sp_RA_PP_NvTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    NvTP_Obec char(50) DEFAULT NULL,
    NvTP_Cast char(40) DEFAULT NULL,
    NvTP_Ulica char(30) DEFAULT NULL,
    NvTP_CisDomu char(5) DEFAULT NULL,
    NvTP_CisOrien char(5) DEFAULT NULL,
    NvTP_CisByt char(3) DEFAULT NULL,
    NvTP_Okres char(30) DEFAULT NULL,
    NvTP_Stat char(70) DEFAULT NULL,
    NvTP_PSC char(6) DEFAULT NULL,
    NvTP_Zahr boolean DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    IF NOT EXISTS (SELECT 1 FROM TP x WHERE x.RC1 = RC1 AND x.RC2 = RC2) THEN
        UPDATE PP p SET TP_Obec = NvTP_Obec, TP_Cast = NvTP_Cast, TP_Ulica = NvTP_Ulica, TP_CisDomu = NvTP_CisDomu, TP_CisOrien = NvTP_CisOrien, TP_CisByt = NvTP_CisByt, TP_Okres = NvTP_Okres, TP_Stat = NvTP_Stat, TP_PSC = NvTP_PSC, TP_Zahr = NvTP_Zahr
         WHERE p.RC1 = RC1 AND p.RC2 = RC2;
    END IF;
END;
$$;

-- Residences without address point at the office address; the office's triggers call this when it
-- changes.
CREATE FUNCTION sp_RA_IdTPBez(
    Id_Old integer DEFAULT NULL,
    Id_New integer DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    IF coalesce(Id_Old, 0) <> coalesce(Id_New, 0) THEN
        UPDATE TP t SET IdAdresa = coalesce(Id_New, 0) WHERE t.TP_Bez IS TRUE;
    END IF;
END;
$$;

-- Older archive procedures without callers --------------------------------------------------------

-- Older form of sp_TP_VyradTP without departure statistics, loss of citizenship or adoption; nothing
-- calls it. The live row stays.
CREATE FUNCTION sp_RA_VyradTP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    NvTP_Obec char(50) DEFAULT NULL,
    NvTP_Cast char(40) DEFAULT NULL,
    NvTP_Ulica char(30) DEFAULT NULL,
    NvTP_CisDomu char(5) DEFAULT NULL,
    NvTP_CisOrien char(5) DEFAULT NULL,
    NvTP_CisByt char(3) DEFAULT NULL,
    NvTP_Okres char(30) DEFAULT NULL,
    NvTP_Stat char(70) DEFAULT NULL,
    NvTP_PSC char(6) DEFAULT NULL,
    NvTP_Zahr boolean DEFAULT NULL,
    DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    PERFORM sp_TP_VyradTP(
        RC1 => RC1,
        RC2 => RC2,
        NvTP_Obec => NvTP_Obec,
        NvTP_Cast => NvTP_Cast,
        NvTP_Ulica => NvTP_Ulica,
        NvTP_CisDomu => NvTP_CisDomu,
        NvTP_CisOrien => NvTP_CisOrien,
        NvTP_CisByt => NvTP_CisByt,
        NvTP_Okres => NvTP_Okres,
        NvTP_Stat => NvTP_Stat,
        NvTP_PSC => NvTP_PSC,
        NvTP_Zahr => NvTP_Zahr,
        DatSkonc => DatSkonc,
        StrataObc => false,
        Adopcia => false,
        SetPorCis_Odst => false);
END;
$$;

-- Older archiving of a temporary residence from the given person values; nothing calls it. It deletes
-- the live row itself; an archived row keeps its person values except death and family birth numbers.
CREATE FUNCTION sp_RA_VyradPP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest boolean DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL,
    DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO VyradPP v
    USING (SELECT p.DatPrihl, p.PP_Do, p.CisByt, p.Pozn, p.Suhlas, p.ZaznamO, p.PoznI, p.TP_Obec, p.TP_Cast, p.TP_Ulica,
                  p.TP_CisDomu, p.TP_CisOrien, p.TP_CisByt, p.TP_Okres, p.TP_Stat, p.TP_PSC, p.TP_Zahr, a.Obec,
                  a.NazCObce, a.NazUlica, a.CisDomu, a.CisOrien, a.CisOrienZn, a.Okres, a.PSC, a.PCD
             FROM PP p
             LEFT JOIN v_Adresy a ON a.IdAdresa = p.IdAdresa
            WHERE p.RC1 = RC1 AND p.RC2 = RC2) s
       ON v.RC1 = RC1 AND v.RC2 = RC2 AND v.PP_DatPrihl IS NOT DISTINCT FROM s.DatPrihl
    WHEN MATCHED THEN
        UPDATE SET DatUmr = DatUmr,
               MiestoUmr = MiestoUmr,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               PP_DatPrihl = s.DatPrihl,
               PP_Do = s.PP_Do,
               PP_DatSkonc = DatSkonc,
               PP_Obec = s.Obec,
               PP_Cast = s.NazCObce,
               PP_Ulica = s.NazUlica,
               PP_CisDomu = s.CisDomu,
               PP_CisOrien = s.CisOrien,
               PP_CisOrienZn = s.CisOrienZn,
               PP_CisByt = s.CisByt,
               PP_Okres = s.Okres,
               PP_PSC = s.PSC,
               PP_PCD = s.PCD,
               TP_Obec = s.TP_Obec,
               TP_Cast = s.TP_Cast,
               TP_Ulica = s.TP_Ulica,
               TP_CisDomu = s.TP_CisDomu,
               TP_CisOrien = s.TP_CisOrien,
               TP_CisByt = s.TP_CisByt,
               TP_Okres = s.TP_Okres,
               TP_Stat = s.TP_Stat,
               TP_PSC = s.TP_PSC,
               TP_Zahr = s.TP_Zahr,
               PP_Pozn = s.Pozn,
               Suhlas = s.Suhlas,
               ZaznamO = s.ZaznamO,
               PoznI = s.PoznI
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, DatUmr, MiestoUmr, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, PP_DatPrihl, PP_Do, PP_DatSkonc, PP_Obec, PP_Cast, PP_Ulica, PP_CisDomu, PP_CisOrien, PP_CisOrienZn, PP_CisByt, PP_Okres, PP_PSC, PP_PCD, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisByt, TP_Okres, TP_Stat, TP_PSC, TP_Zahr, PP_Pozn, Suhlas, ZaznamO, PoznI)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, DatUmr, MiestoUmr, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, Svojpravny, Trest::integer, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, s.DatPrihl, s.PP_Do, DatSkonc, s.Obec, s.NazCObce, s.NazUlica, s.CisDomu, s.CisOrien, s.CisOrienZn, s.CisByt, s.Okres, s.PSC, s.PCD, s.TP_Obec, s.TP_Cast, s.TP_Ulica, s.TP_CisDomu, s.TP_CisOrien, s.TP_CisByt, s.TP_Okres, s.TP_Stat, s.TP_PSC, s.TP_Zahr, s.Pozn, s.Suhlas, s.ZaznamO, s.PoznI);
    DELETE FROM PP p WHERE p.RC1 = RC1 AND p.RC2 = RC2;
END;
$$;

-- Older archiving of a residence abroad; nothing calls it. It overwrites an archived row entirely and
-- deletes the live row itself.
CREATE FUNCTION sp_RA_VyradZP(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest boolean DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL,
    DatSkonc date DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO VyradZP v
    USING (SELECT z.PobytOd, z.PobytDo, z.Obec, z.Stat, z.Pozn, z.PoznI
             FROM ZP z
            WHERE z.RC1 = RC1 AND z.RC2 = RC2) s
       ON v.RC1 = RC1 AND v.RC2 = RC2 AND v.ZP_PobytOd IS NOT DISTINCT FROM s.PobytOd
    WHEN MATCHED THEN
        UPDATE SET RC1 = RC1,
               RC2 = RC2,
               Priezv = Priezv,
               Meno = Meno,
               Rodeny = Rodeny,
               TitulPred = TitulPred,
               TitulZa = TitulZa,
               DatNar = DatNar,
               DatUmr = DatUmr,
               MiestoUmr = MiestoUmr,
               ZahrNar = ZahrNar,
               StatNar = StatNar,
               OkresNar = OkresNar,
               MiestoNar = MiestoNar,
               Narodnost = Narodnost,
               Pohlavie = Pohlavie,
               RodStav = RodStav,
               Svojpravny = Svojpravny,
               Trest = Trest::integer,
               ObcanSR = ObcanSR,
               COP = COP,
               VydalOP = VydalOP,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               ManzPriezv = ManzPriezv,
               ManzMeno = ManzMeno,
               ManzRodeny = ManzRodeny,
               ManzTitulPred = ManzTitulPred,
               ManzTitulZa = ManzTitulZa,
               DatZmRodStav = DatZmRodStav,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               OtecPriezv = OtecPriezv,
               OtecMeno = OtecMeno,
               OtecRodeny = OtecRodeny,
               OtecTitulPred = OtecTitulPred,
               OtecTitulZa = OtecTitulZa,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               MatkaPriezv = MatkaPriezv,
               MatkaMeno = MatkaMeno,
               MatkaRodena = MatkaRodena,
               MatkaTitulPred = MatkaTitulPred,
               MatkaTitulZa = MatkaTitulZa,
               KodZastupca = KodZastupca,
               Zastupca = Zastupca,
               ZP_PobytOd = s.PobytOd,
               ZP_PobytDo = s.PobytDo,
               ZP_DatSkonc = DatSkonc,
               ZP_Obec = s.Obec,
               ZP_Stat = s.Stat,
               ZP_Pozn = s.Pozn,
               PoznI = s.PoznI
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, DatUmr, MiestoUmr, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, ZP_PobytOd, ZP_PobytDo, ZP_DatSkonc, ZP_Obec, ZP_Stat, ZP_Pozn, PoznI)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, DatUmr, MiestoUmr, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, Svojpravny, Trest::integer, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, s.PobytOd, s.PobytDo, DatSkonc, s.Obec, s.Stat, s.Pozn, s.PoznI);
    DELETE FROM ZP z WHERE z.RC1 = RC1 AND z.RC2 = RC2;
END;
$$;

-- Older archiving of a deceased person from the given values; nothing calls it. It deletes the live
-- permanent residence itself; an archived record keeps its person values except death and family birth
-- numbers.
CREATE FUNCTION sp_RA_VyradUM(
    RC1 char(6) DEFAULT NULL,
    RC2 char(4) DEFAULT NULL,
    Priezv char(36) DEFAULT NULL,
    Meno char(24) DEFAULT NULL,
    Rodeny char(36) DEFAULT NULL,
    TitulPred char(10) DEFAULT NULL,
    TitulZa char(10) DEFAULT NULL,
    DatNar date DEFAULT NULL,
    DatUmr date DEFAULT NULL,
    MiestoUmr char(50) DEFAULT NULL,
    ZahrNar boolean DEFAULT NULL,
    StatNar char(70) DEFAULT NULL,
    OkresNar char(24) DEFAULT NULL,
    MiestoNar char(50) DEFAULT NULL,
    Narodnost char(20) DEFAULT NULL,
    Pohlavie char(1) DEFAULT NULL,
    RodStav char(1) DEFAULT NULL,
    Svojpravny boolean DEFAULT NULL,
    Trest boolean DEFAULT NULL,
    ObcanSR boolean DEFAULT NULL,
    COP char(10) DEFAULT NULL,
    VydalOP char(20) DEFAULT NULL,
    ManzRC1 char(6) DEFAULT NULL,
    ManzRC2 char(4) DEFAULT NULL,
    ManzPriezv char(36) DEFAULT NULL,
    ManzMeno char(24) DEFAULT NULL,
    ManzRodeny char(36) DEFAULT NULL,
    ManzTitulPred char(10) DEFAULT NULL,
    ManzTitulZa char(10) DEFAULT NULL,
    DatZmRodStav date DEFAULT NULL,
    OtecRC1 char(6) DEFAULT NULL,
    OtecRC2 char(4) DEFAULT NULL,
    OtecPriezv char(36) DEFAULT NULL,
    OtecMeno char(24) DEFAULT NULL,
    OtecRodeny char(36) DEFAULT NULL,
    OtecTitulPred char(10) DEFAULT NULL,
    OtecTitulZa char(10) DEFAULT NULL,
    MatkaRC1 char(6) DEFAULT NULL,
    MatkaRC2 char(4) DEFAULT NULL,
    MatkaPriezv char(36) DEFAULT NULL,
    MatkaMeno char(24) DEFAULT NULL,
    MatkaRodena char(36) DEFAULT NULL,
    MatkaTitulPred char(10) DEFAULT NULL,
    MatkaTitulZa char(10) DEFAULT NULL,
    KodZastupca smallint DEFAULT NULL,
    Zastupca char(100) DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
#variable_conflict use_variable
BEGIN
    MERGE INTO VyradUM v
    USING (SELECT t.DatPrihl, t.TP_Bez, t.CisByt, t.PrveTP, t.PrveTPIdx, t.PrTP_Obec, t.PrTP_Cast, t.PrTP_Ulica, t.PrTP_CisDomu, t.PrTP_CisOrien, t.PrTP_CisByt, t.PrTP_Okres, t.PrTP_Stat, t.PrTP_PSC, t.PrTP_Zahr,
                  t.Pozn, t.Vzdel, t.Dovod, t.PorCis, t.Suhlas, t.ZaznamO, t.PoznI, t.NevoliEP, a.Obec, a.NazCObce,
                  a.NazUlica, a.CisDomu, a.CisOrien, a.CisOrienZn, a.Okres, a.PSC, a.PCD
             FROM TP t
             LEFT JOIN v_Adresy a ON a.IdAdresa = t.IdAdresa
            WHERE t.RC1 = RC1 AND t.RC2 = RC2) s
       ON v.RC1 = RC1 AND v.RC2 = RC2
    WHEN MATCHED THEN
        UPDATE SET DatUmr = DatUmr,
               MiestoUmr = MiestoUmr,
               ManzRC1 = ManzRC1,
               ManzRC2 = ManzRC2,
               OtecRC1 = OtecRC1,
               OtecRC2 = OtecRC2,
               MatkaRC1 = MatkaRC1,
               MatkaRC2 = MatkaRC2,
               TP_DatPrihl = s.DatPrihl,
               TP_Bez = s.TP_Bez,
               TP_Obec = CASE WHEN s.TP_Bez IS TRUE THEN OcU_Obec() ELSE s.Obec END,
               TP_Cast = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.NazCObce END,
               TP_Ulica = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.NazUlica END,
               TP_CisDomu = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisDomu END,
               TP_CisOrien = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisOrien END,
               TP_CisOrienZn = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisOrienZn END,
               TP_CisByt = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisByt END,
               TP_PSC = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.PSC END,
               TP_PCD = CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.PCD END,
               TP_Okres = s.Okres,
               PrveTP = s.PrveTP,
               PrveTPIdx = s.PrveTPIdx,
               PrTP_Obec = s.PrTP_Obec,
               PrTP_Cast = s.PrTP_Cast,
               PrTP_Ulica = s.PrTP_Ulica,
               PrTP_CisDomu = s.PrTP_CisDomu,
               PrTP_CisOrien = s.PrTP_CisOrien,
               PrTP_CisByt = s.PrTP_CisByt,
               PrTP_Okres = s.PrTP_Okres,
               PrTP_Stat = s.PrTP_Stat,
               PrTP_PSC = s.PrTP_PSC,
               PrTP_Zahr = s.PrTP_Zahr,
               TP_Pozn = s.Pozn,
               Vzdel = s.Vzdel,
               Dovod = s.Dovod,
               PorCis = s.PorCis,
               Suhlas = s.Suhlas,
               ZaznamO = s.ZaznamO,
               PoznI = s.PoznI,
               NevoliEP = s.NevoliEP
    WHEN NOT MATCHED THEN
        INSERT (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, DatUmr, MiestoUmr, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, Svojpravny, Trest, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, TP_DatPrihl, TP_Bez, TP_Obec, TP_Cast, TP_Ulica, TP_CisDomu, TP_CisOrien, TP_CisOrienZn, TP_CisByt, TP_PSC, TP_PCD, TP_Okres, PrveTP, PrveTPIdx, PrTP_Obec, PrTP_Cast, PrTP_Ulica, PrTP_CisDomu, PrTP_CisOrien, PrTP_CisByt, PrTP_Okres, PrTP_Stat, PrTP_PSC, PrTP_Zahr, TP_Pozn, Vzdel, Dovod, PorCis, Suhlas, ZaznamO, PoznI, NevoliEP)
        VALUES (RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, DatNar, DatUmr, MiestoUmr, ZahrNar, StatNar, OkresNar, MiestoNar, Narodnost, Pohlavie, RodStav, Svojpravny, Trest::integer, ObcanSR, COP, VydalOP, ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa, DatZmRodStav, OtecRC1, OtecRC2, OtecPriezv, OtecMeno, OtecRodeny, OtecTitulPred, OtecTitulZa, MatkaRC1, MatkaRC2, MatkaPriezv, MatkaMeno, MatkaRodena, MatkaTitulPred, MatkaTitulZa, KodZastupca, Zastupca, s.DatPrihl, s.TP_Bez, CASE WHEN s.TP_Bez IS TRUE THEN OcU_Obec() ELSE s.Obec END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.NazCObce END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.NazUlica END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisDomu END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisOrien END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisOrienZn END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.CisByt END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.PSC END, CASE WHEN s.TP_Bez IS TRUE THEN NULL ELSE s.PCD END, s.Okres, s.PrveTP, s.PrveTPIdx, s.PrTP_Obec, s.PrTP_Cast, s.PrTP_Ulica, s.PrTP_CisDomu, s.PrTP_CisOrien, s.PrTP_CisByt, s.PrTP_Okres, s.PrTP_Stat, s.PrTP_PSC, s.PrTP_Zahr, s.Pozn, s.Vzdel, s.Dovod, s.PorCis, s.Suhlas, s.ZaznamO, s.PoznI, s.NevoliEP);
    DELETE FROM TP t WHERE t.RC1 = RC1 AND t.RC2 = RC2;
END;
$$;
