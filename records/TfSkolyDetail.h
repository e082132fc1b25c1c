#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TAComboBox;
class TEditDadoz;
class TfrDatum;

// One record of a pupil's compulsory school attendance: from which date, what kind (attendance,
// early admission, postponement, exemption) and, for attendance and early admission, the school
// from the code list or typed by hand. Saved with one MERGE keyed by the pupil and the date the
// record had when the dialog opened, so the date can change; a record another user changed or
// deleted since the list read it is refused, and the dialog offers to read it again.
//
// The caller fills the public fields and controls, sets `editable` (false: everything read-only
// and no "&Uložiť"), computes the age with VypocitajVekZiaka() and shows the dialog modally. Any
// way the dialog closes gives QDialog::Accepted.
class TfSkolyDetail : public QDialog
{
    Q_OBJECT
public:
    explicit TfSkolyDetail(QWidget *parent = nullptr);

    TfrDatum *frDatumObdOd = nullptr;
    TEditDadoz *EditDadozZiak = nullptr;
    TEditDadoz *EditDadozDatNar = nullptr;
    TEditDadoz *EditDadozVek = nullptr;
    TAComboBox *AComboBoxDruh = nullptr;
    QWidget *PanelPodRucne = nullptr;
    TAComboBox *AComboBoxRucne = nullptr;
    QWidget *PanelPodKodSko = nullptr;
    QLabel *LabelKodSko = nullptr;
    TEditDadoz *EditDadozKodSko = nullptr;
    QWidget *PanelPodSkola = nullptr;
    QStackedWidget *NoteBookSkola = nullptr;
    QPlainTextEdit *MemoNazovC = nullptr;
    TEditDadoz *EditDadozUlicaC = nullptr;
    TEditDadoz *EditDadozObecC = nullptr;
    TEditDadoz *EditDadozPSCC = nullptr;
    TEditDadoz *EditDadozNazovR = nullptr;
    QCheckBox *chkZahr = nullptr;
    TEditDadoz *EditDadozUlicaR = nullptr;
    TEditDadoz *EditDadozObecR = nullptr;
    TEditDadoz *EditDadozPSCR = nullptr;
    QWidget *PanelPodStatR = nullptr;
    TEditDadoz *EditDadozStatR = nullptr;
    TEditDadoz *EditDadozPoznamka = nullptr;
    QPushButton *btnUloz = nullptr;
    QPushButton *btnKoniec = nullptr;

    QString ZiakRC1, ZiakRC2;
    QString ObdOd_Open;          // the record's date when it opened; empty for a new record
    QString RowVer;              // the record's version as read (RowVersion); the save refuses a changed record
    bool Dotaz = false;          // changed and not saved
    bool isValid = false;
    QString EditString;
    int Current_druh = -1;
    int Current_rucne = -1;
    QString Current_KodSko;
    QString Current_Stat;
    bool editable = true;

    // Fills the controls from a stored record: the fields of the pupil's list (ObdOd, Druh, Rucne,
    // KodSko, Nazov, Obec, Ulica, PSC, Stat, Zahr, Poznamka and the version row_ver).
    void nacitajZaznam(const std::function<QVariant(const QString &)> &field);
    // What happens when the dialog is shown; tests call it through show().
    void FormShow();
    void VypocitajVekZiaka();
    void AComboBoxDruhChange();
    void AComboBoxRucneChange();
    void chkZahrClick();
    void PanelPodKodSkoEnterExit();
    void EditDadozKodSkoExit();
    bool TestDatum();
    bool TestKodSko();
    bool TestNazovR();
    bool TestObecR();
    bool TestStatR();
    bool TestDruhAVek();
    bool KontrolaZaznamu();
    bool UlozZaznam();
    bool FormCloseQuery();
    void btnUlozClick();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void NastavDruh();
    void NastavKod();
    void NastavSkolu();
    void NacitajSkolu();
    void zmena();
    void nacitajZnova();
    bool duplicitny();
    bool kodExistuje(const QString &kod);
    bool fail(const QString &message, QWidget *field, bool warning = false);
    void dbError(const std::exception &error);
    void pickKod();
    void pickObec();
    void pickStat();

    bool m_shown = false;
    bool m_loading = true;
    QString m_kodNaVstupe;
};
