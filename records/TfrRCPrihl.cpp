/*
 * Groups a birth-number frame with the age and sex derived from it, inside one group box. When RC1
 * is left, the sex is taken from RC1 and rc1Left is passed on. Each change of the derived date
 * recomputes the age, or clears it when the date is empty, before datNarChanged is passed on. An
 * application-wide focus watch emits groupLeft when the focus moves from inside the group box to
 * somewhere outside it. The RC1 button opens BirthNumberPicker, which fills both parts.
 */
#include "TfrRCPrihl.h"

#include "BirthNumberPicker.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TfrRCDadoz.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TfrRCPrihl::TfrRCPrihl(QWidget *parent) : QWidget(parent)
{
    buildUi();
    // The inner frame has already refreshed the date when this fires; SetPohlavie then runs before
    // rc1Left is passed on.
    connect(frRC1, &TfrRCDadoz::rc1Left, this, &TfrRCPrihl::frRC1EditDadozRC1Exit);
    connect(frRC1->EditDadozRC1, &TEditDadoz::buttonClicked, this, &TfrRCPrihl::frRC1EditDadozRC1ClickButton);
    connect(frRC1, &TfrRCDadoz::datNarChanged, this, &TfrRCPrihl::frRC1EditDadozDatNarChange);
    // Two slots hang on currentIndexChanged: the sex correction is connected first, then the
    // changed relay.
    connect(AComboBoxPohlavie, &TAComboBox::currentIndexChanged, this, &TfrRCPrihl::AComboBoxPohlavieChange);
    connect(frRC1, &TfrRCDadoz::changed, this, &TfrRCPrihl::changed);
    connect(AComboBoxPohlavie, &TAComboBox::currentIndexChanged, this, &TfrRCPrihl::changed);
    // This fires only when the old focus was inside GroupBoxRC and the new one is null or outside
    // it; moves within the group emit nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && GroupBoxRC->isAncestorOf(old) && !(now && GroupBoxRC->isAncestorOf(now)))
            Q_EMIT groupLeft();
    });
}

void TfrRCPrihl::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBoxRC = new QGroupBox(this);
    outer->addWidget(GroupBoxRC);
    auto *grid = new QGridLayout(GroupBoxRC);
    frRC1 = new TfrRCDadoz(GroupBoxRC);
    frRC1->LabelDatNar->setText(tr("Dátum narod."));
    frRC1->EditDadozRC1->setAlignment(Qt::AlignLeft);
    // 62+15 = 77 pixels, replacing the digit-based width the inner frame set.
    frRC1->EditDadozRC1->setFixedWidth(62 + 15);
    // Whether the picker is installed is read once, here at construction.
    frRC1->EditDadozRC1->setButtonVisible(BirthNumberPicker::installed());
    lblVek = new QLabel(tr("Vek"), GroupBoxRC);
    EditDadozVek = new TEditDadoz(GroupBoxRC);
    EditDadozVek->setMaxLength(3);
    EditDadozVek->setAlignment(Qt::AlignCenter);
    EditDadozVek->setFixedWidth(EditDadozVek->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    ZqFunctions::SetEditReadOnly(EditDadozVek);
    EditDadozVek->setEnabled(false);
    EditDadozVek->setFocusPolicy(Qt::NoFocus);
    LabelPohlavie = new QLabel(tr("Pohlavie"), GroupBoxRC);
    AComboBoxPohlavie = new TAComboBox(GroupBoxRC);
    AComboBoxPohlavie->addItems({tr("muž"), tr("žena")});
    // Index -1 means no sex is chosen; pohlavie then returns an empty string.
    AComboBoxPohlavie->setCurrentIndex(-1);
    // ClickFocus keeps the combo out of the Tab chain.
    AComboBoxPohlavie->setFocusPolicy(Qt::ClickFocus);
    grid->addWidget(frRC1, 0, 0, 2, 1);
    grid->addWidget(lblVek, 0, 1);
    grid->addWidget(EditDadozVek, 1, 1);
    grid->addWidget(LabelPohlavie, 0, 2);
    grid->addWidget(AComboBoxPohlavie, 1, 2);
    grid->setColumnStretch(3, 1);
}

void TfrRCPrihl::frRC1EditDadozRC1Exit()
{
    SetPohlavie();
    Q_EMIT rc1Left();
}

void TfrRCPrihl::AComboBoxPohlavieChange()
{
    // While RC1 is non-empty, a manual choice is put back to the sex derived from RC1. The nested
    // index change stops there, because SetPohlavie writes only on a difference.
    if (!frRC1->rc1().isEmpty())
        SetPohlavie();
}

void TfrRCPrihl::frRC1EditDadozDatNarChange()
{
    // An empty derived date clears the age rather than computing one.
    if (!frRC1->EditDadozDatNar->text().trimmed().isEmpty())
        SetVek();
    else
        EditDadozVek->clear();
    Q_EMIT datNarChanged();
}

void TfrRCPrihl::frRC1EditDadozRC1ClickButton()
{
    BirthNumberPicker::pick(this, frRC1->EditDadozRC1, frRC1->EditDadozRC2);
}

void TfrRCPrihl::VycistitPolia()
{
    EditDadozVek->clear();
    AComboBoxPohlavie->setCurrentIndex(-1);
}

QString TfrRCPrihl::pohlavie() const
{
    switch (AComboBoxPohlavie->currentIndex()) {
    case 0:
        return QStringLiteral("M");
    case 1:
        return QStringLiteral("Z");
    default:
        return {};
    }
}

void TfrRCPrihl::SetPohlavie()
{
    const int sex = Kontroly::GetPohlavieRC(frRC1->rc1());
    // Result 0 selects "muž" and 1 selects "žena"; any other result clears the combo to -1.
    const int index = sex == 0 || sex == 1 ? sex : -1;
    if (AComboBoxPohlavie->currentIndex() != index)
        AComboBoxPohlavie->setCurrentIndex(index);
}

void TfrRCPrihl::SetVek()
{
    // Today's date is passed in the same dd.MM.yyyy text form as the date edit.
    const int vek = Kontroly::VekVRokoch(frRC1->EditDadozDatNar->text().trimmed(),
                                         QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EditDadozVek->setText(QString::number(vek));
    // Read-only and NoFocus are applied again after every write, so the age stays unfocusable.
    ZqFunctions::SetEditReadOnly(EditDadozVek);
    EditDadozVek->setFocusPolicy(Qt::NoFocus);
}
