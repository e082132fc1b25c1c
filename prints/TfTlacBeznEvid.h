#pragma once

#include <QDate>
#include <QDialog>
#include <QVariantMap>

#include <functional>

class AddressFilterFrame;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TAComboBox;
class TAEdit;
class TemplateComboBox;
class TfrDatum;
struct MeninyVObci;

// "Zoznam občanov prihlásených na pobyt v obci": the office's general list of the inhabitants
// registered in the municipality. The clerk ticks filter options, chooses the residences, the
// state (today or a past date), the sort and the template, and previews, edits the template or
// exports the list. The statement is put together from the form's fixed pieces only; every
// typed or chosen value is bound.
class TfTlacBeznEvid : public QDialog
{
    Q_OBJECT
public:
    explicit TfTlacBeznEvid(QWidget *parent = nullptr);
    ~TfTlacBeznEvid() override;

    // How the main window opens the list.
    enum class Entry { Vyber, Branci, Jubilanti };
    static void showFromMenu(Entry entry, QAction *reopenItem = nullptr);
    // "Meniny v obci" of the name-day panel: the panel's day and its names.
    static void showMeninyVObci(const MeninyVObci &day);
    // The presets of a menu command before the form is shown.
    void preset(Entry entry, const QDate &today);
    // The date the form takes for today (tests set it).
    static std::function<QDate()> today;

    // Set by the caller before the form is shown.
    int MesId = 0;            // 0-11
    int DenId = 0;            // 0-30
    bool Branci = false;
    bool Jubilanti = false;

    // "Výberový filter:"
    QGroupBox *GroupFilter;
    QCheckBox *chkDatNar;
    TfrDatum *frDatumNarod_Od;
    TfrDatum *frDatumNarod_Do;
    QCheckBox *chkVek;
    TAEdit *EditDadozVek_Od;
    TAEdit *EditDadozVek_Do;
    QCheckBox *chkPohlavie;
    TAComboBox *AComboBoxPohlavie;
    AddressFilterFrame *frAdresa;   // part, cadastral area, house and orientation numbers, street
    QCheckBox *chkCastiObce;
    QCheckBox *chkKataster;
    QCheckBox *chkSupisne;
    QCheckBox *chkUlice;
    QCheckBox *chkOrient;
    TAEdit *EditDadozKUId;
    QCheckBox *chkDatPrihl;
    TfrDatum *frDatumPrihl_Od;
    TfrDatum *frDatumPrihl_Do;
    QCheckBox *chkNarodnost;
    QComboBox *ComboBoxNarodnost;
    QCheckBox *chkRodStav;
    TAComboBox *AComboBoxRodStav;
    QCheckBox *chkDatZmRodStav;
    TfrDatum *frDatumZmRS_Od;
    TfrDatum *frDatumZmRS_Do;
    QCheckBox *chkSvojpravnost;
    QRadioButton *rbSvojpravny;
    QRadioButton *rbNesvojpravny;
    QCheckBox *chkTrest;
    QRadioButton *rbTrestAno;
    QRadioButton *rbTrestNie;

    // "Narodeniny / meniny"
    QCheckBox *chkJubVyb;
    QCheckBox *chkJubilant;
    TAComboBox *AComboBoxJubilant;
    QLabel *LabelJubOd;
    QLabel *LabelJubDo;
    TAComboBox *AComboBoxMesOd;
    TAComboBox *AComboBoxDenOd;
    TAComboBox *AComboBoxMesDo;
    TAComboBox *AComboBoxDenDo;
    QCheckBox *chkMeniny;
    QPlainTextEdit *MemoMeniny;
    QPushButton *btnPrev;
    QPushButton *btnToday;
    QPushButton *btnNext;

    // Residences and state.
    QRadioButton *rbVsetky;
    QRadioButton *rbTpAleboPp;
    QRadioButton *rbTrvaly;
    QRadioButton *rbPrechodny;
    QGroupBox *GroupTP;
    QRadioButton *rbTpVsetky;
    QRadioButton *rbTpBez;
    QRadioButton *rbTpAdresy;
    QGroupBox *GroupPP;
    QRadioButton *rbPpVsetky;
    QRadioButton *rbPpPoDobe;
    QRadioButton *rbPpPlatne;
    QRadioButton *rb_Current;
    QRadioButton *rb_ByDate;
    TfrDatum *frDatumKuDnu;

    // Sort, header, template and buttons.
    TAComboBox *AComboBoxTriedenie;
    TAComboBox *AComboBoxSortType;
    QCheckBox *chkHlavicka;
    TAEdit *EditDadozHlavRep;
    QRadioButton *rbPredlohaRC;
    QRadioButton *rbPredlohaDatNar;
    QRadioButton *rbPredlohaNic;
    QRadioButton *rbPredlohaVlastna;
    TemplateComboBox *ComboBoxPredloha;
    QToolButton *btnSablona;
    QMenu *PopupMenuBtn;
    QAction *mnuUpravaSablony;
    QAction *mnuOriginal;
    QPushButton *btnExport;
    QPushButton *btnPreview;
    QPushButton *btnKoniec;

    void FormShow();
    void CallSetReportName();
    void rbKuDnu_Click();
    void VycistiFilter();
    bool KontrolaFiltra();
    bool TestEditDadozKUId();
    // Template, parameters, checks and the rows; false when it stopped (after its message).
    bool PripravSestavu();
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();
    void btnExportClick();
    void btnDayClick(int direction);   // -1 previous day, 0 today, 1 next day

    // The statement of the current options and its bound values.
    QString statement(QVariantMap &bound) const;
    QString lastStatement() const { return m_statement; }
    int residence() const;
    bool byDate() const;
    QDate stateDate() const;
    QString defaultHeader() const;
    QString reportName() const;
    // How often the past-date table was built since the form was created.
    int tmpBuilds() const { return m_tmpBuilds; }
    // The names of the name-day memo: separated by commas only, blanks and apostrophes dropped.
    static QStringList menaZMemo(const QString &text);
    // The days a month list offers (1-based month): 29 for February.
    static int dniVMesiaci(int month);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void optionToggled(QCheckBox *box, bool on);
    QList<QWidget *> inputsOf(QCheckBox *box) const;
    void residenceChanged();
    void jubilantChanged();
    void monthChanged(TAComboBox *month, TAComboBox *day);
    void meninyToggled(bool on);
    void copyDayButtons();
    void setButtons();
    void readSettings();
    void writeSettings();
    bool buildTmpTable();
    void closeTmp() { m_tmpCurrent = false; }
    void closeQuery();
    template <class Action> void guarded(Action action);
    static bool dateInterval(TfrDatum *from, TfrDatum *to, const QString &message);

    bool m_shown = false;
    bool m_busy = false;
    bool m_tmpCurrent = false;
    int m_tmpBuilds = 0;
    int m_pohlavie = -1, m_rodStav = -1;
    QString m_narodnost;
    QString m_statement;
};
