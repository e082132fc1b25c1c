#include "KartaOpener.h"

#include "ModalRunner.h"
#include "TMainForm.h"
#include "TfKarta.h"
#include "TfKartaCudzWithSkola.h"

namespace KartaOpener {

// A read-only request forces the edit right off; otherwise nullopt leaves TfKarta to decide it.
// The card lives on the stack and runs modally through ModalRunner.
int openTP(const Request &request)
{
    std::optional<bool> editRight;
    if (request.readOnly)
        editRight = false;
    TfKarta karta(request.owner, editRight);
    karta.RC1 = request.rc1;
    karta.RC2 = request.rc2;
    karta.From = QStringLiteral("TP");
    if (MainForm)
        MainForm->SetPosition(&karta);
    return ModalRunner::exec(&karta);
}

int openCudzinec(const Request &request)
{
    return TfKartaCudzWithSkola::otvor(request.owner, request.rc1, request.rc2,
                                       request.readOnly ? std::optional<bool>(false) : std::nullopt);
}

int openByKind(const QString &karta, const Request &request)
{
    // The kind is trimmed before the comparison, so padded "cTP" still opens the foreigner's card.
    return karta.trimmed() == QLatin1String("cTP") ? openCudzinec(request) : openTP(request);
}

} // namespace KartaOpener
