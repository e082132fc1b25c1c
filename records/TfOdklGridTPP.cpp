/*
 * Opens the archive list dialog in its stays kind under the shelved-register title.
 */
#include "TfOdklGridTPP.h"

TfOdklGridTPP::TfOdklGridTPP(QWidget *parent) : ArchiveListDialog(Kind::StaysTPP, parent)
{
    setWindowTitle(tr("Odkladacia evidencia"));
}
