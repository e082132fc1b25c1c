-- Access to the code-list dictionary: every role that may connect reads the code lists (the
-- municipalities' users read them through their views and pick lists); only the owner (the
-- database administrator) writes them. Nobody gets CONNECT through PUBLIC, whoever made the
-- database: only the code lists' user Public and the municipalities' groups are granted it. The
-- code-list login role is created, or on a cluster where it already exists, given its login and
-- the new password verifier.

-- The rights on the database are one catalog row that concurrent creators would update at the
-- same time ("tuple concurrently updated"): they take turns.
SELECT pg_advisory_xact_lock(hashtext('lindar: database rights'));

REVOKE ALL ON DATABASE ${DATABASE} FROM PUBLIC;
REVOKE ALL ON SCHEMA ${SCHEMA} FROM PUBLIC;
GRANT USAGE ON SCHEMA ${SCHEMA} TO PUBLIC;

GRANT SELECT ON psc_obce TO PUBLIC;
GRANT SELECT ON ido_bake TO PUBLIC;
GRANT SELECT ON kraje TO PUBLIC;
GRANT SELECT ON obce TO PUBLIC;
GRANT SELECT ON oblasti TO PUBLIC;
GRANT SELECT ON okresy TO PUBLIC;
GRANT SELECT ON stokresy TO PUBLIC;
GRANT SELECT ON uzobv TO PUBLIC;
GRANT SELECT ON velkobce TO PUBLIC;
GRANT SELECT ON posty TO PUBLIC;
GRANT SELECT ON idobcpsc TO PUBLIC;
GRANT SELECT ON katuz TO PUBLIC;
GRANT SELECT ON psc_ulice TO PUBLIC;
GRANT SELECT ON statyosn TO PUBLIC;
GRANT SELECT ON cis0056 TO PUBLIC;
GRANT SELECT ON skoly TO PUBLIC;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ${PUBLIC_ROLE_NAME}) THEN
        CREATE ROLE ${PUBLIC_ROLE} LOGIN PASSWORD ${PUBLIC_VERIFIER};
    ELSE
        ALTER ROLE ${PUBLIC_ROLE} LOGIN PASSWORD ${PUBLIC_VERIFIER};
    END IF;
END
$$;

GRANT CONNECT ON DATABASE ${DATABASE} TO ${PUBLIC_ROLE};
