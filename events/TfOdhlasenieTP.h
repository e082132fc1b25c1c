#pragma once

#include "EventWizard.h"

#include <QString>

class QLabel;
class QPushButton;
class QStackedWidget;
class DeregistrationPerson;
class TEditDadoz;
class TRadioGroup;
class TfrAdresaPred;
class TfrDatum;
class TfrObyv512;
class TfrPobytyVyrad;
class TfrRodicia;

// "Odhlásenie": ends a person's permanent residence in the municipality, or takes the person out
// of the current register, for one of five reasons (rgOdhlTP): 0 moving out of the municipality
// (also abroad), 1 death, 2 cancellation of the permanent residence with registration without
// address, 3 release from Slovak citizenship, 4 adoption of a child. Each reason is written with
// one procedure call (sp_RA_OdhlasenieTP, sp_RA_Umrtie, sp_RA_ZrusenieTP, sp_RA_Obcianstvo,
// sp_RA_Adopcia).
//
// Callers that skip the welcome page set rgOdhlTP, JvWizardPrihl's page 1 and the birth number in
// frRodicia1's edits (for a move abroad also "Zahraničie", the place and the state of
// frAdresaPred1), then call UkazAdresy() and JvWizardUvodNextButtonClick(). Showing keeps all
// of it.
class TfOdhlasenieTP : public EventWizard
{
    Q_OBJECT
public:
    explicit TfOdhlasenieTP(QWidget *parent = nullptr);

    enum Dovod { StahZObce = 0, Umrtie = 1, ZrusenieTP = 2, Obcianstvo = 3, Adopcia = 4 };

    WizardBase *const JvWizardPrihl = this;

    QWidget *JvWizardUvod = nullptr;
    QWidget *JvWzrdIntrPageRCMeno = nullptr;
    QWidget *JvWzrdIntrPageAdresa = nullptr;
    QWidget *JvWzrdIntrPageDovod = nullptr;
    QWidget *JvWzrdIntrPageKoniec = nullptr;

    TRadioGroup *rgOdhlTP = nullptr;

    // Page 1.
    TfrRodicia *frRodicia1 = nullptr;
    QStackedWidget *pgcParams = nullptr;          // tabs without headers
    QWidget *tsStahZObce = nullptr, *tsUmrtie = nullptr, *tsObcianstvo = nullptr;
    TfrDatum *frDatumPrihl = nullptr;              // read-only, from the permanent residence
    TfrDatum *frDatumOdhl = nullptr;
    TfrDatum *frDatumNar = nullptr;                // read-only
    TfrDatum *frDatumUmr = nullptr;
    TEditDadoz *EditDadozVek = nullptr;
    TEditDadoz *EditDadozMiestoUmr = nullptr;
    TfrDatum *frDatumObcianstvo = nullptr;
    TfrPobytyVyrad *frPobytyVyrad1 = nullptr;

    TfrAdresaPred *frAdresaPred1 = nullptr;
    TfrObyv512 *frObyv1 = nullptr;

    // End page.
    QLabel *LabelZaverPopis = nullptr;
    QPushButton *btnPrihlTP = nullptr;             // "Tlačivá"

    // From the last reading of the person.
    bool jeTP = false;
    bool TP_Bez = false;

    // Handlers other forms call.
    void UkazAdresy();
    void JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop);

    // The checks and writes of the pages' Next (true: the page may be left).
    bool JvWzrdIntrPageRCMenoNextButtonClick();
    bool JvWzrdIntrPageAdresaNextButtonClick();
    bool JvWzrdIntrPageDovodNextButtonClick();

    void EditDadozRC1ClickButton();
    void btnKartaClick(const QString &kind);
    void btnPrihlTPClick();
    // Age in whole years to the death date (when before today) or to today.
    void VypocitajVek();

    int dovod() const;
    // "dd.MM.yyyy (ddd)" of today, then CR LF and the message.
    static QString dnesJeLen(const QString &message);

protected:
    bool nextRequested(int page) override;
    void clearPage(int index) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    QWidget *buildWelcome();
    QWidget *buildPerson();
    QWidget *buildEnd();
    void connectHooks();
    int page(QWidget *widget) const { return indexOf(widget); }

    void showReadError(const std::exception &error);
    void hideStays();
    void adresaCaption();
    void fillEnd();

    // The writes.
    bool writeOdhlasenie();
    bool writeSimple(const QString &prefix, const QString &suffix,
                     const std::function<void(QSqlDatabase)> &call);

    DeregistrationPerson *m_osoba = nullptr;
    QString m_loadedRC;       // the number last read by UkazAdresy
    bool m_shown = false;
};
