-- Raises a municipality's dictionary from version 1.3 to 1.4. Runs on the dictionary's search
-- path inside the caller's transaction, only on a dictionary at 1.3. A line "\include <script>"
-- stands for the creator's own script of that name, so every object has one definition.

-- 1. The population counts come from the residence flags of the persons.
DROP FUNCTION GetPocty();
CREATE FUNCTION GetPocty()
    RETURNS TABLE (TP integer,
             PP integer,
             TPP integer,
             cTP integer)
    LANGUAGE sql STABLE
    SET search_path = ${SCHEMA}, linktokodrix
AS $$
    SELECT (SELECT count(*) FROM Osoby o WHERE o.TP)::integer,
           (SELECT count(*) FROM Osoby o WHERE o.PP)::integer,
           ((SELECT count(*) FROM Osoby o WHERE o.TP)
            + (SELECT count(*) FROM PP p JOIN Osoby o ON o.RC1 = p.RC1 AND o.RC2 = p.RC2
                WHERE o.TP IS NOT TRUE))::integer,
           (SELECT count(*) FROM cTP c)::integer
$$;

-- 2. A temporary residence may be open-ended.
ALTER TABLE pp ALTER COLUMN pp_do DROP NOT NULL;

-- 3. The persons' view, replaced in place: the views built on it stay.
CREATE OR REPLACE VIEW v_LD_Osoby AS
SELECT o.RC1, o.RC2, o.TitulPred, o.Meno, o.Priezv, o.TitulZa, o.Rodeny,
       CeleMeno(o.Priezv, o.Meno, o.TitulPred, o.TitulZa, 3) AS Pr_Meno, o.DatNar, o.TP, o.PP, o.ZP
  FROM Osoby o;

-- 4. The address functions and the view of persons with their addresses.
\include :/sql/civan/11_functions_v14.sql
\include :/sql/civan/21_views_v14.sql

-- 5. The rights of a version 1.4 dictionary, the new functions included.
\include :/sql/civan/41_grants.sql

-- 6. The version, last: a script that fails before this point leaves the dictionary at 1.3.
DELETE FROM dict_properties WHERE name IN ('Version_Major', 'Version_Minor');
INSERT INTO dict_properties (name, value, seq) VALUES ('Version_Major', '1', 1), ('Version_Minor', '4', 2);
