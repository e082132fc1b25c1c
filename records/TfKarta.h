#pragma once

#include "CardDialog.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTextEdit;
class QWidget;
class TEditDadoz;
class TfrAdresa;
class TfrAdresaPred;
class TfrCOP;
class TfrDatum;
class TfrDatumPP;
class TfrDatumSobas;
class TfrDatumZP;
class TfrKartaStred;
class TfrMiestoNar;
class TfrObcanSR;
class TfrObyv512;
class TfrPrMeno;
class TfrPrvyPobytTP;
class TfrRichEditButtons;
class TfrRodicia;
class TfrRodiciaZast;
class TfrSMDBGrid;
class TfrSkolyD;

// The inhabitant's card: one person of the register with one of the person's residences
// ("TP" permanent, "PP" temporary, "ZP" abroad). The caller sets RC1, RC2, From (and Go2School)
// and shows it modally. The result is Accepted only when a changed card closed (saved, or the
// question answered No). The edit right comes from the constructor (the data module's by
// default); without it the card only shows the record.
class TfKarta : public CardDialog
{
    Q_OBJECT
public:
    explicit TfKarta(QWidget *parent = nullptr, std::optional<bool> editRight = std::nullopt);
    ~TfKarta() override;

    QString RC1, RC2, From;
    bool Go2School = false;
    bool jeTP = false, jePP = false, jeZP = false, jeCTP = false;

    QWidget *TabSheetTP = nullptr, *TabSheetZahr = nullptr, *TabSheetPP = nullptr, *TabSheetRodicia = nullptr,
            *TabSheetManzDeti = nullptr, *TabSheetObyv512 = nullptr, *TabSheetUmrtie = nullptr,
            *TabSheetPozn = nullptr, *TabSheetVolbyEP = nullptr, *tsPSD = nullptr;

    // Permanent residence.
    QWidget *PanelTP = nullptr;
    TfrAdresa *frAdresa1 = nullptr;
    TfrDatum *frDatum1 = nullptr;
    TEditDadoz *EditDadozPoznTP = nullptr;
    QStackedWidget *NotebookTP = nullptr;   // "PredchTP", "PrveTP"
    TfrAdresaPred *frAdresaPred1 = nullptr;
    TfrPrvyPobytTP *frPrvyPobytTP1 = nullptr;
    // Stay abroad.
    QWidget *PanelZahr = nullptr;
    TfrAdresaPred *frAdresaPred3 = nullptr;
    TfrDatumZP *frDatumZP1 = nullptr;
    TEditDadoz *EditDadozPoznZP = nullptr;
    TfrAdresa *frAdresa3 = nullptr;
    // Temporary residence.
    QWidget *PanelPP = nullptr;
    TfrAdresa *frAdresa2 = nullptr;
    TfrAdresaPred *frAdresaPred2 = nullptr;
    TfrDatumPP *frDatumPP1 = nullptr;
    TEditDadoz *EditDadozPoznPP = nullptr;
    // Parents and representative (the parts of one embedded frame).
    TfrRodiciaZast *frRodiciaZast1 = nullptr;
    TfrRodicia *frRodicia1 = nullptr, *frRodicia2 = nullptr;
    QRadioButton *rb_ZastNeuved = nullptr, *rb_ZastOtec = nullptr, *rb_ZastMatka = nullptr, *rb_ZastIna = nullptr;
    TEditDadoz *EditDadozZastupca = nullptr;
    // Spouse and children.
    TfrRodicia *frRodicia3 = nullptr;
    TfrDatumSobas *frDatumSobas1 = nullptr;
    QPushButton *btnRefreshDeti = nullptr;
    TfrSMDBGrid *SMDBGridDeti = nullptr;
    // Migration report, death, notes, European Parliament, schools.
    TfrObyv512 *frObyv1 = nullptr;
    QWidget *PanelUmrtie = nullptr;
    TfrDatum *frDatumUmr = nullptr;
    TEditDadoz *EditDadozMiestoUmr = nullptr;
    QWidget *PanelVolbyEP = nullptr;
    QCheckBox *CheckBoxVolbyEP = nullptr;
    TfrSkolyD *frSkolyD1 = nullptr;

    QMenu *PopupMenuZalozky = nullptr;
    QAction *mnuEP = nullptr;

    // Loading, closing and the layout rules.
    void FormShow() override;
    void btnRefreshDetiClick();
    void mnuEPClick();
    void CheckBoxVolbyEPClick();
    void PageControlKartaEnter();
    void frAdresa1CheckBoxPrvyTest();
    void NastavZalozkuObyv512();
    void NastavObyvBoxy();
    void NastavManzela();
    void NastavVek();
    void NacitajDeti();
    void SMDBGridDetiTitleClick(int column);
    void frObcanSR1CheckBoxObcanSRClick();

    // Checks and save.
    bool RecordTest() override;
    bool InsertOrUpdate() override;

    // The children grid's sort.
    QString detiSortField() const { return m_detiSort; }
    bool detiSortAscending() const { return m_detiAsc; }

protected:
    void beforeClose() override;

private:
    void buildUi();
    QWidget *buildTP();
    QWidget *buildZahr();
    QWidget *buildPP();
    QWidget *buildManzDeti();
    QWidget *buildUmrtie();
    QWidget *buildVolbyEP();
    void connectChanges();
    void applyEditRight();

    bool NacitajOsobu();
    bool NacitajTP();
    bool NacitajPP();
    bool NacitajZP();

    bool testPage(QWidget *page, const std::function<bool()> &test);
    bool testTP();
    bool testPP();
    bool testZP();
    bool inaAdresa(bool tp);
    bool InsertOrUpdateTP(const QSqlDatabase &db);
    bool InsertOrUpdatePP(const QSqlDatabase &db);
    bool InsertOrUpdateZP(const QSqlDatabase &db);
    template <class In> void NastavParametreOsoby(In &in) const;
    void zapisUmrtie(const QSqlDatabase &db);
    bool zapis(const QString &kind, const std::function<void(const QSqlDatabase &)> &call);

    QString m_detiSort = QStringLiteral("Meno");
    bool m_detiAsc = true;
};
