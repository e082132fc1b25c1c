/*
 * Splits a dictionary path into its data folder, version folder, municipality code, database and
 * schema, and builds such paths back from a data folder and version. locate() reads the path from
 * its end: the file name picks the kind, the folders before it give the code and version, and the
 * rest is the data path. A path that does not fit yields an invalid location.
 */
#include "DictionaryLocator.h"

#include <QDir>
#include <QRegularExpression>

namespace DictionaryLocator {

QString pathBeforeSemicolon(const QString &text)
{
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    return semi < 0 ? text : text.left(semi);
}

bool isMunicipalityCode(const QString &code)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(code).hasMatch();
}

DictionaryLocation locate(const QString &dictionaryPath)
{
    DictionaryLocation loc;
    QString path = pathBeforeSemicolon(dictionaryPath).trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return loc;
    // After cleanPath, a folder, the version folder and the file must remain;
    // "Lindar-14/Kodrix.add" alone is too short.
    QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'));
    if (parts.size() < 3)
        return loc;

    static const QRegularExpression versionDir(QStringLiteral("^lindar-([0-9]{2})$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString file = parts.takeLast();
    QString version;
    if (file.compare(QLatin1String("Kodrix.add"), Qt::CaseInsensitive) == 0) {
        version = parts.takeLast();
        loc.kind = DictionaryLocation::Kind::CodeLists;
        loc.schema = QStringLiteral("linktokodrix");
    } else if (file.compare(QLatin1String("Lindar.add"), Qt::CaseInsensitive) == 0 && parts.size() >= 3) {
        loc.kodObce = parts.takeLast();
        version = parts.takeLast();
        if (!isMunicipalityCode(loc.kodObce))
            return {};
        loc.kind = DictionaryLocation::Kind::Municipality;
        loc.schema = QStringLiteral("obec_") + loc.kodObce;
    } else {
        return {};
    }
    const auto m = versionDir.match(version);
    if (!m.hasMatch() || parts.isEmpty())
        return {};
    loc.versionDir = version;
    // For "C:/Data/Lindar-14/523500/Lindar.add": versionDir "Lindar-14", database "lindar14",
    // schema "obec_523500", dataPath "C:/Data".
    loc.database = QStringLiteral("lindar") + m.captured(1);
    loc.dataPath = parts.join(QLatin1Char('/'));
    // "/Lindar-14/Kodrix.add" leaves one empty part, which joins to "" and is read as the root.
    if (loc.dataPath.isEmpty())
        loc.dataPath = QStringLiteral("/");
    return loc;
}

QString municipalityPath(const QString &dataPath, const QString &kodObce, int major, int minor)
{
    // Major and minor are written with no separator: 1 and 4 give "Lindar-14".
    return QDir(dataPath).filePath(QStringLiteral("Lindar-%1%2/%3/Lindar.add").arg(major).arg(minor).arg(kodObce));
}

QString codeListPath(const QString &dataPath, int major, int minor)
{
    return QDir(dataPath).filePath(QStringLiteral("Lindar-%1%2/Kodrix.add").arg(major).arg(minor));
}

} // namespace DictionaryLocator
