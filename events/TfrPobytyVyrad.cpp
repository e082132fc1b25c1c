/*
 * Builds a read-only panel that shows where the current person is registered, with one tab for
 * permanent residence, one for temporary residence and one for a stay abroad, stacked over a
 * caption. NastavSheets turns the tabs on or off from TP_Je, PP_Je and ZP_Je, and shows the
 * caption in their place when all three are false. Each tab's button goes through UkazKartu, which
 * opens TfKarta for fDM's current birth number and records in KartaZmenena whether the card was
 * accepted. The static helpers build the texts the host puts into the address edits.
 */
#include "TfrPobytyVyrad.h"

#include "FrameInput.h"
#include "ModalRunner.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "TfKarta.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TfrPobytyVyrad::TfrPobytyVyrad(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(Panel1);

    // The caption lies under the page control and shows only when the control is hidden.
    auto *stack = new QStackedLayout(Panel1);
    // StackAll keeps both widgets laid over each other, so which one is seen depends only on the
    // visibility NastavSheets sets.
    stack->setStackingMode(QStackedLayout::StackAll);
    LabelPanel1 = new QLabel(tr("Aktuálny občan nie je prihlásený na pobyt v obci"), Panel1);
    LabelPanel1->setAlignment(Qt::AlignCenter);
    pgcPobyty = new QTabWidget(Panel1);
    pgcPobyty->setObjectName(QStringLiteral("pgcPobyty"));
    pgcPobyty->setFocusPolicy(Qt::NoFocus);
    stack->addWidget(LabelPanel1);
    stack->addWidget(pgcPobyty);
    stack->setCurrentWidget(pgcPobyty);

    // addresaTab fills the passed member pointers through references, so the edits and buttons
    // exist only after these calls; the connects below depend on that.
    tsTP = addresaTab(tr("Trvalý pobyt"), EditDadozObecCObce_TP, EditDadozCisDomu_TP, EditDadozUlicaCOr_TP,
                      btnKartaTP, tr("Karta TP"));
    tsPP = addresaTab(tr("Prechodný pobyt"), EditDadozObecCObce_PP, EditDadozCisDomu_PP, EditDadozUlicaCOr_PP,
                      btnKartaPP, tr("Karta PP"));

    tsZP = new QWidget(pgcPobyty);
    auto *grid = new QGridLayout(tsZP);
    EditDadozObec_ZP = readOnlyEdit(tsZP, 50);
    EditDadozStat_ZP = readOnlyEdit(tsZP, 70);
    btnKartaZP = new QPushButton(tr("Karta ZP"), tsZP);
    btnKartaZP->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(tr("Miesto pobytu"), tsZP), 0, 0);
    grid->addWidget(EditDadozObec_ZP, 1, 0);
    grid->addWidget(new QLabel(tr("Štát pobytu"), tsZP), 0, 1);
    grid->addWidget(EditDadozStat_ZP, 1, 1);
    grid->addWidget(btnKartaZP, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    pgcPobyty->addTab(tsZP, tr("Pobyt v zahraničí"));

    connect(btnKartaTP, &QPushButton::clicked, this, &TfrPobytyVyrad::btnKartaTPClick);
    connect(btnKartaPP, &QPushButton::clicked, this, &TfrPobytyVyrad::btnKartaPPClick);
    connect(btnKartaZP, &QPushButton::clicked, this, &TfrPobytyVyrad::btnKartaZPClick);
    // All three flags are still false here, so a new frame shows only the caption until the host
    // sets the flags and calls NastavSheets again.
    NastavSheets();
}

TEditDadoz *TfrPobytyVyrad::readOnlyEdit(QWidget *parent, int maxLength)
{
    auto *edit = new TEditDadoz(parent);
    edit->setMaxLength(maxLength);
    edit->setReadOnly(true);
    FrameInput::setLocked(edit, true);
    return edit;
}

QWidget *TfrPobytyVyrad::addresaTab(const QString &title, TEditDadoz *&obec, TEditDadoz *&cisDomu,
                                    TEditDadoz *&ulica, QPushButton *&button, const QString &buttonText)
{
    auto *tab = new QWidget(pgcPobyty);
    auto *grid = new QGridLayout(tab);
    obec = readOnlyEdit(tab, 40);
    cisDomu = readOnlyEdit(tab, 5);
    cisDomu->setAlignment(Qt::AlignRight);
    FrameInput::digitsOnly(cisDomu);
    cisDomu->setMaximumWidth(70);
    // 32767 is QLineEdit's default maximum, so the street line is in effect unlimited.
    ulica = readOnlyEdit(tab, 32767);
    button = new QPushButton(buttonText, tab);
    button->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(tr("Čast obce / obec"), tab), 0, 0);
    grid->addWidget(obec, 1, 0);
    grid->addWidget(new QLabel(tr("č. súpisné"), tab), 0, 1);
    grid->addWidget(cisDomu, 1, 1);
    grid->addWidget(new QLabel(tr("Ulica a orientačné číslo"), tab), 0, 2);
    grid->addWidget(ulica, 1, 2);
    grid->addWidget(button, 1, 3);
    grid->setColumnStretch(0, 1);
    // Only the municipality and street columns stretch; the house-number column keeps its 70-pixel
    // limit.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    pgcPobyty->addTab(tab, title);
    return tab;
}

void TfrPobytyVyrad::NastavSheets()
{
    pgcPobyty->setTabVisible(pgcPobyty->indexOf(tsTP), TP_Je);
    pgcPobyty->setTabVisible(pgcPobyty->indexOf(tsPP), PP_Je);
    pgcPobyty->setTabVisible(pgcPobyty->indexOf(tsZP), ZP_Je);
    const bool any = TP_Je || PP_Je || ZP_Je;
    pgcPobyty->setVisible(any);
    LabelPanel1->setVisible(!any);
    if (any) {
        // Keep a visible tab current: the hidden one would otherwise stay selected.
        QWidget *first = TP_Je ? tsTP : PP_Je ? tsPP : tsZP;
        // Example: the TP tab was current, TP_Je becomes false and PP_Je true; the current tab is
        // hidden, so tsPP becomes current.
        if (!pgcPobyty->isTabVisible(pgcPobyty->currentIndex()))
            pgcPobyty->setCurrentWidget(first);
    }
}

void TfrPobytyVyrad::UkazKartu(const QString &kind)
{
    const QString rc1 = fDM->Current_RC1.trimmed();
    const QString rc2 = fDM->Current_RC2.trimmed();
    // When either part is blank, the method returns before KartaZmenena is reset, so the flag
    // keeps its previous value.
    if (rc1.isEmpty() || rc2.isEmpty())
        return;
    fDM->btn_OK = false;
    KartaZmenena = false;
    // The card is a local object, so it is destroyed when UkazKartu returns.
    TfKarta karta(MainForm);
    // The card receives the untrimmed values, even though the blank check above used the trimmed
    // ones.
    karta.RC1 = fDM->Current_RC1;
    karta.RC2 = fDM->Current_RC2;
    karta.From = kind;
    if (ModalRunner::exec(&karta) == QDialog::Accepted)
        KartaZmenena = true;
}

void TfrPobytyVyrad::btnKartaTPClick()
{
    UkazKartu(QStringLiteral("TP"));
}

void TfrPobytyVyrad::btnKartaPPClick()
{
    UkazKartu(QStringLiteral("PP"));
}

void TfrPobytyVyrad::btnKartaZPClick()
{
    UkazKartu(QStringLiteral("ZP"));
}

QString TfrPobytyVyrad::ulicaCOr(const QString &ulica, const std::optional<int> &cisOrien, const QString &cisOrienZn)
{
    // Example: "Hlavná ", 12, "A" gives "Hlavná 12A". With no number and a blank letter, the
    // trailing space is trimmed and the result is "Hlavná". A blank street with number 5 gives
    // "5".
    return QStringLiteral("%1 %2%3")
        .arg(ulica.trimmed(), cisOrien ? QString::number(*cisOrien) : QString(), cisOrienZn.trimmed())
        .trimmed();
}

QString TfrPobytyVyrad::obecCObce(const QString &cast, const QString &obec)
{
    // A part of the municipality that is not blank always wins over the municipality.
    if (!cast.trimmed().isEmpty())
        return cast.trimmed();
    return obec.trimmed();
}

QString TfrPobytyVyrad::number(const std::optional<int> &value)
{
    // A missing value becomes an empty string, not "0".
    return value ? QString::number(*value) : QString();
}
