#include "HelpPages.h"

#include "Installation.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpPages {

namespace {
bool openPage(const QString &page)
{
    if (!QFileInfo::exists(page))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}
}

QString pageFor(const QString &helpFile)
{
    const QString base = QFileInfo(helpFile).completeBaseName();
    return QDir(Installation::programDir()).filePath(QStringLiteral("help/") + base + QStringLiteral(".html"));
}

bool open(const QString &helpFile)
{
    return openPage(pageFor(helpFile));
}

QString pageForKeyword(const QString &keyword)
{
    QString name;
    for (const QChar c : keyword.normalized(QString::NormalizationForm_D).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            name += c;
        else if (c.isSpace() || c == QLatin1Char('-'))
            name += QLatin1Char('-');
    }
    return QDir(Installation::programDir()).filePath(QStringLiteral("help/") + name + QStringLiteral(".html"));
}

bool openKeyword(const QString &keyword)
{
    return openPage(pageForKeyword(keyword));
}

} // namespace HelpPages
