#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QSqlDatabase;
class ReportData;
class RowSetData;

// The statements of the overviews and statistics over the whole register. Every value (dates,
// years, months) is bound; sort fields come from fixed tables only.
namespace PrehladySql {

struct Statement
{
    QString sql;
    QVariantMap values;
};

// Reads a statement's rows (throws ReportError). The server compiles no plan for them: the
// views' estimates would make it spend seconds compiling a statement that runs in a fraction of
// one.
std::shared_ptr<ReportData> citaj(const QSqlDatabase &db, const Statement &statement);

// Which stays a list counts: the radio buttons' order of the forms ("Trvalý alebo prechodný
// pobyt", "Trvalý pobyt", "Prechodný pobyt"); the setting's values are the same numbers.
enum class Pobyt { TPaPP = 0, TP = 1, PP = 2 };
Pobyt pobytFromSetting(int value);

// ---- overview of changes ----------------------------------------------------------------------

struct ZmenyTab
{
    QString caption;          // the tab's title
    QString sortByName;       // sort item 0
    QString sortByDate;       // sort item 1
    QString view;
    QString condition;        // " AND ..." or empty
    QString dateColumn;
    QString templateName;     // "REPORT\\hlasenie-prihl.pts"
    QString section;          // Lindar.ini section; empty: the sort is not kept
};
const QList<ZmenyTab> &zmenyTabs();
// The rows of one tab in the period (either end may be missing, not both), by name (sort item 0)
// or by the tab's date column.
Statement zmeny(int tab, const QDate &from, const QDate &to, int sortItem);

// ---- one name per household -------------------------------------------------------------------

// One row per household (address and flat, the flat trimmed and without case) named after its
// oldest member (equal birth dates: the lower birth number): Obec, NazCObce, IdAdresa, NazUlica,
// CisOrien, CisOrienZn, CisDomu, CisByt, CisBytI, TrPor, DatNar, NajStarsi.
Statement jednoMeno(Pobyt pobyt);
enum class JednoMenoPoradie { Meno = 0, CisDomu = 1, Adresa = 2 };
// The households in the order of the sort (names and texts by Slovak rules without case; empty
// values first); the flat by number when flat numbers are numeric.
std::shared_ptr<RowSetData> zoradJednoMeno(const ReportData &rows, JednoMenoPoradie order, bool bytAkoCislo);

// ---- nationality --------------------------------------------------------------------------------

// Per nationality (the empty one first): Narodnost, Pocet, Deti (under 15 on the day), Dospeli.
Statement narodnost(Pobyt pobyt, const QDate &day);

// ---- count and average age ----------------------------------------------------------------------

// The 24 counters in their order (Deti_M_TP_Pocet ... Dosp_Z_Vek).
QStringList pocetVekFields();
// One row of the 24 counters of the population of the day.
Statement pocetVek(const QDate &day);

// ---- school-age children ------------------------------------------------------------------------

struct SkolskyRok
{
    QDate datum;     // pDatum
    QDate zaciatok;  // pDatZac: 31 August before the school year of the day
    QDate koniec;    // pDatKon: 31 August ending it
};
SkolskyRok skolskyRok(const QDate &day);

struct ZiaciVolby
{
    QDate datum;
    bool skoCudzB = false;     // foreigners with permanent residence are listed
    bool skoNazT = false;      // the schools' full names
    bool bytAkoCislo = false;  // flat numbers sort as numbers
    int triedenie = 0;         // 0 name, 1 house number, 2 street, 3 birth date, 4 school
    bool zostupne = false;
};
Statement ziaci(const ZiaciVolby &volby);

} // namespace PrehladySql
