#pragma once

#include <QDialog>
#include <QVariantMap>

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class TEditDadoz;
class TfrSMDBGrid;

// "Vyhľadávanie v databáze...": finds persons in the current register (B) and in the archive (O)
// by parts of the surname, first name, birth number and birth date, lists every matching
// residence row and opens the person's card read-only on a double click.
class TfKtoToJe : public QDialog
{
    Q_OBJECT
public:
    explicit TfKtoToJe(QWidget *parent = nullptr);
    ~TfKtoToJe() override;

    // The eight registers in the order of the union.
    enum Register { BETP, BEPP, BEZahr, BECudz, OETP, OEZomr, OEPP, OEZahr, RegisterCount };

    struct Criteria
    {
        bool priezvOn = false, menoOn = false, rcOn = false, datNarOn = false;
        QString priezv, meno, rc1, rc2, den, mes, rok;
        std::array<bool, RegisterCount> registers{};
    };

    // The statement over the selected registers with its conditions (every value bound into
    // 'binds'); the order is the result grid's business.
    static QString searchSql(const Criteria &criteria, QVariantMap &binds);
    // The birth-date check: an empty text when the parts are acceptable, else the message; 'field'
    // tells which part gets the focus (0 day, 1 month, 2 year).
    static QString testDatNar(const QString &den, const QString &mes, const QString &rok, int &field);

    QGroupBox *PlovouciPanelH, *PlovouciPanelD;
    QCheckBox *chkPriezv, *chkMeno, *chkRC, *chkDNar;
    TEditDadoz *EditDadozPriezv, *EditDadozMeno, *EditDadozRC1, *EditDadozRC2, *EditDadozDen, *EditDadozMes,
        *EditDadozRok;
    QGroupBox *GroupBoxBE, *GroupBoxOE;
    std::array<QCheckBox *, RegisterCount> chkRegister{};
    QCheckBox *chkBEAll, *chkOEAll;
    QPushButton *btnFind;
    TfrSMDBGrid *frSMDBGrid1;

    Criteria criteria() const;
    void btnFindClick();
    bool TestBtnFind();
    void titleClick(int column);
    // Opens the card of the grid's row read-only; false when the row opens none.
    bool otvorKartu(int row);
    // The form from the main menu.
    static void otvor(QWidget *owner);

private:
    void buildUi();
    QWidget *buildCriteria();
    QGroupBox *buildGroup(const QString &title, int first, QCheckBox *&all);
    void setCriterion(QCheckBox *box, bool on);
    void criteriaChanged();
    void focusMoved(QWidget *old, QWidget *now);
    void registerClicked(int index);
    void setGroup(int first, int mode);
    void zatvorGrid();
    bool testKriteria();
    void hladaj(bool relocate = false);

    bool m_busy = false;
    bool m_focused = false;
    QString m_sort = QStringLiteral("Pr_Meno");
    bool m_asc = true;
    QMetaObject::Connection m_focusWatch;
};
