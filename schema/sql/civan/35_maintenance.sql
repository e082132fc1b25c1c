-- Maintenance procedures: repair of the person table, electoral districts of the addresses,
-- emptying the dictionary before a restore, and the municipality code of the office row.

-- Sets every person's residence flags from the rows that exist and trims the names; then removes
-- the persons left without any residence. The bulk form of the residence-state rule; like the
-- rule it writes the person rows past the card's checks, so it runs as the owner (the mark of
-- osoby_self_write counts only for him) and only for the power group.
CREATE FUNCTION sp_Udrzba_Osoby() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, linktokodrix, pg_temp AS $$
BEGIN
    PERFORM lindar_require_group('power');
    PERFORM set_config('lindar.osoby_self_write', 'on', true);
    UPDATE Osoby o
       SET TP = v.TP_Je, PP = v.PP_Je, ZP = v.ZP_Je, cTP = v.cTP_Je,
           Priezv = btrim(v.Priezv), Meno = btrim(v.Meno)
      FROM v_TP_PP_ZP_Je v
     WHERE v.RC1 = o.RC1 AND v.RC2 = o.RC2
       AND (o.TP IS DISTINCT FROM v.TP_Je OR o.PP IS DISTINCT FROM v.PP_Je
            OR o.ZP IS DISTINCT FROM v.ZP_Je OR o.cTP IS DISTINCT FROM v.cTP_Je
            OR o.Priezv::text <> btrim(o.Priezv) OR o.Meno::text <> btrim(o.Meno));
    PERFORM set_config('lindar.osoby_self_write', '', true);
    DELETE FROM Osoby
     WHERE TP IS NOT TRUE AND PP IS NOT TRUE AND ZP IS NOT TRUE AND cTP IS NOT TRUE;
END
$$;

-- With districts computed (OkrskyDef 0 or 1) every address's district is cleared, so that the
-- address triggers assign it again; districts typed on the addresses (2) stay.
CREATE FUNCTION sp_Okrsky_Def() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF coalesce((SELECT OkrskyDef FROM OcU LIMIT 1), 0) < 2 THEN
        UPDATE Adresy SET Okrsok = NULL;
    END IF;
END
$$;

-- Sets the municipality code of the office row, or makes the row.
CREATE FUNCTION sp_UPSERT_OcU(IdObce char(6) DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM OcU) THEN
        UPDATE OcU SET KodObce = sp_UPSERT_OcU.IdObce;
    ELSE
        INSERT INTO OcU (KodObce) VALUES (sp_UPSERT_OcU.IdObce);
    END IF;
END
$$;

-- Empties every table before a restore. It runs as the owner (emptying needs it) and only for
-- the admin group. One TRUNCATE of all the tables together: the references among them need no
-- row-by-row checks, and a failure leaves every table as it was.
CREATE FUNCTION EmptyTables(OUT OK boolean)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
BEGIN
    PERFORM lindar_require_group('admin');
    TRUNCATE TABLE psd, vyradzp, vyradum, vyradtp, vyradpp, vpreukaz, okr_def, okrsky, ctp, zp, pp, budovy,
                   tp, adresy, ulice, castiobc, ocu, osoby;
    OK := true;
END
$$;

-- A restore writes the emptied register without row-by-row reference checks and then checks every
-- reference of the dictionary at once, in the same transaction. sp_RestoreBegin switches the checks
-- off for the rest of the transaction only (session_replication_role, which only the owner may
-- set) and only while every table is empty, that is right after EmptyTables; sp_RestoreEnd checks
-- each foreign key of the dictionary over all its rows, fails like a refused row (23503) on the
-- first reference without its row, and switches the checks on again. Both only for the admin group.
CREATE FUNCTION sp_RestoreBegin() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
BEGIN
    PERFORM lindar_require_group('admin');
    IF EXISTS (SELECT 1 FROM osoby) OR EXISTS (SELECT 1 FROM ocu) OR EXISTS (SELECT 1 FROM castiobc)
       OR EXISTS (SELECT 1 FROM ulice) OR EXISTS (SELECT 1 FROM adresy) OR EXISTS (SELECT 1 FROM tp)
       OR EXISTS (SELECT 1 FROM budovy) OR EXISTS (SELECT 1 FROM pp) OR EXISTS (SELECT 1 FROM zp)
       OR EXISTS (SELECT 1 FROM ctp) OR EXISTS (SELECT 1 FROM psd) OR EXISTS (SELECT 1 FROM okrsky)
       OR EXISTS (SELECT 1 FROM okr_def) OR EXISTS (SELECT 1 FROM vpreukaz) OR EXISTS (SELECT 1 FROM vyradpp)
       OR EXISTS (SELECT 1 FROM vyradtp) OR EXISTS (SELECT 1 FROM vyradum) OR EXISTS (SELECT 1 FROM vyradzp) THEN
        RAISE EXCEPTION 'Obnova môže začať len v prázdnej databáze' USING ERRCODE = '55000';
    END IF;
    PERFORM set_config('session_replication_role', 'replica', true);
END
$$;

CREATE FUNCTION sp_RestoreEnd() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
DECLARE
    c record;
    orphan boolean;
BEGIN
    PERFORM lindar_require_group('admin');
    FOR c IN
        SELECT k.conname, k.conrelid::regclass AS child, k.confrelid::regclass AS parent,
               (SELECT relname FROM pg_class WHERE oid = k.conrelid) AS child_name,
               (SELECT string_agg(format('p.%I = c.%I', pa.attname, ca.attname), ' AND ')
                  FROM unnest(k.conkey, k.confkey) AS u(ck, pk)
                  JOIN pg_attribute ca ON ca.attrelid = k.conrelid AND ca.attnum = u.ck
                  JOIN pg_attribute pa ON pa.attrelid = k.confrelid AND pa.attnum = u.pk) AS matches,
               (SELECT string_agg(format('c.%I IS NOT NULL', ca.attname), ' AND ')
                  FROM unnest(k.conkey) AS u(ck)
                  JOIN pg_attribute ca ON ca.attrelid = k.conrelid AND ca.attnum = u.ck) AS complete
          FROM pg_constraint k
         WHERE k.contype = 'f' AND k.connamespace = ${SCHEMA_NAME}::regnamespace
         ORDER BY k.conname
    LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s c WHERE %s AND NOT EXISTS (SELECT 1 FROM %s p WHERE %s))',
                       c.child, c.complete, c.parent, c.matches) INTO orphan;
        IF orphan THEN
            RAISE EXCEPTION 'insert or update on table "%" violates foreign key constraint "%"', c.child_name, c.conname
                USING ERRCODE = '23503', CONSTRAINT = c.conname, TABLE = c.child_name;
        END IF;
    END LOOP;
    PERFORM set_config('session_replication_role', 'origin', true);
END
$$;

-- After a restore the numbering of building cards goes on past the highest restored card. Only
-- the owner may move the identity, so it runs as the owner and only for the admin group.
CREATE FUNCTION sp_SetIdCisDomu() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
BEGIN
    PERFORM lindar_require_group('admin');
    PERFORM setval(pg_get_serial_sequence('budovy', 'idcisdomu'),
                   coalesce((SELECT max(IdCisDomu) FROM Budovy), 0) + 1, false);
END
$$;
