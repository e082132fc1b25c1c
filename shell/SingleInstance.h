#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a program of the suite to one running copy per installation and user. The guard is a
// lock file in the user's runtime folder; a lock left behind by a killed process does not count.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &name);
    bool tryAcquire();                 // false when another running copy holds the guard
    QString lockPath() const { return m_path; }

    static QString lockPathFor(const QString &name);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
