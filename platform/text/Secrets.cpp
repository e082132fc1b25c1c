#include "Secrets.h"

#include "IniFile.h"
#include "Installation.h"

#include <QFile>

namespace {
const QString kSection = QStringLiteral("Secrets");
const QString kEmptyStandIn = QStringLiteral("Lindar:empty-password");
}

QString Secrets::defaultFile()
{
    return Installation::filePath(QStringLiteral("secrets.ini"));
}

Secrets Secrets::load()
{
    return load(defaultFile());
}

Secrets Secrets::load(const QString &file)
{
    IniFile ini(file);
    ini.load();
    Secrets s;
    s.adminPassword = ini.value(kSection, QStringLiteral("AdsSysPassword"), QStringLiteral("wum-3815"));
    s.publicPassword = ini.value(kSection, QStringLiteral("PublicPassword"), QStringLiteral("Tomrel"));
    s.adminInitialPassword = ini.value(kSection, QStringLiteral("AdminInitialPassword"), QString());
    // The archives were always protected with the database administrator's built-in password.
    s.archivePassword = ini.value(kSection, QStringLiteral("ArchivePassword"), QStringLiteral("wum-3815"));
    s.emptyPasswordStandIn = ini.value(kSection, QStringLiteral("EmptyPasswordStandIn"), kEmptyStandIn);
    if (s.emptyPasswordStandIn.isEmpty())
        s.emptyPasswordStandIn = kEmptyStandIn;
    return s;
}

bool Secrets::save(const QString &file) const
{
    {
        // Create the file owner-only before any secret is written into it.
        QFile f(file);
        if (!f.exists()) {
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.close();
        }
        if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    IniFile ini(file);
    ini.load();
    ini.setValue(kSection, QStringLiteral("AdsSysPassword"), adminPassword);
    ini.setValue(kSection, QStringLiteral("PublicPassword"), publicPassword);
    ini.setValue(kSection, QStringLiteral("AdminInitialPassword"), adminInitialPassword);
    ini.setValue(kSection, QStringLiteral("ArchivePassword"), archivePassword);
    ini.setValue(kSection, QStringLiteral("EmptyPasswordStandIn"), emptyPasswordStandIn);
    if (!ini.save())
        return false;
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
