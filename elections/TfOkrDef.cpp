/*
 * Shows the Okr_Def rules in a grid whose order is fixed by Pc, opens one rule at a time in a
 * TfOkrskyDefDet dialog, and supplies the texts used when deleting a rule. showFromMenu reads
 * fDM->OkrskyDef and either opens the list or only logs and shows a message; in both cases it then
 * calls MainForm->TestUdrzba(true). prepare builds the columns on the query from select(). It also
 * installs two hooks that store the current rule in fDM->Current_Pravidlo and find it again by
 * trimmed Pc. openDetail fills the detail from a row, or seeds a new rule from the current row,
 * runs it modally and always refreshes the list afterwards.
 */
#include "TfOkrDef.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridModel.h"
#include "ModalRunner.h"
#include "RecordWrite.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfOkrskyDefDet.h"
#include "TfrSMDBGrid.h"

#include <QCheckBox>

#include <QMenuBar>

TfOkrDef::TfOkrDef(QWidget *parent) : EditableListDialog(parent), mnuKoniec(MainMenu->addAction(tr("&Koniec")))
{
    // The table is named twice, followed by Pc, which is also the only key field set in prepare,
    // and Okrsok.
    setTable({QStringLiteral("Okr_Def"), QStringLiteral("Okr_Def"), QStringLiteral("Pc"), QStringLiteral("Okrsok")});
    // The menu's Koniec command closes the dialog with the Close result.
    connect(mnuKoniec, &QAction::triggered, this, [this] { done(Close); });
    // The rules keep their order; a title click only says so.
    connect(frSMDBGrid1, &TfrSMDBGrid::titleClicked, this, [this] {
        DialogService::instance().information(this, windowTitle(), tr("Zmena triedenia zoznamu nie je povolená."));
    });
}

QString TfOkrDef::select()
{
    // The CASE picks the name to show by IdentUl: 0 takes the part of the municipality, 1 and 2
    // take the street, and any other value shows three question marks. The escaped marks keep the
    // literal from forming a C++ trigraph. The LEFT JOINs keep a rule even when its part or street
    // row is missing; its names are then NULL.
    return QStringLiteral("SELECT O.Pc, O.IdentUl,\n"
                          "CASE O.IdentUl\n"
                          "WHEN 0 THEN C.NazCObce\n"
                          "WHEN 1 THEN U.NazUlica\n"
                          "WHEN 2 THEN U.NazUlica\n"
                          "ELSE '?\?\?'\n"
                          "END AS \"CObceUl\",\n"
                          "O.CisDomu_Od,O.CisDomu_Do, O.CisDomu_P, O.CisDomu_N, O.Okrsok,\n"
                          "O.IdCObce, C.NazCObce, O.IdUlica, U.NazUlica\n"
                          "FROM Okr_Def O\n"
                          "LEFT JOIN CastiObc C ON O.IdCObce = C.IdCObce \n"
                          "LEFT JOIN Ulice U ON O.IdUlica = U.IdUlica\n"
                          "ORDER BY O.PC");
}

void TfOkrDef::showFromMenu(QAction *reopenItem)
{
    fDM->btn_OK = false;
    MainForm->ListBoxLogAdd(tr("Otváram definičný súbor volebných okrskov..."));
    // Called before OkrskyDef and DetailStatut are read below.
    fDM->GetLocalParams();
    QString text;
    // Value 0 means one district for the whole place, 1 opens the rules list, 2 means districts
    // are given by hand, and any other value shows nothing.
    switch (fDM->OkrskyDef) {
    case 0:
        // Trimmed before comparing, so a padded "Mesto" still selects the city wording.
        text = fDM->DetailStatut.trimmed() == QLatin1String("Mesto")
                   ? tr("Podľa nastavených parametrov /Základné nastavenie/ celé mesto patrí do jedného okrsku.")
                   : tr("Podľa nastavených parametrov /Základné nastavenie/ celá obec patrí do jedného okrsku.");
        break;
    case 1:
        try {
            MainForm->ShowForm(new TfOkrDef(MainForm));
        } catch (const DbException &) {
            DialogService::instance().error(MainForm, tr("Chyba"), tr("Chybný príkaz:") + QStringLiteral("\r\n") + select());
            throw;
        }
        break;
    case 2:
        text = tr("Podľa nastavených parametrov /Základné nastavenie/ číslo okrsku pridelujete každej adrese ručne.");
        break;
    default:
        break;
    }
    // Case 1 leaves text empty, so opening the list produces no message.
    if (!text.isEmpty()) {
        MainForm->ListBoxLogUpdLastEnd(text);
        DialogService::instance().information(MainForm, MainForm->windowTitle(), text);
    }
    MainForm->TestUdrzba(true);
    if (reopenItem)
        MainForm->ReopenMenu(reopenItem);
}

void TfOkrDef::prepare()
{
    ListFormConfig c;
    c.caption = tr("Volebné okrsky - zoznam pravidiel");
    c.select = select();
    const auto blank = GridColumn::Footer::Text;
    // Hidden columns carry the ids and names that openDetail reads from the row without showing
    // them.
    auto hidden = [](const char *field) { return GridColumn{.fieldName = QString::fromLatin1(field), .visible = false}; };
    // Only the P column counts rows; its number appears next to the footer label set on the Do
    // column.
    c.columns = {{.fieldName = QStringLiteral("Pc"), .title = tr("Pč"), .width = 40, .alignment = Qt::AlignCenter, .footer = blank},
                 {.fieldName = QStringLiteral("IdentUl"), .title = tr("Id"), .width = 16, .alignment = Qt::AlignCenter,
                  .footer = blank},
                 {.fieldName = QStringLiteral("CObceUl"), .title = tr("Časť obce (0) / Ulica (1)"), .width = 200,
                  .footer = blank},
                 {.fieldName = QStringLiteral("CisDomu_Od"), .title = tr("Od"), .width = 60,
                  .alignment = Qt::AlignRight | Qt::AlignVCenter, .footer = blank},
                 // Wide enough for its footer text.
                 {.fieldName = QStringLiteral("CisDomu_Do"), .title = tr("Do"), .width = 76,
                  .alignment = Qt::AlignRight | Qt::AlignVCenter, .footer = blank, .footerText = tr("Počet viet:"),
                  .footerAlignment = Qt::AlignRight | Qt::AlignVCenter},
                 {.fieldName = QStringLiteral("CisDomu_P"), .title = tr("P"), .width = 40, .alignment = Qt::AlignCenter,
                  .footer = GridColumn::Footer::Count},
                 {.fieldName = QStringLiteral("CisDomu_N"), .title = tr("N"), .width = 40, .alignment = Qt::AlignCenter,
                  .footer = blank},
                 {.fieldName = QStringLiteral("Okrsok"), .width = 44, .alignment = Qt::AlignCenter, .footer = blank},
                 hidden("IdCObce"), hidden("NazCObce"), hidden("IdUlica"), hidden("NazUlica")};
    // No column sorts, so the rows stay in Pc order from the query, which matches the title-click
    // message set in the constructor.
    for (GridColumn &column : c.columns)
        column.sortable = false;
    c.initialSort = QStringLiteral("Pc");
    c.keyFields = {QStringLiteral("Pc")};
    c.templateFile = QStringLiteral("okr_def.pts");
    c.printTitle = tr("Pravidlá pre okrsky");
    c.exportName = QStringLiteral("Okr_Def");
    configure(c);
    resize(620, 460);
    // Pc is kept as trimmed text, so locateCurrent matches "03" only with a row whose Pc trims to
    // "03", not "3". It returns -1 when no row matches.
    saveCurrent = [](GridModel &model, int row) { fDM->Current_Pravidlo = model.value(row, QStringLiteral("Pc")).toString().trimmed(); };
    locateCurrent = [](GridModel &model) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.value(r, QStringLiteral("Pc")).toString().trimmed() == fDM->Current_Pravidlo)
                return r;
        return -1;
    };
}

QString TfOkrDef::deleteQuestion(int row) const
{
    return tr("Vymazať pravidlo \"%1\" (okrsok %2) ?").arg(text(row, QStringLiteral("Pc")), text(row, QStringLiteral("Okrsok")));
}

QString TfOkrDef::deleteLogLine(int row) const
{
    return tr("Mažem záznam (Okr_Def) - pravidlo \"%1\" (okrsok %2)...")
        .arg(text(row, QStringLiteral("Pc")), text(row, QStringLiteral("Okrsok")));
}

void TfOkrDef::openDetail(int row)
{
    // The detail's parent is MainForm when one exists, otherwise this list.
    TfOkrskyDefDet detail(MainForm ? static_cast<QWidget *>(MainForm) : this);
    // Read before branching; only the new-rule branch uses it.
    const int current = frSMDBGrid1->currentRow();
    if (row >= 0) {
        const QString pc = text(row, QStringLiteral("Pc"));
        const QString okrsok = text(row, QStringLiteral("Okrsok"));
        // Stored before the detail opens, so the hooks locate this rule after refresh even if
        // nothing is saved.
        fDM->Current_Pravidlo = pc;
        RecordWrite::log(tr("Otváram detail záznamu (Okr_Def) - pravidlo \"%1\" (okrsok %2)").arg(pc, okrsok));
        // When openRecord reports false, the method returns without showing the detail or
        // refreshing.
        const bool opened = openRecord(detail, row, [&detail](const Fields &r) {
            detail.PC_Prav = r.text(QStringLiteral("Pc"));
            // Cleared first, so a NULL IdCObce or IdUlica leaves that id and name pair empty.
            detail.IdCObce.clear();
            detail.Cast_obce.clear();
            detail.IdUlica.clear();
            detail.Ulica_Nazov.clear();
            if (!r.value(QStringLiteral("IdCObce")).isNull()) {
                detail.IdCObce = r.text(QStringLiteral("IdCObce"));
                detail.Cast_obce = r.text(QStringLiteral("NazCObce"));
            }
            if (!r.value(QStringLiteral("IdUlica")).isNull()) {
                detail.IdUlica = r.text(QStringLiteral("IdUlica"));
                detail.Ulica_Nazov = r.text(QStringLiteral("NazUlica"));
            }
            detail.EditPc->setText(detail.PC_Prav);
            // IdentUl is the combo index: 0 part of the municipality, 1 street with orientation
            // numbers, 2 street with súpisné numbers.
            detail.AComboBoxIdentUl->setCurrentIndex(r.value(QStringLiteral("IdentUl")).toInt());
            detail.EditOd->setText(r.text(QStringLiteral("CisDomu_Od")));
            detail.EditDo->setText(r.text(QStringLiteral("CisDomu_Do")));
            // A NULL parity leaves the checkbox in its initial state.
            if (!r.value(QStringLiteral("CisDomu_P")).isNull())
                detail.CheckBoxP->setChecked(r.value(QStringLiteral("CisDomu_P")).toBool());
            if (!r.value(QStringLiteral("CisDomu_N")).isNull())
                detail.CheckBoxN->setChecked(r.value(QStringLiteral("CisDomu_N")).toBool());
            detail.EditOkrsok->setText(r.text(QStringLiteral("Okrsok")));
        });
        if (!opened)
            return;
        detail.setWindowTitle(fDM->DetailEdit ? tr("Pravidlá pre okrsky - aktualizácia")
                                              : tr("Pravidlá pre okrsky - prezeranie"));
    } else {
        // A new rule starts at the place of the current one.
        if (current >= 0) {
            // PC_Prav stays empty, so the detail treats the rule as new and proposes the next Pc.
            // If both ids are set, the street wins because index 1 is set last.
            if (!value(current, QStringLiteral("IdCObce")).isNull()) {
                detail.IdCObce = text(current, QStringLiteral("IdCObce"));
                detail.Cast_obce = text(current, QStringLiteral("NazCObce"));
                detail.AComboBoxIdentUl->setCurrentIndex(0);
            }
            if (!value(current, QStringLiteral("IdUlica")).isNull()) {
                detail.IdUlica = text(current, QStringLiteral("IdUlica"));
                detail.Ulica_Nazov = text(current, QStringLiteral("NazUlica"));
                detail.AComboBoxIdentUl->setCurrentIndex(1);
            }
        }
        detail.setWindowTitle(tr("Pravidlá pre okrsky - nový záznam"));
    }
    if (MainForm)
        MainForm->SetPosition(&detail);
    // The list is refreshed whether the detail saved or not.
    ModalRunner::exec(&detail);
    refresh();
}
