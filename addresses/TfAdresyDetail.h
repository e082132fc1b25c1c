#pragma once

#include "SaveCloseDialog.h"

#include <QStringList>

#include <memory>

class DbTransaction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAComboBox;
class TEditDadoz;

// "Adresa": adds or edits one address of the municipality (table Adresy). The caller sets the
// caption, the postal codes (setPSCList), the address's id (SetidAdrPrev, 0 for a new address) and,
// for an existing address, IdCObce, Cast_obce, IdUlica, Ulica and the edits, then shows it. After
// a save it closes with Accepted and the data module's Current_IdAdr holds the saved address's id.
class TfAdresyDetail : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TfAdresyDetail(QWidget *parent = nullptr);
    ~TfAdresyDetail() override;

    // Part and street: codes and names the lists are filled and selected with.
    QString IdCObce, Cast_obce, IdUlica, Ulica;

    QLabel *PanelAdresa = nullptr;            // title panel "Adresa"
    QGroupBox *GroupBoxAdresa = nullptr;      // enabled only with the edit right
    TAComboBox *AComboBoxNazUlica = nullptr;
    TEditDadoz *EditDadozCisDomu = nullptr;
    QLabel *LabelLomitko = nullptr;
    TEditDadoz *EditDadozCisOrien = nullptr;
    TEditDadoz *EditDadozCisOrienZn = nullptr;
    TAComboBox *AComboBoxCObce = nullptr;
    TEditDadoz *EditDadozPCD = nullptr;
    TEditDadoz *EditDadozObec = nullptr;
    TEditDadoz *EditDadozOkrsok = nullptr;
    TAComboBox *AComboBoxPSC = nullptr;
    TEditDadoz *EditDadozPosta = nullptr;
    TEditDadoz *EditDadozKUId = nullptr;
    TEditDadoz *EditDadozKUNaz = nullptr;
    QPushButton *btnUlozit = nullptr;
    QPushButton *btnKoniec = nullptr;

    // The version of the address as it was read (RowVersion); a save of an address changed or
    // deleted by another user since is refused. Empty (nothing checked) for a new address or a
    // form filled by hand.
    QString RowVer;

    void SetidAdrPrev(qint32 Id);
    // Reads the address SetidAdrPrev names into the form with its version, as the address list
    // opens it; false when no address has the id any more. Throws DbException.
    bool readRecord();
    qint32 idAdrPrev() const { return m_idAdrPrev; }
    // The postal codes offered (sorted); a code typed in is added when missing.
    void setPSCList(const QStringList &codes);
    void selectPSC(const QString &psc);

    // The checks, each showing its message at its field; OK false stops a save.
    void AdresaTest(bool &OK);
    void TestUlica(bool &OK);
    void SetIdUlica(bool &OK);
    void TestCisDomu(bool &OK);
    void TestCisOrien(bool &OK);
    void TestCisOrienZn(bool &OK);
    void TestCObce(bool &OK);
    void SetIdCObce(bool &OK);
    void TestEditDadozKUId(bool &OK);
    void TestPCDValidity(bool &OK);
    void TestPCDDuplicity(bool &OK);
    void TestPCDIsOK(bool &OK);
    void TestAdrDuplicity(bool &OK);
    void TestOkrsokValidity(bool &OK);
    // The street decides the part where it lies in one part only; the part decides the
    // cadastral area where it lies in one area only (and locks it).
    void TestUlicaACO();
    void TestCObceAKU();

    void RecordTest(bool &CanClose);
    void InsertOrUpdate(bool &CanClose);

    void AComboBoxPSCChange();
    void EditDadozKUIdClickButton();

protected:
    void showEvent(QShowEvent *event) override;
    bool saveRecord() override;

private:
    void buildUi();
    void connectEdits();
    void FormShow();
    void fillLists();
    // The clerk's "read again" after a refused save.
    void reload();
    void listChanged(TAComboBox *list);
    bool fail(QWidget *field, const QString &message);
    void testList(TAComboBox *list, const QString &message, bool &OK);
    QString logDescription() const;
    void setKUEditable(bool editable);
    bool testOnTab(QWidget *edit);

    qint32 m_idAdrPrev = 0;
    bool m_shown = false;
    DbTransaction *m_transaction = nullptr;   // the save's, while its checks run
};
