/*
 * Normalises the number edits of an address in place and returns a failure message or an empty
 * text. cisDomu and cisOrien rewrite the edit before testing, so they leave it trimmed even on
 * failure.
 */
#include "AddressNumbers.h"

#include "ZqFunctions.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace AddressNumbers {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("AddressNumbers", text);
}
}

QString cisDomu(QLineEdit *edit)
{
    edit->setText(ZqFunctions::OdstranNuly(edit->text().trimmed()));
    return edit->text().isEmpty() ? tr("Zadajte súpisné číslo") : QString();
}

QString cisOrien(QLineEdit *edit, const QString &street)
{
    edit->setText(ZqFunctions::OdstranNuly(edit->text().trimmed()));
    if (!edit->text().isEmpty() && street.trimmed().isEmpty())
        return tr("Orientačné číslo len keď názov ulice nie je prázdny");
    return {};
}

QString cisOrienZn(QLineEdit *edit, const QString &orien)
{
    const QString letter = edit->text().trimmed().toUpper();
    // A blank letter always passes and clears the edit.
    if (letter.isEmpty()) {
        edit->clear();
        return {};
    }
    if (orien.trimmed().isEmpty())
        return tr("Znak orientačného čísla len k platnému orientačnému číslu");
    // Only the first character is tested; "b" becomes "B".
    if (letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char('Z'))
        return tr("Zadajte znak orientačného čísla (veľké písmeno A..Z)");
    edit->setText(letter);
    return {};
}

} // namespace AddressNumbers
