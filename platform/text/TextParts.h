#pragma once

#include <QString>

// Cutting texts into the parts that prints and forms use.
namespace TextParts {

// The trimmed text up to its first digit 1 to 9: the place part of a post office's name
// ("Nitra 1" -> "Nitra "). A text without such a digit comes back trimmed.
QString TextPredCislom(const QString &text);

}
