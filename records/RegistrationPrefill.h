#pragma once

#include "RecordValues.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// What a registration wizard takes over when a person whose permanent ("TP") or temporary ("PP")
// residence ended registers again: the archived row of VyradTP or VyradPP read into the values of
// the wizard's person page, relatives, notes and address page. The archive list reads it; the
// wizard's launcher applies it to its controls.
struct RegistrationPrefill
{
    QString kind;                 // "TP" or "PP"

    // The person page; a returning person is registered as a citizen (ObcanSR ticked).
    PersonBlock person;
    // The spouse and the date of the last change of marital status.
    PersonRef spouse;
    QDate DatZmRodStav;
    // Parents and representative: KodZastupca 0 none, 1 father, 2 mother, 3 another person (then
    // Zastupca holds the name; empty for the other codes); -1 a stored code outside 0-3 (no choice).
    Family family;
    // The notes as stored (RTF; a null value is an empty note).
    QVariant Suhlas, ZaznamO, PoznI;

    // The new address in the municipality: the archived street and part names, to be selected in
    // the wizard's lists (no selection when the name is not there); the numbers only without
    // "TP len v obci".
    QString Ulica, Cast;
    bool TPvObci = false;
    QString CisDomu, CisOrien, CisOrienZn, CisByt, PCD, PSC, Obec, Okres;

    // "Prvé prihlásenie": a person archived without Slovak citizenship comes back as a first
    // registration by acquiring it ("Nadobudnutie štátneho občianstva Slovenskej republiky").
    bool PrvePrihlasenie = false;
    bool Obcianstvo = false;      // rbObcianstvo chosen
    // The previous address (frAdresaPred1): for "TP" the address the person moved to when the
    // residence ended, for "PP" the permanent address held with the temporary one. Empty for a
    // first registration.
    TextAddress previous;
    bool NevoliEP = false;        // chkVolbyEP ("TP")

    // Reads the archived row of the kind by birth number and start date; nullopt when there is no
    // such row. A database error throws DbException.
    static std::optional<RegistrationPrefill> read(const QSqlDatabase &db, const QString &kind, const QString &rc1,
                                                   const QString &rc2, const QDate &datPrihl);
};
