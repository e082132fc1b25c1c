/*
 * Builds and runs an address-entry panel: street and part-of-municipality lists, house and
 * orientation numbers with a letter, the flat, the PČD with a picker button, and read-only
 * municipality, PSČ and district. setup() turns a Host value into a Setup through setupOf and
 * applies captions, visibility and editability. Look-ups run both ways on the data module's
 * RAConnection: a PČD loads its address (SetAdrByPCD), address fields find their PČD on entering
 * the PČD (SetPCDByAdresa), and the modal address list exchanges data through fDM's current
 * values. frAdresaTest runs the field checks in a fixed order and ends with a look-up in
 * v_Adresy_exist that sets IdAdresa. Ticking "TP len v obci" swaps the entered address for the
 * office's, locking and clearing fields and holding free text for unticking.
 */
#include "TfrAdresa.h"

#include "AddressNumbers.h"
#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "EditColors.h"
#include "EditEntry.h"
#include "ModalRunner.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfAdresyZozn.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Its defaults are the KartaTP and PrihlasenieTP look: both check boxes and the flat shown and
// enabled, no slash, fixed lists, and read-only PSČ and PČD. setupOf changes only what a host
// differs in.
struct Setup
{
    // setup() puts OwnCaption back when this is empty, so a frame set up again for another host
    // does not keep the previous caption.
    QString caption;              // empty: the frame's own
    bool centred = false;
    bool tpShown = true, tpEnabled = true;
    bool prvyShown = true, prvyEnabled = true;
    bool flatShown = true, flatEnabled = true;
    bool slash = false;
    bool listsEditable = false;   // free text with automatic drop-down
    bool pcdEditable = false;
    bool pscEditable = false;
};

// Shown when the panel is built and whenever a Setup has no caption. The leading spaces indent the
// text inside the panel.
const QString OwnCaption = QStringLiteral("     Adresa nového trvalého pobytu");

// Each Host value falls into one case of the switch. For example, KartaOdklTP2 gets prvyShown
// false because host differs from KartaOdklTP1, while KartaOdklTP1 keeps the first-registration
// box with the same lists and editability.
Setup setupOf(TfrAdresa::Host host)
{
    using H = TfrAdresa::Host;
    const QString pp = QStringLiteral("     Adresa prechodného pobytu");
    const QString tpVObci = QStringLiteral("     Adresa trvalého pobytu v obci");
    Setup s;
    switch (host) {
    case H::KartaTP:
    case H::PrihlasenieTP:
        break;
    case H::KartaPP:
    case H::PrihlaseniePP:
        s.caption = pp;
        s.tpShown = s.prvyShown = false;
        break;
    case H::KartaTPvObci:
        s.caption = tpVObci;
        s.prvyShown = false;
        s.listsEditable = s.pscEditable = true;
        break;
    case H::KartaOdklTP1:
    case H::KartaOdklTP2:
        s.caption = tpVObci;
        s.prvyShown = host == H::KartaOdklTP1;
        s.listsEditable = s.pcdEditable = s.pscEditable = true;
        break;
    case H::KartaOdklPP:
        s.caption = pp;
        s.tpShown = s.prvyShown = false;
        s.listsEditable = s.pcdEditable = s.pscEditable = true;
        break;
    case H::KartaCudzWithSkola:
        s.caption = QStringLiteral("     Adresa trvalého pobytu");
        // The foreigner's card keeps the TP box but hides and disables the first-registration box.
        s.prvyShown = s.prvyEnabled = false;
        break;
    case H::OcU:
    case H::OkrsokDetail:
        s.caption = host == H::OcU ? QStringLiteral("    Adresa obecného úradu") : QStringLiteral("    Adresa volebnej miestnosti");
        s.centred = host == H::OcU;
        // The office and polling-station frames hide and disable both check boxes and the flat,
        // and show the "/" between the numbers. Only OcU centres its caption.
        s.tpShown = s.tpEnabled = s.prvyShown = s.prvyEnabled = s.flatShown = s.flatEnabled = false;
        s.slash = true;
        break;
    case H::UPSVaR:
        s.caption = QStringLiteral("     Adresa pobytu");
        s.tpShown = s.tpEnabled = s.prvyShown = s.prvyEnabled = false;
        break;
    }
    return s;
}

// Every edit gets vertical centring added to its alignment. With digits true, the validator
// accepts only 0–9, empty included. The validator is parented to the edit, so it is destroyed with
// it.
TEditDadoz *edit(QWidget *parent, int maxLength, Qt::Alignment alignment, bool digits)
{
    auto *e = new TEditDadoz(parent);
    e->setMaxLength(maxLength);
    e->setAlignment(alignment | Qt::AlignVCenter);
    if (digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// A NULL column gives an empty string, and any other value is trimmed text. Callers pass
// lower-case column names.
QString field(const QSqlRecord &row, const char *name)
{
    const QVariant v = row.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

// buildUi must run first: connectControls uses every widget pointer that buildUi sets.
TfrAdresa::TfrAdresa(QWidget *parent) : QWidget(parent)
{
    buildUi();
    connectControls();
}

void TfrAdresa::buildUi()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    // The caption label also acts as a container. Its own layout pushes the TP check box to the
    // right edge with a stretch.
    PopisPanel = new QLabel(OwnCaption, this);
    QFont bold = PopisPanel->font();
    bold.setBold(true);
    PopisPanel->setFont(bold);
    PopisPanel->setAutoFillBackground(true);
    PopisPanel->setBackgroundRole(QPalette::Mid);
    PopisPanel->setMinimumHeight(22);
    auto *panelRow = new QHBoxLayout(PopisPanel);
    panelRow->setContentsMargins(0, 0, 6, 0);
    panelRow->addStretch();
    CheckBoxTPvObci = new QCheckBox(tr("TP len v obci"), PopisPanel);
    panelRow->addWidget(CheckBoxTPvObci);
    top->addWidget(PopisPanel);

    GroupBoxAdresa = new QGroupBox(this);
    auto *grid = new QGridLayout(GroupBoxAdresa);
    grid->setVerticalSpacing(2);
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, GroupBoxAdresa);
        l->setBuddy(buddy);
        return l;
    };
    AComboBoxNazUlica = new TAComboBox(GroupBoxAdresa);
    AComboBoxNazUlica->setToolTip(tr("Prázdny..."));
    AComboBoxNazUlica->setFocusColor(ZqFunctions::FocusColor);
    EditDadozCisDomu = edit(GroupBoxAdresa, 5, Qt::AlignRight, true);
    LabelLomitko = new QLabel(QStringLiteral("/"), GroupBoxAdresa);
    // Hidden until setup() sees a Setup with slash set.
    LabelLomitko->hide();
    EditDadozCisOrien = edit(GroupBoxAdresa, 5, Qt::AlignRight, true);
    EditDadozCisOrienZn = edit(GroupBoxAdresa, 1, Qt::AlignHCenter, false);
    EditDadozByt = edit(GroupBoxAdresa, 3, Qt::AlignRight, false);
    AComboBoxCObce = new TAComboBox(GroupBoxAdresa);
    AComboBoxCObce->setToolTip(tr("Prázdny..."));
    AComboBoxCObce->setFocusColor(ZqFunctions::FocusColor);
    EditDadozPCD = edit(GroupBoxAdresa, 10, Qt::AlignLeft, false);
    EditDadozPCD->setButtonVisible(true);
    EditDadozObec = edit(GroupBoxAdresa, 50, Qt::AlignLeft, false);
    EditDadozPSC = edit(GroupBoxAdresa, 6, Qt::AlignHCenter, false);
    EditDadozOkres = edit(GroupBoxAdresa, 24, Qt::AlignLeft, false);
    CheckBoxPrvyPobyt = new QCheckBox(tr("Prvé prihlásenie (sa) občana"), GroupBoxAdresa);
    // For example, the width of "000000" in the edit's font plus 14 px is shared by the house
    // number, orientation number and flat. The letter gets half of that plus 4, and the PSČ 8
    // more.
    const int number = EditDadozCisDomu->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 14;
    EditDadozCisDomu->setFixedWidth(number);
    EditDadozCisOrien->setFixedWidth(number);
    EditDadozCisOrienZn->setFixedWidth(number / 2 + 4);
    EditDadozByt->setFixedWidth(number);
    EditDadozPSC->setFixedWidth(number + 8);
    AComboBoxNazUlica->setMinimumWidth(220);

    LabelByt = label(tr("Byt"), EditDadozByt);
    grid->addWidget(label(tr("Názov ulice"), AComboBoxNazUlica), 0, 0);
    grid->addWidget(label(tr("č. súpisné"), EditDadozCisDomu), 0, 1);
    grid->addWidget(label(tr("č. orientačné"), EditDadozCisOrien), 0, 3, 1, 2);
    grid->addWidget(LabelByt, 0, 5);
    grid->addWidget(AComboBoxNazUlica, 1, 0);
    grid->addWidget(EditDadozCisDomu, 1, 1);
    grid->addWidget(LabelLomitko, 1, 2);
    grid->addWidget(EditDadozCisOrien, 1, 3);
    grid->addWidget(EditDadozCisOrienZn, 1, 4);
    grid->addWidget(EditDadozByt, 1, 5);
    grid->addWidget(label(tr("Názov časti obce"), AComboBoxCObce), 2, 0);
    grid->addWidget(label(tr("Index domu (PČD)"), EditDadozPCD), 2, 1, 1, 5);
    grid->addWidget(AComboBoxCObce, 3, 0);
    grid->addWidget(EditDadozPCD, 3, 1, 1, 5);
    grid->addWidget(label(tr("Názov obce"), EditDadozObec), 4, 0);
    grid->addWidget(label(tr("PSČ"), EditDadozPSC), 4, 1);
    grid->addWidget(label(tr("Okres"), EditDadozOkres), 4, 3, 1, 3);
    grid->addWidget(EditDadozObec, 5, 0);
    grid->addWidget(EditDadozPSC, 5, 1, 1, 2);
    grid->addWidget(EditDadozOkres, 5, 3, 1, 3);
    grid->addWidget(CheckBoxPrvyPobyt, 6, 0, 1, 6);
    grid->setColumnStretch(0, 1);
    top->addWidget(GroupBoxAdresa);

    // Municipality, PSČ and district stay read-only and out of the focus chain. setup() can give
    // the PSČ back its editability and focus.
    for (QLineEdit *e : {static_cast<QLineEdit *>(EditDadozObec), static_cast<QLineEdit *>(EditDadozPSC),
                         static_cast<QLineEdit *>(EditDadozOkres)}) {
        ZqFunctions::SetEditReadOnly(e);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // The PČD is read-only but still takes focus, so entering it starts the look-up and its button
    // can open the picker.
    EditDadozPCD->setReadOnly(true);
    EditColors::setBackground(EditDadozPCD, palette().color(QPalette::Window));

    // The tab chain follows the grid row by row. Edits with NoFocus stay in it but are skipped.
    setTabOrder(AComboBoxNazUlica, EditDadozCisDomu);
    setTabOrder(EditDadozCisDomu, EditDadozCisOrien);
    setTabOrder(EditDadozCisOrien, EditDadozCisOrienZn);
    setTabOrder(EditDadozCisOrienZn, EditDadozByt);
    setTabOrder(EditDadozByt, AComboBoxCObce);
    setTabOrder(AComboBoxCObce, EditDadozPCD);
    setTabOrder(EditDadozPCD, EditDadozObec);
    setTabOrder(EditDadozObec, EditDadozPSC);
    setTabOrder(EditDadozPSC, EditDadozOkres);
    setTabOrder(EditDadozOkres, CheckBoxPrvyPobyt);
}

// Used only for signal handlers. A std::exception becomes an error box built by GetAdsErrorText
// and is not rethrown. Methods a host calls directly are not wrapped, so their exceptions reach
// the host.
template <typename Handler> void TfrAdresa::guarded(Handler handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        DialogService::instance().error(this, tr("Chyba"), ZqFunctions::GetAdsErrorText(e));
    }
}

void TfrAdresa::connectControls()
{
    // PČD is attached separately below because, unlike these edits, it also gets its own enter,
    // exit, button and tab handlers.
    for (TEditDadoz *e : {EditDadozCisDomu, EditDadozCisOrien, EditDadozCisOrienZn, EditDadozByt, EditDadozObec,
                          EditDadozPSC, EditDadozOkres})
        EditEntry::attach(e);
    // The PČD keeps the text on entry and its colours, and looks itself up.
    EditEntry::attach(EditDadozPCD);
    // A PČD typed as free text is not looked up on entry.
    // The picker's own focus on the PČD is no entry to look up.
    connect(EditDadozPCD, &TEditDadoz::entered, this, [this] {
        // m_picking is true only around the two setFocus calls in EditDadozPCDClickButton.
        if (!m_pcdEditable && !m_picking)
            guarded([this] { EditDadozPCDEnter(EditDadozPCD); });
    });
    // Not guarded: the exit handler only reformats the text and runs no query.
    connect(EditDadozPCD, &TEditDadoz::exited, this, [this] { EditDadozPCDExit(EditDadozPCD); });
    connect(EditDadozPCD, &TEditDadoz::buttonClicked, this,
            [this] { guarded([this] { EditDadozPCDClickButton(EditDadozPCD); }); });
    connect(EditDadozPCD, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers) { EditDadozPCDTabExit(EditDadozPCD); });
    connect(EditDadozCisDomu, &TEditDadoz::tabExit, this, [this](Qt::KeyboardModifiers) { EditDadozCisDomuTabExit(EditDadozCisDomu); });
    connect(EditDadozCisOrien, &TEditDadoz::tabExit, this,
            [this](Qt::KeyboardModifiers) { EditDadozCisOrienTabExit(EditDadozCisOrien); });
    connect(EditDadozCisOrienZn, &TEditDadoz::tabExit, this,
            [this](Qt::KeyboardModifiers) { EditDadozCisOrienZnTabExit(EditDadozCisOrienZn); });
    connect(AComboBoxCObce, &TAComboBox::exited, this, [this] { guarded([this] { AComboBoxCObceExit(AComboBoxCObce); }); });
    connect(AComboBoxNazUlica, &TAComboBox::exited, this,
            [this] { guarded([this] { AComboBoxNazUlicaExit(AComboBoxNazUlica); }); });
    connect(AComboBoxCObce, &QComboBox::currentTextChanged, this, [this] { AComboBoxCObceChange(AComboBoxCObce); });
    connect(AComboBoxNazUlica, &QComboBox::currentTextChanged, this, [this] { AComboBoxNazUlicaChange(AComboBoxNazUlica); });
    connect(CheckBoxTPvObci, &QCheckBox::clicked, this, [this] { guarded([this] { CheckBoxTPvObciClick(CheckBoxTPvObci); }); });
    // Both boxes pass their key presses through eventFilter first.
    CheckBoxTPvObci->installEventFilter(this);
    CheckBoxPrvyPobyt->installEventFilter(this);
}

// Returning true keeps Return and Enter from reaching the check box. focusNextChild then moves
// along the tab chain.
bool TfrAdresa::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the check boxes moves on like Tab.
    if ((watched == CheckBoxTPvObci || watched == CheckBoxPrvyPobyt) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// setEditable(true) must come before completer(), because the completer belongs to the line edit
// that editability creates. NoInsert stops typed text from becoming a new item. Switching back to
// non-editable leaves the items as they are.
void TfrAdresa::setListsEditable(bool editable)
{
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
        list->setEditable(editable);
        if (editable) {
            list->setInsertPolicy(QComboBox::NoInsert);
            list->completer()->setCompletionMode(QCompleter::PopupCompletion);
            list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        }
    }
}

// setup() only ever makes the PČD and PSČ editable. Their read-only state comes from buildUi,
// while the two flags below always follow the host just given.
void TfrAdresa::setup(Host host)
{
    const Setup s = setupOf(host);
    PopisPanel->setText(s.caption.isEmpty() ? OwnCaption : s.caption);
    PopisPanel->setAlignment(s.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    CheckBoxTPvObci->setVisible(s.tpShown);
    CheckBoxTPvObci->setEnabled(s.tpEnabled);
    CheckBoxPrvyPobyt->setVisible(s.prvyShown);
    CheckBoxPrvyPobyt->setEnabled(s.prvyEnabled);
    EditDadozByt->setVisible(s.flatShown);
    LabelByt->setVisible(s.flatShown);
    EditDadozByt->setEnabled(s.flatEnabled);
    LabelLomitko->setVisible(s.slash);
    setListsEditable(s.listsEditable);
    // m_pcdEditable stops the look-up on PČD entry. m_pscEditable lets showPlace keep a PSČ the
    // clerk typed.
    m_pcdEditable = s.pcdEditable;
    m_pscEditable = s.pscEditable;
    if (s.pcdEditable) {
        ZqFunctions::SetEditEditable(EditDadozPCD);
    }
    if (s.pscEditable) {
        ZqFunctions::SetEditEditable(EditDadozPSC);
        EditDadozPSC->setFocusPolicy(Qt::StrongFocus);
    }
}

// A locked edit becomes read-only and leaves the focus chain. Unlocking only calls
// SetEditEditable.
void TfrAdresa::lockEdit(QLineEdit *e, bool locked)
{
    if (locked) {
        ZqFunctions::SetEditReadOnly(e);
        e->setFocusPolicy(Qt::NoFocus);
    } else {
        ZqFunctions::SetEditEditable(e);
    }
}

// Always returns false, so callers write OK = fail(...) or message.isEmpty() || fail(...). A null
// field shows the message without moving the focus.
bool TfrAdresa::fail(QWidget *field, const QString &message)
{
    DialogService::instance().error(this, tr("Chyba"), message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

// The data module fills each list from the frame's code and name fields. Sorting column 0
// afterwards shows the items alphabetically, whatever order the query returned.
void TfrAdresa::fillLists()
{
    fDM->AComboBoxCObce_NaplnDadoz(AComboBoxCObce, IdCObce, Cast_obce);
    fDM->AComboBoxNazUlica_NaplnDadoz(AComboBoxNazUlica, IdUlica, Ulica);
    AComboBoxCObce->model()->sort(0);
    AComboBoxNazUlica->model()->sort(0);
}

void TfrAdresa::AComboBoxCObceChange(QWidget *) {}

void TfrAdresa::AComboBoxNazUlicaChange(QWidget *) {}

// ---- Checks ----

void TfrAdresa::testList(TAComboBox *list, const QString &message, bool &OK)
{
    // A ticked TP box or an empty list passes, as for a municipality without streets.
    OK = true;
    if (CheckBoxTPvObci->isChecked() || list->count() == 0)
        return;
    // Empty text selects the last item whose text is blank. With items "" and "Hlavná", index 0 is
    // chosen and the check passes. With no blank item, the index stays -1 and the check fails.
    if (list->currentText().isEmpty()) {
        list->setCurrentIndex(-1);
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).trimmed().isEmpty())
                list->setCurrentIndex(i);
    }
    // In an editable list, text that equals an item passes even when no index is set. findText is
    // exact and case-sensitive by default, so "Hlavná" passes and "hlavná" does not.
    if (list->currentIndex() < 0 && !(list->isEditable() && list->findText(list->currentText()) >= 0))
        OK = fail(list, message);
}

void TfrAdresa::TestUlica(bool &OK)
{
    testList(AComboBoxNazUlica, tr("Zadajte ulicu"), OK);
}

void TfrAdresa::TestCObce(bool &OK)
{
    testList(AComboBoxCObce, tr("Zadajte časť obce"), OK);
}

void TfrAdresa::TestCisDomu(bool &OK, QLineEdit *e)
{
    // AddressNumbers returns an empty string for a valid number, otherwise the message to show. A
    // ticked TP box skips the check.
    const QString message = CheckBoxTPvObci->isChecked() ? QString() : AddressNumbers::cisDomu(e);
    OK = message.isEmpty() || fail(e, message);
}

void TfrAdresa::TestCisOrien(bool &OK, QLineEdit *e)
{
    // The orientation number is judged together with the street name as shown in the list.
    const QString message =
        CheckBoxTPvObci->isChecked() ? QString() : AddressNumbers::cisOrien(e, AComboBoxNazUlica->currentText());
    OK = message.isEmpty() || fail(e, message);
}

void TfrAdresa::TestCisOrienZn(bool &OK, QLineEdit *e)
{
    // The letter is judged together with the orientation number's text.
    const QString message =
        CheckBoxTPvObci->isChecked() ? QString() : AddressNumbers::cisOrienZn(e, EditDadozCisOrien->text());
    OK = message.isEmpty() || fail(e, message);
}

void TfrAdresa::TestAdrIsOK(bool &OK)
{
    OK = true;
    // All five shown texts must match exactly, trimmed. If several rows match, the lowest IdAdresa
    // wins.
    QSqlQuery q = DbQuery::exec(
        fDM->RAConnection(),
        QStringLiteral("SELECT IdAdresa, PCD FROM v_Adresy_exist WHERE NazCObce = :cobce AND NazUlica = :ulica "
                       "AND CisDomu = :domu AND CisOrien = :orien AND CisOrienZn = :zn ORDER BY IdAdresa LIMIT 1"),
        {{QStringLiteral(":cobce"), AComboBoxCObce->currentText().trimmed()},
         {QStringLiteral(":ulica"), AComboBoxNazUlica->currentText().trimmed()},
         {QStringLiteral(":domu"), EditDadozCisDomu->text().trimmed()},
         {QStringLiteral(":orien"), EditDadozCisOrien->text().trimmed()},
         {QStringLiteral(":zn"), EditDadozCisOrienZn->text().trimmed()}});
    // No such address fails with the focus on the PČD.
    if (!q.next()) {
        OK = fail(EditDadozPCD, tr("Aktuálna adresa sa nenachádza v zozname adries!"));
        return;
    }
    const QString pcd = EditDadozPCD->text().trimmed();
    // The address exists but under another PČD than the one shown. The message quotes the shown
    // PČD, and the focus goes to the house number.
    if (q.value(1).toString().trimmed() != pcd) {
        OK = fail(EditDadozCisDomu, tr("Nesúhlasí adresa s PČD [%1] v evidencii...").arg(pcd));
        return;
    }
    // IdAdresa changes only when both checks pass.
    IdAdresa = q.value(0).toInt();
    showPlace();
}

void TfrAdresa::showPlace()
{
    // The address is known: its municipality, postal code and district show with it. A postal
    // code the host lets the clerk type is kept once it holds one.
    QSqlQuery q = DbQuery::exec(fDM->RAConnection(), QStringLiteral("SELECT PSC, Obec, Okres FROM v_Adresy WHERE IdAdresa = :id"),
                                {{QStringLiteral(":id"), IdAdresa}});
    if (!q.next())
        return;
    // For example, with a PSČ-editable host and "01001" typed, the typed value stays. An empty PSČ
    // takes the view's value.
    if (!m_pscEditable || EditDadozPSC->text().trimmed().isEmpty())
        EditDadozPSC->setText(q.value(0).toString().trimmed());
    EditDadozObec->setText(q.value(1).toString().trimmed());
    EditDadozOkres->setText(q.value(2).toString().trimmed());
}

// Checks run street, house number, orientation number, letter, part, then the database look-up.
// The first failure stops the rest, and its fail() has already put the focus on that field.
void TfrAdresa::frAdresaTest(bool &OK)
{
    OK = true;
    // With the box ticked, an IdAdresa already above 0 is kept, otherwise the office's address is
    // taken. No field check or look-up runs.
    if (CheckBoxTPvObci->isChecked()) {
        if (IdAdresa <= 0)
            IdAdresa = fDM->Ocu_IdAdresa();
        // Without the office's address there is nothing to register at.
        if (IdAdresa <= 0)
            OK = fail(CheckBoxTPvObci, tr("Adresa obecného úradu nie je v zozname adries !"));
        return;
    }
    TestUlica(OK);
    if (OK)
        TestCisDomu(OK, EditDadozCisDomu);
    if (OK)
        TestCisOrien(OK, EditDadozCisOrien);
    if (OK)
        TestCisOrienZn(OK, EditDadozCisOrienZn);
    if (OK)
        TestCObce(OK);
    if (OK)
        TestAdrIsOK(OK);
}

// ---- Rules and look-ups ----

void TfrAdresa::TestUlicaACO()
{
    // Takes the first street row by name. When its LenACO is true, the part named in the row is
    // selected. findText returns -1 for a name not in the list, which clears the selection. A
    // false LenACO changes nothing.
    QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
                                QStringLiteral("SELECT LenACO, NazCObce FROM v_Ulice_CObce WHERE NazUlica = :nazov "
                                               "ORDER BY IdUlica LIMIT 1"),
                                {{QStringLiteral(":nazov"), AComboBoxNazUlica->currentText().trimmed()}});
    if (!q.next()) {
        // A free-text address keeps its part: the street may be one the register no longer has.
        if (!AComboBoxCObce->isEditable())
            AComboBoxCObce->setCurrentIndex(-1);
    }
    else if (q.value(0).toBool())
        AComboBoxCObce->setCurrentIndex(AComboBoxCObce->findText(q.value(1).toString().trimmed()));
}

void TfrAdresa::AComboBoxCObceExit(QWidget *)
{
    // A municipality without streets has no street to decide the part by.
    if (AComboBoxNazUlica->count() > 0)
        TestUlicaACO();
}

// Leaving either list applies the same rule, so the street's part is reapplied whichever list the
// clerk leaves last.
void TfrAdresa::AComboBoxNazUlicaExit(QWidget *)
{
    if (AComboBoxNazUlica->count() > 0)
        TestUlicaACO();
}

// Codes and names go into the fields before fillLists, which reads them to fill and select both
// lists. The flat and the PČD are not touched here.
void TfrAdresa::showAddress(const QSqlRecord &row)
{
    IdCObce = field(row, "idcobce");
    Cast_obce = field(row, "nazcobce");
    IdUlica = field(row, "idulice");
    Ulica = field(row, "nazulica");
    EditDadozCisDomu->setText(field(row, "cisdomu"));
    EditDadozCisOrien->setText(field(row, "cisorien"));
    EditDadozCisOrienZn->setText(field(row, "cisorienzn"));
    EditDadozPSC->setText(field(row, "psc"));
    EditDadozObec->setText(field(row, "obec"));
    EditDadozOkres->setText(field(row, "okres"));
    fillLists();
}

// With no row for IdAdresa, the frame keeps what it showed.
void TfrAdresa::SetAdrByIdAdr()
{
    QSqlQuery q = DbQuery::exec(fDM->RAConnection(), QStringLiteral("SELECT * FROM v_Adresy WHERE IdAdresa = :id"),
                                {{QStringLiteral(":id"), IdAdresa}});
    if (q.next())
        showAddress(q.record());
}

// An empty PČD does nothing. An unknown PČD shows a message, refocuses the PČD and leaves IdAdresa
// as it was.
void TfrAdresa::SetAdrByPCD(QWidget *)
{
    const QString pcd = EditDadozPCD->text().trimmed();
    if (pcd.isEmpty())
        return;
    QSqlQuery q = DbQuery::exec(fDM->RAConnection(),
                                QStringLiteral("SELECT * FROM v_Adresy WHERE PCD = :pcd ORDER BY IdAdresa LIMIT 1"),
                                {{QStringLiteral(":pcd"), pcd}});
    if (!q.next()) {
        fail(EditDadozPCD, tr("Nenašiel som PČD \"%1\"").arg(pcd));
        return;
    }
    IdAdresa = q.value(QStringLiteral("idadresa")).toInt();
    showAddress(q.record());
}

void TfrAdresa::SetPCDByAdresa(QWidget *Sender)
{
    if (CheckBoxTPvObci->isChecked())
        return;
    // A blank orientation number or letter matches the addresses without one.
    QString sql = QStringLiteral("SELECT PCD, IdAdresa, PSC, Obec, Okres FROM v_Adresy WHERE NazCObce = :cobce "
                                 "AND CisDomu = :domu AND NazUlica = :ulica");
    // The house number is bound as an integer, and text that does not parse becomes 0.
    QVariantMap binds{{QStringLiteral(":cobce"), AComboBoxCObce->currentText().trimmed()},
                      {QStringLiteral(":domu"), EditDadozCisDomu->text().trimmed().toInt()},
                      {QStringLiteral(":ulica"), AComboBoxNazUlica->currentText().trimmed()}};
    const QString orien = EditDadozCisOrien->text().trimmed();
    const QString zn = EditDadozCisOrienZn->text().trimmed();
    // The orientation filters apply when the street, orientation number or letter is non-empty.
    // For example, street "Hlavná" with a blank number requires a row whose CisOrien and
    // CisOrienZn are NULL or empty. Only when all three are blank does any orientation match.
    if (!AComboBoxNazUlica->currentText().trimmed().isEmpty() || !orien.isEmpty() || !zn.isEmpty()) {
        sql += QStringLiteral(" AND coalesce(CisOrien::text, '') = :orien AND coalesce(btrim(CisOrienZn), '') = :zn");
        binds.insert(QStringLiteral(":orien"), orien);
        binds.insert(QStringLiteral(":zn"), zn);
    }
    // The lowest IdAdresa among the matches wins.
    QSqlQuery q = DbQuery::exec(fDM->RAConnection(), sql + QStringLiteral(" ORDER BY IdAdresa LIMIT 1"), binds);
    if (!q.next()) {
        // Entered by a press on the PČD button: its click opens the list.
        if (!EditDadozPCD->enteredByButton())
            EditDadozPCDClickButton(Sender);
        return;
    }
    // Unlike showPlace, this overwrites the PSČ even when the host lets it be typed.
    EditDadozPCD->setText(q.value(0).toString().trimmed());
    IdAdresa = q.value(1).toInt();
    EditDadozPSC->setText(q.value(2).toString().trimmed());
    EditDadozObec->setText(q.value(3).toString().trimmed());
    EditDadozOkres->setText(q.value(4).toString().trimmed());
}

// ---- Handlers ----

void TfrAdresa::EditDadozPCDEnter(QWidget *Sender)
{
    SetPCDByAdresa(Sender);
}

void TfrAdresa::EditDadozPCDExit(QWidget *)
{
    // Upper-cased and passed to ZqFunctions::DoplnNuly with the edit's maximum length of 10. An
    // empty PČD stays empty.
    const QString pcd = EditDadozPCD->text().trimmed().toUpper();
    EditDadozPCD->setText(pcd.isEmpty() ? QString() : ZqFunctions::DoplnNuly(pcd, EditDadozPCD->maxLength()));
}

void TfrAdresa::EditDadozPCDTabExit(QWidget *) {}

void TfrAdresa::EditDadozCisDomuTabExit(QWidget *)
{
    // The result is discarded. The check only shows its message and refocuses the field when the
    // value is invalid.
    bool ok = true;
    TestCisDomu(ok, EditDadozCisDomu);
}

void TfrAdresa::EditDadozCisOrienTabExit(QWidget *)
{
    bool ok = true;
    TestCisOrien(ok, EditDadozCisOrien);
}

void TfrAdresa::EditDadozCisOrienZnTabExit(QWidget *)
{
    bool ok = true;
    TestCisOrienZn(ok, EditDadozCisOrienZn);
}

// The data module's current values carry the frame's address into the pick. After OK, the frame
// reads Current_PCD and Current_IdAdr back.
void TfrAdresa::EditDadozPCDClickButton(QWidget *)
{
    TfDMCurrentValues &current = fDM->currentValues();
    // A picker that is not closed with OK leaves every current value as it was before.
    const TfDMCurrentValues before = current;
    current.Current_PCD = EditDadozPCD->text();
    current.Current_IdAdr = IdAdresa;
    current.Current_Ulica = AComboBoxNazUlica->currentText().trimmed();
    current.Current_NazCObce = AComboBoxCObce->currentText().trimmed();
    current.Current_CisDomu = EditDadozCisDomu->text();
    current.Current_CisOrien = EditDadozCisOrien->text();
    current.Current_CisOrienZn = EditDadozCisOrienZn->text();
    // With m_picking set, an entered signal raised by this focus change runs no look-up, which
    // could otherwise open the picker again.
    m_picking = true;
    EditDadozPCD->setFocus(Qt::OtherFocusReason);
    m_picking = false;
    // The list is parented to MainForm when one exists, otherwise to the frame's window. Its
    // result is compared with QDialog::Accepted.
    const int result = fDM->Pick([this] {
        TfAdresyZozn list(MainForm ? static_cast<QWidget *>(MainForm) : window());
        return ModalRunner::exec(&list);
    });
    if (result != QDialog::Accepted) {
        current = before;
        return;
    }
    // The address is loaded by id. The trimmed texts now shown are then copied back, so the
    // current values match the frame.
    EditDadozPCD->setText(current.Current_PCD);
    IdAdresa = current.Current_IdAdr;
    SetAdrByIdAdr();
    current.Current_NazCObce = AComboBoxCObce->currentText().trimmed();
    current.Current_Ulica = AComboBoxNazUlica->currentText().trimmed();
    current.Current_CisDomu = EditDadozCisDomu->text().trimmed();
    current.Current_CisOrien = EditDadozCisOrien->text().trimmed();
    current.Current_CisOrienZn = EditDadozCisOrienZn->text().trimmed();
    m_picking = true;
    EditDadozPCD->setFocus(Qt::OtherFocusReason);
    m_picking = false;
    // Sent after m_picking is cleared, so anything the key starts on the PČD runs as normal.
    ZqFunctions::StlacKlavesy(Qt::Key_Return, 1, EditDadozPCD);
}

// Ticking locks the numbers and flat, hides the PČD button and disables both lists. Unticking
// reverses each of these.
void TfrAdresa::CheckBoxTPvObciClick(QWidget *)
{
    const bool ticked = CheckBoxTPvObci->isChecked();
    for (QLineEdit *e : {static_cast<QLineEdit *>(EditDadozCisDomu), static_cast<QLineEdit *>(EditDadozCisOrien),
                         static_cast<QLineEdit *>(EditDadozCisOrienZn), static_cast<QLineEdit *>(EditDadozByt)})
        lockEdit(e, ticked);
    EditDadozPCD->setButtonVisible(!ticked);
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
        list->setEnabled(!ticked);
        list->setFocusPolicy(ticked ? Qt::NoFocus : Qt::StrongFocus);
    }
    const QList<QLineEdit *> texts{EditDadozCisDomu, EditDadozCisOrien, EditDadozCisOrienZn, EditDadozByt,
                                   EditDadozPCD,     EditDadozPSC,      EditDadozObec,       EditDadozOkres};
    if (ticked) {
        // A free-text address has no codes to refill it from: it keeps what it held for unticking.
        if (AComboBoxNazUlica->isEditable()) {
            // Holds 10 entries: street, part, then the eight edits in the order of texts. It is
            // taken again on every tick.
            m_heldTexts = {AComboBoxNazUlica->currentText(), AComboBoxCObce->currentText()};
            for (QLineEdit *e : texts)
                m_heldTexts << e->text();
        }
        for (QLineEdit *e : {static_cast<QLineEdit *>(EditDadozCisDomu), static_cast<QLineEdit *>(EditDadozCisOrien),
                             static_cast<QLineEdit *>(EditDadozCisOrienZn), static_cast<QLineEdit *>(EditDadozByt),
                             static_cast<QLineEdit *>(EditDadozPCD), static_cast<QLineEdit *>(EditDadozPSC)})
            e->clear();
        // The municipality and district come from the data module's DetailNazov and DetailOkres.
        EditDadozObec->setText(fDM->DetailNazov);
        EditDadozOkres->setText(fDM->DetailOkres);
        for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
            list->clear();
            list->setCurrentIndex(-1);
            if (list->isEditable())
                list->setEditText(QString());
        }
        // Looked up again on each tick, so frAdresaTest finds IdAdresa already set.
        IdAdresa = fDM->Ocu_IdAdresa();
    } else {
        // The lists are refilled from the stored codes. The numbers stay empty unless held texts
        // are restored.
        fillLists();
        // Restores only when exactly 2 + 8 = 10 texts were held, which happens only when a tick
        // with editable lists stored them.
        if (AComboBoxNazUlica->isEditable() && m_heldTexts.size() == texts.size() + 2) {
            AComboBoxNazUlica->setEditText(m_heldTexts.at(0));
            AComboBoxCObce->setEditText(m_heldTexts.at(1));
            for (int i = 0; i < texts.size(); ++i)
                texts.at(i)->setText(m_heldTexts.at(i + 2));
        }
    }
}

// Both check boxes' visibility is set here from ReadOnly alone, replacing what setup() chose.
void TfrAdresa::TestReadOnly()
{
    for (QWidget *w : {static_cast<QWidget *>(AComboBoxNazUlica), static_cast<QWidget *>(AComboBoxCObce),
                       static_cast<QWidget *>(CheckBoxTPvObci), static_cast<QWidget *>(CheckBoxPrvyPobyt)})
        w->setEnabled(!ReadOnly);
    CheckBoxTPvObci->setVisible(!ReadOnly);
    CheckBoxPrvyPobyt->setVisible(!ReadOnly);
    for (QLineEdit *e : {static_cast<QLineEdit *>(EditDadozCisDomu), static_cast<QLineEdit *>(EditDadozCisOrien),
                         static_cast<QLineEdit *>(EditDadozCisOrienZn), static_cast<QLineEdit *>(EditDadozByt),
                         static_cast<QLineEdit *>(EditDadozObec), static_cast<QLineEdit *>(EditDadozPSC),
                         static_cast<QLineEdit *>(EditDadozOkres), static_cast<QLineEdit *>(EditDadozPCD)})
        lockEdit(e, ReadOnly);
    EditDadozPCD->setButtonVisible(!ReadOnly);
    // A read-only PČD is centred. An editable one is left-aligned.
    EditDadozPCD->setAlignment((ReadOnly ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

// List items stay in place, and IdAdresa keeps its value.
void TfrAdresa::VycistitPolia()
{
    for (TAComboBox *list : {AComboBoxNazUlica, AComboBoxCObce}) {
        list->setCurrentIndex(-1);
        if (list->isEditable())
            list->setEditText(QString());
    }
    for (QLineEdit *e : {static_cast<QLineEdit *>(EditDadozCisDomu), static_cast<QLineEdit *>(EditDadozCisOrien),
                         static_cast<QLineEdit *>(EditDadozCisOrienZn), static_cast<QLineEdit *>(EditDadozObec),
                         static_cast<QLineEdit *>(EditDadozPCD), static_cast<QLineEdit *>(EditDadozByt),
                         static_cast<QLineEdit *>(EditDadozPSC), static_cast<QLineEdit *>(EditDadozOkres)})
        e->clear();
    // A hidden check box keeps its state.
    if (!CheckBoxTPvObci->isHidden())
        CheckBoxTPvObci->setChecked(false);
    if (!CheckBoxPrvyPobyt->isHidden())
        CheckBoxPrvyPobyt->setChecked(false);
}
