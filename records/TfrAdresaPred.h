#pragma once

#include "RecordValues.h"

#include <QSqlQuery>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class TAComboBox;
class TEditDadoz;

// An address outside the municipality's register given as free text: the previous permanent
// residence, the permanent residence on a temporary-residence card, the new address after moving
// out, the place of a stay abroad. At home the municipality is checked against the code list (with
// pickers) and the state is the Slovak Republic; abroad the state comes from the list of UN states.
//
// Host interface: ReadOnly applied by TestReadOnly(); configureStayAbroad() for a stay abroad
// (only the place and the state, "Zahraničie" hidden and ticked); frAdresaPredTest() before saving;
// zahranicieClicked(); changed().
class TfrAdresaPred : public QWidget
{
    Q_OBJECT
public:
    explicit TfrAdresaPred(QWidget *parent = nullptr);

    QLabel *PopisPanel = nullptr;
    QCheckBox *CheckBoxZahr = nullptr;
    QGroupBox *GroupBoxAdresa = nullptr;
    QLabel *LabelNazUlica = nullptr, *LabelCisDomu = nullptr, *LabelCisOrien = nullptr, *LabelByt = nullptr,
           *LabelNazCObce = nullptr, *LabelObec = nullptr, *LabelPSC = nullptr, *LabelOkres = nullptr,
           *LabelStat = nullptr;
    TEditDadoz *EditDadozNazUlica = nullptr;
    TEditDadoz *EditDadozCisDomu = nullptr;
    TEditDadoz *EditDadozCisOrien = nullptr;
    TEditDadoz *EditDadozByt = nullptr;
    TEditDadoz *EditDadozNazCObce = nullptr;
    TEditDadoz *EditDadozObec = nullptr;
    TAComboBox *AComboBoxPSC = nullptr;
    TEditDadoz *EditDadozOkres = nullptr;
    TEditDadoz *EditDadozStat = nullptr;
    QSqlQuery TestAdsQuery;

    bool ReadOnly = false;

    void CheckBoxZahrKontrola();
    void CheckBoxZahrClick();
    void TestReadOnly();
    void configureStayAbroad();
    void GetPSCForObec(const QString &entryText);
    void AComboBoxPSCExit();
    bool TestObec(TEditDadoz *Sender, bool picker);
    void TestStat();
    void TestStatPobytuZahr();
    bool TestMiesto();
    bool EditDadozStatZahrTest();
    bool frAdresaPredTest();
    void EditDadozObecClickButton();
    void EditDadozOkresClickButton();
    void EditDadozStatClickButton();
    void VycistitPolia();

    TextAddress value() const;
    void setValue(const TextAddress &v);

Q_SIGNALS:
    void zahranicieClicked();
    void changed();

private:
    void buildUi();
    QList<TEditDadoz *> edits() const;
    void afterStatFound();
    bool fail(const QString &message, TEditDadoz *edit);
    bool dbFailed(const std::exception &error);
    // The municipality and district typed now, as the key of the postal code's owner.
    QString placeKey() const;
    // The code list's postal codes of the municipality now typed become the combo's items; with
    // none, a code given for another municipality is cleared.
    void followPlace(const QStringList &codes);

    QString m_pscPlace;   // the municipality (placeKey) the postal code was given for
};
