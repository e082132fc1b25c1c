#include "CreatorArgs.h"

#include <QCoreApplication>

CreatorArgs CreatorArgs::parse(const QStringList &arguments, DictionaryLocation::Kind expected)
{
    CreatorArgs a;
    if (arguments.size() < 2 || arguments.size() > 3)
        return a;
    a.cesta = arguments.at(0);
    bool ok = false;
    const int type = arguments.at(1).trimmed().toInt(&ok);
    a.connType = ok ? type : 99;
    if (arguments.size() == 3)
        a.from = arguments.at(2);
    if (a.connType != 0 && a.connType != 1)
        return a;
    if (DictionaryLocator::pathBeforeSemicolon(a.cesta).trimmed().isEmpty())
        return a;
    // A path that names no dictionary of this program (a municipality code that is not six digits,
    // a foreign file name) would leave the program nothing safe to create.
    a.location = DictionaryLocator::locate(a.cesta);
    if (a.location.kind != expected)
        return a;
    a.valid = true;
    return a;
}

QString CreatorArgs::invalidMessage()
{
    return QCoreApplication::translate("CreatorArgs", "Nesúhlasí počet a(lebo) typ vstupných parametrov");
}
