#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box of the suite goes through this service, so that tests running offscreen can
// replace it and read what would have been shown.
class DialogService
{
public:
    virtual ~DialogService() = default;

    virtual void information(QWidget *parent, const QString &title, const QString &text);
    virtual void warning(QWidget *parent, const QString &title, const QString &text);
    virtual void error(QWidget *parent, const QString &title, const QString &text);
    virtual QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton);
    // The save dialog: the chosen file, or empty when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                                 const QString &filter, const QString &defaultSuffix);

    // The title of a form's message boxes: the caption of the form's window; without a form (or
    // for an untitled one) the active window's, else the program's name.
    static QString titleOf(const QWidget *parent);

    static DialogService &instance();
    // Installs a replacement (tests); nullptr restores the real one. The caller keeps ownership.
    static void install(DialogService *service);
};
