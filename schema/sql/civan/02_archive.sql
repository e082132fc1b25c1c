-- Archive of ended residences and of the deceased: one row per ended permanent, temporary or
-- foreign residence (a person may have several) and one row per deceased person. Every table
-- starts with the same 46 fields of the person, taken from one template; the addresses are kept
-- as text, resolved when the row was archived.

-- The person block, with its comments; dropped once the four tables exist.
CREATE TABLE vyrad_osoba (
    rc1 char(6),
    rc2 char(4),
    titulpred char(10),
    titulza char(10),
    priezv char(36),
    meno char(24),
    rodeny char(36),
    datnar date,
    zahrnar boolean,
    statnar char(70),
    okresnar char(24),
    miestonar char(50),
    narodnost char(20),
    pohlavie char(1),
    rodstav char(1),
    datumr date,
    miestoumr char(50),
    svojpravny boolean,
    trest smallint DEFAULT 0,
    obcansr boolean,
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
    zastupca char(100)
);
COMMENT ON COLUMN vyrad_osoba.rc1 IS 'Rodné číslo, prvá časť';
COMMENT ON COLUMN vyrad_osoba.rc2 IS 'Rodné číslo, druhá časť';
COMMENT ON COLUMN vyrad_osoba.titulpred IS 'Titul pred menom';
COMMENT ON COLUMN vyrad_osoba.titulza IS 'Titul za menom';
COMMENT ON COLUMN vyrad_osoba.priezv IS 'Priezvisko';
COMMENT ON COLUMN vyrad_osoba.meno IS 'Meno';
COMMENT ON COLUMN vyrad_osoba.rodeny IS 'Rodné priezvisko';
COMMENT ON COLUMN vyrad_osoba.datnar IS 'Dátum narodenia';
COMMENT ON COLUMN vyrad_osoba.zahrnar IS 'Narodený v cudzine';
COMMENT ON COLUMN vyrad_osoba.statnar IS 'Štát narodenia';
COMMENT ON COLUMN vyrad_osoba.okresnar IS 'Okres narodenia';
COMMENT ON COLUMN vyrad_osoba.miestonar IS 'Miesto narodenia';
COMMENT ON COLUMN vyrad_osoba.narodnost IS 'Národnosť';
COMMENT ON COLUMN vyrad_osoba.pohlavie IS 'Pohlavie („M“ alebo „Z“)';
COMMENT ON COLUMN vyrad_osoba.rodstav IS 'Kód rodinného stavu';
COMMENT ON COLUMN vyrad_osoba.datumr IS 'Dátum úmrtia';
COMMENT ON COLUMN vyrad_osoba.miestoumr IS 'Miesto úmrtia';
COMMENT ON COLUMN vyrad_osoba.svojpravny IS 'Spôsobilý na právne úkony';
COMMENT ON COLUMN vyrad_osoba.trest IS 'Výkon trestu: 0 nie, 1 vo výkone trestu, 2 obzvlášť závažný zločin';
COMMENT ON COLUMN vyrad_osoba.obcansr IS 'Občan Slovenskej republiky';
COMMENT ON COLUMN vyrad_osoba.cop IS 'Číslo občianskeho preukazu';
COMMENT ON COLUMN vyrad_osoba.vydalop IS 'Kto vydal občiansky preukaz';
COMMENT ON COLUMN vyrad_osoba.manzrc1 IS 'Manžel(ka): rodné číslo, prvá časť';
COMMENT ON COLUMN vyrad_osoba.manzrc2 IS 'Manžel(ka): rodné číslo, druhá časť';
COMMENT ON COLUMN vyrad_osoba.manzpriezv IS 'Manžel(ka): priezvisko';
COMMENT ON COLUMN vyrad_osoba.manzmeno IS 'Manžel(ka): meno';
COMMENT ON COLUMN vyrad_osoba.manzrodeny IS 'Manžel(ka): rodné priezvisko';
COMMENT ON COLUMN vyrad_osoba.manztitulpred IS 'Manžel(ka): titul pred menom';
COMMENT ON COLUMN vyrad_osoba.manztitulza IS 'Manžel(ka): titul za menom';
COMMENT ON COLUMN vyrad_osoba.datzmrodstav IS 'Dátum poslednej zmeny rodinného stavu';
COMMENT ON COLUMN vyrad_osoba.otecrc1 IS 'Otec: rodné číslo, prvá časť';
COMMENT ON COLUMN vyrad_osoba.otecrc2 IS 'Otec: rodné číslo, druhá časť';
COMMENT ON COLUMN vyrad_osoba.otecpriezv IS 'Otec: priezvisko';
COMMENT ON COLUMN vyrad_osoba.otecmeno IS 'Otec: meno';
COMMENT ON COLUMN vyrad_osoba.otecrodeny IS 'Otec: rodné priezvisko';
COMMENT ON COLUMN vyrad_osoba.otectitulpred IS 'Otec: titul pred menom';
COMMENT ON COLUMN vyrad_osoba.otectitulza IS 'Otec: titul za menom';
COMMENT ON COLUMN vyrad_osoba.matkarc1 IS 'Matka: rodné číslo, prvá časť';
COMMENT ON COLUMN vyrad_osoba.matkarc2 IS 'Matka: rodné číslo, druhá časť';
COMMENT ON COLUMN vyrad_osoba.matkapriezv IS 'Matka: priezvisko';
COMMENT ON COLUMN vyrad_osoba.matkameno IS 'Matka: meno';
COMMENT ON COLUMN vyrad_osoba.matkarodena IS 'Matka: rodné priezvisko';
COMMENT ON COLUMN vyrad_osoba.matkatitulpred IS 'Matka: titul pred menom';
COMMENT ON COLUMN vyrad_osoba.matkatitulza IS 'Matka: titul za menom';
COMMENT ON COLUMN vyrad_osoba.kodzastupca IS 'Kód zákonného zástupcu';
COMMENT ON COLUMN vyrad_osoba.zastupca IS 'Zákonný zástupca';

-- VyradUM
CREATE TABLE vyradum (
    LIKE vyrad_osoba INCLUDING DEFAULTS INCLUDING COMMENTS,
    tp_datprihl date,
    tp_bez boolean,
    tp_obec char(50),
    tp_cast char(40),
    tp_ulica char(30),
    tp_cisdomu integer,
    tp_cisorien integer,
    tp_cisorienzn char(1),
    tp_cisbyt char(3),
    tp_psc char(6),
    tp_pcd char(10),
    tp_okres char(30),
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
    datzmeny date,
    tp_pozn char(100),
    vzdel smallint,
    dovod smallint,
    porcis integer,
    adopcia boolean,
    suhlas text,
    zaznamo text,
    pozni text,
    nevoliep boolean,
    CONSTRAINT vyradum_trest_rule CHECK (trest BETWEEN 0 AND 2),
    CONSTRAINT vyradum_vzdel_rule CHECK (vzdel BETWEEN 0 AND 4),
    CONSTRAINT vyradum_dovod_rule CHECK (dovod BETWEEN 0 AND 9),
    CONSTRAINT vyradum_porcis_rule CHECK (porcis >= 0),
    CONSTRAINT vyradum_idx_rc PRIMARY KEY (rc1, rc2)
);
ALTER TABLE vyradum ALTER COLUMN rc1 SET NOT NULL, ALTER COLUMN rc2 SET NOT NULL, ALTER COLUMN priezv SET NOT NULL, ALTER COLUMN meno SET NOT NULL, ALTER COLUMN datumr SET NOT NULL;
CREATE INDEX vyradum_idx_prmeno ON vyradum (priezv, meno);
CREATE INDEX vyradum_idx_datumr ON vyradum (datumr);
COMMENT ON TABLE vyradum IS 'Zomrelí občania s posledným trvalým pobytom';
COMMENT ON COLUMN vyradum.tp_datprihl IS 'Dátum prihlásenia posledného trvalého pobytu';
COMMENT ON COLUMN vyradum.tp_bez IS 'Trvalý pobyt bol bez adresy';
COMMENT ON COLUMN vyradum.tp_obec IS 'Posledný trvalý pobyt: obec';
COMMENT ON COLUMN vyradum.tp_cast IS 'Posledný trvalý pobyt: časť obce';
COMMENT ON COLUMN vyradum.tp_ulica IS 'Posledný trvalý pobyt: ulica';
COMMENT ON COLUMN vyradum.tp_cisdomu IS 'Posledný trvalý pobyt: súpisné číslo';
COMMENT ON COLUMN vyradum.tp_cisorien IS 'Posledný trvalý pobyt: orientačné číslo';
COMMENT ON COLUMN vyradum.tp_cisorienzn IS 'Posledný trvalý pobyt: písmeno za orientačným číslom';
COMMENT ON COLUMN vyradum.tp_cisbyt IS 'Posledný trvalý pobyt: číslo bytu';
COMMENT ON COLUMN vyradum.tp_psc IS 'Posledný trvalý pobyt: PSČ';
COMMENT ON COLUMN vyradum.tp_pcd IS 'Posledný trvalý pobyt: index domu';
COMMENT ON COLUMN vyradum.tp_okres IS 'Posledný trvalý pobyt: okres';
COMMENT ON COLUMN vyradum.prvetp IS 'Bol to prvý trvalý pobyt (od narodenia)';
COMMENT ON COLUMN vyradum.prvetpidx IS 'Spôsob prvého prihlásenia: 0 narodenie, 1 štátne občianstvo';
COMMENT ON COLUMN vyradum.prtp_obec IS 'Predchádzajúci trvalý pobyt: obec';
COMMENT ON COLUMN vyradum.prtp_cast IS 'Predchádzajúci trvalý pobyt: časť obce';
COMMENT ON COLUMN vyradum.prtp_ulica IS 'Predchádzajúci trvalý pobyt: ulica';
COMMENT ON COLUMN vyradum.prtp_cisdomu IS 'Predchádzajúci trvalý pobyt: súpisné číslo';
COMMENT ON COLUMN vyradum.prtp_cisorien IS 'Predchádzajúci trvalý pobyt: orientačné číslo';
COMMENT ON COLUMN vyradum.prtp_cisbyt IS 'Predchádzajúci trvalý pobyt: číslo bytu';
COMMENT ON COLUMN vyradum.prtp_okres IS 'Predchádzajúci trvalý pobyt: okres';
COMMENT ON COLUMN vyradum.prtp_stat IS 'Predchádzajúci trvalý pobyt: štát';
COMMENT ON COLUMN vyradum.prtp_psc IS 'Predchádzajúci trvalý pobyt: PSČ';
COMMENT ON COLUMN vyradum.prtp_zahr IS 'Predchádzajúci trvalý pobyt bol v cudzine';
COMMENT ON COLUMN vyradum.datzmeny IS 'Dátum poslednej zmeny';
COMMENT ON COLUMN vyradum.tp_pozn IS 'Poznámka';
COMMENT ON COLUMN vyradum.vzdel IS 'Kód vzdelania';
COMMENT ON COLUMN vyradum.dovod IS 'Dôvod sťahovania';
COMMENT ON COLUMN vyradum.porcis IS 'Poradové číslo hlásenia o sťahovaní';
COMMENT ON COLUMN vyradum.adopcia IS 'Vyradený z dôvodu osvojenia';
COMMENT ON COLUMN vyradum.suhlas IS 'Súhlas vlastníka alebo spoluvlastníkov s prihlásením (RTF)';
COMMENT ON COLUMN vyradum.zaznamo IS 'Záznamy ohlasovne (RTF)';
COMMENT ON COLUMN vyradum.pozni IS 'Interné poznámky (RTF)';
COMMENT ON COLUMN vyradum.nevoliep IS 'Občan volí do Európskeho parlamentu v inom členskom štáte';

-- VyradTP
CREATE TABLE vyradtp (
    LIKE vyrad_osoba INCLUDING DEFAULTS INCLUDING COMMENTS,
    tp_datprihl date NOT NULL,
    tp_datskonc date NOT NULL,
    tp_bez boolean,
    tp_obec char(50),
    tp_cast char(40),
    tp_ulica char(30),
    tp_cisdomu integer,
    tp_cisorien integer,
    tp_cisorienzn char(1),
    tp_cisbyt char(3),
    tp_psc char(6),
    tp_pcd char(10),
    tp_okres char(30),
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
    nvtp_obec char(50),
    nvtp_cast char(40),
    nvtp_ulica char(30),
    nvtp_cisdomu char(5),
    nvtp_cisorien char(5),
    nvtp_cisbyt char(3),
    nvtp_okres char(30),
    nvtp_stat char(70),
    nvtp_psc char(6),
    nvtp_zahr boolean,
    datzmeny date,
    tp_pozn char(100),
    vzdel_prist smallint,
    dovod_prist smallint,
    porcis_prist integer,
    vzdel_odst smallint,
    dovod_odst smallint,
    porcis_odst integer,
    adopcia boolean,
    suhlas text,
    zaznamo text,
    pozni text,
    nevoliep boolean,
    CONSTRAINT vyradtp_trest_rule CHECK (trest BETWEEN 0 AND 2),
    CONSTRAINT vyradtp_vzdel_prist_rule CHECK (vzdel_prist BETWEEN 0 AND 4),
    CONSTRAINT vyradtp_dovod_prist_rule CHECK (dovod_prist BETWEEN 0 AND 9),
    CONSTRAINT vyradtp_porcis_prist_rule CHECK (porcis_prist >= 0),
    CONSTRAINT vyradtp_vzdel_odst_rule CHECK (vzdel_odst BETWEEN 0 AND 4),
    CONSTRAINT vyradtp_dovod_odst_rule CHECK (dovod_odst BETWEEN 0 AND 9),
    CONSTRAINT vyradtp_porcis_odst_rule CHECK (porcis_odst >= 0),
    CONSTRAINT vyradtp_idx_rc_datprihl PRIMARY KEY (rc1, rc2, tp_datprihl)
);
ALTER TABLE vyradtp ALTER COLUMN rc1 SET NOT NULL, ALTER COLUMN rc2 SET NOT NULL, ALTER COLUMN datnar SET NOT NULL;
CREATE INDEX vyradtp_idx_prmeno ON vyradtp (priezv, meno);
CREATE INDEX vyradtp_idx_datskonc ON vyradtp (tp_datskonc);
COMMENT ON TABLE vyradtp IS 'Skončené trvalé pobyty v obci';
COMMENT ON COLUMN vyradtp.tp_datprihl IS 'Dátum prihlásenia skončeného trvalého pobytu';
COMMENT ON COLUMN vyradtp.tp_datskonc IS 'Dátum skončenia trvalého pobytu';
COMMENT ON COLUMN vyradtp.tp_bez IS 'Trvalý pobyt bol bez adresy (na adrese úradu)';
COMMENT ON COLUMN vyradtp.tp_obec IS 'Skončený trvalý pobyt: obec';
COMMENT ON COLUMN vyradtp.tp_cast IS 'Skončený trvalý pobyt: časť obce';
COMMENT ON COLUMN vyradtp.tp_ulica IS 'Skončený trvalý pobyt: ulica';
COMMENT ON COLUMN vyradtp.tp_cisdomu IS 'Skončený trvalý pobyt: súpisné číslo';
COMMENT ON COLUMN vyradtp.tp_cisorien IS 'Skončený trvalý pobyt: orientačné číslo';
COMMENT ON COLUMN vyradtp.tp_cisorienzn IS 'Skončený trvalý pobyt: písmeno za orientačným číslom';
COMMENT ON COLUMN vyradtp.tp_cisbyt IS 'Skončený trvalý pobyt: číslo bytu';
COMMENT ON COLUMN vyradtp.tp_psc IS 'Skončený trvalý pobyt: PSČ';
COMMENT ON COLUMN vyradtp.tp_pcd IS 'Skončený trvalý pobyt: index domu';
COMMENT ON COLUMN vyradtp.tp_okres IS 'Skončený trvalý pobyt: okres';
COMMENT ON COLUMN vyradtp.prvetp IS 'Bol to prvý trvalý pobyt (od narodenia)';
COMMENT ON COLUMN vyradtp.prvetpidx IS 'Spôsob prvého prihlásenia: 0 narodenie, 1 štátne občianstvo';
COMMENT ON COLUMN vyradtp.prtp_obec IS 'Predchádzajúci trvalý pobyt: obec';
COMMENT ON COLUMN vyradtp.prtp_cast IS 'Predchádzajúci trvalý pobyt: časť obce';
COMMENT ON COLUMN vyradtp.prtp_ulica IS 'Predchádzajúci trvalý pobyt: ulica';
COMMENT ON COLUMN vyradtp.prtp_cisdomu IS 'Predchádzajúci trvalý pobyt: súpisné číslo';
COMMENT ON COLUMN vyradtp.prtp_cisorien IS 'Predchádzajúci trvalý pobyt: orientačné číslo';
COMMENT ON COLUMN vyradtp.prtp_cisbyt IS 'Predchádzajúci trvalý pobyt: číslo bytu';
COMMENT ON COLUMN vyradtp.prtp_okres IS 'Predchádzajúci trvalý pobyt: okres';
COMMENT ON COLUMN vyradtp.prtp_stat IS 'Predchádzajúci trvalý pobyt: štát';
COMMENT ON COLUMN vyradtp.prtp_psc IS 'Predchádzajúci trvalý pobyt: PSČ';
COMMENT ON COLUMN vyradtp.prtp_zahr IS 'Predchádzajúci trvalý pobyt bol v cudzine';
COMMENT ON COLUMN vyradtp.nvtp_obec IS 'Nový trvalý pobyt po odsťahovaní: obec';
COMMENT ON COLUMN vyradtp.nvtp_cast IS 'Nový trvalý pobyt po odsťahovaní: časť obce';
COMMENT ON COLUMN vyradtp.nvtp_ulica IS 'Nový trvalý pobyt po odsťahovaní: ulica';
COMMENT ON COLUMN vyradtp.nvtp_cisdomu IS 'Nový trvalý pobyt po odsťahovaní: súpisné číslo';
COMMENT ON COLUMN vyradtp.nvtp_cisorien IS 'Nový trvalý pobyt po odsťahovaní: orientačné číslo';
COMMENT ON COLUMN vyradtp.nvtp_cisbyt IS 'Nový trvalý pobyt po odsťahovaní: číslo bytu';
COMMENT ON COLUMN vyradtp.nvtp_okres IS 'Nový trvalý pobyt po odsťahovaní: okres';
COMMENT ON COLUMN vyradtp.nvtp_stat IS 'Nový trvalý pobyt po odsťahovaní: štát';
COMMENT ON COLUMN vyradtp.nvtp_psc IS 'Nový trvalý pobyt po odsťahovaní: PSČ';
COMMENT ON COLUMN vyradtp.nvtp_zahr IS 'Nový trvalý pobyt po odsťahovaní bol v cudzine';
COMMENT ON COLUMN vyradtp.datzmeny IS 'Dátum poslednej zmeny';
COMMENT ON COLUMN vyradtp.tp_pozn IS 'Poznámka';
COMMENT ON COLUMN vyradtp.vzdel_prist IS 'Kód vzdelania (hlásenie o prisťahovaní)';
COMMENT ON COLUMN vyradtp.dovod_prist IS 'Dôvod sťahovania (hlásenie o prisťahovaní)';
COMMENT ON COLUMN vyradtp.porcis_prist IS 'Poradové číslo hlásenia o prisťahovaní';
COMMENT ON COLUMN vyradtp.vzdel_odst IS 'Kód vzdelania (hlásenie o odsťahovaní)';
COMMENT ON COLUMN vyradtp.dovod_odst IS 'Dôvod sťahovania (hlásenie o odsťahovaní)';
COMMENT ON COLUMN vyradtp.porcis_odst IS 'Poradové číslo hlásenia o odsťahovaní';
COMMENT ON COLUMN vyradtp.adopcia IS 'Vyradený z dôvodu osvojenia';
COMMENT ON COLUMN vyradtp.suhlas IS 'Súhlas vlastníka alebo spoluvlastníkov s prihlásením (RTF)';
COMMENT ON COLUMN vyradtp.zaznamo IS 'Záznamy ohlasovne (RTF)';
COMMENT ON COLUMN vyradtp.pozni IS 'Interné poznámky (RTF)';
COMMENT ON COLUMN vyradtp.nevoliep IS 'Občan volí do Európskeho parlamentu v inom členskom štáte';

-- VyradPP
CREATE TABLE vyradpp (
    LIKE vyrad_osoba INCLUDING DEFAULTS INCLUDING COMMENTS,
    pp_datprihl date,
    pp_do date,
    pp_datskonc date NOT NULL,
    pp_obec char(50),
    pp_cast char(40),
    pp_ulica char(30),
    pp_cisdomu integer,
    pp_cisorien integer,
    pp_cisorienzn char(1),
    pp_cisbyt char(3),
    pp_okres char(30),
    pp_psc char(6),
    pp_pcd char(10),
    tp_obec char(50),
    tp_cast char(40),
    tp_ulica char(30),
    tp_cisdomu char(5),
    tp_cisorien char(5),
    tp_cisbyt char(3),
    tp_okres char(30),
    tp_stat char(70),
    tp_psc char(6),
    tp_zahr boolean,
    datzmeny date,
    pp_pozn char(100),
    adopcia boolean,
    suhlas text,
    zaznamo text,
    pozni text,
    CONSTRAINT vyradpp_trest_rule CHECK (trest BETWEEN 0 AND 2),
    CONSTRAINT vyradpp_idx_rc_datprihl UNIQUE NULLS NOT DISTINCT (rc1, rc2, pp_datprihl)
);
CREATE INDEX vyradpp_idx_prmeno ON vyradpp (priezv, meno);
CREATE INDEX vyradpp_idx_datskonc ON vyradpp (pp_datskonc);
COMMENT ON TABLE vyradpp IS 'Skončené prechodné pobyty v obci';
COMMENT ON COLUMN vyradpp.pp_datprihl IS 'Dátum prihlásenia prechodného pobytu';
COMMENT ON COLUMN vyradpp.pp_do IS 'Prechodný pobyt bol prihlásený do';
COMMENT ON COLUMN vyradpp.pp_datskonc IS 'Dátum skončenia prechodného pobytu';
COMMENT ON COLUMN vyradpp.pp_obec IS 'Skončený prechodný pobyt: obec';
COMMENT ON COLUMN vyradpp.pp_cast IS 'Skončený prechodný pobyt: časť obce';
COMMENT ON COLUMN vyradpp.pp_ulica IS 'Skončený prechodný pobyt: ulica';
COMMENT ON COLUMN vyradpp.pp_cisdomu IS 'Skončený prechodný pobyt: súpisné číslo';
COMMENT ON COLUMN vyradpp.pp_cisorien IS 'Skončený prechodný pobyt: orientačné číslo';
COMMENT ON COLUMN vyradpp.pp_cisorienzn IS 'Skončený prechodný pobyt: písmeno za orientačným číslom';
COMMENT ON COLUMN vyradpp.pp_cisbyt IS 'Skončený prechodný pobyt: číslo bytu';
COMMENT ON COLUMN vyradpp.pp_okres IS 'Skončený prechodný pobyt: okres';
COMMENT ON COLUMN vyradpp.pp_psc IS 'Skončený prechodný pobyt: PSČ';
COMMENT ON COLUMN vyradpp.pp_pcd IS 'Skončený prechodný pobyt: index domu';
COMMENT ON COLUMN vyradpp.tp_obec IS 'Trvalý pobyt osoby v tom čase: obec';
COMMENT ON COLUMN vyradpp.tp_cast IS 'Trvalý pobyt osoby v tom čase: časť obce';
COMMENT ON COLUMN vyradpp.tp_ulica IS 'Trvalý pobyt osoby v tom čase: ulica';
COMMENT ON COLUMN vyradpp.tp_cisdomu IS 'Trvalý pobyt osoby v tom čase: súpisné číslo';
COMMENT ON COLUMN vyradpp.tp_cisorien IS 'Trvalý pobyt osoby v tom čase: orientačné číslo';
COMMENT ON COLUMN vyradpp.tp_cisbyt IS 'Trvalý pobyt osoby v tom čase: číslo bytu';
COMMENT ON COLUMN vyradpp.tp_okres IS 'Trvalý pobyt osoby v tom čase: okres';
COMMENT ON COLUMN vyradpp.tp_stat IS 'Trvalý pobyt osoby v tom čase: štát';
COMMENT ON COLUMN vyradpp.tp_psc IS 'Trvalý pobyt osoby v tom čase: PSČ';
COMMENT ON COLUMN vyradpp.tp_zahr IS 'Trvalý pobyt osoby v tom čase bol v cudzine';
COMMENT ON COLUMN vyradpp.datzmeny IS 'Dátum poslednej zmeny';
COMMENT ON COLUMN vyradpp.pp_pozn IS 'Poznámka';
COMMENT ON COLUMN vyradpp.adopcia IS 'Vyradený z dôvodu osvojenia';
COMMENT ON COLUMN vyradpp.suhlas IS 'Súhlas vlastníka alebo spoluvlastníkov s prihlásením (RTF)';
COMMENT ON COLUMN vyradpp.zaznamo IS 'Záznamy ohlasovne (RTF)';
COMMENT ON COLUMN vyradpp.pozni IS 'Interné poznámky (RTF)';

-- VyradZP
CREATE TABLE vyradzp (
    LIKE vyrad_osoba INCLUDING DEFAULTS INCLUDING COMMENTS,
    zp_pobytod date,
    zp_pobytdo date,
    zp_datskonc date NOT NULL,
    zp_obec char(50),
    zp_stat char(70),
    tp_obec char(50),
    tp_cast char(40),
    tp_ulica char(30),
    tp_cisdomu integer,
    tp_cisorien integer,
    tp_cisorienzn char(1),
    tp_cisbyt char(3),
    tp_psc char(6),
    tp_pcd char(10),
    tp_stat char(70),
    tp_okres char(30),
    tp_bez boolean,
    datzmeny date,
    zp_pozn char(100),
    adopcia boolean,
    pozni text,
    CONSTRAINT vyradzp_trest_rule CHECK (trest BETWEEN 0 AND 2),
    CONSTRAINT vyradzp_idx_rc_pobytod UNIQUE NULLS NOT DISTINCT (rc1, rc2, zp_pobytod)
);
CREATE INDEX vyradzp_idx_prmeno ON vyradzp (priezv, meno);
CREATE INDEX vyradzp_idx_datskonc ON vyradzp (zp_datskonc);
COMMENT ON TABLE vyradzp IS 'Skončené pobyty v cudzine';
COMMENT ON COLUMN vyradzp.zp_pobytod IS 'Pobyt v cudzine od';
COMMENT ON COLUMN vyradzp.zp_pobytdo IS 'Pobyt v cudzine do';
COMMENT ON COLUMN vyradzp.zp_datskonc IS 'Dátum skončenia pobytu v cudzine';
COMMENT ON COLUMN vyradzp.zp_obec IS 'Obec v cudzine';
COMMENT ON COLUMN vyradzp.zp_stat IS 'Štát pobytu';
COMMENT ON COLUMN vyradzp.tp_obec IS 'Trvalý pobyt v tom čase: obec';
COMMENT ON COLUMN vyradzp.tp_cast IS 'Trvalý pobyt v tom čase: časť obce';
COMMENT ON COLUMN vyradzp.tp_ulica IS 'Trvalý pobyt v tom čase: ulica';
COMMENT ON COLUMN vyradzp.tp_cisdomu IS 'Trvalý pobyt v tom čase: súpisné číslo';
COMMENT ON COLUMN vyradzp.tp_cisorien IS 'Trvalý pobyt v tom čase: orientačné číslo';
COMMENT ON COLUMN vyradzp.tp_cisorienzn IS 'Trvalý pobyt v tom čase: písmeno za orientačným číslom';
COMMENT ON COLUMN vyradzp.tp_cisbyt IS 'Trvalý pobyt v tom čase: číslo bytu';
COMMENT ON COLUMN vyradzp.tp_psc IS 'Trvalý pobyt v tom čase: PSČ';
COMMENT ON COLUMN vyradzp.tp_pcd IS 'Trvalý pobyt v tom čase: index domu';
COMMENT ON COLUMN vyradzp.tp_stat IS 'Trvalý pobyt v tom čase: štát';
COMMENT ON COLUMN vyradzp.tp_okres IS 'Trvalý pobyt v tom čase: okres';
COMMENT ON COLUMN vyradzp.tp_bez IS 'Trvalý pobyt v tom čase bol bez adresy';
COMMENT ON COLUMN vyradzp.datzmeny IS 'Dátum poslednej zmeny';
COMMENT ON COLUMN vyradzp.zp_pozn IS 'Poznámka';
COMMENT ON COLUMN vyradzp.adopcia IS 'Vyradený z dôvodu osvojenia';
COMMENT ON COLUMN vyradzp.pozni IS 'Interné poznámky (RTF)';

DROP TABLE vyrad_osoba;
