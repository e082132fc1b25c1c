#pragma once

#include <QString>

// The server keeps table names in lower case; people and files see them as the register has
// always spelled them ("Osoby", "CastiObc", "cTP"). Names the map does not know stay as they are.
namespace DictionaryNames {
QString tableName(const QString &serverName);
}
