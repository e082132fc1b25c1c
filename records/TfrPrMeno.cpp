/*
 * Builds the name grid and wires its checks: surname, first name and birth surname get their first
 * letter raised by ZqFunctions::PrvePismenoVelke() on exit, and only a Tab exit from the surname
 * or first name runs its Kontroly rule, showing the message on failure. value() returns trimmed
 * texts; setValue() writes them as given.
 */
#include "TfrPrMeno.h"

#include "FrameInput.h"
#include "Kontroly.h"
#include "TEditDadoz.h"
#include "ZqFunctions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
void firstUpOnExit(TEditDadoz *edit)
{
    // setText is skipped when the converted text equals the current one, so an unchanged field is
    // not rewritten.
    QObject::connect(edit, &TEditDadoz::exited, edit, [edit] {
        const QString up = ZqFunctions::PrvePismenoVelke(edit->text());
        if (up != edit->text())
            edit->setText(up);
    });
}
} // namespace

TfrPrMeno::TfrPrMeno(QWidget *parent) : QWidget(parent)
{
    buildUi();
    for (TEditDadoz *e : {EditDadozPriezv, EditDadozMeno, EditDadozRodeny, EditDadozTitulPred, EditDadozTitulZa})
        FrameInput::attach(e);
    for (TEditDadoz *e : {EditDadozPriezv, EditDadozMeno, EditDadozRodeny})
        firstUpOnExit(e);
    connect(EditDadozPriezv, &TEditDadoz::tabExit, this, [this] { TestPriezv(EditDadozPriezv); });
    connect(EditDadozMeno, &TEditDadoz::tabExit, this, [this] { TestMeno(EditDadozMeno); });
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

void TfrPrMeno::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBoxPrMeno = new QGroupBox(this);
    outer->addWidget(GroupBoxPrMeno);
    auto *grid = new QGridLayout(GroupBoxPrMeno);
    // Takes label and edit by reference so the new widgets land in the member pointers; maxLength
    // caps the typed length at 36 for the surnames and 24 for the first name.
    const auto add = [&](QLabel *&label, TEditDadoz *&edit, const QString &caption, int maxLength, int row) {
        label = new QLabel(caption, GroupBoxPrMeno);
        edit = new TEditDadoz(GroupBoxPrMeno);
        edit->setMaxLength(maxLength);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    add(LabelPriezv, EditDadozPriezv, tr("Priezvisko"), 36, 0);
    add(LabelMeno, EditDadozMeno, tr("Meno"), 24, 1);
    add(LabelRodeny, EditDadozRodeny, tr("Rodený(á)"), 36, 2);
    // The title row puts the "before" edit next to its label in column 0, then the "after" label
    // and edit, each limited to 10 characters.
    auto *titles = new QHBoxLayout;
    LabelTitulPred = new QLabel(tr("Titul pred"), GroupBoxPrMeno);
    EditDadozTitulPred = new TEditDadoz(GroupBoxPrMeno);
    EditDadozTitulPred->setMaxLength(10);
    LabelTitulZa = new QLabel(tr("Titul za"), GroupBoxPrMeno);
    EditDadozTitulZa = new TEditDadoz(GroupBoxPrMeno);
    EditDadozTitulZa->setMaxLength(10);
    LabelTitulPred->setBuddy(EditDadozTitulPred);
    LabelTitulZa->setBuddy(EditDadozTitulZa);
    titles->addWidget(EditDadozTitulPred);
    titles->addWidget(LabelTitulZa);
    titles->addWidget(EditDadozTitulZa);
    grid->addWidget(LabelTitulPred, 3, 0);
    grid->addLayout(titles, 3, 1);
}

bool TfrPrMeno::TestPriezv(TEditDadoz *Sender)
{
    // Returns Kontroly's verdict and, on failure, shows its message as a critical error tied to
    // Sender.
    const Kontroly::Vysledok v = Kontroly::KontrolaPriezvisko(Sender->text());
    if (!v.ok)
        ZqFunctions::ZobrazChybu(v.sprava, Sender, QMessageBox::Critical, true);
    return v.ok;
}

bool TfrPrMeno::TestMeno(TEditDadoz *Sender)
{
    const Kontroly::Vysledok v = Kontroly::KontrolaMeno(Sender->text());
    if (!v.ok)
        ZqFunctions::ZobrazChybu(v.sprava, Sender, QMessageBox::Critical, true);
    return v.ok;
}

bool TfrPrMeno::EditDadozMenoPrTest()
{
    // && stops at the first failure, so a bad surname shows one message and the first name is not
    // checked.
    return TestPriezv(EditDadozPriezv) && TestMeno(EditDadozMeno);
}

void TfrPrMeno::VycistitPolia()
{
    for (TEditDadoz *e : {EditDadozPriezv, EditDadozMeno, EditDadozRodeny, EditDadozTitulPred, EditDadozTitulZa})
        e->clear();
}

PersonName TfrPrMeno::value() const
{
    return {EditDadozPriezv->text().trimmed(), EditDadozMeno->text().trimmed(), EditDadozRodeny->text().trimmed(),
            EditDadozTitulPred->text().trimmed(), EditDadozTitulZa->text().trimmed()};
}

void TfrPrMeno::setValue(const PersonName &v)
{
    // Texts are written untrimmed; value() trims on reading.
    EditDadozPriezv->setText(v.Priezv);
    EditDadozMeno->setText(v.Meno);
    EditDadozRodeny->setText(v.Rodeny);
    EditDadozTitulPred->setText(v.TitulPred);
    EditDadozTitulZa->setText(v.TitulZa);
}
