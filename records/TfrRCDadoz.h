#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class TEditDadoz;

// The birth number typed as its two parts, with the birth date derived from them. The frame checks
// the parts and derives the date; it reads and writes nothing.
//
// Host interface:
//  - RC1_Old / RC2_Old: the texts of RC1 / RC2 when that edit was last entered.
//  - markLookedUp() after the host looked the number up, lookedUpChanged() whether the parts differ
//    from that number (VycistitPolia forgets it): a host learns of every change, also one the clerk
//    made, left and came back to.
//  - EditDadozRCTest(): the whole check before saving (message and focus on failure).
//  - rc1Left(): RC1 was left, after the frame's own handling; datNarChanged(): the derived date
//    changed; changed(): either part changed.
class TfrRCDadoz : public QWidget
{
    Q_OBJECT
public:
    enum class DateLayout { Beside, Below };
    explicit TfrRCDadoz(QWidget *parent = nullptr, DateLayout layout = DateLayout::Beside);

    QLabel *LabelRC = nullptr;
    TEditDadoz *EditDadozRC1 = nullptr;
    QLabel *Label1 = nullptr;
    TEditDadoz *EditDadozRC2 = nullptr;
    QLabel *LabelDatNar = nullptr;
    TEditDadoz *EditDadozDatNar = nullptr;

    QString RC1_Old;
    QString RC2_Old;

    QString rc1() const;   // trimmed parts
    QString rc2() const;

    void EditDadozEnter(TEditDadoz *Sender);
    void EditDadozExit(TEditDadoz *Sender);
    bool TestRC1(TEditDadoz *Sender);
    bool TestRC2(TEditDadoz *Sender);
    bool EditDadozRCTest();
    void SetDatNar();
    void VycistitPolia();

    void markLookedUp();
    bool lookedUpChanged() const;

Q_SIGNALS:
    void rc1Left();
    void rc2Left();
    void datNarChanged();
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi(DateLayout layout);

    QString m_lookedUpRC1, m_lookedUpRC2;
    bool m_lookedUp = false;
};
