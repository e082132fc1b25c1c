/*
 * Reads and writes the connection wizard's keys in the [Params] section through IniFile, and
 * answers two questions about a data folder: whether it is the installation's own Data folder, and
 * whether it lies on a network file system. Before comparing, paths pass through
 * withoutTrailingSeparators, so differences in blanks, backslashes or a final slash do not count.
 * ReadParams and SaveParams each load the file first. SaveParams then sets only the keys its rules
 * allow and returns whether the save succeeded.
 */
#include "KelmorParams.h"

#include "IniFile.h"
#include "Installation.h"

#include <QDir>
#include <QFileInfo>

#include <sys/vfs.h>

namespace {
const QString kParams = QStringLiteral("Params");

QString withoutTrailingSeparators(QString path)
{
    path = QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
} // namespace

QString KelmorParams::defaultDataPath()
{
    // The slash is appended for callers that join file names by concatenation. Comparisons strip
    // it again.
    return QDir(Installation::root()).filePath(QStringLiteral("Data")) + QLatin1Char('/');
}

bool KelmorParams::isOwnDataFolder(const QString &path)
{
    // A blank path never counts as the own folder, even though resolving it would give the root
    // itself.
    if (path.trimmed().isEmpty())
        return false;
    // A relative path is resolved against the installation root, so "Data" and "<root>/Data/" both
    // match.
    return withoutTrailingSeparators(QDir(Installation::root()).absoluteFilePath(path.trimmed()))
        == withoutTrailingSeparators(defaultDataPath());
}

bool KelmorParams::isOnNetworkFileSystem(const QString &path)
{
    QFileInfo info(QDir(withoutTrailingSeparators(path)).absolutePath());
    // statfs needs an existing path, and a chosen folder may not exist yet. The loop therefore
    // climbs to the nearest existing ancestor, stopping at the root.
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    struct statfs fs {};
    // A path that cannot be examined is treated as local.
    if (::statfs(QFile::encodeName(info.absoluteFilePath()).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:          // NFS
    case 0x517BUL:          // SMB
    case 0xFF534D42UL:      // CIFS
    case 0xFE534D42UL:      // SMB2
    case 0x564C0000UL:      // NCP
    case 0x5346414FUL:      // AFS
    case 0x6B414653UL:      // kAFS
    case 0x47504653UL:      // GPFS
    case 0x73757245UL:      // Coda
        return true;
    default:
        return false;
    }
}

KelmorParams KelmorParams::ReadParams(const QString &iniFile)
{
    IniFile ini(iniFile);
    ini.load();
    KelmorParams p;
    p.dataPath = ini.value(kParams, QStringLiteral("DataPath"));
    // Only the low byte is kept. For example, 257 reads as 1, and -1 reads as 255, which counts as
    // not set.
    p.connType = ini.intValue(kParams, QStringLiteral("ConnType"), 0) & 0xFF;   // one byte, as always
    p.server.host = ini.value(kParams, QStringLiteral("ServerHost"));
    p.server.port = ini.intValue(kParams, QStringLiteral("ServerPort"), 5432);
    p.server.sslMode = ini.value(kParams, QStringLiteral("ServerSslMode"), QStringLiteral("require"));
    return p;
}

bool KelmorParams::SaveParams(const QString &iniFile) const
{
    IniFile ini(iniFile);
    ini.load();
    // A blank path leaves whatever DataPath the file already holds.
    if (!dataPath.trimmed().isEmpty())
        ini.setValue(kParams, QStringLiteral("DataPath"), dataPath.trimmed());
    // Any type other than 0 or 1 leaves the stored ConnType as it was.
    if (connType == 0 || connType == 1)
        ini.setInt(kParams, QStringLiteral("ConnType"), connType);
    // With type 0, the server keys already in the file stay untouched. The host is trimmed, but
    // the SSL mode is written as given.
    if (connType == 1) {
        ini.setValue(kParams, QStringLiteral("ServerHost"), server.host.trimmed());
        ini.setInt(kParams, QStringLiteral("ServerPort"), server.port);
        ini.setValue(kParams, QStringLiteral("ServerSslMode"), server.sslMode);
    }
    return ini.save();
}
