/*
 * Turns database-layer error codes into Slovak messages. A static table holds the fixed texts,
 * while text() handles four codes itself and fills two of them from the context. hasEntry()
 * answers for exactly the codes text() knows. codeSuffix() and invalidAddressPrefix() are exposed
 * so callers build or recognise the same pieces of text.
 */
#include "AdsErrorText.h"

#include <QHash>

namespace AdsErrorText {

namespace {
// Built once, on the first call, as a function-local static. It is returned by reference, so
// lookups never copy the hash.
const QHash<int, QString> &table()
{
    static const QHash<int, QString> messages{
        {2008, QStringLiteral("ISAM Memory allocation failure !")},
        {2121, QStringLiteral("Stĺpec nenájdený !")},
        {2122, QStringLiteral("Tabuľka nenájdená !")},
        {2125, QStringLiteral("Chybný názov tabuľky !")},
        {2141, QStringLiteral("Chýba parameter uloženej procedúry !")},
        {2208, QStringLiteral("Vstupný parameter uloženej procedúry bol skrátený !")},
        {2590, QStringLiteral("Záznam medzičasom zmenil iný používateľ !")},
        {5004, QStringLiteral("Databáza neexistuje, resp. nemáte dostatočné prístupové práva pre prístup do databázy. Definičný súbor databázy nenájdený !")},
        {5033, QStringLiteral("Chyba pri otváraní definičného súboru databázy !")},
        {5054, QStringLiteral("Nemáte dostatočné prístupové práva pre vykonanie príkazu !")},
        {5067, QStringLiteral("Tabuľka musí byť otvorená v exkluzívnom móde !")},
        {5132, QStringLiteral("Neplatný názov databázového objektu !")},
        {5141, QStringLiteral("Aktuálny záznam má podriadené vety !")},
        {5146, QStringLiteral("Obmedzenie referenčnej integrity zabránilo dokončeniu procesu!")},
        {5147, QStringLiteral("Údaj nemôže mať hodnotu NULL!")},
        {5148, QStringLiteral("Údaj nemôže byť aktualizovaný na nižšiu hodnotu ako je preddefinovaná minimálna hodnota!")},
        {5154, QStringLiteral("Uložená procedúra skončila s chybou !")},
        {5175, QStringLiteral("Indexy sú nekonzistentné !")},
        {5177, QStringLiteral("Automatické operácie /TRIGGER/ boli prerušené !")},
        {6415, QStringLiteral("Systém nie je pripravený na sieťovú komunikáciu !")},
        // The server is now PostgreSQL; the message names no product.
        {6420, QStringLiteral("Databázový server nenájdený !")},
        {6423, QStringLiteral("Authentication failed !")},
        {7008, QStringLiteral("Nepodarilo sa otvoriť tabuľku, indexový súbor !")},
        {7057, QStringLiteral("Pri aktualizácii záznamu došlo k chybe ! /Očakávam jednoznačný údaj/")},
        {7076, QStringLiteral("Pre aktuálny záznam chýba veta v nadriadenej tabuľke !")},
        {7077, QStringLiteral("Nepodarilo sa otvoriť definičný súbor databázy !")},
        {7078, QStringLiteral("Pri prihlásení používateľa došlo k chybe. Meno používateľa alebo heslo nie je správne !")},
        {7079, QStringLiteral("Aktuálny používateľ nemá právo čítať aktuálnu tabuľku !")},
        {7087, QStringLiteral("Permission not granted for the requested operation !")},
        {7113, QStringLiteral("Prihlásenie používateľa do databázy bolo zablokované správcom !")},
        {7200, QStringLiteral("Chyba SQL !")},
    };
    return messages;
}
} // namespace

QString codeSuffix(int code)
{
    return QStringLiteral("[Kód: %1]").arg(code);
}

QString invalidAddressPrefix()
{
    return QStringLiteral("Neplatný interný identifikačný kód adresy");
}

bool hasEntry(int code)
{
    // This must list the same literal codes as the switch in text(), because those codes have no
    // row in the table.
    return code == 9999 || code == 2511 || code == 2512 || code == 2513 || table().contains(code);
}

QString text(int code, const AdsErrorContext &context)
{
    // For example, rc1 " 855101" and rc2 "1234 " give "855101/1234". The value is built on every
    // call but used only by 2511 and 2512.
    const QString person = context.currentRc1.trimmed() + QLatin1Char('/') + context.currentRc2.trimmed();
    QString message;
    switch (code) {
    case 9999:
        // This is the only code that returns without the "[Kód: n]" suffix.
        return QStringLiteral("Prerušené používateľom !");
    case 2511:
        message = QStringLiteral("Rodné číslo ") + person + QStringLiteral(" už existuje v tabuľke Osoby !");
        break;
    case 2512:
        message = QStringLiteral("Rodné číslo ") + person + QStringLiteral(" už existuje v tabuľke TP !");
        break;
    case 2513:
        // For example, id 42 gives "Neplatný interný identifikačný kód adresy: 42! [Kód: 2513]".
        message = invalidAddressPrefix() + QStringLiteral(": %1!").arg(context.currentIdAdr);
        break;
    default:
        // For a code that is not in the table, value() yields an empty string, which leads to the
        // bare suffix below.
        message = table().value(code);
    }
    // For example, an unknown code 1234 returns just "[Kód: 1234]".
    if (message.isEmpty())
        return codeSuffix(code);
    return message + QLatin1Char(' ') + codeSuffix(code);
}

} // namespace AdsErrorText
