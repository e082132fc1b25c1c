#pragma once

#include "TlacFormular.h"

#include <memory>

class QRadioButton;
class ReportData;
class TEditDadoz;

// "Zoznam obyvateľov - jedno meno za domácnosť": one line per flat of an address, named after
// its oldest member. The households are read once and kept until the residence choice changes;
// another header or sort prints them again without reading.
class TfTlacJednoMeno : public TlacFormular
{
    Q_OBJECT
public:
    explicit TfTlacJednoMeno(QWidget *parent = nullptr);
    static QString templateName() { return QStringLiteral("REPORT\\jedno-meno.pts"); }
    static QString defaultHeader() { return tr("Zoznam obyvateľov (jedno meno za domácnosť)"); }

    PobytVolba Pobyt;
    QGroupBox *GroupBoxHlavicka = nullptr;
    TEditDadoz *EditDadozHlavicka = nullptr;
    QGroupBox *GroupBoxTriedenie = nullptr;
    QRadioButton *rbPrMeno = nullptr;     // "Priezvisko a meno"
    QRadioButton *rbCisDomu = nullptr;    // "Súpisné číslo"
    QRadioButton *rbAdresa = nullptr;     // "Ulica, orientačné číslo"

    bool PripravSestavu() override;
    void rbDruhPob_Click();
    // The households read for the current residence choice (null until the first print).
    std::shared_ptr<ReportData> domacnosti() const { return m_domacnosti; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    int triedenie() const;
    std::shared_ptr<ReportData> m_domacnosti;
};
