#pragma once

#include "EventWizard.h"

#include <QSqlQuery>
#include <QString>

class QCheckBox;
class QLabel;
class TRadioGroup;
class TfrDatum;
class TfrRodicia;

// "Zmena rodinného stavu": a marriage or a divorce reported to the office. It takes the birth
// numbers of the husband (frRodicia1) and the wife (frRodicia2), fills them from the register,
// warns about marital states that do not fit, and writes the new marital state, its date and the
// spouse data of each spouse who has a card in Osoby with sp_RA_Sobas_Rozvod. Both spouses are
// written in one transaction: either both cards change or neither.
//
// Callers that start on the person page set rgDovodZmeny, JvWizardSobasRozvod's page 1, call
// ZabudniRC(), fill the frame of the person's sex and call that frame's exit handler
// (frRodicia1EditDadozRCExit or frRodicia2EditDadozRCExit), then switch the default buttons off.
class TfSobasRozvod : public EventWizard
{
    Q_OBJECT
public:
    explicit TfSobasRozvod(QWidget *parent = nullptr);

    WizardBase *const JvWizardSobasRozvod = this;

    QWidget *JvWizardUvod = nullptr;
    QWidget *JvWzrdIntrPageRCMeno = nullptr;
    QWidget *JvWzrdIntrPageKoniec = nullptr;

    TRadioGroup *rgDovodZmeny = nullptr;   // 0 marriage, 1 divorce
    TfrRodicia *frRodicia1 = nullptr;      // the man
    TfrRodicia *frRodicia2 = nullptr;      // the woman
    TfrDatum *frDatum1 = nullptr;
    QCheckBox *chkClearManzMeno = nullptr;
    QLabel *LabelZaverPopis_M = nullptr;
    QLabel *LabelZaverPopis_Z = nullptr;

    // Forgets the birth numbers last loaded into the frames, so the next exit loads again.
    void ZabudniRC();
    // Leaving a birth-number edit of the man's or the woman's frame.
    void frRodicia1EditDadozRCExit();
    void frRodicia2EditDadozRCExit();

protected:
    bool nextRequested(int index) override;
    void clearPage(int index) override;

private:
    // What the last look-up of a frame found: the person's state and sex and the recorded spouse.
    struct Nalez
    {
        QString RodStav, Pohlavie;
        QString ManzRC1, ManzRC2, ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa;
    };

    bool isRozvod() const;
    QString stavText() const;
    void enterPersonPage();
    void rcEntered(int frame);
    void rcExit(int frame);
    void lookUp(int frame);
    bool checkSex(int frame, bool showAtEdit);
    bool checkFrame(int frame);
    bool checkDate();
    bool zapis();
    TfrRodicia *frame(int index) const;

    QString m_remembered[2];   // "RC1/RC2" last entered or loaded, per frame
    Nalez m_nalez[2];
};
