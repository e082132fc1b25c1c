#pragma once

#include <QString>

class QWidget;

// Opens a person's card from the lists and prints that show persons of several residence kinds.
// A foreigner opens in the foreigner's card. Each returns the card's modal result: Accepted when a changed card closed.
namespace KartaOpener {

struct Request
{
    QWidget *owner = nullptr;
    QString rc1, rc2;
    bool readOnly = false;   // the card only shows the record
};

// The card of a person with permanent residence: TfKarta with From "TP".
int openTP(const Request &request);
// The card of a foreigner with permanent residence.
int openCudzinec(const Request &request);
// By the voters views' Karta column: "cTP" the foreigner's card, anything else the inhabitant's.
int openByKind(const QString &karta, const Request &request);

} // namespace KartaOpener
