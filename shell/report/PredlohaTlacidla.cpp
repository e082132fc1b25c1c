/*
 * Builds a template button with a menu to edit or restore the template, and a default preview
 * button. pridaj also places them in a new row of the caller's layout.
 */
#include "PredlohaTlacidla.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

PredlohaTlacidla PredlohaTlacidla::vytvor(QWidget *parent)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("PredlohaTlacidla", text); };
    // Each widget and the menu get parent as owner; the struct only holds pointers.
    PredlohaTlacidla t;
    t.btnSablona = new QToolButton(parent);
    t.btnSablona->setText(tr("&Predloha"));
    t.btnSablona->setToolTip(tr("Upraviť predlohu..."));
    // With MenuButtonPopup, the button's face triggers its own action and the arrow opens the
    // menu.
    t.btnSablona->setPopupMode(QToolButton::MenuButtonPopup);
    t.btnSablona->setToolButtonStyle(Qt::ToolButtonTextOnly);
    t.btnSablona->setMinimumWidth(110);
    t.PopupMenuBtn = new QMenu(parent);
    t.mnuUpravaSablony = t.PopupMenuBtn->addAction(tr("Upraviť predlohu"));
    t.mnuOriginal = t.PopupMenuBtn->addAction(tr("Obnoviť z originálu"));
    t.btnSablona->setMenu(t.PopupMenuBtn);
    t.btnPreview = new QPushButton(tr("&Tlačivo /ukážka/"), parent);
    t.btnPreview->setDefault(true);
    return t;
}

PredlohaTlacidla PredlohaTlacidla::pridaj(QWidget *parent, QBoxLayout *layout)
{
    const PredlohaTlacidla t = vytvor(parent);
    auto *row = new QHBoxLayout;
    row->addWidget(t.btnSablona);
    // The stretch puts the two buttons at opposite ends of the row.
    row->addStretch();
    row->addWidget(t.btnPreview);
    layout->addLayout(row);
    return t;
}
