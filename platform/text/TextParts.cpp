/*
 * Cuts a text at its first digit from 1 to 9; a 0 does not end it.
 */
#include "TextParts.h"

namespace TextParts {

QString TextPredCislom(const QString &text)
{
    const QString t = text.trimmed();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i) >= QLatin1Char('1') && t.at(i) <= QLatin1Char('9'))
            return t.left(i);
    return t;
}

}
