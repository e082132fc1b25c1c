#include "HelpPages.h"

#include "Installation.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpPages {

QString pageFor(const QString &helpFile)
{
    const QString base = QFileInfo(helpFile).completeBaseName();
    return QDir(Installation::programDir()).filePath(QStringLiteral("help/") + base + QStringLiteral(".html"));
}

bool open(const QString &helpFile)
{
    const QString page = pageFor(helpFile);
    if (!QFileInfo::exists(page))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace HelpPages
