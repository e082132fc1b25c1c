/*
 * Lists a pupil's compulsory-school records in a grid and opens a detail dialog to add, view or
 * edit one. ZobrazGrid must run first: it builds the full name, the column set and a query bound
 * to the pupil's trimmed birth number, and then opens the grid through otvor. otvor reopens the
 * grid, records any database error in EString, ErrorCode and LogText, and enables the buttons
 * through NastavTlacidla. Each action reopens the grid afterwards and selects a row again by its
 * ObdOd date, which is both the sort order and the grid key. Deletes carry the row version the
 * list read, and printing passes the visible filters as a text line.
 */
#include "TfrSkolyD.h"

#include "DateText.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "GridModel.h"
#include "GridQuery.h"
#include "GridView.h"
#include "Kontroly.h"
#include "ListPrinter.h"
#include "ModalRunner.h"
#include "RowChangedPrompt.h"
#include "RowVersion.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfSkolyDetail.h"
#include "TfrDatum.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// One row per record of the pupil; the school only for kinds 0 and 1, typed or from the code list.
const char *const kSelect =
    "SELECT p.RC1, p.RC2, p.ObdOd,"
    " CASE WHEN p.Druh IN (0, 1) THEN p.KodSko END AS KodSko,"
    " CASE WHEN p.Druh NOT IN (0, 1) THEN NULL WHEN p.Rucne THEN btrim(p.Nazov)"
    "  WHEN CAST(:skoNazT AS integer) = 1 THEN btrim(s.Nazov) ELSE btrim(s.SNazov) END AS Nazov,"
    " CASE WHEN p.Druh NOT IN (0, 1) THEN NULL WHEN p.Rucne THEN btrim(p.Obec) ELSE btrim(s.Obec) END AS Obec,"
    " CASE WHEN p.Druh NOT IN (0, 1) THEN NULL WHEN p.Rucne THEN btrim(p.Ulica) ELSE btrim(s.Ulica) END AS Ulica,"
    " CASE WHEN p.Druh NOT IN (0, 1) THEN NULL WHEN p.Rucne THEN btrim(p.PSC) ELSE btrim(s.PSC) END AS PSC,"
    " CASE WHEN p.Druh NOT IN (0, 1) THEN NULL WHEN p.Rucne THEN coalesce(p.Zahr, false) ELSE false END AS Zahr,"
    " CASE WHEN p.Druh NOT IN (0, 1) THEN NULL WHEN p.Rucne THEN btrim(p.Stat)"
    "  ELSE 'Slovenská republika' END AS Stat,"
    " p.Druh, p.Rucne, p.Poznamka, p.xmin::text AS row_ver"
    " FROM PSD p LEFT JOIN linktokodrix.skoly s ON s.KodSko = p.KodSko"
    " WHERE p.RC1 = :rc1 AND p.RC2 = :rc2";

// Builds a visible column; alignment defaults to left and vertically centred.
GridColumn column(const QString &field, const QString &title, int width,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    return c;
}

} // namespace

TfrSkolyD::TfrSkolyD(QWidget *parent) : QWidget(parent)
{
    buildUi();
    connect(btnInsert, &QPushButton::clicked, this, &TfrSkolyD::btnInsertClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrSkolyD::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrSkolyD::btnDeleteClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrSkolyD::btnPrintClick);
    connect(frSMDBGrid1->SMDBGrid, &QAbstractItemView::doubleClicked, this, &TfrSkolyD::btnEditClick);
}

void TfrSkolyD::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PanelHlavicka = new QWidget(this);
    auto *header = new QHBoxLayout(PanelHlavicka);
    header->setContentsMargins(6, 3, 20, 3);
    header->setSpacing(2);
    LabelNadpis = new QLabel(tr("Evidencia povinnej školskej dochádzky"), PanelHlavicka);
    QFont bold = LabelNadpis->font();
    bold.setBold(true);
    LabelNadpis->setFont(bold);
    btnEdit = new QPushButton(tr("&Prezerať"), PanelHlavicka);
    btnInsert = new QPushButton(tr("&Pridať"), PanelHlavicka);
    btnDelete = new QPushButton(tr("&Vymazať"), PanelHlavicka);
    btnPrint = new QPushButton(tr("&Tlačiť"), PanelHlavicka);
    header->addWidget(LabelNadpis);
    header->addStretch();
    for (QPushButton *b : {btnEdit, btnInsert, btnDelete, btnPrint}) {
        b->setAutoDefault(false);
        header->addWidget(b);
    }
    frSMDBGrid1 = new TfrSMDBGrid(this);
    column->addWidget(PanelHlavicka);
    column->addWidget(frSMDBGrid1, 1);
}

void TfrSkolyD::ZobrazGrid()
{
    // In view mode (edit false) the edit button reads "Prezerať", and the detail form opens with
    // editable false.
    btnEdit->setText(edit ? tr("&Editovať") : tr("&Prezerať"));
    QStringList meno;
    // Blank parts are skipped and the rest are joined with single spaces; for example, "Ing.",
    // "X", "", "Y" gives "Ing. X Y".
    for (const QString &part : {ZiakTitulPred, ZiakMeno, ZiakPriezvisko, ZiakTitulZa})
        if (!part.trimmed().isEmpty())
            meno << part.trimmed();
    ZiakCeleMeno = meno.join(QLatin1Char(' ')).trimmed();

    // For Cudzinec, Obec and Ulica are 164 pixels instead of 170, and Druh is 28 instead of 35.
    const int obec = Cudzinec ? 164 : 170;
    QList<GridColumn> columns;
    // Hidden columns keep their fields in the model, so code that reads by field name still finds
    // them; the delete reads row_ver this way.
    const auto hidden = [&](const char *field) {
        GridColumn c;
        c.fieldName = QLatin1String(field);
        c.visible = false;
        columns << c;
    };
    hidden("RC1");
    hidden("RC2");
    // 75 pixels, or what a date needs in the grid's font.
    const int datumWidth =
        qMax(75, frSMDBGrid1->SMDBGrid->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 8);
    GridColumn datum = column(QStringLiteral("ObdOd"), tr("Dátum od"), datumWidth, Qt::AlignCenter);
    columns << datum;
    hidden("KodSko");
    columns << column(QStringLiteral("Nazov"), tr("Názov školy"), 230);
    columns << column(QStringLiteral("Obec"), tr("Obec"), obec);
    GridColumn ulica = column(QStringLiteral("Ulica"), tr("Ulica"), obec);
    // Ulica's footer holds the caption, padded with 25 spaces; PSČ's footer shows the row count
    // beneath it.
    ulica.footer = GridColumn::Footer::Text;
    ulica.footerText = QString(25, QLatin1Char(' ')) + tr("Počet záznamov:");
    columns << ulica;
    GridColumn psc = column(QStringLiteral("PSC"), tr("PSČ"), 50, Qt::AlignCenter);
    psc.footer = GridColumn::Footer::Count;
    psc.footerAlignment = Qt::AlignCenter;
    columns << psc;
    hidden("Zahr");
    hidden("Stat");
    columns << column(QStringLiteral("Druh"), tr("Druh"), Cudzinec ? 28 : 35, Qt::AlignCenter);
    hidden("Rucne");
    hidden("Poznamka");
    hidden("row_ver");

    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    query->setSelect(QLatin1String(kSelect));
    query->clearBindings();
    // :skoNazT selects the code list's Nazov when it is 1 and SNazov otherwise; without fDM it is
    // 0, giving SNazov.
    query->bindValue(QStringLiteral(":skoNazT"), fDM ? fDM->SkoNazT : 0);
    query->bindValue(QStringLiteral(":rc1"), ZiakRC1.trimmed());
    query->bindValue(QStringLiteral(":rc2"), ZiakRC2.trimmed());
    frSMDBGrid1->setColumns(columns);
    // ObdOd is the sort key and the row key; locateDate and naDatum depend on finding rows by this
    // date.
    query->setOrder(QStringLiteral("ObdOd"), Qt::AscendingOrder);
    frSMDBGrid1->SMDBGridDataSource->setKeyFields({QStringLiteral("ObdOd")});
    if (fDM)
        frSMDBGrid1->SMDBGridDataSource->setDatabase(fDM->RAConnection());
    otvor();
    // The title of the ObdOd column is made bold; its index is looked up only after the query is
    // open.
    frSMDBGrid1->SMDBGridDataSource->setBoldTitle(query->columnIndex(QStringLiteral("ObdOd")));
}

void TfrSkolyD::otvor()
{
    // The error state is reset before each open, so a successful reopen leaves no earlier error
    // behind.
    EString.clear();
    ErrorCode = 0;
    LogText.clear();
    try {
        frSMDBGrid1->reopen();
    } catch (const DbException &e) {
        ErrorCode = e.error().sqlCode;
        EString = ZqFunctions::GetAdsErrorText(e.error());
        LogText = EString;
        // After a failure the model is closed, so rowCount returns 0 and NastavTlacidla disables
        // every row-dependent button.
        frSMDBGrid1->SMDBGridDataSource->close();
        DialogService::instance().error(this, DialogService::titleOf(this), EString);
    }
    NastavTlacidla();
}

int TfrSkolyD::rowCount() const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // A closed model counts as zero rows.
    return model->isOpen() ? model->recordCount() : 0;
}

void TfrSkolyD::NastavTlacidla()
{
    const bool rows = rowCount() > 0;
    // Adding needs only edit mode; viewing and printing need rows; deleting needs both.
    btnInsert->setEnabled(edit);
    btnEdit->setEnabled(rows);
    btnPrint->setEnabled(rows);
    btnDelete->setEnabled(rows && edit);
}

int TfrSkolyD::locateDate(const QDate &date) const
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    // A linear search returns the first row with the date, or -1, in which case naDatum leaves the
    // selection alone.
    for (int row = 0; row < rowCount(); ++row)
        if (model->value(row, QStringLiteral("ObdOd")).toDate() == date)
            return row;
    return -1;
}

void TfrSkolyD::naDatum(const QDate &date)
{
    const int row = locateDate(date);
    if (row >= 0)
        frSMDBGrid1->SMDBGrid->setCurrentIndex(
            frSMDBGrid1->SMDBGridDataSource->index(row, frSMDBGrid1->SMDBGridAdsQuery->columnIndex(QStringLiteral("ObdOd"))));
}

void TfrSkolyD::btnInsertClick()
{
    TfSkolyDetail form(this);
    form.setWindowTitle(tr("Povinná školská dochádzka - nový záznam"));
    form.EditDadozZiak->setText(ZiakCeleMeno);
    form.EditDadozDatNar->setText(ZiakDatumNar);
    form.ZiakRC1 = ZiakRC1.trimmed();
    form.ZiakRC2 = ZiakRC2.trimmed();
    // An empty ObdOd_Open marks the form as a new record.
    form.ObdOd_Open.clear();
    form.editable = edit;
    // The form starts on index 0 only when fDM exists and SkoCis is set; otherwise it starts on
    // index 1.
    form.AComboBoxRucne->setCurrentIndex(fDM && fDM->SkoCis ? 0 : 1);
    form.Current_rucne = form.AComboBoxRucne->currentIndex();
    form.AComboBoxDruh->setCurrentIndex(0);
    form.EditDadozStatR->setText(QStringLiteral("Slovenská republika"));
    const int result = ModalRunner::exec(&form);
    // The date is read from the form after it closes, whatever the result, and the grid is
    // reopened either way.
    const QDate entered = DateText::parseDate(form.frDatumObdOd->EditDadozDatum->text());
    otvor();
    // The grid moves to the entered date only when the dialog was accepted and rows exist.
    if (result == QDialog::Accepted && rowCount() > 0)
        naDatum(entered);
    frSMDBGrid1->SMDBGrid->setFocus();
}

void TfrSkolyD::btnEditClick()
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    // Requires an open model and a current row within range; otherwise nothing happens.
    if (!model->isOpen() || row < 0 || row >= rowCount())
        return;
    // The key is taken before the dialog opens, because otvor reloads the rows afterwards.
    const QDate obdOd = model->value(row, QStringLiteral("ObdOd")).toDate();
    TfSkolyDetail form(this);
    form.setWindowTitle(tr("Povinná školská dochádzka - aktualizácia záznamu"));
    form.EditDadozZiak->setText(ZiakCeleMeno);
    form.EditDadozDatNar->setText(ZiakDatumNar);
    form.ZiakRC1 = ZiakRC1.trimmed();
    form.ZiakRC2 = ZiakRC2.trimmed();
    form.editable = edit;
    form.nacitajZaznam([&](const QString &field) { return model->value(row, field); });
    const int result = ModalRunner::exec(&form);
    const QDate entered = DateText::parseDate(form.frDatumObdOd->EditDadozDatum->text());
    otvor();
    // The grid returns to the entered date when the dialog was accepted and the date is valid;
    // otherwise it returns to the row's original date.
    naDatum(result == QDialog::Accepted && entered.isValid() ? entered : obdOd);
    frSMDBGrid1->SMDBGrid->setFocus();
}

void TfrSkolyD::btnDeleteClick()
{
    const GridModel *model = frSMDBGrid1->SMDBGridDataSource;
    const int row = frSMDBGrid1->currentRow();
    if (!model->isOpen() || row < 0 || row >= rowCount())
        return;
    const QDate obdOd = model->value(row, QStringLiteral("ObdOd")).toDate();
    const QString datum = Kontroly::FormatujDatum(DateText::formatDate(obdOd));
    const QString rc1 = ZiakRC1.trimmed(), rc2 = ZiakRC2.trimmed();
    // The default button is No, and only Yes proceeds.
    if (DialogService::instance().question(this, DialogService::titleOf(this),
                                           tr("Vymazať záznam \"%1 (%2/%3)\" ?").arg(datum, rc1, rc2),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    WaitCursor wait;
    // The log line is written first; after the attempt it is replaced with the same text followed
    // by "[OK]" or the error text.
    const QString line = tr("Mažem záznam (PSD): %1 (%2/%3)...").arg(datum, rc1, rc2);
    if (MainForm)
        MainForm->ListBoxLogAdd(line);
    // The record as the list read it: a record another user changed meanwhile is not deleted.
    QString message;
    bool changed = false;
    // Any DbException from either call ends up in message; isRowChanged separates a row changed by
    // someone else from other errors.
    try {
        const QSqlQuery q = DbQuery::exec(
            fDM->RAConnection(),
            QStringLiteral("DELETE FROM PSD WHERE RC1 = :pRC1 AND RC2 = :pRC2 AND ObdOd = :pObdOd") + RowVersion::guard(),
            {{QStringLiteral(":pRC1"), rc1},
             {QStringLiteral(":pRC2"), rc2},
             {QStringLiteral(":pObdOd"), obdOd},
             {QStringLiteral(":row_ver"), model->value(row, RowVersion::field()).toString()}});
        RowVersion::requireWritten(q);
    } catch (const DbException &e) {
        message = ZqFunctions::GetAdsErrorText(e);
        changed = e.error().isRowChanged();
    }
    if (message.isEmpty()) {
        if (MainForm)
            MainForm->ListBoxLogUpdLast(line + QStringLiteral("[OK]"));
        // The neighbour is chosen before reopening: the next row, otherwise the previous one,
        // otherwise an invalid date. Deleting row 1 of 4 selects the date of the former row 2.
        const QDate next = row + 1 < rowCount() ? model->value(row + 1, QStringLiteral("ObdOd")).toDate()
            : row > 0                           ? model->value(row - 1, QStringLiteral("ObdOd")).toDate()
                                                : QDate();
        otvor();
        if (rowCount() > 0)
            naDatum(next);
    } else {
        // The normal cursor is restored before any dialog appears.
        wait.restore();
        if (MainForm)
            MainForm->ListBoxLogUpdLast(line + message);
        if (!changed) {
            DialogService::instance().error(this, DialogService::titleOf(this), message);
        } else if (RowChangedPrompt::askReload(this)) {
            otvor();
            if (rowCount() > 0)
                naDatum(obdOd);
        }
        // Buttons are refreshed here as well, because otvor runs only on a reload.
        NastavTlacidla();
    }
    frSMDBGrid1->SMDBGrid->setFocus();
}

void TfrSkolyD::btnPrintClick()
{
    GridQuery *query = frSMDBGrid1->SMDBGridAdsQuery;
    QStringList conditions;
    // Only filters on visible columns are listed, each as a LIKE condition, joined with AND. A
    // filter "Ko" on Obec gives "Obec LIKE '%Ko%'".
    for (const auto &[field, value] : query->filters())
        if (query->columns().at(query->columnIndex(field)).visible)
            conditions << field + QStringLiteral(" LIKE '%") + value + QStringLiteral("%'");
    ListPrintRequest request;
    request.owner = this;
    request.templateFile = QStringLiteral("REPORT\\skoly_ziaka.pts");
    request.title = tr("Školy");
    request.data = frSMDBGrid1->SMDBGridDataSource;
    // The report receives three parameters: the subset line (empty when nothing is filtered), the
    // pupil's full name and the birth date.
    request.params << (conditions.isEmpty() ? QString() : QStringLiteral("Podmnožina: ") + conditions.join(QStringLiteral(" AND ")))
                   << ZiakCeleMeno << ZiakDatumNar;
    try {
        ListPrinter::print(request);
    } catch (const std::exception &) {
        QString sql;
        if (fDM)
            sql = query->statement(fDM->RAConnection());
        DialogService::instance().error(this, DialogService::titleOf(this),
                                        tr("Chybný príkaz:") + QLatin1Char('\n') + sql);
    }
}
