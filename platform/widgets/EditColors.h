#pragma once

#include <QColor>

class QLineEdit;
class QWidget;

// The colours every edit of the suite shows: light green while it has the focus, the window
// colour otherwise, the button face when it is read-only.
namespace EditColors {
QColor focusColor();
QColor windowColor();
QColor readOnlyColor();
QColor errorColor();
void setBackground(QWidget *widget, const QColor &color);
QColor background(const QWidget *widget);

// On entering an edit: the focus colour, or the button face on a read-only edit.
void enter(QLineEdit *edit);
// On leaving an edit: the text trimmed, the window colour, or the button face on a read-only edit.
void exit(QLineEdit *edit);
}
