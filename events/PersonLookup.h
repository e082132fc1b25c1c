#pragma once

#include "Procs.h"
#include "RecordValues.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What the register knows of a birth number that a registration wizard is given: the person's own
// record (GetObcan), else what another person's record says of him as spouse, else as child's
// father (sex "M") or mother (sex "Z"). Only a missing person counts as not found: any other
// database failure is thrown on as DbException, so that nothing is guessed from other records.
struct PersonLookup
{
    enum class Source { None, Person, Spouse, Parent };

    Source source = Source::None;
    std::optional<Procs::GetObcan::Out> person;   // Source::Person

    // Source::Spouse or Source::Parent: the names the other record gives.
    PersonName names;
    // Source::Spouse, when the recording person is married (RodStav "2"): that person as spouse
    // and the marriage date (invalid when not recorded).
    bool married = false;
    PersonRef spouse;
    QDate DatZmRodStav;

    bool found() const { return source != Source::None; }

    // Nothing is looked up (Source::None) when a part is blank after trimming. pohlavie is "M",
    // "Z" or '' (no parent records are searched without a sex).
    static PersonLookup find(const QSqlDatabase &db, const QString &rc1, const QString &rc2,
                             const QString &pohlavie);
};
