/*
 * Builds the SQL that fills a test municipality's register and copies the report templates that
 * election tests need. The code lists, parts, streets, addresses, persons, permanent and temporary
 * residences and voting certificates are all returned as statement strings for the caller to run
 * in list order. The DELETEs at the head of registerRows clear the tables holding residences,
 * districts and certificates before osoby, adresy and the code tables are cleared. The tp and ctp
 * rows look up idadresa by house number, so they must come after the adresy insert.
 */
#pragma once

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

// Voters of one municipality around the election day 15.06.2030. District 1 (houses 10 and 20):
// A turns 18 on the day, B the day after, C sentenced (Trest 2), E sentenced (Trest 1), F without
// legal capacity, G a foreigner registered for municipal elections; H, a citizen, and the
// certificates are added by the tests where needed. District 3 (house 30): P Novák, R Rovný.


namespace VoterTestData {

inline const QString kObec = QStringLiteral("524343");
// Reference date for the tests. The birth dates 2012-06-15 and 2012-06-16 in registerRows fall on
// its 18-year boundary and one day after it.
inline const QDate kDen(2030, 6, 15);

// The two leading DELETEs let the inserts be run again on a database that already holds this
// municipality.
inline const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '524343'",
    "DELETE FROM katuz WHERE idku = '833343'",
    "INSERT INTO obce(idobce, nazpls, idokres, idkraj, mesto1) VALUES ('524343', 'Volebná', '203', '2', '2')",
    "INSERT INTO katuz(idku, nazsks, idobce) VALUES ('833343', 'Volebná', '524343')",
};

// Each person starts as a citizen with legal capacity and trest 0, and registerRows overrides this
// per voter with later UPDATEs. The arguments are placed as text inside quoted SQL literals, so
// they must not contain a single quote. Names are read as UTF-8 for their diacritics, and the
// codes and date as Latin-1.
inline QString person(const char *rc1, const char *rc2, const char *priezv, const char *meno, const char *datNar)
{
    return QStringLiteral("INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, obcansr, svojpravny, trest) "
                          "VALUES ('%1', '%2', '%3', '%4', '%5', true, true, 0)")
        .arg(QLatin1String(rc1), QLatin1String(rc2), QString::fromUtf8(priezv), QString::fromUtf8(meno),
             QLatin1String(datNar));
}

// Adds a permanent residence at every address with the given house number, with a fixed
// registration date. If no address has that number, nothing is inserted. With no flat the column
// gets SQL NULL; flat "2" is written as '2'.
inline QString tp(const char *rc1, const char *rc2, int house, const char *flat = nullptr)
{
    // The three-argument arg fills %1 to %3, and the separate .arg(house) then fills the lowest
    // remaining marker, %4.
    return QStringLiteral("INSERT INTO tp(rc1, rc2, idadresa, cisbyt, datprihl) SELECT '%1', '%2', idadresa, %3, "
                          "'2000-01-01' FROM adresy WHERE cisdomu = %4")
        .arg(QLatin1String(rc1), QLatin1String(rc2),
             flat ? QLatin1Char('\'') + QLatin1String(flat) + QLatin1Char('\'') : QStringLiteral("NULL"))
        .arg(house);
}

// Resets the register and reloads the fixed voter set: houses 10 and 20 lie in district 1 and
// house 30 in district 3. G gets no tp row, only a ctp row at house 10 with volby true. The
// closing UPDATEs turn the default person into C (trest 2), E (trest 1), F (no legal capacity) and
// G (not a citizen).
inline QStringList registerRows()
{
    return {
        "DELETE FROM vpreukaz", "DELETE FROM okrsky", "DELETE FROM tp", "DELETE FROM ctp", "DELETE FROM pp",
        "DELETE FROM osoby", "DELETE FROM adresy", "DELETE FROM okr_def", "DELETE FROM ulice", "DELETE FROM castiobc",
        "DELETE FROM ocu",
        "INSERT INTO ocu(kodobce, okrskydef, mensiny) VALUES ('524343', 2, false)",
        "INSERT INTO castiobc(idcobce, nazcobce, trpor, cku, lenaku) VALUES ('0001', 'Centrum', 1, '833343', true)",
        "INSERT INTO ulice(idulica, nazulica, typu, idcobce, lenaco) VALUES ('0001', 'Hlavná', 'U', '0001', true),"
        " ('0002', 'Krátka', 'U', '0001', true)",
        "INSERT INTO adresy(idobce, idcobce, cisdomu, idulice, cisorien, pcd, okrsok) VALUES"
        " ('524343', '0001', 10, '0001', 1, '1', 1), ('524343', '0001', 20, '0002', 2, '2', 1),"
        " ('524343', '0001', 30, '0001', 3, '3', 3)",
        person("125615", "0001", "Ára", "Anna", "2012-06-15"), tp("125615", "0001", 10),
        person("120616", "0002", "Benko", "Boris", "2012-06-16"), tp("120616", "0002", 10),
        person("800101", "0003", "Čierny", "Cyril", "1980-01-01"), tp("800101", "0003", 20),
        person("800102", "0004", "Eliáš", "Emil", "1980-01-02"), tp("800102", "0004", 20),
        person("800103", "0005", "Fabo", "Filip", "1980-01-03"), tp("800103", "0005", 20),
        person("750101", "0006", "Gróf", "Gerhard", "1975-01-01"),
        "INSERT INTO ctp(rc1, rc2, idadresa, volby) SELECT '750101', '0006', idadresa, true "
        "FROM adresy WHERE cisdomu = 10",
        person("600101", "0008", "Novák", "Pavol", "1960-01-01"), tp("600101", "0008", 30),
        person("600102", "0009", "Rovný", "Rudolf", "1960-01-02"), tp("600102", "0009", 30),
        "UPDATE osoby SET trest = 2 WHERE rc1 = '800101'",
        "UPDATE osoby SET trest = 1 WHERE rc1 = '800102'",
        "UPDATE osoby SET svojpravny = false WHERE rc1 = '800103'",
        "UPDATE osoby SET obcansr = false WHERE rc1 = '750101'",
    };
}

// H, a citizen of district 1 (house 10).
inline QStringList voterH()
{
    return {person("700101", "0007", "Hudec", "Hugo", "1970-01-01"), tp("700101", "0007", 10)};
}

// Copies the election templates of the source tree into the installation root's DEFAULT/REPORT.
inline bool copyTemplates(const QString &sourceDir, const QString &root)
{
    QDir().mkpath(root + QStringLiteral("/DEFAULT/REPORT"));
    const QDir shipped(sourceDir + QStringLiteral("/DEFAULT/REPORT"));
    // Only files matching the three patterns are copied. QFile::copy fails when the target exists,
    // so a second call into the same root returns false at the first file. A missing or empty
    // source folder copies nothing and returns true.
    for (const QString &name : shipped.entryList({"ZoznVol*", "VOzn_*", "Volici_Opis.pts"}, QDir::Files))
        if (!QFile::copy(shipped.filePath(name), root + QStringLiteral("/DEFAULT/REPORT/") + name))
            return false;
    return true;
}

// A voting certificate of the voter for the kind and date.
inline QString certificate(const char *rc1, const char *rc2, int druh, const QDate &datum)
{
    // druh fills %1 and the date in ISO form fills %2, so kDen becomes '2030-06-15'. The
    // birth-number halves fill %3 and %4. The municipality name, district 1 and issue date are
    // fixed.
    return QStringLiteral("INSERT INTO vpreukaz(druhvolby, datumvolby, rc1, rc2, tp_obec, okrsok, datumvydania) "
                          "VALUES (%1, '%2', '%3', '%4', 'Volebná', 1, '2030-05-01')")
        .arg(druh)
        .arg(datum.toString(Qt::ISODate), QLatin1String(rc1), QLatin1String(rc2));
}

} // namespace VoterTestData
