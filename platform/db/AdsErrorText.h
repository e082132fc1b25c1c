#pragma once

#include <QString>

// Slovak messages for the error codes of the database layer. Every entry but 9999 is followed by
// " [Kód: <code>]"; a code without an entry gives the suffix alone, or, where the server sent a
// text of its own, that text followed by the suffix.
struct AdsErrorContext
{
    QString currentRc1;       // person being written (codes 2511, 2512)
    QString currentRc2;
    int currentIdAdr = 0;     // address being written (code 2513)
};

namespace AdsErrorText {
QString text(int code, const AdsErrorContext &context = {});
bool hasEntry(int code);
QString codeSuffix(int code);   // "[Kód: n]"
QString invalidAddressPrefix(); // how the text of 2513 for an unknown address id begins
}
