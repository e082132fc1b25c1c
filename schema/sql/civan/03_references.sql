-- Referential rules of the register: a changed parent key is carried into the children, a parent
-- that still has children cannot be deleted. Each rule is a foreign key named after the child and
-- the parent; its messages (for a key without a parent and for a failed carried change) are kept
-- in dict_references for the client's error translator.
--
-- The code lists are the schema linktokodrix of the same database: the search path of every
-- connection to a municipality ends with it, and statements name its tables LinkToKodrix.<table>.
-- Nothing here refers to them, so a municipality can be created before the code lists exist.

CREATE TABLE dict_references (
    name            text PRIMARY KEY,
    parent_table    text NOT NULL,
    child_table     text NOT NULL,
    child_fields    text NOT NULL,
    key_message     text,
    cascade_message text
);
COMMENT ON TABLE dict_references IS 'Pravidlá referenčnej integrity a ich hlásenia';
COMMENT ON COLUMN dict_references.name IS 'Názov pravidla (obmedzenia cudzieho kľúča)';
COMMENT ON COLUMN dict_references.parent_table IS 'Nadriadená tabuľka';
COMMENT ON COLUMN dict_references.child_table IS 'Podriadená tabuľka';
COMMENT ON COLUMN dict_references.child_fields IS 'Údaje podriadenej tabuľky, ktoré tvoria cudzí kľúč (oddelené čiarkou)';
COMMENT ON COLUMN dict_references.key_message IS 'Hlásenie, keď k hodnote kľúča chýba nadriadený záznam';
COMMENT ON COLUMN dict_references.cascade_message IS 'Hlásenie, keď zlyhá prenesenie zmeneného kľúča do podriadených záznamov';

INSERT INTO dict_references (name, parent_table, child_table, child_fields, key_message, cascade_message) VALUES
    ('adresy_ocu', 'ocu', 'adresy', 'idobce', NULL, NULL),
    ('ulice_castiobc', 'castiobc', 'ulice', 'idcobce',
     'Ulice_CastiObc: Chyba (Primary Key Violation)', 'Ulice_CastiObc: Chyba pri kaskad. aktualizacii'),
    ('adresy_castiobc', 'castiobc', 'adresy', 'idcobce',
     'Adresy_CastiObc: Chyba (Primary Key Violation)', 'Adresy_CastiObc: Chyba pri kaskad. aktualizacii'),
    ('adresy_ulice', 'ulice', 'adresy', 'idulice',
     'Adresy_Ulice: Chyba (Primary Key Violation)', 'Adresy_Ulice: Chyba pri kaskad. aktualizacii'),
    ('tp_osoby', 'osoby', 'tp', 'rc1,rc2', NULL, 'TP_Osoby: Chyba pri kaskad. aktualizacii'),
    ('pp_osoby', 'osoby', 'pp', 'rc1,rc2',
     'PP_Osoby: Chyba (Primary Key Violation)', 'PP_Osoby: Chyba pri kaskad. aktualizacii'),
    ('zp_tp', 'tp', 'zp', 'rc1,rc2', 'TP_ZP: Chyba (Primary Key Violation)', 'TP_ZP: Chyba pri kaskad. aktualizacii'),
    ('tp_adresy', 'adresy', 'tp', 'idadresa', NULL, NULL),
    ('pp_adresy', 'adresy', 'pp', 'idadresa', NULL, NULL),
    ('ctp_adresy', 'adresy', 'ctp', 'idadresa', NULL, NULL),
    ('ctp_osoby', 'osoby', 'ctp', 'rc1,rc2', NULL, NULL),
    ('okrsky_adresy', 'adresy', 'okrsky', 'idadresa', NULL, NULL),
    ('okr_def_castiobc', 'castiobc', 'okr_def', 'idcobce', NULL, NULL),
    ('okr_def_ulice', 'ulice', 'okr_def', 'idulica', NULL, NULL);

ALTER TABLE adresy ADD CONSTRAINT adresy_ocu FOREIGN KEY (idobce)
    REFERENCES ocu (kodobce) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE ulice ADD CONSTRAINT ulice_castiobc FOREIGN KEY (idcobce)
    REFERENCES castiobc (idcobce) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE adresy ADD CONSTRAINT adresy_castiobc FOREIGN KEY (idcobce)
    REFERENCES castiobc (idcobce) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE adresy ADD CONSTRAINT adresy_ulice FOREIGN KEY (idulice)
    REFERENCES ulice (idulica) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE tp ADD CONSTRAINT tp_osoby FOREIGN KEY (rc1, rc2)
    REFERENCES osoby (rc1, rc2) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pp ADD CONSTRAINT pp_osoby FOREIGN KEY (rc1, rc2)
    REFERENCES osoby (rc1, rc2) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE zp ADD CONSTRAINT zp_tp FOREIGN KEY (rc1, rc2)
    REFERENCES tp (rc1, rc2) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE tp ADD CONSTRAINT tp_adresy FOREIGN KEY (idadresa)
    REFERENCES adresy (idadresa) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pp ADD CONSTRAINT pp_adresy FOREIGN KEY (idadresa)
    REFERENCES adresy (idadresa) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE ctp ADD CONSTRAINT ctp_adresy FOREIGN KEY (idadresa)
    REFERENCES adresy (idadresa) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE ctp ADD CONSTRAINT ctp_osoby FOREIGN KEY (rc1, rc2)
    REFERENCES osoby (rc1, rc2) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE okrsky ADD CONSTRAINT okrsky_adresy FOREIGN KEY (idadresa)
    REFERENCES adresy (idadresa) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE okr_def ADD CONSTRAINT okr_def_castiobc FOREIGN KEY (idcobce)
    REFERENCES castiobc (idcobce) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE okr_def ADD CONSTRAINT okr_def_ulice FOREIGN KEY (idulica)
    REFERENCES ulice (idulica) ON UPDATE CASCADE ON DELETE RESTRICT;
