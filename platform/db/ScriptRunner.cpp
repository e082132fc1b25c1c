/*
 * Runs an SQL script one statement at a time through a single QSqlQuery. substitute() first
 * replaces ${NAME} placeholders. split() then cuts the text at semicolons, copying comments,
 * quoted strings and names, and dollar-quoted bodies whole. run() executes the pieces in order and
 * stops at the first failure, throwing a Failure that carries the script name, the statement's
 * 1-based index, its starting line and its text.
 */
#include "ScriptRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <stdexcept>

ScriptRunner::Failure::Failure(DbError error, QString scriptName, int index, int atLine, QString text)
    : DbException(std::move(error)), script(std::move(scriptName)), statementIndex(index), line(atLine),
      statement(std::move(text))
{
}

QList<ScriptRunner::Statement> ScriptRunner::split(const QString &script)
{
    QList<Statement> out;
    QString current;
    // line counts the newlines consumed so far; startLine is fixed at the first character of a
    // statement that is neither blank nor the start of a comment.
    int line = 1;
    int startLine = 1;
    bool haveContent = false;
    const qsizetype n = script.size();

    // A statement is emitted only if it held something besides blanks and comments, so a script of
    // only comments, or ";;", yields no statements.
    auto flush = [&]() {
        const QString text = current.trimmed();
        if (!text.isEmpty() && haveContent)
            out.append({text, startLine});
        current.clear();
        haveContent = false;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        // Copies up to but not including end, counting newlines, then steps i back one because the
        // for loop's ++i follows.
        auto copyUntil = [&](qsizetype end) {
            for (; i < end && i < n; ++i) {
                if (script.at(i) == QLatin1Char('\n'))
                    ++line;
                current += script.at(i);
            }
            --i;
        };
        // A leading comment does not start a statement, so the statement's line is the first line
        // of code after the comment.
        if (!haveContent && !c.isSpace() && !(c == QLatin1Char('-') && next == QLatin1Char('-'))
            && !(c == QLatin1Char('/') && next == QLatin1Char('*'))) {
            haveContent = true;
            startLine = line;
        }
        // The line comment is copied up to its newline; the newline itself is left to the plain
        // branch, which counts it.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            copyUntil(end < 0 ? n : end);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote ('it''s') is an escaped quote, not the end of the literal; an
            // unterminated quote runs to the end of the script.
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(j + 1);
        } else if (c == QLatin1Char('$')) {
            // \G anchors the match at i, so only a $$ or $tag$ that starts exactly here opens a
            // body, which runs to the next identical tag; a lone $ (as in $1) is copied as one
            // character.
            static const QRegularExpression tag(QStringLiteral("\\G\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
            const auto m = tag.match(script, i);
            if (m.hasMatch()) {
                const QString t = m.captured(0);
                qsizetype end = script.indexOf(t, i + t.size());
                copyUntil(end < 0 ? n : end + t.size());
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(';')) {
            flush();
        } else {
            if (c == QLatin1Char('\n'))
                ++line;
            current += c;
        }
    }
    // Emits the last statement, which needs no closing semicolon.
    flush();
    return out;
}

QString ScriptRunner::substitute(const QString &script, const QHash<QString, QString> &values)
{
    // Only capital letters and underscores form a name, so ${name} or ${A1} stays in the text as
    // written.
    static const QRegularExpression placeholder(QStringLiteral("\\$\\{([A-Z_]+)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = placeholder.globalMatch(script);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(1);
        // Throws before anything is returned, so a script with a missing value yields no partial
        // text.
        if (!values.contains(name))
            throw std::invalid_argument(("no value for placeholder " + name).toStdString());
        out += script.mid(last, m.capturedStart() - last);
        out += values.value(name);
        last = m.capturedEnd();
    }
    out += script.mid(last);
    return out;
}

void ScriptRunner::run(const QSqlDatabase &db, const QString &script, const QHash<QString, QString> &values,
                       const QString &scriptName)
{
    const QList<Statement> statements = split(substitute(script, values));
    QSqlQuery q(db);
    for (qsizetype i = 0; i < statements.size(); ++i) {
        // Nothing is rolled back here: statements that already ran stay in whatever transaction
        // the caller holds.
        if (!q.exec(statements.at(i).text))
            throw Failure(DbError::fromSqlError(q.lastError(), db), scriptName, int(i) + 1, statements.at(i).line,
                          statements.at(i).text);
    }
}

// Reads a file or Qt resource path as UTF-8; a path that can't be opened throws instead of giving
// an empty script.
QString ScriptRunner::readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("missing script " + path).toStdString());
    return QString::fromUtf8(f.readAll());
}
