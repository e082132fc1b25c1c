#pragma once

#include <QGroupBox>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

class QCheckBox;
class TAComboBox;
class TAEdit;

// The address options of the house lists and the population list: part of the municipality,
// cadastral area, house-number interval, street, orientation-number interval and flat, each a
// check box with its inputs. A ticked box shows a bold caption and enabled white inputs; an
// unticked list remembers its choice and shows none; the orientation numbers need the street.
// The ticked options become SQL conditions with named placeholders over the columns the
// population-list views share (NazCObce, IdKU, CisDomu, NazUlica, CisOrien, CisByt); no typed
// value ever becomes SQL text.
class AddressFilterFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit AddressFilterFrame(QWidget *parent = nullptr);

    QCheckBox *chkCastiObce;
    TAComboBox *AComboBoxCObce;
    QCheckBox *chkSupisne;
    TAEdit *EditDadozCisDomu_Od;
    TAEdit *EditDadozCisDomu_Do;
    QCheckBox *chkUlice;
    TAComboBox *AComboBoxNazUlica;
    QCheckBox *chkOrient;
    TAEdit *EditDadozCisOrien_Od;
    TAEdit *EditDadozCisOrien_Do;
    QCheckBox *chkByt;
    TAEdit *EditDadozCisByt;
    QCheckBox *chkKataster;
    TAEdit *EditDadozKUId;

    // Fills the part and street lists from the register, choosing the given codes.
    void fillLists(const QString &idCObce, const QString &idUlica);
    // Brings every box's look and its inputs' state in line with its tick.
    void applyStates();
    // Ticks a box the way the clerk does: its look follows and its first input takes the focus
    // (as after a click on the box).
    void tick(QCheckBox *box);
    // Unticks the options without a value: no part or street chosen, both bounds of an interval
    // blank (the focus first goes to the box when one of its edits has it).
    void untickEmpty();
    // The checks of the ticked options, stopping at the first failure, which shows its message:
    // the cadastral area (otherMunicipality words an area of another municipality), then the
    // house-number and the orientation-number intervals.
    bool check(const QString &otherMunicipality);
    // The conditions of the ticked options, each with its bound values added to 'bound'.
    QStringList conditions(QVariantMap &bound) const;
    // The cadastral-area button: the municipality's areas to pick from.
    void EditDadozKUIdButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void boxToggled(QCheckBox *box, bool on);
    QList<QWidget *> inputsOf(QCheckBox *box) const;
    static void paintInput(QWidget *input, bool on);
    static bool interval(const TAEdit *from, const TAEdit *to);

    QMap<QCheckBox *, int> m_remembered;   // the list's choice while its box is unticked
};
