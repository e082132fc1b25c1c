/*
 * Lays out the birth-number frame beside combos for sex, nationality and marital status, and keeps
 * the sex combo in step with the birth number. Leaving RC1 runs SetPohlavie and forwards rc1Left.
 * A change of the sex combo calls SetPohlavie again whenever RC1 is not empty, so a choice made by
 * hand is replaced by the one the number gives. Entering the nationality combo stores its text in
 * EditString, and the event filter restores that text on Esc.
 */
#include "TfrKartaStred.h"

#include "FrameInput.h"
#include "Kontroly.h"
#include "NationalityItems.h"
#include "TAComboBox.h"
#include "TfrRCDadoz.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TfrKartaStred::TfrKartaStred(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    frRCDadoz1 = new TfrRCDadoz(this, TfrRCDadoz::DateLayout::Below);
    LabelPohlavie = new QLabel(tr("Pohlavie občana"), this);
    AComboBoxPohlavie = new TAComboBox(this);
    AComboBoxPohlavie->addItems({tr("muž"), tr("žena")});
    // Starts with no sex chosen; index 0 is "muž" and 1 is "žena", the values SetPohlavie maps
    // from the number.
    AComboBoxPohlavie->setCurrentIndex(-1);
    AComboBoxPohlavie->setFocusPolicy(Qt::ClickFocus);
    LabelNarodnost = new QLabel(tr("Národnosť"), this);
    AComboBoxNarodnost = new TAComboBox(this);
    NationalityItems::setupNarodnost(AComboBoxNarodnost);
    LabelRodStav = new QLabel(tr("Rodinný stav"), this);
    AComboBoxRodStav = new TAComboBox(this);
    NationalityItems::setupRodStav(AComboBoxRodStav);
    LabelNarodnost->setBuddy(AComboBoxNarodnost);
    LabelRodStav->setBuddy(AComboBoxRodStav);
    grid->addWidget(frRCDadoz1, 0, 0, 4, 1);
    grid->addWidget(LabelPohlavie, 0, 1);
    grid->addWidget(AComboBoxPohlavie, 1, 1);
    grid->addWidget(LabelNarodnost, 0, 2);
    grid->addWidget(AComboBoxNarodnost, 1, 2);
    grid->addWidget(LabelRodStav, 2, 2);
    grid->addWidget(AComboBoxRodStav, 3, 2);
    grid->setColumnStretch(3, 1);

    connect(frRCDadoz1, &TfrRCDadoz::rc1Left, this, &TfrKartaStred::frRCDadoz1EditDadozRC1Exit);
    connect(AComboBoxPohlavie, &TAComboBox::currentIndexChanged, this, &TfrKartaStred::AComboBoxPohlavieChange);
    connect(AComboBoxNarodnost, &TAComboBox::entered, this,
            [this] { EditString = AComboBoxNarodnost->currentText(); });
    // The filter sits on the combo's line edit, because that child receives the key presses while
    // the user types.
    AComboBoxNarodnost->lineEdit()->installEventFilter(this);
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

// Esc in the nationality puts back its text of entry.
bool TfrKartaStred::eventFilter(QObject *watched, QEvent *event)
{
    // Only an Esc that would actually change the text is consumed; otherwise the key passes on to
    // normal handling.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && AComboBoxNarodnost->currentText() != EditString) {
        AComboBoxNarodnost->setEditText(EditString);
        AComboBoxNarodnost->lineEdit()->selectAll();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrKartaStred::frRCDadoz1EditDadozRC1Exit()
{
    SetPohlavie();
    Q_EMIT rc1Left();
}

void TfrKartaStred::AComboBoxPohlavieChange()
{
    if (!frRCDadoz1->rc1().isEmpty())
        SetPohlavie();
}

void TfrKartaStred::SetPohlavie()
{
    const int sex = Kontroly::GetPohlavieRC(frRCDadoz1->rc1());
    // A result other than 0 or 1 clears the combo to no selection.
    const int index = sex == 0 || sex == 1 ? sex : -1;
    if (AComboBoxPohlavie->currentIndex() != index)
        AComboBoxPohlavie->setCurrentIndex(index);
}
