#pragma once

#include "SaveCloseDialog.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TAComboBox;
class TEditDadoz;

// "Základné nastavenie": the program's switches kept by the main window, the municipality's
// parameters in the office row OcU, the stamp and signature pictures, and the database connection
// for information. Without the edit right the dialog is read-only.
class TfoObci : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TfoObci(QWidget *parent = nullptr);

    // F1 opens the help page of this keyword.
    static QString helpKeyword() { return QStringLiteral("Základné nastavenie"); }

    QTabWidget *pgcNastavenia;
    QWidget *tsParams;
    QWidget *tsObci;
    QWidget *tsSkola;
    QWidget *tsAds;
    QWidget *pnlParams;
    QWidget *pnlObci;
    QWidget *pnlSkola;

    QCheckBox *CheckBoxKalendar;
    QCheckBox *CheckBoxSablony;
    TEditDadoz *EditDadozRokObyv512;
    TEditDadoz *EditDadozRokObyvDeti;
    TAComboBox *AComboBoxOkrskyDef;
    QCheckBox *CheckBoxMensiny;
    QCheckBox *CheckBoxByt;
    QCheckBox *CheckBoxZaloha;

    TEditDadoz *EditDadozIdObce;
    TEditDadoz *EditDadozNazovSk;
    TEditDadoz *EditDadozICO;
    TEditDadoz *EditDadozVelkObce;
    TEditDadoz *EditDadozIdOkres;
    TEditDadoz *EditDadozNazOkres;
    TEditDadoz *EditDadozIdKraj;
    TEditDadoz *EditDadozNazKraj;
    TEditDadoz *EditDadozNazovSkSklon;
    QPushButton *btnPeciatka;
    QGroupBox *GroupBoxObecMen;
    TEditDadoz *EditDadozObecMen;
    TEditDadoz *EditDadozObecMenSklon;
    QGroupBox *GroupBoxStarosta;
    TEditDadoz *EditDadozStarosta;
    QPushButton *btnPopdpis;

    QCheckBox *CheckBoxSkolyPriorita;
    TEditDadoz *EditDadozKodSkoZ;
    QLabel *LabelNazSkoZ;
    TAComboBox *AComboBoxTvarNazov;
    QCheckBox *CheckBoxSkoCudzB;

    TEditDadoz *EditDadozDataPath;
    QLabel *LabelAdsConnection;
    QLabel *LabelAdsVersion;

    QPushButton *btnUloz;
    QPushButton *btnKoniec;

    // Fills the controls from the data module's municipality parameters (read them first with
    // GetObecSpolParams), keeping the version of the office record they were read with: the save
    // is refused when another user changed the record since.
    void NaplnZDataModulu();
    // The server's version and kind; a failure shows "???" and throws DbException.
    void NaplnAdsInfo();

    // The checks run before saving; each failure shows its message at the field and returns false.
    bool TestRokObyv512();
    bool TestRokObyvDeti();
    bool TestKodSkoly();
    bool TestDataPath();
    // The school's name, municipality and street for the label; '' when the code is not listed.
    QString NazovSkoly(const QString &kod);
    // Whether the code is in the school list.
    bool SkolaExistuje(const QString &kod);
    void KodSkolyExit(bool byTab);
    void btnPeciatkaClick();
    void btnPopdpisClick();
    void VyberSkolu();

protected:
    void showEvent(QShowEvent *event) override;
    bool saveRecord() override;

private:
    void buildUi();
    void watch(TEditDadoz *edit);
    void watch(QCheckBox *box);
    void watch(TAComboBox *combo);
    void refreshMensiny();
    void refreshSkolaLabel();
    bool rokChyba(TEditDadoz *edit, const QString &message);

    QString m_entryText;
    int m_comboEntry = -1;
    bool m_filling = false;
    QString m_rowVer;   // of the office record OcU as filled
    // The clerk's "read again" after a refused save.
    void reload();
};

// The main menu's "Parametre" → basic settings: re-reads the municipality's parameters, opens the
// dialog modally and refreshes the main window afterwards.
void ShowZakladneNastavenie(QWidget *owner);
