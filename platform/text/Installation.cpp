/*
 * Locates the suite's installation: the root is LINDAR_ROOT when that variable is set and
 * non-empty, else the programs' folder, and every named file and default folder is resolved under
 * that root.
 */
#include "Installation.h"

#include <QCoreApplication>
#include <QDir>

namespace Installation {

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

QString root()
{
    // A relative override is made absolute against the current folder, so the root stays the same
    // after the program changes folder.
    const QString overridden = qEnvironmentVariable("LINDAR_ROOT");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    return programDir();
}

QString filePath(const QString &relative)
{
    return QDir(root()).filePath(relative);
}

QString lindarIni()
{
    return filePath(QStringLiteral("Lindar.ini"));
}

QStringList defaultFolders()
{
    return {QStringLiteral("Archiv"), QStringLiteral("Export"), QStringLiteral("LOGS"),
            QStringLiteral("SQL"),    QStringLiteral("TEMP"),   QStringLiteral("XML")};
}

void createDefaultFolders()
{
    const QDir dir(root());
    for (const QString &folder : defaultFolders())
        dir.mkpath(folder);
}

} // namespace Installation
