#include "RecordPickers.h"

#include "TEditDadoz.h"
#include "ZqFunctions.h"

// The territorial lists live in the addresses library; until it offers its pickers no list opens.
namespace RecordPickers {

bool pickObec(QWidget *)
{
    return false;
}

bool pickOkres(QWidget *)
{
    return false;
}

bool pickStat(QWidget *)
{
    return false;
}

bool pickSkola(QWidget *)
{
    return false;
}

void tabOn(TEditDadoz *edit)
{
    edit->setFocus(Qt::OtherFocusReason);
    ZqFunctions::StlacKlavesy(Qt::Key_Tab, 1, edit);
}

bool pickInto(TEditDadoz *edit, bool (*picker)(QWidget *), const std::function<QString()> &picked)
{
    edit->setFocus(Qt::OtherFocusReason);
    if (!picker(edit))
        return false;
    edit->setText(picked());
    tabOn(edit);
    return true;
}

} // namespace RecordPickers
