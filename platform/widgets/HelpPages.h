#pragma once

#include <QString>

// Help of the suite: HTML pages in the folder "help" next to the programs, opened in the
// desktop's browser. A help name keeps its old form ("crCivan.chm"); the page is the same name
// with the extension .html.
namespace HelpPages {
QString pageFor(const QString &helpFile);
bool open(const QString &helpFile);
}
