#pragma once

#include <QString>
#include <QStringList>

// The wording of the election kinds (DruhVolby 1-7) as the election forms and prints use it.
// Every function gives an empty text for another kind.
namespace VolbyTexty {

// The items of the kind lists of the certificate forms: "1 - Voľby do Národnej rady SR" ...
// "7 - Miestne referendum" (index = kind - 1).
QStringList druhyVolieb();
// The voter view of a kind: v_Volici_SR (1, 4, 6, 7), v_Volici_Komun (2, 3), v_Volici_EU (5).
QString voterView(int druh);
// "Voľby do Národnej rady SR dňa " ... (the print's parameter 3, followed by the date).
QString volbyDna(int druh);
// "Opis zoznamu oprávnených občanov na hlasovanie v referende" (6, 7) or "Opis zoznamu voličov".
QString opisNazov(int druh);
// Whether voting certificates are issued for the kind (1, 4, 5, 6).
bool maPreukazy(int druh);
// Whether voters sentenced for a particularly serious crime may be left out (2, 3, 7).
bool maTrest(int druh);
// The date "dd.MM.yyyy" in words: "5. októbra 2024"; an unknown month gives the text unchanged.
QString datumSlovom(const QString &date);
// The region code's genitive adjective ("Trnavského"); empty for an unknown code.
QString krajPrivlastok(const QString &idKr);

} // namespace VolbyTexty
