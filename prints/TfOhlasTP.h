#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class ReportData;
class TfrDatum;

// "Tlač ohlasovacích lístkov": the registration and deregistration slips, the notices to the
// central register, the residence confirmation and the Obyv 5-12 report of one person's stay.
// The caller puts the birth number into fDM->Current_RC1/Current_RC2, sets DruhPob (and DatPrihl
// for an archived stay) and shows the form modally; open() does all of it. Without exactly one
// row of the stay the form says so and closes as soon as it is shown.
class TfOhlasTP : public QDialog
{
    Q_OBJECT
public:
    explicit TfOhlasTP(QWidget *parent = nullptr);

    // The one entry of the callers: the person, the kind of stay ("TP", "PP", "ZP", "VyradTP",
    // "VyradPP", "VyradZP", "VyradUM") and, for "VyradTP/PP/ZP", the stay's registration date.
    static void open(QWidget *owner, const QString &rc1, const QString &rc2, const QString &druhPob,
                     const QDate &datPrihl = {});

    QString DruhPob;
    QDate DatPrihl;
    QString TPP;   // "TP" or "PP": the family of the stay, set when the form is shown

    enum Tab { PrihlTP, PrihlPP, OdhlTP, CivanTP, CivanPP, Potvrd, Obyv512, TabCount };

    // One tab's controls; the dated tabs also carry the date group.
    struct Sheet
    {
        QWidget *page = nullptr;
        QGroupBox *rg = nullptr;                         // "Výber tlačiva"
        std::array<QRadioButton *, 2> rb{};              // whole form / data only
        QLabel *panel = nullptr;                         // the template the tab prints
        QGroupBox *dateGroup = nullptr;                  // "Dátum na tlačive"
        QRadioButton *rbDatPrihl = nullptr, *rbDnes = nullptr, *rbInyDatum = nullptr;
        TfrDatum *frDatum = nullptr;
    };

    QTabWidget *pgcTlacOhlas = nullptr;
    std::array<Sheet, TabCount> sheets;
    TfrDatum *frDatumPotvrd = nullptr;                   // "Dňa"
    QPlainTextEdit *MemoPotvrd = nullptr;
    QCheckBox *chkRC = nullptr;                          // "Zobraziť rodné číslo"
    QPushButton *btnPreview = nullptr;                   // "&Tlačivo /ukážka/"
    QToolButton *btnSablona = nullptr;                   // "&Predloha"
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;

    static QString sectionName(int tab);                 // Lindar.ini section of a tab
    static QString sqlFor(const QString &druhPob);       // empty for an unknown kind
    static QString helpKeywordFor(const QString &druhPob);
    // The confirmation's template pair by its date text: "potvrd" before 1 March 2020.
    static QString potvrdBase(const QString &dateText);

    QString helpKeyword() const { return m_helpKeyword; }
    bool isTabShown(int tab) const;
    int pozadie(int tab) const;
    void setPozadie(int tab, int index);                 // also writes the template panel
    bool closeRequested() const { return m_closeRequest; }
    std::shared_ptr<ReportData> data() const { return m_data; }

    bool UkazQuery();
    bool tsObyvByDate() const;
    void VyberPredlohuPotvrd();
    void NastavPredlohu();
    QStringList NastavParametre() const;
    void PripravSestavu();
    void btnUkazkaClick();
    void btnSablonaClick();
    void mnuOriginalClick();
    void rbDatPrihlClick(int tab);
    void rbDnesClick(int tab);
    void rbInyDatumClick(int tab);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    Sheet &addSheet(int tab, const QString &caption, bool dated);
    void NastavZalozky();
    void tabShown(int tab);
    void OtvorIniOnFormShow();
    void UlozIniOnFormClose();
    void lockDate(TfrDatum *frame, const QString &text);
    QVariant field(const QString &name) const;
    QString text(const QString &name) const;
    bool flag(const QString &name) const;
    template <typename Action> void guarded(Action action);

    std::shared_ptr<ReportData> m_data;
    QString m_helpKeyword;
    bool m_closeRequest = false;
    bool m_busy = false;
    bool m_shown = false;
};
