/*
 * Print form for the overview of changes among citizens with permanent residence. It has one tab
 * per PrehladySql::zmenyTabs entry, each with two sort buttons, and a period. Triedenie holds one
 * button group per tab, at the tab's index. FormShow reads each tab's sort from its Lindar.ini
 * section, sets the period to nothing-until-today and shows the first tab. tabShow puts the tab's
 * template into PanelPredloha. PripravSestavu checks the period and loads the current tab's data.
 * FormClose writes the sorts back.
 */
#include "TfHlasenieZmien.h"

#include "DateText.h"
#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"
#include "PrehladySql.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "TfrDatum.h"
#include "UnsavedSettings.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString KeyTriedenie = QStringLiteral("Triedenie");
}

TfHlasenieZmien::TfHlasenieZmien(QWidget *parent) : TlacFormular(parent)
{
    setWindowTitle(tr("Prehľad zmien v evidencii občanov prihlásených na TP v obci"));
    PrintAkcie::pomoc(this, 15200, QStringLiteral("Prehľad zmien"));
    auto *layout = new QVBoxLayout(this);
    pgcZmeny = new QTabWidget(this);
    for (const PrehladySql::ZmenyTab &t : PrehladySql::zmenyTabs()) {
        auto *page = new QWidget(pgcZmeny);
        auto *pl = new QVBoxLayout(page);
        auto *box = new QGroupBox(tr("Triediť podľa..."), page);
        auto *bl = new QVBoxLayout(box);
        auto *group = new QButtonGroup(page);
        int id = 0;
        // The ids follow the order: 0 for sortByName, 1 for sortByDate. FormShow, FormClose and
        // PrehladySql::zmeny rely on these ids.
        for (const QString &text : {t.sortByName, t.sortByDate}) {
            auto *rb = new QRadioButton(text, box);
            group->addButton(rb, id++);
            bl->addWidget(rb);
        }
        pl->addWidget(box);
        pl->addStretch(1);
        // Appended in tab order, so Triedenie.at(i) belongs to tab i.
        Triedenie << group;
        pgcZmeny->addTab(page, t.caption);
    }
    layout->addWidget(pgcZmeny);

    auto *period = new QGroupBox(tr("Sledované obdobie / od - do /"), this);
    auto *pl = new QHBoxLayout(period);
    frDatumOd = new TfrDatum(period);
    frDatumDo = new TfrDatum(period);
    for (TfrDatum *d : {frDatumOd, frDatumDo}) {
        d->LabelDatum->hide();
        d->SkipPrazdnyTest = true;
        d->EditDadozDatum->setButtonVisible(true);
        pl->addWidget(d);
    }
    pl->addStretch(1);
    layout->addWidget(period);
    pridajTlacidla(layout);
    // Connected after the tabs exist, so adding the first tab, which makes it current, does not
    // call tabShow during construction.
    connect(pgcZmeny, &QTabWidget::currentChanged, this, &TfHlasenieZmien::tabShow);
    resize(780, 340);
}

void TfHlasenieZmien::tabShow(int tab)
{
    // Guards the index -1 that QTabWidget reports when it has no current tab.
    if (tab < 0 || tab >= Triedenie.size())
        return;
    // A tab with no choice yet gets the first button (by name).
    if (Triedenie.at(tab)->checkedId() < 0)
        Triedenie.at(tab)->button(0)->setChecked(true);
    PanelPredloha->setText(PrehladySql::zmenyTabs().at(tab).templateName);
}

void TfHlasenieZmien::FormShow()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    const auto &tabs = PrehladySql::zmenyTabs();
    for (int i = 0; i < tabs.size(); ++i) {
        // A tab without a section keeps its choice until tabShow gives it button 0.
        if (tabs.at(i).section.isEmpty())
            continue;
        const int item = ini.intValue(tabs.at(i).section, KeyTriedenie, 0);
        // Any stored value other than 1 selects button 0, so a stored 2 gives sorting by name.
        Triedenie.at(i)->button(item == 1 ? 1 : 0)->setChecked(true);
    }
    frDatumDo->EditDadozDatum->setText(PrintAkcie::dnesText());
    frDatumOd->EditDadozDatum->clear();
    // setCurrentIndex to the tab already current emits no signal, so tabShow is called directly in
    // that case.
    if (pgcZmeny->currentIndex() != 0)
        pgcZmeny->setCurrentIndex(0);
    else
        tabShow(0);
}

void TfHlasenieZmien::FormClose()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    const auto &tabs = PrehladySql::zmenyTabs();
    for (int i = 0; i < tabs.size(); ++i)
        if (!tabs.at(i).section.isEmpty())
            ini.setInt(tabs.at(i).section, KeyTriedenie, qMax(0, Triedenie.at(i)->checkedId()));
    UnsavedSettings::save(ini, this);
}

bool TfHlasenieZmien::PripravSestavu()
{
    PrintAkcie::pripravSestavu(PanelPredloha->text());
    const QString od = frDatumOd->EditDadozDatum->text().trimmed();
    const QString do_ = frDatumDo->EditDadozDatum->text().trimmed();
    // The report's parameters get both date texts as typed.
    fDM->sestava()->Parametry << frDatumOd->EditDadozDatum->text() << frDatumDo->EditDadozDatum->text();

    // The period: a date that is not one gives the date field's message.
    for (TfrDatum *d : {frDatumOd, frDatumDo}) {
        // A blank date is not checked; one end of the period may stay open.
        if (d->EditDadozDatum->text().trimmed().isEmpty())
            continue;
        bool stop = false;
        d->TestDatum(stop, d->EditDadozDatum);
        if (stop) {
            // Focus goes to the start date even when the end date failed.
            frDatumOd->EditDadozDatum->setFocus();
            return false;
        }
    }
    const QDate from = od.isEmpty() ? QDate() : DateText::parseDate(od, PrintAkcie::dnes());
    const QDate to = do_.isEmpty() ? QDate() : DateText::parseDate(do_, PrintAkcie::dnes());
    QString message;
    // One blank end is accepted: blank to today passes. Both blank gives "Zadajte sledované
    // obdobie". A period of 10.5 to 1.5 gives "Zle nastavené sledované obdobie".
    if (from.isValid() && to.isValid() && to < from)
        message = tr("Zle nastavené sledované obdobie");
    else if (!from.isValid() && !to.isValid())
        message = tr("Zadajte sledované obdobie");
    if (!message.isEmpty()) {
        DialogService::instance().error(this, windowTitle(), message);
        frDatumOd->EditDadozDatum->setFocus();
        return false;
    }
    const int tab = pgcZmeny->currentIndex();
    // The current tab and its sort id, with -1 treated as 0, choose the statement.
    const auto data = PrintAkcie::nacitaj(this, PrehladySql::zmeny(tab, from, to, qMax(0, Triedenie.at(tab)->checkedId())));
    // A null result from nacitaj means nothing to print, and the report is not prepared.
    if (!data)
        return false;
    fDM->sestava()->SetDataSource(data);
    return true;
}

void TfHlasenieZmien::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next control, Shift+Enter to the previous one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is consumed here and never reaches the default button.
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    TlacFormular::keyPressEvent(event);
}
