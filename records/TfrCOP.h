#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class TEditDadoz;

// The identity card: its number and issuer (both trimmed on leaving).
class TfrCOP : public QWidget
{
    Q_OBJECT
public:
    explicit TfrCOP(QWidget *parent = nullptr);

    QGroupBox *GroupBoxOP = nullptr;
    QLabel *LabelCOP = nullptr;
    TEditDadoz *EditDadozCOP = nullptr;
    QLabel *LabelOPVydany = nullptr;
    TEditDadoz *EditDadozOPVydany = nullptr;

    void VycistitPolia();

Q_SIGNALS:
    void changed();
};
