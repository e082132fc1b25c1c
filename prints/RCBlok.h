#pragma once

#include <QObject>

class QWidget;
class TAComboBox;
class TEditDadoz;
class TfrRCDadoz;

// The birth-number handling of a registry document's person: the derived birth date is locked
// while a part of the number is typed and free for a typed date when both are blank; a part is
// checked on leaving it with Tab or Enter only when it holds text, so a person without a number
// can be printed. The block takes over the frame's own exit handling to keep a typed date.
class RCBlok : public QObject
{
    Q_OBJECT
public:
    explicit RCBlok(TfrRCDadoz *frame);

    TfrRCDadoz *frame() const { return m_frame; }
    TEditDadoz *datNar() const;

    void NastavDatNar();
    // The derived (or typed) birth date checked; message and focus on failure.
    void TestDatNar(bool &Stop);
    // The whole number checked when a part holds text (the frame's message and focus).
    bool TestRC();

    // The sex combo ("mužské", "ženské", not a tab stop) that follows RC1 while RC1 holds text, so
    // that it can be chosen by hand only without a number.
    TAComboBox *pridajPohlavie(QWidget *parent);
    TAComboBox *AComboBoxPohlavie = nullptr;
    void NastavPohlavie();
    // The stored sex shown: "M" mužské, "Z" ženské, anything else no choice.
    void zobrazPohlavie(const QString &stored);
    // The printed sex: "M", "Z" or empty.
    QString pohlavie() const;

Q_SIGNALS:
    void rc1Left();   // after the date and the colour

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrRCDadoz *m_frame;
};
