#include "SingleInstance.h"

#include "Installation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

QString SingleInstance::lockPathFor(const QString &name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // One guard per installation root, so that two installations on one machine do not block
    // each other.
    const QByteArray root = QDir(Installation::root()).absolutePath().toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex().left(12));
    return QDir(dir).filePath(name + QLatin1Char('-') + hash + QStringLiteral(".lock"));
}

SingleInstance::SingleInstance(const QString &name) : m_path(lockPathFor(name)) {}

bool SingleInstance::tryAcquire()
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // Age never makes a lock stale: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}
