-- Code-list dictionary: database properties, field-rule messages and the code-list tables with
-- their keys, indexes and comments. The tables start empty; they are filled from the seed files.
-- Runs with search_path set to the code-list schema; objects are named unqualified.

-- Database properties in the order they are set. The version (Version_Major, Version_Minor,
-- sequence 1 and 2) is written by the creator as the last step of a successful creation.
CREATE TABLE dict_properties (
    name  varchar(64) PRIMARY KEY,
    value text,
    seq   integer NOT NULL
);
COMMENT ON TABLE dict_properties IS 'Vlastnosti databázy';
COMMENT ON COLUMN dict_properties.name IS 'Názov vlastnosti';
COMMENT ON COLUMN dict_properties.value IS 'Hodnota vlastnosti';
COMMENT ON COLUMN dict_properties.seq IS 'Poradie nastavenia vlastnosti';

-- Messages shown when a rule (CHECK or NOT NULL) of a field refuses a value.
CREATE TABLE dict_rules (
    table_name text,
    field_name text,
    message    text NOT NULL,
    PRIMARY KEY (table_name, field_name)
);
COMMENT ON TABLE dict_rules IS 'Hlásenia pravidiel údajov';
COMMENT ON COLUMN dict_rules.table_name IS 'Tabuľka';
COMMENT ON COLUMN dict_rules.field_name IS 'Údaj tabuľky';
COMMENT ON COLUMN dict_rules.message IS 'Hlásenie pri porušení pravidla';

-- The table encryption password is kept without its value.
INSERT INTO dict_properties (name, value, seq) VALUES
    ('Default_Table_Path', '.\', 3),
    ('Temp_Table_Path', '.\', 4),
    ('Log_In_Required', 'True', 5),
    ('Verify_Access_Rights', 'True', 6),
    ('Encrypt_Table_Password', NULL, 7),
    ('Encrypt_New_Table', 'True', 8),
    ('Enable_Internet', 'False', 9),
    ('Internet_Security_Level', '2', 10),
    ('Max_Failed_Attempts', '5', 11),
    ('Logins_Disabled', 'False', 12),
    ('Logins_Disabled_Msg', '', 13),
    ('Comment', '', 14),
    ('User_Defined_Prop', '', 15),
    ('FTS_Delimiters', '', 16),
    ('FTS_Noise_Words', '', 17),
    ('FTS_Drop_Chars', '', 18),
    ('FTS_Conditional_Chars', '', 19),
    ('Encrypt_Indexes', 'True', 20),
    ('Query_Log_Table', '', 21),
    ('Encrypt_Communication', 'True', 22),
    ('Disable_DLL_Caching', 'False', 23);

-- PSC_OBCE
CREATE TABLE psc_obce (
    idokres char(3),
    nazpls char(50),
    psc char(6)
);
COMMENT ON TABLE psc_obce IS 'PSČ obcí podľa okresov';
COMMENT ON COLUMN psc_obce.idokres IS 'Kód okresu';
COMMENT ON COLUMN psc_obce.nazpls IS 'Názov obce alebo jej časti';
COMMENT ON COLUMN psc_obce.psc IS 'Poštové smerovacie číslo';

-- IdO_BaKe
CREATE TABLE ido_bake (
    idobce char(6),
    nazpls char(50),
    idobcepsc char(6)
);
CREATE UNIQUE INDEX ido_bake_idobce ON ido_bake (idobce) NULLS NOT DISTINCT;
CREATE INDEX ido_bake_nazobce ON ido_bake (nazpls);
COMMENT ON TABLE ido_bake IS 'Mestské časti miest s viacerými poštami';
COMMENT ON COLUMN ido_bake.idobce IS 'Kód mestskej časti';
COMMENT ON COLUMN ido_bake.nazpls IS 'Názov mestskej časti';
COMMENT ON COLUMN ido_bake.idobcepsc IS 'Kód obce, ktorý určuje PSČ';

-- Kraje
CREATE TABLE kraje (
    idkraj char(1),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazkraj char(30),
    nazsks char(24),
    nazpla char(30),
    nazska char(24),
    akr char(2),
    idobl char(1),
    nuts3 char(5)
);
CREATE UNIQUE INDEX kraje_idkraj ON kraje (idkraj) NULLS NOT DISTINCT;
COMMENT ON TABLE kraje IS 'Kraje';
COMMENT ON COLUMN kraje.idkraj IS 'Kód kraja';
COMMENT ON COLUMN kraje.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN kraje.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN kraje.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN kraje.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN kraje.nazkraj IS 'Úplný názov kraja';
COMMENT ON COLUMN kraje.nazsks IS 'Skrátený názov';
COMMENT ON COLUMN kraje.nazpla IS 'Úplný názov v angličtine';
COMMENT ON COLUMN kraje.nazska IS 'Skrátený názov v angličtine';
COMMENT ON COLUMN kraje.akr IS 'Značka kraja';
COMMENT ON COLUMN kraje.idobl IS 'Kód oblasti';
COMMENT ON COLUMN kraje.nuts3 IS 'Kód NUTS 3';

-- Obce
CREATE TABLE obce (
    idobce char(6),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(50),
    nazsks char(24),
    nazpla char(50),
    nazpln char(50),
    idokres char(3),
    idstokr char(4),
    idkraj char(1),
    idobl char(1),
    iduzobv char(3),
    idmatr char(6),
    mesto1 char(1),
    nuts5 char(12),
    id2302 char(1),
    id2303 char(1),
    id2301 char(1),
    id0021 char(1),
    psc char(6),
    idobcepsc char(6),
    CONSTRAINT obce_idobce UNIQUE NULLS NOT DISTINCT (idobce)
);
CREATE INDEX obce_nazobce ON obce (nazpls);
COMMENT ON TABLE obce IS 'Obce';
COMMENT ON COLUMN obce.idobce IS 'Kód obce';
COMMENT ON COLUMN obce.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN obce.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN obce.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN obce.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN obce.nazpls IS 'Úplný názov obce';
COMMENT ON COLUMN obce.nazsks IS 'Skrátený názov obce';
COMMENT ON COLUMN obce.nazpla IS 'Úplný názov v angličtine';
COMMENT ON COLUMN obce.nazpln IS 'Názov obce v jazyku národnostnej menšiny';
COMMENT ON COLUMN obce.idokres IS 'Kód okresu';
COMMENT ON COLUMN obce.idstokr IS 'Kód historického okresu';
COMMENT ON COLUMN obce.idkraj IS 'Kód kraja';
COMMENT ON COLUMN obce.idobl IS 'Kód oblasti';
COMMENT ON COLUMN obce.iduzobv IS 'Kód územného obvodu';
COMMENT ON COLUMN obce.idmatr IS 'Matričný úrad';
COMMENT ON COLUMN obce.mesto1 IS '„1“ mesto, „2“ obec';
COMMENT ON COLUMN obce.nuts5 IS 'Kód NUTS 5';
COMMENT ON COLUMN obce.id2302 IS 'Kód číselníka 2302';
COMMENT ON COLUMN obce.id2303 IS 'Veľkostná skupina obce (VelkObce)';
COMMENT ON COLUMN obce.id2301 IS 'Kód číselníka 2301';
COMMENT ON COLUMN obce.id0021 IS 'Kód číselníka 0021';
COMMENT ON COLUMN obce.psc IS 'Poštové smerovacie číslo';
COMMENT ON COLUMN obce.idobcepsc IS 'Kód obce, ktorý určuje PSČ';

-- Oblasti
CREATE TABLE oblasti (
    idobl char(1),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(24),
    nazpla char(24),
    akr char(2),
    nuts2 char(4)
);
CREATE UNIQUE INDEX oblasti_idobl ON oblasti (idobl) NULLS NOT DISTINCT;
COMMENT ON TABLE oblasti IS 'Oblasti';
COMMENT ON COLUMN oblasti.idobl IS 'Kód oblasti';
COMMENT ON COLUMN oblasti.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN oblasti.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN oblasti.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN oblasti.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN oblasti.nazpls IS 'Názov oblasti';
COMMENT ON COLUMN oblasti.nazpla IS 'Názov v angličtine';
COMMENT ON COLUMN oblasti.akr IS 'Značka oblasti';
COMMENT ON COLUMN oblasti.nuts2 IS 'Kód NUTS 2';

-- Okresy
CREATE TABLE okresy (
    idokres char(3),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(30),
    nazsks char(24),
    nazpla char(30),
    nazska char(24),
    akr char(2),
    nuts4 char(6),
    CONSTRAINT okresy_idokres UNIQUE NULLS NOT DISTINCT (idokres)
);
COMMENT ON TABLE okresy IS 'Okresy';
COMMENT ON COLUMN okresy.idokres IS 'Kód okresu (prvý znak je kraj)';
COMMENT ON COLUMN okresy.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN okresy.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN okresy.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN okresy.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN okresy.nazpls IS 'Úplný názov okresu';
COMMENT ON COLUMN okresy.nazsks IS 'Skrátený názov';
COMMENT ON COLUMN okresy.nazpla IS 'Úplný názov v angličtine';
COMMENT ON COLUMN okresy.nazska IS 'Skrátený názov v angličtine';
COMMENT ON COLUMN okresy.akr IS 'Značka okresu';
COMMENT ON COLUMN okresy.nuts4 IS 'Kód NUTS 4';

-- StOkresy
CREATE TABLE stokresy (
    idstokr char(4),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(40),
    nazsks char(24),
    nazpla char(40),
    nazska char(24)
);
CREATE UNIQUE INDEX stokresy_idstokr ON stokresy (idstokr) NULLS NOT DISTINCT;
COMMENT ON TABLE stokresy IS 'Historické okresy';
COMMENT ON COLUMN stokresy.idstokr IS 'Kód historického okresu';
COMMENT ON COLUMN stokresy.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN stokresy.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN stokresy.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN stokresy.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN stokresy.nazpls IS 'Úplný názov';
COMMENT ON COLUMN stokresy.nazsks IS 'Skrátený názov';
COMMENT ON COLUMN stokresy.nazpla IS 'Úplný názov v angličtine';
COMMENT ON COLUMN stokresy.nazska IS 'Skrátený názov v angličtine';

-- UzObv
CREATE TABLE uzobv (
    iduzobv char(3),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(24),
    pozn char(50)
);
CREATE UNIQUE INDEX uzobv_iduzobv ON uzobv (iduzobv) NULLS NOT DISTINCT;
COMMENT ON TABLE uzobv IS 'Územné obvody';
COMMENT ON COLUMN uzobv.iduzobv IS 'Kód územného obvodu';
COMMENT ON COLUMN uzobv.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN uzobv.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN uzobv.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN uzobv.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN uzobv.nazpls IS 'Názov územného obvodu';
COMMENT ON COLUMN uzobv.pozn IS 'Poznámka';

-- VelkObce
CREATE TABLE velkobce (
    id2303 char(1),
    popis char(30)
);
CREATE UNIQUE INDEX velkobce_id2303 ON velkobce (id2303) NULLS NOT DISTINCT;
COMMENT ON TABLE velkobce IS 'Veľkostné skupiny obcí';
COMMENT ON COLUMN velkobce.id2303 IS 'Kód veľkostnej skupiny';
COMMENT ON COLUMN velkobce.popis IS 'Popis skupiny';

-- POSTY
CREATE TABLE posty (
    psc char(6),
    dposta char(37),
    posta char(20)
);
CREATE UNIQUE INDEX posty_psc ON posty (psc) NULLS NOT DISTINCT;
COMMENT ON TABLE posty IS 'Pošty podľa PSČ';
COMMENT ON COLUMN posty.psc IS 'Poštové smerovacie číslo';
COMMENT ON COLUMN posty.dposta IS 'Dodávacia pošta';
COMMENT ON COLUMN posty.posta IS 'Pošta';

-- IdObcPSC
CREATE TABLE idobcpsc (
    idobcepsc char(6),
    psc char(6),
    CONSTRAINT idobcpsc_idobce_psc UNIQUE NULLS NOT DISTINCT (idobcepsc, psc)
);
COMMENT ON TABLE idobcpsc IS 'PSČ jednotlivých poštových kódov obcí';
COMMENT ON COLUMN idobcpsc.idobcepsc IS 'Kód obce, ktorý určuje PSČ';
COMMENT ON COLUMN idobcpsc.psc IS 'Poštové smerovacie číslo';

-- KatUz
CREATE TABLE katuz (
    idku char(6),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(30),
    nazsks char(24),
    id0041 char(4),
    idobce char(6),
    CONSTRAINT katuz_idku_rule CHECK (idku COLLATE "C" BETWEEN '600010' AND '999999')
);
CREATE UNIQUE INDEX katuz_idku ON katuz (idku) NULLS NOT DISTINCT;
COMMENT ON TABLE katuz IS 'Katastrálne územia';
COMMENT ON COLUMN katuz.idku IS 'Kód katastrálneho územia';
COMMENT ON COLUMN katuz.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN katuz.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN katuz.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN katuz.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN katuz.nazpls IS 'Úplný názov';
COMMENT ON COLUMN katuz.nazsks IS 'Skrátený názov';
COMMENT ON COLUMN katuz.id0041 IS 'Kód číselníka 0041';
COMMENT ON COLUMN katuz.idobce IS 'Kód obce';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('katuz', 'idku', 'Neplatná hodnota údaja IdKU');

-- PSC_ULICE
CREATE TABLE psc_ulice (
    idobcepsc char(6),
    obec char(50),
    ulica char(30),
    psc char(6)
);
COMMENT ON TABLE psc_ulice IS 'PSČ podľa ulíc';
COMMENT ON COLUMN psc_ulice.idobcepsc IS 'Kód obce, ktorý určuje PSČ';
COMMENT ON COLUMN psc_ulice.obec IS 'Obec';
COMMENT ON COLUMN psc_ulice.ulica IS 'Ulica';
COMMENT ON COLUMN psc_ulice.psc IS 'Poštové smerovacie číslo';

-- StatyOSN
CREATE TABLE statyosn (
    idstat char(3),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(70),
    nazsks char(24),
    nazpla char(70),
    nazska char(24),
    pozn char(2)
);
CREATE UNIQUE INDEX statyosn_idx_idstat ON statyosn (idstat) NULLS NOT DISTINCT;
CREATE INDEX statyosn_idx_nazstat ON statyosn (nazsks);
COMMENT ON TABLE statyosn IS 'Štáty OSN';
COMMENT ON COLUMN statyosn.idstat IS 'Číselný kód štátu';
COMMENT ON COLUMN statyosn.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN statyosn.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN statyosn.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN statyosn.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN statyosn.nazpls IS 'Úplný názov štátu';
COMMENT ON COLUMN statyosn.nazsks IS 'Skrátený názov';
COMMENT ON COLUMN statyosn.nazpla IS 'Úplný názov v angličtine';
COMMENT ON COLUMN statyosn.nazska IS 'Skrátený názov v angličtine';
COMMENT ON COLUMN statyosn.pozn IS 'Poznámka';

-- cis0056
CREATE TABLE cis0056 (
    kodpol char(3),
    datzp char(10),
    datkp char(10),
    datzar char(10),
    datakt char(10),
    nazpls char(144),
    nazsks char(24),
    nazpla char(144),
    nazska char(24),
    nazpln char(144),
    nazskn char(24),
    pozn char(255),
    nazvyst char(255),
    CONSTRAINT cis0056_idx_kodpol UNIQUE NULLS NOT DISTINCT (kodpol)
);
CREATE INDEX cis0056_idx_nazpls ON cis0056 (nazpls);
COMMENT ON TABLE cis0056 IS 'Štatistický číselník 0056';
COMMENT ON COLUMN cis0056.kodpol IS 'Kód položky';
COMMENT ON COLUMN cis0056.datzp IS 'Dátum, od ktorého položka platí';
COMMENT ON COLUMN cis0056.datkp IS 'Dátum, do ktorého položka platila';
COMMENT ON COLUMN cis0056.datzar IS 'Dátum zaradenia položky';
COMMENT ON COLUMN cis0056.datakt IS 'Dátum poslednej aktualizácie položky';
COMMENT ON COLUMN cis0056.nazpls IS 'Úplný názov';
COMMENT ON COLUMN cis0056.nazsks IS 'Skrátený názov';
COMMENT ON COLUMN cis0056.nazpla IS 'Úplný názov v angličtine';
COMMENT ON COLUMN cis0056.nazska IS 'Skrátený názov v angličtine';
COMMENT ON COLUMN cis0056.nazpln IS 'Úplný názov v jazyku menšiny';
COMMENT ON COLUMN cis0056.nazskn IS 'Skrátený názov v jazyku menšiny';
COMMENT ON COLUMN cis0056.pozn IS 'Poznámka';
COMMENT ON COLUMN cis0056.nazvyst IS 'Vysvetlivka';

-- skoly
CREATE TABLE skoly (
    eduid char(9),
    snazov char(23),
    nazov char(120),
    obec char(25),
    ulica char(25),
    psc char(5),
    kodsko char(9),
    druhsk char(3),
    idobce char(6),
    CONSTRAINT skoly_kodsko UNIQUE NULLS NOT DISTINCT (kodsko)
);
COMMENT ON TABLE skoly IS 'Školy a školské zariadenia';
COMMENT ON COLUMN skoly.eduid IS 'Identifikátor EDUID';
COMMENT ON COLUMN skoly.snazov IS 'Skrátený názov školy';
COMMENT ON COLUMN skoly.nazov IS 'Úplný názov školy';
COMMENT ON COLUMN skoly.obec IS 'Obec';
COMMENT ON COLUMN skoly.ulica IS 'Ulica';
COMMENT ON COLUMN skoly.psc IS 'PSČ';
COMMENT ON COLUMN skoly.kodsko IS 'Kód školy';
COMMENT ON COLUMN skoly.druhsk IS 'Druh školy';
COMMENT ON COLUMN skoly.idobce IS 'Kód obce';
