/*
 * Builds SQL text from names and values by wrapping them in double or single quotes with inner
 * quotes doubled, so a"b becomes "a""b". isPlainName accepts only ASCII letters, digits and
 * underscores, never starting with a digit.
 */
#include "SqlQuote.h"

namespace SqlQuote {

QString identifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString literal(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name.at(0).isDigit())
        return false;
    for (const QChar c : name)
        if (!(c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetterOrNumber())))
            return false;
    return true;
}

} // namespace SqlQuote
