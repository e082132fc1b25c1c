-- Users, groups and rights of one municipality.
--
-- Roles are cluster-wide, so every role of the municipality carries its prefix obec_NNNNNN:
--   groups  obec_NNNNNN:public  every user (the view right: read everything, run the read procedures)
--           obec_NNNNNN:power   the edit right (write every table, run the procedures)
--           obec_NNNNNN:admin   administrators (users, emptying, trigger switches)
--           obec_NNNNNN:backup  backup operators
--   users   obec_NNNNNN_<name in lower case>, LOGIN, the name as typed kept as the role's comment
--   obec_NNNNNN:userlist  LOGIN with the Public password, member of no group: the login dialog's
--           connection before anybody logs in; it may only run lindar_login_names()
-- The database administrator adssys owns every object. Nobody else may create objects in the
-- schema; PUBLIC gets no CONNECT, TEMP or EXECUTE. The rights follow in 41_grants.sql, which runs
-- last, so its schema-wide grants cover every object the earlier steps made; default privileges
-- cover later ones.

-- The rights on the database are one catalog row that concurrent creators would update at the
-- same time ("tuple concurrently updated"): they take turns.
SELECT pg_advisory_xact_lock(hashtext('lindar: database rights'));

-- Roles left behind by an earlier dictionary of the same municipality (its schema was dropped)
-- would otherwise carry their memberships into the new one. Roles belong to the whole server, so
-- the municipality's dictionary of another version (database lindar13 beside lindar14) shares
-- them: while any role of the municipality holds rights on objects of another database, none is
-- dropped. With KEEP_ROLES (the conversion of a dictionary of an earlier version) none is either.
-- A dropped role first loses its rights on every database.
DO $$
DECLARE
    r record;
    d record;
BEGIN
    IF ${KEEP_ROLES} OR EXISTS (
        SELECT 1 FROM pg_shdepend x JOIN pg_roles o ON o.oid = x.refobjid
         WHERE x.refclassid = 'pg_authid'::regclass AND x.dbid <> 0
           AND x.dbid <> (SELECT oid FROM pg_database WHERE datname = current_database())
           AND left(o.rolname, length(${ROLE_PREFIX}) + 1) IN (${ROLE_PREFIX} || '_', ${ROLE_PREFIX} || ':')) THEN
        RETURN;
    END IF;
    FOR r IN SELECT oid, rolname FROM pg_roles
              WHERE left(rolname, length(${ROLE_PREFIX}) + 1) IN (${ROLE_PREFIX} || '_', ${ROLE_PREFIX} || ':')
              ORDER BY rolcanlogin DESC
    LOOP
        FOR d IN SELECT DISTINCT b.datname FROM pg_shdepend x JOIN pg_database b ON b.oid = x.objid
                  WHERE x.refclassid = 'pg_authid'::regclass AND x.refobjid = r.oid
                    AND x.classid = 'pg_database'::regclass
        LOOP
            EXECUTE format('REVOKE ALL ON DATABASE %I FROM %I', d.datname, r.rolname);
        END LOOP;
        EXECUTE format('REVOKE ALL ON DATABASE %I FROM %I', current_database(), r.rolname);
        EXECUTE format('DROP ROLE %I', r.rolname);
    END LOOP;
END
$$;

-- The groups and the first users; a role the municipality already has keeps its password and
-- its memberships.
DO $$
DECLARE
    g text;
    p text := ${ROLE_PREFIX};
BEGIN
    FOREACH g IN ARRAY ARRAY['public', 'power', 'admin', 'backup'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || ':' || g) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', p || ':' || g);
        END IF;
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || '_public') THEN
        EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE %I', p || '_public', ${PUBLIC_VERIFIER}, p || ':public');
        EXECUTE format('COMMENT ON ROLE %I IS %L', p || '_public', 'Public');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || '_admin') THEN
        EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE %I, %I, %I, %I', p || '_admin', ${ADMIN_VERIFIER},
                       p || ':public', p || ':power', p || ':admin', p || ':backup');
        EXECUTE format('COMMENT ON ROLE %I IS %L', p || '_admin', 'Admin');
    END IF;
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), p || ':public');
    -- The owner may read as the view group (the query tool runs every statement as it), also where
    -- he is no superuser.
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper) THEN
        EXECUTE format('GRANT %I TO %I', p || ':public', current_user);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || ':userlist') THEN
        EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L', p || ':userlist', ${PUBLIC_VERIFIER});
    END IF;
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), p || ':userlist');
END
$$;

-- Helpers of the privileged procedures -----------------------------------------------------------

-- The role prefix of this municipality.
CREATE FUNCTION lindar_role_prefix() RETURNS text
    LANGUAGE sql IMMUTABLE
    RETURN ${ROLE_PREFIX};

-- The role of a user name of this municipality: the prefix and the name in lower case. A name is
-- a letter (with or without diacritics), then letters, digits, "_", "." or "-", as long as the
-- role's name fits the server's limit of 63 bytes (a letter with diacritics takes two). Anything
-- else is refused; the name reaches statements only as a quoted identifier.
CREATE FUNCTION lindar_user_role(UserName text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    n text := btrim(coalesce(UserName, ''));
    r text;
    room integer := 63 - octet_length(lindar_role_prefix() || '_');
BEGIN
    IF n !~ '^[[:alpha:]][[:alpha:][:digit:]_.-]*$' OR lower(n) = 'adssys' THEN
        PERFORM raise_dict_error(2554, 'Neplatné prihlasovacie meno "' || left(n, 50)
            || '": písmená (aj s diakritikou), číslice, "_", "." alebo "-", na začiatku písmeno');
    END IF;
    r := lindar_role_prefix() || '_' || lower(n);
    IF octet_length(r) > 63 THEN
        PERFORM raise_dict_error(2554, format('Prihlasovacie meno "%s" je príliš dlhé: databázový server pripúšťa '
            'najviac %s znakov bez diakritiky (znak s diakritikou sa počíta za dva)', left(n, 50), room));
    END IF;
    RETURN r;
END
$$;

-- Whether the logged-in user (not the owner a privileged procedure runs as) is the database
-- administrator or belongs to the municipality's group.
CREATE FUNCTION lindar_caller_in(grp text) RETURNS boolean
    LANGUAGE sql STABLE
    RETURN session_user = 'adssys'
        OR lindar_member((SELECT oid FROM pg_roles WHERE rolname = session_user), lindar_role_prefix() || ':' || grp);

CREATE FUNCTION lindar_require_group(grp text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT lindar_caller_in(grp) THEN
        RAISE EXCEPTION 'Na túto operáciu nemáte oprávnenie' USING ERRCODE = '42501';
    END IF;
END
$$;

-- A password arrives only as a SCRAM-SHA-256 verifier computed by the client, never in clear.
CREATE FUNCTION lindar_require_verifier(Password text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF coalesce(Password, '') !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
        PERFORM raise_dict_error(2555, 'Heslo nebolo zadané v tvare overovacieho údaja SCRAM');
    END IF;
END
$$;

-- Whether the role is itself a member of the group.
CREATE FUNCTION lindar_direct_member(user_role text, group_role text) RETURNS boolean
    LANGUAGE sql STABLE
    RETURN EXISTS (SELECT 1 FROM pg_auth_members m
                     JOIN pg_roles u ON u.oid = m.member
                     JOIN pg_roles g ON g.oid = m.roleid
                    WHERE u.rolname = user_role AND g.rolname = group_role);

-- The role of an existing user of this municipality; error 2551 when there is none.
CREATE FUNCTION lindar_existing_user(UserName text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r text;
BEGIN
    -- A name that cannot be a user's is nobody's.
    BEGIN
        SELECT rolname INTO r FROM pg_roles WHERE rolname = lindar_user_role(UserName);
    EXCEPTION WHEN SQLSTATE 'L2554' THEN
        r := NULL;
    END;
    IF r IS NULL THEN
        PERFORM raise_dict_error(2551, 'Používateľské meno ' || coalesce(UserName, '') || ' v databáze nenájdené');
    END IF;
    RETURN r;
END
$$;

-- Rights of the logged-in user -------------------------------------------------------------------
-- Replaces the reader of the procedures step: the rights come from the groups of the role that
-- logged in, and a user of another municipality gets none.

DO $$
BEGIN
    IF to_regprocedure('getuser()') IS NOT NULL THEN
        DROP FUNCTION getuser();
    END IF;
END
$$;

CREATE FUNCTION GetUser()
RETURNS TABLE (UserName char(50), IsAdmin boolean, IsBackup boolean, IsPublic boolean, IsPower boolean)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r record;
BEGIN
    IF upper(session_user) = 'ADSSYS' THEN
        RETURN QUERY SELECT 'AdsSys'::char(50), true, true, true, true;
        RETURN;
    END IF;
    SELECT x.oid, x.rolcanlogin,
           coalesce(shobj_description(x.oid, 'pg_authid'), substr(x.rolname, length(lindar_role_prefix()) + 2)) AS name
      INTO r
      FROM pg_roles x
     WHERE x.rolname = session_user AND left(x.rolname, length(lindar_role_prefix()) + 1) = lindar_role_prefix() || '_';
    IF NOT FOUND THEN
        RETURN QUERY SELECT left(session_user, 50)::char(50), false, false, false, false;
    ELSIF NOT r.rolcanlogin THEN
        RETURN QUERY SELECT r.name::char(50), false, false, false, false;
    ELSE
        RETURN QUERY SELECT r.name::char(50),
                            lindar_member(r.oid, lindar_role_prefix() || ':admin'),
                            lindar_member(r.oid, lindar_role_prefix() || ':backup'),
                            lindar_member(r.oid, lindar_role_prefix() || ':public'),
                            lindar_member(r.oid, lindar_role_prefix() || ':power');
    END IF;
END
$$;

-- User procedures ---------------------------------------------------------------------------------
-- They run as the owner (who may create roles), check the caller's group themselves and touch
-- only roles of this municipality. Every name reaches SQL text through format's %I and %L.

-- A new user: always with the view right; isEdit adds the edit and the backup right; Disabled
-- makes a user who cannot log in. isPublic is accepted as the user form sends it: every user
-- has the view right.
CREATE FUNCTION sp_CreateNewUser(UserName char(50) DEFAULT NULL, Password text DEFAULT NULL,
                                 isEdit boolean DEFAULT NULL, isPublic boolean DEFAULT NULL,
                                 Disabled boolean DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
DECLARE
    r text;
    p text := lindar_role_prefix();
BEGIN
    PERFORM lindar_require_group('admin');
    r := lindar_user_role(UserName);
    PERFORM lindar_require_verifier(Password);
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
        PERFORM raise_dict_error(2556, 'Prihlasovacie meno /konto/ "' || btrim(UserName) || '" už existuje !');
    END IF;
    EXECUTE format('CREATE ROLE %I %s PASSWORD %L IN ROLE %I', r,
                   CASE WHEN Disabled IS TRUE THEN 'NOLOGIN' ELSE 'LOGIN' END, Password, p || ':public');
    EXECUTE format('COMMENT ON ROLE %I IS %L', r, btrim(UserName));
    -- Every user changes his own password (the view group does not hold a writing routine).
    EXECUTE format('GRANT EXECUTE ON FUNCTION sp_setuserpassword(char, text) TO %I', r);
    IF isEdit IS TRUE THEN
        EXECUTE format('GRANT %I, %I TO %I', p || ':power', p || ':backup', r);
    END IF;
END
$$;

-- The version of a user's account as the user form reads and sp_UpdateUser writes it: what
-- the form shows of the role (whether it may log in, its name) and the groups it belongs to
-- directly. Every change of these changes it; NULL when there is no such user.
CREATE FUNCTION lindar_user_version(UserName text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    n text;
BEGIN
    BEGIN
        n := lindar_user_role(UserName);
    EXCEPTION WHEN SQLSTATE 'L2554' THEN
        RETURN NULL;
    END;
    RETURN (SELECT md5(concat_ws('|', r.rolcanlogin, shobj_description(r.oid, 'pg_authid'),
                                 (SELECT string_agg(g.rolname, ',' ORDER BY g.rolname)
                                    FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                                   WHERE m.member = r.oid)))
              FROM pg_roles r
             WHERE r.rolname = n);
END
$$;

-- Changes the edit right and the active flag; only differences are written. RowVer, the
-- account's version (lindar_user_version) when the form read it, refuses the change with error
-- 2590 when another administrator changed or dropped the account since; without it nothing is
-- checked.
CREATE FUNCTION sp_UpdateUser(UserName char(50) DEFAULT NULL, isEdit boolean DEFAULT NULL,
                              isPublic boolean DEFAULT NULL, Disabled boolean DEFAULT NULL,
                              RowVer text DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
DECLARE
    r text;
    p text := lindar_role_prefix();
    g text;
    can_login boolean;
BEGIN
    PERFORM lindar_require_group('admin');
    IF nullif(RowVer, '') IS NOT NULL THEN
        -- Two changes of one account wait for each other, so the second sees the first's result.
        PERFORM pg_advisory_xact_lock(hashtext('lindar_user:' || lower(btrim(UserName))));
        IF RowVer IS DISTINCT FROM lindar_user_version(UserName) THEN
            PERFORM raise_dict_error(2590, 'Záznam medzičasom zmenil iný používateľ');
        END IF;
    END IF;
    r := lindar_existing_user(UserName);
    FOREACH g IN ARRAY ARRAY[p || ':power', p || ':backup'] LOOP
        IF isEdit IS TRUE AND NOT lindar_direct_member(r, g) THEN
            EXECUTE format('GRANT %I TO %I', g, r);
        ELSIF isEdit IS NOT TRUE AND lindar_direct_member(r, g) THEN
            EXECUTE format('REVOKE %I FROM %I', g, r);
        END IF;
    END LOOP;
    SELECT rolcanlogin INTO can_login FROM pg_roles WHERE rolname = r;
    IF Disabled IS TRUE AND can_login THEN
        EXECUTE format('ALTER ROLE %I NOLOGIN', r);
    ELSIF Disabled IS NOT TRUE AND NOT can_login THEN
        EXECUTE format('ALTER ROLE %I LOGIN', r);
    END IF;
END
$$;

-- A new password, as a SCRAM verifier: an administrator sets anybody's, every user his own.
CREATE FUNCTION sp_SetUserPassword(UserName char(50) DEFAULT NULL, Password text DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
DECLARE
    r text;
BEGIN
    r := lindar_existing_user(UserName);
    IF r <> session_user THEN
        PERFORM lindar_require_group('admin');
    END IF;
    PERFORM lindar_require_verifier(Password);
    EXECUTE format('ALTER ROLE %I PASSWORD %L', r, Password);
END
$$;

CREATE FUNCTION sp_DropUser(UserName char(50) DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
DECLARE
    r text;
BEGIN
    PERFORM lindar_require_group('admin');
    r := lindar_existing_user(UserName);
    EXECUTE format('REVOKE EXECUTE ON FUNCTION sp_setuserpassword(char, text) FROM %I', r);
    EXECUTE format('DROP ROLE %I', r);
END
$$;

-- The login names offered before login: active users of this municipality and the database
-- administrator, without Public. Runs as the owner; the only routine the user-list role may run.
CREATE FUNCTION lindar_login_names()
RETURNS TABLE (Name text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
    SELECT btrim(u.Name) FROM v_Users u
     WHERE u.Logins_Disabled IS NOT TRUE AND upper(btrim(u.Name)) <> 'PUBLIC'
     ORDER BY 1
$$;

-- Trigger switches and reindexing -----------------------------------------------------------------

-- Whether any trigger of the dictionary's tables is switched off.
CREATE FUNCTION lindar_triggers_disabled() RETURNS boolean
    LANGUAGE sql STABLE
    RETURN EXISTS (SELECT 1 FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
                    WHERE c.relnamespace = ${SCHEMA_NAME}::regnamespace AND NOT t.tgisinternal
                      AND t.tgenabled = 'D');

-- Switches every trigger of the dictionary's tables; only the owner may (the procedures below).
CREATE FUNCTION lindar_switch_triggers(enable boolean) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    t text;
BEGIN
    FOR t IN SELECT DISTINCT c.relname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
              WHERE c.relnamespace = ${SCHEMA_NAME}::regnamespace AND NOT g.tgisinternal ORDER BY 1 LOOP
        EXECUTE format('ALTER TABLE %I %s TRIGGER USER', t, CASE WHEN enable THEN 'ENABLE' ELSE 'DISABLE' END);
    END LOOP;
END
$$;

CREATE FUNCTION sp_DisableTriggers() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
BEGIN
    PERFORM lindar_require_group('admin');
    PERFORM lindar_switch_triggers(false);
END
$$;

CREATE FUNCTION sp_EnableTriggers() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
BEGIN
    PERFORM lindar_require_group('power');
    PERFORM lindar_switch_triggers(true);
END
$$;

-- Rebuilds the indexes of one table of the dictionary (the client goes through them one by one).
CREATE FUNCTION sp_Reindex(TableName char(50) DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = ${SCHEMA}, pg_temp AS $$
DECLARE
    t text;
BEGIN
    PERFORM lindar_require_group('power');
    SELECT c.relname INTO t FROM pg_class c
     WHERE c.relnamespace = ${SCHEMA_NAME}::regnamespace AND c.relkind = 'r' AND c.relname = lower(btrim(TableName));
    IF t IS NULL THEN
        RAISE EXCEPTION 'Tabuľka % neexistuje', coalesce(TableName, '') USING ERRCODE = '42P01';
    END IF;
    EXECUTE format('REINDEX TABLE %I', t);
END
$$;
