/*
 * Shows Qt's own, non-native file dialog for opening or saving, built from an options record;
 * fileName goes in as the preselected file, comes back as the choice, and stays unchanged when the
 * dialog is cancelled.
 */
#include "OpenSaveDialog.h"

#include "ModalRunner.h"

#include <QFileDialog>
#include <QFileInfo>

QStringList nameFiltersOf(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Reads name|masks pairs, so "Text|*.txt;*.csv|All|*.*" gives "Text (*.txt *.csv)" and "All
    // (*.*)"; a trailing name without masks is dropped, and a name that already contains "(" is
    // used unchanged.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString masks = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString &name = parts.at(i);
        filters << (name.contains(QLatin1Char('(')) ? name : name + QStringLiteral(" (") + masks + QLatin1Char(')'));
    }
    return filters;
}

bool OpenSaveDialog(QWidget *owner, const OpenSaveOptions &options, QString &fileName)
{
    QFileDialog dialog(owner, options.title, options.startFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(options.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(options.open && options.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.open && !options.askBeforeOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(nameFiltersOf(options.filter));
    dialog.setDefaultSuffix(options.defaultExtension);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (ModalRunner::exec(&dialog) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    fileName = chosen.first();
    // A chosen name without an extension gets the default one: "report" with "txt" gives
    // "report.txt".
    if (!options.defaultExtension.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + options.defaultExtension;
    return true;
}
