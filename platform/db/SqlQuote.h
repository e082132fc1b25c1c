#pragma once

#include <QString>

// The one place where names and values are turned into SQL text. Everything a person types
// goes as a bound parameter instead; these serve DDL, where PostgreSQL takes no parameters.
namespace SqlQuote {
QString identifier(const QString &name);   // "name" with inner quotes doubled
QString literal(const QString &value);     // 'value' with inner quotes doubled (standard strings)
bool isPlainName(const QString &name);     // letters, digits and "_" only, not starting with a digit
}
