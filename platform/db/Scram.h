#pragma once

#include <QByteArray>
#include <QString>

// A SCRAM-SHA-256 verifier, the form in which PostgreSQL stores a password. Setting a password
// through its verifier keeps the clear password out of every statement the server sees or logs.
namespace Scram {
QString verifier(const QString &password, const QByteArray &salt = {}, int iterations = 4096);
}
