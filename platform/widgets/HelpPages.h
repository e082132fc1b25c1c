#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Help of the suite: HTML pages in the folder "help" next to the programs, opened in the
// desktop's browser. A help name keeps its old form ("crCivan.chm"); the page is the same name
// with the extension .html. When no browser opens a page, a message box of the form that asked
// for it says so.
namespace HelpPages {
QString pageFor(const QString &helpFile);
bool open(const QString &helpFile, QWidget *parent = nullptr);
// A form's help keyword ("Prepojenie na Fiskor") has its own page: the keyword in lower case
// without diacritics, words joined by "-" ("help/prepojenie-na-fiskor.html").
QString pageForKeyword(const QString &keyword);
bool openKeyword(const QString &keyword, QWidget *parent = nullptr);

// Opens a page (a local file, with or without a fragment) in the desktop's browser; false, after
// the message, when none opened it.
bool show(const QUrl &page, QWidget *parent = nullptr);
// The message shown then.
QString noBrowserMessage(const QUrl &page);
// What opens a page: the desktop's services unless replaced (tests); an empty one restores them.
using Opener = std::function<bool(const QUrl &)>;
void setOpener(Opener opener);
}
