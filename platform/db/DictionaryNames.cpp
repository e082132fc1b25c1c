/*
 * Restores the register's spelling of names the server returns in lower case, for tables, fields
 * and views. Each kind has a hash built once, on first use, from the lower-cased name to the
 * spelled one; the field and view hashes are made from space-separated word lists. Code lists'
 * tables join the table hash, and the same list is also handed out in its own order. A lookup
 * lower-cases the name it is given, and a name no hash knows comes back exactly as passed, so
 * callers may pass any name without checking it first.
 */
#include "DictionaryNames.h"

#include <QHash>

namespace DictionaryNames {

namespace {
using NameMap = QHash<QString, QString>;

// Keys are the lower-cased names, values the spelling as listed; when two names differ only in
// case, the later one wins, since insert replaces.
NameMap mapOf(const QStringList &names)
{
    NameMap h;
    for (const QString &n : names)
        h.insert(n.toLower(), n);
    return h;
}

// Splits on single spaces and skips empty parts, so the trailing space and any doubled space add
// no empty name.
QStringList split(const char *words)
{
    return QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every field of the register's tables whose spelling is not all lower case.
const char *const kFields =
        "Adopcia AdresaOK Akr BytCislo C_Kolaud C_Rozhod CastObce CisByt CisDomu CisDomu_Do CisDomu_N "
        "CisDomu_Od CisDomu_P CisDomuPrev CisloPreukazu CisOrien CisOrienZn cKU COP cTP D_Kolaud D_Ozn "
        "D_Rozhod DatAkt DatKP DatNar DatPrihl DatSkonc DatUmr DatumVolby DatumVydania DatZar DatZmeny "
        "DatZmRodStav DatZP Dovod Dovod_Odst Dovod_Prist DPOSTA DrStavby Druh DruhSk DruhVolby EduID "
        "HNazUlica Id0021 Id0041 Id2301 Id2302 Id2303 IdAdresa IdCisDomu IdCObce IdentUl IdKraj IdKU IdMatr "
        "IdObce IdObcePSC IdObl IdOkres IdStat IdStOkr IDULICA IdUlice IdUzObv KODOBCE KODPOL KodSko KodSkoZ "
        "KodZastupca LenACO LenAKU ManzMeno ManzPriezv ManzRC1 ManzRC2 ManzRodeny ManzTitulPred ManzTitulZa "
        "MatkaMeno MatkaPriezv MatkaRC1 MatkaRC2 MatkaRodena MatkaTitulPred MatkaTitulZa Meno Mensiny Mesto1 "
        "MiestoNar MiestoUmr Name Narodnost NazCObce NazCObceMen NazKraj Nazov NazovMen NazPlA NazPlN NazPlS "
        "NazSkA NazSkN NazSkS NazUlica NazUlicaMen NazVolM NazVolMMen NazVyst NevoliEP NUTS2 NUTS3 NUTS4 "
        "NUTS5 NvTP_Cast NvTP_CisByt NvTP_CisDomu NvTP_CisOrien NvTP_Obec NvTP_Okres NvTP_PSC NvTP_Stat "
        "NvTP_Ulica NvTP_Zahr ObcanEU ObcanSR ObdOd Obec Obyv512_Od Obyv512Deti_Od Okres OkresNar OkrskyDef "
        "Okrsok OtecMeno OtecPriezv OtecRC1 OtecRC2 OtecRodeny OtecTitulPred OtecTitulZa Parcely Pc PCD "
        "PobytDo PobytOd Pohlavie Popis PorCis PorCis_Odst PorCis_Prist POSTA Pozn Poznamka PoznI PP PP_Cast "
        "PP_CisByt PP_CisDomu PP_CisOrien PP_CisOrienZn PP_DatPrihl PP_DatSkonc PP_Do PP_Obec PP_Okres PP_PCD "
        "PP_Pozn PP_PSC PP_Ulica Priezv PrTP_Cast PrTP_CisByt PrTP_CisDomu PrTP_CisOrien PrTP_Obec PrTP_Okres "
        "PrTP_PSC PrTP_Stat PrTP_Ulica PrTP_Zahr PrveTP PrveTPIdx PrveVolbyEP PSC RC1 RC2 Rodeny RodStav "
        "Rucne SkoCis SkoCudzB SkoNazT SNazov Starosta Stat StatNar StatObc Suhlas Svojpravny TitulPred "
        "TitulZa TP TP_Bez TP_Cast TP_CisByt TP_CisDomu TP_CisOrien TP_CisOrienZn TP_DatPrihl TP_DatSkonc "
        "TP_Obec TP_Okres TP_PCD TP_Pozn TP_PSC TP_Stat TP_Ulica TP_Zahr Trest TrPor TypU Udrzba Ulica "
        "V_Kolaud V_Rozhod Version_Major Version_Minor VlastnikR1 VlastnikR2 VlastnikR3 vObci vObciMen Volby "
        "VolbyEP VolObvSt Vybavuje VydalOP Vzdel Vzdel_Odst Vzdel_Prist Zahr ZahrNar Zastupca ZaznamO "
        "ZiadostDna Zm_CisDomu ZP ZP_DatSkonc ZP_Obec ZP_PobytDo ZP_PobytOd ZP_Pozn ZP_Stat ";

// The register's views as spelled; viewNames() returns them in this order.
const char *const kViews =
        "v_Adresy v_Adresy_exist v_Adresy_IdAdr v_Adresy_Pocty v_Adresy_WithKU v_Casti_Obce v_cTP v_Hlasenie "
        "v_Karta_Budovy v_Kodrix_IdObcPSC v_Kodrix_KatUz v_Kodrix_KatUz_idKU v_Kodrix_Kraje v_Kodrix_Obce "
        "v_Kodrix_Obce_Detail v_Kodrix_Okresy v_Kodrix_Posty v_Kodrix_StatyOSN v_LD_Osoby v_Obyv512_TP v_OcU "
        "v_Okrsky v_Okrsky_Men v_Osoby_Adresy v_PP v_PP_Hromadne v_RC_Pobyt v_TlacObyv512_All v_TlacPP "
        "v_TlacTP v_TlacVyradPP v_TlacVyradTP v_TlacVyradUM v_TlacVyradZP v_TlacZozn_PP v_TlacZozn_TP "
        "v_TlacZozn_TPP v_TlacZozn_TPP_Dist v_TlacZP v_TP v_TP_PP v_TP_PP_cTP_Dist v_TP_PP_Dist "
        "v_TP_PP_NoTP_Bez v_TP_PP_ZP_Je v_Ulice_CObce v_Users v_Volici_Cudz v_Volici_EU v_Volici_Komun "
        "v_Volici_SR v_VPreukaz v_VyradPP v_VyradTP v_VyradUM v_VyradZP v_ZP ";
}

const QStringList &codeListTables()
{
    // Built once; the same list object is returned on every call.
    static const QStringList names{
        QStringLiteral("PSC_OBCE"), QStringLiteral("IdO_BaKe"), QStringLiteral("Kraje"),
        QStringLiteral("Obce"), QStringLiteral("Oblasti"), QStringLiteral("Okresy"),
        QStringLiteral("StOkresy"), QStringLiteral("UzObv"), QStringLiteral("VelkObce"),
        QStringLiteral("POSTY"), QStringLiteral("IdObcPSC"), QStringLiteral("KatUz"),
        QStringLiteral("PSC_ULICE"), QStringLiteral("StatyOSN"), QStringLiteral("cis0056"),
        QStringLiteral("skoly")};
    return names;
}

QString tableName(const QString &serverName)
{
    // The lambda runs once, on the first call, and combines the register's own tables with the
    // code lists' tables.
    static const NameMap names = [] {
        NameMap h = mapOf({QStringLiteral("Adresy"), QStringLiteral("Budovy"), QStringLiteral("CastiObc"),
                           QStringLiteral("cTP"), QStringLiteral("OcU"), QStringLiteral("Okr_Def"),
                           QStringLiteral("Okrsky"), QStringLiteral("Osoby"), QStringLiteral("PP"),
                           QStringLiteral("PSD"), QStringLiteral("TP"), QStringLiteral("Ulice"),
                           QStringLiteral("VPreukaz"), QStringLiteral("VyradPP"), QStringLiteral("VyradTP"),
                           QStringLiteral("VyradUM"), QStringLiteral("VyradZP"), QStringLiteral("ZP")});
        // Adds every code-list table; a key already present would take the code list's spelling.
        h.insert(mapOf(codeListTables()));
        return h;
    }();
    // The lookup is by lower case, so "OSOBY" and "osoby" both give "Osoby", while an unknown
    // "Foo" returns as "Foo".
    return names.value(serverName.toLower(), serverName);
}

QString fieldName(const QString &serverName)
{
    // For example "rc1" gives "RC1" and "priezv" gives "Priezv"; names spelled all in lower case
    // are not in the list and return unchanged.
    static const NameMap names = mapOf(split(kFields));
    return names.value(serverName.toLower(), serverName);
}

QStringList viewNames()
{
    // Splits the list anew on each call and returns a fresh copy.
    return split(kViews);
}

QString viewName(const QString &serverName)
{
    // Built once from the same list viewNames() returns, so both always agree.
    static const NameMap names = mapOf(viewNames());
    return names.value(serverName.toLower(), serverName);
}

} // namespace DictionaryNames
