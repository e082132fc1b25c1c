#pragma once

// Parameters and results of the inhabitants dictionary's stored procedures: one table per procedure,
// a row X(name, type, source) per value in the order the dictionary declares them. Source In is a
// parameter (every one DEFAULT NULL, bound by name), Out a column of the result row. Types: Char
// (fixed-length text), Memo (long text), Bool, Short, Int, Date.
//
// Procs.h generates the typed calls from these tables; the contract test compares them with the
// functions of a freshly created dictionary, so neither side can drift. Edit both together.

#define LINDAR_PROC_sp_RA_Pobyty(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In)

#define LINDAR_PROC_sp_DeletePSD(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In)

#define LINDAR_PROC_sp_RA_UPSERT_Osoby(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(ObcanSR, Bool, In) \
    X(ObcanEU, Bool, In) \
    X(StatObc, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Short, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In)

#define LINDAR_PROC_sp_RA_UPSERT_TP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(TP_Bez, Bool, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    X(DatPrihl, Date, In) \
    X(PrveTP, Bool, In) \
    X(PrveTPIdx, Short, In) \
    X(PrTP_Zahr, Bool, In) \
    X(PrTP_Obec, Char, In) \
    X(PrTP_Cast, Char, In) \
    X(PrTP_CisDomu, Char, In) \
    X(PrTP_Ulica, Char, In) \
    X(PrTP_CisOrien, Char, In) \
    X(PrTP_CisByt, Char, In) \
    X(PrTP_Okres, Char, In) \
    X(PrTP_Stat, Char, In) \
    X(PrTP_PSC, Char, In) \
    X(TP_Pozn, Char, In) \
    X(Vzdel, Short, In) \
    X(Dovod, Short, In) \
    X(PorCis, Int, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(NevoliEP, Bool, In)

#define LINDAR_PROC_sp_RA_UPSERT_PP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    X(DatPrihl, Date, In) \
    X(PP_Do, Date, In) \
    X(TP_Zahr, Bool, In) \
    X(TP_Obec, Char, In) \
    X(TP_Cast, Char, In) \
    X(TP_CisDomu, Char, In) \
    X(TP_Ulica, Char, In) \
    X(TP_CisOrien, Char, In) \
    X(TP_CisByt, Char, In) \
    X(TP_Okres, Char, In) \
    X(TP_Stat, Char, In) \
    X(TP_PSC, Char, In) \
    X(PP_Pozn, Char, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In)

#define LINDAR_PROC_sp_RA_UPSERT_ZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(PobytOd, Date, In) \
    X(PobytDo, Date, In) \
    X(Obec, Char, In) \
    X(Stat, Char, In) \
    X(ZP_Pozn, Char, In) \
    X(PoznI, Memo, In)

#define LINDAR_PROC_sp_RA_UPSERT_cTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(TP_Bez, Bool, In) \
    X(IdAdresa, Int, In) \
    X(CisByt, Char, In) \
    X(Volby, Bool, In) \
    X(VolbyEP, Bool, In) \
    X(VolObvSt, Char, In) \
    X(ZiadostDna, Date, In) \
    X(PrveVolbyEP, Char, In)

#define LINDAR_PROC_sp_RA_UPSERT_VyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Short, In) \
    X(ObcanSR, Bool, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In) \
    X(TP_DatPrihl, Date, In) \
    X(TP_DatSkonc, Date, In) \
    X(TP_Bez, Bool, In) \
    X(TP_Obec, Char, In) \
    X(TP_Cast, Char, In) \
    X(TP_Ulica, Char, In) \
    X(TP_CisDomu, Int, In) \
    X(TP_CisOrien, Int, In) \
    X(TP_CisOrienZn, Char, In) \
    X(TP_CisByt, Char, In) \
    X(TP_Okres, Char, In) \
    X(TP_PSC, Char, In) \
    X(TP_PCD, Char, In) \
    X(PrveTP, Bool, In) \
    X(PrveTPIdx, Short, In) \
    X(PrTP_Obec, Char, In) \
    X(PrTP_Cast, Char, In) \
    X(PrTP_Ulica, Char, In) \
    X(PrTP_CisDomu, Char, In) \
    X(PrTP_CisOrien, Char, In) \
    X(PrTP_CisByt, Char, In) \
    X(PrTP_Okres, Char, In) \
    X(PrTP_Stat, Char, In) \
    X(PrTP_PSC, Char, In) \
    X(PrTP_Zahr, Bool, In) \
    X(NvTP_Obec, Char, In) \
    X(NvTP_Cast, Char, In) \
    X(NvTP_Ulica, Char, In) \
    X(NvTP_CisDomu, Char, In) \
    X(NvTP_CisOrien, Char, In) \
    X(NvTP_CisByt, Char, In) \
    X(NvTP_Okres, Char, In) \
    X(NvTP_Stat, Char, In) \
    X(NvTP_PSC, Char, In) \
    X(NvTP_Zahr, Bool, In) \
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
    X(Datum_Orig, Date, In)

#define LINDAR_PROC_sp_RA_UPSERT_VyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Short, In) \
    X(ObcanSR, Bool, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In) \
    X(PP_DatPrihl, Date, In) \
    X(PP_Do, Date, In) \
    X(PP_DatSkonc, Date, In) \
    X(PP_Obec, Char, In) \
    X(PP_Cast, Char, In) \
    X(PP_Ulica, Char, In) \
    X(PP_CisDomu, Int, In) \
    X(PP_CisOrien, Int, In) \
    X(PP_CisOrienZn, Char, In) \
    X(PP_CisByt, Char, In) \
    X(PP_Okres, Char, In) \
    X(PP_PSC, Char, In) \
    X(PP_PCD, Char, In) \
    X(TP_Obec, Char, In) \
    X(TP_Cast, Char, In) \
    X(TP_Ulica, Char, In) \
    X(TP_CisDomu, Char, In) \
    X(TP_CisOrien, Char, In) \
    X(TP_CisByt, Char, In) \
    X(TP_Okres, Char, In) \
    X(TP_Stat, Char, In) \
    X(TP_PSC, Char, In) \
    X(TP_Zahr, Bool, In) \
    X(DatZmeny, Date, In) \
    X(PP_Pozn, Char, In) \
    X(Adopcia, Bool, In) \
    X(Suhlas, Memo, In) \
    X(ZaznamO, Memo, In) \
    X(PoznI, Memo, In) \
    X(RC1_Orig, Char, In) \
    X(RC2_Orig, Char, In) \
    X(Datum_Orig, Date, In)

#define LINDAR_PROC_sp_RA_UPSERT_VyradZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Short, In) \
    X(ObcanSR, Bool, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In) \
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
    X(Datum_Orig, Date, In)

#define LINDAR_PROC_sp_RA_UPSERT_VyradUM(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Short, In) \
    X(ObcanSR, Bool, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In) \
    X(TP_DatPrihl, Date, In) \
    X(TP_Bez, Bool, In) \
    X(TP_Obec, Char, In) \
    X(TP_Cast, Char, In) \
    X(TP_Ulica, Char, In) \
    X(TP_CisDomu, Int, In) \
    X(TP_CisOrien, Int, In) \
    X(TP_CisOrienZn, Char, In) \
    X(TP_CisByt, Char, In) \
    X(TP_Okres, Char, In) \
    X(TP_PSC, Char, In) \
    X(TP_PCD, Char, In) \
    X(PrveTP, Bool, In) \
    X(PrveTPIdx, Short, In) \
    X(PrTP_Obec, Char, In) \
    X(PrTP_Cast, Char, In) \
    X(PrTP_Ulica, Char, In) \
    X(PrTP_CisDomu, Char, In) \
    X(PrTP_CisOrien, Char, In) \
    X(PrTP_CisByt, Char, In) \
    X(PrTP_Okres, Char, In) \
    X(PrTP_Stat, Char, In) \
    X(PrTP_PSC, Char, In) \
    X(PrTP_Zahr, Bool, In) \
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
    X(RC2_Orig, Char, In)

#define LINDAR_PROC_GetObcan(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(Priezv, Char, Out) \
    X(Meno, Char, Out) \
    X(Rodeny, Char, Out) \
    X(TitulPred, Char, Out) \
    X(TitulZa, Char, Out) \
    X(DatNar, Date, Out) \
    X(ZahrNar, Bool, Out) \
    X(StatNar, Char, Out) \
    X(OkresNar, Char, Out) \
    X(MiestoNar, Char, Out) \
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
    X(ManzRC1, Char, Out) \
    X(ManzRC2, Char, Out) \
    X(ManzPriezv, Char, Out) \
    X(ManzMeno, Char, Out) \
    X(ManzRodeny, Char, Out) \
    X(ManzTitulPred, Char, Out) \
    X(ManzTitulZa, Char, Out) \
    X(DatZmRodStav, Date, Out) \
    X(OtecRC1, Char, Out) \
    X(OtecRC2, Char, Out) \
    X(OtecPriezv, Char, Out) \
    X(OtecMeno, Char, Out) \
    X(OtecRodeny, Char, Out) \
    X(OtecTitulPred, Char, Out) \
    X(OtecTitulZa, Char, Out) \
    X(MatkaRC1, Char, Out) \
    X(MatkaRC2, Char, Out) \
    X(MatkaPriezv, Char, Out) \
    X(MatkaMeno, Char, Out) \
    X(MatkaRodena, Char, Out) \
    X(MatkaTitulPred, Char, Out) \
    X(MatkaTitulZa, Char, Out) \
    X(KodZastupca, Short, Out) \
    X(Zastupca, Char, Out) \
    X(DatZmeny, Date, Out)

#define LINDAR_PROC_GetObcanTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(TP_Je, Bool, Out) \
    X(TP_IdAdresa, Int, Out) \
    X(TP_Bez, Bool, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_NazCObce, Char, Out) \
    X(TP_CisDomu, Int, Out) \
    X(TP_NazUlica, Char, Out) \
    X(TP_CisOrien, Int, Out) \
    X(TP_CisOrienZn, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PCD, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_Okres, Char, Out) \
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

#define LINDAR_PROC_GetObcanPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(PP_Je, Bool, Out) \
    X(PP_IdAdresa, Int, Out) \
    X(PP_Obec, Char, Out) \
    X(PP_NazCObce, Char, Out) \
    X(PP_CisDomu, Int, Out) \
    X(PP_NazUlica, Char, Out) \
    X(PP_CisOrien, Int, Out) \
    X(PP_CisOrienZn, Char, Out) \
    X(PP_CisByt, Char, Out) \
    X(PP_PCD, Char, Out) \
    X(PP_PSC, Char, Out) \
    X(PP_Okres, Char, Out) \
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

#define LINDAR_PROC_GetObcanCTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(TP_IdAdresa, Int, Out) \
    X(TP_Bez, Bool, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_NazCObce, Char, Out) \
    X(TP_CisDomu, Int, Out) \
    X(TP_NazUlica, Char, Out) \
    X(TP_CisOrien, Int, Out) \
    X(TP_CisOrienZn, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PCD, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_Okres, Char, Out) \
    X(Volby, Bool, Out) \
    X(VolbyEP, Bool, Out) \
    X(VolObvSt, Char, Out) \
    X(ZiadostDna, Date, Out) \
    X(PrveVolbyEP, Char, Out)

#define LINDAR_PROC_GetVyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(TP_DatPrihl, Date, In) \
    X(Silent, Bool, In) \
    X(Priezv, Char, Out) \
    X(Meno, Char, Out) \
    X(Rodeny, Char, Out) \
    X(TitulPred, Char, Out) \
    X(TitulZa, Char, Out) \
    X(DatNar, Date, Out) \
    X(ZahrNar, Bool, Out) \
    X(StatNar, Char, Out) \
    X(OkresNar, Char, Out) \
    X(MiestoNar, Char, Out) \
    X(DatUmr, Date, Out) \
    X(MiestoUmr, Char, Out) \
    X(Narodnost, Char, Out) \
    X(Pohlavie, Char, Out) \
    X(RodStav, Char, Out) \
    X(Svojpravny, Bool, Out) \
    X(Trest, Short, Out) \
    X(ObcanSR, Bool, Out) \
    X(COP, Char, Out) \
    X(VydalOP, Char, Out) \
    X(ManzRC1, Char, Out) \
    X(ManzRC2, Char, Out) \
    X(ManzPriezv, Char, Out) \
    X(ManzMeno, Char, Out) \
    X(ManzRodeny, Char, Out) \
    X(ManzTitulPred, Char, Out) \
    X(ManzTitulZa, Char, Out) \
    X(DatZmRodStav, Date, Out) \
    X(OtecRC1, Char, Out) \
    X(OtecRC2, Char, Out) \
    X(OtecPriezv, Char, Out) \
    X(OtecMeno, Char, Out) \
    X(OtecRodeny, Char, Out) \
    X(OtecTitulPred, Char, Out) \
    X(OtecTitulZa, Char, Out) \
    X(MatkaRC1, Char, Out) \
    X(MatkaRC2, Char, Out) \
    X(MatkaPriezv, Char, Out) \
    X(MatkaMeno, Char, Out) \
    X(MatkaRodena, Char, Out) \
    X(MatkaTitulPred, Char, Out) \
    X(MatkaTitulZa, Char, Out) \
    X(KodZastupca, Short, Out) \
    X(Zastupca, Char, Out) \
    X(TP_DatSkonc, Date, Out) \
    X(TP_Bez, Bool, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_Cast, Char, Out) \
    X(TP_Ulica, Char, Out) \
    X(TP_CisDomu, Int, Out) \
    X(TP_CisOrien, Int, Out) \
    X(TP_CisOrienZn, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_PCD, Char, Out) \
    X(TP_Okres, Char, Out) \
    X(PrveTP, Bool, Out) \
    X(PrveTPIdx, Short, Out) \
    X(PrTP_Obec, Char, Out) \
    X(PrTP_Cast, Char, Out) \
    X(PrTP_Ulica, Char, Out) \
    X(PrTP_CisDomu, Char, Out) \
    X(PrTP_CisOrien, Char, Out) \
    X(PrTP_CisByt, Char, Out) \
    X(PrTP_Okres, Char, Out) \
    X(PrTP_Stat, Char, Out) \
    X(PrTP_PSC, Char, Out) \
    X(PrTP_Zahr, Bool, Out) \
    X(NvTP_Obec, Char, Out) \
    X(NvTP_Cast, Char, Out) \
    X(NvTP_Ulica, Char, Out) \
    X(NvTP_CisDomu, Char, Out) \
    X(NvTP_CisOrien, Char, Out) \
    X(NvTP_CisByt, Char, Out) \
    X(NvTP_Okres, Char, Out) \
    X(NvTP_Stat, Char, Out) \
    X(NvTP_PSC, Char, Out) \
    X(NvTP_Zahr, Bool, Out) \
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

#define LINDAR_PROC_GetVyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(PP_DatPrihl, Date, In) \
    X(Silent, Bool, In) \
    X(Priezv, Char, Out) \
    X(Meno, Char, Out) \
    X(Rodeny, Char, Out) \
    X(TitulPred, Char, Out) \
    X(TitulZa, Char, Out) \
    X(DatNar, Date, Out) \
    X(ZahrNar, Bool, Out) \
    X(StatNar, Char, Out) \
    X(OkresNar, Char, Out) \
    X(MiestoNar, Char, Out) \
    X(DatUmr, Date, Out) \
    X(MiestoUmr, Char, Out) \
    X(Narodnost, Char, Out) \
    X(Pohlavie, Char, Out) \
    X(RodStav, Char, Out) \
    X(Svojpravny, Bool, Out) \
    X(Trest, Short, Out) \
    X(ObcanSR, Bool, Out) \
    X(COP, Char, Out) \
    X(VydalOP, Char, Out) \
    X(ManzRC1, Char, Out) \
    X(ManzRC2, Char, Out) \
    X(ManzPriezv, Char, Out) \
    X(ManzMeno, Char, Out) \
    X(ManzRodeny, Char, Out) \
    X(ManzTitulPred, Char, Out) \
    X(ManzTitulZa, Char, Out) \
    X(DatZmRodStav, Date, Out) \
    X(OtecRC1, Char, Out) \
    X(OtecRC2, Char, Out) \
    X(OtecPriezv, Char, Out) \
    X(OtecMeno, Char, Out) \
    X(OtecRodeny, Char, Out) \
    X(OtecTitulPred, Char, Out) \
    X(OtecTitulZa, Char, Out) \
    X(MatkaRC1, Char, Out) \
    X(MatkaRC2, Char, Out) \
    X(MatkaPriezv, Char, Out) \
    X(MatkaMeno, Char, Out) \
    X(MatkaRodena, Char, Out) \
    X(MatkaTitulPred, Char, Out) \
    X(MatkaTitulZa, Char, Out) \
    X(KodZastupca, Short, Out) \
    X(Zastupca, Char, Out) \
    X(PP_Do, Date, Out) \
    X(PP_DatSkonc, Date, Out) \
    X(PP_Obec, Char, Out) \
    X(PP_Cast, Char, Out) \
    X(PP_Ulica, Char, Out) \
    X(PP_CisDomu, Int, Out) \
    X(PP_CisOrien, Int, Out) \
    X(PP_CisOrienZn, Char, Out) \
    X(PP_CisByt, Char, Out) \
    X(PP_PSC, Char, Out) \
    X(PP_PCD, Char, Out) \
    X(PP_Okres, Char, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_Cast, Char, Out) \
    X(TP_Ulica, Char, Out) \
    X(TP_CisDomu, Char, Out) \
    X(TP_CisOrien, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_Okres, Char, Out) \
    X(TP_Stat, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_Zahr, Bool, Out) \
    X(DatZmeny, Date, Out) \
    X(PP_Pozn, Char, Out) \
    X(Adopcia, Bool, Out) \
    X(Suhlas, Memo, Out) \
    X(ZaznamO, Memo, Out) \
    X(PoznI, Memo, Out)

#define LINDAR_PROC_GetVyradZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(ZP_PobytOd, Date, In) \
    X(Silent, Bool, In) \
    X(Priezv, Char, Out) \
    X(Meno, Char, Out) \
    X(Rodeny, Char, Out) \
    X(TitulPred, Char, Out) \
    X(TitulZa, Char, Out) \
    X(DatNar, Date, Out) \
    X(ZahrNar, Bool, Out) \
    X(StatNar, Char, Out) \
    X(OkresNar, Char, Out) \
    X(MiestoNar, Char, Out) \
    X(DatUmr, Date, Out) \
    X(MiestoUmr, Char, Out) \
    X(Narodnost, Char, Out) \
    X(Pohlavie, Char, Out) \
    X(RodStav, Char, Out) \
    X(Svojpravny, Bool, Out) \
    X(Trest, Short, Out) \
    X(ObcanSR, Bool, Out) \
    X(COP, Char, Out) \
    X(VydalOP, Char, Out) \
    X(ManzRC1, Char, Out) \
    X(ManzRC2, Char, Out) \
    X(ManzPriezv, Char, Out) \
    X(ManzMeno, Char, Out) \
    X(ManzRodeny, Char, Out) \
    X(ManzTitulPred, Char, Out) \
    X(ManzTitulZa, Char, Out) \
    X(DatZmRodStav, Date, Out) \
    X(OtecRC1, Char, Out) \
    X(OtecRC2, Char, Out) \
    X(OtecPriezv, Char, Out) \
    X(OtecMeno, Char, Out) \
    X(OtecRodeny, Char, Out) \
    X(OtecTitulPred, Char, Out) \
    X(OtecTitulZa, Char, Out) \
    X(MatkaRC1, Char, Out) \
    X(MatkaRC2, Char, Out) \
    X(MatkaPriezv, Char, Out) \
    X(MatkaMeno, Char, Out) \
    X(MatkaRodena, Char, Out) \
    X(MatkaTitulPred, Char, Out) \
    X(MatkaTitulZa, Char, Out) \
    X(KodZastupca, Short, Out) \
    X(Zastupca, Char, Out) \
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

#define LINDAR_PROC_GetVyradUM(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Silent, Bool, In) \
    X(Priezv, Char, Out) \
    X(Meno, Char, Out) \
    X(Rodeny, Char, Out) \
    X(TitulPred, Char, Out) \
    X(TitulZa, Char, Out) \
    X(DatNar, Date, Out) \
    X(ZahrNar, Bool, Out) \
    X(StatNar, Char, Out) \
    X(OkresNar, Char, Out) \
    X(MiestoNar, Char, Out) \
    X(DatUmr, Date, Out) \
    X(MiestoUmr, Char, Out) \
    X(Narodnost, Char, Out) \
    X(Pohlavie, Char, Out) \
    X(RodStav, Char, Out) \
    X(Svojpravny, Bool, Out) \
    X(Trest, Short, Out) \
    X(ObcanSR, Bool, Out) \
    X(COP, Char, Out) \
    X(VydalOP, Char, Out) \
    X(ManzRC1, Char, Out) \
    X(ManzRC2, Char, Out) \
    X(ManzPriezv, Char, Out) \
    X(ManzMeno, Char, Out) \
    X(ManzRodeny, Char, Out) \
    X(ManzTitulPred, Char, Out) \
    X(ManzTitulZa, Char, Out) \
    X(DatZmRodStav, Date, Out) \
    X(OtecRC1, Char, Out) \
    X(OtecRC2, Char, Out) \
    X(OtecPriezv, Char, Out) \
    X(OtecMeno, Char, Out) \
    X(OtecRodeny, Char, Out) \
    X(OtecTitulPred, Char, Out) \
    X(OtecTitulZa, Char, Out) \
    X(MatkaRC1, Char, Out) \
    X(MatkaRC2, Char, Out) \
    X(MatkaPriezv, Char, Out) \
    X(MatkaMeno, Char, Out) \
    X(MatkaRodena, Char, Out) \
    X(MatkaTitulPred, Char, Out) \
    X(MatkaTitulZa, Char, Out) \
    X(KodZastupca, Short, Out) \
    X(Zastupca, Char, Out) \
    X(TP_DatPrihl, Date, Out) \
    X(TP_Bez, Bool, Out) \
    X(TP_Obec, Char, Out) \
    X(TP_Cast, Char, Out) \
    X(TP_Ulica, Char, Out) \
    X(TP_CisDomu, Int, Out) \
    X(TP_CisOrien, Int, Out) \
    X(TP_CisOrienZn, Char, Out) \
    X(TP_CisByt, Char, Out) \
    X(TP_PSC, Char, Out) \
    X(TP_PCD, Char, Out) \
    X(TP_Okres, Char, Out) \
    X(PrveTP, Bool, Out) \
    X(PrveTPIdx, Short, Out) \
    X(PrTP_Obec, Char, Out) \
    X(PrTP_Cast, Char, Out) \
    X(PrTP_Ulica, Char, Out) \
    X(PrTP_CisDomu, Char, Out) \
    X(PrTP_CisOrien, Char, Out) \
    X(PrTP_CisByt, Char, Out) \
    X(PrTP_Okres, Char, Out) \
    X(PrTP_Stat, Char, Out) \
    X(PrTP_PSC, Char, Out) \
    X(PrTP_Zahr, Bool, Out) \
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

#define LINDAR_PROC_GetUser(X) \
    X(UserName, Char, Out) \
    X(IsAdmin, Bool, Out) \
    X(IsBackup, Bool, Out) \
    X(IsPublic, Bool, Out) \
    X(IsPower, Bool, Out)

#define LINDAR_PROC_GetPocty(X) \
    X(TP, Int, Out) \
    X(PP, Int, Out) \
    X(TPP, Int, Out) \
    X(cTP, Int, Out)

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

#define LINDAR_PROC_sp_TP_VyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(NvTP_Obec, Char, In) \
    X(NvTP_Cast, Char, In) \
    X(NvTP_Ulica, Char, In) \
    X(NvTP_CisDomu, Char, In) \
    X(NvTP_CisOrien, Char, In) \
    X(NvTP_CisByt, Char, In) \
    X(NvTP_Okres, Char, In) \
    X(NvTP_Stat, Char, In) \
    X(NvTP_PSC, Char, In) \
    X(NvTP_Zahr, Bool, In) \
    X(Vzdel_Odst, Short, In) \
    X(Dovod_Odst, Short, In) \
    X(SetPorCis_Odst, Bool, In) \
    X(PorCis_Odst, Int, In) \
    X(DatSkonc, Date, In) \
    X(StrataObc, Bool, In) \
    X(Adopcia, Bool, In)

#define LINDAR_PROC_sp_PP_VyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Datum, Date, In) \
    X(AjNepl, Bool, In) \
    X(StrataObc, Bool, In) \
    X(Adopcia, Bool, In)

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

#define LINDAR_PROC_sp_RA_PP_NvTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(NvTP_Obec, Char, In) \
    X(NvTP_Cast, Char, In) \
    X(NvTP_Ulica, Char, In) \
    X(NvTP_CisDomu, Char, In) \
    X(NvTP_CisOrien, Char, In) \
    X(NvTP_CisByt, Char, In) \
    X(NvTP_Okres, Char, In) \
    X(NvTP_Stat, Char, In) \
    X(NvTP_PSC, Char, In) \
    X(NvTP_Zahr, Bool, In)

#define LINDAR_PROC_sp_RA_IdTPBez(X) \
    X(Id_Old, Int, In) \
    X(Id_New, Int, In)

#define LINDAR_PROC_sp_RA_VyradTP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(NvTP_Obec, Char, In) \
    X(NvTP_Cast, Char, In) \
    X(NvTP_Ulica, Char, In) \
    X(NvTP_CisDomu, Char, In) \
    X(NvTP_CisOrien, Char, In) \
    X(NvTP_CisByt, Char, In) \
    X(NvTP_Okres, Char, In) \
    X(NvTP_Stat, Char, In) \
    X(NvTP_PSC, Char, In) \
    X(NvTP_Zahr, Bool, In) \
    X(DatSkonc, Date, In)

#define LINDAR_PROC_sp_RA_VyradPP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Bool, In) \
    X(ObcanSR, Bool, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In) \
    X(DatSkonc, Date, In)

#define LINDAR_PROC_sp_RA_VyradZP(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Bool, In) \
    X(ObcanSR, Bool, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In) \
    X(DatSkonc, Date, In)

#define LINDAR_PROC_sp_RA_VyradUM(X) \
    X(RC1, Char, In) \
    X(RC2, Char, In) \
    X(Priezv, Char, In) \
    X(Meno, Char, In) \
    X(Rodeny, Char, In) \
    X(TitulPred, Char, In) \
    X(TitulZa, Char, In) \
    X(DatNar, Date, In) \
    X(DatUmr, Date, In) \
    X(MiestoUmr, Char, In) \
    X(ZahrNar, Bool, In) \
    X(StatNar, Char, In) \
    X(OkresNar, Char, In) \
    X(MiestoNar, Char, In) \
    X(Narodnost, Char, In) \
    X(Pohlavie, Char, In) \
    X(RodStav, Char, In) \
    X(Svojpravny, Bool, In) \
    X(Trest, Bool, In) \
    X(ObcanSR, Bool, In) \
    X(COP, Char, In) \
    X(VydalOP, Char, In) \
    X(ManzRC1, Char, In) \
    X(ManzRC2, Char, In) \
    X(ManzPriezv, Char, In) \
    X(ManzMeno, Char, In) \
    X(ManzRodeny, Char, In) \
    X(ManzTitulPred, Char, In) \
    X(ManzTitulZa, Char, In) \
    X(DatZmRodStav, Date, In) \
    X(OtecRC1, Char, In) \
    X(OtecRC2, Char, In) \
    X(OtecPriezv, Char, In) \
    X(OtecMeno, Char, In) \
    X(OtecRodeny, Char, In) \
    X(OtecTitulPred, Char, In) \
    X(OtecTitulZa, Char, In) \
    X(MatkaRC1, Char, In) \
    X(MatkaRC2, Char, In) \
    X(MatkaPriezv, Char, In) \
    X(MatkaMeno, Char, In) \
    X(MatkaRodena, Char, In) \
    X(MatkaTitulPred, Char, In) \
    X(MatkaTitulZa, Char, In) \
    X(KodZastupca, Short, In) \
    X(Zastupca, Char, In)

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
