/*
 * Computes a PostgreSQL SCRAM-SHA-256 verifier on the client. PBKDF2 salts the password, HMAC
 * derives the client and server keys from it, and the result is written out in the server's stored
 * text form.
 */
#include "Scram.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace Scram {

QString verifier(const QString &password, const QByteArray &givenSalt, int iterations)
{
    // An empty salt is replaced by a fresh one: 16 bytes, filled as four 32-bit words from the
    // system generator.
    QByteArray salt = givenSalt;
    if (salt.isEmpty()) {
        salt.resize(16);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    }
    const QByteArray salted = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                                 iterations, 32);
    const QByteArray clientKey = QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey = QMessageAuthenticationCode::hash("Server Key", salted, QCryptographicHash::Sha256);
    // Layout: SCRAM-SHA-256$iterations:salt$StoredKey:ServerKey, each binary part in base64;
    // StoredKey is the SHA-256 hash of the client key, not the key itself.
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

} // namespace Scram
