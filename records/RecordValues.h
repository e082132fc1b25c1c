#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The values the person-entry frames give and take, so that cards, wizards and the archive map
// data in one place. Each frame has value() and setValue(); the fill functions below copy a value
// into the parameters of any stored-procedure call (Procs::...::In) that declares the matching
// group, so that a call's person, family and address parameters come from one routine.

struct PersonName
{
    QString Priezv, Meno, Rodeny, TitulPred, TitulZa;
    bool operator==(const PersonName &) const = default;
};

// A person referred to by birth number (father, mother, spouse).
struct PersonRef
{
    QString RC1, RC2;
    PersonName name;
    bool operator==(const PersonRef &) const = default;
};

struct BirthPlace
{
    bool ZahrNar = false;
    QString MiestoNar, OkresNar, StatNar;
    bool operator==(const BirthPlace &) const = default;
};

// An address given as free text (previous or new permanent residence, a stay abroad).
struct TextAddress
{
    bool Zahr = false;
    QString Obec, Cast, Ulica, CisDomu, CisOrien, CisByt, Okres, Stat, PSC;
    bool operator==(const TextAddress &) const = default;
};

struct StayPeriod
{
    QDate Od, Do;   // an empty end is an invalid date
    bool operator==(const StayPeriod &) const = default;
};

struct MigrationReport
{
    std::optional<int> Vzdel, Dovod;   // no choice: nullopt
    std::optional<int> PorCis;         // empty or assigned at save time: nullopt
    bool PorCisAut = false;            // the number is assigned at save time
    bool operator==(const MigrationReport &) const = default;
};

// The person block of the registration wizards.
struct PersonBlock
{
    QString RC1, RC2;
    QDate DatNar;
    QString Pohlavie;   // "M", "Z" or ''
    PersonName name;
    BirthPlace birth;
    QString COP, VydalOP;
    bool ObcanSR = true;
    bool Svojpravny = true;
    int Trest = 0;
    QString Narodnost;
    int RodStav = 0;
    bool operator==(const PersonBlock &) const = default;
};

struct Family
{
    PersonRef Otec, Matka;
    int KodZastupca = 0;
    QString Zastupca;
    bool operator==(const Family &) const = default;
};

namespace RecordValues {

// Parameters take empty texts as Null (the call layer sends them so).

template <class In> void fill(In &in, const PersonName &v)
    requires requires { in.Priezv; in.Meno; in.Rodeny; in.TitulPred; in.TitulZa; }
{
    in.Priezv = v.Priezv;
    in.Meno = v.Meno;
    in.Rodeny = v.Rodeny;
    in.TitulPred = v.TitulPred;
    in.TitulZa = v.TitulZa;
}

template <class In> void fill(In &in, const BirthPlace &v)
    requires requires { in.ZahrNar; in.StatNar; in.OkresNar; in.MiestoNar; }
{
    in.ZahrNar = v.ZahrNar;
    in.StatNar = v.StatNar;
    in.OkresNar = v.OkresNar;
    in.MiestoNar = v.MiestoNar;
}

template <class In> void fill(In &in, const PersonBlock &v)
    requires requires { in.RC1; in.RC2; in.DatNar; in.Pohlavie; in.Narodnost; in.RodStav; in.ObcanSR;
                        in.Svojpravny; in.Trest; in.COP; in.VydalOP; }
{
    in.RC1 = v.RC1;
    in.RC2 = v.RC2;
    fill(in, v.name);
    if (v.DatNar.isValid())
        in.DatNar = v.DatNar;
    fill(in, v.birth);
    in.Narodnost = v.Narodnost;
    in.Pohlavie = v.Pohlavie;
    in.RodStav = QString::number(v.RodStav);
    in.ObcanSR = v.ObcanSR;
    in.Svojpravny = v.Svojpravny;
    in.Trest = v.Trest;
    in.COP = v.COP;
    in.VydalOP = v.VydalOP;
}

template <class In> void fill(In &in, const Family &v)
    requires requires { in.OtecRC1; in.MatkaRC1; in.MatkaRodena; in.KodZastupca; in.Zastupca; }
{
    in.OtecRC1 = v.Otec.RC1;
    in.OtecRC2 = v.Otec.RC2;
    in.OtecPriezv = v.Otec.name.Priezv;
    in.OtecMeno = v.Otec.name.Meno;
    in.OtecRodeny = v.Otec.name.Rodeny;
    in.OtecTitulPred = v.Otec.name.TitulPred;
    in.OtecTitulZa = v.Otec.name.TitulZa;
    in.MatkaRC1 = v.Matka.RC1;
    in.MatkaRC2 = v.Matka.RC2;
    in.MatkaPriezv = v.Matka.name.Priezv;
    in.MatkaMeno = v.Matka.name.Meno;
    in.MatkaRodena = v.Matka.name.Rodeny;
    in.MatkaTitulPred = v.Matka.name.TitulPred;
    in.MatkaTitulZa = v.Matka.name.TitulZa;
    in.KodZastupca = v.KodZastupca;
    in.Zastupca = v.Zastupca;
}

// The spouse of the family group.
template <class In> void fillSpouse(In &in, const PersonRef &v)
    requires requires { in.ManzRC1; in.ManzRC2; in.ManzPriezv; in.ManzMeno; in.ManzRodeny; }
{
    in.ManzRC1 = v.RC1;
    in.ManzRC2 = v.RC2;
    in.ManzPriezv = v.name.Priezv;
    in.ManzMeno = v.name.Meno;
    in.ManzRodeny = v.name.Rodeny;
    in.ManzTitulPred = v.name.TitulPred;
    in.ManzTitulZa = v.name.TitulZa;
}

// A free-text address into the group of the given prefix (PrTP_, NvTP_, TP_).
#define LINDAR_RECORDS_FILL_ADDRESS(FN, P)                                                           \
    template <class In> void FN(In &in, const TextAddress &v)                                        \
        requires requires { in.P##_Obec; in.P##_Cast; in.P##_Ulica; in.P##_CisDomu; in.P##_CisOrien; \
                            in.P##_CisByt; in.P##_Okres; in.P##_Stat; in.P##_PSC; in.P##_Zahr; }      \
    {                                                                                                \
        in.P##_Zahr = v.Zahr;                                                                        \
        in.P##_Obec = v.Obec;                                                                        \
        in.P##_Cast = v.Cast;                                                                        \
        in.P##_Ulica = v.Ulica;                                                                      \
        in.P##_CisDomu = v.CisDomu;                                                                  \
        in.P##_CisOrien = v.CisOrien;                                                                \
        in.P##_CisByt = v.CisByt;                                                                    \
        in.P##_Okres = v.Okres;                                                                      \
        in.P##_Stat = v.Stat;                                                                        \
        in.P##_PSC = v.PSC;                                                                          \
    }
LINDAR_RECORDS_FILL_ADDRESS(fillPrTP, PrTP)
LINDAR_RECORDS_FILL_ADDRESS(fillNvTP, NvTP)
LINDAR_RECORDS_FILL_ADDRESS(fillTP, TP)
#undef LINDAR_RECORDS_FILL_ADDRESS

template <class In> void fill(In &in, const MigrationReport &v)
    requires requires { in.Vzdel; in.Dovod; in.PorCis; }
{
    if (v.Vzdel)
        in.Vzdel = *v.Vzdel;
    if (v.Dovod)
        in.Dovod = *v.Dovod;
    if (v.PorCis && !v.PorCisAut)
        in.PorCis = *v.PorCis;
    if constexpr (requires { in.SetPorCis; })
        in.SetPorCis = v.PorCisAut;
}

// A temporary residence (DatPrihl, PP_Do) or a stay abroad (PobytOd, PobytDo).
template <class In> void fill(In &in, const StayPeriod &v)
    requires(requires { in.DatPrihl; in.PP_Do; } || requires { in.PobytOd; in.PobytDo; })
{
    if constexpr (requires { in.PP_Do; }) {
        if (v.Od.isValid())
            in.DatPrihl = v.Od;
        if (v.Do.isValid())
            in.PP_Do = v.Do;
    } else {
        if (v.Od.isValid())
            in.PobytOd = v.Od;
        if (v.Do.isValid())
            in.PobytDo = v.Do;
    }
}

} // namespace RecordValues
