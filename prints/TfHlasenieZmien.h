#pragma once

#include "TlacFormular.h"

#include <QList>

class QButtonGroup;
class QTabWidget;
class TfrDatum;

// "Prehľad zmien v evidencii občanov prihlásených na TP v obci": one kind of change of the
// permanent register (arrivals, moves at home, births, citizenship, deaths, departures, releases,
// adoptions) in a period, by name or by the date of the change.
class TfHlasenieZmien : public TlacFormular
{
    Q_OBJECT
public:
    explicit TfHlasenieZmien(QWidget *parent = nullptr);

    QTabWidget *pgcZmeny = nullptr;
    QList<QButtonGroup *> Triedenie;    // per tab: "Triediť podľa..." (0 name, 1 date)
    TfrDatum *frDatumOd = nullptr;
    TfrDatum *frDatumDo = nullptr;

    bool PripravSestavu() override;
    void tabShow(int tab);

protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent *event) override;
};
