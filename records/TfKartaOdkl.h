#pragma once

#include "CardDialog.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QMenu;
class QSqlQuery;
class QStackedWidget;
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
class TfrRodicia;
class TfrSkolyD;
struct ArchiveKind;

// The archive card "Odkladacia evidencia - Karta občana": one row of the archive of the deceased
// ("VyradUM") or of ended permanent, temporary or abroad stays ("VyradTP", "VyradPP", "VyradZP").
// The caller sets RC1, RC2, From and, for a stay, DatPrihl (the stored key) and shows it modally;
// the result is Accepted only when a changed card closed. With the edit right (the data module's
// by default) the whole row can be corrected, its key included, and is saved through the table's
// archive upsert procedure under the stored key.
class TfKartaOdkl : public CardDialog
{
    Q_OBJECT
public:
    explicit TfKartaOdkl(QWidget *parent = nullptr, std::optional<bool> editRight = std::nullopt);
    ~TfKartaOdkl() override;

    QString RC1, RC2, From;
    QDate DatPrihl;

    QWidget *TabSheetTP = nullptr, *TabSheetNovaAdresa = nullptr, *TabSheetZahr = nullptr, *TabSheetPP = nullptr,
            *TabSheetRodicia = nullptr, *TabSheetObyv512_Prist = nullptr, *TabSheetObyv512_Odst = nullptr,
            *TabSheetUmrtie = nullptr, *TabSheetAdopcia = nullptr, *TabSheetPozn = nullptr,
            *TabSheetVolbyEP = nullptr, *tsPSD = nullptr;
    QWidget *PanelPodTP = nullptr, *PanelPodNovaAdresa = nullptr, *PanelPodZahr = nullptr, *PanelPodPP = nullptr,
            *PanelPodRodicia = nullptr, *PanelPodUmrtie = nullptr, *PanelPodAdopcia = nullptr,
            *PanelVolbyEP = nullptr;

    // Permanent residence.
    TfrAdresa *frAdresa1 = nullptr;
    QStackedWidget *NoteBook = nullptr;   // "PredchTP", "PrveTP"
    TfrAdresaPred *frAdresaPred1 = nullptr;
    TfrPrvyPobytTP *frPrvyPobytTP1 = nullptr;
    TfrDatum *frDatum1 = nullptr;
    TfrDatum *frDatumOdhl_TP = nullptr;
    TEditDadoz *EditDadozPoznTP = nullptr;
    // New permanent address after moving out.
    TfrAdresaPred *frAdresaPred4 = nullptr;
    // Stay abroad.
    TfrAdresaPred *frAdresaPred3 = nullptr;
    TfrDatumZP *frDatumZP1 = nullptr;
    TfrDatum *frDatumOdhl_ZP = nullptr;
    TEditDadoz *EditDadozPoznZP = nullptr;
    TfrAdresa *frAdresa3 = nullptr;
    // Temporary residence.
    TfrAdresa *frAdresa2 = nullptr;
    TfrAdresaPred *frAdresaPred2 = nullptr;
    TfrDatumPP *frDatumPP1 = nullptr;
    TfrDatum *frDatumOdhl_PP = nullptr;
    TEditDadoz *EditDadozPoznPP = nullptr;
    // Relatives and representative.
    TfrRodicia *frRodicia1 = nullptr, *frRodicia2 = nullptr, *frRodicia3 = nullptr;
    TfrDatumSobas *frDatumSobas1 = nullptr;
    TEditDadoz *EditDadozZastupca = nullptr;
    // Migration reports, death, adoption, European Parliament, schools.
    TfrObyv512 *frObyv1 = nullptr, *frObyv2 = nullptr;
    TfrDatum *frDatumUmr = nullptr;
    TEditDadoz *EditDadozMiestoUmr = nullptr;
    QCheckBox *chkAdopcia = nullptr;
    QCheckBox *CheckBoxVolbyEP = nullptr;
    TfrSkolyD *frSkolyD1 = nullptr;

    QMenu *pmUmrtieVisible = nullptr;
    QAction *pumnuUmrtie = nullptr, *mnuAdopcia = nullptr, *mnuEP = nullptr;

    // The representative's code as loaded: the card does not show it and saves it back unchanged.
    std::optional<int> KodZastupca;
    // The state of the permanent residence of a stay abroad, kept likewise.
    QString TP_Stat;

    void FormShow() override;
    bool RecordTest() override;
    bool InsertOrUpdate() override;

    // Tab rules.
    void NastavNovuAdresu();
    void NastavZalozkuUmrtie();
    void NastavZalozkuAdopcia();
    void NastavZalozkuVolbyEP();
    void NastavTitulVolbyEP();
    void NastavHlaseniePrist();
    void ObnovObyvPrist();
    void NastavHlasenieOdst();
    void ObnovObyvOdst();
    void PrepniPredchAdresu();
    void NastavPrvyPobyt();
    void NastavManzela();
    void VypocitajVek();
    void pmUmrtieVisiblePopup();
    // The start of the stay as now entered (the registration date; for a stay abroad its start).
    QDate startDate() const;
    bool pageIsShown(QWidget *page) const { return pageShown(page); }

private:
    void buildUi();
    QWidget *buildTP();
    QWidget *buildNovaAdresa();
    QWidget *buildZahr();
    QWidget *buildPP();
    QWidget *buildRodicia();
    QWidget *buildUmrtie();
    QWidget *buildAdopcia();
    QWidget *buildVolbyEP();
    void connectChanges();
    void applyEditRight();
    void updatePopup();
    void datNarChanged();

    // Loading.
    bool NacitajUM();
    bool NacitajTP();
    bool NacitajPP();
    bool NacitajZP();
    bool nacitaj(const std::function<void(const QSqlQuery &)> &fill);
    void NacitajOsobu(const QSqlQuery &q);
    void NacitajAdresuTP(const QSqlQuery &q);
    void fillLists(TfrAdresa *frame, bool selectFirstPart);

    // Checks and save.
    bool TestDuplicity();
    bool InsertOrUpdateUM();
    bool InsertOrUpdateTP();
    bool InsertOrUpdatePP();
    bool InsertOrUpdateZP();
    bool upsert(const std::function<void()> &call);

    const ArchiveKind *m_kind = nullptr;
};
