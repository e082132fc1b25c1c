#pragma once

#include <QStringList>

class TAComboBox;

// The nationality and marital-status combos of the cards and the person block.
namespace NationalityItems {
// Editable, at most 20 characters, the usual nationalities offered.
void setupNarodnost(TAComboBox *combo);
// Drop-down whose index is the marital-status code 0-5; "nezistený" chosen.
void setupRodStav(TAComboBox *combo);
}
