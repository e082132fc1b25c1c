/*
 * Edits one referenced person: the two birth-number parts followed by the titles and names, each
 * shown as a caption above its edit. Leaving either part runs EditDadozRCExit, which queries the
 * database through the member query. A person on record fills the five name fields and locks them;
 * a miss, an error or an incomplete number unlocks them and keeps their texts. The surname, first
 * name and maiden-name fields get a capital first letter when left. value and setValue convert
 * between the edits and a PersonRef without looking anything up.
 */
#include "TfrRodicia.h"

#include "BirthNumberPicker.h"
#include "DialogService.h"
#include "FrameInput.h"
#include "TEditDadoz.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TfrRodicia::TfrRodicia(QWidget *parent) : QWidget(parent)
{
    buildUi();
    for (TEditDadoz *e : {EditDadozRC1, EditDadozRC2, EditDadozTitulPred, EditDadozPriezv, EditDadozMeno,
                          EditDadozRodeny, EditDadozTitulZa})
        FrameInput::attach(e);
    // setText runs only when the capitalised text differs, so leaving an unchanged name fires no
    // text change.
    for (TEditDadoz *e : {EditDadozPriezv, EditDadozMeno, EditDadozRodeny})
        connect(e, &TEditDadoz::exited, this, [e] {
            const QString up = ZqFunctions::PrvePismenoVelke(e->text());
            if (up != e->text())
                e->setText(up);
        });
    // rcLeft is emitted after every exit of either part, whether or not this frame ran its own
    // look-up.
    for (TEditDadoz *e : {EditDadozRC1, EditDadozRC2})
        connect(e, &TEditDadoz::exited, this, [this] {
            if (lookUpOnExit)
                EditDadozRCExit();
            Q_EMIT rcLeft();
        });
    connect(EditDadozRC1, &TEditDadoz::buttonClicked, this, &TfrRodicia::EditDadozRC1ClickButton);
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

void TfrRodicia::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBoxOM = new QGroupBox(tr("Otec"), this);
    outer->addWidget(GroupBoxOM);
    auto *grid = new QGridLayout(GroupBoxOM);
    int column = 0;
    // Each call puts a caption in row 0 and its edit in row 1 of the next column. The stretch
    // weights 0,0,1,3,2,3,1 split the spare width, so each name field gets 3 of 10 shares and each
    // title 1.
    const auto add = [&](QLabel *&label, TEditDadoz *&edit, const QString &caption, int maxLength, int stretch) {
        label = new QLabel(caption, GroupBoxOM);
        edit = new TEditDadoz(GroupBoxOM);
        edit->setMaxLength(maxLength);
        label->setBuddy(edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 1, column);
        grid->setColumnStretch(column, stretch);
        ++column;
    };
    add(LabelRC1, EditDadozRC1, tr("RČ"), 6, 0);
    add(LabelRC2, EditDadozRC2, QStringLiteral("/"), 4, 0);
    add(LabelTitulPred, EditDadozTitulPred, tr("Titul pred"), 10, 1);
    add(LabelPriezv, EditDadozPriezv, tr("Priezvisko"), 36, 3);
    add(LabelMeno, EditDadozMeno, tr("Meno"), 24, 2);
    add(LabelRodeny, EditDadozRodeny, tr("Rodený"), 36, 3);
    add(LabelTitulZa, EditDadozTitulZa, tr("Titul za"), 10, 1);
    // The digit-based widths override the stretch for both number parts: 6 and 4 digit widths plus
    // padding.
    const int digit = EditDadozRC1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    EditDadozRC1->setFixedWidth(digit * 6 + 30);
    EditDadozRC2->setFixedWidth(digit * 4 + 16);
    EditDadozRC2->setAlignment(Qt::AlignCenter);
    FrameInput::digitsOnly(EditDadozRC1);
    FrameInput::digitsOnly(EditDadozRC2);
    EditDadozRC1->setButtonVisible(BirthNumberPicker::installed());
}

void TfrRodicia::lockNames(bool locked)
{
    for (TEditDadoz *e : {EditDadozTitulPred, EditDadozPriezv, EditDadozMeno, EditDadozRodeny, EditDadozTitulZa})
        FrameInput::setLocked(e, locked);
}

void TfrRodicia::EditDadozRCExit()
{
    const QString rc1 = EditDadozRC1->text().trimmed();
    const QString rc2 = EditDadozRC2->text().trimmed();
    bool found = false;
    // Without both parts no query runs; found stays false and the name fields unlock.
    if (!rc1.isEmpty() && !rc2.isEmpty()) {
        try {
            // RC_Osoby_Exist fills frRodiciaAdsQuery; only its first row is read.
            fDM->RC_Osoby_Exist(rc1, rc2, frRodiciaAdsQuery);
            if (frRodiciaAdsQuery.next()) {
                found = true;
                const auto field = [this](const char *name) {
                    return frRodiciaAdsQuery.value(QLatin1String(name)).toString().trimmed();
                };
                EditDadozTitulPred->setText(field("TitulPred"));
                EditDadozPriezv->setText(field("Priezv"));
                EditDadozMeno->setText(field("Meno"));
                EditDadozRodeny->setText(field("Rodeny"));
                EditDadozTitulZa->setText(field("TitulZa"));
            }
        } catch (const std::exception &e) {
            DialogService::instance().error(this, DialogService::titleOf(this),
                                            ZqFunctions::GetAdsErrorText(e));
        }
        // The query is finished whether the look-up succeeded or failed.
        frRodiciaAdsQuery.finish();
    }
    // Locking changes only editability; a miss leaves the texts already typed in place.
    lockNames(found);
}

void TfrRodicia::EditDadozRC1ClickButton()
{
    BirthNumberPicker::pick(this, EditDadozRC1, EditDadozRC2);
}

void TfrRodicia::VycistitPolia()
{
    for (TEditDadoz *e : {EditDadozRC1, EditDadozRC2, EditDadozTitulPred, EditDadozPriezv, EditDadozMeno,
                          EditDadozRodeny, EditDadozTitulZa})
        e->clear();
    // A cleared frame must accept new names, so it unlocks them.
    lockNames(false);
}

PersonRef TfrRodicia::value() const
{
    // PersonRef takes the name parts in the order surname, first name, maiden name, title before,
    // title after, which differs from the order on screen.
    return {EditDadozRC1->text().trimmed(),
            EditDadozRC2->text().trimmed(),
            {EditDadozPriezv->text().trimmed(), EditDadozMeno->text().trimmed(), EditDadozRodeny->text().trimmed(),
             EditDadozTitulPred->text().trimmed(), EditDadozTitulZa->text().trimmed()}};
}

void TfrRodicia::setValue(const PersonRef &v)
{
    // setValue neither looks the person up nor changes the lock state.
    EditDadozRC1->setText(v.RC1);
    EditDadozRC2->setText(v.RC2);
    EditDadozPriezv->setText(v.name.Priezv);
    EditDadozMeno->setText(v.name.Meno);
    EditDadozRodeny->setText(v.name.Rodeny);
    EditDadozTitulPred->setText(v.name.TitulPred);
    EditDadozTitulZa->setText(v.name.TitulZa);
}
