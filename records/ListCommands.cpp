/*
 * Keeps the launchers of the residents-list commands in one static hash keyed by command and list
 * kind. install() adds or, given an empty launcher, removes an entry, and find() looks up the
 * list's own kind first and falls back to AnyKind. The fixed facts about each command (its menu
 * name, whether it is a wizard, whether it ends a residence) are switches over the enum that need
 * no registry.
 */
#include "ListCommands.h"

#include <QHash>

namespace ListCommands {
namespace {

struct Key
{
    Command command;
    QString kind;
    bool operator==(const Key &) const = default;
};

// Hashes the command's integer value together with the kind text, so the same command under two
// kinds gets two entries.
size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.command), key.kind);
}

QHash<Key, Launcher> &registry()
{
    static QHash<Key, Launcher> launchers;
    return launchers;
}

} // namespace

const QList<Command> &all()
{
    // The enum's values run from 0 without gaps; name() knows every one (the compiler checks its
    // switch), so a new command joins this list by itself.
    static const QList<Command> commands = [] {
        QList<Command> list;
        // Counting stops at the first value name() does not know, which is one past the last
        // enumerator, because name() returns an empty string for it.
        for (int i = 0; !name(Command(i)).isEmpty(); ++i)
            list << Command(i);
        return list;
    }();
    return commands;
}

void install(Command command, const QString &kind, Launcher launcher)
{
    if (launcher)
        registry().insert({command, kind}, std::move(launcher));
    else
        registry().remove({command, kind});
}

void install(Command command, std::initializer_list<QString> kinds, const Launcher &launcher)
{
    for (const QString &kind : kinds)
        install(command, kind, launcher);
}

void clear()
{
    registry().clear();
}

Launcher find(Command command, const QString &kind)
{
    const auto own = registry().constFind({command, kind});
    if (own != registry().cend())
        return *own;
    // value() returns an empty Launcher when AnyKind has none either, which installed() reads as
    // false.
    return registry().value({command, AnyKind});
}

bool installed(Command command, const QString &kind)
{
    return bool(find(command, kind));
}

QString name(Command command)
{
    switch (command) {
    case Command::Narod: return QStringLiteral("mnuNarod");
    case Command::Prihl: return QStringLiteral("mnuPrihl");
    case Command::PredlzPP: return QStringLiteral("mnuPredlzPP");
    case Command::StahObci: return QStringLiteral("mnuStahObci");
    case Command::Sobas: return QStringLiteral("mnuSobas");
    case Command::Rozvod: return QStringLiteral("mnuRozvod");
    case Command::Odhl: return QStringLiteral("mnuOdhl");
    case Command::ZrusTP: return QStringLiteral("mnuZrusTP");
    case Command::Vycestovanie: return QStringLiteral("mnuVycestovanie");
    case Command::Umr: return QStringLiteral("mnuUmr");
    case Command::StrataObc: return QStringLiteral("mnuStrataObc");
    case Command::Adopcia: return QStringLiteral("mnuAdopcia");
    case Command::TlacOhl: return QStringLiteral("mnuTlacOhl");
    case Command::UPSVaR: return QStringLiteral("mnuUPSVaR");
    case Command::RodList: return QStringLiteral("mnuRodList");
    case Command::SobList: return QStringLiteral("mnuSobList");
    case Command::UmrList: return QStringLiteral("mnuUmrList");
    }
    // Reached only by a value outside the enum; the empty name ends the loop in all().
    return {};
}

bool isWizard(Command command)
{
    switch (command) {
    case Command::TlacOhl:
    case Command::UPSVaR:
    case Command::RodList:
    case Command::SobList:
    case Command::UmrList:
        return false;
    default:
        return true;
    }
}

bool endsResidence(Command command)
{
    switch (command) {
    case Command::Odhl:
    case Command::ZrusTP:
    case Command::Vycestovanie:
    case Command::Umr:
    case Command::StrataObc:
    case Command::Adopcia:
        return true;
    default:
        return false;
    }
}

} // namespace ListCommands
