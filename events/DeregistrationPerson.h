#pragma once

#include "Procs.h"

#include <QObject>
#include <QString>

#include <functional>

class TfrRodicia;

// The box "Občan" of the deregistration wizards: the person frame with the names read-only (the
// wizard reads them itself), the first part of the number checked and padded on Tab, the second
// checked on Tab and the person then looked up in Osoby, and the box left with another number
// than it was entered with reported through onChanged (the wizard then reads that person).
class DeregistrationPerson : public QObject
{
    Q_OBJECT
public:
    DeregistrationPerson(TfrRodicia *frame, QWidget *dialog, std::function<void()> onChanged);

    // The names read-only again (after the frame was cleared).
    void lockNames();
    // "RC1/RC2", both parts trimmed.
    QString rcText() const;
    // Titles and names joined by blanks.
    QString celeMeno() const;
    // The number now counts as the one the box was entered with.
    void remember();
    // The names the register read for the number; all blank when it has no such person.
    void showNames(const std::optional<Procs::GetObcan::Out> &found);

    bool rc1TabExit();
    bool rc2TabExit();
    // The number chosen in the residents list of the kind (a picker with the caption); the focus
    // then moves on from the first part like Tab.
    void pick(const QString &druhPob, const QString &caption);
    // Whether the number is in Osoby; when not, the error "... nenájdené v tabuľke Osoby" at the box.
    bool exists();

private:
    void focusChanged(QWidget *old, QWidget *now);

    TfrRodicia *m_frame;
    QWidget *m_dialog;
    std::function<void()> m_onChanged;
    QString m_groupRC;   // the number as it was when the box was entered
};
