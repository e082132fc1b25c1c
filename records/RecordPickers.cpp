/*
 * Forwards the four territorial pickers to TerritorialPickers and, in pickInto, puts a picked
 * value into an edit and then moves the focus on with one simulated Tab.
 */
#include "RecordPickers.h"

#include "TEditDadoz.h"
#include "TerritorialPickers.h"
#include "ZqFunctions.h"

namespace RecordPickers {

bool pickObec(QWidget *parent)
{
    return TerritorialPickers::pickObec(parent);
}

bool pickOkres(QWidget *parent)
{
    return TerritorialPickers::pickOkres(parent);
}

bool pickStat(QWidget *parent)
{
    return TerritorialPickers::pickStat(parent);
}

bool pickSkola(QWidget *parent)
{
    return TerritorialPickers::pickSkola(parent, 0);
}

void tabOn(TEditDadoz *edit)
{
    edit->setFocus(Qt::OtherFocusReason);
    // One Tab key press from the edit, so the edit's exit handling runs as if the user had left
    // it.
    ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, edit);
}

bool pickInto(TEditDadoz *edit, bool (*picker)(QWidget *), const std::function<QString()> &picked)
{
    edit->setFocus(Qt::OtherFocusReason);
    // When nothing is picked, the edit keeps its text and the focus.
    if (!picker(edit))
        return false;
    edit->setText(picked());
    tabOn(edit);
    return true;
}

} // namespace RecordPickers
