#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

// The card of an archived residence or of a deceased person opens through this hook, which the
// archive's card installs at program start. Lists that show archived people call open().
namespace KartaOdklOpener {

struct Request
{
    QString RC1, RC2;
    QString From;       // "VyradUM" or "VyradTP"
    QDate DatPrihl;     // the archived residence's start ("VyradTP")
};

// Returns the card's modal result (Accepted: the card was changed).
using Opener = std::function<int(QWidget *owner, const Request &request)>;
void install(Opener opener);
bool installed();
// The card's result; Rejected when no card is installed.
int open(QWidget *owner, const Request &request);

} // namespace KartaOdklOpener
