/*
 * Builds and shows the message for settings that could not be saved. save tries to write the file,
 * and only when that fails does it pass the file's path and the IniFile error to tellForm, which
 * names the form by its caption in an error box over it.
 */
#include "UnsavedSettings.h"

#include "DialogService.h"
#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>

namespace UnsavedSettings {

QString text(const QString &what, const QString &file, const QString &cause)
{
    return QCoreApplication::translate("UnsavedSettings", "%1 sa nepodarilo uložiť do súboru %2.\nPríčina: %3.")
        .arg(what, QDir::toNativeSeparators(file), cause);
}

void tellForm(QWidget *form, const QString &file, const QString &cause)
{
    const QString title = DialogService::titleOf(form);
    const QString what = QCoreApplication::translate("UnsavedSettings", "Nastavenia formulára „%1“").arg(title);
    DialogService::instance().error(form, title, text(what, file, cause));
}

bool save(IniFile &ini, QWidget *form)
{
    if (ini.save())
        return true;
    tellForm(form, ini.path(), ini.errorString());
    return false;
}

} // namespace UnsavedSettings
