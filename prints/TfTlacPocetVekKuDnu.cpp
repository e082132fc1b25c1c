/*
 * Builds a dialog that takes a date and prints the number and average age of residents on that
 * day. The menu path creates it through ShowForm with a callback that sets the title, label and
 * template. FormShow puts today's date in the edit and clears the cache. PripravSestavu validates
 * the date and reads the counts only when the date text differs from the last successful read or
 * nothing is cached. poTlaci detaches the data from the report but keeps m_pocty for another print
 * of the same date.
 */
#include "TfTlacPocetVekKuDnu.h"

#include "DateText.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfrDatum.h"

#include <QLabel>
#include <QVBoxLayout>

TfTlacPocetVekKuDnu::TfTlacPocetVekKuDnu(QWidget *parent) : TlacFormular(parent)
{
    PrintAkcie::pomoc(this, 15700, QStringLiteral("Počet a vek obyvateľov"));
    auto *layout = new QVBoxLayout(this);
    frDatum = new TfrDatum(this);
    frDatum->EditDadozDatum->setButtonVisible(true);
    frDatum->EditDadozDatum->setToolTip(tr("Zadajte dátum"));
    layout->addWidget(frDatum);
    layout->addStretch(1);
    pridajTlacidla(layout);
    resize(460, 200);
}

void TfTlacPocetVekKuDnu::nastavZMenu()
{
    setWindowTitle(tr("Počet a priemerný vek obyvateľov"));
    frDatum->LabelDatum->setText(tr("Počet a priemerný vek obyvateľov ku dňu:"));
    PanelPredloha->setText(QStringLiteral("REPORT\\pocet-vek.pts"));
}

void TfTlacPocetVekKuDnu::showFromMenu(QAction *reopenItem)
{
    MainForm->ShowForm(new TfTlacPocetVekKuDnu(MainForm),
                       [](QDialog *f) { static_cast<TfTlacPocetVekKuDnu *>(f)->nastavZMenu(); }, reopenItem);
}

void TfTlacPocetVekKuDnu::FormShow()
{
    frDatum->EditDadozDatum->setText(PrintAkcie::dnesText());
    m_lastDate.clear();
    m_pocty.reset();
}

bool TfTlacPocetVekKuDnu::UkazQuery()
{
    // The text is parsed by DateText::parseDate, with today passed as its second argument.
    const QDate day = DateText::parseDate(frDatum->EditDadozDatum->text(), PrintAkcie::dnes());
    m_pocty = PrintAkcie::nacitaj(this, PrehladySql::pocetVek(day));
    if (!m_pocty)
        return false;
    // The date is recorded only after a successful read, so a failed read is tried again on the
    // next print.
    m_lastDate = frDatum->EditDadozDatum->text().trimmed();
    return true;
}

bool TfTlacPocetVekKuDnu::PripravSestavu()
{
    PrintAkcie::pripravSestavu(PanelPredloha->text());
    Sestava &sestava = *fDM->sestava();
    const QString datum = frDatum->EditDadozDatum->text().trimmed();
    sestava.Parametry << tr("Počet a priemerný vek obyvateľov %1 %2 ku dňu %3")
                             .arg(fDM->ObceMesta(), fDM->DetailNazov, datum);
    bool stop = false;
    // The title parameter is already added when the date check can stop the print.
    frDatum->TestDatumIsOK(stop, frDatum->EditDadozDatum);
    if (stop)
        return false;
    // Printing "01.01.2024" twice reads only once; changing the text to another date reads again.
    if ((datum != m_lastDate || !m_pocty) && !UkazQuery())
        return false;
    sestava.SetDataSource(m_pocty);
    return true;
}

void TfTlacPocetVekKuDnu::poTlaci()
{
    // The counters stay for the next print of the same day.
    fDM->sestava()->SetDataSource(nullptr);
}
