/*
 * Fills the nationality and marital-status lists of the person frames with their fixed items.
 */
#include "NationalityItems.h"

#include "TAComboBox.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace NationalityItems {

void setupNarodnost(TAComboBox *combo)
{
    combo->setEditable(true);
    // With NoInsert a typed nationality stays in the edit but is not added to the list; the edit
    // accepts at most 20 characters.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(20);
    combo->addItems({QStringLiteral("česká"), QStringLiteral("slovenská"), QStringLiteral("rusínska-ukrajinská"),
                     QStringLiteral("ruská"), QStringLiteral("poľská"), QStringLiteral("maďarská"),
                     QStringLiteral("nemecká"), QStringLiteral("rómska")});
    // Index -1 leaves no item selected, so a new entry starts with an empty nationality.
    combo->setCurrentIndex(-1);
}

void setupRodStav(TAComboBox *combo)
{
    combo->addItems({QStringLiteral("nezistený"), QStringLiteral("slobodný(á)"), QStringLiteral("ženatý-vydatá"),
                     QStringLiteral("rozvedený(á)"), QStringLiteral("vdovec-vdova"), QStringLiteral("druh-družka")});
    // The first item is preselected, so the list is never left without a value.
    combo->setCurrentIndex(0);
}

} // namespace NationalityItems
