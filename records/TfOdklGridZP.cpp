/*
 * Opens the archive list dialog in its abroad kind under that title.
 */
#include "TfOdklGridZP.h"

TfOdklGridZP::TfOdklGridZP(QWidget *parent) : ArchiveListDialog(Kind::Abroad, parent)
{
    setWindowTitle(tr("Ukončené prechodné pobyty v zahraničí"));
}
