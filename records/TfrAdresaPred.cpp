/*
 * Builds an address frame for a previous permanent residence. CheckBoxZahr chooses between two
 * modes: a home address whose municipality, district and state are checked against code lists, or
 * an address abroad whose place is checked by Kontroly and whose state comes from the code list.
 * CheckBoxZahrKontrola switches the picker buttons, the locked state field and the digits-only
 * house number between the modes, and ReadOnly overrides both. Leaving an address edit looks up
 * postal codes for the municipality and district and fills AComboBoxPSC through followPlace, which
 * uses m_pscPlace to keep a code the clerk gave for the same place. Lookups and pickers exchange
 * values through fDM's Current_ fields; value and setValue copy the frame to and from a
 * TextAddress.
 */
#include "TfrAdresaPred.h"

#include "CodeListLookup.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "RecordPickers.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TfrAdresaPred::TfrAdresaPred(QWidget *parent) : QWidget(parent)
{
    buildUi();
    for (TEditDadoz *e : edits())
        FrameInput::attach(e);
    // Leaving any of these edits runs GetPSCForObec with the text that edit had on entry.
    for (TEditDadoz *e : {EditDadozNazUlica, EditDadozCisDomu, EditDadozCisOrien, EditDadozByt, EditDadozNazCObce,
                          EditDadozObec})
        connect(e, &TEditDadoz::exited, this, [this, e] { GetPSCForObec(FrameInput::entryText(e)); });
    connect(AComboBoxPSC, &TAComboBox::exited, this, &TfrAdresaPred::AComboBoxPSCExit);
    // A code the clerk types belongs to the municipality typed at that moment.
    connect(AComboBoxPSC->lineEdit(), &QLineEdit::textEdited, this, [this] { m_pscPlace = placeKey(); });
    // Tabbing out of the municipality validates it with the picker allowed; tabbing out of the
    // state runs TestStat.
    connect(EditDadozObec, &TEditDadoz::tabExit, this, [this] { TestObec(EditDadozObec, true); });
    connect(EditDadozStat, &TEditDadoz::tabExit, this, &TfrAdresaPred::TestStat);
    connect(EditDadozObec, &TEditDadoz::buttonClicked, this, &TfrAdresaPred::EditDadozObecClickButton);
    connect(EditDadozOkres, &TEditDadoz::buttonClicked, this, &TfrAdresaPred::EditDadozOkresClickButton);
    connect(EditDadozStat, &TEditDadoz::buttonClicked, this, &TfrAdresaPred::EditDadozStatClickButton);
    FrameInput::enterAsTab(CheckBoxZahr);
    // Runs only on a click by the clerk, since setChecked elsewhere does not emit clicked. It
    // switches the mode and then emits zahranicieClicked.
    connect(CheckBoxZahr, &QCheckBox::clicked, this, [this] {
        CheckBoxZahrClick();
        Q_EMIT zahranicieClicked();
    });
    // Applies the initial, unchecked home mode before any value is set.
    CheckBoxZahrKontrola();
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

void TfrAdresaPred::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    PopisPanel = new QLabel(tr("     Adresa predchádzajúceho trvalého pobytu"), this);
    PopisPanel->setAutoFillBackground(true);
    PopisPanel->setBackgroundRole(QPalette::Mid);
    PopisPanel->setMinimumHeight(22);
    // The check box sits at the right end of the caption strip, inside PopisPanel.
    auto *caption = new QHBoxLayout(PopisPanel);
    caption->setContentsMargins(4, 0, 4, 0);
    caption->addStretch();
    CheckBoxZahr = new QCheckBox(tr("Zahraničie"), PopisPanel);
    caption->addWidget(CheckBoxZahr);
    outer->addWidget(PopisPanel);
    GroupBoxAdresa = new QGroupBox(this);
    outer->addWidget(GroupBoxAdresa);
    auto *grid = new QGridLayout(GroupBoxAdresa);
    const auto make = [&](QLabel *&label, const QString &text, TEditDadoz *&edit, int maxLength) {
        label = new QLabel(text, GroupBoxAdresa);
        edit = new TEditDadoz(GroupBoxAdresa);
        edit->setMaxLength(maxLength);
        label->setBuddy(edit);
    };
    make(LabelNazUlica, tr("Názov ulice"), EditDadozNazUlica, 30);
    make(LabelCisDomu, tr("č. súpisné"), EditDadozCisDomu, 5);
    make(LabelCisOrien, tr("č. orient."), EditDadozCisOrien, 5);
    make(LabelByt, tr("Byt"), EditDadozByt, 3);
    make(LabelNazCObce, tr("Názov časti obce"), EditDadozNazCObce, 40);
    make(LabelObec, tr("Názov obce"), EditDadozObec, 50);
    make(LabelOkres, tr("Okres"), EditDadozOkres, 24);
    make(LabelStat, tr("Štát"), EditDadozStat, 30);
    // Number fields are sized to six digit widths plus padding.
    for (TEditDadoz *e : {EditDadozCisDomu, EditDadozCisOrien, EditDadozByt}) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    }
    LabelPSC = new QLabel(tr("PSČ"), GroupBoxAdresa);
    AComboBoxPSC = new TAComboBox(GroupBoxAdresa);
    AComboBoxPSC->setEditable(true);
    // The postal code is typed freely up to six characters, and NoInsert keeps typed text out of
    // the item list.
    AComboBoxPSC->lineEdit()->setMaxLength(6);
    AComboBoxPSC->setInsertPolicy(QComboBox::NoInsert);
    AComboBoxPSC->setFixedWidth(AComboBoxPSC->fontMetrics().horizontalAdvance(QStringLiteral("000 000")) + 40);
    LabelPSC->setBuddy(AComboBoxPSC);

    grid->addWidget(LabelNazUlica, 0, 0);
    grid->addWidget(LabelCisDomu, 0, 1);
    grid->addWidget(LabelCisOrien, 0, 2);
    grid->addWidget(LabelByt, 0, 3);
    grid->addWidget(EditDadozNazUlica, 1, 0);
    grid->addWidget(EditDadozCisDomu, 1, 1);
    grid->addWidget(EditDadozCisOrien, 1, 2);
    grid->addWidget(EditDadozByt, 1, 3);
    grid->addWidget(LabelNazCObce, 2, 0);
    grid->addWidget(LabelObec, 2, 1, 1, 3);
    grid->addWidget(EditDadozNazCObce, 3, 0);
    grid->addWidget(EditDadozObec, 3, 1, 1, 3);
    grid->addWidget(LabelPSC, 4, 0);
    grid->addWidget(LabelOkres, 4, 1, 1, 3);
    grid->addWidget(AComboBoxPSC, 5, 0);
    grid->addWidget(EditDadozOkres, 5, 1, 1, 3);
    grid->addWidget(LabelStat, 6, 0);
    grid->addWidget(EditDadozStat, 7, 0, 1, 4);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);

    // Tab order runs row by row, with the postal code before the district.
    QWidget *order[] = {EditDadozNazUlica, EditDadozCisDomu, EditDadozCisOrien, EditDadozByt, EditDadozNazCObce,
                        EditDadozObec, AComboBoxPSC, EditDadozOkres, EditDadozStat};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
}

QList<TEditDadoz *> TfrAdresaPred::edits() const
{
    // The eight text edits; AComboBoxPSC is not among them and is handled separately.
    return {EditDadozNazUlica, EditDadozCisDomu, EditDadozCisOrien, EditDadozByt,
            EditDadozNazCObce, EditDadozObec,    EditDadozOkres,    EditDadozStat};
}

void TfrAdresaPred::CheckBoxZahrKontrola()
{
    // In read-only mode nothing switches; TestReadOnly hides the buttons itself.
    if (ReadOnly)
        return;
    const bool abroad = CheckBoxZahr->isChecked();
    EditDadozObec->setButtonVisible(!abroad);
    EditDadozOkres->setButtonVisible(!abroad);
    EditDadozStat->setButtonVisible(abroad);
    if (abroad) {
        // Abroad, the state becomes editable and the house number accepts any text.
        FrameInput::setLocked(EditDadozStat, false);
        EditDadozCisDomu->setValidator(nullptr);
    } else {
        // At home, the state is set from CodeListLookup::slovenskaRepublika and locked, and
        // non-digits are stripped from the house number before the digit restriction, so "12a"
        // becomes "12".
        EditDadozStat->setText(CodeListLookup::slovenskaRepublika());
        FrameInput::setLocked(EditDadozStat, true);
        EditDadozStat->setFocusPolicy(Qt::NoFocus);
        EditDadozCisDomu->setText(EditDadozCisDomu->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))));
        FrameInput::digitsOnly(EditDadozCisDomu);
    }
}

void TfrAdresaPred::CheckBoxZahrClick()
{
    if (ReadOnly)
        return;
    CheckBoxZahrKontrola();
    // The state is cleared only when the box is visible, so the hidden stay-abroad mode keeps its
    // state.
    if (CheckBoxZahr->isChecked() && !CheckBoxZahr->isHidden())
        EditDadozStat->clear();
}

void TfrAdresaPred::TestReadOnly()
{
    for (TEditDadoz *e : edits())
        FrameInput::setLocked(e, ReadOnly);
    CheckBoxZahr->setEnabled(!ReadOnly);
    CheckBoxZahr->setVisible(!ReadOnly);
    AComboBoxPSC->setEnabled(!ReadOnly);
    if (ReadOnly) {
        for (TEditDadoz *e : {EditDadozObec, EditDadozOkres, EditDadozStat})
            e->setButtonVisible(false);
    } else {
        // Turning ReadOnly off reapplies the current mode, which restores the picker buttons and
        // the state lock.
        CheckBoxZahrKontrola();
    }
}

void TfrAdresaPred::configureStayAbroad()
{
    // Only the place and the state stay visible. The mode is fixed to abroad with the box hidden,
    // which changes the branches taken in CheckBoxZahrClick, afterStatFound, EditDadozStatZahrTest
    // and VycistitPolia.
    for (QWidget *w : std::initializer_list<QWidget *>{
             LabelNazUlica, EditDadozNazUlica, LabelCisDomu, EditDadozCisDomu, LabelCisOrien, EditDadozCisOrien,
             LabelByt, EditDadozByt, LabelNazCObce, EditDadozNazCObce, LabelPSC, AComboBoxPSC, LabelOkres,
             EditDadozOkres})
        w->hide();
    LabelObec->setText(tr("Miesto pobytu"));
    LabelStat->setText(tr("Štát pobytu"));
    // The place takes the whole row above the state.
    auto *grid = static_cast<QGridLayout *>(GroupBoxAdresa->layout());
    grid->addWidget(LabelObec, 2, 0, 1, 4);
    grid->addWidget(EditDadozObec, 3, 0, 1, 4);
    CheckBoxZahr->setChecked(true);
    CheckBoxZahr->hide();
    CheckBoxZahrKontrola();
    // The home state the frame starts with is no state of a stay abroad.
    if (EditDadozStat->text().trimmed() == CodeListLookup::slovenskaRepublika())
        EditDadozStat->clear();
}

bool TfrAdresaPred::fail(const QString &message, TEditDadoz *edit)
{
    // Shows the message against the edit and returns false, so validators can return fail(...)
    // directly; dbFailed does the same for database errors.
    ZqFunctions::ZobrazChybu(message, edit, QMessageBox::Critical, true);
    return false;
}

bool TfrAdresaPred::dbFailed(const std::exception &error)
{
    DialogService::instance().error(this, DialogService::titleOf(this), ZqFunctions::GetAdsErrorText(error));
    return false;
}

QString TfrAdresaPred::placeKey() const
{
    // A case-insensitive key of municipality and district joined by a newline. A change of either
    // one makes a different place.
    return EditDadozObec->text().trimmed().toLower() + QLatin1Char('\n') + EditDadozOkres->text().trimmed().toLower();
}

void TfrAdresaPred::followPlace(const QStringList &codes)
{
    const QString place = placeKey();
    if (codes.isEmpty()) {
        // No code in the code list: the one the clerk gave for this municipality stays, a code of
        // another municipality (picked or typed before the municipality changed) goes.
        if (place != m_pscPlace) {
            AComboBoxPSC->clear();
            AComboBoxPSC->setEditText(QString());
        }
    } else {
        // With codes, the list is replaced and the code in the edit is kept if it is among them;
        // otherwise the first code is selected.
        const QString current = AComboBoxPSC->currentText();
        AComboBoxPSC->clear();
        AComboBoxPSC->addItems(codes);
        const int index = AComboBoxPSC->findText(current);
        AComboBoxPSC->setCurrentIndex(index >= 0 ? index : 0);
    }
    // The place is remembered in every case, so a later empty lookup for the same place keeps the
    // current code.
    m_pscPlace = place;
}

void TfrAdresaPred::GetPSCForObec(const QString &entryText)
{
    const QString obec = EditDadozObec->text().trimmed();
    // Nothing is looked up abroad, for an empty municipality, or when the municipality equals the
    // edit's entry text.
    if (CheckBoxZahr->isChecked() || obec.isEmpty() || obec == entryText.trimmed())
        return;
    try {
        const auto rows = CodeListLookup::obceVOkrese(TestAdsQuery, obec, EditDadozOkres->text());
        QStringList codes;
        // Empty and repeated codes are dropped, so each code appears once.
        for (const auto &row : rows)
            if (!row.PSC.isEmpty() && !codes.contains(row.PSC))
                codes << row.PSC;
        followPlace(codes);
    } catch (const std::exception &e) {
        dbFailed(e);
    }
}

void TfrAdresaPred::AComboBoxPSCExit()
{
    if (CheckBoxZahr->isChecked())
        return;
    // Applies only at home. The text is rewritten only when FormatujPSC changed it.
    const QString formatted = ZqFunctions::FormatujPSC(AComboBoxPSC->currentText().trimmed());
    if (formatted != AComboBoxPSC->currentText())
        AComboBoxPSC->setEditText(formatted);
}

bool TfrAdresaPred::TestObec(TEditDadoz *Sender, bool picker)
{
    // Without the picker button (abroad or read-only) there is no code-list check.
    if (!EditDadozObec->buttonVisible())
        return true;
    if (Sender->text().trimmed().isEmpty()) {
        // An empty name opens the picker when reached from the Tab exit, but fails validation when
        // reached from TestMiesto.
        if (picker) {
            EditDadozObecClickButton();
            return true;
        }
        return fail(tr("Zadajte názov obce"), Sender);
    }
    try {
        const auto rows = CodeListLookup::obce(TestAdsQuery, Sender->text());
        // A single match completes the name and district and narrows the postal codes to that
        // match's code. Several matches leave the text as typed and pass.
        if (rows.size() == 1) {
            Sender->setText(rows.first().Obec);
            EditDadozOkres->setText(rows.first().Okres);
            followPlace(rows.first().PSC.isEmpty() ? QStringList() : QStringList{rows.first().PSC});
        } else if (rows.isEmpty()) {
            // No match fails validation; from the Tab exit it opens the picker instead.
            if (!picker)
                return fail(tr("Zadajte názov obce podľa číselníka..."), Sender);
            EditDadozObecClickButton();
        }
    } catch (const std::exception &e) {
        return dbFailed(e);
    }
    return true;
}

void TfrAdresaPred::afterStatFound()
{
    // Only the home state matters here. A visible box switches back to home mode; in stay-abroad
    // mode, where the box is hidden, the home state is refused with a message.
    if (fDM->Current_IdStat != CodeListLookup::slovensko())
        return;
    if (!CheckBoxZahr->isHidden()) {
        CheckBoxZahr->setChecked(false);
        CheckBoxZahrKontrola();
        Q_EMIT zahranicieClicked();
    } else {
        TestStatPobytuZahr();
    }
}

void TfrAdresaPred::TestStat()
{
    if (!EditDadozStat->buttonVisible())
        return;
    // The first code-list match is taken. An empty or unknown name falls back to the state picker,
    // and a false result from it leaves everything unchanged.
    bool found = false;
    if (!EditDadozStat->text().trimmed().isEmpty()) {
        try {
            const auto rows = CodeListLookup::staty(TestAdsQuery, EditDadozStat->text());
            if (!rows.isEmpty()) {
                found = true;
                EditDadozStat->setText(rows.first().NazPlS);
                fDM->Current_IdStat = rows.first().IdStat;
                fDM->Current_Stat = rows.first().NazPlS;
            }
        } catch (const std::exception &e) {
            dbFailed(e);
            return;
        }
    }
    if (!found && !RecordPickers::pickStat(this))
        return;
    if (!found)
        EditDadozStat->setText(fDM->Current_Stat);
    afterStatFound();
}

void TfrAdresaPred::TestStatPobytuZahr()
{
    fail(tr("Zadajte názov štátu pobytu v zahraničí"), EditDadozStat);
}

bool TfrAdresaPred::TestMiesto()
{
    // At home, the place is the municipality and goes through TestObec without the picker. Abroad,
    // Kontroly::KontrolaMiestoZahr decides, and its message is shown, or a generic one when it is
    // empty.
    if (!CheckBoxZahr->isChecked())
        return TestObec(EditDadozObec, false);
    const Kontroly::Vysledok v = Kontroly::KontrolaMiestoZahr(EditDadozObec->text());
    if (v.ok)
        return true;
    return fail(v.sprava.isEmpty() ? tr("Opravte údaj!") : v.sprava, EditDadozObec);
}

bool TfrAdresaPred::EditDadozStatZahrTest()
{
    // Skipped when the state has no picker button, that is at home or in read-only mode.
    if (!EditDadozStat->buttonVisible())
        return true;
    if (EditDadozStat->text().trimmed().isEmpty())
        return fail(tr("Zadajte štát pobytu..."), EditDadozStat);
    try {
        const auto rows = CodeListLookup::staty(TestAdsQuery, EditDadozStat->text());
        if (rows.isEmpty())
            return fail(tr("Zadajte štát pobytu podľa číselníka..."), EditDadozStat);
        fDM->Current_IdStat = rows.first().IdStat;
        fDM->Current_Stat = rows.first().NazPlS;
    } catch (const std::exception &e) {
        return dbFailed(e);
    }
    // A home state entered abroad is refused when the box is hidden; otherwise the frame switches
    // back to home mode and the test passes.
    if (fDM->Current_IdStat == CodeListLookup::slovensko()) {
        if (CheckBoxZahr->isHidden()) {
            TestStatPobytuZahr();
            return false;
        }
        CheckBoxZahr->setChecked(false);
        CheckBoxZahrKontrola();
        Q_EMIT zahranicieClicked();
    }
    return true;
}

bool TfrAdresaPred::frAdresaPredTest()
{
    if (!CheckBoxZahr->isChecked())
        return true;
    // A home address needs no check here. Abroad, both the place and the state must pass, and the
    // state is checked only after the place passes.
    return TestMiesto() && EditDadozStatZahrTest();
}

void TfrAdresaPred::EditDadozObecClickButton()
{
    // The picker gets the typed municipality and district and a cleared Current_Obec through fDM.
    // Its choice is read back from Current_ObecNaz and Current_OkrNaz.
    fDM->Current_Obec.clear();
    fDM->Current_ObecNaz = EditDadozObec->text().trimmed();
    fDM->Current_OkrNaz = EditDadozOkres->text().trimmed();
    EditDadozObec->setFocus(Qt::OtherFocusReason);
    if (!RecordPickers::pickObec(this))
        return;
    EditDadozObec->setText(fDM->Current_ObecNaz);
    EditDadozOkres->setText(fDM->Current_OkrNaz);
    RecordPickers::tabOn(EditDadozObec);
}

void TfrAdresaPred::EditDadozOkresClickButton()
{
    fDM->Current_Okr.clear();
    fDM->Current_OkrNaz = EditDadozOkres->text().trimmed();
    RecordPickers::pickInto(EditDadozOkres, RecordPickers::pickOkres, [] { return fDM->Current_OkrNaz; });
}

void TfrAdresaPred::EditDadozStatClickButton()
{
    fDM->Current_Stat = EditDadozStat->text().trimmed();
    RecordPickers::pickInto(EditDadozStat, RecordPickers::pickStat, [] { return fDM->Current_Stat; });
}

void TfrAdresaPred::VycistitPolia()
{
    // The state and the postal code are not cleared. The box is reset to home only when visible,
    // which also refills the state.
    if (!CheckBoxZahr->isHidden()) {
        CheckBoxZahr->setChecked(false);
        CheckBoxZahrKontrola();
    }
    for (TEditDadoz *e : {EditDadozNazUlica, EditDadozCisDomu, EditDadozCisOrien, EditDadozByt, EditDadozNazCObce,
                          EditDadozObec, EditDadozOkres})
        e->clear();
}

TextAddress TfrAdresaPred::value() const
{
    TextAddress a;
    a.Zahr = CheckBoxZahr->isChecked();
    a.Obec = EditDadozObec->text().trimmed();
    a.Cast = EditDadozNazCObce->text().trimmed();
    a.Ulica = EditDadozNazUlica->text().trimmed();
    a.CisDomu = EditDadozCisDomu->text().trimmed();
    a.CisOrien = EditDadozCisOrien->text().trimmed();
    a.CisByt = EditDadozByt->text().trimmed();
    a.Okres = EditDadozOkres->text().trimmed();
    a.Stat = EditDadozStat->text().trimmed();
    // PSC is read from the combo's edit text, so a typed code that is not in the list is kept.
    a.PSC = AComboBoxPSC->currentText().trimmed();
    return a;
}

void TfrAdresaPred::setValue(const TextAddress &v)
{
    CheckBoxZahr->setChecked(v.Zahr);
    // The mode is applied first, so at home the state field is locked and filled before the texts
    // arrive.
    CheckBoxZahrKontrola();
    EditDadozObec->setText(v.Obec);
    EditDadozNazCObce->setText(v.Cast);
    EditDadozNazUlica->setText(v.Ulica);
    EditDadozCisDomu->setText(v.CisDomu);
    EditDadozCisOrien->setText(v.CisOrien);
    EditDadozByt->setText(v.CisByt);
    EditDadozOkres->setText(v.Okres);
    // The stored state is written only abroad or in read-only mode; at home, the state keeps the
    // value set by CheckBoxZahrKontrola.
    if (v.Zahr || ReadOnly)
        EditDadozStat->setText(v.Stat);
    AComboBoxPSC->clear();
    AComboBoxPSC->setEditText(v.PSC);
    // m_pscPlace takes the loaded place, so the loaded code survives a later lookup for the same
    // place that finds no codes.
    m_pscPlace = placeKey();
}
