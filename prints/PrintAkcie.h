#pragma once

#include "PrehladySql.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QWidget;
class ReportData;

// What the overview and statistics forms share around the report object: the template panel,
// the template button rule, the busy flag around an action, reading a statement with its error
// box, and the preview with its empty-list information.
namespace PrintAkcie {

// The panel that shows the form's template file.
QLabel *panelPredloha(QWidget *parent);
// "&Predloha" is offered while template editing is on and the user has the edit right.
bool predlohaPovolena();
// The day the forms take for today (tests set it).
extern std::function<QDate()> dnes;
QString dnesText();

// F1 opens the form's help page (a help keyword, see HelpPages::openKeyword).
void pomoc(QDialog *form, int helpContext, const QString &keyword);

// Runs an action under the form's busy flag (a click while it is set is ignored; the flag is
// cleared however the action ends); a report error ends in an error box.
void spusti(QWidget *form, bool &busy, const std::function<void()> &action);

// Empties the report's parameters and background, sets its template and appends the statute
// and the name (parameters 1 and 2).
void pripravSestavu(const QString &templateName);
// Reads a statement's rows under the wait cursor; on failure "Chybný príkaz:" with the statement
// in an error box and null.
std::shared_ptr<ReportData> nacitaj(QWidget *form, const PrehladySql::Statement &statement);
// The preview of the report's data; without rows the information "Zoznam je prázdny".
void nahlad(QWidget *form);
// "Upraviť predlohu" (only while the template button is enabled): the prepared report in the
// template editor, then 'after'. "Obnoviť z originálu": the shipped copy of the template back.
void upravPredlohu(QWidget *form, bool &busy, const QWidget *btnSablona, const std::function<bool()> &prepare,
                   const std::function<void()> &after);
void obnovPredlohu(QWidget *form, bool &busy, const QWidget *btnSablona, const QString &templateName);

// "Chybný príkaz:" + CR LF + the statement.
QString chybnyPrikaz(const QString &sql);

} // namespace PrintAkcie
