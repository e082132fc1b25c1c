#pragma once

#include "SaveCloseDialog.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QPushButton;
class QSqlDatabase;
class QSqlRecord;
class TAComboBox;
class TEditDadoz;
class TfrDatum;

// "Hlasovací preukaz - detail": corrects one recorded voting certificate, its key included. The
// record is saved through sp_UPSERT_VPreukaz, which finds it by the key it had when the form
// opened. The birth-number button opens the voters picker, the PČD button the address list.
class TfVPreukazDetail : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TfVPreukazDetail(QWidget *parent = nullptr);

    // The register's "Editovať": reads the certificate by its key, fills and shows the form;
    // true when it was saved (the data module's current values then hold the saved key).
    static bool otvor(QWidget *owner, const QString &rc1, const QString &rc2, int druhVolby, const QDate &datumVolby);

    // The certificate with the key as the form shows it (a row of v_VPreukaz) with the version
    // of its row (RowVersion::field()); empty when there is none. Throws DbException.
    static QSqlRecord readRecord(const QString &rc1, const QString &rc2, int druhVolby, const QDate &datumVolby);
    // Fills every control from a row of v_VPreukaz; the part and street lists hold all names. A
    // row read with its version is saved only in that version: a certificate another user changed
    // or deleted since is refused, and the clerk may have it read again.
    void fill(const QSqlRecord &row);

    TEditDadoz *EditDadozCisloPr;
    TfrDatum *frDatumVolPr;
    QCheckBox *CheckBoxObcanSR;
    TEditDadoz *EditDadozRC1;
    TEditDadoz *EditDadozRC2;
    TEditDadoz *EditDadozVek;
    TEditDadoz *EditDadozTitulPred;
    TEditDadoz *EditDadozPriezv;
    TEditDadoz *EditDadozMeno;
    TEditDadoz *EditDadozRodeny;
    TEditDadoz *EditDadozTitulZa;
    QCheckBox *CheckBoxTPvObci;
    TAComboBox *AComboBoxNazUlica;
    TEditDadoz *EditDadozCisDomu;
    TEditDadoz *EditDadozCisOrien;
    TEditDadoz *EditDadozCisOrienZn;
    TEditDadoz *EditDadozByt;
    TAComboBox *AComboBoxCObce;
    TEditDadoz *EditDadozPCD;
    TEditDadoz *EditDadozObec;
    TEditDadoz *EditDadozPSC;
    TEditDadoz *EditDadozOkres;
    TEditDadoz *EditDadozOkrsok;
    TAComboBox *AComboBoxDruhVolby;
    TfrDatum *frDatumVolby;
    QPushButton *btnUloz;
    QPushButton *btnKoniec;

    // The refusal when the voter already holds a certificate for the election, else empty.
    // Throws DbException when the register cannot be read.
    static QString vydanyPreukaz(const QSqlDatabase &db, int druhVolby, const QDate &datumVolby, const QString &rc1,
                                 const QString &rc2);

    // The district as saved: without leading zeros; false with the message when it is not 1-99.
    static bool kontrolaOkrsku(QString &text, QString &message);

    void RecordTest(bool &OK);
    void InsertOrUpdate(bool &OK);
    void VypocitajVek();
    void CheckBoxTPvObciClick();
    void EditDadozPCDClickButton();
    void EditDadozRC1ClickButton();
    void AComboBoxDruhVolbyChange();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool saveRecord() override;

private:
    void buildUi();
    void connectControls();
    bool fail(QWidget *field, const QString &message);
    bool testOnTab(TEditDadoz *edit);
    bool testAdresa(TEditDadoz *only);
    bool testOkrsok();
    bool testDruh();
    QString celeMeno() const;
    QDate datumVolieb() const;
    void naplnZoznamy(const QString &idCObce, const QString &idUlice);

    // What a shown or read again certificate starts with: its key, the unchanged mark.
    void takeRecord();
    // The clerk's "read again" after a refused save.
    void reload();
    // Locks the certificate in the save's transaction and refuses it when its version is no longer
    // the one read.
    void checkVersion(const QSqlDatabase &db) const;

    // The key at opening and the version read.
    QString m_rc1, m_rc2, m_datum;
    int m_druh = 0;
    QString m_rowVer;
    int m_druhOnEntry = -1;
    // The part and street of the address last picked by PČD.
    QString m_idCObce, m_nazCObce, m_idUlice, m_nazUlica;
    bool m_shown = false;
};
