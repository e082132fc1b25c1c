/*
 * Combines two person frames, father and mother, with a choice of legal representative and a
 * free-text field for a representative who is neither parent. The free text can be edited only
 * while "Iná osoba" is checked; rb_ZastClick clears, disables and locks it for every other choice.
 * Radio clicks run rb_ZastClick before zastupcaClicked is emitted. Changes in both person frames,
 * the radios and the free text are all passed on as one changed signal. value and setValue convert
 * between the widgets and a Family.
 */
#include "TfrRodiciaZast.h"

#include "FrameInput.h"
#include "TEditDadoz.h"
#include "TfrRodicia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TfrRodiciaZast::TfrRodiciaZast(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    frRodicia1 = new TfrRodicia(this);
    frRodicia2 = new TfrRodicia(this);
    // Both frames are built the same; the second is relabelled for the mother, with the feminine
    // form of the maiden-name caption.
    frRodicia2->GroupBoxOM->setTitle(tr("Matka"));
    frRodicia2->LabelRodeny->setText(tr("Rodená"));
    GroupBoxZast = new QGroupBox(tr("Zástupca"), this);
    auto *radios = new QHBoxLayout(GroupBoxZast);
    rb_ZastNeuved = new QRadioButton(tr("Neuvedený"), GroupBoxZast);
    rb_ZastNeuved->setToolTip(tr("Svojprávna osoba staršia ako 15 rokov alebo meno zákonného zástupcu nie je uvedené..."));
    rb_ZastOtec = new QRadioButton(tr("Otec"), GroupBoxZast);
    rb_ZastOtec->setToolTip(tr("Zákonným zástupcom je otec"));
    rb_ZastMatka = new QRadioButton(tr("Matka"), GroupBoxZast);
    rb_ZastMatka->setToolTip(tr("Zákonným zástupcom je matka"));
    rb_ZastIna = new QRadioButton(tr("Iná osoba (opatrovník, vedúci zariadenia sociálnych služieb atď...)"), GroupBoxZast);
    rb_ZastIna->setToolTip(tr("Zákonným zástupcom nie je ani jeden z rodičov..."));
    for (QRadioButton *rb : {rb_ZastNeuved, rb_ZastOtec, rb_ZastMatka, rb_ZastIna}) {
        radios->addWidget(rb);
        FrameInput::enterAsTab(rb);
        // clicked comes only from the user, so the free-text field is already set up when the host
        // gets zastupcaClicked.
        connect(rb, &QRadioButton::clicked, this, [this] {
            rb_ZastClick();
            Q_EMIT zastupcaClicked();
        });
    }
    radios->addStretch();
    GroupBoxZastupca = new QGroupBox(
        tr("Meno, priezvisko a adresa zákonného zástupcu alebo opatrovníka alebo vedúceho príslušného zariadenia"), this);
    auto *row = new QHBoxLayout(GroupBoxZastupca);
    EditDadozZastupca = new TEditDadoz(GroupBoxZastupca);
    EditDadozZastupca->setMaxLength(100);
    row->addWidget(EditDadozZastupca);
    FrameInput::attach(EditDadozZastupca);
    column->addWidget(frRodicia1);
    column->addWidget(frRodicia2);
    column->addWidget(GroupBoxZast);
    column->addWidget(GroupBoxZastupca);
    // The initial choice and field state are set before the changed relays are connected, so
    // building the widget emits no changed.
    rb_ZastNeuved->setChecked(true);
    rb_ZastClick();
    connect(frRodicia1, &TfrRodicia::changed, this, &TfrRodiciaZast::changed);
    connect(frRodicia2, &TfrRodicia::changed, this, &TfrRodiciaZast::changed);
    // toggled fires for the radio that loses the check and for the one that gains it. Emitting
    // only on true gives one changed per switch.
    for (QRadioButton *rb : {rb_ZastNeuved, rb_ZastOtec, rb_ZastMatka, rb_ZastIna})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Q_EMIT changed();
        });
    connect(EditDadozZastupca, &TEditDadoz::textChanged, this, &TfrRodiciaZast::changed);
}

void TfrRodiciaZast::rb_ZastClick()
{
    const bool ina = rb_ZastIna->isChecked();
    // Choosing any other option discards the free text at once.
    if (!ina)
        EditDadozZastupca->clear();
    EditDadozZastupca->setEnabled(ina);
    FrameInput::setLocked(EditDadozZastupca, !ina);
}

int TfrRodiciaZast::GetCurrentZastupcaId() const
{
    // 1 is the father, 2 the mother, 3 another person; 0 covers both "Neuvedený" and no radio
    // checked.
    if (rb_ZastOtec->isChecked())
        return 1;
    if (rb_ZastMatka->isChecked())
        return 2;
    if (rb_ZastIna->isChecked())
        return 3;
    return 0;
}

void TfrRodiciaZast::VycistitPolia()
{
    frRodicia1->VycistitPolia();
    frRodicia2->VycistitPolia();
    rb_ZastNeuved->setChecked(true);
    rb_ZastClick();
}

Family TfrRodiciaZast::value() const
{
    return {frRodicia1->value(), frRodicia2->value(), GetCurrentZastupcaId(), EditDadozZastupca->text().trimmed()};
}

void TfrRodiciaZast::setValue(const Family &v)
{
    frRodicia1->setValue(v.Otec);
    frRodicia2->setValue(v.Matka);
    QRadioButton *const radios[] = {rb_ZastNeuved, rb_ZastOtec, rb_ZastMatka, rb_ZastIna};
    // A code outside 0..3 falls back to 0; for example, 7 checks "Neuvedený".
    radios[v.KodZastupca >= 0 && v.KodZastupca <= 3 ? v.KodZastupca : 0]->setChecked(true);
    // setChecked emits no clicked, so the free-text state is applied here explicitly.
    rb_ZastClick();
    // The text is written after rb_ZastClick, so the clear it makes for codes other than 3 does
    // not erase it.
    EditDadozZastupca->setText(v.Zastupca);
}
