-- Rights of one municipality's roles on its dictionary (the roles come from 40_users.sql). The
-- creator runs this script last; the conversion of a dictionary of an earlier version runs it
-- again after adding that version's objects. Every grant may be given twice.

SELECT pg_advisory_xact_lock(hashtext('lindar: database rights'));

-- Rights ------------------------------------------------------------------------------------------
-- Every routine is granted by name, from the lists below; a routine no list names goes to the
-- writers (so does any routine created later, by default privilege):
--   viewers (:public)   the routines that only read: the functions the views and the programs'
--                       reads call, and the read procedures. None of them writes, takes a lock
--                       beyond reading or acts outside its statement, so whatever a viewer runs
--                       (the query tool runs every statement as this group) never holds a lock a
--                       clerk's write, a backup, a restore or the maintenance waits for. A
--                       routine that writes or locks (Get_New_Stahov_PorCis, fc_RA_Narodenie,
--                       the procedures) must never join this list.
--   administrators      the user administration, emptying, the trigger switch, the restore.
--   each user's role    sp_SetUserPassword: every user changes his own password (it writes, so
--                       the view group does not hold it; sp_CreateNewUser grants it to a new user).
--   the user list       lindar_login_names.
--   nobody              lindar_switch_triggers (only the owner's procedures call it).
--   writers (:power, :admin)  every other routine.

REVOKE ALL ON DATABASE ${DATABASE} FROM PUBLIC;
REVOKE ALL ON SCHEMA ${SCHEMA} FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA ${SCHEMA} FROM PUBLIC;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA ${SCHEMA} FROM PUBLIC;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA ${SCHEMA} FROM PUBLIC;
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

DO $$
DECLARE
    p text := ${ROLE_PREFIX};
    s text := ${SCHEMA_NAME};
    viewer text := quote_ident(${ROLE_PREFIX} || ':public');
    writers text := quote_ident(${ROLE_PREFIX} || ':power') || ', ' || quote_ident(${ROLE_PREFIX} || ':admin');
    f record;
    u record;
    cols text;
BEGIN
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %s, %s', s, viewer, writers);
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, p || ':userlist');

    -- Everybody reads every table and view; the editors write them, the school attendance
    -- (PSD) column by column.
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %s', s, viewer);
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %s', s, writers);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %s', s, writers);
    EXECUTE format('REVOKE UPDATE ON psd FROM %s', writers);
    SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO cols
      FROM pg_attribute WHERE attrelid = 'psd'::regclass AND attnum > 0 AND NOT attisdropped;
    EXECUTE format('GRANT UPDATE (%s) ON psd TO %s', cols, writers);

    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO %s', s, viewer);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT INSERT, UPDATE, DELETE ON TABLES TO %s', s, writers);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT EXECUTE ON FUNCTIONS TO %s', s, writers);

    FOR f IN SELECT x.oid::regprocedure AS sig, lower(x.proname) AS name
               FROM pg_proc x
              WHERE x.pronamespace = s::regnamespace AND x.prokind IN ('f', 'p')
                AND x.prorettype <> 'trigger'::regtype
    LOOP
        IF f.name IN ('sp_createnewuser', 'sp_updateuser', 'sp_dropuser', 'sp_disabletriggers', 'emptytables',
                      'sp_setidcisdomu', 'sp_restorebegin', 'sp_restoreend') THEN
            EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f.sig, p || ':admin');
        ELSIF f.name IN (
                -- the read procedures
                'getuser', 'getadresa', 'getobcantp', 'getobcanpp', 'getobcanzp', 'getobcan', 'getpocty',
                'getvyradtp', 'getvyradum', 'getvyradpp', 'getvyradzp', 'getobcanctp', 'getdanovnik',
                -- functions of the views and of the clients' SQL
                'aktobec', 'aktokres', 'budova_katuz', 'budova_ulica', 'castobce_obec', 'celemeno', 'cor_zn',
                'curdate', 'dayofmonth', 'dovodtext', 'iif', 'month', 'obec_men', 'ocu_idadresa', 'ocu_mensiny',
                'ocu_obec', 'ocu_okres', 'pohlavietext', 'rc', 'rodstavtext', 'titul', 'ul_cdomu_corien',
                'ul_cor', 'ulcob_cdomu_corien', 'vchody', 'vek', 'vzdeltext', 'year',
                'udf_adresa', 'udf_cisbytint', 'udf_cisorienint', 'udf_cisorienzn', 'udf_idadresapp_tp',
                'udf_idadresatp_pp', 'udf_najstarsi_pp', 'udf_najstarsi_tp', 'udf_najstarsi_tp_pp', 'udf_okrsok',
                'udf_strtoint', 'udf_tp_pp', 'udf_ulicacastobce', 'udf_zastupca',
                'lindar_adresa_tlac', 'lindar_digits_int', 'lindar_house_part', 'lindar_num',
                'lindar_obyv512_counts', 'lindar_orien_text', 'lindar_orig', 'lindar_parity_allowed',
                'lindar_part_or_obec', 'lindar_trpor', 'lindar_txt', 'lindar_zastupca',
                -- the dictionary's checks, errors and rights
                'dict_version', 'rc_text', 'raise_dict_error', 'osoby_check_registers', 'osoby_check_deceased',
                'osoby_self_write', 'lindar_runs_as_owner', 'lindar_member', 'lindar_role_prefix',
                'lindar_user_role', 'lindar_existing_user', 'lindar_direct_member', 'lindar_caller_in',
                'lindar_require_group', 'lindar_require_verifier', 'lindar_triggers_disabled') THEN
            EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s', f.sig, viewer);
        ELSIF f.name = 'sp_setuserpassword' THEN
            FOR u IN SELECT rolname FROM pg_roles WHERE left(rolname, length(p) + 1) = p || '_' LOOP
                EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f.sig, u.rolname);
            END LOOP;
        ELSIF f.name IN ('lindar_switch_triggers', 'lindar_login_names') THEN
            NULL;
        ELSE
            EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s', f.sig, writers);
        END IF;
    END LOOP;
    EXECUTE format('GRANT EXECUTE ON FUNCTION lindar_login_names() TO %I', p || ':userlist');
END
$$;
