/*
 * Reads and writes the suite's built-in passwords in the [Secrets] section of an INI file, where
 * every missing key falls back to the value from defaults().
 */
#include "Secrets.h"

#include "IniFile.h"
#include "Installation.h"

#include <QStringList>

namespace {
const QString kSection = QStringLiteral("Secrets");
const QString kEmptyStandIn = QStringLiteral("Lindar:empty-password");
}

QString Secrets::defaultFile()
{
    return Installation::filePath(QStringLiteral("secrets.ini"));
}

Secrets Secrets::defaults()
{
    Secrets s;
    s.adminPassword = QStringLiteral("wum-3815");
    s.publicPassword = QStringLiteral("Tomrel");
    // The archives were always protected with the database administrator's built-in password.
    s.archivePassword = s.adminPassword;
    s.emptyPasswordStandIn = kEmptyStandIn;
    return s;
}

Secrets Secrets::load()
{
    return load(defaultFile());
}

Secrets Secrets::load(const QString &file)
{
    IniFile ini(file);
    // A missing or unreadable file is not an error: every value then comes from defaults(), and
    // adminInitialPassword stays empty, as defaults() leaves it.
    ini.load();
    const Secrets d = defaults();
    Secrets s;
    s.adminPassword = ini.value(kSection, QStringLiteral("AdsSysPassword"), d.adminPassword);
    s.publicPassword = ini.value(kSection, QStringLiteral("PublicPassword"), d.publicPassword);
    s.adminInitialPassword = ini.value(kSection, QStringLiteral("AdminInitialPassword"), d.adminInitialPassword);
    s.archivePassword = ini.value(kSection, QStringLiteral("ArchivePassword"), d.archivePassword);
    s.emptyPasswordStandIn = ini.value(kSection, QStringLiteral("EmptyPasswordStandIn"), kEmptyStandIn);
    if (s.emptyPasswordStandIn.isEmpty())
        s.emptyPasswordStandIn = kEmptyStandIn;
    return s;
}

QStringList Secrets::archivePasswords() const
{
    // The built-in password is added only when it differs, so a restore never tries the same
    // password twice; with the default values the list holds one entry.
    QStringList passwords{archivePassword};
    const QString builtIn = defaults().archivePassword;
    if (builtIn != archivePassword)
        passwords << builtIn;
    return passwords;
}

bool Secrets::save(const QString &file) const
{
    IniFile ini(file);
    ini.setOwnerOnly(true);
    // Loading first and setting only these five keys lets save() keep any other keys and sections;
    // owner-only is set before save() creates anything.
    ini.load();
    ini.setValue(kSection, QStringLiteral("AdsSysPassword"), adminPassword);
    ini.setValue(kSection, QStringLiteral("PublicPassword"), publicPassword);
    ini.setValue(kSection, QStringLiteral("AdminInitialPassword"), adminInitialPassword);
    ini.setValue(kSection, QStringLiteral("ArchivePassword"), archivePassword);
    ini.setValue(kSection, QStringLiteral("EmptyPasswordStandIn"), emptyPasswordStandIn);
    return ini.save();
}
