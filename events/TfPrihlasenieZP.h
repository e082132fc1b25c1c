#pragma once

#include "EventWizard.h"

class QLabel;
class QPushButton;
class TfrAdresaPred;
class TfrDatumZP;
class TfrRichEditButtons;
class TfrRodicia;

// "Prihlásenie" of a stay abroad: a citizen with permanent residence in the municipality reports
// a stay abroad of more than 90 days (state, place, expected period) with an internal note. One
// data page, the notes page on which "&Uložiť" writes the stay through sp_RA_ZP (the person's
// record stays untouched), and the end page with the card and the slips.
//
// Opened from the main menu nothing is set. The residents list's "Prihlásenie" on the stays abroad
// sets JvWizardPrihl->setCurrentIndex(1) and TfDM::Current_RC1/Current_RC2 only.
class TfPrihlasenieZP : public EventWizard
{
    Q_OBJECT
public:
    explicit TfPrihlasenieZP(QWidget *parent = nullptr);

    WizardBase *const JvWizardPrihl = this;

    QWidget *JvWizardUvod = nullptr;
    QWidget *JvWzrdIntrPageRCMeno = nullptr;
    QWidget *JvWizardPozn = nullptr;
    QWidget *JvWzrdIntrPageKoniec = nullptr;

    QLabel *LabelZakon = nullptr;
    TfrRodicia *frRodicia1 = nullptr;            // "Občan"
    TfrAdresaPred *frAdresaPred1 = nullptr;      // place and state of the stay
    TfrDatumZP *frDatumZP1 = nullptr;
    TfrRichEditButtons *frRichEditButtons = nullptr;

    QLabel *LabelVysledok = nullptr;
    QPushButton *btnKarta = nullptr;             // "Zobraziť kartu ZP"
    QPushButton *btnPrihlTP = nullptr;           // "Tlačivá"

    // The checks of the data page; true: the page may be left.
    bool JvWzrdIntrPageRCMenoNextButtonClick();
    // The write; true on success.
    bool JvWizardPoznNextButtonClick();
    void btnKartaClick();
    void btnPrihlTPClick();

protected:
    bool nextRequested(int page) override;
    void clearPage(int index) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildWelcome();
    QWidget *buildData();
    QWidget *buildEnd();
    QString celeMeno() const;
    QString rc1() const;
    QString rc2() const;
    bool refuse(const QString &message);

    bool m_shown = false;
};
