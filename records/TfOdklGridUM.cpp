/*
 * Opens the archive list dialog in its deceased kind under that title.
 */
#include "TfOdklGridUM.h"

TfOdklGridUM::TfOdklGridUM(QWidget *parent) : ArchiveListDialog(Kind::Deceased, parent)
{
    setWindowTitle(tr("Zomrelé osoby"));
}
