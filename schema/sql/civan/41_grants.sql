-- Rights of one municipality's roles on its dictionary (the roles come from 40_users.sql). The
-- creator runs this script last; the conversion of a dictionary of an earlier version runs it
-- again after adding that version's objects. Every grant may be given twice.

SELECT pg_advisory_xact_lock(hashtext('lindar: database rights'));

-- Rights ------------------------------------------------------------------------------------------
-- Procedures are the routines named sp_..., Get<Name> and EmptyTables; every other routine is a
-- function (udf_..., Vek, CeleMeno, OcU_..., Get_New_..., the lindar_ helpers).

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
        ELSIF f.name IN ('getuser', 'getadresa', 'getobcantp', 'getobcanpp', 'getobcanzp', 'getobcan', 'getpocty',
                         'getvyradtp', 'getvyradum', 'getvyradpp', 'getvyradzp', 'getobcanctp', 'getdanovnik',
                         'sp_setuserpassword')
              OR (f.name NOT LIKE 'sp\_%' AND f.name !~ '^get[a-z]' AND f.name <> 'emptytables') THEN
            EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s', f.sig, viewer);
        ELSE
            EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s', f.sig, writers);
        END IF;
    END LOOP;
    EXECUTE format('GRANT EXECUTE ON FUNCTION lindar_login_names() TO %I', p || ':userlist');
END
$$;
