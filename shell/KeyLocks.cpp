/*
 * Reads the keyboard lock lights from /sys/class/leds; a lock counts as on when any LED whose name
 * ends in "::" plus the lock's name is lit.
 */
#include "KeyLocks.h"

#include <QDir>
#include <QFile>

namespace {
bool anyLedOn(const QString &suffix)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    if (!leds.exists())
        return false;
    for (const QString &name : leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::System)) {
        QFile f(leds.filePath(name + QStringLiteral("/brightness")));
        // An unreadable file or non-numeric content reads as 0 and is skipped.
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}
} // namespace

namespace KeyLocks {
bool numLock() { return anyLedOn(QStringLiteral("numlock")); }
bool capsLock() { return anyLedOn(QStringLiteral("capslock")); }
}
