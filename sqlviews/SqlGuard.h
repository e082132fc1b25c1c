#pragma once

#include <QString>

// The checks a query passes before it runs. The keyword scan comes first and is what the user
// sees: the text must hold the word SELECT and none of INSERT, UPDATE, DELETE, CREATE, ALTER,
// wherever they stand. It cannot tell a second statement or a writing function from a word in a
// string, so a lexer that knows quotes, dollar quotes and comments then admits exactly one
// statement that begins with SELECT, WITH, VALUES or TABLE, and that calls none of the functions
// that change its limits or act beyond it (advisory locks, signalling other sessions, large
// objects, notifications, statements given as text).
namespace SqlGuard {

// A whole-word, case-insensitive search from the start of the text. Letters and digits (accented
// ones too) make up words; every other character, the underscore included, separates them.
// Returns the offset of the first match, -1 when there is none.
qsizetype findWord(const QString &text, const QString &word);
inline bool ContainsWord(const QString &text, const QString &word) { return findWord(text, word) >= 0; }

// The words the keyword scan refuses, in the order they are looked for.
const QStringList &forbiddenWords();

// What a check found wrong: the word to name in the message and where it stands in the text.
struct Finding
{
    enum class Kind { None, NoSelect, Forbidden };
    Kind kind = Kind::None;
    QString word;          // upper case, as the message names it
    qsizetype start = -1;  // offset in the text; -1 when nothing is to be selected
    qsizetype length = 0;
    bool ok() const { return kind == Kind::None; }
};

// The keyword scan alone.
Finding keywordScan(const QString &text);

// The lexer's verdict on a text that passed the keyword scan. On success `statement` holds the
// one statement without the comments and semicolons around it.
struct Statement
{
    Finding finding;
    QString statement;
    qsizetype start = -1;   // where the statement begins in the text
};
Statement singleReadingStatement(const QString &text);

// Both checks in their order.
Statement check(const QString &text);

}
