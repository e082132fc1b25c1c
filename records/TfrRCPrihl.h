#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class TAComboBox;
class TEditDadoz;
class TfrRCDadoz;

// The birth number of the registration wizards' person block: the number with its birth date,
// the sex and the age derived from it, and a picker button on RC1 that chooses a person from the
// residents list (shown only while the program installed that list, see BirthNumberPicker).
//
// Signals: rc1Left() after the frame set the date and the sex; groupLeft() when the focus leaves
// GroupBoxRC; datNarChanged(); changed().
class TfrRCPrihl : public QWidget
{
    Q_OBJECT
public:
    explicit TfrRCPrihl(QWidget *parent = nullptr);

    QGroupBox *GroupBoxRC = nullptr;
    TfrRCDadoz *frRC1 = nullptr;
    QLabel *lblVek = nullptr;
    TEditDadoz *EditDadozVek = nullptr;
    QLabel *LabelPohlavie = nullptr;
    TAComboBox *AComboBoxPohlavie = nullptr;

    void frRC1EditDadozRC1Exit();
    void AComboBoxPohlavieChange();
    void frRC1EditDadozDatNarChange();
    void frRC1EditDadozRC1ClickButton();
    void VycistitPolia();

    // "M", "Z" or '' by the sex chosen.
    QString pohlavie() const;

Q_SIGNALS:
    void rc1Left();
    void groupLeft();
    void datNarChanged();
    void changed();

private:
    void buildUi();
    void SetPohlavie();
    void SetVek();
};
