#pragma once

#include "ZqFunctions.h"

#include <QString>

// What the connection wizard reads from and writes to [Params] of Lindar.ini: the data path, the
// connection type and, for a remote server, its address (ServerHost, ServerPort, ServerSslMode).
struct KelmorParams
{
    QString dataPath;
    int connType = 0;                     // 0 private local server, 1 remote server, else not set
    ZqFunctions::ServerAddress server;

    // The installation's own data folder: <root>/Data/.
    static QString defaultDataPath();
    // Whether path names the installation's own data folder (trailing separators do not count).
    static bool isOwnDataFolder(const QString &path);
    // True when the folder (or the nearest existing folder above it) lies on a network file
    // system, where the private server must not keep its files.
    static bool isOnNetworkFileSystem(const QString &path);

    // Reads the keys; a missing data path stays empty, a missing type reads as 0.
    static KelmorParams ReadParams(const QString &iniFile);
    // Writes DataPath only when it is not blank, ConnType only when it is 0 or 1, and the server's
    // address with type 1. False when the file cannot be written.
    bool SaveParams(const QString &iniFile) const;
};
