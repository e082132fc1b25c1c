/*
 * Answers lookups for two theme contexts from fixed tables of English captions and their Slovak
 * replacements. Any other context, or a text missing from its table, gets an empty string, which
 * Qt takes as no translation, so it asks its other translators.
 */
#include "StandardButtonTranslator.h"

#include <cstring>

namespace {

struct Caption { const char *source; const char *slovak; };

// The generic platform theme's captions; an accelerator only where the English one has one.
const Caption kGeneric[] = {
    {"OK", "OK"},
    {"Save", "Uložiť"},
    {"Save All", "Uložiť všetko"},
    {"Open", "Otvoriť"},
    {"&Yes", "&Áno"},
    {"Yes to &All", "Áno pre &všetky"},
    {"&No", "&Nie"},
    {"N&o to All", "Nie pre v&šetky"},
    {"Abort", "Prerušiť"},
    {"Retry", "Opakovať"},
    {"Ignore", "Ignorovať"},
    {"Close", "Zavrieť"},
    {"Cancel", "Zrušiť"},
    {"Discard", "Zahodiť"},
    {"Help", "Pomocník"},
    {"Apply", "Použiť"},
    {"Reset", "Obnoviť"},
    {"Restore Defaults", "Obnoviť predvolené"},
};

// The GNOME theme's own captions of some buttons.
const Caption kGnome[] = {
    {"&OK", "&OK"},
    {"&Save", "&Uložiť"},
    {"&Cancel", "&Zrušiť"},
    {"&Close", "&Zavrieť"},
    {"Close without Saving", "Zavrieť bez uloženia"},
};

// Exact, case-sensitive match: "&OK" is found only in kGnome and "OK" only in kGeneric; the Slovak
// text is stored as UTF-8.
template <std::size_t N>
QString find(const Caption (&table)[N], const char *sourceText)
{
    for (const Caption &c : table)
        if (std::strcmp(c.source, sourceText) == 0)
            return QString::fromUtf8(c.slovak);
    return {};
}

} // namespace

StandardButtonTranslator::StandardButtonTranslator(QObject *parent) : QTranslator(parent) {}

QString StandardButtonTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    // A null context or source text gets no answer instead of reaching strcmp.
    if (!context || !sourceText)
        return {};
    if (std::strcmp(context, "QPlatformTheme") == 0)
        return find(kGeneric, sourceText);
    if (std::strcmp(context, "QGnomeTheme") == 0)
        return find(kGnome, sourceText);
    return {};
}
