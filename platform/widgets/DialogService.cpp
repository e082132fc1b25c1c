/*
 * Routes the suite's message boxes and save dialog through one replaceable object: instance()
 * returns the installed test service or a static real one whose virtual methods call QMessageBox
 * and QFileDialog directly, and titleOf gives the title that callers pass.
 */
#include "DialogService.h"

#include <QApplication>
#include <QFileDialog>

namespace {
// Not owned here; the caller must keep it alive until it installs nullptr again.
DialogService *g_installed = nullptr;
}

DialogService &DialogService::instance()
{
    // The real service is a function-local static, created on the first call.
    static DialogService real;
    return g_installed ? *g_installed : real;
}

QString DialogService::titleOf(const QWidget *parent)
{
    // window() gives the top-level widget, so a message from a child widget takes its form's
    // caption.
    const QWidget *form = parent ? parent->window() : nullptr;
    const QWidget *active = QApplication::activeWindow();
    for (const QWidget *w : {form, active})
        if (w && !w->windowTitle().isEmpty())
            return w->windowTitle();
    return QGuiApplication::applicationDisplayName();
}

void DialogService::install(DialogService *service)
{
    g_installed = service;
}

void DialogService::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

void DialogService::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

void DialogService::error(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

QMessageBox::StandardButton DialogService::question(QWidget *parent, const QString &title, const QString &text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QString DialogService::saveFileName(QWidget *parent, const QString &title, const QString &proposedPath,
                                    const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);   // the caller asks in its own words
    dialog.selectFile(proposedPath);
    // A rejected dialog and an accepted one with no selection both give an empty string, as for a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
