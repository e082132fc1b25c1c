/*
 * Tests ZqFunctions::HttpGetToFile against a small loopback HTTP server. A redirected request must
 * leave the file holding the 200 body, with status 0 and no message. A 404 or a refused connection
 * must return false, report the status at the end of the message and leave the earlier file
 * untouched, with no other files in the folder. The server keeps the last complete request so the
 * headers the client sent can be checked.
 */
#include "ZqFunctions.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A small HTTP server on the loopback interface: /ok answers 200, /presun redirects to /ok,
// everything else is 404.
class LoopbackServer : public QTcpServer
{
public:
    LoopbackServer()
    {
        // For each connection, bytes collect in buffer until the blank line that ends the headers.
        // The path is then taken, one reply is written and the socket is closed, so each
        // connection serves exactly one request.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer += s->readAll();
                    if (!buffer.contains("\r\n\r\n"))
                        return;
                    lastRequest = buffer;
                    buffer.clear();
                    // The second space-separated word of the request line; "GET /ok HTTP/1.1"
                    // gives /ok. A missing word gives an empty path and therefore the 404 reply.
                    const QByteArray path = lastRequest.split(' ').value(1);
                    QByteArray reply;
                    if (path == "/ok")
                        reply = "HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\nv1.4.2\r\n[15.12.2026]";
                    else if (path == "/presun")
                        reply = "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    else
                        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot Found";
                    s->write(reply);
                    s->disconnectFromHost();
                });
                // Each socket is freed once the client has also closed the connection.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
    }
    QByteArray buffer;
    QByteArray lastRequest;
};

// Returns empty when the file cannot be opened, so a missing file never matches expected content.
QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class tst_HttpGetToFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void successWritesFile();
    void failuresKeepOldFile_data();
    void failuresKeepOldFile();
};

void tst_HttpGetToFile::successWritesFile()
{
    LoopbackServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("versioninfo.inf"));
    int status = -1;
    QString message;
    // The request goes to /presun, so success also proves that the 302 reply was followed to /ok.
    QVERIFY(ZqFunctions::HttpGetToFile(server.url("/presun"), file, status, &message));
    QCOMPARE(status, 0);
    QVERIFY(message.isEmpty());
    QCOMPARE(readAll(file), QByteArray("v1.4.2\r\n[15.12.2026]"));
    // lastRequest is the request made after the redirect. Lowercasing it makes the header names
    // compare without regard to case.
    const QByteArray request = server.lastRequest.toLower();
    QVERIFY(request.startsWith("get /ok "));
    QVERIFY(request.contains("user-agent: mozilla/4.0\r\n"));
    QVERIFY(request.contains("cache-control: no-cache\r\n"));
}

void tst_HttpGetToFile::failuresKeepOldFile_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("httpStatus");
    // The expected status is 404 when the server replied and 0 when no reply came; the message
    // ends with that number in parentheses.
    QTest::newRow("404") << false << " (404)" << 404;
    QTest::newRow("connection refused") << true << " (0)" << 0;
}

void tst_HttpGetToFile::failuresKeepOldFile()
{
    QFETCH(bool, refused);
    QFETCH(QString, suffix);
    QFETCH(int, httpStatus);
    LoopbackServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString url = server.url("/chyba");
    // Closing after url() keeps a real port number in the URL while nothing listens on it, which
    // makes the connection be refused.
    if (refused)
        server.close();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("calendar.xml"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("<rss>stary</rss>");
    old.close();

    int status = -1;
    QString message;
    QVERIFY(!ZqFunctions::HttpGetToFile(url, file, status, &message, 5000));
    QVERIFY2(message.endsWith(suffix), qPrintable(message));
    // The message must carry text before the status suffix, not only the suffix.
    QVERIFY(message.size() > suffix.size());
    QCOMPARE(status, httpStatus);
    QCOMPARE(readAll(file), QByteArray("<rss>stary</rss>"));
    // Only the old file remains, so the failed download left no temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("calendar.xml")});

    int again = -1;
    // The message pointer is optional; the call must still return false without it.
    QVERIFY(!ZqFunctions::HttpGetToFile(url, file, again));   // no message variable
}

QTEST_MAIN(tst_HttpGetToFile)
#include "tst_HttpGetToFile.moc"
