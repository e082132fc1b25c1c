/*
 * Declares each stored procedure's signature as an X-macro table, which produces nothing until a
 * consumer supplies the row macro. Each LINDAR_PROC_<name>(X) calls X(name, type, source) once per
 * value and splices in LINDAR_GROUP_ fragments, whose P argument is pasted with ## onto the
 * address rows' names. LINDAR_PROCEDURES(W, R) names every procedure once, tagged as writing or
 * reading, and appends the lists of ProcTablesEvents.h and ProcTablesUsers.h. A consumer therefore
 * defines X, W and R and walks both levels to build one call per procedure. A row moved inside a
 * group moves in every procedure that expands that group.
 */
#pragma once

// Parameters and results of the inhabitants dictionary's stored procedures: one table per procedure,
// a row X(name, type, source) per value in the order the dictionary declares them. Source In is a
// parameter (every one DEFAULT NULL, bound by name), Out a column of the result row. Types: Char
// (fixed-length text), Memo (long text), Bool, Short, Int, Date.
//
// Procs.h generates the typed calls from these tables; the contract test compares them with the
// functions of a freshly created dictionary, so neither side can drift. Edit both together.

// Groups of rows that several procedures declare alike, each a fragment a table expands in place so
// the table still reads as the whole list in order. S is the source of every row of the group (In or
// Out); P is the prefix of an address group's names: LINDAR_GROUP_TextAddress(X, NvTP, In) gives
// NvTP_Obec, NvTP_Cast, ... A group fits only where names, types and order are all the same; a
// procedure that differs by one row lists its rows itself.

#define LINDAR_GROUP_Name(X, S) \
    X(Priezv, Char, S) \
    X(Meno, Char, S) \
    X(Rodeny, Char, S) \
    X(TitulPred, Char, S) \
    X(TitulZa, Char, S)

// Date of birth first, then one Bool and three Char rows. Person, both archive groups and GetObcan
// expand it right after Name; RemovedPerson instead lists these rows itself, split around the
// death rows.
#define LINDAR_GROUP_Birth(X, S) \
    X(DatNar, Date, S) \
    X(ZahrNar, Bool, S) \
    X(StatNar, Char, S) \
    X(OkresNar, Char, S) \
    X(MiestoNar, Char, S)

// Seven Char rows: two RC rows, then the name fields in Name's order with the Manz prefix.
#define LINDAR_GROUP_Spouse(X, S) \
    X(ManzRC1, Char, S) \
    X(ManzRC2, Char, S) \
    X(ManzPriezv, Char, S) \
    X(ManzMeno, Char, S) \
    X(ManzRodeny, Char, S) \
    X(ManzTitulPred, Char, S) \
    X(ManzTitulZa, Char, S)

// Same shape as Spouse, with the Otec prefix.
#define LINDAR_GROUP_Father(X, S) \
    X(OtecRC1, Char, S) \
    X(OtecRC2, Char, S) \
    X(OtecPriezv, Char, S) \
    X(OtecMeno, Char, S) \
    X(OtecRodeny, Char, S) \
    X(OtecTitulPred, Char, S) \
    X(OtecTitulZa, Char, S)

// Same shape again, but the third name row is MatkaRodena rather than a prefixed Rodeny, so these
// three groups are written out rather than pasted from one prefix as the address groups are.
#define LINDAR_GROUP_Mother(X, S) \
    X(MatkaRC1, Char, S) \
    X(MatkaRC2, Char, S) \
    X(MatkaPriezv, Char, S) \
    X(MatkaMeno, Char, S) \
    X(MatkaRodena, Char, S) \
    X(MatkaTitulPred, Char, S) \
    X(MatkaTitulZa, Char, S)

// 24 rows: Spouse (7), DatZmRodStav, Father (7), Mother (7), then KodZastupca as Short and
// Zastupca. Every person group ends with it and GetObcan expands it too, so a row added here
// reaches all of them at once.
#define LINDAR_GROUP_Family(X, S) \
    LINDAR_GROUP_Spouse(X, S) \
    X(DatZmRodStav, Date, S) \
    LINDAR_GROUP_Father(X, S) \
    LINDAR_GROUP_Mother(X, S) \
    X(KodZastupca, Short, S) \
    X(Zastupca, Char, S)

// The 44 rows that sp_RA_UPSERT_Osoby takes: Name (5), Birth (5), ten single rows, Family (24). It
// is the only person group with ObcanEU and StatObc, and it has no death rows.
#define LINDAR_GROUP_Person(X, S) \
    LINDAR_GROUP_Name(X, S) \
    LINDAR_GROUP_Birth(X, S) \
    X(Narodnost, Char, S) \
    X(Pohlavie, Char, S) \
    X(RodStav, Char, S) \
    X(ObcanSR, Bool, S) \
    X(ObcanEU, Bool, S) \
    X(StatObc, Char, S) \
    X(Svojpravny, Bool, S) \
    X(Trest, Short, S) \
    X(COP, Char, S) \
    X(VydalOP, Char, S) \
    LINDAR_GROUP_Family(X, S)

// Person without ObcanEU and StatObc, with DatUmr and MiestoUmr after RodStav and ObcanSR moved
// behind Trest; still 44 rows. All four sp_RA_UPSERT_Vyrad writers expand it.
#define LINDAR_GROUP_ArchivePersonWrite(X, S) \
    LINDAR_GROUP_Name(X, S) \
    LINDAR_GROUP_Birth(X, S) \
    X(Narodnost, Char, S) \
    X(Pohlavie, Char, S) \
    X(RodStav, Char, S) \
    X(DatUmr, Date, S) \
    X(MiestoUmr, Char, S) \
    X(Svojpravny, Bool, S) \
    X(Trest, Short, S) \
    X(ObcanSR, Bool, S) \
    X(COP, Char, S) \
    X(VydalOP, Char, S) \
    LINDAR_GROUP_Family(X, S)

// The same 44 rows as ArchivePersonWrite, except that DatUmr and MiestoUmr come before Narodnost.
// The four GetVyrad readers return this order, so the write and read sides of one archive need
// separate groups.
#define LINDAR_GROUP_ArchivePersonRead(X, S) \
    LINDAR_GROUP_Name(X, S) \
    LINDAR_GROUP_Birth(X, S) \
    X(DatUmr, Date, S) \
    X(MiestoUmr, Char, S) \
    X(Narodnost, Char, S) \
    X(Pohlavie, Char, S) \
    X(RodStav, Char, S) \
    X(Svojpravny, Bool, S) \
    X(Trest, Short, S) \
    X(ObcanSR, Bool, S) \
    X(COP, Char, S) \
    X(VydalOP, Char, S) \
    LINDAR_GROUP_Family(X, S)

// Person rows of sp_RA_VyradPP, ZP and UM: Birth is split so that DatUmr and MiestoUmr follow
// DatNar, and Trest is Bool here while every other group declares it Short.
#define LINDAR_GROUP_RemovedPerson(X, S) \
    LINDAR_GROUP_Name(X, S) \
    X(DatNar, Date, S) \
    X(DatUmr, Date, S) \
    X(MiestoUmr, Char, S) \
    X(ZahrNar, Bool, S) \
    X(StatNar, Char, S) \
    X(OkresNar, Char, S) \
    X(MiestoNar, Char, S) \
    X(Narodnost, Char, S) \
    X(Pohlavie, Char, S) \
    X(RodStav, Char, S) \
    X(Svojpravny, Bool, S) \
    X(Trest, Bool, S) \
    X(ObcanSR, Bool, S) \
    X(COP, Char, S) \
    X(VydalOP, Char, S) \
    LINDAR_GROUP_Family(X, S)

// Ten rows, all Char except the trailing Zahr Bool, so CisDomu and CisOrien are text here. With P
// = NvTP it is the address that sp_TP_VyradTP, sp_RA_VyradTP and sp_RA_PP_NvTP take.
#define LINDAR_GROUP_TextAddress(X, P, S) \
    X(P##_Obec, Char, S) \
    X(P##_Cast, Char, S) \
    X(P##_Ulica, Char, S) \
    X(P##_CisDomu, Char, S) \
    X(P##_CisOrien, Char, S) \
    X(P##_CisByt, Char, S) \
    X(P##_Okres, Char, S) \
    X(P##_Stat, Char, S) \
    X(P##_PSC, Char, S) \
    X(P##_Zahr, Bool, S)

// The same ten rows as TextAddress, but Zahr comes first and CisDomu precedes Ulica. Only
// sp_RA_UPSERT_TP and sp_RA_UPSERT_PP use this order.
#define LINDAR_GROUP_TextAddressAbroadFirst(X, P, S) \
    X(P##_Zahr, Bool, S) \
    X(P##_Obec, Char, S) \
    X(P##_Cast, Char, S) \
    X(P##_CisDomu, Char, S) \
    X(P##_Ulica, Char, S) \
    X(P##_CisOrien, Char, S) \
    X(P##_CisByt, Char, S) \
    X(P##_Okres, Char, S) \
    X(P##_Stat, Char, S) \
    X(P##_PSC, Char, S)

// CisDomu and CisOrien are Int with CisOrienZn beside them, PCD is added, and there is no Stat or
// Zahr. sp_RA_UPSERT_VyradTP, VyradPP and VyradUM expand it with Okres before PSC.
#define LINDAR_GROUP_CodedAddress(X, P, S) \
    X(P##_Obec, Char, S) \
    X(P##_Cast, Char, S) \
    X(P##_Ulica, Char, S) \
    X(P##_CisDomu, Int, S) \
    X(P##_CisOrien, Int, S) \
    X(P##_CisOrienZn, Char, S) \
    X(P##_CisByt, Char, S) \
    X(P##_Okres, Char, S) \
    X(P##_PSC, Char, S) \
    X(P##_PCD, Char, S)

// CodedAddress with Okres moved after PCD. GetVyradTP, PP and UM return this order for the address
// that their writers take as CodedAddress.
#define LINDAR_GROUP_CodedAddressOkresLast(X, P, S) \
    X(P##_Obec, Char, S) \
    X(P##_Cast, Char, S) \
    X(P##_Ulica, Char, S) \
    X(P##_CisDomu, Int, S) \
    X(P##_CisOrien, Int, S) \
    X(P##_CisOrienZn, Char, S) \
    X(P##_CisByt, Char, S) \
    X(P##_PSC, Char, S) \
    X(P##_PCD, Char, S) \
    X(P##_Okres, Char, S)

// NazCObce and NazUlica stand where Cast and Ulica would be, CisDomu precedes NazUlica, PCD
// precedes PSC and Okres comes last. GetObcanTP, GetObcanPP and GetObcanCTP use it; none of its
// rows is Stat or Zahr.
#define LINDAR_GROUP_NamedAddress(X, P, S) \
    X(P##_Obec, Char, S) \
    X(P##_NazCObce, Char, S) \
    X(P##_CisDomu, Int, S) \
    X(P##_NazUlica, Char, S) \
    X(P##_CisOrien, Int, S) \
    X(P##_CisOrienZn, Char, S) \
    X(P##_CisByt, Char, S) \
    X(P##_PCD, Char, S) \
    X(P##_PSC, Char, S) \
    X(P##_Okres, Char, S)

// Five rows that sp_RA_UPSERT_cTP takes and GetObcanCTP returns in the same order, so writer and
// reader share one list.
#define LINDAR_GROUP_Voting(X, S) \
    X(Volby, Bool, S) \
    X(VolbyEP, Bool, S) \
    X(VolObvSt, Char, S) \
    X(ZiadostDna, Date, S) \
    X(PrveVolbyEP, Char, S)

// Only the RC1, RC2 pair, as in sp_DeletePSD, sp_TP_VyradUM and sp_RA_PP_PrTP; as a W procedure it
// returns nothing.
#define LINDAR_PROC_sp_RA_Pobyty(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In)

#define LINDAR_PROC_sp_DeletePSD(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In)

// 48 parameters: the RC pair, the 44 Person rows, and then RC1_Orig and RC2_Orig after the whole
// group.
#define LINDAR_PROC_sp_RA_UPSERT_Osoby(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_Person(X, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In)

// The PrTP address uses the AbroadFirst order and sits between PrveTPIdx and TP_Pozn; Suhlas,
// ZaznamO and PoznI are its Memo rows.
#define LINDAR_PROC_sp_RA_UPSERT_TP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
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
    X(PorCis, Int, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(NevoliEP, Bool, In)

// Drops TP_Bez, PrveTP, PrveTPIdx, Vzdel, Dovod, PorCis and NevoliEP from the UPSERT_TP layout and
// adds PP_Do; its address is TP-prefixed in the AbroadFirst order.
#define LINDAR_PROC_sp_RA_UPSERT_PP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    X(DatPrihl, Date, In) \
    X(PP_Do, Date, In) \
    LINDAR_GROUP_TextAddressAbroadFirst(X, TP, In) \
    X(PP_Pozn, Char, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In)

// A flat table with no group: two dates, Obec and Stat as plain Char rows, a Char note and the
// Memo PoznI.
#define LINDAR_PROC_sp_RA_UPSERT_ZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(PobytOd, Date, In) \
    X(PobytDo, Date, In) \
    X(Obec, Char, In) \
    X(Stat, Char, In) \
    X(ZP_Pozn, Char, In) \
    X(PoznI, Memo, In)

// The RC pair, TP_Bez, IdAdresa and CisByt, then the Voting group, with no dates or notes.
#define LINDAR_PROC_sp_RA_UPSERT_cTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(TP_Bez, Bool, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    LINDAR_GROUP_Voting(X, In)

// The RC pair, ArchivePersonWrite, the TP dates, a CodedAddress TP, TextAddress groups for PrTP
// and NvTP, then paired _Prist and _Odst rows. It ends with RC1_Orig, RC2_Orig, Datum_Orig and the
// Memo ver_vyradtp, which GetVyradTP does not return.
#define LINDAR_PROC_sp_RA_UPSERT_VyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_ArchivePersonWrite(X, In) \
    X(TP_DatPrihl, Date, In) \
    X(TP_DatSkonc, Date, In) \
    X(TP_Bez, Bool, In) \
    LINDAR_GROUP_CodedAddress(X, TP, In) \
    X(PrveTP, Bool, In) \
    X(PrveTPIdx, Short, In) \
    LINDAR_GROUP_TextAddress(X, PrTP, In) \
    LINDAR_GROUP_TextAddress(X, NvTP, In) \
    X(DatZmeny, Date, In) \
    X(TP_Pozn, Char, In) \
    X(Vzdel_Prist, Short, In) \
    X(Dovod_Prist, Short, In) \
    X(PorCis_Prist, Int, In) \
    X(Vzdel_Odst, Short, In) \
    X(Dovod_Odst, Short, In) \
    X(PorCis_Odst, Int, In) \
    X(Adopcia, Bool, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(NevoliEP, Bool, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(Datum_Orig, Date, In) \
    X(ver_vyradtp, Memo, In)

// Follows UPSERT_VyradTP for PP: PP_Do between PP_DatPrihl and PP_DatSkonc, a CodedAddress PP and
// one TP TextAddress. It has no _Prist or _Odst rows and ends with ver_vyradpp.
#define LINDAR_PROC_sp_RA_UPSERT_VyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_ArchivePersonWrite(X, In) \
    X(PP_DatPrihl, Date, In) \
    X(PP_Do, Date, In) \
    X(PP_DatSkonc, Date, In) \
    LINDAR_GROUP_CodedAddress(X, PP, In) \
    LINDAR_GROUP_TextAddress(X, TP, In) \
    X(DatZmeny, Date, In) \
    X(PP_Pozn, Char, In) \
    X(Adopcia, Bool, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(Datum_Orig, Date, In) \
    X(ver_vyradpp, Memo, In)

// The TP address is listed by hand. After PCD it has TP_Stat before TP_Okres and ends with TP_Bez,
// so neither CodedAddress nor CodedAddressOkresLast matches it.
#define LINDAR_PROC_sp_RA_UPSERT_VyradZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_ArchivePersonWrite(X, In) \
    X(ZP_PobytOd, Date, In) \
    X(ZP_PobytDo, Date, In) \
    X(ZP_DatSkonc, Date, In) \
    X(ZP_Obec, Char, In) \
    X(ZP_Stat, Char, In) \
    X(TP_Obec, Char, In) \
    X(TP_Cast, Char, In) \
    X(TP_Ulica, Char, In) \
    X(TP_CisDomu, Int, In) \
    X(TP_CisOrien, Int, In) \
    X(TP_CisOrienZn, Char, In) \
    X(TP_CisByt, Char, In) \
    X(TP_PSC, Char, In) \
    X(TP_PCD, Char, In) \
    X(TP_Stat, Char, In) \
    X(TP_Okres, Char, In) \
    X(TP_Bez, Bool, In) \
    X(DatZmeny, Date, In) \
    X(ZP_Pozn, Char, In) \
    X(Adopcia, Bool, In) \
    X(PoznI, Memo, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(Datum_Orig, Date, In) \
    X(ver_vyradzp, Memo, In)

// UPSERT_VyradTP without TP_DatSkonc, the NvTP address, Datum_Orig and the _Prist/_Odst pairs. It
// keeps single Vzdel, Dovod and PorCis rows and ends with ver_vyradum.
#define LINDAR_PROC_sp_RA_UPSERT_VyradUM(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_ArchivePersonWrite(X, In) \
    X(TP_DatPrihl, Date, In) \
    X(TP_Bez, Bool, In) \
    LINDAR_GROUP_CodedAddress(X, TP, In) \
    X(PrveTP, Bool, In) \
    X(PrveTPIdx, Short, In) \
    LINDAR_GROUP_TextAddress(X, PrTP, In) \
    X(DatZmeny, Date, In) \
    X(TP_Pozn, Char, In) \
    X(Vzdel, Short, In) \
    X(Dovod, Short, In) \
    X(PorCis, Int, In) \
    X(Adopcia, Bool, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(NevoliEP, Bool, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(ver_vyradum, Memo, In)

// Takes the RC pair and Silent, as every GetObcan and GetVyrad reader does. The Out rows hold
// Person's content with DatUmr and MiestoUmr inserted after Birth, so the Person group cannot be
// reused; they end with DatZmeny and ver_osoby.
#define LINDAR_PROC_GetObcan(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    LINDAR_GROUP_Name(X, Out) \
    LINDAR_GROUP_Birth(X, Out) \
    X(DatUmr, Date, Out) \
    X(MiestoUmr, Char, Out) \
    X(Narodnost, Char, Out) \
    X(Pohlavie, Char, Out) \
    X(RodStav, Char, Out) \
    X(ObcanSR, Bool, Out) \
    X(ObcanEU, Bool, Out) \
    X(StatObc, Char, Out) \
    X(Svojpravny, Bool, Out) \
    X(Trest, Short, Out) \
    X(COP, Char, Out) \
    X(VydalOP, Char, Out) \
    LINDAR_GROUP_Family(X, Out) \
    X(DatZmeny, Date, Out) \
    X(ver_osoby, Memo, Out)

// The Out rows start with TP_Je. The PrTP rows are listed by hand: all Char, with CisDomu before
// Ulica and Zahr last, an order that neither TextAddress nor TextAddressAbroadFirst gives.
#define LINDAR_PROC_GetObcanTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(TP_Je, Bool, Out) \
    X(TP_IdAdresa, Int, Out) \
    X(TP_Bez, Bool, Out) \
    LINDAR_GROUP_NamedAddress(X, TP, Out) \
    X(TP_DatPrihl, Date, Out) \
    X(TP_Stat, Char, Out) \
    X(TP_Zahr, Bool, Out) \
    X(PrveTP, Bool, Out) \
    X(PrveTPIdx, Short, Out) \
    X(PrTP_Obec, Char, Out) \
    X(PrTP_Cast, Char, Out) \
    X(PrTP_CisDomu, Char, Out) \
    X(PrTP_Ulica, Char, Out) \
    X(PrTP_CisOrien, Char, Out) \
    X(PrTP_CisByt, Char, Out) \
    X(PrTP_Okres, Char, Out) \
    X(PrTP_Stat, Char, Out) \
    X(PrTP_PSC, Char, Out) \
    X(PrTP_Zahr, Bool, Out) \
    X(TP_Pozn, Char, Out) \
    X(Vzdel, Short, Out) \
    X(Dovod, Short, Out) \
    X(PorCis, Int, Out) \
    X(Suhlas, Memo, Out) \
    X(ZaznamO, Memo, Out) \
    X(PoznI, Memo, Out) \
    X(NevoliEP, Bool, Out)

// The TP rows differ from the PP address. TP_CisDomu is Char, one TP_CisOrienAll row replaces
// CisOrien and CisOrienZn, and there is no PCD, so they are listed by hand.
#define LINDAR_PROC_GetObcanPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(PP_Je, Bool, Out) \
    X(PP_IdAdresa, Int, Out) \
    LINDAR_GROUP_NamedAddress(X, PP, Out) \
    X(PP_DatPrihl, Date, Out) \
    X(PP_Do, Date, Out) \
    X(TP_Je, Bool, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_NazCObce, Char, Out) \
    X(TP_CisDomu, Char, Out) \
    X(TP_NazUlica, Char, Out) \
    X(TP_CisOrienAll, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_Okres, Char, Out) \
    X(TP_Stat, Char, Out) \
    X(TP_Zahr, Bool, Out) \
    X(PP_Pozn, Char, Out) \
    X(Suhlas, Memo, Out) \
    X(ZaznamO, Memo, Out) \
    X(PoznI, Memo, Out)

// The TP rows resemble NamedAddress but put PSC before PCD and add Stat, Bez and Zahr, so they are
// written out.
#define LINDAR_PROC_GetObcanZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(ZP_Je, Bool, Out) \
    X(ZP_Obec, Char, Out) \
    X(ZP_Stat, Char, Out) \
    X(ZP_PobytOd, Date, Out) \
    X(ZP_PobytDo, Date, Out) \
    X(ZP_Pozn, Char, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_NazCObce, Char, Out) \
    X(TP_CisDomu, Int, Out) \
    X(TP_NazUlica, Char, Out) \
    X(TP_CisOrien, Int, Out) \
    X(TP_CisOrienZn, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_PCD, Char, Out) \
    X(TP_Okres, Char, Out) \
    X(TP_Stat, Char, Out) \
    X(TP_Bez, Bool, Out) \
    X(TP_Zahr, Bool, Out) \
    X(PoznI, Memo, Out)

// Returns the TP address in NamedAddress form and the Voting rows, ending with ver_ctp.
#define LINDAR_PROC_GetObcanCTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(TP_IdAdresa, Int, Out) \
    X(TP_Bez, Bool, Out) \
    LINDAR_GROUP_NamedAddress(X, TP, Out) \
    LINDAR_GROUP_Voting(X, Out) \
    X(ver_ctp, Memo, Out)

// The input is the RC pair plus TP_DatPrihl before Silent. It returns sp_RA_UPSERT_VyradTP's
// person and coded address rows through ArchivePersonRead and CodedAddressOkresLast, groups that
// hold the same rows in another order.
#define LINDAR_PROC_GetVyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(TP_DatPrihl, Date, In) \
    X(Silent, Bool, In) \
    LINDAR_GROUP_ArchivePersonRead(X, Out) \
    X(TP_DatSkonc, Date, Out) \
    X(TP_Bez, Bool, Out) \
    LINDAR_GROUP_CodedAddressOkresLast(X, TP, Out) \
    X(PrveTP, Bool, Out) \
    X(PrveTPIdx, Short, Out) \
    LINDAR_GROUP_TextAddress(X, PrTP, Out) \
    LINDAR_GROUP_TextAddress(X, NvTP, Out) \
    X(DatZmeny, Date, Out) \
    X(TP_Pozn, Char, Out) \
    X(Vzdel_Prist, Short, Out) \
    X(Dovod_Prist, Short, Out) \
    X(PorCis_Prist, Int, Out) \
    X(Vzdel_Odst, Short, Out) \
    X(Dovod_Odst, Short, Out) \
    X(PorCis_Odst, Int, Out) \
    X(Adopcia, Bool, Out) \
    X(Suhlas, Memo, Out) \
    X(ZaznamO, Memo, Out) \
    X(PoznI, Memo, Out) \
    X(NevoliEP, Bool, Out)

// Keyed by PP_DatPrihl. It returns sp_RA_UPSERT_VyradPP's rows up to PoznI, through the read-order
// groups.
#define LINDAR_PROC_GetVyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(PP_DatPrihl, Date, In) \
    X(Silent, Bool, In) \
    LINDAR_GROUP_ArchivePersonRead(X, Out) \
    X(PP_Do, Date, Out) \
    X(PP_DatSkonc, Date, Out) \
    LINDAR_GROUP_CodedAddressOkresLast(X, PP, Out) \
    LINDAR_GROUP_TextAddress(X, TP, Out) \
    X(DatZmeny, Date, Out) \
    X(PP_Pozn, Char, Out) \
    X(Adopcia, Bool, Out) \
    X(Suhlas, Memo, Out) \
    X(ZaznamO, Memo, Out) \
    X(PoznI, Memo, Out)

// Keyed by ZP_PobytOd. Its hand-listed TP rows differ from the writer's: CisDomu precedes Ulica,
// Okres precedes Stat, and TP_Zahr is added.
#define LINDAR_PROC_GetVyradZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(ZP_PobytOd, Date, In) \
    X(Silent, Bool, In) \
    LINDAR_GROUP_ArchivePersonRead(X, Out) \
    X(ZP_PobytDo, Date, Out) \
    X(ZP_DatSkonc, Date, Out) \
    X(ZP_Obec, Char, Out) \
    X(ZP_Stat, Char, Out) \
    X(DatZmeny, Date, Out) \
    X(ZP_Pozn, Char, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_Cast, Char, Out) \
    X(TP_CisDomu, Int, Out) \
    X(TP_Ulica, Char, Out) \
    X(TP_CisOrien, Int, Out) \
    X(TP_CisOrienZn, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_PCD, Char, Out) \
    X(TP_Okres, Char, Out) \
    X(TP_Stat, Char, Out) \
    X(TP_Bez, Bool, Out) \
    X(TP_Zahr, Bool, Out) \
    X(Adopcia, Bool, Out) \
    X(PoznI, Memo, Out)

// No date key: TP_DatPrihl is an Out row here, while GetVyradTP takes it as input.
#define LINDAR_PROC_GetVyradUM(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    LINDAR_GROUP_ArchivePersonRead(X, Out) \
    X(TP_DatPrihl, Date, Out) \
    X(TP_Bez, Bool, Out) \
    LINDAR_GROUP_CodedAddressOkresLast(X, TP, Out) \
    X(PrveTP, Bool, Out) \
    X(PrveTPIdx, Short, Out) \
    LINDAR_GROUP_TextAddress(X, PrTP, Out) \
    X(DatZmeny, Date, Out) \
    X(TP_Pozn, Char, Out) \
    X(Vzdel, Short, Out) \
    X(Dovod, Short, Out) \
    X(PorCis, Int, Out) \
    X(Adopcia, Bool, Out) \
    X(Suhlas, Memo, Out) \
    X(ZaznamO, Memo, Out) \
    X(PoznI, Memo, Out) \
    X(NevoliEP, Bool, Out)

// No In rows, so the call binds no parameters; the result row holds the name and four Bool flags.
#define LINDAR_PROC_GetUser(X) \
    X(UserName, Char, Out) \
    X(IsAdmin, Bool, Out) \
    X(IsBackup, Bool, Out) \
    X(IsPublic, Bool, Out) \
    X(IsPower, Bool, Out)

// No In rows; the result is four Int rows named TP, PP, TPP and cTP.
#define LINDAR_PROC_GetPocty(X) \
    X(TP, Int, Out) \
    X(PP, Int, Out) \
    X(TPP, Int, Out) \
    X(cTP, Int, Out)

// The only reader keyed by IdAdresa alone; CisDomu and CisOrien come back as Int.
#define LINDAR_PROC_GetAdresa(X) \
    X(IdAdresa, Int, In) \
    X(Obec, Char, Out) \
    X(Cast, Char, Out) \
    X(Ulica, Char, Out) \
    X(CisDomu, Int, Out) \
    X(CisOrien, Int, Out) \
    X(CisOrienZn, Char, Out) \
    X(PSC, Char, Out) \
    X(Okres, Char, Out) \
    X(Stat, Char, Out)

// Takes UpdAdr instead of Silent; TP_CisDomu and TP_CisOrien are Char here, unlike in GetAdresa.
#define LINDAR_PROC_GetDanovnik(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(UpdAdr, Bool, In) \
    X(Priezv, Char, Out) \
    X(Meno, Char, Out) \
    X(TitulPred, Char, Out) \
    X(TitulZa, Char, Out) \
    X(DatNar, Date, Out) \
    X(DatUmr, Date, Out) \
    X(TP_Bez, Bool, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_NazCObce, Char, Out) \
    X(TP_CisDomu, Char, Out) \
    X(TP_NazUlica, Char, Out) \
    X(TP_CisOrien, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_Stat, Char, Out) \
    X(TP_Zahr, Bool, Out) \
    X(DBT, Char, Out)

// The NvTP TextAddress plus the _Odst rows; SetPorCis_Odst is a Bool of its own next to
// PorCis_Odst.
#define LINDAR_PROC_sp_TP_VyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_TextAddress(X, NvTP, In) \
    X(Vzdel_Odst, Short, In) \
    X(Dovod_Odst, Short, In) \
    X(SetPorCis_Odst, Bool, In) \
    X(PorCis_Odst, Int, In) \
    X(DatSkonc, Date, In) \
    X(StrataObc, Bool, In) \
    X(Adopcia, Bool, In)

// Takes Datum where sp_TP_VyradTP and sp_ZP_VyradZP take DatSkonc, and adds AjNepl.
#define LINDAR_PROC_sp_PP_VyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Datum, Date, In) \
    X(AjNepl, Bool, In) \
    X(StrataObc, Bool, In) \
    X(Adopcia, Bool, In)

// Ends with the StrataObc and Adopcia pair that sp_TP_VyradTP and sp_PP_VyradPP also end with.
#define LINDAR_PROC_sp_ZP_VyradZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(DatSkonc, Date, In) \
    X(StrataObc, Bool, In) \
    X(Adopcia, Bool, In)

#define LINDAR_PROC_sp_TP_VyradUM(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In)

#define LINDAR_PROC_sp_RA_PP_PrTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In)

// The RC pair followed by the NvTP TextAddress, the same rows that sp_RA_VyradTP has before
// DatSkonc.
#define LINDAR_PROC_sp_RA_PP_NvTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_TextAddress(X, NvTP, In)

// The only writer here without the RC pair: two Int ids.
#define LINDAR_PROC_sp_RA_IdTPBez(X) \
    X(Id_Old, Int, In) \
    X(Id_New, Int, In)

// Unlike sp_RA_VyradPP and sp_RA_VyradZP it takes no person rows, only the NvTP address and
// DatSkonc.
#define LINDAR_PROC_sp_RA_VyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_TextAddress(X, NvTP, In) \
    X(DatSkonc, Date, In)

// Its rows are identical to those of sp_RA_VyradZP; each keeps its own table, so changing one
// leaves the other as it is.
#define LINDAR_PROC_sp_RA_VyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_RemovedPerson(X, In) \
    X(DatSkonc, Date, In)

#define LINDAR_PROC_sp_RA_VyradZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_RemovedPerson(X, In) \
    X(DatSkonc, Date, In)

// The RemovedPerson rows without the trailing DatSkonc that the PP and ZP variants take.
#define LINDAR_PROC_sp_RA_VyradUM(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    LINDAR_GROUP_RemovedPerson(X, In)

#include "ProcTablesEvents.h"
#include "ProcTablesUsers.h"

// Every procedure: W for a writing one (no result), R for a read one (0 or 1 row).
#define LINDAR_PROCEDURES(W, R) \
    W(sp_RA_Pobyty) \
    W(sp_DeletePSD) \
    W(sp_RA_UPSERT_Osoby) \
    W(sp_RA_UPSERT_TP) \
    W(sp_RA_UPSERT_PP) \
    W(sp_RA_UPSERT_ZP) \
    W(sp_RA_UPSERT_cTP) \
    W(sp_RA_UPSERT_VyradTP) \
    W(sp_RA_UPSERT_VyradPP) \
    W(sp_RA_UPSERT_VyradZP) \
    W(sp_RA_UPSERT_VyradUM) \
    R(GetObcan) \
    R(GetObcanTP) \
    R(GetObcanPP) \
    R(GetObcanZP) \
    R(GetObcanCTP) \
    R(GetVyradTP) \
    R(GetVyradPP) \
    R(GetVyradZP) \
    R(GetVyradUM) \
    R(GetUser) \
    R(GetPocty) \
    R(GetAdresa) \
    R(GetDanovnik) \
    W(sp_TP_VyradTP) \
    W(sp_PP_VyradPP) \
    W(sp_ZP_VyradZP) \
    W(sp_TP_VyradUM) \
    W(sp_RA_PP_PrTP) \
    W(sp_RA_PP_NvTP) \
    W(sp_RA_IdTPBez) \
    W(sp_RA_VyradTP) \
    W(sp_RA_VyradPP) \
    W(sp_RA_VyradZP) \
    W(sp_RA_VyradUM) \
    LINDAR_EVENT_PROCEDURES(W, R) \
    LINDAR_USER_PROCEDURES(W, R)
