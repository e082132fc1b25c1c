#pragma once

#include "DictionaryLocator.h"

#include <QString>
#include <QStringList>

// The creators' command line: the dictionary path, the connection type (0 or 1) and, optionally,
// the caller's name. Anything else is refused with one message.
struct CreatorArgs
{
    bool valid = false;
    QString cesta;        // the first argument as given
    int connType = 99;    // 99 when the second argument is not a number
    QString from;
    DictionaryLocation location;

    static CreatorArgs parse(const QStringList &arguments, DictionaryLocation::Kind expected);
    static QString invalidMessage();
};
