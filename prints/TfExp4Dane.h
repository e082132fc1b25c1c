#pragma once

#include "TaxLinkFiles.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TEditDadoz;
class TfrDatum;

// "Export údajov do Tarvo - Fiskor (DOS)": writes the four link files of the local-tax program
// into a folder (Obyvatel.xml, Deti08.xml, VyradTP.xml, VyradUM.xml). Opened from the main menu
// with no member set; the form stays open after a run, "Koniec" closes it. The folder and the
// departures box are kept in [Exp4Dane] of Lindar.ini, read when shown and written when closed.
class TfExp4Dane : public QDialog
{
    Q_OBJECT
public:
    explicit TfExp4Dane(QWidget *parent = nullptr);

    static QString helpKeyword() { return QStringLiteral("Prepojenie na Fiskor"); }

    QLabel *LabelPath = nullptr;
    TEditDadoz *EditDadozPath = nullptr;      // read-only; its button picks the folder
    QGroupBox *PanelOdkl = nullptr;           // "Odkladacia evidencia"
    QCheckBox *CheckBoxOdst = nullptr;        // write the departures into VyradTP.xml
    TfrDatum *frDatum1 = nullptr;             // departures on or after this date
    QPushButton *btnOK = nullptr;
    QPushButton *btnKoniec = nullptr;

    void load();                              // settings into the controls (also done when shown)
    void btnOKClick();
    void EditDadozPathClickButton();
    void frDatum1LabelDatumClick();
    void CheckBoxOdstClick();                 // the date is editable only while the box is ticked

    // One calendar month before the day (31 March gives the last day of February).
    static QDate defaultOdDatum(const QDate &today);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    bool dataFile(const QString &path, const TaxLinkFiles::Statement &statement);
    bool emptyFile(const QString &path);
    void fileInUse(const QString &path);
    void logAdd(const QString &text);
    void logEnd(const QString &text);

    bool m_loaded = false;
};
