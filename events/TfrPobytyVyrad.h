#pragma once

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class TEditDadoz;

// The person's current stays in the municipality, shown while a deregistration wizard ends one of
// them: permanent residence, temporary residence and the stay abroad, each on its own tab with a
// button that opens the person's card for that kind.
//
// The host fills the edits, sets TP_Je, PP_Je, ZP_Je and calls NastavSheets(); it also sets
// TfDM::Current_RC1/Current_RC2 to the person shown. After a card button the host reads
// KartaZmenena to decide whether to read the person again. A host that wants to reload at once
// disconnects a button's clicked() from the frame and connects its own handler that calls
// UkazKartu.
class TfrPobytyVyrad : public QWidget
{
    Q_OBJECT
public:
    explicit TfrPobytyVyrad(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;
    QLabel *LabelPanel1 = nullptr;   // the panel's caption, seen when no tab is
    QTabWidget *pgcPobyty = nullptr;
    QWidget *tsTP = nullptr;
    QWidget *tsPP = nullptr;
    QWidget *tsZP = nullptr;

    TEditDadoz *EditDadozObecCObce_TP = nullptr;
    TEditDadoz *EditDadozCisDomu_TP = nullptr;
    TEditDadoz *EditDadozUlicaCOr_TP = nullptr;
    QPushButton *btnKartaTP = nullptr;

    TEditDadoz *EditDadozObecCObce_PP = nullptr;
    TEditDadoz *EditDadozCisDomu_PP = nullptr;
    TEditDadoz *EditDadozUlicaCOr_PP = nullptr;
    QPushButton *btnKartaPP = nullptr;

    TEditDadoz *EditDadozObec_ZP = nullptr;
    TEditDadoz *EditDadozStat_ZP = nullptr;
    QPushButton *btnKartaZP = nullptr;

    bool TP_Je = false;
    bool PP_Je = false;
    bool ZP_Je = false;
    QString Druh;   // free for the host
    // Set when the last card opened from here closed as changed.
    bool KartaZmenena = false;

    // Shows the tab of each kind the person has, or the panel's caption when there is none.
    void NastavSheets();
    // Opens the current person's card on the stay of the kind ("TP", "PP", "ZP"); nothing
    // happens while the current birth number is blank.
    void UkazKartu(const QString &kind);

    // The texts of the address tabs: the street line (street, orientation number and its letter),
    // the part of the municipality (the municipality when the part is blank), a house number.
    static QString ulicaCOr(const QString &ulica, const std::optional<int> &cisOrien, const QString &cisOrienZn);
    static QString obecCObce(const QString &cast, const QString &obec);
    static QString number(const std::optional<int> &value);

    void btnKartaTPClick();
    void btnKartaPPClick();
    void btnKartaZPClick();

private:
    QWidget *addresaTab(const QString &title, TEditDadoz *&obec, TEditDadoz *&cisDomu,
                        TEditDadoz *&ulica, QPushButton *&button, const QString &buttonText);
    TEditDadoz *readOnlyEdit(QWidget *parent, int maxLength);
};
