#pragma once

#include "TlacFormular.h"

#include <memory>

class QAction;
class ReportData;
class TfrDatum;

// The count and average age of the inhabitants on a day: children and adults, men and women,
// permanent and temporary residents, and everyone once. The caller sets the caption, the date
// label and the template panel. The counters of a day are kept while the date stays the same.
class TfTlacPocetVekKuDnu : public TlacFormular
{
    Q_OBJECT
public:
    explicit TfTlacPocetVekKuDnu(QWidget *parent = nullptr);
    // From the main menu: "Počet a priemerný vek obyvateľov" with "REPORT\pocet-vek.pts".
    static void showFromMenu(QAction *reopenItem = nullptr);
    void nastavZMenu();

    TfrDatum *frDatum = nullptr;

    bool PripravSestavu() override;
    bool UkazQuery();
    std::shared_ptr<ReportData> pocty() const { return m_pocty; }

protected:
    void FormShow() override;
    void poTlaci() override;

private:
    std::shared_ptr<ReportData> m_pocty;
    QString m_lastDate;
};
