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

} // namespace Installation
