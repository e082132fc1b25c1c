#pragma once

#include <QString>

// Help of the suite: HTML pages in the folder "help" next to the programs, opened in the
// desktop's browser. A help name keeps its old form ("crCivan.chm"); the page is the same name
// with the extension .html.
namespace HelpPages {
QString pageFor(const QString &helpFile);
bool open(const QString &helpFile);
// A form's help keyword ("Prepojenie na Fiskor") has its own page: the keyword in lower case
// without diacritics, words joined by "-" ("help/prepojenie-na-fiskor.html").
QString pageForKeyword(const QString &keyword);
bool openKeyword(const QString &keyword);
}
