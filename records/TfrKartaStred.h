#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class TAComboBox;
class TfrRCDadoz;

// The birth number with the sex, nationality and marital status, as the cards show them. The sex
// follows the number; a choice by hand stays only while RC1 is empty.
class TfrKartaStred : public QWidget
{
    Q_OBJECT
public:
    explicit TfrKartaStred(QWidget *parent = nullptr);

    TfrRCDadoz *frRCDadoz1 = nullptr;
    QLabel *LabelPohlavie = nullptr, *LabelNarodnost = nullptr, *LabelRodStav = nullptr;
    TAComboBox *AComboBoxPohlavie = nullptr;
    TAComboBox *AComboBoxNarodnost = nullptr;
    TAComboBox *AComboBoxRodStav = nullptr;
    QString EditString;   // the nationality on entering its combo

    void frRCDadoz1EditDadozRC1Exit();
    void AComboBoxPohlavieChange();
    void SetPohlavie();

Q_SIGNALS:
    void rc1Left();
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
