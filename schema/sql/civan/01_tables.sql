-- Inhabitants dictionary of one municipality: database properties, field-rule messages and the
-- register's tables with their keys, indexes, field rules and comments.
-- Runs with search_path set to the municipality's schema; objects are named unqualified.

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

-- OcU
CREATE TABLE ocu (
    kodobce char(6) NOT NULL,
    vobci char(50),
    starosta char(50),
    vybavuje char(50),
    adresaok boolean DEFAULT false,
    idadresa integer DEFAULT 0,
    okrskydef smallint DEFAULT 0,
    obyv512_od char(4) DEFAULT '2012',
    mensiny boolean,
    nazovmen char(50),
    vobcimen char(50),
    bytcislo boolean,
    udrzba boolean DEFAULT true,
    skocis boolean NOT NULL DEFAULT true,
    skonazt smallint NOT NULL DEFAULT 0,
    kodskoz char(9),
    skocudzb boolean DEFAULT true,
    obyv512deti_od char(4) DEFAULT '2016',
    version_major smallint,
    version_minor smallint,
    CONSTRAINT ocu_okrskydef_rule CHECK (okrskydef BETWEEN 0 AND 3),
    CONSTRAINT ocu_obyv512_od_rule CHECK (obyv512_od COLLATE "C" >= '2012'),
    CONSTRAINT ocu_skonazt_rule CHECK (skonazt BETWEEN 0 AND 1),
    CONSTRAINT ocu_obyv512deti_od_rule CHECK (obyv512deti_od COLLATE "C" >= '2012'),
    CONSTRAINT ocu_kodobce PRIMARY KEY (kodobce)
);
CREATE INDEX ocu_idadresa ON ocu (idadresa);
COMMENT ON TABLE ocu IS 'Údaje obecného úradu (jeden záznam)';
COMMENT ON COLUMN ocu.kodobce IS 'Kód obce';
COMMENT ON COLUMN ocu.vobci IS 'Názov obce v tvare „v obci“';
COMMENT ON COLUMN ocu.starosta IS 'Starosta obce';
COMMENT ON COLUMN ocu.vybavuje IS 'Pracovník uvádzaný na dokladoch';
COMMENT ON COLUMN ocu.adresaok IS 'Adresa úradu je zadaná';
COMMENT ON COLUMN ocu.idadresa IS 'Adresa obecného úradu (Adresy.IdAdresa); sem sa zapisujú pobyty bez adresy';
COMMENT ON COLUMN ocu.okrskydef IS 'Spôsob priradenia volebného okrsku adresám';
COMMENT ON COLUMN ocu.obyv512_od IS 'Rok, od ktorého sa ponúka hlásenie o sťahovaní (Obyv 5-12)';
COMMENT ON COLUMN ocu.mensiny IS 'Obec používa jazyk národnostnej menšiny';
COMMENT ON COLUMN ocu.nazovmen IS 'Názov obce v jazyku menšiny';
COMMENT ON COLUMN ocu.vobcimen IS 'Názov obce v tvare „v obci“ v jazyku menšiny';
COMMENT ON COLUMN ocu.bytcislo IS 'Čísla bytov obsahujú iba číslice a triedia sa ako čísla';
COMMENT ON COLUMN ocu.udrzba IS 'Je potrebná údržba databázy';
COMMENT ON COLUMN ocu.skocis IS 'Školy sa vyberajú najprv z číselníka škôl';
COMMENT ON COLUMN ocu.skonazt IS 'Preferovaný tvar názvu školy: 0 skrátený, 1 úplný';
COMMENT ON COLUMN ocu.kodskoz IS 'Kód spádovej základnej školy';
COMMENT ON COLUMN ocu.skocudzb IS 'Do evidencie školskej dochádzky sa zahŕňajú aj cudzinci';
COMMENT ON COLUMN ocu.obyv512deti_od IS 'Rok, od ktorého sa do hlásenia o sťahovaní zahŕňajú deti narodené v cudzine';
COMMENT ON COLUMN ocu.version_major IS 'Hlavné číslo verzie databázy';
COMMENT ON COLUMN ocu.version_minor IS 'Vedľajšie číslo verzie databázy';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('ocu', 'kodobce', '''Zadajte platný kód obce'''),
    ('ocu', 'okrskydef', 'Nesprávny kód priradenia čísla okrsku'),
    ('ocu', 'obyv512_od', 'Neplatná hodnota údaja Obyv512_Od'),
    ('ocu', 'skonazt', 'Neplatná hodnota údaja SkoNazT'),
    ('ocu', 'obyv512deti_od', 'Neplatná hodnota údaja Obyv512Deti_Od');

-- Ulice
CREATE TABLE ulice (
    idulica char(4) NOT NULL DEFAULT '0001',
    nazulica char(30),
    hnazulica char(30),
    typu char(1),
    idcobce char(4) NOT NULL,
    lenaco boolean DEFAULT true,
    nazulicamen char(30),
    CONSTRAINT ulice_idulica_rule CHECK (idulica COLLATE "C" BETWEEN '0001' AND '9999'),
    CONSTRAINT ulice_idulica PRIMARY KEY (idulica)
);
CREATE UNIQUE INDEX ulice_nazulica ON ulice (lower(nazulica)) NULLS NOT DISTINCT;
CREATE INDEX ulice_idcobce ON ulice (idcobce);
COMMENT ON TABLE ulice IS 'Ulice obce';
COMMENT ON COLUMN ulice.idulica IS 'Kód ulice';
COMMENT ON COLUMN ulice.nazulica IS 'Názov ulice';
COMMENT ON COLUMN ulice.hnazulica IS 'Historický názov ulice';
COMMENT ON COLUMN ulice.typu IS 'Druh verejného priestranstva (ulica, námestie)';
COMMENT ON COLUMN ulice.idcobce IS 'Časť obce (CastiObc)';
COMMENT ON COLUMN ulice.lenaco IS 'Ulica leží iba vo svojej časti obce';
COMMENT ON COLUMN ulice.nazulicamen IS 'Názov ulice v jazyku menšiny';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('ulice', 'idulica', 'Neplatná hodnota údaja IdUlica');

-- CastiObc
CREATE TABLE castiobc (
    idcobce char(4) NOT NULL DEFAULT '0001',
    nazcobce char(40),
    trpor smallint NOT NULL DEFAULT 1,
    cku char(6),
    lenaku boolean DEFAULT true,
    nazcobcemen char(40),
    CONSTRAINT castiobc_idcobce_rule CHECK (idcobce COLLATE "C" BETWEEN '0001' AND '9999'),
    CONSTRAINT castiobc_idcobce PRIMARY KEY (idcobce)
);
CREATE UNIQUE INDEX castiobc_nazcobce ON castiobc (lower(nazcobce)) NULLS NOT DISTINCT;
COMMENT ON TABLE castiobc IS 'Časti obce';
COMMENT ON COLUMN castiobc.idcobce IS 'Kód časti obce';
COMMENT ON COLUMN castiobc.nazcobce IS 'Názov časti obce';
COMMENT ON COLUMN castiobc.trpor IS 'Poradie časti obce pri triedení podľa súpisného čísla';
COMMENT ON COLUMN castiobc.cku IS 'Katastrálne územie časti obce';
COMMENT ON COLUMN castiobc.lenaku IS 'Časť obce leží iba v tomto katastrálnom území';
COMMENT ON COLUMN castiobc.nazcobcemen IS 'Názov časti obce v jazyku menšiny';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('castiobc', 'idcobce', 'Neplatný identifikačný kód časti obce');

-- Budovy
CREATE TABLE budovy (
    idcisdomu integer GENERATED BY DEFAULT AS IDENTITY,
    idobce char(6),
    idcobce char(4),
    cisdomu integer NOT NULL,
    drstavby char(40),
    vlastnikr1 char(40),
    vlastnikr2 char(40),
    vlastnikr3 char(40),
    c_rozhod char(20),
    d_rozhod date,
    v_rozhod char(40),
    c_kolaud char(20),
    d_kolaud date,
    v_kolaud char(40),
    d_ozn date,
    pozn char(250),
    zm_cisdomu char(250),
    parcely char(40),
    cisdomuprev char(40)
);
CREATE UNIQUE INDEX budovy_idcastio_cisdomu ON budovy (idobce, idcobce, cisdomu) NULLS NOT DISTINCT;
CREATE INDEX budovy_idcobce ON budovy (idcobce);
COMMENT ON TABLE budovy IS 'Karty budov';
COMMENT ON COLUMN budovy.idcisdomu IS 'Interné číslo karty';
COMMENT ON COLUMN budovy.idobce IS 'Kód obce';
COMMENT ON COLUMN budovy.idcobce IS 'Časť obce';
COMMENT ON COLUMN budovy.cisdomu IS 'Súpisné číslo';
COMMENT ON COLUMN budovy.drstavby IS 'Druh stavby';
COMMENT ON COLUMN budovy.vlastnikr1 IS 'Vlastník (správca), 1. riadok';
COMMENT ON COLUMN budovy.vlastnikr2 IS 'Vlastník, 2. riadok';
COMMENT ON COLUMN budovy.vlastnikr3 IS 'Vlastník, 3. riadok';
COMMENT ON COLUMN budovy.c_rozhod IS 'Číslo rozhodnutia o pridelení súpisného čísla';
COMMENT ON COLUMN budovy.d_rozhod IS 'Dátum rozhodnutia';
COMMENT ON COLUMN budovy.v_rozhod IS 'Kto rozhodnutie vydal';
COMMENT ON COLUMN budovy.c_kolaud IS 'Číslo kolaudačného rozhodnutia';
COMMENT ON COLUMN budovy.d_kolaud IS 'Dátum kolaudačného rozhodnutia';
COMMENT ON COLUMN budovy.v_kolaud IS 'Orgán, ktorý kolaudačné rozhodnutie vydal';
COMMENT ON COLUMN budovy.d_ozn IS 'Dátum oznámenia katastrálnemu úradu';
COMMENT ON COLUMN budovy.pozn IS 'Poznámky a ďalšie údaje';
COMMENT ON COLUMN budovy.zm_cisdomu IS 'Zmeny súpisného čísla';
COMMENT ON COLUMN budovy.parcely IS 'Parcelné čísla stavby';
COMMENT ON COLUMN budovy.cisdomuprev IS 'Predchádzajúce súpisné čísla oddelené „, “';

-- Adresy
CREATE TABLE adresy (
    idadresa integer,
    idobce char(6) NOT NULL,
    idcobce char(4),
    cisdomu integer,
    idulice char(4),
    cisorien integer,
    cisorienzn char(1),
    psc char(6),
    pcd char(10),
    okrsok smallint DEFAULT 0,
    idku char(6),
    CONSTRAINT adresy_cisdomu_rule CHECK (cisdomu <= 99999),
    CONSTRAINT adresy_cisorien_rule CHECK (cisorien <= 99999),
    CONSTRAINT adresy_okrsok_rule CHECK (okrsok BETWEEN 0 AND 99),
    CONSTRAINT adresy_idku_rule CHECK (idku COLLATE "C" BETWEEN '600010' AND '999999'),
    CONSTRAINT adresy_idadresa UNIQUE NULLS NOT DISTINCT (idadresa)
);
CREATE INDEX adresy_idcobce ON adresy (idcobce);
CREATE INDEX adresy_idulice ON adresy (idulice);
CREATE INDEX adresy_okrsok ON adresy (okrsok);
CREATE INDEX adresy_idobce ON adresy (idobce);
COMMENT ON TABLE adresy IS 'Adresy';
COMMENT ON COLUMN adresy.idadresa IS 'Interný kód adresy';
COMMENT ON COLUMN adresy.idobce IS 'Kód obce';
COMMENT ON COLUMN adresy.idcobce IS 'Časť obce';
COMMENT ON COLUMN adresy.cisdomu IS 'Súpisné číslo';
COMMENT ON COLUMN adresy.idulice IS 'Ulica (Ulice.IdUlica)';
COMMENT ON COLUMN adresy.cisorien IS 'Orientačné číslo';
COMMENT ON COLUMN adresy.cisorienzn IS 'Písmeno za orientačným číslom';
COMMENT ON COLUMN adresy.psc IS 'Poštové smerovacie číslo';
COMMENT ON COLUMN adresy.pcd IS 'Počítačové číslo domu (index domu)';
COMMENT ON COLUMN adresy.okrsok IS 'Volebný okrsok';
COMMENT ON COLUMN adresy.idku IS 'Katastrálne územie';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('adresy', 'idadresa', 'Neplatný interný kód adresy...'),
    ('adresy', 'cisdomu', 'Neplatná hodnota údaja CisDomu'),
    ('adresy', 'cisorien', 'Neplatná hodnota údaja CisOrien'),
    ('adresy', 'okrsok', 'Nesprávne číslo okrsku'),
    ('adresy', 'idku', 'Neplatná hodnota údaja IdKU');

-- TP
CREATE TABLE tp (
    rc1 char(6) NOT NULL,
    rc2 char(4) NOT NULL,
    idadresa integer NOT NULL,
    cisbyt char(3),
    tp_bez boolean,
    datprihl date,
    datskonc date,
    prvetp boolean,
    prvetpidx smallint,
    prtp_obec char(50),
    prtp_cast char(40),
    prtp_ulica char(30),
    prtp_cisdomu char(5),
    prtp_cisorien char(5),
    prtp_cisbyt char(3),
    prtp_okres char(30),
    prtp_stat char(70),
    prtp_psc char(6),
    prtp_zahr boolean,
    pozn char(100),
    datzmeny date,
    vzdel smallint,
    dovod smallint,
    porcis integer,
    suhlas text,
    zaznamo text,
    pozni text,
    nevoliep boolean,
    CONSTRAINT tp_prvetpidx_rule CHECK (prvetpidx BETWEEN 0 AND 1),
    CONSTRAINT tp_vzdel_rule CHECK (vzdel BETWEEN 0 AND 4),
    CONSTRAINT tp_dovod_rule CHECK (dovod BETWEEN 0 AND 9),
    CONSTRAINT tp_porcis_rule CHECK (porcis >= 0),
    CONSTRAINT tp_idx_rc PRIMARY KEY (rc1, rc2)
);
CREATE INDEX tp_idadresa ON tp (idadresa);
COMMENT ON TABLE tp IS 'Trvalé pobyty v obci';
COMMENT ON COLUMN tp.rc1 IS 'Rodné číslo, prvá časť';
COMMENT ON COLUMN tp.rc2 IS 'Rodné číslo, druhá časť';
COMMENT ON COLUMN tp.idadresa IS 'Adresa (Adresy.IdAdresa)';
COMMENT ON COLUMN tp.cisbyt IS 'Číslo bytu';
COMMENT ON COLUMN tp.tp_bez IS 'Trvalý pobyt bez adresy (na adrese úradu)';
COMMENT ON COLUMN tp.datprihl IS 'Dátum prihlásenia';
COMMENT ON COLUMN tp.datskonc IS 'Dátum skončenia pobytu';
COMMENT ON COLUMN tp.prvetp IS 'Prvý trvalý pobyt (od narodenia)';
COMMENT ON COLUMN tp.prvetpidx IS 'Spôsob prvého prihlásenia: 0 narodenie, 1 štátne občianstvo';
COMMENT ON COLUMN tp.prtp_obec IS 'Predchádzajúci trvalý pobyt: obec';
COMMENT ON COLUMN tp.prtp_cast IS 'Predchádzajúci trvalý pobyt: časť obce';
COMMENT ON COLUMN tp.prtp_ulica IS 'Predchádzajúci trvalý pobyt: ulica';
COMMENT ON COLUMN tp.prtp_cisdomu IS 'Predchádzajúci trvalý pobyt: súpisné číslo';
COMMENT ON COLUMN tp.prtp_cisorien IS 'Predchádzajúci trvalý pobyt: orientačné číslo';
COMMENT ON COLUMN tp.prtp_cisbyt IS 'Predchádzajúci trvalý pobyt: číslo bytu';
COMMENT ON COLUMN tp.prtp_okres IS 'Predchádzajúci trvalý pobyt: okres';
COMMENT ON COLUMN tp.prtp_stat IS 'Predchádzajúci trvalý pobyt: štát';
COMMENT ON COLUMN tp.prtp_psc IS 'Predchádzajúci trvalý pobyt: PSČ';
COMMENT ON COLUMN tp.prtp_zahr IS 'Predchádzajúci pobyt bol v cudzine';
COMMENT ON COLUMN tp.pozn IS 'Poznámka na karte';
COMMENT ON COLUMN tp.datzmeny IS 'Dátum poslednej zmeny';
COMMENT ON COLUMN tp.vzdel IS 'Kód vzdelania (hlásenie o sťahovaní)';
COMMENT ON COLUMN tp.dovod IS 'Dôvod sťahovania (hlásenie o sťahovaní)';
COMMENT ON COLUMN tp.porcis IS 'Poradové číslo hlásenia o sťahovaní';
COMMENT ON COLUMN tp.suhlas IS 'Súhlas vlastníka alebo spoluvlastníkov s prihlásením (RTF)';
COMMENT ON COLUMN tp.zaznamo IS 'Záznamy ohlasovne (RTF)';
COMMENT ON COLUMN tp.pozni IS 'Interné poznámky ku karte (RTF)';
COMMENT ON COLUMN tp.nevoliep IS 'Občan volí do Európskeho parlamentu v inom členskom štáte';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('tp', 'prvetpidx', 'Neplatná hodnota údaja PrveTPIdx'),
    ('tp', 'vzdel', 'Neplatný kód vzdelania'),
    ('tp', 'dovod', 'Neplatný kód dôvodu sťahovania'),
    ('tp', 'porcis', 'Neplatné poradové číslo hlásenia o sťahovaní');

-- PP
CREATE TABLE pp (
    rc1 char(6) NOT NULL,
    rc2 char(4) NOT NULL,
    idadresa integer NOT NULL,
    cisbyt char(3),
    datprihl date NOT NULL,
    pp_do date,
    datskonc date,
    tp_obec char(50),
    tp_cast char(40),
    tp_ulica char(30),
    tp_cisdomu char(5),
    tp_cisorien char(5),
    tp_cisbyt char(3),
    tp_okres char(30),
    tp_stat char(70),
    tp_zahr boolean,
    tp_psc char(6),
    pozn char(100),
    datzmeny date,
    suhlas text,
    zaznamo text,
    pozni text,
    CONSTRAINT pp_idx_rc PRIMARY KEY (rc1, rc2)
);
CREATE INDEX pp_idadresa ON pp (idadresa);
COMMENT ON TABLE pp IS 'Prechodné pobyty v obci';
COMMENT ON COLUMN pp.rc1 IS 'Rodné číslo, prvá časť';
COMMENT ON COLUMN pp.rc2 IS 'Rodné číslo, druhá časť';
COMMENT ON COLUMN pp.idadresa IS 'Adresa (Adresy.IdAdresa)';
COMMENT ON COLUMN pp.cisbyt IS 'Číslo bytu';
COMMENT ON COLUMN pp.datprihl IS 'Dátum prihlásenia';
COMMENT ON COLUMN pp.pp_do IS 'Prechodný pobyt do';
COMMENT ON COLUMN pp.datskonc IS 'Dátum skončenia pobytu';
COMMENT ON COLUMN pp.tp_obec IS 'Trvalý pobyt osoby: obec';
COMMENT ON COLUMN pp.tp_cast IS 'Trvalý pobyt osoby: časť obce';
COMMENT ON COLUMN pp.tp_ulica IS 'Trvalý pobyt osoby: ulica';
COMMENT ON COLUMN pp.tp_cisdomu IS 'Trvalý pobyt osoby: súpisné číslo';
COMMENT ON COLUMN pp.tp_cisorien IS 'Trvalý pobyt osoby: orientačné číslo';
COMMENT ON COLUMN pp.tp_cisbyt IS 'Trvalý pobyt osoby: číslo bytu';
COMMENT ON COLUMN pp.tp_okres IS 'Trvalý pobyt osoby: okres';
COMMENT ON COLUMN pp.tp_stat IS 'Trvalý pobyt osoby: štát';
COMMENT ON COLUMN pp.tp_zahr IS 'Trvalý pobyt osoby je v cudzine';
COMMENT ON COLUMN pp.tp_psc IS 'Trvalý pobyt osoby: PSČ';
COMMENT ON COLUMN pp.pozn IS 'Poznámka na karte';
COMMENT ON COLUMN pp.datzmeny IS 'Dátum poslednej zmeny';
COMMENT ON COLUMN pp.suhlas IS 'Súhlas vlastníka s prihlásením (RTF)';
COMMENT ON COLUMN pp.zaznamo IS 'Záznamy ohlasovne (RTF)';
COMMENT ON COLUMN pp.pozni IS 'Interné poznámky ku karte (RTF)';

-- Osoby
CREATE TABLE osoby (
    rc1 char(6) NOT NULL,
    rc2 char(4) NOT NULL,
    titulpred char(10),
    titulza char(10),
    priezv char(36) NOT NULL,
    meno char(24) NOT NULL,
    rodeny char(36),
    datnar date,
    zahrnar boolean,
    statnar char(70),
    okresnar char(24),
    miestonar char(50),
    narodnost char(20),
    pohlavie char(1),
    rodstav char(1),
    trest smallint DEFAULT 0,
    svojpravny boolean,
    obcansr boolean,
    obcaneu boolean,
    statobc char(70),
    cop char(10),
    vydalop char(20),
    manzrc1 char(6),
    manzrc2 char(4),
    manzpriezv char(36),
    manzmeno char(24),
    manzrodeny char(36),
    manztitulpred char(10),
    manztitulza char(10),
    datzmrodstav date,
    otecrc1 char(6),
    otecrc2 char(4),
    otecpriezv char(36),
    otecmeno char(24),
    otecrodeny char(36),
    otectitulpred char(10),
    otectitulza char(10),
    matkarc1 char(6),
    matkarc2 char(4),
    matkapriezv char(36),
    matkameno char(24),
    matkarodena char(36),
    matkatitulpred char(10),
    matkatitulza char(10),
    kodzastupca smallint,
    zastupca char(100),
    datzmeny date,
    datumr date,
    miestoumr char(50),
    tp boolean,
    pp boolean,
    zp boolean,
    ctp boolean,
    CONSTRAINT osoby_trest_rule CHECK (trest BETWEEN 0 AND 2),
    CONSTRAINT osoby_rc PRIMARY KEY (rc1, rc2)
);
CREATE INDEX osoby_meno ON osoby (priezv, meno);
CREATE INDEX osoby_manzrc ON osoby (manzrc1, manzrc2);
CREATE INDEX osoby_otecrc ON osoby (otecrc1, otecrc2);
CREATE INDEX osoby_matkarc ON osoby (matkarc1, matkarc2);
COMMENT ON TABLE osoby IS 'Osoby s aktuálnym pobytom v niektorej evidencii';
COMMENT ON COLUMN osoby.rc1 IS 'Rodné číslo, prvá časť';
COMMENT ON COLUMN osoby.rc2 IS 'Rodné číslo, druhá časť';
COMMENT ON COLUMN osoby.titulpred IS 'Titul pred menom';
COMMENT ON COLUMN osoby.titulza IS 'Titul za menom';
COMMENT ON COLUMN osoby.priezv IS 'Priezvisko';
COMMENT ON COLUMN osoby.meno IS 'Meno';
COMMENT ON COLUMN osoby.rodeny IS 'Rodné priezvisko';
COMMENT ON COLUMN osoby.datnar IS 'Dátum narodenia';
COMMENT ON COLUMN osoby.zahrnar IS 'Narodený v cudzine';
COMMENT ON COLUMN osoby.statnar IS 'Štát narodenia';
COMMENT ON COLUMN osoby.okresnar IS 'Okres narodenia';
COMMENT ON COLUMN osoby.miestonar IS 'Miesto narodenia';
COMMENT ON COLUMN osoby.narodnost IS 'Národnosť';
COMMENT ON COLUMN osoby.pohlavie IS 'Pohlavie („M“ alebo „Z“)';
COMMENT ON COLUMN osoby.rodstav IS 'Kód rodinného stavu';
COMMENT ON COLUMN osoby.trest IS 'Výkon trestu: 0 nie, 1 vo výkone trestu, 2 obzvlášť závažný zločin';
COMMENT ON COLUMN osoby.svojpravny IS 'Spôsobilý na právne úkony';
COMMENT ON COLUMN osoby.obcansr IS 'Občan Slovenskej republiky';
COMMENT ON COLUMN osoby.obcaneu IS 'Občan iného členského štátu EÚ';
COMMENT ON COLUMN osoby.statobc IS 'Štátne občianstvo';
COMMENT ON COLUMN osoby.cop IS 'Číslo občianskeho preukazu';
COMMENT ON COLUMN osoby.vydalop IS 'Kto vydal občiansky preukaz';
COMMENT ON COLUMN osoby.manzrc1 IS 'Manžel(ka): rodné číslo, prvá časť';
COMMENT ON COLUMN osoby.manzrc2 IS 'Manžel(ka): rodné číslo, druhá časť';
COMMENT ON COLUMN osoby.manzpriezv IS 'Manžel(ka): priezvisko';
COMMENT ON COLUMN osoby.manzmeno IS 'Manžel(ka): meno';
COMMENT ON COLUMN osoby.manzrodeny IS 'Manžel(ka): rodné priezvisko';
COMMENT ON COLUMN osoby.manztitulpred IS 'Manžel(ka): titul pred menom';
COMMENT ON COLUMN osoby.manztitulza IS 'Manžel(ka): titul za menom';
COMMENT ON COLUMN osoby.datzmrodstav IS 'Dátum poslednej zmeny rodinného stavu';
COMMENT ON COLUMN osoby.otecrc1 IS 'Otec: rodné číslo, prvá časť';
COMMENT ON COLUMN osoby.otecrc2 IS 'Otec: rodné číslo, druhá časť';
COMMENT ON COLUMN osoby.otecpriezv IS 'Otec: priezvisko';
COMMENT ON COLUMN osoby.otecmeno IS 'Otec: meno';
COMMENT ON COLUMN osoby.otecrodeny IS 'Otec: rodné priezvisko';
COMMENT ON COLUMN osoby.otectitulpred IS 'Otec: titul pred menom';
COMMENT ON COLUMN osoby.otectitulza IS 'Otec: titul za menom';
COMMENT ON COLUMN osoby.matkarc1 IS 'Matka: rodné číslo, prvá časť';
COMMENT ON COLUMN osoby.matkarc2 IS 'Matka: rodné číslo, druhá časť';
COMMENT ON COLUMN osoby.matkapriezv IS 'Matka: priezvisko';
COMMENT ON COLUMN osoby.matkameno IS 'Matka: meno';
COMMENT ON COLUMN osoby.matkarodena IS 'Matka: rodné priezvisko';
COMMENT ON COLUMN osoby.matkatitulpred IS 'Matka: titul pred menom';
COMMENT ON COLUMN osoby.matkatitulza IS 'Matka: titul za menom';
COMMENT ON COLUMN osoby.kodzastupca IS 'Kód zákonného zástupcu';
COMMENT ON COLUMN osoby.zastupca IS 'Zákonný zástupca';
COMMENT ON COLUMN osoby.datzmeny IS 'Dátum poslednej zmeny karty';
COMMENT ON COLUMN osoby.datumr IS 'Dátum úmrtia';
COMMENT ON COLUMN osoby.miestoumr IS 'Miesto úmrtia';
COMMENT ON COLUMN osoby.tp IS 'Má trvalý pobyt v obci (záznam v TP)';
COMMENT ON COLUMN osoby.pp IS 'Má prechodný pobyt v obci (záznam v PP)';
COMMENT ON COLUMN osoby.zp IS 'Má pobyt v cudzine (záznam v ZP)';
COMMENT ON COLUMN osoby.ctp IS 'Cudzinec s trvalým pobytom (záznam v cTP)';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('osoby', 'trest', 'Neplatný kód pre výkon trestu');

-- ZP
CREATE TABLE zp (
    rc1 char(6),
    rc2 char(4),
    ulica char(30),
    cisdomu char(5),
    cisorien char(5),
    cisbyt char(3),
    psc char(6),
    castobce char(50),
    obec char(50),
    okres char(30),
    stat char(70),
    pobytod date,
    pobytdo date,
    datskonc date,
    pozn char(100),
    datzmeny date,
    pozni text,
    CONSTRAINT zp_idx_rc UNIQUE NULLS NOT DISTINCT (rc1, rc2)
);
COMMENT ON TABLE zp IS 'Pobyty v cudzine';
COMMENT ON COLUMN zp.rc1 IS 'Rodné číslo, prvá časť';
COMMENT ON COLUMN zp.rc2 IS 'Rodné číslo, druhá časť';
COMMENT ON COLUMN zp.ulica IS 'Ulica';
COMMENT ON COLUMN zp.cisdomu IS 'Súpisné číslo';
COMMENT ON COLUMN zp.cisorien IS 'Orientačné číslo';
COMMENT ON COLUMN zp.cisbyt IS 'Číslo bytu';
COMMENT ON COLUMN zp.psc IS 'Poštové smerovacie číslo';
COMMENT ON COLUMN zp.castobce IS 'Časť obce';
COMMENT ON COLUMN zp.obec IS 'Obec alebo mesto';
COMMENT ON COLUMN zp.okres IS 'Okres';
COMMENT ON COLUMN zp.stat IS 'Štát pobytu';
COMMENT ON COLUMN zp.pobytod IS 'Pobyt v cudzine od';
COMMENT ON COLUMN zp.pobytdo IS 'Pobyt v cudzine do';
COMMENT ON COLUMN zp.datskonc IS 'Dátum skončenia pobytu';
COMMENT ON COLUMN zp.pozn IS 'Poznámka';
COMMENT ON COLUMN zp.datzmeny IS 'Dátum poslednej zmeny';
COMMENT ON COLUMN zp.pozni IS 'Interné poznámky (RTF)';

-- Okrsky
CREATE TABLE okrsky (
    okrsok smallint NOT NULL,
    nazvolm char(60) NOT NULL,
    nazvolmmen char(60),
    idadresa integer NOT NULL,
    CONSTRAINT okrsky_okrsok_rule CHECK (okrsok BETWEEN 1 AND 99),
    CONSTRAINT okrsky_okrsok PRIMARY KEY (okrsok)
);
CREATE INDEX okrsky_idadresa ON okrsky (idadresa);
COMMENT ON TABLE okrsky IS 'Volebné okrsky';
COMMENT ON COLUMN okrsky.okrsok IS 'Číslo okrsku';
COMMENT ON COLUMN okrsky.nazvolm IS 'Názov volebnej miestnosti';
COMMENT ON COLUMN okrsky.nazvolmmen IS 'Názov volebnej miestnosti v jazyku menšiny';
COMMENT ON COLUMN okrsky.idadresa IS 'Adresa volebnej miestnosti';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('okrsky', 'okrsok', 'Neplatné číslo okrsku'),
    ('okrsky', 'nazvolm', 'Neplatný názov volebnej miestnosti');

-- cTP
CREATE TABLE ctp (
    rc1 char(6) NOT NULL,
    rc2 char(4) NOT NULL,
    idadresa integer NOT NULL,
    cisbyt char(3),
    tp_bez boolean,
    volby boolean,
    volbyep boolean,
    volobvst char(70),
    ziadostdna date,
    prvevolbyep char(4),
    CONSTRAINT ctp_idx_rc PRIMARY KEY (rc1, rc2)
);
CREATE INDEX ctp_idadresa ON ctp (idadresa);
COMMENT ON TABLE ctp IS 'Cudzinci prihlásení na trvalý pobyt';
COMMENT ON COLUMN ctp.rc1 IS 'Rodné číslo (alebo číslo pridelené úradom), prvá časť';
COMMENT ON COLUMN ctp.rc2 IS 'Rodné číslo, druhá časť';
COMMENT ON COLUMN ctp.idadresa IS 'Adresa (Adresy.IdAdresa)';
COMMENT ON COLUMN ctp.cisbyt IS 'Číslo bytu';
COMMENT ON COLUMN ctp.tp_bez IS 'Pobyt bez adresy';
COMMENT ON COLUMN ctp.volby IS 'Zapísaný v zozname voličov (komunálne a regionálne voľby, miestne referendum)';
COMMENT ON COLUMN ctp.volbyep IS 'Požiadal o zápis do zoznamu voličov pre voľby do Európskeho parlamentu v SR';
COMMENT ON COLUMN ctp.volobvst IS 'Volebný obvod v členskom štáte, kde bol naposledy v zozname voličov';
COMMENT ON COLUMN ctp.ziadostdna IS 'Dátum žiadosti';
COMMENT ON COLUMN ctp.prvevolbyep IS 'Rok prvých volieb do Európskeho parlamentu v SR';

-- VPreukaz
CREATE TABLE vpreukaz (
    druhvolby smallint NOT NULL,
    datumvolby date NOT NULL,
    rc1 char(6) NOT NULL,
    rc2 char(4) NOT NULL,
    titulpred char(10),
    titulza char(10),
    priezv char(36),
    meno char(24),
    rodeny char(36),
    datnar date,
    obcansr boolean,
    tp_bez boolean,
    tp_obec char(50) NOT NULL,
    tp_cast char(40),
    tp_ulica char(30),
    tp_cisdomu integer,
    tp_cisorien integer,
    tp_cisorienzn char(1),
    tp_cisbyt char(3),
    tp_psc char(6),
    tp_pcd char(10),
    tp_okres char(30),
    okrsok smallint NOT NULL,
    cislopreukazu char(10),
    datumvydania date NOT NULL,
    CONSTRAINT vpreukaz_druhvolby_rule CHECK (druhvolby BETWEEN 1 AND 7),
    CONSTRAINT vpreukaz_idx_vpreukaz_unique PRIMARY KEY (druhvolby, datumvolby, rc1, rc2)
);
COMMENT ON TABLE vpreukaz IS 'Vydané hlasovacie preukazy';
COMMENT ON COLUMN vpreukaz.druhvolby IS 'Druh volieb alebo referenda';
COMMENT ON COLUMN vpreukaz.datumvolby IS 'Dátum volieb alebo referenda';
COMMENT ON COLUMN vpreukaz.rc1 IS 'Rodné číslo, prvá časť';
COMMENT ON COLUMN vpreukaz.rc2 IS 'Rodné číslo, druhá časť';
COMMENT ON COLUMN vpreukaz.titulpred IS 'Titul pred menom';
COMMENT ON COLUMN vpreukaz.titulza IS 'Titul za menom';
COMMENT ON COLUMN vpreukaz.priezv IS 'Priezvisko';
COMMENT ON COLUMN vpreukaz.meno IS 'Meno';
COMMENT ON COLUMN vpreukaz.rodeny IS 'Rodné priezvisko';
COMMENT ON COLUMN vpreukaz.datnar IS 'Dátum narodenia';
COMMENT ON COLUMN vpreukaz.obcansr IS 'Občan Slovenskej republiky';
COMMENT ON COLUMN vpreukaz.tp_bez IS 'Trvalý pobyt bez adresy';
COMMENT ON COLUMN vpreukaz.tp_obec IS 'Trvalý pobyt: obec';
COMMENT ON COLUMN vpreukaz.tp_cast IS 'Trvalý pobyt: časť obce';
COMMENT ON COLUMN vpreukaz.tp_ulica IS 'Trvalý pobyt: ulica';
COMMENT ON COLUMN vpreukaz.tp_cisdomu IS 'Trvalý pobyt: súpisné číslo';
COMMENT ON COLUMN vpreukaz.tp_cisorien IS 'Trvalý pobyt: orientačné číslo';
COMMENT ON COLUMN vpreukaz.tp_cisorienzn IS 'Trvalý pobyt: písmeno za orientačným číslom';
COMMENT ON COLUMN vpreukaz.tp_cisbyt IS 'Trvalý pobyt: číslo bytu';
COMMENT ON COLUMN vpreukaz.tp_psc IS 'Trvalý pobyt: PSČ';
COMMENT ON COLUMN vpreukaz.tp_pcd IS 'Trvalý pobyt: index domu';
COMMENT ON COLUMN vpreukaz.tp_okres IS 'Trvalý pobyt: okres';
COMMENT ON COLUMN vpreukaz.okrsok IS 'Volebný okrsok';
COMMENT ON COLUMN vpreukaz.cislopreukazu IS 'Číslo preukazu';
COMMENT ON COLUMN vpreukaz.datumvydania IS 'Dátum vydania';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('vpreukaz', 'druhvolby', 'Neplatné číslo druhu volieb/referenda');

-- Okr_Def
CREATE TABLE okr_def (
    pc char(2) NOT NULL,
    identul smallint NOT NULL DEFAULT 0,
    idcobce char(4),
    idulica char(4),
    cisdomu_od integer,
    cisdomu_do integer,
    cisdomu_p boolean,
    cisdomu_n boolean,
    okrsok smallint NOT NULL DEFAULT 1,
    CONSTRAINT okr_def_pc_rule CHECK (pc COLLATE "C" BETWEEN '01' AND '99'),
    CONSTRAINT okr_def_identul_rule CHECK (identul BETWEEN 0 AND 2),
    CONSTRAINT okr_def_cisdomu_od_rule CHECK (cisdomu_od BETWEEN 0 AND 99999),
    CONSTRAINT okr_def_cisdomu_do_rule CHECK (cisdomu_do BETWEEN 0 AND 99999),
    CONSTRAINT okr_def_okrsok_rule CHECK (okrsok BETWEEN 1 AND 99),
    CONSTRAINT okr_def_okrs_def_primary PRIMARY KEY (pc)
);
CREATE INDEX okr_def_okrs_def_idcobce ON okr_def (idcobce);
CREATE INDEX okr_def_okrs_def_idulica ON okr_def (idulica);
COMMENT ON TABLE okr_def IS 'Pravidlá priradenia adries k volebným okrskom';
COMMENT ON COLUMN okr_def.pc IS 'Poradové číslo pravidla';
COMMENT ON COLUMN okr_def.identul IS 'Druh pravidla: 0 časť obce a súpisné čísla, 1 ulica a orientačné čísla, 2 ulica a súpisné čísla';
COMMENT ON COLUMN okr_def.idcobce IS 'Časť obce (druh 0)';
COMMENT ON COLUMN okr_def.idulica IS 'Ulica (druhy 1 a 2)';
COMMENT ON COLUMN okr_def.cisdomu_od IS 'Dolná hranica čísla';
COMMENT ON COLUMN okr_def.cisdomu_do IS 'Horná hranica čísla';
COMMENT ON COLUMN okr_def.cisdomu_p IS 'Vrátane párnych čísel';
COMMENT ON COLUMN okr_def.cisdomu_n IS 'Vrátane nepárnych čísel';
COMMENT ON COLUMN okr_def.okrsok IS 'Priradený volebný okrsok';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('okr_def', 'pc', 'Neplatné poradové číslo pravidla'),
    ('okr_def', 'identul', 'Zadajte platný kód pre idntifikátor'),
    ('okr_def', 'cisdomu_od', 'Zadajte platné číslo domu'),
    ('okr_def', 'cisdomu_do', 'Zadajte platné číslo domu'),
    ('okr_def', 'okrsok', 'Neplatné číslo okrsku');

-- PSD
CREATE TABLE psd (
    rc1 char(6) NOT NULL,
    rc2 char(4) NOT NULL,
    obdod date NOT NULL,
    druh smallint NOT NULL DEFAULT 0,
    rucne boolean,
    kodsko char(9),
    nazov char(120),
    obec char(50),
    ulica char(50),
    psc char(6),
    stat char(70),
    zahr boolean DEFAULT false,
    poznamka varchar(120),
    CONSTRAINT psd_druh_rule CHECK (druh BETWEEN 0 AND 3),
    CONSTRAINT psd_psdid PRIMARY KEY (rc1, rc2, obdod)
);
COMMENT ON TABLE psd IS 'Povinná školská dochádzka';
COMMENT ON COLUMN psd.rc1 IS 'Rodné číslo žiaka, prvá časť';
COMMENT ON COLUMN psd.rc2 IS 'Rodné číslo žiaka, druhá časť';
COMMENT ON COLUMN psd.obdod IS 'Začiatok obdobia';
COMMENT ON COLUMN psd.druh IS 'Druh školskej dochádzky';
COMMENT ON COLUMN psd.rucne IS 'Škola zadaná ručne, nie z číselníka škôl';
COMMENT ON COLUMN psd.kodsko IS 'Kód školy (číselník skoly)';
COMMENT ON COLUMN psd.nazov IS 'Názov školy';
COMMENT ON COLUMN psd.obec IS 'Obec školy';
COMMENT ON COLUMN psd.ulica IS 'Ulica školy';
COMMENT ON COLUMN psd.psc IS 'PSČ školy';
COMMENT ON COLUMN psd.stat IS 'Štát školy';
COMMENT ON COLUMN psd.zahr IS 'Škola v cudzine';
COMMENT ON COLUMN psd.poznamka IS 'Poznámka';
INSERT INTO dict_rules (table_name, field_name, message) VALUES
    ('psd', 'druh', 'Neplatná hodnota údaja Druh');
