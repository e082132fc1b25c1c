#include "Cp1250.h"

#include <QTest>

// Encoding into code page 1250: the letters of the code page as single bytes, and what becomes of
// a character it lacks, also one outside the basic plane (two UTF-16 units).
class tst_Cp1250 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encode_data();
    void encode();
};

void tst_Cp1250::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reference");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Slovak letters") << QStringLiteral("Žťáč€") << false << QByteArray("\x8E\x9D\xE1\xE8\x80");
    QTest::newRow("missing letter") << QStringLiteral("Øy") << false << QByteArray("?y");
    QTest::newRow("outside the plane") << QStringLiteral("a😀b") << false << QByteArray("a?b");
    QTest::newRow("references") << QStringLiteral("a中😀b") << true << QByteArray("a&#20013;&#128512;b");
    QTest::newRow("empty") << QString() << true << QByteArray();
}

void tst_Cp1250::encode()
{
    QFETCH(QString, text);
    QFETCH(bool, reference);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1250::encode(text, reference ? Cp1250::Unmappable::CharacterReference : Cp1250::Unmappable::Question),
             bytes);
}

QTEST_MAIN(tst_Cp1250)
#include "tst_Cp1250.moc"
