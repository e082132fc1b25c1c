/*
 * Helpers that the overview forms share around the single report object from fDM. A form prepares
 * the report with pripravSestavu, reads rows with nacitaj, gives them to the report and shows them
 * with nahlad. spusti wraps a click handler with the form's busy flag and turns report and
 * database exceptions into error boxes. upravPredlohu and obnovPredlohu run through spusti, and
 * act only while the template button is enabled. dnes is a replaceable function, so that "today"
 * for every form can be fixed.
 */
#include "PrintAkcie.h"

#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "HelpPages.h"
#include "ReportData.h"
#include "ReportError.h"
#include "Sestava.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "WaitCursor.h"
#include "ZqFunctions.h"

#include <QDialog>
#include <QLabel>
#include <QShortcut>

namespace PrintAkcie {

// Reassigning this changes the day used by dnesText and by every caller of dnes.
std::function<QDate()> dnes = [] { return QDate::currentDate(); };

QString dnesText()
{
    return DateText::formatDate(dnes());
}

QLabel *panelPredloha(QWidget *parent)
{
    auto *panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(22);
    return panel;
}

bool predlohaPovolena()
{
    return MainForm && MainForm->Predlohy && MainForm->User_isPower;
}

void pomoc(QDialog *form, int helpContext, const QString &keyword)
{
    form->setProperty("helpContext", helpContext);
    // The shortcut is parented to the form and the form is the connection's context, so both go
    // away with the form.
    QObject::connect(new QShortcut(QKeySequence::HelpContents, form), &QShortcut::activated, form,
                     [keyword, form] { HelpPages::openKeyword(keyword, form); });
}

void spusti(QWidget *form, bool &busy, const std::function<void()> &action)
{
    if (busy)
        return;
    busy = true;
    // The destructor clears the flag on a normal return and on any exception, including one that
    // is not caught below.
    struct Clear
    {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{busy};
    try {
        action();
    } catch (const ReportError &e) {
        DialogService::instance().error(form, form->windowTitle(), e.message());
    } catch (const DbException &e) {
        DialogService::instance().error(form, form->windowTitle(), ZqFunctions::GetAdsErrorText(e.error()));
    }
}

void pripravSestavu(const QString &templateName)
{
    Sestava &sestava = *fDM->sestava();
    // Everything is reset before the template is set. Parameters appended later by a form follow
    // the statute and the name.
    sestava.Parametry.clear();
    sestava.SetBackground(QString());
    sestava.SetDataSource(nullptr);
    sestava.ReportName = templateName;
    sestava.Parametry << fDM->DetailStatut << fDM->DetailNazov;
}

QString chybnyPrikaz(const QString &sql)
{
    return QObject::tr("Chybný príkaz:") + QStringLiteral("\r\n") + sql;
}

std::shared_ptr<ReportData> nacitaj(QWidget *form, const PrehladySql::Statement &statement)
{
    WaitCursor wait;
    try {
        return PrehladySql::citaj(fDM->RAConnection(), statement);
    } catch (const ReportError &) {
        // The cursor is restored before the box appears, so the box is not shown under the wait
        // cursor.
        wait.restore();
        DialogService::instance().error(form, QObject::tr("Chyba"), chybnyPrikaz(statement.sql));
        return nullptr;
    }
}

void nahlad(QWidget *form)
{
    Sestava &sestava = *fDM->sestava();
    if (!sestava.dataSource() || sestava.dataSource()->rowCount() == 0) {
        DialogService::instance().information(form, form->windowTitle(), QObject::tr("Zoznam je prázdny"));
        return;
    }
    sestava.PreviewWhere(form);
}

void upravPredlohu(QWidget *form, bool &busy, const QWidget *btnSablona, const std::function<bool()> &prepare,
                   const std::function<void()> &after)
{
    if (!btnSablona->isEnabled())
        return;
    // Capturing by reference is fine because spusti runs the action before returning. When prepare
    // returns false, both the editor and 'after' are skipped.
    spusti(form, busy, [&] {
        if (!prepare())
            return;
        fDM->sestava()->EditWhere(form);
        after();
    });
}

void obnovPredlohu(QWidget *form, bool &busy, const QWidget *btnSablona, const QString &templateName)
{
    if (!btnSablona->isEnabled())
        return;
    spusti(form, busy, [&] {
        fDM->sestava()->ReportName = templateName;
        fDM->sestava()->ObnovaSestava(form);
    });
}

} // namespace PrintAkcie
