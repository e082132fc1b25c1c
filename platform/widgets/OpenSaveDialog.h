#pragma once

#include <QString>

class QWidget;

struct OpenSaveOptions
{
    QString defaultExtension;   // without the dot; added to a name typed without one
    QString filter;             // descriptions and masks alternating, separated by "|"
    QString startFolder;
    QString title;
    bool fileMustExist = false;
    bool askBeforeOverwrite = false;
    bool open = true;           // the open dialog; false: the save dialog
};

// The file open or save dialog; fileName presets it and receives the chosen path. True when
// the user confirmed. The dialog runs through ModalRunner.
bool OpenSaveDialog(QWidget *owner, const OpenSaveOptions &options, QString &fileName);
// "Formát RTF (*.rtf)|*.rtf|Všetky súbory (*.*)|*.*" as the dialog's name filters.
QStringList nameFiltersOf(const QString &filter);
