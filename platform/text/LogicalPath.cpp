/*
 * Maps a logical name to a path under the root one part at a time, each part taking the exact
 * entry name, else the first entry equal to it apart from case.
 */
#include "LogicalPath.h"

#include <QDir>
#include <QRegularExpression>

namespace LogicalPath {

QString resolve(const QString &root, const QString &logical)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const QString trimmed = logical.trimmed();
    // A leading separator or any colon is refused before anything is looked up.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1Char('\\'))
        || trimmed.contains(QLatin1Char(':')))
        return {};
    QDir dir(root);
    QString path = dir.absolutePath();
    const QStringList parts = trimmed.split(separators, Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return {};
        QString name = part;
        const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // After a missing part the next folder lists nothing, so the rest stays as written:
        // "report/New/x.pts" with only REPORT present gives <root>/REPORT/New/x.pts.
        if (!entries.contains(part)) {
            for (const QString &e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    name = e;
                    break;
                }
            }
        }
        path = QDir(path).filePath(name);
    }
    return path;
}

} // namespace LogicalPath
