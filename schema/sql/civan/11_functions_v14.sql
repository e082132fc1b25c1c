-- Address texts and house numbers from text, the functions that version 1.4 of the dictionary
-- added. The creator runs this script after the other functions; the conversion of a version 1.3
-- dictionary runs it again.

CREATE FUNCTION udf_UlicaCastObce(Ulica text, CastObce text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN lindar_txt(Ulica) <> '' THEN lindar_txt(Ulica) ELSE lindar_txt(CastObce) END;

-- One-line address. A house or orientation number of 0 counts as missing.
CREATE FUNCTION udf_Adresa(Obec text, CastObce text, Ulica text, CisDomu integer, CisOrien integer,
                           CisOrienZn text, CisByt text, PSC text) RETURNS varchar(150)
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN left(btrim(
        CASE WHEN udf_UlicaCastObce(Ulica, CastObce) <> ''
             THEN udf_UlicaCastObce(Ulica, CastObce) || ' '
                  || lindar_house_part(nullif(CisDomu, 0), nullif(CisOrien, 0), CisOrienZn, CisByt)
                  || ', ' || lindar_txt(Obec)
             ELSE lindar_txt(Obec) || ' '
                  || lindar_house_part(nullif(CisDomu, 0), nullif(CisOrien, 0), CisOrienZn, CisByt)
        END
        || CASE WHEN lindar_txt(PSC) <> '' THEN ', ' || lindar_txt(PSC) ELSE '' END), 150);

-- All digits of the trimmed text (a leading 0 skipped), joined.
CREATE FUNCTION udf_CisBytInt(CisByt text) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN lindar_digits_int(
        CASE WHEN left(btrim(CisByt), 1) BETWEEN '1' AND '9' THEN left(btrim(CisByt), 1) ELSE '' END
        || regexp_replace(substr(btrim(CisByt), 2), '[^0-9]', '', 'g'));

CREATE FUNCTION udf_CisOrienInt(CisOrien text) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN udf_CisBytInt(CisOrien);

-- The text from its first non-digit character on: "12a" gives "a".
CREATE FUNCTION udf_CisOrienZn(CisOrien text) RETURNS varchar(5)
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN lindar_txt(substring(btrim(CisOrien) FROM '[^0-9].*$'));
