/*
 * Provides the default desktop services for the export, reached through instance(), which returns
 * the shell given to install() or else a function-static real one. install() stores a plain
 * pointer without taking ownership, so an installed shell must stay alive until install(nullptr)
 * restores the real one.
 */
#include "ExportShell.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
ExportShell *g_installed = nullptr;
}

ExportShell &ExportShell::instance()
{
    static ExportShell real;
    return g_installed ? *g_installed : real;
}

void ExportShell::install(ExportShell *shell)
{
    g_installed = shell;
}

ExportShell::Lookup ExportShell::associatedProgram(const QString &path, QString &program)
{
    // A missing file is NotFound; a missing xdg-mime, or a failed or empty query, is NoProgram.
    if (!QFileInfo::exists(path))
        return Lookup::NotFound;
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return Lookup::NoProgram;
    QProcess p;
    p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mime});
    // Waits up to 5 seconds; a timeout counts as no program.
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return Lookup::NoProgram;
    QString desktop = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (desktop.isEmpty())
        return Lookup::NoProgram;
    if (desktop.endsWith(QLatin1String(".desktop")))
        desktop.chop(8);
    program = desktop;
    return Lookup::Found;
}

bool ExportShell::confirmOpen(QWidget *parent, const QString &text, const QString &checkCaption, bool &checked)
{
    QMessageBox box(QMessageBox::Information, QObject::tr("Export údajov"), text, QMessageBox::Ok, parent);
    auto *check = new QCheckBox(checkCaption, &box);
    check->setChecked(checked);
    box.setCheckBox(check);
    // The box has only an Ok button, so closing it any other way returns false and leaves checked
    // as it was.
    if (box.exec() != QMessageBox::Ok)
        return false;
    checked = check->isChecked();
    return true;
}

void ExportShell::open(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString ExportShell::saveFileName(QWidget *parent, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, QObject::tr("Uložiť ako"), suggested, filter);
}

QString ExportShell::folder(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}
