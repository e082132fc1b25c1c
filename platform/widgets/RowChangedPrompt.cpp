/*
 * Asks the clerk, in a Yes/No box titled after the parent, whether to read the changed record
 * again; No is the default button, so Enter keeps the clerk's entries.
 */
#include "RowChangedPrompt.h"

#include "DialogService.h"

#include <QCoreApplication>

namespace RowChangedPrompt {

bool askReload(QWidget *parent)
{
    const QString text = QCoreApplication::translate(
        "RowChangedPrompt",
        "Záznam zmenil iný používateľ po tom, ako ste ho otvorili. Vaše zmeny neboli uložené "
        "a zostávajú vo formulári.\n\nNačítať záznam znova? Vaše zmeny sa tým stratia.");
    return DialogService::instance().question(parent, DialogService::titleOf(parent), text,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace RowChangedPrompt
