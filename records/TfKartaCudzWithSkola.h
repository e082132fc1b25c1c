#pragma once

#include "CardDialog.h"

#include <QString>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TEditDadoz;
class TfrAdresa;
class TfrDatum;
class TfrSkolyD;

// "Karta cudzinca": one foreigner with permanent residence in the municipality (cTP). The caller
// sets RC1, RC2 (both empty: a new card) and the caption, and shows it modally. The edit right
// comes from the constructor (the data module's by default); without it the card only shows the
// record. The result is Accepted only when a changed card closed.
class TfKartaCudzWithSkola : public CardDialog
{
    Q_OBJECT
public:
    explicit TfKartaCudzWithSkola(QWidget *parent = nullptr, std::optional<bool> editRight = std::nullopt);
    ~TfKartaCudzWithSkola() override;

    QString RC1, RC2;

    // Creates the card for the birth number (empty: a new card, its born-abroad box ticked),
    // captions it by its use, positions and shows it modally; returns its modal result.
    static int otvor(QWidget *owner, const QString &rc1, const QString &rc2,
                     std::optional<bool> editRight = std::nullopt);
    static QString caption(bool novy, bool editRight);

    QWidget *PanelDoklad = nullptr;
    TEditDadoz *EditDadozCOP = nullptr;
    TEditDadoz *EditDadozStatPrisl = nullptr;
    QPushButton *btnStatPrisl = nullptr;
    QCheckBox *CheckBoxEU = nullptr;

    QWidget *tsAdresa = nullptr;
    QWidget *tsSkola = nullptr;
    TfrAdresa *frAdresa1 = nullptr;
    QGroupBox *GroupBoxVolby = nullptr;
    QCheckBox *CheckBoxVolby = nullptr;
    QGroupBox *GroupBoxVolbyEP = nullptr;
    QCheckBox *CheckBoxZapisEP = nullptr;
    QLabel *LabelPrvyRok = nullptr, *LabelVolebnyObvod = nullptr;
    TEditDadoz *EditDadozPrvyRok = nullptr;
    TEditDadoz *EditDadozVolebnyObvod = nullptr;
    TfrDatum *frDatumZiadostEP = nullptr;
    TfrSkolyD *frSkolyD1 = nullptr;

    void FormShow() override;
    bool RecordTest() override;
    bool InsertOrUpdate() override;

    // The EU rule: the EP box only for a citizen of another member state, its fields only when ticked.
    void NastavEU();
    void EditDadozPrvyRokExit();
    void btnStatPrislClick();

private:
    void buildUi();
    QWidget *buildDoklad();
    QWidget *buildAdresa();
    void connectChanges();
    void applyEditRight();
    void fillLists();
    bool NacitajOsobu();
    bool NacitajCTP();
    bool jeNovy() const { return RC1.trimmed().isEmpty() && RC2.trimmed().isEmpty(); }
};
