/*
 * Reads and writes the election notice choices in section Volby of the installation's Lindar.ini.
 * Both load and save open and load the file anew. save therefore starts from the file's current
 * content and sets only these six keys before it writes the file back.
 */
#include "VOznameniaSettings.h"

#include "IniFile.h"
#include "Installation.h"

namespace {
const QString Section = QStringLiteral("Volby");
}

VOznameniaSettings VOznameniaSettings::load()
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    VOznameniaSettings s;
    // Missing keys fall back to the same defaults as the struct's initialisers, so a fresh file
    // loads as a default-constructed value.
    s.trieditId = ini.intValue(Section, QStringLiteral("Oznamenia_TrieditId"), 0);
    s.sortType = ini.intValue(Section, QStringLiteral("Oznamenia_SortType"), 1);
    s.pozadie = ini.intValue(Section, QStringLiteral("Oznamenia_Pozadie"), 0);
    s.skMen = ini.intValue(Section, QStringLiteral("Oznamenia_SkMen"), 0);
    s.podpis = ini.boolValue(Section, QStringLiteral("Oznamenia_Podpis"), false);
    s.peciatka = ini.boolValue(Section, QStringLiteral("Oznamenia_Peciatka"), false);
    return s;
}

bool VOznameniaSettings::save(QString *error) const
{
    IniFile ini(Installation::lindarIni());
    ini.load();
    ini.setInt(Section, QStringLiteral("Oznamenia_TrieditId"), trieditId);
    ini.setInt(Section, QStringLiteral("Oznamenia_SortType"), sortType);
    ini.setInt(Section, QStringLiteral("Oznamenia_Pozadie"), pozadie);
    ini.setInt(Section, QStringLiteral("Oznamenia_SkMen"), skMen);
    ini.setBool(Section, QStringLiteral("Oznamenia_Podpis"), podpis);
    ini.setBool(Section, QStringLiteral("Oznamenia_Peciatka"), peciatka);
    if (ini.save())
        return true;
    // The cause is only copied out when the caller passed a string to receive it.
    if (error)
        *error = ini.errorString();
    return false;
}
