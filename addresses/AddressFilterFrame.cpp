/*
 * Builds the address filter group box: six check boxes, each governing its own inputs in a grid,
 * whose ticked options become SQL conditions with bound values. Every box's toggled signal goes
 * through boxToggled. It restyles the box, enables or greys its inputs, remembers and clears a
 * list's choice, and ties the orientation box to the street box. untickEmpty drops ticks that
 * carry no value, check validates what stays ticked, and conditions reads it. The only state
 * beyond the widgets is the remembered list choices.
 */
#include "AddressFilterFrame.h"

#include "DialogService.h"
#include "KatUzCheck.h"
#include "TAComboBox.h"
#include "TAEdit.h"
#include "TerritorialPickers.h"
#include "TfDM.h"
#include "ZqFunctions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace {

// Makes a digits-only edit whose validator belongs to the edit. With the lengths used here (5 or
// 6), the text always fits toInt in numberCondition and interval.
TAEdit *numberEdit(QWidget *parent, int maxLength)
{
    auto *e = new TAEdit(parent);
    e->setMaxLength(maxLength);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setFixedWidth(70);
    return e;
}

// An interval of whole numbers on a column: both bounds, only from or only to.
void numberCondition(const QString &column, const TAEdit *from, const TAEdit *to, const QString &name,
                     QStringList &out, QVariantMap &bound)
{
    // Both bounds give BETWEEN, one gives >= or <=, and none adds nothing. Example: for fCisDomu,
    // "12" and "40" add "CisDomu BETWEEN :fCisDomuOd AND :fCisDomuDo" with 12 and 40 bound. Only
    // "12" gives "CisDomu >= :fCisDomuOd".
    const QString a = from->text().trimmed(), b = to->text().trimmed();
    if (!a.isEmpty() && !b.isEmpty()) {
        out << QStringLiteral("%1 BETWEEN :%2Od AND :%2Do").arg(column, name);
        bound.insert(QLatin1Char(':') + name + QStringLiteral("Od"), a.toInt());
        bound.insert(QLatin1Char(':') + name + QStringLiteral("Do"), b.toInt());
    } else if (!a.isEmpty()) {
        out << QStringLiteral("%1 >= :%2Od").arg(column, name);
        bound.insert(QLatin1Char(':') + name + QStringLiteral("Od"), a.toInt());
    } else if (!b.isEmpty()) {
        out << QStringLiteral("%1 <= :%2Do").arg(column, name);
        bound.insert(QLatin1Char(':') + name + QStringLiteral("Do"), b.toInt());
    }
}

} // namespace

// The inputs are not greyed here; their look matches their ticks only once applyStates runs.
AddressFilterFrame::AddressFilterFrame(QWidget *parent)
    : QGroupBox(tr("Filter:"), parent),
      chkCastiObce(new QCheckBox(tr("Časť obce"), this)),
      AComboBoxCObce(new TAComboBox(this)),
      chkSupisne(new QCheckBox(tr("Súpisné číslo / od - do /"), this)),
      EditDadozCisDomu_Od(numberEdit(this, 5)),
      EditDadozCisDomu_Do(numberEdit(this, 5)),
      chkUlice(new QCheckBox(tr("Ulica"), this)),
      AComboBoxNazUlica(new TAComboBox(this)),
      chkOrient(new QCheckBox(tr("Orientačné číslo / od - do /"), this)),
      EditDadozCisOrien_Od(numberEdit(this, 5)),
      EditDadozCisOrien_Do(numberEdit(this, 5)),
      chkByt(new QCheckBox(tr("Číslo bytu"), this)),
      EditDadozCisByt(new TAEdit(this)),
      chkKataster(new QCheckBox(tr("Katastrálne územie"), this)),
      EditDadozKUId(numberEdit(this, 6))
{
    EditDadozCisByt->setMaxLength(3);
    EditDadozCisByt->setFixedWidth(70);
    EditDadozKUId->setEditStyle(TAEdit::TEditStyle::esEllipsis);
    EditDadozKUId->setFixedWidth(90);
    AComboBoxCObce->setMinimumWidth(220);
    AComboBoxNazUlica->setMinimumWidth(220);

    auto *grid = new QGridLayout(this);
    // Makes a fresh label per call, since a widget can sit in only one grid cell.
    auto dash = [this] { return new QLabel(QStringLiteral("-"), this); };
    grid->addWidget(chkCastiObce, 0, 0);
    grid->addWidget(AComboBoxCObce, 0, 1, 1, 3);
    grid->addWidget(chkKataster, 1, 0);
    grid->addWidget(EditDadozKUId, 1, 1);
    grid->addWidget(chkSupisne, 2, 0);
    grid->addWidget(EditDadozCisDomu_Od, 2, 1);
    grid->addWidget(dash(), 2, 2);
    grid->addWidget(EditDadozCisDomu_Do, 2, 3);
    grid->addWidget(chkUlice, 3, 0);
    grid->addWidget(AComboBoxNazUlica, 3, 1, 1, 3);
    grid->addWidget(chkOrient, 4, 0);
    grid->addWidget(EditDadozCisOrien_Od, 4, 1);
    grid->addWidget(dash(), 4, 2);
    grid->addWidget(EditDadozCisOrien_Do, 4, 3);
    grid->addWidget(chkByt, 5, 0);
    grid->addWidget(EditDadozCisByt, 5, 1);
    // The empty fifth column takes the spare width, keeping the inputs packed to the left.
    grid->setColumnStretch(4, 1);

    // The filter lets Enter leave a box like Tab. The lambda passes the box itself, so one slot
    // serves all six.
    for (QCheckBox *box : {chkCastiObce, chkSupisne, chkUlice, chkOrient, chkByt, chkKataster}) {
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) { boxToggled(box, on); });
    }
    connect(EditDadozKUId, &TAEdit::buttonClicked, this, &AddressFilterFrame::EditDadozKUIdButtonClick);
}

// Returns the inputs with the first one first, which tick and boxToggled focus. The one box not
// matched above, chkKataster, gets the cadastral edit.
QList<QWidget *> AddressFilterFrame::inputsOf(QCheckBox *box) const
{
    if (box == chkCastiObce)
        return {AComboBoxCObce};
    if (box == chkSupisne)
        return {EditDadozCisDomu_Od, EditDadozCisDomu_Do};
    if (box == chkUlice)
        return {AComboBoxNazUlica};
    if (box == chkOrient)
        return {EditDadozCisOrien_Od, EditDadozCisOrien_Do};
    if (box == chkByt)
        return {EditDadozCisByt};
    return {EditDadozKUId};
}

void AddressFilterFrame::fillLists(const QString &idCObce, const QString &idUlica)
{
    QString name;
    // One name variable takes the out value of both fill calls and is then dropped.
    fDM->AComboBoxCObce_NaplnDadoz(AComboBoxCObce, idCObce, name);
    fDM->AComboBoxNazUlica_NaplnDadoz(AComboBoxNazUlica, idUlica, name);
}

void AddressFilterFrame::paintInput(QWidget *input, bool on)
{
    // Ticked inputs get a white base and black text. Unticked ones get base and text in the button
    // colour, so any text blends in. All three colour groups are set so the disabled state looks
    // the same.
    QPalette p = input->palette();
    const QColor face = input->palette().color(QPalette::Button);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, on ? QColor(Qt::white) : face);
        p.setColor(g, QPalette::Text, on ? QColor(Qt::black) : face);
    }
    input->setPalette(p);
    input->setEnabled(on);
}

void AddressFilterFrame::applyStates()
{
    for (QCheckBox *box : {chkCastiObce, chkSupisne, chkUlice, chkOrient, chkByt, chkKataster})
        boxToggled(box, box->isChecked());
}

void AddressFilterFrame::boxToggled(QCheckBox *box, bool on)
{
    QFont font = box->font();
    font.setBold(on);
    box->setFont(font);
    for (QWidget *input : inputsOf(box))
        paintInput(input, on);
    if (box == chkKataster)
        EditDadozKUId->setAlignment(on ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // Only the two lists keep a choice. Unticking stores the index (at least 0) and clears the
    // list. A repeated untick with nothing chosen keeps the stored index, so applyStates can't
    // overwrite it. Example: with street 3 chosen, untick stores 3, applyStates leaves it, and
    // ticking selects 3 and forgets it.
    if (auto *list = box == chkCastiObce ? AComboBoxCObce : box == chkUlice ? AComboBoxNazUlica : nullptr) {
        if (on) {
            if (m_remembered.contains(box))
                list->setCurrentIndex(m_remembered.take(box));
        } else if (list->currentIndex() >= 0 || !m_remembered.contains(box)) {
            m_remembered.insert(box, qMax(0, list->currentIndex()));
            list->setCurrentIndex(-1);
        }
    }
    // Unticking the street disables and unticks the orientation box; that fires its own
    // boxToggled, which greys its edits.
    if (box == chkUlice) {
        chkOrient->setEnabled(on);
        if (!on)
            chkOrient->setChecked(false);
    }
    // A programmatic change, as from applyStates, leaves the focus alone because the box doesn't
    // hold it; tick focuses the box first for that reason.
    if (on && box->hasFocus())   // a click or the space bar on the box
        inputsOf(box).first()->setFocus();
}

void AddressFilterFrame::tick(QCheckBox *box)
{
    // A disabled box, such as the orientation box without a street, is left as it is.
    if (!box->isEnabled())
        return;
    box->setFocus();
    box->setChecked(true);
    // Focusing again covers a box that was already ticked, where setChecked emits no toggled
    // signal.
    inputsOf(box).first()->setFocus();
}

bool AddressFilterFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the six boxes only; a key press that EnterAkoTab handles is
    // consumed.
    if (event->type() == QEvent::KeyPress
        && ZqFunctions::EnterAkoTab(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
        return true;
    return QGroupBox::eventFilter(watched, event);
}

void AddressFilterFrame::untickEmpty()
{
    // The focus leaves an input before its box is unticked, since unticking disables the input.
    // The cadastral and flat boxes stay ticked even when empty.
    auto untick = [](QCheckBox *box, const QList<QWidget *> &inputs) {
        for (QWidget *w : inputs)
            if (w->hasFocus())
                box->setFocus();
        box->setChecked(false);
    };
    if (chkCastiObce->isChecked() && AComboBoxCObce->currentIndex() < 0)
        untick(chkCastiObce, {AComboBoxCObce});
    if (chkSupisne->isChecked() && EditDadozCisDomu_Od->text().trimmed().isEmpty()
        && EditDadozCisDomu_Do->text().trimmed().isEmpty())
        untick(chkSupisne, {EditDadozCisDomu_Od, EditDadozCisDomu_Do});
    if (chkUlice->isChecked() && AComboBoxNazUlica->currentIndex() < 0)
        untick(chkUlice, {AComboBoxNazUlica});
    if (chkOrient->isChecked() && EditDadozCisOrien_Od->text().trimmed().isEmpty()
        && EditDadozCisOrien_Do->text().trimmed().isEmpty())
        untick(chkOrient, {EditDadozCisOrien_Od, EditDadozCisOrien_Do});
}

// Returns true when either bound is blank or to >= from. For example, "10" to "5" fails and "5" to
// "" passes.
bool AddressFilterFrame::interval(const TAEdit *from, const TAEdit *to)
{
    const QString a = from->text().trimmed(), b = to->text().trimmed();
    return a.isEmpty() || b.isEmpty() || b.toInt() >= a.toInt();
}

bool AddressFilterFrame::check(const QString &otherMunicipality)
{
    // A blank or disabled cadastral edit passes without the KatUzCheck test.
    if (chkKataster->isChecked() && EditDadozKUId->isEnabled() && !EditDadozKUId->text().trimmed().isEmpty()
        && !KatUzCheck::test(window(), EditDadozKUId, otherMunicipality))
        return false;
    if (chkSupisne->isChecked() && !interval(EditDadozCisDomu_Od, EditDadozCisDomu_Do)) {
        EditDadozCisDomu_Od->setFocus();
        DialogService::instance().error(window(), tr("Chyba"), tr("Zle nastavený interval pre súpisné čísla"));
        EditDadozCisDomu_Od->setFocus();
        return false;
    }
    if (chkOrient->isChecked() && !interval(EditDadozCisOrien_Od, EditDadozCisOrien_Do)) {
        EditDadozCisOrien_Od->setFocus();
        DialogService::instance().error(window(), tr("Chyba"), tr("Zle nastavený interval pre orientačné čísla"));
        EditDadozCisOrien_Od->setFocus();
        return false;
    }
    return true;
}

QStringList AddressFilterFrame::conditions(QVariantMap &bound) const
{
    QStringList out;
    // A ticked list with no choice adds nothing. The chosen item's trimmed text is compared, not
    // its code.
    if (chkCastiObce->isChecked() && AComboBoxCObce->currentIndex() >= 0) {
        out << QStringLiteral("lindar_txt(NazCObce) = :fNazCObce");
        bound.insert(QStringLiteral(":fNazCObce"), AComboBoxCObce->currentText().trimmed());
    }
    if (chkKataster->isChecked() && !EditDadozKUId->text().trimmed().isEmpty()) {
        out << QStringLiteral("lindar_txt(IdKU) = :fIdKU");
        bound.insert(QStringLiteral(":fIdKU"), EditDadozKUId->text().trimmed());
    }
    if (chkSupisne->isChecked())
        numberCondition(QStringLiteral("CisDomu"), EditDadozCisDomu_Od, EditDadozCisDomu_Do, QStringLiteral("fCisDomu"), out, bound);
    if (chkUlice->isChecked() && AComboBoxNazUlica->currentIndex() >= 0) {
        out << QStringLiteral("lindar_txt(NazUlica) = :fNazUlica");
        bound.insert(QStringLiteral(":fNazUlica"), AComboBoxNazUlica->currentText().trimmed());
    }
    // The orientation interval counts only while its box is enabled, which boxToggled ties to the
    // street box.
    if (chkOrient->isChecked() && chkOrient->isEnabled())
        numberCondition(QStringLiteral("CisOrien"), EditDadozCisOrien_Od, EditDadozCisOrien_Do, QStringLiteral("fCisOrien"), out, bound);
    // A ticked flat box with a blank edit adds a condition on the empty text.
    if (chkByt->isChecked()) {
        out << QStringLiteral("lindar_txt(CisByt) = :fCisByt");
        bound.insert(QStringLiteral(":fCisByt"), EditDadozCisByt->text().trimmed());
    }
    return out;
}

void AddressFilterFrame::EditDadozKUIdButtonClick()
{
    // The code goes through fDM->Current_KU: it is seeded with the typed text and read back only
    // when the picker returns true.
    fDM->Current_KU = EditDadozKUId->text().trimmed();
    if (!TerritorialPickers::pickKatUz(window(), QStringLiteral("fCastiObceDetail")))
        return;
    EditDadozKUId->setText(fDM->Current_KU);
    EditDadozKUId->setFocus();
    // Sends a Return press to the edit, as when the clerk confirms the code by keyboard.
    ZqFunctions::StlacKlavesy(Qt::Key_Return, 1, EditDadozKUId);
}
