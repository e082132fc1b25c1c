#pragma once

#include <QString>
#include <QStringList>

// The server keeps names in lower case; people and files see them as the register has always
// spelled them (tables "Osoby", "CastiObc", "cTP", fields "RC1", "Priezv", views "v_TlacZozn_TPP").
// Names the map does not know stay as they are.
namespace DictionaryNames {
QString tableName(const QString &serverName);
QString fieldName(const QString &serverName);
QString viewName(const QString &serverName);
QStringList viewNames();   // every view the map knows, as spelled
// The code lists' tables as the dictionary has always spelled them, in the order the start-up
// checks open them.
const QStringList &codeListTables();
}
