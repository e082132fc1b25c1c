#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class ReportData;
class TEditDadoz;
class TfrAdresa;
class TfrDatum;

// "Potvrdenie pre ÚPSVaR": the list of everyone with permanent or temporary residence at one
// address, under the office's letterhead, for the labour office. Opened with a person (From "TP"
// or "PP" and the birth number) the address of that person's stay is filled in.
class TfUPSVaR : public QDialog
{
    Q_OBJECT
public:
    explicit TfUPSVaR(QWidget *parent = nullptr);

    // The one entry of the callers: from a residents list with the list's kind ("TP" or "PP") and
    // the current row's birth number, or from the main menu with all three empty.
    static void open(QWidget *owner, const QString &from = {}, const QString &rc1 = {}, const QString &rc2 = {});

    QString From, RC1, RC2;
    QString IdCObce, Cast_obce, IdUlica, Ulica;

    QGroupBox *GroupBoxParametre = nullptr;     // "Parametre"
    TEditDadoz *EditDadoz_cPotvrd = nullptr;    // "Poradové číslo potvrdenia"
    TfrDatum *frDatum1 = nullptr;               // "Dňa:"
    TEditDadoz *EditDadozMeno = nullptr;        // "Potvrdenie vydal(a)"
    TfrAdresa *frAdresa1 = nullptr;
    QLabel *PanelPredloha = nullptr;
    QToolButton *btnSablona = nullptr;          // "&Predloha"
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;          // "&Tlačivo /ukážka/"

    static QString templateName() { return QStringLiteral("REPORT\\domove-potvrd.pts"); }
    // The statement over v_TlacZozn_TPP with its six bound address values.
    static QString zoznamSql();
    QVariantMap zoznamValues() const;

    // Parameters, checks and the list; false when a check failed or the list could not be read.
    bool PripravSestavu();
    bool OverVstupy();
    void NacitajTP();
    void NacitajPPAdresu();
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();
    std::shared_ptr<ReportData> data() const { return m_data; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    bool OtvorZoznam();
    void fillLists(bool selectFirstPart);
    struct Stay;
    void showStay(const Stay &stay);
    template <typename Read> void readStay(Read read);
    template <typename Action> void guarded(Action action);

    std::shared_ptr<ReportData> m_data;
    bool m_busy = false;
    bool m_shown = false;
};
