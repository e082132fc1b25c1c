#pragma once

#include "TlacZoznam.h"

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class ReportData;
class RowSetData;
class TAComboBox;

// "Hlásenie o sťahovaní /Obyv 5-12/": the reportable moves of a year (or of one of its months);
// prints the report for the ticked people (or the current one), the monthly recapitulation of a
// whole year, or a plain listing of the rows shown.
class TfTlacObyv : public TlacZoznam
{
    Q_OBJECT
public:
    explicit TfTlacObyv(QWidget *parent = nullptr);
    // From the main menu: the office's settings (the first reporting year) read again first.
    static void showFromMenu(QAction *reopenItem = nullptr);

    TAComboBox *AComboBoxRok = nullptr;       // "Rok"
    QCheckBox *chkMes = nullptr;              // "Mesiac"
    TAComboBox *AComboBoxMesiac = nullptr;
    QGroupBox *GroupBoxZostava = nullptr;
    QRadioButton *rbHlasenie = nullptr;       // "Hlásenie o sťahovaní /Obyv 5-12/"
    QRadioButton *rbRekapitulacia = nullptr;  // "Rekapitulácia hlásení"
    QRadioButton *rbOpis = nullptr;           // "Opis"
    QGroupBox *GroupBoxTlacivo = nullptr;
    QRadioButton *rbCistyPapier = nullptr;    // "Tlačiť na čistý papier aj s pozadím"
    QRadioButton *rbOriginalTlacivo = nullptr;  // "Tlačiť len údaje (originálne tlačivo)"
    QLabel *PanelRepObyv512 = nullptr;        // the template panel

    // The years offered: this year down to the first reporting year (not a number: this year
    // only; a later one: that year alone).
    static QStringList roky(const QString &obyv512Od, const QDate &dnes);
    // The months of a year: "01" to "12", of this year (or a later one) up to this month.
    static QStringList mesiace(int rok, const QDate &dnes);
    static QString mesiacNazov(int index);    // "Január" ... "December"
    // The covering sentence of the recapitulation (parameter 13).
    static QString sprievodnaVeta(const QString &statut, const QString &nazov, const QString &rok);
    // The report's columns, in their order.
    static QStringList stlpceHlasenia();
    // The list's statement over v_TlacObyv512_All (:Rok, and :Mesiac with a month).
    static QString zoznamSql(bool mesiac);

    void AComboBoxRokChange();
    void AComboBoxMesiacChange();
    void chkMesClick();
    void ZapniVypni_rb();
    bool PripravSestavu() override;

protected:
    void nastavQuery() override;
    bool otvorKartu(int row) override;
    bool prazdnaTlacPovolena() const override;
    bool nahladBezRiadkov() const override { return true; }
    void showEvent(QShowEvent *event) override;
    void zapisNastavenia(IniFile &ini) const override;

private:
    void naplnMesiace();
    void mesacnyStav();
    bool mesiacZvoleny() const;
    std::shared_ptr<RowSetData> riadkyHlasenia() const;
    std::shared_ptr<RowSetData> rekapitulacia() const;

    int m_mesiac = 0;          // the remembered month (1-12), 0 when none
    QString m_zvolenyMesiac;   // the month the list shows
    bool m_shown = false;
};
