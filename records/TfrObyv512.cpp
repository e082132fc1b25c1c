/*
 * Lays out the migration report form: two-digit year and month boxes, the serial number with an
 * optional "assigned by the program" box, the education and reason radio groups, and fixed help
 * text. SetObyvYYMM() turns the host's move and birth dates into the digit boxes and enables
 * education only from 15 years of age; CheckBoxPorCisAutStateTest() keeps the number field empty
 * and disabled while auto-numbering is ticked. value() and setValue() map the widgets to
 * MigrationReport, using the radio index as the code and unset optionals for no choice.
 */
#include "TfrObyv512.h"

#include "DateText.h"
#include "EditColors.h"
#include "FrameInput.h"
#include "Kontroly.h"
#include "TEditDadoz.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// One bold, centred, framed 20×22 cell that shows a single digit of the year or month.
QLabel *digitBox(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(20, 22);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrObyv512::TfrObyv512(QWidget *parent) : QWidget(parent)
{
    buildUi();
    FrameInput::attach(EditDadozPorCislo);
    FrameInput::digitsOnly(EditDadozPorCislo);
    // Only user clicks on the box run the state test; setValue() and VycistitPolia() call it
    // themselves after setChecked().
    connect(CheckBoxPorCisAut, &QCheckBox::clicked, this, &TfrObyv512::CheckBoxPorCisAutStateTest);
    FrameInput::enterAsTab(CheckBoxPorCisAut);
    for (QRadioButton *rb : vzdel()) {
        FrameInput::enterAsTab(rb);
        // Every toggle re-bolds the whole group, so the newly checked button turns bold and the
        // one it replaced turns normal.
        connect(rb, &QRadioButton::toggled, this, [this] { markBold(vzdel()); });
    }
    for (QRadioButton *rb : dovod()) {
        FrameInput::enterAsTab(rb);
        connect(rb, &QRadioButton::toggled, this, [this] { markBold(dovod()); });
    }
    FrameInput::watchChanges(this, [this] { Q_EMIT changed(); });
}

void TfrObyv512::buildUi()
{
    auto *grid = new QGridLayout(this);
    auto *title = new QLabel(tr("HLÁSENIE O SŤAHOVANÍ"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *form = new QLabel(tr("Obyv 5-12"), this);
    form->setFont(bold);
    auto *header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    auto *rok = new QGroupBox(tr("Rok"), this);
    auto *rokRow = new QHBoxLayout(rok);
    LabelYY1 = digitBox(rok);
    LabelYY2 = digitBox(rok);
    rokRow->addWidget(LabelYY1);
    rokRow->addWidget(LabelYY2);
    auto *mesiac = new QGroupBox(tr("Mesiac"), this);
    auto *mesiacRow = new QHBoxLayout(mesiac);
    LabelMM1 = digitBox(mesiac);
    LabelMM2 = digitBox(mesiac);
    mesiacRow->addWidget(LabelMM1);
    mesiacRow->addWidget(LabelMM2);
    header->addWidget(rok);
    header->addWidget(mesiac);
    header->addWidget(form);
    grid->addLayout(header, 0, 0, 1, 2);

    auto *porCis = new QHBoxLayout;
    LabelPorCislo = new QLabel(tr("Poradové číslo"), this);
    EditDadozPorCislo = new TEditDadoz(this);
    // Up to nine digits; the field is as wide as ten zeros.
    EditDadozPorCislo->setMaxLength(9);
    EditDadozPorCislo->setFixedWidth(EditDadozPorCislo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    LabelPorCislo->setBuddy(EditDadozPorCislo);
    BevelPodCheckBox = new QFrame(this);
    BevelPodCheckBox->setFrameShape(QFrame::StyledPanel);
    auto *bevel = new QHBoxLayout(BevelPodCheckBox);
    bevel->setContentsMargins(4, 2, 4, 2);
    CheckBoxPorCisAut = new QCheckBox(tr("Poradové číslo priradí program"), BevelPodCheckBox);
    bevel->addWidget(CheckBoxPorCisAut);
    // Hidden until a host calls setPorCisAutVisible(true).
    BevelPodCheckBox->hide();
    porCis->addWidget(LabelPorCislo);
    porCis->addWidget(EditDadozPorCislo);
    porCis->addWidget(BevelPodCheckBox);
    porCis->addStretch();
    grid->addLayout(porCis, 1, 0, 1, 2);

    GroupBoxVzdel = new QGroupBox(tr("   Najvyššie vzdelanie"), this);
    auto *vz = new QVBoxLayout(GroupBoxVzdel);
    vz->addWidget(note(tr("(od 15 rokov veku)"), GroupBoxVzdel));
    const QStringList vzdelTexts{tr("0 - bez vzdelania"), tr("1 - základné"),
                                 tr("2 - stredné bez maturity (vrátane vyučenia)"), tr("3 - stredné s maturitou"),
                                 tr("4 - vysokoškolské")};
    // Pointers to the member pointers let one loop create the buttons and store them in
    // rbVzdel_0..4.
    QRadioButton **vzdelButtons[] = {&rbVzdel_0, &rbVzdel_1, &rbVzdel_2, &rbVzdel_3, &rbVzdel_4};
    for (int i = 0; i < 5; ++i) {
        *vzdelButtons[i] = new QRadioButton(vzdelTexts.at(i), GroupBoxVzdel);
        (*vzdelButtons[i])->setEnabled(false);
        vz->addWidget(*vzdelButtons[i]);
    }
    vz->addStretch();
    GroupBoxDovod = new QGroupBox(tr("   Dôvod sťahovania"), this);
    auto *dv = new QVBoxLayout(GroupBoxDovod);
    dv->addWidget(note(tr("(uveďte jeden hlavný dôvod)"), GroupBoxDovod));
    const QStringList dovodTexts{tr("0 - neuvedený"), tr("1 - zmena pracoviska"), tr("2 - priblíženie k pracovisku"),
                                 tr("3 - učenie, štúdium"), tr("4 - zdravotné dôvody"), tr("5 - sobáš"),
                                 tr("6 - rozvod"), tr("7 - bytové dôvody"), tr("8 - nasledovanie rod. príslušníka"),
                                 tr("9 - iné dôvody")};
    QRadioButton **dovodButtons[] = {&rbDovod_0, &rbDovod_1, &rbDovod_2, &rbDovod_3, &rbDovod_4,
                                     &rbDovod_5, &rbDovod_6, &rbDovod_7, &rbDovod_8, &rbDovod_9};
    for (int i = 0; i < 10; ++i) {
        *dovodButtons[i] = new QRadioButton(dovodTexts.at(i), GroupBoxDovod);
        dv->addWidget(*dovodButtons[i]);
    }
    dv->addStretch();
    grid->addWidget(GroupBoxVzdel, 2, 0);
    // The reason group spans rows 2 and 3 of column 1, beside both the education group and the
    // help box.
    grid->addWidget(GroupBoxDovod, 2, 1, 2, 1);

    auto *viete = new QGroupBox(tr("Viete, že..."), this);
    auto *vl = new QVBoxLayout(viete);
    vl->addWidget(note(tr("          Hlásenie sa vyplní pri zmene trvalého pobytu prisťahovaním z inej obce republiky "
                          "alebo zo zahraničia, resp. pri vysťahovaní do zahraničia pri ukončení trvalého pobytu na "
                          "území Slovenskej republiky."),
                       viete));
    vl->addWidget(note(tr("Hlásenie musí byť vyplnené za všetky osoby, teda aj za deti do 15 rokov."), viete));
    vl->addWidget(note(tr("Hlásenie o sťahovaní treba číslovať od čísla 1 na začiatku roka (nie v každom mesiaci) "
                          "priebežne vzostupným (neopakujúcim sa) poradovým číslom."),
                       viete));
    grid->addWidget(viete, 3, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

// The list position is the code used by GetVzdel() and SetVzdel(), so reordering it changes the
// stored values.
QList<QRadioButton *> TfrObyv512::vzdel() const
{
    return {rbVzdel_0, rbVzdel_1, rbVzdel_2, rbVzdel_3, rbVzdel_4};
}

QList<QRadioButton *> TfrObyv512::dovod() const
{
    return {rbDovod_0, rbDovod_1, rbDovod_2, rbDovod_3, rbDovod_4,
            rbDovod_5, rbDovod_6, rbDovod_7, rbDovod_8, rbDovod_9};
}

void TfrObyv512::markBold(const QList<QRadioButton *> &group)
{
    for (QRadioButton *rb : group) {
        QFont f = rb->font();
        f.setBold(rb->isChecked());
        rb->setFont(f);
    }
}

void TfrObyv512::SetObyvYYMM()
{
    // An unparsable date in either field leaves vek at 0, clears the digit boxes and disables
    // education.
    const QDate move = DateText::parseDate(DateStrToYYMM);
    const QDate birth = DateText::parseDate(DatNarStr);
    int vek = 0;
    if (move.isValid() && birth.isValid()) {
        // yy.MM gives five characters: positions 0 and 1 are the year digits, 2 is the dot and is
        // skipped, 3 and 4 are the month digits.
        const QString yymm = move.toString(QStringLiteral("yy.MM"));
        LabelYY1->setText(yymm.mid(0, 1));
        LabelYY2->setText(yymm.mid(1, 1));
        LabelMM1->setText(yymm.mid(3, 1));
        LabelMM2->setText(yymm.mid(4, 1));
        vek = Kontroly::VekVRokoch(DatNarStr, DateStrToYYMM);
    } else {
        for (QLabel *label : {LabelYY1, LabelYY2, LabelMM1, LabelMM2})
            label->clear();
    }
    for (QRadioButton *rb : vzdel())
        rb->setEnabled(vek > 14);
    // Re-applied so the serial number field matches the auto-number box after each date update.
    CheckBoxPorCisAutStateTest();
}

void TfrObyv512::CheckBoxPorCisAutStateTest()
{
    const bool aut = CheckBoxPorCisAut->isChecked();
    // Ticking clears any typed number; unticking re-enables the field but leaves it empty.
    if (aut)
        EditDadozPorCislo->clear();
    EditDadozPorCislo->setEnabled(!aut);
    FrameInput::setLocked(EditDadozPorCislo, aut);
}

// Returns the index of the first button that is both checked and enabled; a choice left checked in
// a disabled group gives a null variant, so value() leaves Vzdel unset.
QVariant TfrObyv512::GetVzdel() const
{
    const auto buttons = vzdel();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked() && buttons.at(i)->isEnabled())
            return i;
    return {};
}

// Like GetVzdel() but without the enabled test, as this class does not disable the reason buttons.
QVariant TfrObyv512::GetDovod() const
{
    const auto buttons = dovod();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            return i;
    return {};
}

// Codes outside 0..4 are ignored and keep the current choice; a button checked here while disabled
// is still dropped by GetVzdel().
void TfrObyv512::SetVzdel(int code)
{
    if (code >= 0 && code <= 4)
        vzdel().at(code)->setChecked(true);
}

void TfrObyv512::SetDovod(int code)
{
    if (code >= 0 && code <= 9)
        dovod().at(code)->setChecked(true);
}

void TfrObyv512::setPorCisAutVisible(bool visible)
{
    BevelPodCheckBox->setVisible(visible);
}

namespace {
// Unchecks every button of a group (an exclusive group keeps one checked otherwise).
void uncheckAll(const QList<QRadioButton *> &group)
{
    for (QRadioButton *rb : group) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
}
} // namespace

void TfrObyv512::VycistitPolia()
{
    EditDadozPorCislo->clear();
    uncheckAll(vzdel());
    uncheckAll(dovod());
    // The box is unticked before the state test so the number field comes back enabled and
    // unlocked.
    CheckBoxPorCisAut->setChecked(false);
    CheckBoxPorCisAutStateTest();
    markBold(vzdel());
    markBold(dovod());
}

MigrationReport TfrObyv512::value() const
{
    MigrationReport m;
    // Each optional stays unset when no enabled education or no reason is chosen.
    if (const QVariant v = GetVzdel(); !v.isNull())
        m.Vzdel = v.toInt();
    if (const QVariant d = GetDovod(); !d.isNull())
        m.Dovod = d.toInt();
    bool ok = false;
    // Surrounding spaces are trimmed first, so " 0042 " gives 42, while empty or non-digit text
    // fails toInt and leaves PorCis unset.
    const int porCis = EditDadozPorCislo->text().trimmed().toInt(&ok);
    if (ok)
        m.PorCis = porCis;
    m.PorCisAut = CheckBoxPorCisAut->isChecked();
    return m;
}

void TfrObyv512::setValue(const MigrationReport &v)
{
    // Both groups are emptied first so a code missing from v does not leave the previous choice
    // checked.
    uncheckAll(vzdel());
    uncheckAll(dovod());
    if (v.Vzdel)
        SetVzdel(*v.Vzdel);
    if (v.Dovod)
        SetDovod(*v.Dovod);
    CheckBoxPorCisAut->setChecked(v.PorCisAut);
    EditDadozPorCislo->setText(v.PorCis ? QString::number(*v.PorCis) : QString());
    // Runs last, so when PorCisAut is set the number just written is cleared again and the field
    // disabled.
    CheckBoxPorCisAutStateTest();
}
