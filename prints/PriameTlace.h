#pragma once

#include "PrehladySql.h"

#include <QDate>
#include <QString>

class QWidget;

// The four prints the main menu runs without a form of their own: the statement is read onto
// the report object and printed through the generic print dialog (or its preview at once).
namespace PriameTlace {

enum class Druh { VoliciBezAdresy, PocetPodlaDomov, TpPp, StalyZoznam };

// What a print shows: its template, the dialog's caption and help context, and whether parameter
// 3 tells the template to print flat numbers.
struct Tlac
{
    QString report;         // "REPORT\\....pts"
    QString caption;
    int helpContext = 0;
    bool cisBytParam = false;
};
const Tlac &tlac(Druh druh);

// The election the voters' prints look at, and the day their ages count to.
struct Volby
{
    int druh = 0;      // Druh_Volieb
    QDate datum;       // Datum_Volieb: whoever is 18 on it votes
    QDate dnes;        // today: the permanent voters' list counts the age to it
};
// The election of the main window; an election date that is not a date counts as today.
Volby aktualneVolby();

// The print's statement with its bound values.
PrehladySql::Statement prikaz(Druh druh, const Volby &volby);

// Runs the print: the report's name and parameters (1 and 2 the municipality's, 3 the flat-number
// switch of the voters' prints), its rows under the wait cursor, then the print dialog when
// templates may be edited, else the preview at once. A failed statement shows "Chybný príkaz:"
// with the statement. The report object lets go of the rows afterwards.
void spusti(Druh druh, QWidget *owner);

} // namespace PriameTlace
