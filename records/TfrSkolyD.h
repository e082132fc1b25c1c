#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class TfrSMDBGrid;

// A pupil's compulsory school attendance: the records in a grid with Add, Edit/View, Delete and
// Print. The host card sets the pupil's fields and `edit` (the user's edit right), then calls
// ZobrazGrid(). The pupil is the birth number under which the person is stored.
class TfrSkolyD : public QWidget
{
    Q_OBJECT
public:
    explicit TfrSkolyD(QWidget *parent = nullptr);

    QWidget *PanelHlavicka = nullptr;
    QLabel *LabelNadpis = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnInsert = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnPrint = nullptr;
    TfrSMDBGrid *frSMDBGrid1 = nullptr;

    QString ZiakRC1, ZiakRC2;
    QString ZiakTitulPred, ZiakMeno, ZiakPriezvisko, ZiakTitulZa;
    QString ZiakDatumNar;
    bool Cudzinec = false;
    bool edit = false;

    QString ZiakCeleMeno;
    // The last grid load's failure.
    QString EString;
    int ErrorCode = 0;
    QString LogText;

    void ZobrazGrid();
    void NastavTlacidla();
    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnPrintClick();

    int rowCount() const;
    // The row whose date is the given one; -1 when none.
    int locateDate(const QDate &date) const;

private:
    void buildUi();
    void otvor();
    void naDatum(const QDate &date);
};
