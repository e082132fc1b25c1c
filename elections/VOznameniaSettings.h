#pragma once

#include <QString>

// The election notices' choices in section [Volby] of Lindar.ini.
struct VOznameniaSettings
{
    int trieditId = 0;          // Oznamenia_TrieditId: the sort column
    int sortType = 1;           // Oznamenia_SortType: 2 descending, else ascending
    int pozadie = 0;            // Oznamenia_Pozadie: 1 "Tlačiť do formulára", else plain paper
    int skMen = 0;              // Oznamenia_SkMen: the notice form (0, 2 or 3)
    bool podpis = false;        // Oznamenia_Podpis
    bool peciatka = false;      // Oznamenia_Peciatka

    static VOznameniaSettings load();
    // False when Lindar.ini cannot be written; `error` then receives the cause.
    bool save(QString *error = nullptr) const;
};
