#pragma once

#include "SaveCloseDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditDadoz;
class TfrDatum;

// "Registračná karta budovy": the card of one house (part of the municipality and house number)
// in the table Budovy. The caller sets the house's fields and shows it; a house of another
// municipality's code is shown without its card and cannot be saved.
class TfKartaBudovy : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TfKartaBudovy(QWidget *parent = nullptr);

    // The house, set by the caller.
    QString IdCObce, NazCObce, CObce_Obec, IdUlica, Ulica, IdObce;
    int CisDomu = 0;

    // Read-only fields.
    QLineEdit *EditKraj = nullptr;
    QLineEdit *EditObec = nullptr;
    QLineEdit *EditIdOkres = nullptr;
    QLineEdit *EditOkres = nullptr;
    QLineEdit *EditCastObce = nullptr;
    QLineEdit *EditCisDomu = nullptr;
    QLineEdit *EditUlica = nullptr;
    QLineEdit *EditCislaOrien = nullptr;
    QLineEdit *EditKUNazov = nullptr;
    // The card.
    TEditDadoz *EditDadozDrStavby = nullptr;
    TEditDadoz *EditDadozVlastnikR1 = nullptr;
    TEditDadoz *EditDadozVlastnikR2 = nullptr;
    TEditDadoz *EditDadozVlastnikR3 = nullptr;
    TEditDadoz *EditDadozC_Rozhod = nullptr;
    TfrDatum *frDatumD_Rozhod = nullptr;
    TEditDadoz *EditDadozV_Rozhod = nullptr;
    TEditDadoz *EditDadozParcely = nullptr;
    TfrDatum *frDatumD_Ozn = nullptr;
    TEditDadoz *EditDadozC_Kolaud = nullptr;
    TfrDatum *frDatumD_Kolaud = nullptr;
    TEditDadoz *EditDadozV_Kolaud = nullptr;
    TEditDadoz *EditDadozZm_CisDomu = nullptr;
    TEditDadoz *EditDadozCisDomuPrev = nullptr;
    TEditDadoz *EditDadozPozn = nullptr;
    QCheckBox *chkVymazat = nullptr;
    QPushButton *btnUlozit = nullptr;
    QPushButton *btnKoniec = nullptr;

    qint32 idCisDomu() const { return m_idCisDomu; }
    void RecordTest(bool &CanClose);
    void InsertOrUpdateOrDelete(bool &CanClose);
    void chkVymazatClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QString closeQuestion() const override;
    bool saveRecord() override;

private:
    void buildUi();
    void FormShow();
    // The clerk's "read again" after a refused save.
    void reload();
    QList<TEditDadoz *> cardEdits() const;
    QList<TfrDatum *> dates() const;

    qint32 m_idCisDomu = 0;
    QString m_rowVer;        // the version the card was read with (RowVersion)
    bool m_shown = false;
};
