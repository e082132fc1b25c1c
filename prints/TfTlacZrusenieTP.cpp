/*
 * Shows the people whose cancelled permanent residence is held at the office of this municipality,
 * with a cancellation-date filter and ticking, and prints one notice per chosen row. columns()
 * defines the grid, and stlpceTlace derives the printed row layout from the same list, so grid
 * fields and report fields share one order. nastavQuery binds :Dnes and, when the filter text
 * parses, :Filter, and picks the matching statement from zoznamSql. The date field's enter and
 * exit handlers re-run the query only when the filter text changed. PripravSestavu copies the rows
 * from riadkyTlace into a new row set sorted by cancellation date, then name.
 */
#include "TfTlacZrusenieTP.h"

#include "DateText.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "Kontroly.h"
#include "ModalRunner.h"
#include "PrintAkcie.h"
#include "ReportData.h"
#include "Sestava.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfKarta.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

GridColumn column(const QString &field, const QString &title, int width, bool visible = true)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.visible = visible;
    return c;
}

// Five visible columns are followed by eleven hidden ones; the hidden fields still come from the
// statement, so otvorKartu and the printed rows can read them.
QList<GridColumn> columns()
{
    QList<GridColumn> list;
    GridColumn meno = column(QStringLiteral("Pr_Meno"), QStringLiteral("Priezvisko a meno"), 200);
    meno.footer = GridColumn::Footer::Text;
    meno.footerText = QStringLiteral("     Počet záznamov:");
    meno.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn rc = column(QStringLiteral("RC"), QStringLiteral("RČ"), 90);
    rc.alignment = Qt::AlignCenter;
    // The record count appears under the birth-number column, with its label text in the name
    // column's footer.
    rc.footer = GridColumn::Footer::Count;
    rc.footerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn vek = column(QStringLiteral("Vek"), QString(), 50);
    vek.footer = GridColumn::Footer::Text;
    vek.footerText = QStringLiteral(" Označ:");
    // Order matters: PripravSestavu sorts by position 0 (Pr_Meno) and position 4 (DatPrihl), so
    // moving a column changes the sort.
    list << meno << rc << column(QStringLiteral("DatNar"), QStringLiteral("DátNarod."), 95) << vek
         << column(QStringLiteral("DatPrihl"), QStringLiteral("DátZruš"), 90);
    for (const char *f : {"RC1", "RC2", "Cele_Meno", "Obec", "PrTP_Obec", "PrTP_Cast", "PrTP_Ulica", "PrTP_CisDomu",
                             "PrTP_CisOrien", "PrTP_PSC", "PrTP_Adresa"})
        list << column(QLatin1String(f), QString(), 60, false);
    return list;
}

} // namespace

TfTlacZrusenieTP::TfTlacZrusenieTP(QWidget *parent)
    : TlacZoznam(parent, QStringLiteral("Tlac_ZrusenieTP"), 4, tr("Karta TP"))
{
    PrintAkcie::pomoc(this, 15500, QStringLiteral("Zrušenie trvalého pobytu"));
    ListFormConfig config;
    config.caption = tr("Oznámenie o zrušení trvalého pobytu");
    config.columns = columns();
    config.keyFields = {QStringLiteral("RC")};
    config.tickable = true;
    configure(config);

    frDatumZrusTP = new TfrDatum(this);
    frDatumZrusTP->LabelDatum->setText(tr("Filter"));
    // An empty filter is accepted; nastavQuery treats it as no filter.
    frDatumZrusTP->SkipPrazdnyTest = true;
    frDatumZrusTP->EditDadozDatum->setToolTip(tr("Dátum zrušenia trvalého pobytu..."));
    ToolBar->insertWidget(ToolBar->indexOf(btnUnselectAll) + 1, frDatumZrusTP);
    frDatumZrusTP->EditDadozDatum->setButtonVisible(true);
    // After the date field's own handlers (which put the text into the date format).
    connect(frDatumZrusTP->EditDadozDatum, &TEditDadoz::entered, this, &TfTlacZrusenieTP::frDatumZrusTPEditDadozDatumEnter);
    connect(frDatumZrusTP->EditDadozDatum, &TEditDadoz::exited, this, &TfTlacZrusenieTP::frDatumZrusTPEditDadozDatumExit);
    PanelPredloha->setText(templateName());
}

QString TfTlacZrusenieTP::pravnyText(const QString &nazovSkl)
{
    return QStringLiteral("        Ohlasovňa pobytu v ") + nazovSkl
           + QStringLiteral(" na návrh vlastníka budovy alebo jej časti podľa § 7 ods. 1 písm. f zákona č. 253/1998 "
                            "Z. z. o hlásení pobytu občanov Slovenskej republiky a registri obyvateľov Slovenskej "
                            "republiky v znení zákona č. 454/2004 Z. z. zrušila dňom");
}

QStringList TfTlacZrusenieTP::stlpceTlace()
{
    // Always the sixteen names of columns() in grid order, which is also the order of each printed
    // row's values.
    QStringList names;
    for (const GridColumn &c : columns())
        names << c.fieldName;
    // Pr_Meno, RC, DatNar, Vek, DatPrihl, RC1, RC2, Cele_Meno, Obec, PrTP_...
    return names;
}

QString TfTlacZrusenieTP::zoznamSql(bool filter)
{
    // Only rows with TP_Bez set whose Obec equals PrTP_Obec after trimming; PrveTP IS NOT TRUE
    // also keeps rows where it is NULL. Age runs to the death date, or to :Dnes when there is
    // none.
    const QString sql = QStringLiteral(
        "SELECT CeleMeno(Priezv, Meno, TitulPred, TitulZa, 3) AS \"Pr_Meno\", RC AS \"RC\", DatNar AS \"DatNar\", "
        "Vek(DatNar, COALESCE(DatUmr, CAST(:Dnes AS date))) AS \"Vek\", DatPrihl AS \"DatPrihl\", RC1 AS \"RC1\", "
        "RC2 AS \"RC2\", CeleMeno(Priezv, Meno, TitulPred, TitulZa, 0) AS \"Cele_Meno\", Obec AS \"Obec\", "
        "PrTP_Obec AS \"PrTP_Obec\", PrTP_Cast AS \"PrTP_Cast\", PrTP_Ulica AS \"PrTP_Ulica\", "
        "PrTP_CisDomu AS \"PrTP_CisDomu\", PrTP_CisOrien AS \"PrTP_CisOrien\", PrTP_PSC AS \"PrTP_PSC\", "
        "lindar_adresa_tlac(PrTP_Ulica, PrTP_CisOrien, PrTP_Cast, 'súp. č.', PrTP_CisDomu, NULL) AS \"PrTP_Adresa\" "
        "FROM v_TlacTP WHERE TP_Bez = TRUE AND btrim(Obec) = btrim(PrTP_Obec) AND PrveTP IS NOT TRUE");
    // Appended with AND to the existing WHERE, so the filter condition must stay at the end of the
    // statement.
    return filter ? sql + QStringLiteral(" AND DatPrihl = :Filter") : sql;
}

void TfTlacZrusenieTP::nastavQuery()
{
    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    // Clearing first keeps a :Filter from an earlier run from staying bound when the new statement
    // has no filter.
    query->clearBindings();
    query->bindValue(QStringLiteral(":Dnes"), PrintAkcie::dnes());
    // An invalid filter date filters nothing and is shown struck out.
    const QString text = frDatumZrusTP->EditDadozDatum->text().trimmed();
    // Empty text gives an invalid date with no strike-out and no filter; non-empty text that does
    // not parse is also invalid, but is struck out.
    const QDate filter = text.isEmpty() ? QDate() : DateText::parseDate(text, PrintAkcie::dnes());
    QFont font = frDatumZrusTP->EditDadozDatum->font();
    font.setStrikeOut(!text.isEmpty() && !filter.isValid());
    frDatumZrusTP->EditDadozDatum->setFont(font);
    if (filter.isValid())
        query->bindValue(QStringLiteral(":Filter"), filter);
    query->setSelect(zoznamSql(filter.isValid()));
}

void TfTlacZrusenieTP::frDatumZrusTPEditDadozDatumEnter()
{
    // Remembers the text on entry so that the exit handler can tell whether it changed.
    m_filterOnEnter = frDatumZrusTP->EditDadozDatum->text().trimmed();
}

void TfTlacZrusenieTP::frDatumZrusTPEditDadozDatumExit()
{
    // Leaving the field with the same text, for example by just tabbing through, does not reload
    // the grid.
    if (frDatumZrusTP->EditDadozDatum->text().trimmed() != m_filterOnEnter) {
        m_filterOnEnter = frDatumZrusTP->EditDadozDatum->text().trimmed();
        UkazQueryGrid();
    }
}

// Opens the person's card modally, keyed by the hidden RC1 and RC2 of the row; true only when the
// card is accepted.
bool TfTlacZrusenieTP::otvorKartu(int row)
{
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    TfKarta karta(this);
    if (MainForm)
        MainForm->SetPosition(&karta);
    karta.RC1 = model.value(row, QStringLiteral("RC1")).toString().trimmed();
    karta.RC2 = model.value(row, QStringLiteral("RC2")).toString().trimmed();
    karta.From = QStringLiteral("TP");
    return ModalRunner::exec(&karta) == QDialog::Accepted;
}

bool TfTlacZrusenieTP::TestFilterDatum()
{
    // An empty filter always passes; otherwise stop from TestDatum decides.
    if (frDatumZrusTP->EditDadozDatum->text().trimmed().isEmpty())
        return true;
    bool stop = false;
    frDatumZrusTP->TestDatum(stop, frDatumZrusTP->EditDadozDatum);
    return !stop;
}

bool TfTlacZrusenieTP::PripravSestavu()
{
    // The order of the appends below sets each parameter's position: template settings, then the
    // office address, then the legal text.
    PrintAkcie::pripravSestavu(templateName());
    fDM->SestavaAppendOcuAdresa();
    Sestava &sestava = *fDM->sestava();
    sestava.Parametry << pravnyText(fDM->DetailNazovSkl);
    // Checked after the parameters; on failure no data source is set.
    if (!TestFilterDatum())
        return false;
    // One notice per printed person, by the cancellation date and the name.
    GridModel &model = *frSMDBGrid1->SMDBGridDataSource;
    const QStringList names = stlpceTlace();
    QList<QVariantList> rows;
    for (int row : riadkyTlace()) {
        QVariantList values;
        for (const QString &name : names)
            values << model.value(row, name);
        rows << values;
    }
    // Slovak collation orders names with diacritics by Slovak rules, ignoring case.
    QCollator collator{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps the riadkyTlace order for rows with the same date and equal names.
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        if (a.at(4).toDate() != b.at(4).toDate())
            return a.at(4).toDate() < b.at(4).toDate();
        return collator.compare(a.at(0).toString(), b.at(0).toString()) < 0;
    });
    // Built from stlpceTlace so the field names line up with each row's values.
    auto data = std::make_shared<RowSetData>(names);
    for (const QVariantList &values : rows)
        data->appendRow(values);
    sestava.SetDataSource(data);
    return true;
}
