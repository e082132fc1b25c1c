/*
 * Evaluates calculated-field expressions by recursive descent, each level calling the next: sum
 * handles + and -, product handles * and /, and factor handles signs, parentheses, numbers and
 * field names. A Level guard counts nesting and sets tooDeep once MaxDepth is passed; every loop
 * then stops and run yields NaN. check runs the same parser with every field read as 0 and reports
 * only the depth failure, while evaluate returns the value itself.
 */
#include "ReportExpression.h"

#include <cmath>

namespace ReportExpression {

namespace {

// Recursive descent with a depth counter: each parenthesis and each sign goes one level down.
class Parser
{
public:
    Parser(const QString &text, const std::function<double(const QString &)> &field) : s(text), field(field) {}

    double run()
    {
        const double v = sum();
        skip();
        // Text left unparsed makes the whole result NaN, even when the prefix parsed, e.g. "2 3"
        // stops after 2. Exceeding the depth does the same.
        return pos == s.size() && !tooDeep ? v : NAN;
    }
    bool tooDeep = false;

private:
    struct Level
    {
        // The counter goes up even when the limit is passed, so the destructor's decrement keeps
        // depth balanced as the recursion unwinds.
        explicit Level(Parser &p) : p(p) { ok = ++p.depth <= MaxDepth; if (!ok) p.tooDeep = true; }
        ~Level() { --p.depth; }
        Parser &p;
        bool ok;
    };

    void skip()
    {
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
    }
    double sum()
    {
        double v = product();
        for (;;) {
            skip();
            if (tooDeep || pos >= s.size() || (s[pos] != QLatin1Char('+') && s[pos] != QLatin1Char('-')))
                return v;
            const QChar op = s[pos++];
            const double r = product();
            v = op == QLatin1Char('+') ? v + r : v - r;
        }
    }
    double product()
    {
        double v = factor();
        for (;;) {
            skip();
            if (tooDeep || pos >= s.size() || (s[pos] != QLatin1Char('*') && s[pos] != QLatin1Char('/')))
                return v;
            const QChar op = s[pos++];
            const double r = factor();
            // A division by zero yields NaN rather than an infinity.
            if (op == QLatin1Char('*'))
                v *= r;
            else
                v = r == 0 ? NAN : v / r;
        }
    }
    double factor()
    {
        skip();
        if (pos >= s.size())
            return NAN;
        if (s[pos] == QLatin1Char('-') || s[pos] == QLatin1Char('(')) {
            Level level(*this);
            if (!level.ok)
                return NAN;
            // A unary minus recurses into factor, so "--5" uses two levels and yields 5.
            if (s[pos++] == QLatin1Char('-'))
                return -factor();
            const double v = sum();
            skip();
            if (tooDeep || pos >= s.size() || s[pos] != QLatin1Char(')'))
                return NAN;
            ++pos;
            return v;
        }
        const qsizetype start = pos;
        if (s[pos].isDigit() || s[pos] == QLatin1Char('.')) {
            while (pos < s.size() && (s[pos].isDigit() || s[pos] == QLatin1Char('.')))
                ++pos;
            return s.mid(start, pos - start).toDouble();
        }
        while (pos < s.size() && (s[pos].isLetterOrNumber() || s[pos] == QLatin1Char('_')))
            ++pos;
        // No identifier character here (e.g. a stray ")" or "*"), so this factor fails.
        if (pos == start)
            return NAN;
        return field(s.mid(start, pos - start));
    }

    QString s;
    qsizetype pos = 0;
    int depth = 0;
    std::function<double(const QString &)> field;
};

} // namespace

QString check(const QString &text)
{
    // Field values cannot change the nesting, so every field reads 0 here.
    Parser p(text, [](const QString &) { return 0.0; });
    p.run();
    if (p.tooDeep)
        return QStringLiteral("Výraz je vnorený príliš hlboko (najviac %1 úrovní zátvoriek a znamienok)").arg(MaxDepth);
    return {};
}

double evaluate(const QString &text, const std::function<double(const QString &)> &field)
{
    return Parser(text, field).run();
}

}
