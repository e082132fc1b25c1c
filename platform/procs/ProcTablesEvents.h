/*
 * Each LINDAR_PROC_ macro here is an X-macro table: given X, it expands to one X(name, type,
 * source) per parameter, and a LINDAR_GROUP_ macro expands in place to several such entries.
 * Procs.h runs each table through several X macros to build a procedure's optional In members, its
 * bind calls and its fields() list, so the order written here is the order of the fields and of
 * the binding. All parameters in this file are In. The closing list hands every procedure to W and
 * none to R, so each one becomes a writing procedure whose call returns nothing.
 */
#pragma once

// Parameters of the event procedures (registrations, birth, endings of residences, death, family,
// voting certificates), in the form and order of ProcTables.h, which lists them with the others and
// defines the groups they use.

#define LINDAR_PROC_sp_RA_TP_StahVObci(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(TP_Bez, Bool, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    X(NvTP_DatPrihl, Date, In)

// The address group takes a prefix as its second argument: PrTP here, TP in sp_RA_PP and NvTP in
// sp_RA_OdhlasenieTP. Every entry becomes a std::optional member, so a caller sets only what the
// event needs.
#define LINDAR_PROC_sp_RA_TP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_Person(X, In) \
    X(TP_Bez, Bool, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    X(DatPrihl, Date, In) \
    X(PrveTP, Bool, In) \
    X(PrveTPIdx, Short, In) \
    LINDAR_GROUP_TextAddressAbroadFirst(X, PrTP, In) \
    X(TP_Pozn, Char, In) \
    X(Vzdel, Short, In) \
    X(Dovod, Short, In) \
    X(SetPorCis, Bool, In) \
    X(PorCis, Int, In) \
    X(StahVObci, Bool, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(NevoliEP, Bool, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(NovyPobyt, Bool, In) \
    X(ver_osoby, Memo, In) \
    X(ver_tp, Memo, In)

// RC1_Orig and RC2_Orig follow RC1 and RC2 here, as in sp_RA_TP, sp_RA_ZP, sp_RA_cTP and
// sp_UPSERT_VPreukaz, so the same call carries both pairs.
#define LINDAR_PROC_sp_RA_PP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_Person(X, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    X(DatPrihl, Date, In) \
    X(PP_Do, Date, In) \
    LINDAR_GROUP_TextAddressAbroadFirst(X, TP, In) \
    X(PP_Pozn, Char, In) \
    X(PredlzPP, Bool, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(NovyPobyt, Bool, In) \
    X(ver_osoby, Memo, In) \
    X(ver_pp, Memo, In)

// UpdOsoby comes before the Person group, so it is bound ahead of the group's fields.
#define LINDAR_PROC_sp_RA_ZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(UpdOsoby, Bool, In) \
    LINDAR_GROUP_Person(X, In) \
    X(PobytOd, Date, In) \
    X(PobytDo, Date, In) \
    X(Obec, Char, In) \
    X(Stat, Char, In) \
    X(ZP_Pozn, Char, In) \
    X(PoznI, Memo, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(NovyPobyt, Bool, In) \
    X(ver_osoby, Memo, In) \
    X(ver_zp, Memo, In)

// The Name and Birth groups are listed separately here, with single fields between and after them,
// where the other registrations use the Person group.
#define LINDAR_PROC_sp_RA_cTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_Name(X, In) \
    LINDAR_GROUP_Birth(X, In) \
    X(Pohlavie, Char, In) \
    X(ObcanSR, Bool, In) \
    X(ObcanEU, Bool, In) \
    X(StatObc, Char, In) \
    X(COP, Char, In) \
    X(TP_Bez, Bool, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    LINDAR_GROUP_Voting(X, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(NovyPobyt, Bool, In) \
    X(ver_osoby, Memo, In) \
    X(ver_ctp, Memo, In)

// The Father and Mother groups expand in place between StatObc and KodZastupca, and fields() keeps
// that order.
#define LINDAR_PROC_sp_RA_Narodenie(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    LINDAR_GROUP_Birth(X, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(StatObc, Char, In) \
    LINDAR_GROUP_Father(X, In) \
    LINDAR_GROUP_Mother(X, In) \
    X(KodZastupca, Short, In) \
    X(IdAdresa, Int, In) \
    X(TP_Bez, Bool, In) \
    X(DatPrihl, Date, In) \
    X(CisByt, Char, In) \
    X(PrveTP, Bool, In) \
    X(Vzdel, Short, In) \
    X(Dovod, Short, In) \
    X(SetPorCis, Bool, In) \
    X(PorCis, Int, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In)

// The _Odst fields are separate parameters from Vzdel, Dovod, SetPorCis and PorCis in sp_RA_TP and
// sp_RA_Narodenie. Here they travel with the NvTP address group.
#define LINDAR_PROC_sp_RA_OdhlasenieTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_TextAddress(X, NvTP, In) \
    X(Vzdel_Odst, Short, In) \
    X(Dovod_Odst, Short, In) \
    X(SetPorCis_Odst, Bool, In) \
    X(PorCis_Odst, Int, In) \
    X(DatSkonc, Date, In)

// Only this ending takes a Date named Datum and the AjNepl flag; the other endings take DatSkonc.
#define LINDAR_PROC_sp_RA_OdhlaseniePP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Datum, Date, In) \
    X(AjNepl, Bool, In)

#define LINDAR_PROC_sp_RA_OdhlasenieZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(DatSkonc, Date, In)

#define LINDAR_PROC_sp_RA_ZrusenieTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(DatSkonc, Date, In)

// MiestoUmr is a Char, so it is sent as text when set.
#define LINDAR_PROC_sp_RA_Umrtie(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In)

#define LINDAR_PROC_sp_RA_Obcianstvo(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(DatSkonc, Date, In)

#define LINDAR_PROC_sp_RA_Adopcia(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(DatSkonc, Date, In)

// The Spouse group comes last, after the name, RodStav and its date.
#define LINDAR_PROC_sp_RA_Sobas_Rozvod(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_Name(X, In) \
    X(RodStav, Char, In) \
    X(DatZmRodStav, Date, In) \
    LINDAR_GROUP_Spouse(X, In)

// The address is spelled out as TP_ fields rather than through a group. DatumVolby_Orig and
// DruhVolby_Orig pair with DatumVolby and DruhVolby the same way RC1_Orig and RC2_Orig pair with
// the RC fields.
#define LINDAR_PROC_sp_UPSERT_VPreukaz(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_Name(X, In) \
    X(DatNar, Date, In) \
    X(ObcanSR, Bool, In) \
    X(TP_Bez, Bool, In) \
    X(TP_Obec, Char, In) \
    X(TP_Cast, Char, In) \
    X(TP_CisDomu, Int, In) \
    X(TP_Ulica, Char, In) \
    X(TP_CisOrien, Int, In) \
    X(TP_CisOrienZn, Char, In) \
    X(TP_CisByt, Char, In) \
    X(TP_PCD, Char, In) \
    X(TP_PSC, Char, In) \
    X(TP_Okres, Char, In) \
    X(Okrsok, Short, In) \
    X(DatumVolby, Date, In) \
    X(DruhVolby, Short, In) \
    X(CisloPreukazu, Char, In) \
    X(DatumVydania, Date, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(DatumVolby_Orig, Date, In) \
    X(DruhVolby_Orig, Short, In)

// This procedure is listed under W below, so Procs::sp_VPreukaz::call returns nothing and
// Procs::all() marks it as not reading.
#define LINDAR_PROC_sp_VPreukaz(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(DruhVolby, Short, In) \
    X(DatumVolby, Date, In) \
    X(CisloPreukazu, Char, In) \
    X(DatumVydania, Date, In)

// Every entry goes through W; R is accepted but never expanded, which lets this list be passed the
// same two arguments as the others.
#define LINDAR_EVENT_PROCEDURES(W, R) \
    W(sp_RA_TP_StahVObci) \
    W(sp_RA_TP) \
    W(sp_RA_PP) \
    W(sp_RA_ZP) \
    W(sp_RA_cTP) \
    W(sp_RA_Narodenie) \
    W(sp_RA_OdhlasenieTP) \
    W(sp_RA_OdhlaseniePP) \
    W(sp_RA_OdhlasenieZP) \
    W(sp_RA_ZrusenieTP) \
    W(sp_RA_Umrtie) \
    W(sp_RA_Obcianstvo) \
    W(sp_RA_Adopcia) \
    W(sp_RA_Sobas_Rozvod) \
    W(sp_UPSERT_VPreukaz) \
    W(sp_VPreukaz)
