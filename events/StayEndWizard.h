#pragma once

#include "EventWizard.h"
#include "GridColumn.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class DeregistrationPerson;
class TRadioGroup;
class TfrButtons;
class TfrDatum;
class TfrPobytyVyrad;
class TfrRodicia;
class TfrSMDBGrid;

// The wizards that end a stay of a kind (a temporary residence, a residence abroad): for one
// person, whose current stay the clerk ends with an actual end date, or in bulk, for the persons
// the clerk ticks in the list of all such stays. Each ended stay is one procedure call, its own
// transaction: in bulk a refused or skipped person never undoes or stops the others; each log line
// ends with its own outcome, and the count "Počet vyradených kariet: n/m" and the rows left ticked
// tell who was not written.
//
// Pages: the welcome page with the way of ending (rgOdhl: 0 one person, 1 in bulk), the person
// page, the bulk page and the end page; the welcome page's Next (JvWizardUvodNextButtonClick)
// keeps only one of the two middle pages in the run.
//
// Callers that skip the welcome page set rgOdhl to 0, JvWizardPrihl's page 1, Current_RC1/
// Current_RC2 and the number in frRodicia1's edits, then call UkazAdresy() and
// JvWizardUvodNextButtonClick(). Showing keeps all of it.
class StayEndWizard : public EventWizard
{
    Q_OBJECT
public:
    WizardBase *const JvWizardPrihl = this;

    QWidget *JvWizardUvod = nullptr;
    QWidget *JvWzrdIntrPageRCMeno = nullptr;
    QWidget *JvWzrdIntrPageHromadne = nullptr;
    QWidget *JvWzrdIntrPageKoniec = nullptr;

    TRadioGroup *rgOdhl = nullptr;

    // One person.
    TfrRodicia *frRodicia1 = nullptr;
    TfrPobytyVyrad *ufrPobytyVyrad1 = nullptr;
    TfrDatum *frDatum1 = nullptr;          // the actual end of the stay
    QMenu *PopupMenuDatSkonc = nullptr;    // today and the expected end
    QAction *mnuDnes = nullptr;
    QAction *mnuDo = nullptr;

    // In bulk.
    QToolButton *btnSelectAll = nullptr;
    QToolButton *btnInvSelection = nullptr;
    QToolButton *btnUnselectAll = nullptr;
    QToolButton *btnEdit = nullptr;
    QCheckBox *chk1 = nullptr;             // "Len neplatné"
    TfrDatum *frDatum2 = nullptr;          // "Odhlásiť ku dňu"
    QCheckBox *chk2 = nullptr;             // "Použiť dátum aj pre neplatné"
    TfrSMDBGrid *frSMDBGrid1 = nullptr;
    TfrButtons *frButtons1 = nullptr;

    // End page.
    QLabel *LabelZaverPopis = nullptr;

    // The columns of the bulk list.
    enum Column { ColMeno = 0, ColRC = 1, ColTreti = 2, ColDo = 3, VisibleColumns = 4 };

    QString Triedit;               // the ORDER BY fields of the bulk list
    int TrieditId = ColMeno;       // the sort column
    int AdresaTrId = 0;            // 0..3: house number asc/desc, street asc/desc
    Qt::SortOrder SortType = Qt::AscendingOrder;
    int Pocet = 0;                 // persons written by the last write

    // Handlers other forms call.
    void UkazAdresy();
    void JvWizardUvodNextButtonClick(QObject *Sender, bool &Stop);

    // The writes of the two middle pages (true: the page may be left).
    bool JvWzrdIntrPageRCMenoNextButtonClick();
    bool JvWzrdIntrPageHromadneNextButtonClick();

    // The person page.
    void frRodicia1EditDadozRC1ClickButton();
    void btnKartaClick();
    void PopupMenuDatSkoncPopup();

    // The bulk page.
    void UkazHromadne();
    void NastavDatumHromadne();
    void NastavTlacidla();
    void frSMDBGrid1SMDBGridTitleClick(int column);
    void btnEditClick();
    void focusFind();              // F3 on the bulk page
    int markedCount() const;

    // What differs between the kinds of stay.
    struct Kind
    {
        QString druh;              // "PP", "ZP": the card, the picker and the log texts
        QString pickerCaption;
        QString welcomeTitle, welcomeSubtitle;
        QStringList ways;          // the items of rgOdhl
        QString personTitle;
        QString bulkTitle, bulkSubtitle;
        QString endTitle;
        QString endDateLabel;
        QString select;            // the bulk list without its filter
        QString startField;        // the row's start of the stay
        QString endField;          // the row's expected end
        QList<GridColumn> columns; // the four shown columns, then the hidden ones
        QString question;          // with %1 for the number of ticked rows
        bool addressCycle = false; // the third column sorts by house number or by street
        bool countsAlways = false; // one person: counts refreshed after a refused write too
    };

protected:
    StayEndWizard(const Kind &kind, QWidget *parent);

    // The host puts its period frame on the person page; start and end are its two dates.
    void setPeriod(QWidget *frame, TfrDatum *start, TfrDatum *end);
    // Reads the person's stay of the kind into the stays frame and the period (silent read);
    // a failure is shown and clears the stay's flag.
    virtual void NacitajPobyt(const QString &rc1, const QString &rc2) = 0;
    // One ending: the stay of the person ends on the date.
    struct Zapis
    {
        QString rc1, rc2;
        QDate datum;
        bool ajNepl = true;
    };
    virtual void zapis(QSqlDatabase db, const Zapis &z) const = 0;

    bool nextRequested(int page) override;
    void clearPage(int index) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showReadError(const std::exception &error);

    const Kind m_kind;
    TfrDatum *m_periodStart = nullptr;
    TfrDatum *m_periodEnd = nullptr;

private:
    void buildUi();
    QWidget *buildWelcome();
    QWidget *buildPerson();
    QWidget *buildBulk();
    QWidget *buildEnd();
    void connectHooks();
    int page(QWidget *widget) const { return indexOf(widget); }

    // The person page.
    bool OverPobyt();
    QString logLine(const QString &names, const QString &rc1, const QString &rc2) const;

    // The bulk page.
    struct Row
    {
        QString rc1, rc2, names, heading;
        QDate start, end;
        bool nepl = false;
    };
    QList<Row> tickedRows();
    void updateFooter();
    void findTextChanged(const QString &text);
    void leaveFind();
    void fillEnd();

    QVBoxLayout *m_periodSlot = nullptr;
    DeregistrationPerson *m_osoba = nullptr;
    QString m_loadedRC;          // the number last read by UkazAdresy
    bool m_fromBulk = false;     // the end page follows the bulk page
    QString m_endNames;          // the person written from the person page
};
