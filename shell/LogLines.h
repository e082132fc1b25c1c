#pragma once

#include <QString>

// Where a long operation writes its log: a line announces a step and is completed later with
// "[OK]" or the error. The main window and the conversion tool each keep such a log.
class LogLines
{
public:
    virtual ~LogLines() = default;
    virtual int ListBoxLogAdd(const QString &text) = 0;                  // returns the line
    virtual void ListBoxLogUpdLineEnd(int line, const QString &text) = 0;
};
