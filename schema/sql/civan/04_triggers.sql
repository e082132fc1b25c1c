-- Triggers of the register. They assign address codes, refuse inconsistent residences with the
-- dictionary's numbered errors, keep building cards in step with addresses, carry a corrected
-- birth number into every reference, mirror the dictionary version into the office record and
-- raise its maintenance flag.
--
-- Rows are written by the statement itself: a BEFORE trigger checks and completes the new row,
-- an AFTER trigger does what needs the written row. Where a trigger updates other rows of its
-- own table it sets a transaction-local guard, and the trigger lets such writes through untouched.
-- Several triggers call functions, views and procedures that the later steps of the creation
-- create (udf_okrsok, udf_idadresatp_pp, udf_idadresapp_tp, udf_tp_pp, v_ctp, sp_ra_pobyty,
-- sp_deletepsd, sp_ra_idtpbez); they are resolved when a trigger runs.
-- Every function keeps the search path of the creation, whatever the caller's.

-- The one way the dictionary raises its own errors: SQLSTATE "L" and the four-digit code, the
-- message as the clients show it.
CREATE FUNCTION raise_dict_error(code integer, message text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'L' || lpad(code::text, 4, '0'), MESSAGE = message;
END
$$;
COMMENT ON FUNCTION raise_dict_error(integer, text) IS 'Vyvolá chybu slovníka s kódom (SQLSTATE L + štyri číslice) a textom';

-- The birth number as the messages show it: both parts trimmed, joined by "/".
CREATE FUNCTION rc_text(rc1 text, rc2 text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(trim(rc1), '') || '/' || coalesce(trim(rc2), '')
$$;

-- A record a form read and writes back keeps the version it was read with: the row's xmin as
-- text, which changes with every write of the row. The write locks the row, reads its version and
-- calls this check in the same transaction; a record another session changed (or deleted) since it
-- was read is refused, so no change is silently overwritten. No version (a new record, a write not
-- started from a form) checks nothing.
CREATE FUNCTION check_row_version(expected text, actual xid) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF nullif(expected, '') IS NOT NULL AND expected IS DISTINCT FROM actual::text THEN
        PERFORM raise_dict_error(2590, 'Záznam medzičasom zmenil iný používateľ');
    END IF;
END
$$;
COMMENT ON FUNCTION check_row_version(text, xid) IS 'Odmietne zápis záznamu, ktorý od načítania zmenil iný používateľ';

-- OcU ---------------------------------------------------------------------------------------

CREATE FUNCTION dict_version(part text) RETURNS smallint
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT nullif(trim(value), '')::smallint FROM dict_properties WHERE name = 'Version_' || part
$$;

CREATE FUNCTION ocu_insteadofinsert() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    NEW.udrzba := true;
    NEW.version_major := dict_version('Major');
    NEW.version_minor := dict_version('Minor');
    RETURN NEW;
END
$$;

CREATE FUNCTION ocu_insteadofupdate() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF NEW.okrskydef IS DISTINCT FROM OLD.okrskydef THEN
        NEW.udrzba := true;
    ELSIF NEW.udrzba IS NULL THEN
        NEW.udrzba := OLD.udrzba;
    END IF;
    NEW.version_major := dict_version('Major');
    NEW.version_minor := dict_version('Minor');
    RETURN NEW;
END
$$;

-- Residences without address follow the office address.
CREATE FUNCTION ocu_address_follows() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM sp_ra_idtpbez(0, NEW.idadresa);
    ELSE
        PERFORM sp_ra_idtpbez(OLD.idadresa, NEW.idadresa);
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER ocu_insteadofinsert BEFORE INSERT ON ocu
    FOR EACH ROW EXECUTE FUNCTION ocu_insteadofinsert();
CREATE TRIGGER ocu_insteadofinsert_after AFTER INSERT ON ocu
    FOR EACH ROW EXECUTE FUNCTION ocu_address_follows();
CREATE TRIGGER ocu_insteadofupdate BEFORE UPDATE ON ocu
    FOR EACH ROW EXECUTE FUNCTION ocu_insteadofupdate();
CREATE TRIGGER ocu_insteadofupdate_after AFTER UPDATE ON ocu
    FOR EACH ROW EXECUTE FUNCTION ocu_address_follows();

-- Ulice and CastiObc ------------------------------------------------------------------------

CREATE FUNCTION ulice_insteadofinsert() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    NEW.nazulica := coalesce(NEW.nazulica, '');
    RETURN NEW;
END
$$;

-- A street that lies in one part only takes its addresses along to its new part.
CREATE FUNCTION tr_ra_ulice_afterupdate() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF (NEW.lenaco IS DISTINCT FROM OLD.lenaco OR NEW.idcobce IS DISTINCT FROM OLD.idcobce)
       AND NEW.lenaco IS TRUE THEN
        UPDATE adresy SET idcobce = NEW.idcobce WHERE idulice = NEW.idulica;
    END IF;
    RETURN NULL;
END
$$;

CREATE FUNCTION castiobc_insteadofinsert() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    NEW.nazcobce := coalesce(NEW.nazcobce, '');
    RETURN NEW;
END
$$;

-- A part that lies in one cadastral area gives that area to all its addresses.
CREATE FUNCTION castiobc_afterupdate() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF (NEW.lenaku IS DISTINCT FROM OLD.lenaku OR NEW.cku IS DISTINCT FROM OLD.cku)
       AND NEW.lenaku IS TRUE THEN
        UPDATE adresy SET idku = NEW.cku WHERE idcobce = NEW.idcobce;
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER ulice_insteadofinsert BEFORE INSERT ON ulice
    FOR EACH ROW EXECUTE FUNCTION ulice_insteadofinsert();
CREATE TRIGGER tr_ra_ulice_afterupdate AFTER UPDATE ON ulice
    FOR EACH ROW EXECUTE FUNCTION tr_ra_ulice_afterupdate();
CREATE TRIGGER castiobc_insteadofinsert BEFORE INSERT ON castiobc
    FOR EACH ROW EXECUTE FUNCTION castiobc_insteadofinsert();
CREATE TRIGGER castiobc_afterupdate AFTER UPDATE ON castiobc
    FOR EACH ROW EXECUTE FUNCTION castiobc_afterupdate();

-- Adresy ------------------------------------------------------------------------------------

-- A new address gets the highest code + 1 whatever the caller gave; concurrent inserts wait
-- for each other, so two never take the same code.
CREATE FUNCTION adresy_insteadofinsert() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(TG_RELID::bigint);
    NEW.idadresa := (SELECT coalesce(max(idadresa), 0) + 1 FROM adresy);
    NEW.okrsok := udf_okrsok(NEW.idcobce, NEW.cisdomu, NEW.idulice, NEW.cisorien, NEW.okrsok);
    RETURN NEW;
END
$$;

-- The code of an address never changes. When the address moves to another house, the building
-- card of the old house follows its last address, and a changed house number is remembered.
CREATE FUNCTION adresy_insteadofupdate() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    old_cards integer;
    new_cards integer;
    old_addresses integer;
BEGIN
    IF NEW.idadresa IS NULL THEN
        PERFORM raise_dict_error(2571, 'Interny kod adresy nesmie byt NULL');
    END IF;
    NEW.idadresa := OLD.idadresa;
    NEW.okrsok := udf_okrsok(NEW.idcobce, NEW.cisdomu, NEW.idulice, NEW.cisorien, NEW.okrsok);

    IF NEW.idobce IS NOT DISTINCT FROM OLD.idobce AND NEW.idcobce IS NOT DISTINCT FROM OLD.idcobce
       AND NEW.cisdomu IS NOT DISTINCT FROM OLD.cisdomu THEN
        RETURN NEW;
    END IF;

    SELECT count(*) INTO old_cards FROM budovy
     WHERE idobce IS NOT DISTINCT FROM OLD.idobce AND idcobce IS NOT DISTINCT FROM OLD.idcobce
       AND cisdomu IS NOT DISTINCT FROM OLD.cisdomu;
    SELECT count(*) INTO new_cards FROM budovy
     WHERE idobce IS NOT DISTINCT FROM NEW.idobce AND idcobce IS NOT DISTINCT FROM NEW.idcobce
       AND cisdomu IS NOT DISTINCT FROM NEW.cisdomu;
    -- The row being updated no longer belongs to the old house.
    SELECT count(*) INTO old_addresses FROM adresy
     WHERE idobce IS NOT DISTINCT FROM OLD.idobce AND idcobce IS NOT DISTINCT FROM OLD.idcobce
       AND cisdomu IS NOT DISTINCT FROM OLD.cisdomu AND idadresa <> OLD.idadresa;
    -- A card needs a house number: an address without one leaves the card where it is.
    IF new_cards > 0 OR NEW.cisdomu IS NULL THEN
        RETURN NEW;
    END IF;

    IF old_cards > 0 AND old_addresses = 0 THEN
        UPDATE budovy
           SET idobce = NEW.idobce,
               idcobce = NEW.idcobce,
               cisdomu = NEW.cisdomu,
               cisdomuprev = CASE
                   WHEN NEW.cisdomu IS NOT DISTINCT FROM OLD.cisdomu THEN cisdomuprev
                   WHEN coalesce(trim(cisdomuprev), '') = '' THEN OLD.cisdomu::text
                   ELSE trim(cisdomuprev) || ', ' || OLD.cisdomu::text
               END
         WHERE idobce IS NOT DISTINCT FROM OLD.idobce AND idcobce IS NOT DISTINCT FROM OLD.idcobce
           AND cisdomu IS NOT DISTINCT FROM OLD.cisdomu;
    END IF;
    RETURN NEW;
END
$$;

-- The building card of a house goes with its last address.
CREATE FUNCTION adresy_afterdelete() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM adresy
                    WHERE idobce IS NOT DISTINCT FROM OLD.idobce AND idcobce IS NOT DISTINCT FROM OLD.idcobce
                      AND cisdomu IS NOT DISTINCT FROM OLD.cisdomu) THEN
        DELETE FROM budovy
         WHERE idobce IS NOT DISTINCT FROM OLD.idobce AND idcobce IS NOT DISTINCT FROM OLD.idcobce
           AND cisdomu IS NOT DISTINCT FROM OLD.cisdomu;
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER adresy_insteadofinsert BEFORE INSERT ON adresy
    FOR EACH ROW EXECUTE FUNCTION adresy_insteadofinsert();
CREATE TRIGGER adresy_insteadofupdate BEFORE UPDATE ON adresy
    FOR EACH ROW EXECUTE FUNCTION adresy_insteadofupdate();
CREATE TRIGGER adresy_afterdelete AFTER DELETE ON adresy
    FOR EACH ROW EXECUTE FUNCTION adresy_afterdelete();

-- Residences --------------------------------------------------------------------------------

-- The residence flags of the person follow the rows of the residence tables. A registration
-- that replaces one kind of residence by another names the person in the transaction-local
-- setting lindar.keep_person while it runs: sp_RA_Pobyty then sets his flags after the old row is
-- deleted but leaves him in Osoby (and his school attendance in place) until the new one is stored.
CREATE FUNCTION residence_state_after() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM sp_ra_pobyty(OLD.rc1, OLD.rc2);
    ELSE
        PERFORM sp_ra_pobyty(NEW.rc1, NEW.rc2);
    END IF;
    RETURN NULL;
END
$$;

CREATE FUNCTION tr_ra_tp_insteadof() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    NEW.tp_bez := coalesce(NEW.tp_bez, false);
    NEW.prvetp := coalesce(NEW.prvetp, false);
    IF NEW.prvetp THEN
        NEW.prvetpidx := CASE WHEN NEW.prvetpidx = 1 THEN 1 ELSE 0 END;
    ELSE
        NEW.prvetpidx := NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM ctp WHERE rc1 = NEW.rc1 AND rc2 = NEW.rc2) THEN
        PERFORM raise_dict_error(2543, 'Osoba je evidovaná ako cudzinec');
    END IF;
    -- The test of udf_IdAdresaTP_PP, written out: a call of the function would cost a
    -- registration more than the look-up itself.
    IF NOT NEW.tp_bez
       AND EXISTS (SELECT 1 FROM pp p
                    WHERE p.rc1 = NEW.rc1 AND p.rc2 = NEW.rc2 AND p.idadresa = NEW.idadresa
                      AND lindar_txt(p.cisbyt) = lindar_txt(NEW.cisbyt)) THEN
        PERFORM raise_dict_error(2513, 'Občan na aktuálnej adrese je prihlásený na prechodný pobyt');
    END IF;
    IF TG_OP = 'UPDATE' THEN
        NEW.datzmeny := current_date;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER tr_ra_tp_insteadofinsert BEFORE INSERT ON tp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_tp_insteadof();
CREATE TRIGGER tr_ra_tp_insteadofupdate BEFORE UPDATE ON tp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_tp_insteadof();
CREATE TRIGGER tr_ra_tp_afterdelete AFTER DELETE ON tp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();

CREATE FUNCTION tr_ra_pp_before() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF udf_idadresapp_tp(NEW.rc1, NEW.rc2, NEW.idadresa, NEW.cisbyt) IS TRUE THEN
        PERFORM raise_dict_error(2513, 'Občan na aktuálnej adrese je prihlásený na trvalý pobyt');
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER tr_ra_pp_beforeinsert BEFORE INSERT ON pp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_pp_before();
CREATE TRIGGER tr_ra_pp_beforeupdate BEFORE UPDATE ON pp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_pp_before();
CREATE TRIGGER tr_ra_pp_afterinsert AFTER INSERT ON pp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();
CREATE TRIGGER tr_ra_pp_afterupdate AFTER UPDATE ON pp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();
CREATE TRIGGER tr_ra_pp_afterdelete AFTER DELETE ON pp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();

CREATE FUNCTION tr_ra_zp_before() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tp WHERE rc1 = NEW.rc1 AND rc2 = NEW.rc2) THEN
        PERFORM raise_dict_error(2522, 'Občan s RČ ' || rc_text(NEW.rc1, NEW.rc2) || ' nie je prihlásený na TP v obci');
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER tr_ra_zp_beforeinsert BEFORE INSERT ON zp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_zp_before();
CREATE TRIGGER tr_ra_zp_beforeupdate BEFORE UPDATE ON zp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_zp_before();
CREATE TRIGGER tr_ra_zp_afterinsert AFTER INSERT ON zp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();
CREATE TRIGGER tr_ra_zp_afterupdate AFTER UPDATE ON zp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();
CREATE TRIGGER tr_ra_zp_afterdelete AFTER DELETE ON zp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();

CREATE FUNCTION tr_ra_ctp_insteadof() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF udf_tp_pp(NEW.rc1, NEW.rc2) IS TRUE THEN
        PERFORM raise_dict_error(2553, 'Občan je prihlásený na trvalý alebo prechodný pobyt');
    END IF;
    NEW.tp_bez := coalesce(NEW.tp_bez, false);
    RETURN NEW;
END
$$;

CREATE TRIGGER tr_ra_ctp_insteadofinsert BEFORE INSERT ON ctp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_ctp_insteadof();
CREATE TRIGGER tr_ra_ctp_insteadofupdate BEFORE UPDATE ON ctp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_ctp_insteadof();
CREATE TRIGGER tr_ra_ctp_afterdelete AFTER DELETE ON ctp
    FOR EACH ROW EXECUTE FUNCTION residence_state_after();

-- Osoby -------------------------------------------------------------------------------------

-- Whether the statement runs as the dictionary's owner: inside one of the owner's SECURITY
-- DEFINER functions, or in a session of the owner himself.
CREATE FUNCTION lindar_runs_as_owner() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM pg_namespace n JOIN pg_roles r ON r.oid = n.nspowner
                    WHERE n.oid = ${SCHEMA_NAME}::regnamespace AND r.rolname = current_user)
$$;

-- Set while the register's own code rewrites rows of Osoby past the person checks (the references
-- of other persons, the maintenance). Any session may set the transaction-local mark
-- lindar.osoby_self_write itself, so it counts only for statements that run as the dictionary's
-- owner: the owner's SECURITY DEFINER functions that set it (osoby_update_references,
-- sp_Udrzba_Osoby). A caller's own writes run as the caller and are always checked. The mark is
-- read first, so that the usual write does not look at the catalog.
CREATE FUNCTION osoby_self_write() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce(current_setting('lindar.osoby_self_write', true), '') = 'on'
                THEN lindar_runs_as_owner() ELSE false END
$$;

-- A person present in TP, PP or ZP is a citizen, one in cTP a foreigner; a deceased person
-- cannot come back under the same birth number. With deceased true the number of a deceased
-- person is refused first (osoby_check_deceased), so that a new person is checked in one call.
CREATE FUNCTION osoby_check_registers(rc1_new char(6), rc2_new char(4), citizen boolean,
                                      deceased boolean DEFAULT false) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    rc text := rc_text(rc1_new, rc2_new);
BEGIN
    IF deceased THEN
        IF EXISTS (SELECT 1 FROM vyradum WHERE rc1 = rc1_new AND rc2 = rc2_new) THEN
            PERFORM raise_dict_error(2531, 'Rodné číslo ' || rc || ' už existuje v evidencii zomrelých');
        END IF;
    END IF;
    IF citizen THEN
        IF EXISTS (SELECT 1 FROM ctp WHERE rc1 = rc1_new AND rc2 = rc2_new) THEN
            PERFORM raise_dict_error(2531, 'Rodné číslo ' || rc || ' už existuje v tabuľke cTP');
        END IF;
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM tp WHERE rc1 = rc1_new AND rc2 = rc2_new) THEN
        PERFORM raise_dict_error(2522, 'Rodné číslo ' || rc || ' už existuje v tabuľke TP');
    ELSIF EXISTS (SELECT 1 FROM pp WHERE rc1 = rc1_new AND rc2 = rc2_new) THEN
        PERFORM raise_dict_error(2523, 'Rodné číslo ' || rc || ' už existuje v tabuľke PP');
    ELSIF EXISTS (SELECT 1 FROM zp WHERE rc1 = rc1_new AND rc2 = rc2_new) THEN
        PERFORM raise_dict_error(2524, 'Rodné číslo ' || rc || ' už existuje v tabuľke ZP');
    END IF;
END
$$;

CREATE FUNCTION osoby_check_deceased(rc1_new char(6), rc2_new char(4)) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM vyradum WHERE rc1 = rc1_new AND rc2 = rc2_new) THEN
        PERFORM raise_dict_error(2531, 'Rodné číslo ' || rc_text(rc1_new, rc2_new) || ' už existuje v evidencii zomrelých');
    END IF;
END
$$;

-- Other persons whose father, mother or spouse has the birth number old_rc take the new number
-- and the person's current names and titles. It runs as the owner, so that its writes may pass
-- the person checks (osoby_self_write); it changes only the reference columns of those rows,
-- which the checks do not look at.
CREATE FUNCTION osoby_update_references(p osoby, old_rc1 char(6), old_rc2 char(4)) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
BEGIN
    PERFORM set_config('lindar.osoby_self_write', 'on', true);
    UPDATE osoby SET otecrc1 = p.rc1, otecrc2 = p.rc2, otecpriezv = p.priezv, otecmeno = p.meno,
                     otecrodeny = p.rodeny, otectitulpred = p.titulpred, otectitulza = p.titulza
     WHERE otecrc1 = old_rc1 AND otecrc2 = old_rc2;
    UPDATE osoby SET matkarc1 = p.rc1, matkarc2 = p.rc2, matkapriezv = p.priezv, matkameno = p.meno,
                     matkarodena = p.rodeny, matkatitulpred = p.titulpred, matkatitulza = p.titulza
     WHERE matkarc1 = old_rc1 AND matkarc2 = old_rc2;
    UPDATE osoby SET manzrc1 = p.rc1, manzrc2 = p.rc2, manzpriezv = p.priezv, manzmeno = p.meno,
                     manzrodeny = p.rodeny, manztitulpred = p.titulpred, manztitulza = p.titulza
     WHERE manzrc1 = old_rc1 AND manzrc2 = old_rc2;
    PERFORM set_config('lindar.osoby_self_write', '', true);
END
$$;

CREATE FUNCTION tr_osoby_insteadofinsert() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF osoby_self_write() THEN
        RETURN NEW;
    END IF;
    PERFORM osoby_check_registers(NEW.rc1, NEW.rc2, NEW.obcansr IS TRUE, true);
    -- A new person is seldom anybody's parent or spouse yet: one look decides whether there are
    -- references to rewrite.
    IF EXISTS (SELECT 1 FROM osoby WHERE otecrc1 = NEW.rc1 AND otecrc2 = NEW.rc2)
       OR EXISTS (SELECT 1 FROM osoby WHERE matkarc1 = NEW.rc1 AND matkarc2 = NEW.rc2)
       OR EXISTS (SELECT 1 FROM osoby WHERE manzrc1 = NEW.rc1 AND manzrc2 = NEW.rc2) THEN
        PERFORM osoby_update_references(NEW, NEW.rc1, NEW.rc2);
    END IF;
    RETURN NEW;
END
$$;

CREATE FUNCTION tr_osoby_insteadofupdate() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    renamed boolean := NEW.rc1 IS DISTINCT FROM OLD.rc1 OR NEW.rc2 IS DISTINCT FROM OLD.rc2;
BEGIN
    IF osoby_self_write() THEN
        RETURN NEW;
    END IF;
    IF renamed THEN
        PERFORM osoby_check_deceased(NEW.rc1, NEW.rc2);
        IF EXISTS (SELECT 1 FROM osoby WHERE rc1 = NEW.rc1 AND rc2 = NEW.rc2) THEN
            PERFORM raise_dict_error(2521, 'Rodné číslo ' || rc_text(NEW.rc1, NEW.rc2) || ' už existuje v tabuľke Osoby');
        END IF;
    END IF;
    -- A new birth number must be free in TP, PP and ZP; so must the number of a non-citizen.
    -- A citizen who keeps his number must not be a foreigner in cTP.
    PERFORM osoby_check_registers(NEW.rc1, NEW.rc2, NEW.obcansr IS TRUE AND NOT renamed);
    NEW.datzmeny := current_date;
    IF renamed THEN
        PERFORM osoby_update_references(NEW, OLD.rc1, OLD.rc2);
        UPDATE psd SET rc1 = NEW.rc1, rc2 = NEW.rc2 WHERE rc1 = OLD.rc1 AND rc2 = OLD.rc2;
    END IF;
    RETURN NEW;
END
$$;

CREATE FUNCTION tr_osoby_afterdelete() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM sp_deletepsd(OLD.rc1, OLD.rc2);
    RETURN NULL;
END
$$;

CREATE TRIGGER tr_osoby_insteadofinsert BEFORE INSERT ON osoby
    FOR EACH ROW EXECUTE FUNCTION tr_osoby_insteadofinsert();
CREATE TRIGGER tr_osoby_insteadofupdate BEFORE UPDATE ON osoby
    FOR EACH ROW EXECUTE FUNCTION tr_osoby_insteadofupdate();
CREATE TRIGGER tr_osoby_afterdelete AFTER DELETE ON osoby
    FOR EACH ROW EXECUTE FUNCTION tr_osoby_afterdelete();

-- Archive tables ----------------------------------------------------------------------------

-- An archived row may be corrected in everything, its key included; the change date is the one
-- given, else today, and a corrected birth number is carried into the school attendance.
CREATE FUNCTION tr_ra_vyrad_insteadofupdate() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    NEW.datzmeny := coalesce(NEW.datzmeny, current_date);
    IF NEW.rc1 IS DISTINCT FROM OLD.rc1 OR NEW.rc2 IS DISTINCT FROM OLD.rc2 THEN
        UPDATE psd SET rc1 = NEW.rc1, rc2 = NEW.rc2 WHERE rc1 = OLD.rc1 AND rc2 = OLD.rc2;
    END IF;
    RETURN NEW;
END
$$;

CREATE FUNCTION tr_ra_vyrad_afterdelete() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM sp_deletepsd(OLD.rc1, OLD.rc2);
    RETURN NULL;
END
$$;

CREATE TRIGGER tr_ra_vyradtp_insteadofupdate BEFORE UPDATE ON vyradtp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_insteadofupdate();
CREATE TRIGGER tr_ra_vyradpp_insteadofupdate BEFORE UPDATE ON vyradpp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_insteadofupdate();
CREATE TRIGGER tr_ra_vyradzp_insteadofupdate BEFORE UPDATE ON vyradzp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_insteadofupdate();
CREATE TRIGGER tr_ra_vyradum_insteadofupdate BEFORE UPDATE ON vyradum
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_insteadofupdate();
CREATE TRIGGER tr_ra_vyradtp_afterdelete AFTER DELETE ON vyradtp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_afterdelete();
CREATE TRIGGER tr_ra_vyradpp_afterdelete AFTER DELETE ON vyradpp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_afterdelete();
CREATE TRIGGER tr_ra_vyradzp_afterdelete AFTER DELETE ON vyradzp
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_afterdelete();
CREATE TRIGGER tr_ra_vyradum_afterdelete AFTER DELETE ON vyradum
    FOR EACH ROW EXECUTE FUNCTION tr_ra_vyrad_afterdelete();

-- Okr_Def -----------------------------------------------------------------------------------

-- A changed district rule asks for the database maintenance, which recomputes the districts.
CREATE FUNCTION okr_def_after() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    UPDATE ocu SET udrzba = true;
    RETURN NULL;
END
$$;

CREATE TRIGGER okr_def_afterinsert AFTER INSERT ON okr_def
    FOR EACH ROW EXECUTE FUNCTION okr_def_after();
CREATE TRIGGER okr_def_afterupdate AFTER UPDATE ON okr_def
    FOR EACH ROW EXECUTE FUNCTION okr_def_after();
CREATE TRIGGER okr_def_afterdelete AFTER DELETE ON okr_def
    FOR EACH ROW EXECUTE FUNCTION okr_def_after();
