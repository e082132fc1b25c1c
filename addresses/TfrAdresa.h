#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TAComboBox;
class TEditDadoz;

// The address-entry frame: an address of the own municipality, picked from its address list.
//
// Host contract (every form that embeds the frame):
// 1. Create the frame and apply the host's setup with one call, setup(Host::...): it fixes the
//    caption, which check boxes are shown and enabled, the flat, the "/" between the house and
//    orientation numbers, free-text lists with automatic drop-down, and whether PSČ and PČD are
//    editable. Then set ReadOnly and call TestReadOnly() when the host shows a record read-only.
// 2. To show an address: set IdAdresa and call SetAdrByIdAdr() (it fills everything, lists
//    included); or set IdCObce/IdUlica, fill the lists through the data module
//    (TfDM::AComboBoxCObce_NaplnDadoz / AComboBoxNazUlica_NaplnDadoz with the frame's lists and
//    fields) and the edits yourself. VycistitPolia() empties the frame (IdAdresa stays).
// 3. Before saving or leaving a wizard page call frAdresaTest(OK). When OK is true read IdAdresa
//    (the address found in the address list, or the office's address with "TP len v obci"),
//    EditDadozByt->text() (the flat) and the two check boxes. When OK is false the frame has
//    shown its message at the field concerned and put the focus there; stay where you are.
// 4. The frame connects its own handlers to its controls' signals when it is built. A host that
//    needs to react connects its own slots to the same signals afterwards (they run after the
//    frame's) and never calls the frame's handlers itself; AComboBoxCObceChange and
//    AComboBoxNazUlicaChange are empty hooks kept for hosts that call them first.
// 5. The frame never writes to the database; it reads v_Ulice_CObce, v_Adresy_exist and v_Adresy
//    on the data module's RAConnection with bound values. A database error of a look-up reaches
//    the host as DbException from the call that made it (frAdresaTest, SetAdrByIdAdr ...); the
//    frame's own event handlers show it in an error box.
class TfrAdresa : public QWidget
{
    Q_OBJECT
public:
    // The embeddings the suite has, one setup each.
    enum class Host {
        KartaTP,              // inhabitant's card, permanent residence
        KartaPP,              // inhabitant's card, temporary residence
        KartaTPvObci,         // inhabitant's card, permanent residence in the municipality
        KartaOdklTP1,         // archive card, first permanent-residence frame
        KartaOdklTP2,         // archive card, second permanent-residence frame
        KartaOdklPP,          // archive card, temporary residence
        KartaCudzWithSkola,   // foreigner's card
        PrihlasenieTP,        // permanent-residence registration
        PrihlaseniePP,        // temporary-residence registration
        OcU,                  // office address
        OkrsokDetail,         // polling station
        UPSVaR,               // labour-office confirmation
    };

    explicit TfrAdresa(QWidget *parent = nullptr);

    void setup(Host host);

    bool ReadOnly = false;
    qint32 IdAdresa = 0;                 // the address found; 0 none
    QString IdCObce, Cast_obce;          // part of the municipality: code and name
    QString IdUlica, Ulica;              // street: code and name

    QLabel *PopisPanel = nullptr;
    QCheckBox *CheckBoxTPvObci = nullptr;     // "TP len v obci"
    QGroupBox *GroupBoxAdresa = nullptr;
    TAComboBox *AComboBoxNazUlica = nullptr;
    TEditDadoz *EditDadozCisDomu = nullptr;
    QLabel *LabelLomitko = nullptr;
    TEditDadoz *EditDadozCisOrien = nullptr;
    TEditDadoz *EditDadozCisOrienZn = nullptr;
    TEditDadoz *EditDadozByt = nullptr;
    QLabel *LabelByt = nullptr;
    TAComboBox *AComboBoxCObce = nullptr;
    TEditDadoz *EditDadozPCD = nullptr;
    TEditDadoz *EditDadozObec = nullptr;
    TEditDadoz *EditDadozPSC = nullptr;
    TEditDadoz *EditDadozOkres = nullptr;
    QCheckBox *CheckBoxPrvyPobyt = nullptr;   // "Prvé prihlásenie (sa) občana"

    // Operations for the hosts.
    void frAdresaTest(bool &OK);
    void TestReadOnly();
    void VycistitPolia();
    void SetAdrByIdAdr();
    void SetAdrByPCD(QWidget *Sender = nullptr);
    void SetPCDByAdresa(QWidget *Sender = nullptr);
    void TestUlicaACO();
    void TestUlica(bool &OK);
    void TestCObce(bool &OK);
    void TestAdrIsOK(bool &OK);
    void TestCisDomu(bool &OK, QLineEdit *edit);
    void TestCisOrien(bool &OK, QLineEdit *edit);
    void TestCisOrienZn(bool &OK, QLineEdit *edit);
    void CheckBoxTPvObciClick(QWidget *Sender = nullptr);
    void AComboBoxCObceChange(QWidget *Sender = nullptr);
    void AComboBoxNazUlicaChange(QWidget *Sender = nullptr);

    // The frame's own handlers, connected when it is built.
    void EditDadozPCDEnter(QWidget *Sender);
    void EditDadozPCDExit(QWidget *Sender);
    void EditDadozPCDClickButton(QWidget *Sender);
    void EditDadozCisDomuTabExit(QWidget *Sender);
    void EditDadozCisOrienTabExit(QWidget *Sender);
    void EditDadozCisOrienZnTabExit(QWidget *Sender);
    void EditDadozPCDTabExit(QWidget *Sender);
    void AComboBoxCObceExit(QWidget *Sender);
    void AComboBoxNazUlicaExit(QWidget *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectControls();
    bool fail(QWidget *field, const QString &message);
    void testList(TAComboBox *list, const QString &message, bool &OK);
    void fillLists();
    void showAddress(const class QSqlRecord &row);
    void showPlace();
    void lockEdit(QLineEdit *edit, bool locked);
    template <typename Handler> void guarded(Handler handler);
    void setListsEditable(bool editable);

    bool m_pcdEditable = false;
    bool m_picking = false;   // the PČD picker puts the focus on the PČD itself
    bool m_pscEditable = false;
    QStringList m_heldTexts;   // a free-text address while "TP len v obci" is ticked
};
