#pragma once

#include <QString>

#include <stdexcept>

// An error of the report layer (missing or broken template, failing data source, unwritable PDF).
// It reaches the caller, which reports it.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
