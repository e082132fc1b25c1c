/*
 * Names the version-key indexes and reads the leading numbers of FileVersion.
 */
#include "TSMVersionInfo.h"

#include <QStringList>

QString TSMVersionInfo::VersionKeyByIndex(int index)
{
    static const char *const keys[] = {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                                       "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion",
                                       "Comments", "LegalTrademarks", "FileDatum"};
    if (index < 1 || index > 11)
        return {};
    return QLatin1String(keys[index - 1]);
}

int TSMVersionInfo::majorVersion() const
{
    // section takes the first dot-separated field, and toInt gives 0 for an empty or non-numeric
    // one: "" gives 0, and "2" gives major 2 and minor 0.
    return FileVersion().section(QLatin1Char('.'), 0, 0).toInt();
}

int TSMVersionInfo::minorVersion() const
{
    return FileVersion().section(QLatin1Char('.'), 1, 1).toInt();
}
