#include "DictionaryNames.h"

#include <QHash>

namespace DictionaryNames {

QString tableName(const QString &serverName)
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const char *n : {"Adresy", "Budovy", "CastiObc", "cTP", "OcU", "Okr_Def", "Okrsky", "Osoby", "PP", "PSD",
                              "TP", "Ulice", "VPreukaz", "VyradPP", "VyradTP", "VyradUM", "VyradZP", "ZP"})
            h.insert(QString::fromLatin1(n).toLower(), QString::fromLatin1(n));
        return h;
    }();
    return names.value(serverName.toLower(), serverName);
}

} // namespace DictionaryNames
