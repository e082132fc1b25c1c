#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QVariant;
class ReportData;
class TEditDadoz;

// "Žiadosť": the application of a citizen of another EU member state to be entered into the
// voters' list for the European Parliament, printed from "REPORT\ziadost-EP.pts" for one
// foreigner. The clerk types the identification number and the address in the home state; both
// go to the print only and are never stored.
class TfZiadostEP : public QDialog
{
    Q_OBJECT
public:
    explicit TfZiadostEP(QWidget *parent = nullptr);

    static QString templateName() { return QStringLiteral("REPORT\\ziadost-EP.pts"); }
    // The foreigner's row for the print (:RC1, :RC2 bound).
    static QString dataSql();
    // Reads the foreigner's row and shows the dialog captioned with his name. A failure shows
    // "Chybný príkaz:" with the statement.
    static void otvor(QWidget *owner, const QString &rc1, const QString &rc2, const QString &prMeno);

    QLabel *Label1, *Label2, *Label3;
    TEditDadoz *EditDadozId;
    TEditDadoz *EditDadozAdresaEU;
    QLabel *PanelPredloha;
    QPushButton *btnPreview;
    QToolButton *btnSablona;
    QAction *mnuUpravaSablony;
    QAction *mnuOriginal;

    // The row the print shows; set before the dialog is shown.
    std::shared_ptr<ReportData> data;

    // The report's parameters after the two standard ones.
    QStringList parametre() const;
    // Prepares the report object: template, data and parameters.
    void priprav();
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString value(const char *field) const;
    bool m_busy = false;
};
