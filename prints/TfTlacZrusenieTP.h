#pragma once

#include "TlacZoznam.h"

class TfrDatum;

// "Oznámenie o zrušení trvalého pobytu": the people whose permanent residence at an address was
// cancelled (now kept at the office), with the notice of the cancellation for the ticked people
// or the current one.
class TfTlacZrusenieTP : public TlacZoznam
{
    Q_OBJECT
public:
    explicit TfTlacZrusenieTP(QWidget *parent = nullptr);
    static QString templateName() { return QStringLiteral("REPORT\\zrusenie-tp.pts"); }
    // Parameter 12: the legal text the template continues with the date.
    static QString pravnyText(const QString &nazovSkl);
    // The columns of a notice's row, in their order.
    static QStringList stlpceTlace();
    // The list's statement over v_TlacTP (:Dnes, and :Filter with a filter date).
    static QString zoznamSql(bool filter);

    TfrDatum *frDatumZrusTP = nullptr;   // "Filter"

    void frDatumZrusTPEditDadozDatumEnter();
    void frDatumZrusTPEditDadozDatumExit();
    bool PripravSestavu() override;
    bool TestFilterDatum();

protected:
    void nastavQuery() override;
    bool otvorKartu(int row) override;

private:
    QString m_filterOnEnter;
};
