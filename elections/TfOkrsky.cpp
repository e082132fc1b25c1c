/*
 * Lists electoral districts with their polling stations and addresses from the view v_Okrsky. It
 * opens a TfOkrsokDetail dialog to view, edit or add a district, and supplies the texts used when
 * deleting one. showFromMenu clears fDM->Current_Okrsok and hands a new list to
 * MainForm->ShowForm, together with a callback that retitles it. prepare sets the columns, the
 * filter labels and the find box. It also installs hooks that keep the current district as the
 * integer fDM->Current_Okrsok and find its row again after refresh.
 */
#include "TfOkrsky.h"

#include "GridModel.h"
#include "ModalRunner.h"
#include "RecordWrite.h"
#include "TAEdit.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfOkrsokDetail.h"
#include "TfrAdresa.h"
#include "TfrButtons.h"
#include "TfrSMDBGrid.h"

TfOkrsky::TfOkrsky(QWidget *parent) : EditableListDialog(parent)
{
    // The key field passed here, Okrsok, is the same one set as keyFields in prepare.
    setTable({QStringLiteral("Okrsky"), QStringLiteral("Okrsky"), QStringLiteral("Okrsok"), QStringLiteral("NazVolM")});
    setWindowTitle(tr("Volebné okrsky"));
}

void TfOkrsky::showFromMenu(QAction *reopenItem)
{
    fDM->btn_OK = false;
    // With 0 stored, locateCurrent finds no row on first open unless a district numbered 0 exists.
    fDM->Current_Okrsok = 0;
    MainForm->ShowForm(
        new TfOkrsky(MainForm), [](QDialog *d) { d->setWindowTitle(tr("Volebné okrsky, volebné miestnosti")); },
        reopenItem);
}

void TfOkrsky::prepare()
{
    ListFormConfig c;
    // The caption is whatever the dialog's title is at the moment prepare runs.
    c.caption = windowTitle();
    c.select = QStringLiteral("SELECT * FROM v_Okrsky");
    auto hidden = [](const char *field) { return GridColumn{.fieldName = QString::fromLatin1(field), .visible = false}; };
    // Súp.č. sorts by TrPor then CisDomu and shows a shorter title while sorted. The address
    // column sorts by street name, orientation number and its suffix.
    c.columns = {{.fieldName = QStringLiteral("Okrsok"), .title = tr("Okrsok"), .width = 60, .alignment = Qt::AlignCenter,
                  .footer = GridColumn::Footer::Text},
                 {.fieldName = QStringLiteral("NazVolM"), .title = tr("Názov volebnej miestnosti"), .width = 250,
                  .footer = GridColumn::Footer::Text},
                 {.fieldName = QStringLiteral("CObce_Obec"), .title = tr("Časť obce / obec"), .width = 150,
                  .footer = GridColumn::Footer::Text, .footerText = tr(" Počet záznamov:")},
                 {.fieldName = QStringLiteral("CisDomu"), .title = tr("Súp.č."), .width = 50,
                  .alignment = Qt::AlignRight | Qt::AlignVCenter,
                  .sortFields = {QStringLiteral("TrPor"), QStringLiteral("CisDomu")}, .footer = GridColumn::Footer::Count,
                  .footerAlignment = Qt::AlignRight | Qt::AlignVCenter, .sortedTitle = tr("Súp.")},
                 {.fieldName = QStringLiteral("Adresa"), .title = tr("Ulica a orientačné číslo"), .width = 180,
                  .sortFields = {QStringLiteral("NazUlica"), QStringLiteral("CisOrien"), QStringLiteral("CisOrienZn")}},
                 hidden("NazVolMMen"), hidden("TrPor"), hidden("NazUlica"), hidden("CisOrien"), hidden("CisOrienZn"),
                 hidden("NazCObce"), hidden("IdCObce"), hidden("IdUlice"), hidden("Obec"), hidden("PSC"), hidden("PCD"),
                 hidden("Okres"), hidden("IdAdresa")};
    // The first five columns are the visible ones, so index 5 is the first hidden column. A
    // visible column added before the hidden ones must move this start.
    for (int i = 5; i < c.columns.size(); ++i)
        c.columns[i].sortable = false;
    c.initialSort = QStringLiteral("Okrsok");
    c.keyFields = {QStringLiteral("Okrsok")};
    c.templateFile = QStringLiteral("okrsky.pts");
    c.printTitle = tr("Volebné okrsky");
    c.subsetEqualFields = {QStringLiteral("CisDomu"), QStringLiteral("Okrsok")};
    c.exportName = QStringLiteral("Okrsky");
    // Index 4 is the address column.
    c.filterStateColumn = 4;
    c.filterOn = QStringLiteral(" Filter: zapnutý");
    c.filterOff = QStringLiteral(" Filter: vypnutý");
    configure(c);
    // The find box belongs to this list.
    frButtons1->EditDadozFindRecord->show();
    frButtons1->LabelFindRecordText->show();
    resize(740, 480);
    // A non-numeric Okrsok converts to 0 both when stored and when compared.
    saveCurrent = [](GridModel &model, int row) { fDM->Current_Okrsok = model.value(row, QStringLiteral("Okrsok")).toInt(); };
    locateCurrent = [](GridModel &model) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.value(r, QStringLiteral("Okrsok")).toInt() == fDM->Current_Okrsok)
                return r;
        return -1;
    };
}

QString TfOkrsky::deleteQuestion(int row) const
{
    return tr("Vymazať záznam \"%1 %2\" ?").arg(text(row, QStringLiteral("Okrsok")), text(row, QStringLiteral("NazVolM")));
}

QString TfOkrsky::deleteLogLine(int row) const
{
    return tr("Mažem záznam (Okrsky) - okrsok číslo: %1 (%2)...")
        .arg(text(row, QStringLiteral("Okrsok")), text(row, QStringLiteral("NazVolM")));
}

void TfOkrsky::openDetail(int row)
{
    // While btn_OK is set, no detail opens and the list is not refreshed.
    if (btn_OK)
        return;
    TfOkrsokDetail detail(MainForm ? static_cast<QWidget *>(MainForm) : this);
    if (row >= 0) {
        const QString okrsok = text(row, QStringLiteral("Okrsok"));
        fDM->Current_Okrsok = okrsok.toInt();
        RecordWrite::log(tr("Otváram detail záznamu (Okrsky) - okrsok číslo: %1 (%2)")
                             .arg(okrsok, text(row, QStringLiteral("NazVolM"))));
        const bool opened = openRecord(detail, row, [&detail](const Fields &r) {
            detail.Okrsok_Cislo = r.text(QStringLiteral("Okrsok"));
            detail.EditDadozOkrsok->setText(detail.Okrsok_Cislo);
            detail.IdCObce_TP = r.text(QStringLiteral("IdCObce"));
            detail.Cast_obce_TP = r.text(QStringLiteral("NazCObce"));
            detail.IdUlica_TP = r.text(QStringLiteral("IdUlice"));
            detail.Ulica_TP = r.text(QStringLiteral("NazUlica"));
            // An IdAdresa that does not parse, such as an empty or NULL value, is stored as 0.
            bool ok = false;
            const int id = r.text(QStringLiteral("IdAdresa")).toInt(&ok);
            detail.IdAdresa_TP = ok ? id : 0;
            detail.EditDadozNazVolM->setText(r.text(QStringLiteral("NazVolM")));
            detail.EditDadozNazVolMMen->setText(r.text(QStringLiteral("NazVolMMen")));
            TfrAdresa *a = detail.frAdresa1;
            a->EditDadozCisDomu->setText(r.text(QStringLiteral("CisDomu")));
            a->EditDadozCisOrien->setText(r.text(QStringLiteral("CisOrien")));
            a->EditDadozCisOrienZn->setText(r.text(QStringLiteral("CisOrienZn")));
            a->EditDadozPCD->setText(r.text(QStringLiteral("PCD")));
            a->EditDadozObec->setText(r.text(QStringLiteral("Obec")));
            a->EditDadozPSC->setText(r.text(QStringLiteral("PSC")));
            a->EditDadozOkres->setText(r.text(QStringLiteral("Okres")));
        });
        if (!opened)
            return;
        detail.setWindowTitle(fDM->DetailEdit ? tr("Okrsky, volebné miestnosti - aktualizácia")
                                              : tr("Okrsky, volebné miestnosti - prezeranie"));
    } else {
        // A new district starts with no fields filled in.
        detail.setWindowTitle(tr("Okrsky, volebné miestnosti - nový záznam"));
    }
    if (MainForm)
        MainForm->SetPosition(&detail);
    ModalRunner::exec(&detail);
    // The list is refreshed whether the detail saved or not.
    refresh();
}
