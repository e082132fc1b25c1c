#pragma once

#include <QString>

#include <functional>

// The expression of a calculated field: + - * / and parentheses over numbers and field values.
// Parentheses and signs nest to MaxDepth levels; a deeper expression is refused when the template
// is read (check) and yields no value if it ever reaches evaluate.
namespace ReportExpression {

constexpr int MaxDepth = 256;

// Empty when the expression can be evaluated as far as its nesting goes; else the reason, in Slovak.
QString check(const QString &text);

// The value; NaN for a division by zero, a syntax error, an unknown field (field returns NaN) or
// an expression nested deeper than MaxDepth.
double evaluate(const QString &text, const std::function<double(const QString &)> &field);

}
