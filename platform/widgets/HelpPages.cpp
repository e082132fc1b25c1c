/*
 * Turns help names and keywords into HTML paths under the programs' folder and opens them through
 * a replaceable opener; a missing page returns false with no message, and only a failed opening
 * shows the warning.
 */
#include "HelpPages.h"

#include "DialogService.h"
#include "Installation.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpPages {

namespace {
Opener &opener()
{
    static Opener installed;
    return installed;
}

bool openPage(const QString &page, QWidget *parent)
{
    if (!QFileInfo::exists(page))
        return false;
    return show(QUrl::fromLocalFile(page), parent);
}
}

void setOpener(Opener o)
{
    opener() = std::move(o);
}

QString noBrowserMessage(const QUrl &page)
{
    return QStringLiteral("Stránku pomocníka %1 sa nepodarilo otvoriť: v systéme nie je nastavený internetový "
                          "prehliadač, ktorý by ju zobrazil.")
        .arg(QDir::toNativeSeparators(page.toLocalFile()));
}

bool show(const QUrl &page, QWidget *parent)
{
    const bool opened = opener() ? opener()(page) : QDesktopServices::openUrl(page);
    if (!opened)
        DialogService::instance().warning(parent, DialogService::titleOf(parent), noBrowserMessage(page));
    return opened;
}

QString pageFor(const QString &helpFile)
{
    // completeBaseName drops only the last extension: "crCivan.chm" gives help/crCivan.html, and
    // "a.b.chm" gives help/a.b.html.
    const QString base = QFileInfo(helpFile).completeBaseName();
    // programDir, not root: the pages lie beside the programs even when LINDAR_ROOT moves the
    // root.
    return QDir(Installation::programDir()).filePath(QStringLiteral("help/") + base + QStringLiteral(".html"));
}

bool open(const QString &helpFile, QWidget *parent)
{
    return openPage(pageFor(helpFile), parent);
}

QString pageForKeyword(const QString &keyword)
{
    QString name;
    // Decomposition splits "š" into "s" and a combining mark, and the mark is dropped along with
    // every other character outside a-z and 0-9, so "Zrušiť údaje" gives "zrusit-udaje"; each
    // space or hyphen adds one "-", so two spaces give "--".
    for (const QChar c : keyword.normalized(QString::NormalizationForm_D).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            name += c;
        else if (c.isSpace() || c == QLatin1Char('-'))
            name += QLatin1Char('-');
    }
    return QDir(Installation::programDir()).filePath(QStringLiteral("help/") + name + QStringLiteral(".html"));
}

bool openKeyword(const QString &keyword, QWidget *parent)
{
    return openPage(pageForKeyword(keyword), parent);
}

} // namespace HelpPages
