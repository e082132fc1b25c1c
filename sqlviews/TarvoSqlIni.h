#pragma once

#include <QString>

// Every key the query tool keeps in tarvoSQL.ini, with its default. The password is never among
// them. DataPath is the full path of the dictionary last connected to.
class TarvoSqlIni
{
public:
    // [Form]
    int top = 0;
    int left = 0;
    int height = 600;
    int width = 800;
    int logHeight = -1;            // height of the result panel; -1: half the window's client height
    bool maximized = true;

    // [Params]
    QString dataPath;
    int connType = 99;             // 0 local server, 1 remote server, 99 not set
    QString userName = QStringLiteral("Admin");
    int statementTimeout = 300;    // seconds a query may run; 0 or less: no limit
    QString vydavatel = QStringLiteral("Tarvo - Lindar");   // publisher line of the print footer

    static QString file();         // tarvoSQL.ini of the installation root
    static TarvoSqlIni load(const QString &file);
    // The window's keys and the user name (at closing).
    bool saveForm(const QString &file) const;
    // The last successful connection: the path when not blank, the type when below 2, the user.
    bool saveConnection(const QString &file) const;
};
