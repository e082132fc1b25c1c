#pragma once

#include <QString>

// Names such as "REPORT\x.pts" or "DEFAULT\REPORT\x.pts" stay in this logical form in texts and
// settings; this turns one into a path under a root folder. Separators may be "\" or "/", and each
// part matches an existing entry without regard to case (a missing part is kept as written).
// Anything that could leave the root (an absolute name, "..", a drive) gives an empty path.
namespace LogicalPath {
QString resolve(const QString &root, const QString &logical);
}
