#pragma once

#include <QWidget>

class QLabel;
class QRadioButton;

// The reason of a first registration of permanent residence (PrveTPIdx: 0 birth, 1 acquired
// citizenship). The host reads and sets the radio buttons.
class TfrPrvyPobytTP : public QWidget
{
    Q_OBJECT
public:
    explicit TfrPrvyPobytTP(QWidget *parent = nullptr);

    QLabel *PopisPanel = nullptr;
    QRadioButton *rbNarod = nullptr;
    QRadioButton *rbObcianstvo = nullptr;

    int PrveTPIdx() const;   // -1 when neither is chosen
    void setPrveTPIdx(int index);

Q_SIGNALS:
    void changed();
};
