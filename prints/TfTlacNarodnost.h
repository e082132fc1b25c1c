#pragma once

#include "TlacFormular.h"

#include <memory>

class ReportData;

// "Národnostné zloženie obyvateľov": per nationality the residents, the children under 15 and
// the rest, of the permanent, temporary or all residents (each person once).
class TfTlacNarodnost : public TlacFormular
{
    Q_OBJECT
public:
    explicit TfTlacNarodnost(QWidget *parent = nullptr);
    static QString templateName() { return QStringLiteral("REPORT\\narodnost-zloz.pts"); }

    PobytVolba Pobyt;

    bool PripravSestavu() override;

protected:
    void FormShow() override;
    void FormClose() override;
};
