/*
 * Decides whether a query text may run as a read. check applies the keyword scan and then, only if
 * it passes, the token-based single-statement check. Each check reports its first problem as a
 * Finding that holds the word to name and the span to select. tokenize turns the text into spans
 * and drops blanks and comments. singleReadingStatement walks those spans once, applies
 * calledName, isRefusedFunction and isUnicodeName to each, and cuts out the one statement. Tokens
 * keep offsets into the original text, so findings and the statement start point at the characters
 * as typed.
 */
#include "SqlGuard.h"

#include <QList>
#include <QStringList>

namespace SqlGuard {

namespace {

// Letters and digits of any script count as word characters, but the underscore does not. So
// findWord finds UPDATE inside x_update.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// One token of the statement text; comments and blanks make none.
struct Token
{
    enum class Kind { Word, QuotedName, String, Number, Symbol, Semicolon };
    Kind kind;
    qsizetype start;
    qsizetype end;   // one past the last character
};

bool isIdentStart(QChar c)
{
    // Any character at or above 0x80 starts a name, so non-ASCII text is never split into symbols.
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isIdentPart(QChar c)
{
    return isIdentStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// The end of a quoted run that began at `from` (the opening quote); doubled quotes stay inside,
// and with backslash escapes a backslash takes the next character along. An unterminated run
// ends with the text.
qsizetype quotedEnd(const QString &t, qsizetype from, QChar quote, bool backslashEscapes)
{
    // Scanning starts past the opening quote. For 'it''s' the doubled quote is stepped over, and
    // the result is the offset just past the final quote.
    qsizetype i = from + 1;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (backslashEscapes && c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < t.size() && t.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return t.size();
}

// The dollar-quote tag ("$$" or "$tag$") that begins at `from`, empty when none does.
QString dollarTag(const QString &t, qsizetype from)
{
    // For $a1$ body $a1$ at offset 0 this returns $a1$. For $1 the digit cannot start a tag, so it
    // returns empty and the caller reads a parameter.
    qsizetype i = from + 1;
    if (i < t.size() && t.at(i) == QLatin1Char('$'))
        return QStringLiteral("$$");
    if (i >= t.size() || !isIdentStart(t.at(i)))
        return {};
    while (i < t.size() && (isIdentStart(t.at(i)) || t.at(i).isDigit()))
        ++i;
    if (i < t.size() && t.at(i) == QLatin1Char('$'))
        return t.mid(from, i - from + 1);
    return {};
}

// Turns the text into spans in reading order. Quoted runs, dollar-quoted bodies and comments are
// consumed whole, so a semicolon or keyword inside them never becomes a token of its own.
QList<Token> tokenize(const QString &t)
{
    QList<Token> out;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        const QChar c = t.at(i);
        const QChar next = i + 1 < n ? t.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && t.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // Block comments nest: depth counts each opening pair. The loop ends only when the
            // matching close brings depth back to zero, or when the text runs out.
            int depth = 0;
            while (i < n) {
                if (t.at(i) == QLatin1Char('/') && i + 1 < n && t.at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (t.at(i) == QLatin1Char('*') && i + 1 < n && t.at(i + 1) == QLatin1Char('/')) {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = quotedEnd(t, i, c, false);
            out.append({Token::Kind::String, i, end});
            i = end;
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = quotedEnd(t, i, c, false);
            out.append({Token::Kind::QuotedName, i, end});
            i = end;
        } else if (c == QLatin1Char('$')) {
            const QString tag = dollarTag(t, i);
            if (tag.isEmpty()) {
                // A lone dollar sign, or a positional parameter such as $2, becomes one Symbol
                // token.
                qsizetype end = i + 1;
                while (end < n && t.at(end).isDigit())
                    ++end;
                out.append({Token::Kind::Symbol, i, end});
                i = end;
            } else {
                // The body runs to the next copy of the same tag. With no closing tag, the string
                // takes the rest of the text.
                const qsizetype close = t.indexOf(tag, i + tag.size());
                const qsizetype end = close < 0 ? n : close + tag.size();
                out.append({Token::Kind::String, i, end});
                i = end;
            }
        } else if (isIdentStart(c)) {
            // E'...' takes backslash escapes; B'', X'', N'' and U&'' are ordinary strings.
            if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && next == QLatin1Char('\'')) {
                // quotedEnd starts at the quote with escapes on, so a backslash-escaped quote does
                // not end the string.
                const qsizetype end = quotedEnd(t, i + 1, next, true);
                out.append({Token::Kind::String, i, end});
                i = end;
                continue;
            }
            qsizetype end = i + 1;
            while (end < n && isIdentPart(t.at(end)))
                ++end;
            out.append({Token::Kind::Word, i, end});
            i = end;
        } else if (c.isDigit()) {
            qsizetype end = i + 1;
            while (end < n && (t.at(end).isLetterOrNumber() || t.at(end) == QLatin1Char('.')))
                ++end;
            out.append({Token::Kind::Number, i, end});
            i = end;
        } else if (c == QLatin1Char(';')) {
            out.append({Token::Kind::Semicolon, i, i + 1});
            ++i;
        } else {
            out.append({Token::Kind::Symbol, i, i + 1});
            ++i;
        }
    }
    return out;
}

QString text(const QString &t, const Token &token)
{
    return t.mid(token.start, token.end - token.start);
}

Finding forbidden(const QString &t, const Token &token)
{
    Finding f;
    f.kind = Finding::Kind::Forbidden;
    // A quoted name is reported by its inner text, upper-cased. Start and length still cover the
    // quotes, so the selection shows the whole token.
    f.word = token.kind == Token::Kind::QuotedName && token.end - token.start >= 2
                 ? t.mid(token.start + 1, token.end - token.start - 2).toUpper()
                 : text(t, token).toUpper();
    f.start = token.start;
    f.length = token.end - token.start;
    return f;
}

// The name of a function a token calls, when it is one: a word or quoted name followed by "(".
QString calledName(const QString &t, const QList<Token> &tokens, qsizetype at)
{
    const Token &tok = tokens.at(at);
    if (at + 1 >= tokens.size() || tokens.at(at + 1).kind != Token::Kind::Symbol
        || t.at(tokens.at(at + 1).start) != QLatin1Char('('))
        return {};
    if (tok.kind == Token::Kind::Word)
        return text(t, tok).toLower();
    if (tok.kind == Token::Kind::QuotedName && tok.end - tok.start >= 2)
        return t.mid(tok.start + 1, tok.end - tok.start - 2);
    return {};
}

// Functions a reading statement must not call: they change the limits the statement runs
// under, act beyond the statement (on other sessions, the server, stored large objects,
// listeners) or run a statement given as text, which no check here could read.
bool isRefusedFunction(const QString &name)
{
    static const QStringList prefixes{QStringLiteral("pg_advisory_"), QStringLiteral("pg_try_advisory_"),
                                      QStringLiteral("lo_"), QStringLiteral("dblink")};
    static const QStringList names{
        QStringLiteral("set_config"), QStringLiteral("pg_terminate_backend"), QStringLiteral("pg_cancel_backend"),
        QStringLiteral("pg_reload_conf"), QStringLiteral("pg_rotate_logfile"),
        QStringLiteral("pg_log_backend_memory_contexts"), QStringLiteral("pg_notify"), QStringLiteral("loread"),
        QStringLiteral("lowrite"), QStringLiteral("query_to_xml"), QStringLiteral("query_to_xmlschema"),
        QStringLiteral("query_to_xml_and_xmlschema"), QStringLiteral("cursor_to_xml"),
        QStringLiteral("cursor_to_xmlschema"), QStringLiteral("ts_stat"), QStringLiteral("ts_rewrite")};
    // Matching uses the lower-cased name, so SET_CONFIG or a quoted Set_Config is refused too. An
    // empty name matches nothing.
    const QString n = name.toLower();
    if (names.contains(n))
        return true;
    for (const QString &prefix : prefixes)
        if (n.startsWith(prefix))
            return true;
    return false;
}

// A quoted name written with Unicode escapes (U&"..."): it can spell any name without showing it.
bool isUnicodeName(const QString &t, const QList<Token> &tokens, qsizetype at)
{
    // Needs three tokens, U, & and a quoted name, each touching the next end to start. With a
    // blank between them, as in U & "x", this returns false.
    if (at + 2 >= tokens.size() || tokens.at(at).kind != Token::Kind::Word
        || text(t, tokens.at(at)).compare(QLatin1String("u"), Qt::CaseInsensitive) != 0)
        return false;
    const Token &amp = tokens.at(at + 1);
    const Token &name = tokens.at(at + 2);
    return amp.kind == Token::Kind::Symbol && t.at(amp.start) == QLatin1Char('&') && amp.start == tokens.at(at).end
           && name.kind == Token::Kind::QuotedName && name.start == amp.end;
}

} // namespace

qsizetype findWord(const QString &text, const QString &word)
{
    if (word.isEmpty())
        return -1;
    // Character by character, so that offsets in the upper-cased text are offsets in the text.
    const auto upper = [](const QString &s) {
        QString u(s);
        for (QChar &c : u)
            c = c.toUpper();
        return u;
    };
    const QString hay = upper(text);
    const QString needle = upper(word);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = hay.indexOf(needle, from);
        if (at < 0)
            return -1;
        const qsizetype after = at + needle.size();
        // Boundaries are tested on the original text. For UPDATED x and the word UPDATE, the match
        // at 0 is followed by D and is skipped; the search resumes at 1.
        const bool startsWord = at == 0 || !isWordChar(text.at(at - 1));
        const bool endsWord = after >= text.size() || !isWordChar(text.at(after));
        if (startsWord && endsWord)
            return at;
        from = at + 1;
    }
}

const QStringList &forbiddenWords()
{
    static const QStringList words{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                   QStringLiteral("CREATE"), QStringLiteral("ALTER")};
    return words;
}

Finding keywordScan(const QString &text)
{
    Finding f;
    if (!ContainsWord(text, QStringLiteral("SELECT"))) {
        f.kind = Finding::Kind::NoSelect;
        f.word = QStringLiteral("SELECT");
        return f;
    }
    // Words are tried in list order, not by position. A text holding DELETE early and INSERT later
    // is reported as INSERT.
    for (const QString &word : forbiddenWords()) {
        const qsizetype at = findWord(text, word);
        if (at >= 0) {
            f.kind = Finding::Kind::Forbidden;
            f.word = word;
            f.start = at;
            f.length = word.size();
            return f;
        }
    }
    return f;
}

Statement singleReadingStatement(const QString &t)
{
    static const QStringList openers{QStringLiteral("SELECT"), QStringLiteral("WITH"), QStringLiteral("VALUES"),
                                     QStringLiteral("TABLE")};
    const QList<Token> tokens = tokenize(t);
    Statement result;
    qsizetype first = -1;   // first token of the one statement
    qsizetype last = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &tok = tokens.at(i);
        if (tok.kind == Token::Kind::Semicolon)
            continue;
        // A semicolon between the last statement token and this one means a second statement, and
        // its first token is reported. Semicolons before the statement or at its end pass through
        // the continue above.
        const bool afterSemicolon = first >= 0 && last >= 0
                                    && [&] {
                                           for (qsizetype k = last + 1; k < i; ++k)
                                               if (tokens.at(k).kind == Token::Kind::Semicolon)
                                                   return true;
                                           return false;
                                       }();
        if (afterSemicolon) {
            result.finding = forbidden(t, tok);
            return result;
        }
        if (first < 0) {
            // "(SELECT ...)" is a statement too: its opening parentheses come before the word.
            if (tok.kind == Token::Kind::Symbol && t.at(tok.start) == QLatin1Char('('))
                continue;
            // Before the statement begins, only ( symbols may stand. Any other token, or a word
            // that is not an opener, is reported.
            if (tok.kind != Token::Kind::Word || !openers.contains(text(t, tok).toUpper())) {
                result.finding = forbidden(t, tok);
                return result;
            }
            first = i;
            // Moves first back over the ( tokens skipped above, so the statement keeps its opening
            // parentheses. It stops at a semicolon or at the start of the text.
            while (first > 0 && tokens.at(first - 1).kind == Token::Kind::Symbol)
                --first;
        }
        // Every token of the statement, the first one included, is checked for a refused call and
        // for a U& name.
        if (isRefusedFunction(calledName(t, tokens, i))) {
            result.finding = forbidden(t, tok);
            return result;
        }
        if (isUnicodeName(t, tokens, i)) {
            result.finding = forbidden(t, tok);
            result.finding.word = QStringLiteral("U&");
            result.finding.length = tokens.at(i + 2).end - tok.start;
            return result;
        }
        last = i;
    }
    if (first < 0) {
        result.finding.kind = Finding::Kind::NoSelect;
        result.finding.word = QStringLiteral("SELECT");
        return result;
    }
    // For " (SELECT 1); -- x" the statement is (SELECT 1) and start is 1. The comment and the
    // semicolon are left out.
    result.start = tokens.at(first).start;
    result.statement = t.mid(result.start, tokens.at(last).end - result.start);
    return result;
}

Statement check(const QString &text)
{
    Statement s;
    // A keyword finding returns at once with an empty statement and start -1. So the lexer runs
    // only on text the visible scan accepted.
    s.finding = keywordScan(text);
    if (!s.finding.ok())
        return s;
    return singleReadingStatement(text);
}

} // namespace SqlGuard
