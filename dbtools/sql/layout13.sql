-- A municipality's dictionary as version 1.3 laid it out, made from the one version 1.4 creates:
-- the field PP_Do of PP is required, the address functions and the view of persons with their
-- addresses do not exist yet, and the version is 1.3. Everything else (tables, fields, keys,
-- GetPocty, v_LD_Osoby, users and rights) is as version 1.4 creates it.
-- Runs on the dictionary's search path inside the caller's transaction.

DROP VIEW v_Osoby_Adresy;
DROP FUNCTION udf_Adresa(text, text, text, integer, integer, text, text, text);
DROP FUNCTION udf_UlicaCastObce(text, text);
DROP FUNCTION udf_CisOrienInt(text);
DROP FUNCTION udf_CisOrienZn(text);
DROP FUNCTION udf_CisBytInt(text);

ALTER TABLE pp ALTER COLUMN pp_do SET NOT NULL;

DELETE FROM dict_properties WHERE name IN ('Version_Major', 'Version_Minor');
INSERT INTO dict_properties (name, value, seq) VALUES ('Version_Major', '1', 1), ('Version_Minor', '3', 2);
