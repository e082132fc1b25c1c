/*
 * Colours for the suite's edits, set through the Base role of a widget's own palette so that only
 * that widget changes; the focus colour is fixed, while the window and read-only colours follow
 * the application palette.
 */
#include "EditColors.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace EditColors {

QColor focusColor()
{
    return QColor(192, 220, 192);
}

QColor windowColor()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor readOnlyColor()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor errorColor()
{
    return QColor(Qt::red);
}

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, color);
    widget->setPalette(p);
}

QColor background(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

void enter(QLineEdit *edit)
{
    setBackground(edit, edit->isReadOnly() ? readOnlyColor() : focusColor());
}

void exit(QLineEdit *edit)
{
    const QString trimmed = edit->text().trimmed();
    // setText runs only when trimming changed the text, so an untouched edit is not rewritten.
    if (trimmed != edit->text())
        edit->setText(trimmed);
    setBackground(edit, edit->isReadOnly() ? readOnlyColor() : windowColor());
}

} // namespace EditColors
