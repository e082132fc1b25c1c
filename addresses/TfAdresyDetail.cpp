/*
 * Builds and runs the address editor: the form is laid out in code, then filled either from the
 * caller's fields or by readRecord from v_Adresy. Picking a street may select its part of the
 * municipality, and the part may fill and lock the cadastral area. Typing marks the form changed,
 * and leaving a number field by Tab runs that field's check. saveRecord opens a transaction, takes
 * the address lock, runs the chain of checks in RecordTest and then writes and commits in
 * InsertOrUpdate. While a save runs, m_transaction points at its transaction, so a failing check
 * rolls it back through fail before showing its message.
 */
#include "TfAdresyDetail.h"

#include "AddressNumbers.h"
#include "AddressQueries.h"
#include "DbError.h"
#include "DbTransaction.h"
#include "DialogService.h"
#include "KatUzCheck.h"
#include "RecordWrite.h"
#include "EditEntry.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TerritorialPickers.h"
#include "TfDM.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Shared by both lists and by every instance of the dialog; entering a list overwrites it, and
// listChanged compares against it to ignore a pick that changes nothing.
QString listOnEntry;   // the focused list's text on entry

// Alignment always gets vertical centring added. With digits set, the validator accepts only ASCII
// 0-9 and also the empty text; the edit owns the validator.
TEditDadoz *edit(QWidget *parent, int maxLength, Qt::Alignment alignment, bool digits)
{
    auto *e = new TEditDadoz(parent);
    e->setMaxLength(maxLength);
    e->setAlignment(alignment | Qt::AlignVCenter);
    if (digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

void lock(QLineEdit *e, bool locked)
{
    if (locked)
        ZqFunctions::SetEditReadOnly(e);
    else
        ZqFunctions::SetEditEditable(e);
}

} // namespace

// buildUi must run first, because setSaveButton and connectEdits both use the widgets it creates.
TfAdresyDetail::TfAdresyDetail(QWidget *parent) : SaveCloseDialog(parent)
{
    buildUi();
    setSaveButton(btnUlozit);
    connectEdits();
}

TfAdresyDetail::~TfAdresyDetail() = default;

void TfAdresyDetail::buildUi()
{
    setWindowTitle(tr("Adresa"));
    auto *top = new QVBoxLayout(this);
    PanelAdresa = new QLabel(tr("Adresa"), this);
    PanelAdresa->setAlignment(Qt::AlignCenter);
    PanelAdresa->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont bold = PanelAdresa->font();
    bold.setBold(true);
    PanelAdresa->setFont(bold);
    PanelAdresa->setMinimumHeight(24);
    top->addWidget(PanelAdresa);

    GroupBoxAdresa = new QGroupBox(this);
    auto *grid = new QGridLayout(GroupBoxAdresa);
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, GroupBoxAdresa);
        l->setBuddy(buddy);
        return l;
    };

    AComboBoxNazUlica = new TAComboBox(GroupBoxAdresa);
    AComboBoxNazUlica->setToolTip(tr("Prázdny..."));
    EditDadozCisDomu = edit(GroupBoxAdresa, 5, Qt::AlignRight, true);
    LabelLomitko = new QLabel(QStringLiteral("/"), GroupBoxAdresa);
    EditDadozCisOrien = edit(GroupBoxAdresa, 5, Qt::AlignRight, true);
    EditDadozCisOrienZn = edit(GroupBoxAdresa, 1, Qt::AlignHCenter, false);
    AComboBoxCObce = new TAComboBox(GroupBoxAdresa);
    AComboBoxCObce->setToolTip(tr("Prázdny..."));
    EditDadozPCD = edit(GroupBoxAdresa, 10, Qt::AlignHCenter, false);
    EditDadozObec = edit(GroupBoxAdresa, 50, Qt::AlignLeft, false);
    EditDadozOkrsok = edit(GroupBoxAdresa, 2, Qt::AlignRight, true);
    AComboBoxPSC = new TAComboBox(GroupBoxAdresa);
    EditDadozPosta = edit(GroupBoxAdresa, 37, Qt::AlignLeft, false);
    EditDadozKUId = edit(GroupBoxAdresa, 6, Qt::AlignHCenter, true);
    EditDadozKUId->setButtonVisible(true);
    EditDadozKUNaz = edit(GroupBoxAdresa, 40, Qt::AlignLeft, false);
    // Municipality, post office and area name are display-only: the data module, the postal code
    // lookup, the area check or the picker fill them.
    for (QLineEdit *e : {static_cast<QLineEdit *>(EditDadozObec), static_cast<QLineEdit *>(EditDadozPosta),
                         static_cast<QLineEdit *>(EditDadozKUNaz)})
        lock(e, true);
    // Six zeros plus padding, one digit wider than the five-digit limit. The letter field gets
    // half of that, the area code gets extra room for its button, and the postal code list gets
    // extra room for its drop-down.
    const int numberWidth = EditDadozCisDomu->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
    EditDadozCisDomu->setFixedWidth(numberWidth);
    EditDadozCisOrien->setFixedWidth(numberWidth);
    EditDadozCisOrienZn->setFixedWidth(numberWidth / 2);
    EditDadozOkrsok->setFixedWidth(numberWidth);
    EditDadozKUId->setFixedWidth(numberWidth + 24);
    EditDadozPCD->setFixedWidth(EditDadozPCD->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    AComboBoxPSC->setFixedWidth(numberWidth + 40);

    // Each label sits on an even row with its field on the odd row below. Column 0 stretches, and
    // the house numbers share columns 1-4 with the slash between them.
    grid->addWidget(label(tr("Názov ulice"), AComboBoxNazUlica), 0, 0);
    grid->addWidget(label(tr("č. súpisné"), EditDadozCisDomu), 0, 1);
    grid->addWidget(label(tr("č. orientačné"), EditDadozCisOrien), 0, 3, 1, 2);
    grid->addWidget(AComboBoxNazUlica, 1, 0);
    grid->addWidget(EditDadozCisDomu, 1, 1);
    grid->addWidget(LabelLomitko, 1, 2);
    grid->addWidget(EditDadozCisOrien, 1, 3);
    grid->addWidget(EditDadozCisOrienZn, 1, 4);
    grid->addWidget(label(tr("Názov časti obce"), AComboBoxCObce), 2, 0);
    grid->addWidget(label(tr("Index domu (PČD)"), EditDadozPCD), 2, 1, 1, 4);
    grid->addWidget(AComboBoxCObce, 3, 0);
    grid->addWidget(EditDadozPCD, 3, 1, 1, 4);
    grid->addWidget(label(tr("Názov obce"), EditDadozObec), 4, 0);
    grid->addWidget(label(tr("Číslo volebného okrsku"), EditDadozOkrsok), 4, 1, 1, 4);
    grid->addWidget(EditDadozObec, 5, 0);
    grid->addWidget(EditDadozOkrsok, 5, 1, 1, 4, Qt::AlignLeft);
    grid->addWidget(label(tr("PSČ"), AComboBoxPSC), 6, 0);
    grid->addWidget(AComboBoxPSC, 7, 0, Qt::AlignLeft);
    grid->addWidget(label(tr("Pošta"), EditDadozPosta), 8, 0);
    grid->addWidget(EditDadozPosta, 9, 0);
    grid->addWidget(label(tr("číslo KÚ"), EditDadozKUId), 10, 0);
    grid->addWidget(EditDadozKUId, 11, 0, Qt::AlignLeft);
    grid->addWidget(label(tr("Názov KÚ"), EditDadozKUNaz), 12, 0);
    grid->addWidget(EditDadozKUNaz, 13, 0, 1, 5);
    grid->setColumnStretch(0, 1);
    AComboBoxNazUlica->setMinimumWidth(260);
    top->addWidget(GroupBoxAdresa);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnUlozit = new QPushButton(tr("Uložiť"), this);
    btnKoniec = new QPushButton(tr("Koniec"), this);
    // Neither button becomes the default when it has focus, so Return keeps going to the edits.
    btnUlozit->setAutoDefault(false);
    btnKoniec->setAutoDefault(false);
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnKoniec);
    top->addLayout(buttons);

    // The read-only municipality, post office and area name fields are left out of the tab chain.
    setTabOrder(AComboBoxNazUlica, EditDadozCisDomu);
    setTabOrder(EditDadozCisDomu, EditDadozCisOrien);
    setTabOrder(EditDadozCisOrien, EditDadozCisOrienZn);
    setTabOrder(EditDadozCisOrienZn, AComboBoxCObce);
    setTabOrder(AComboBoxCObce, EditDadozPCD);
    setTabOrder(EditDadozPCD, EditDadozOkrsok);
    setTabOrder(EditDadozOkrsok, AComboBoxPSC);
    setTabOrder(AComboBoxPSC, EditDadozKUId);
    setTabOrder(EditDadozKUId, btnUlozit);
    setTabOrder(btnUlozit, btnKoniec);
}

void TfAdresyDetail::connectEdits()
{
    // The read-only edits are included too, so they get the same entry handling and Tab checks.
    // testOnTab has no check for them.
    const QList<TEditDadoz *> edits{EditDadozCisDomu, EditDadozCisOrien, EditDadozCisOrienZn, EditDadozPCD,
                                    EditDadozOkrsok,  EditDadozKUId,     EditDadozObec,       EditDadozPosta,
                                    EditDadozKUNaz};
    for (TEditDadoz *e : edits) {
        EditEntry::attach(e);
        // textEdited fires only on typing, not on setText, so filling the form does not mark it
        // changed.
        connect(e, &QLineEdit::textEdited, this, &TfAdresyDetail::markChanged);
        connect(e, &TEditDadoz::tabExit, this, [this, e](Qt::KeyboardModifiers) { testOnTab(e); });
    }
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
        // entered stores the list's text so that activated can tell a real change from picking the
        // same item again.
        connect(list, &TAComboBox::entered, this, [list] { listOnEntry = list->currentText(); });
        connect(list, &QComboBox::activated, this, [this, list] { listChanged(list); });
    }
    // Any activation of the postal code list marks a change and looks up its post office.
    connect(AComboBoxPSC, &QComboBox::activated, this, [this] {
        markChanged();
        AComboBoxPSCChange();
    });
    connect(EditDadozKUId, &TEditDadoz::buttonClicked, this, &TfAdresyDetail::EditDadozKUIdClickButton);
    connect(btnUlozit, &QPushButton::clicked, this, &TfAdresyDetail::btnUlozitClick);
    connect(btnKoniec, &QPushButton::clicked, this, &TfAdresyDetail::btnKoniecClick);
}

void TfAdresyDetail::SetidAdrPrev(qint32 Id)
{
    m_idAdrPrev = Id;
}

// Each field is trimmed and a NULL becomes empty. The part and street are only stored here;
// fillLists selects them in the lists later. RowVer keeps the version the save is checked against.
bool TfAdresyDetail::readRecord()
{
    const QSqlRecord row = RecordWrite::readWithVersion(fDM->RAConnection(), QStringLiteral("SELECT * FROM v_Adresy"),
                                                        QStringLiteral("Adresy"), QStringLiteral("IdAdresa"), m_idAdrPrev);
    // An empty record means no address has m_idAdrPrev any more.
    if (row.isEmpty())
        return false;
    auto text = [&row](const char *field) {
        const QVariant v = row.value(QLatin1String(field));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    IdCObce = text("IdCObce");
    Cast_obce = text("NazCObce");
    IdUlica = text("IdUlice");
    Ulica = text("NazUlica");
    EditDadozCisDomu->setText(text("CisDomu"));
    EditDadozCisOrien->setText(text("CisOrien"));
    EditDadozCisOrienZn->setText(text("CisOrienZn"));
    EditDadozPCD->setText(text("PCD"));
    EditDadozObec->setText(text("Obec"));
    EditDadozPosta->setText(text("Posta"));
    EditDadozOkrsok->setText(text("Okrsok"));
    EditDadozKUId->setText(text("IdKU"));
    EditDadozKUNaz->setText(text("KUNazov"));
    selectPSC(text("PSC"));
    RowVer = text("row_ver");
    return true;
}

// On success the form counts as unchanged and Save is disabled again. If an error is shown, the
// changed flag and the Save button stay as they were.
void TfAdresyDetail::reload()
{
    try {
        if (!readRecord()) {
            RecordWrite::recordGone(this);
            return;
        }
        // fillLists runs after readRecord so the lists select the part and street just read;
        // TestCObceAKU then reapplies the part's area lock.
        fillLists();
        TestCObceAKU();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        return;
    }
    setChanged(false);
    btnUlozit->setEnabled(false);
}

// Blank codes and duplicates are dropped, the rest are sorted as text, and nothing is selected.
// Example: {"90101", "", "81101", "90101"} gives "81101", "90101".
void TfAdresyDetail::setPSCList(const QStringList &codes)
{
    AComboBoxPSC->clear();
    QStringList sorted = codes;
    sorted.removeAll(QString());
    sorted.removeDuplicates();
    sorted.sort();
    AComboBoxPSC->addItems(sorted);
    AComboBoxPSC->setCurrentIndex(-1);
}

// An empty code leaves the selection as it is. A code not in the list is merged in through
// setPSCList, so it lands in sorted order before it is selected.
void TfAdresyDetail::selectPSC(const QString &psc)
{
    const QString code = psc.trimmed();
    if (code.isEmpty())
        return;
    if (AComboBoxPSC->findText(code) < 0) {
        QStringList codes;
        for (int i = 0; i < AComboBoxPSC->count(); ++i)
            codes << AComboBoxPSC->itemText(i);
        setPSCList(codes << code);
    }
    AComboBoxPSC->setCurrentIndex(AComboBoxPSC->findText(code));
}

// Uses the street, else the part, else the municipality, followed by the house number.
// "/orientation number + letter" is added only when an orientation number is present. Example:
// Hlavná, 12, 3, A gives "Hlavná 12/3A"; with no house number the text ends in a space.
QString TfAdresyDetail::logDescription() const
{
    QString description = AComboBoxNazUlica->currentText().trimmed();
    if (description.isEmpty())
        description = AComboBoxCObce->currentText().trimmed();
    if (description.isEmpty())
        description = EditDadozObec->text().trimmed();
    QString number = EditDadozCisDomu->text().trimmed();
    if (!EditDadozCisOrien->text().trimmed().isEmpty())
        number += QLatin1Char('/') + EditDadozCisOrien->text().trimmed() + EditDadozCisOrienZn->text().trimmed();
    return description + QLatin1Char(' ') + number;
}

// FormShow runs only on the first show, after the base class has shown the dialog. Its errors are
// reported, and the dialog stays open.
void TfAdresyDetail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        try {
            FormShow();
        } catch (const std::exception &e) {
            DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        }
    }
}

// Without DetailEdit the whole address group is disabled and Save is hidden, so the form is
// view-only.
void TfAdresyDetail::FormShow()
{
    btnUlozit->setEnabled(false);
    GroupBoxAdresa->setEnabled(fDM->DetailEdit);
    btnUlozit->setVisible(fDM->DetailEdit);
    // A new address takes the municipality's name from the data module and preselects the first
    // postal code. Save is enabled at once, because nothing else would mark it changed.
    if (m_idAdrPrev == 0) {
        EditDadozObec->setText(fDM->DetailNazov);
        if (AComboBoxPSC->count() > 0) {
            AComboBoxPSC->setCurrentIndex(0);
            AComboBoxPSCChange();
        }
        btnUlozit->setEnabled(true);
    }
    fillLists();
    if (m_idAdrPrev == 0) {
        // A new address derives its part and area only when both lists have items. An existing
        // address only reapplies the area lock of its stored part.
        if (AComboBoxCObce->count() > 0 && AComboBoxNazUlica->count() > 0) {
            TestUlicaACO();
            TestCObceAKU();
        }
    } else {
        if (MainForm)
            MainForm->ListBoxLogAdd(tr("Otváram detail záznamu (Adresy) ") + logDescription());
        TestCObceAKU();
    }
    // The ward number is editable only when OkrskyDef is 2, the same condition under which
    // TestOkrsokValidity requires it.
    lock(EditDadozOkrsok, fDM->OkrskyDef != 2);
}

void TfAdresyDetail::fillLists()
{
    // The data module fills each list and selects the item matching the stored code and name; the
    // lists are then sorted by text.
    fDM->AComboBoxCObce_NaplnDadoz(AComboBoxCObce, IdCObce, Cast_obce);
    fDM->AComboBoxNazUlica_NaplnDadoz(AComboBoxNazUlica, IdUlica, Ulica);
    AComboBoxCObce->model()->sort(0);
    AComboBoxNazUlica->model()->sort(0);
}

void TfAdresyDetail::listChanged(TAComboBox *list)
{
    // activated also fires when the same item is picked again; comparing with the text on entry
    // skips that case, and updating it skips repeats.
    if (list->currentText() == listOnEntry)
        return;
    listOnEntry = list->currentText();
    markChanged();
    try {
        // Order matters: the street may move the part first, so that TestCObceAKU sees the part
        // that was chosen.
        TestUlicaACO();
        TestCObceAKU();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
    }
}

void TfAdresyDetail::TestUlicaACO()
{
    // A municipality without streets has no street to decide the part by.
    if (AComboBoxNazUlica->count() == 0)
        return;
    // No row clears the part. A row with lenACO selects the part by name, and a name missing from
    // the list also clears it. Otherwise the part stays.
    const auto row = AddressQueries::ulicaCObce(fDM->RAConnection(), AComboBoxNazUlica->currentText());
    if (!row)
        AComboBoxCObce->setCurrentIndex(-1);
    else if (row->lenACO)
        AComboBoxCObce->setCurrentIndex(AComboBoxCObce->findText(row->nazCObce));
}

void TfAdresyDetail::setKUEditable(bool editable)
{
    // A locked area code also hides its picker button, so the picker cannot replace the code.
    lock(EditDadozKUId, !editable);
    EditDadozKUId->setButtonVisible(editable);
}

void TfAdresyDetail::TestCObceAKU()
{
    const auto row = AddressQueries::castObceKU(fDM->RAConnection(), AComboBoxCObce->currentText());
    // Without lenAKU the field is unlocked and keeps whatever code it holds.
    if (row && row->lenAKU) {
        EditDadozKUId->setText(row->cKU);
        EditDadozKUNaz->setText(row->nazSkS);
        setKUEditable(false);
    } else {
        setKUEditable(true);
    }
}

// Always returns false, so a check can write OK = fail(...). Outside a save m_transaction is null
// and only the message is shown.
bool TfAdresyDetail::fail(QWidget *field, const QString &message)
{
    // A check inside the save gives the address lock back before it waits for the clerk.
    if (m_transaction)
        m_transaction->rollback();
    DialogService::instance().error(this, tr("Chyba"), message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfAdresyDetail::testList(TAComboBox *list, const QString &message, bool &OK)
{
    OK = true;
    // An empty list always passes, so a municipality without streets or parts is not forced to
    // choose one.
    if (list->count() == 0)
        return;
    // Empty text selects the last item whose text is blank, so an explicit blank entry counts as a
    // choice. With no such item, index -1 fails.
    if (list->currentText().isEmpty()) {
        list->setCurrentIndex(-1);
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).trimmed().isEmpty())
                list->setCurrentIndex(i);
    }
    if (list->currentIndex() < 0)
        OK = fail(list, message);
}

void TfAdresyDetail::TestUlica(bool &OK)
{
    testList(AComboBoxNazUlica, tr("Zadajte ulicu"), OK);
}

void TfAdresyDetail::TestCObce(bool &OK)
{
    testList(AComboBoxCObce, tr("Zadajte časť obce"), OK);
}

void TfAdresyDetail::SetIdUlica(bool &OK)
{
    OK = true;
    // The row found supplies the code and name that the write and the duplicate check use.
    const auto row = AddressQueries::ulica(fDM->RAConnection(), AComboBoxNazUlica->currentText());
    if (!row) {
        OK = fail(AComboBoxNazUlica, tr("Nenašiel som ulicu \"%1\"").arg(AComboBoxNazUlica->currentText()));
        return;
    }
    IdUlica = row->first;
    Ulica = row->second;
}

void TfAdresyDetail::SetIdCObce(bool &OK)
{
    OK = true;
    const auto row = AddressQueries::castObce(fDM->RAConnection(), AComboBoxCObce->currentText());
    if (!row) {
        OK = fail(AComboBoxCObce, tr("Nenašiel som časť obce \"%1\"").arg(AComboBoxCObce->currentText()));
        return;
    }
    IdCObce = row->first;
    Cast_obce = row->second;
}

void TfAdresyDetail::TestCisDomu(bool &OK)
{
    // AddressNumbers returns an empty message when the value is fine. Because of short-circuiting,
    // fail runs only when there is a message.
    const QString message = AddressNumbers::cisDomu(EditDadozCisDomu);
    OK = message.isEmpty() || fail(EditDadozCisDomu, message);
}

void TfAdresyDetail::TestCisOrien(bool &OK)
{
    // The orientation number is checked together with the street name, and its letter together
    // with the orientation number.
    const QString message = AddressNumbers::cisOrien(EditDadozCisOrien, AComboBoxNazUlica->currentText());
    OK = message.isEmpty() || fail(EditDadozCisOrien, message);
}

void TfAdresyDetail::TestCisOrienZn(bool &OK)
{
    const QString message = AddressNumbers::cisOrienZn(EditDadozCisOrienZn, EditDadozCisOrien->text());
    OK = message.isEmpty() || fail(EditDadozCisOrienZn, message);
}

void TfAdresyDetail::TestEditDadozKUId(bool &OK)
{
    OK = true;
    const QString code = EditDadozKUId->text().trimmed();
    // Without cadastral areas of the municipality in the code list an address keeps none.
    if (code.isEmpty() && fDM->DetailKUCount == 0) {
        EditDadozKUId->clear();
        EditDadozKUNaz->clear();
        return;
    }
    QString checked = code;
    // check may rewrite the code, so the rewritten form is put back into the field.
    const KatUzCheck::Result area = KatUzCheck::check(checked);
    EditDadozKUId->setText(checked);
    // The area name is shown for any numeric code, including one that does not belong to the
    // municipality. Any outcome other than Valid stops the save.
    if (area.outcome != KatUzCheck::Outcome::NotANumber)
        EditDadozKUNaz->setText(area.name);
    if (area.outcome != KatUzCheck::Outcome::Valid)
        OK = fail(EditDadozKUId, KatUzCheck::message(area, KatUzCheck::NepatriKObci));
}

void TfAdresyDetail::TestPCDValidity(bool &OK)
{
    OK = true;
    // Upper-casing lets a lowercase check letter pass as 'A'. The code is then zero-filled to the
    // edit's maximum length of 10.
    QString pcd = EditDadozPCD->text().trimmed().toUpper();
    if (pcd.isEmpty()) {
        EditDadozPCD->clear();
        return;
    }
    pcd = ZqFunctions::DoplnNuly(pcd, EditDadozPCD->maxLength());
    EditDadozPCD->setText(pcd);
    // All zeros counts as no PČD, and the field is cleared.
    if (pcd == QLatin1String("0000000000")) {
        EditDadozPCD->clear();
        return;
    }
    // A valid PČD has ten characters: nine ASCII digits, then an ASCII digit or 'A', with
    // "000000000A" refused. The < 128 test is needed because isDigit also accepts non-ASCII
    // digits. Example: "123456789A" passes, while "12345678B9" fails at position 8.
    bool valid = pcd.size() == 10 && pcd != QLatin1String("000000000A");
    for (int i = 0; valid && i < 9; ++i)
        valid = pcd.at(i).isDigit() && pcd.at(i).unicode() < 128;
    if (valid)
        valid = (pcd.at(9).isDigit() && pcd.at(9).unicode() < 128) || pcd.at(9) == QLatin1Char('A');
    if (!valid)
        OK = fail(EditDadozPCD, tr("Neplatné počítačové číslo domu"));
}

void TfAdresyDetail::TestPCDDuplicity(bool &OK)
{
    OK = true;
    const QString pcd = EditDadozPCD->text().trimmed();
    if (pcd.isEmpty())
        return;
    const auto owner = AddressQueries::idAdresyPCD(fDM->RAConnection(), pcd);
    // An address may keep its own PČD. For a new address m_idAdrPrev is 0, so any owner other than
    // 0 refuses the code.
    if (owner && *owner != m_idAdrPrev)
        OK = fail(EditDadozPCD, tr("Počítačové číslo domu \"%1\" už existuje !").arg(pcd));
}

void TfAdresyDetail::TestPCDIsOK(bool &OK)
{
    TestPCDValidity(OK);
    // The database is queried only when a PČD survived the validity check; a cleared one skips the
    // query.
    if (OK && !EditDadozPCD->text().trimmed().isEmpty())
        TestPCDDuplicity(OK);
}

void TfAdresyDetail::TestAdrDuplicity(bool &OK)
{
    OK = true;
    // Uses IdCObce and IdUlica as SetIdCObce and SetIdUlica left them, so it must run after both.
    const auto owner = AddressQueries::idAdresy(
        fDM->RAConnection(), {IdCObce, IdUlica, EditDadozCisDomu->text(), EditDadozCisOrien->text(),
                              EditDadozCisOrienZn->text()});
    if (owner && *owner != m_idAdrPrev)
        OK = fail(EditDadozCisDomu, tr("Aktuálna adresa už existuje !"));
}

void TfAdresyDetail::TestOkrsokValidity(bool &OK)
{
    OK = true;
    if (fDM->OkrskyDef != 2)
        return;
    // The stripped value is written back, so the clerk sees what will be stored.
    EditDadozOkrsok->setText(ZqFunctions::OdstranNuly(EditDadozOkrsok->text().trimmed()));
    if (EditDadozOkrsok->text().isEmpty())
        OK = fail(EditDadozOkrsok, tr("Zadajte číslo okrsku"));
}

void TfAdresyDetail::AdresaTest(bool &OK)
{
    using Check = void (TfAdresyDetail::*)(bool &);
    // Names come before their ids, and the ids before the address duplicate check that uses them.
    // The first failure stops the chain, after its fail has shown the message and rolled back.
    for (Check check : {&TfAdresyDetail::TestUlica, &TfAdresyDetail::SetIdUlica, &TfAdresyDetail::TestCisDomu,
                        &TfAdresyDetail::TestCisOrien, &TfAdresyDetail::TestCisOrienZn, &TfAdresyDetail::TestCObce,
                        &TfAdresyDetail::SetIdCObce, &TfAdresyDetail::TestEditDadozKUId,
                        &TfAdresyDetail::TestPCDIsOK, &TfAdresyDetail::TestAdrDuplicity}) {
        (this->*check)(OK);
        if (!OK)
            return;
    }
}

void TfAdresyDetail::RecordTest(bool &CanClose)
{
    setChanged(true);
    AdresaTest(CanClose);
    // The ward number is checked only after every address check has passed.
    if (CanClose)
        TestOkrsokValidity(CanClose);
}

bool TfAdresyDetail::testOnTab(QWidget *edit)
{
    // Lists and read-only edits have no check here, so leaving them returns true. A query error
    // counts as a failure.
    bool ok = true;
    try {
        if (edit == EditDadozCisDomu)
            TestCisDomu(ok);
        else if (edit == EditDadozCisOrien)
            TestCisOrien(ok);
        else if (edit == EditDadozCisOrienZn)
            TestCisOrienZn(ok);
        else if (edit == EditDadozPCD)
            TestPCDIsOK(ok);
        else if (edit == EditDadozOkrsok)
            TestOkrsokValidity(ok);
        else if (edit == EditDadozKUId)
            TestEditDadozKUId(ok);
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        ok = false;
    }
    return ok;
}

void TfAdresyDetail::AComboBoxPSCChange()
{
    QString posta, message;
    bool valid = true;
    // The post office name is shown even when the code is invalid, and the message then goes to
    // the postal code list.
    fDM->TestPostaValidity(AComboBoxPSC->currentText().trimmed(), posta, valid, message);
    EditDadozPosta->setText(posta);
    if (!valid)
        fail(AComboBoxPSC, message);
}

void TfAdresyDetail::EditDadozKUIdClickButton()
{
    fDM->btn_OK = true;
    fDM->CallKUFrom = QStringLiteral("fCastiObceDetail");
    // The current code is passed in so the picker opens on it; a cancelled pick changes nothing.
    fDM->Current_KU = EditDadozKUId->text().trimmed();
    if (!TerritorialPickers::pickKatUz(this, fDM->CallKUFrom))
        return;
    EditDadozKUId->setText(fDM->Current_KU);
    EditDadozKUNaz->setText(fDM->Current_KUNaz);
    markChanged();
    EditDadozKUId->setFocus(Qt::OtherFocusReason);
    // After a pick, focus goes back to the code field and a Return key press is sent to it.
    ZqFunctions::StlacKlavesy(Qt::Key_Return, 1, EditDadozKUId);
}

void TfAdresyDetail::InsertOrUpdate(bool &CanClose)
{
    // CanClose stays false unless the commit succeeds.
    CanClose = false;
    WaitCursor wait;
    const bool novy = m_idAdrPrev == 0;
    const QString description = logDescription();
    if (MainForm)
        MainForm->ListBoxLogAdd((novy ? tr("Vkladám nový záznam (Adresy) - %1...") : tr("Aktualizujem záznam (Adresy) - %1..."))
                                    .arg(description));
    QSqlDatabase db = fDM->RAConnection();
    AddressQueries::Adresa a;
    a.idAdresa = m_idAdrPrev;
    a.idObce = fDM->DetailId;
    a.idCObce = IdCObce;
    a.idUlice = IdUlica;
    // Optional numbers, the letter, the ward and the area are set only when the field is
    // non-empty, so empty fields leave those members unset.
    a.cisDomu = EditDadozCisDomu->text().trimmed().toInt();
    if (!EditDadozCisOrien->text().trimmed().isEmpty())
        a.cisOrien = EditDadozCisOrien->text().trimmed().toInt();
    if (!EditDadozCisOrienZn->text().trimmed().isEmpty())
        a.cisOrienZn = EditDadozCisOrienZn->text().trimmed();
    a.psc = AComboBoxPSC->currentText().trimmed();
    a.pcd = EditDadozPCD->text().trimmed();
    if (!EditDadozOkrsok->text().trimmed().isEmpty())
        a.okrsok = EditDadozOkrsok->text().trimmed().toInt();
    if (!EditDadozKUId->text().trimmed().isEmpty())
        a.idKU = EditDadozKUId->text().trimmed();
    a.rowVer = RowVer;
    try {
        std::unique_ptr<DbTransaction> own;
        // Inside saveRecord the save's transaction is still active and the lock is already held,
        // so both are reused. A call on its own, or after fail has rolled the transaction back,
        // opens its own transaction and takes the lock again.
        if (!m_transaction || !m_transaction->isActive()) {
            own = std::make_unique<DbTransaction>(db);
            AddressQueries::lockAdresy(db);
        }
        const qint32 id = AddressQueries::save(db, a);
        if (own)
            own->commit();
        else
            m_transaction->commit();
        // The list reads Current_IdAdr afterwards to stand on the saved address; a new address
        // gets its new id here.
        fDM->Current_IdAdr = id;
        if (MainForm)
            MainForm->ListBoxLogUpdLastEnd(QStringLiteral("[OK]"));
        CanClose = true;
    } catch (const std::exception &e) {
        // Only the save's transaction is rolled back here; an owned one is left to its own scope.
        if (m_transaction)
            m_transaction->rollback();
        // The cursor is restored before RecordWrite::failed shows its message, which offers
        // reload.
        wait.restore();
        RecordWrite::failed(this, e, [this] { reload(); });
    }
}

bool TfAdresyDetail::saveRecord()
{
    // The checks that look at other addresses and the write run under the address lock, so
    // that two clerks cannot both pass them with the same address or PČD.
    bool ok = false;
    try {
        // m_transaction points at this stack transaction only while the save runs. It is reset on
        // both paths, so nothing is left pointing at it after the scope ends.
        DbTransaction transaction(fDM->RAConnection());
        m_transaction = &transaction;
        AddressQueries::lockAdresy(fDM->RAConnection());
        // InsertOrUpdate catches its own errors, so this catch covers the lock and the queries
        // made by the checks.
        RecordTest(ok);
        if (ok)
            InsertOrUpdate(ok);
        m_transaction = nullptr;
    } catch (const std::exception &e) {
        // The transaction is gone with its scope, rolled back.
        m_transaction = nullptr;
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
        ok = false;
    }
    return ok;
}
