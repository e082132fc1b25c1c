/*
 * Builds the button row of a print dialog in one call: a split tool button with a two-action menu,
 * and the default preview button, all parented to the given widget and returned for the dialog to
 * connect.
 */
#include "PrintButtons.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

PrintButtons PrintButtons::add(QWidget *parent, QBoxLayout *layout)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("PrintButtons", text); };
    PrintButtons b;
    auto *row = new QHBoxLayout;
    b.btnSablona = new QToolButton(parent);
    b.btnSablona->setText(tr("&Predloha"));
    b.btnSablona->setToolTip(tr("Upraviť predlohu..."));
    b.btnSablona->setPopupMode(QToolButton::MenuButtonPopup);
    b.btnSablona->setMinimumWidth(110);
    b.PopupMenuBtn = new QMenu(parent);
    b.mnuUpravaSablony = b.PopupMenuBtn->addAction(tr("Upraviť predlohu"));
    b.mnuOriginal = b.PopupMenuBtn->addAction(tr("Obnoviť z originálu"));
    b.btnSablona->setMenu(b.PopupMenuBtn);
    b.btnPreview = new QPushButton(tr("&Tlačivo /ukážka/"), parent);
    b.btnPreview->setDefault(true);
    row->addWidget(b.btnSablona);
    // The stretch pushes the preview button to the right edge of the row.
    row->addStretch();
    row->addWidget(b.btnPreview);
    layout->addLayout(row);
    return b;
}
